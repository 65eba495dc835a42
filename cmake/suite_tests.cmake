# One CTest test per GoogleTest suite (the tests of one fixture or TEST name
# run in one process, as the suite's own SetUpTestSuite expects), named
# "<Suite>.*" so that "-R '^TimerTest\.'" still picks a suite. A process per
# test started the toolkit and the sanitizers' run time 1,700 times over.
#
# ov_add_suite_tests(<target> [ENVIRONMENT <variables...>]
#                    [ZONES <time zones...> ZONE_SUITES <regex>])
#   lists the suites after each link (as gtest_discover_tests does) into a
#   file that CTest includes; the suites run in build/bin with the variables.
#   A suite whose name matches ZONE_SUITES (real-window walks left out) runs
#   once more in each of the zones (TZ), as "<Suite>.* TZ=<zone>".
function(ov_add_suite_tests target)
    cmake_parse_arguments(arg "" "ZONE_SUITES" "ENVIRONMENT;ZONES" ${ARGN})
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
    # "|" stands for the list separator on the script's command line.
    string(REPLACE ";" "|" environment "${arg_ENVIRONMENT}")
    string(REPLACE ";" "|" zones "${arg_ZONES}")
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -D exe=$<TARGET_FILE:${target}> -D out=${list_file}
                -D workdir=${CMAKE_BINARY_DIR}/bin -D environment=${environment}
                -D zones=${zones} -D zone_suites=${arg_ZONE_SUITES}
                -P ${PROJECT_SOURCE_DIR}/cmake/suite_tests_list.cmake
        BYPRODUCTS ${list_file}
        VERBATIM)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${list_file})
endfunction()
