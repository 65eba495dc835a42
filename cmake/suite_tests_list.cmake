# Writes out, for the test program exe, one add_test per GoogleTest suite it
# lists (see suite_tests.cmake). Run by the build after each link.
string(REPLACE "|" ";" environment "${environment}")
string(REPLACE "|" ";" zones "${zones}")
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
        set(suite "${CMAKE_MATCH_1}")
        # Each suite's temporary files in a folder of its own (GoogleTest's
        # TempDir): suites running side by side never share a file name.
        string(REPLACE "/" "_" folder "${suite}")
        set(tmp "${workdir}/../test-tmp/${folder}")
        file(MAKE_DIRECTORY "${tmp}")
        string(APPEND script
            "add_test([==[${filter}]==] [==[${exe}]==] [==[--gtest_filter=${filter}]==])\n"
            "set_tests_properties([==[${filter}]==] PROPERTIES WORKING_DIRECTORY [==[${workdir}]==]"
            " ENVIRONMENT [==[${environment};TEST_TMPDIR=${tmp}/]==])\n")
        if(zones AND zone_suites AND suite MATCHES "${zone_suites}" AND NOT suite MATCHES "Xvfb")
            foreach(zone ${zones})
                set(name "${filter} TZ=${zone}")
                string(REPLACE "/" "_" zone_folder "${zone}")
                file(MAKE_DIRECTORY "${tmp}-${zone_folder}")
                string(APPEND script
                    "add_test([==[${name}]==] [==[${exe}]==] [==[--gtest_filter=${filter}]==])\n"
                    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY"
                    " [==[${workdir}]==] ENVIRONMENT"
                    " [==[${environment};TZ=${zone};TEST_TMPDIR=${tmp}-${zone_folder}/]==])\n")
            endforeach()
        endif()
    endif()
endforeach()
file(WRITE ${out} "${script}")
