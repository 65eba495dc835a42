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
        string(APPEND script
            "add_test([==[${filter}]==] [==[${exe}]==] [==[--gtest_filter=${filter}]==])\n"
            "set_tests_properties([==[${filter}]==] PROPERTIES WORKING_DIRECTORY [==[${workdir}]==]"
            " ENVIRONMENT [==[${environment}]==])\n")
        set(suite "${CMAKE_MATCH_1}")
        if(zones AND zone_suites AND suite MATCHES "${zone_suites}" AND NOT suite MATCHES "Xvfb")
            foreach(zone ${zones})
                set(name "${filter} TZ=${zone}")
                string(APPEND script
                    "add_test([==[${name}]==] [==[${exe}]==] [==[--gtest_filter=${filter}]==])\n"
                    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY"
                    " [==[${workdir}]==] ENVIRONMENT [==[${environment};TZ=${zone}]==])\n")
            endforeach()
        endif()
    endif()
endforeach()
file(WRITE ${out} "${script}")
