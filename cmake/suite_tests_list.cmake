# Writes out, for the test program exe, one add_test per GoogleTest suite it
# lists (see suite_tests.cmake). Run by the build after each link.
string(REPLACE "|" ";" environment "${environment}")
set(run_env "")
foreach(variable ${environment})
    list(APPEND run_env ${variable})
endforeach()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${run_env} ${exe} --gtest_list_tests
    WORKING_DIRECTORY ${workdir}
    TIMEOUT 60
    RESULT_VARIABLE result
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    file(REMOVE ${out})
    message(FATAL_ERROR "${exe} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()

set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line ${lines})
    # Suite lines start in the first column ("Suite." or "Prefix/Suite/0.  # ...").
    if(line MATCHES "^([^ #][^ ]*)\\.")
        set(filter "${CMAKE_MATCH_1}.*")
        string(APPEND script
            "add_test([==[${filter}]==] [==[${exe}]==] [==[--gtest_filter=${filter}]==])\n"
            "set_tests_properties([==[${filter}]==] PROPERTIES WORKING_DIRECTORY [==[${workdir}]==]"
            " ENVIRONMENT [==[${environment}]==])\n")
    endif()
endforeach()
file(WRITE ${out} "${script}")
