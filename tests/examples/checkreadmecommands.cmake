# Run as a script: every line of each README block marked for
# tst_readme_commands runs in BUILD_DIR, which stands in for build/qt6.
# In a block the README says it "runs", each command must succeed; in a block
# it "starts" (the benchmarks, whose status tells how a timing went), each
# command must be found and must not crash.
file(STRINGS ${README} lines)
set(mode "")
set(inside FALSE)
set(count 0)
foreach(line IN LISTS lines)
    if(line MATCHES "tst_readme_commands (runs|starts)")
        set(mode "${CMAKE_MATCH_1}")
    elseif(mode AND line STREQUAL "```sh")
        set(inside TRUE)
    elseif(inside AND line STREQUAL "```")
        set(inside FALSE)
        set(mode "")
    elseif(inside AND NOT line STREQUAL "")
        string(REPLACE "build/qt6" "${BUILD_DIR}" command "${line}")
        message(STATUS "$ ${line}")
        execute_process(COMMAND sh -c "${command}" WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
        if(NOT result MATCHES "^[0-9]+$" OR result GREATER_EQUAL 126
           OR (mode STREQUAL "runs" AND NOT result EQUAL 0))
            message(FATAL_ERROR "README command failed (${result}): ${line}")
        endif()
        math(EXPR count "${count} + 1")
    endif()
endforeach()
if(count EQUAL 0)
    message(FATAL_ERROR "README.md has no block marked for tst_readme_commands")
endif()
