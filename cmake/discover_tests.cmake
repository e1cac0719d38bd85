# Run by ctest. Adds each GoogleTest case of PROGRAM, labelled with its folder: tests/game/combat/weapons/x.cpp is
# "combat", tests/server/rooms/x.cpp "server" and "rooms", tests/journeys/match/x.cpp "journey" and "match".
function(discover_tests program sourceFolder)
    get_filename_component(programName ${program} NAME)
    set(listing ${program}.tests.xml)
    if(${program} IS_NEWER_THAN ${listing})
        execute_process(COMMAND ${program} --gtest_list_tests --gtest_output=xml:${listing}
            OUTPUT_QUIET RESULT_VARIABLE failed)
        if(failed)
            add_test(${programName}.CannotListItsTests false)
            return()
        endif()
    endif()

    file(STRINGS ${listing} lines REGEX "<test(suite|case) " ENCODING UTF-8)
    foreach(line IN LISTS lines)
        if(line MATCHES "<testsuite name=\"([^\"]+)\"")
            set(suite ${CMAKE_MATCH_1})
        elseif(line MATCHES "<testcase name=\"([^\"]+)\"")
            set(name ${suite}.${CMAKE_MATCH_1})
            string(REGEX MATCH " file=\"[^\"]*tests/([a-z_]+)/(([a-z_]+)/)?" folders "${line}")
            set(labels ${CMAKE_MATCH_1} ${CMAKE_MATCH_3})
            list(TRANSFORM labels REPLACE "^journeys$" journey)
            add_test(${name} ${program} --gtest_filter=${name})
            set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT 900 ENVIRONMENT
                "LSAN_OPTIONS=suppressions=${sourceFolder}/tests/leaks.supp:print_suppressions=0")
            # A journey runs a server and up to four games, whose room links end after 10 s without a frame: count it
            # as four processors, so that a parallel run never starves them.
            list(FIND labels journey isJourney)
            if(NOT isJourney EQUAL -1)
                set_tests_properties(${name} PROPERTIES PROCESSORS 4)
            endif()
        endif()
    endforeach()
endfunction()
