# Run as a script: lupdate the sources (with the lupdate OPTIONS given) into a
# copy of TS_FILE and fail when a message of the copy has no finished translation.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
get_filename_component(ts_name ${TS_FILE} NAME)
set(copy ${WORK_DIR}/${ts_name})
execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${TS_FILE} ${copy})

execute_process(COMMAND ${LUPDATE} -locations none -no-obsolete ${OPTIONS} @${SOURCE_LIST} -ts ${copy}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${result}):\n${output}")
endif()

file(STRINGS ${copy} lines)
set(context "")
set(source "")
set(missing "")
foreach(line IN LISTS lines)
    if(line MATCHES "<name>(.*)</name>")
        set(context "${CMAKE_MATCH_1}")
    elseif(line MATCHES "<source>(.*)</source>")
        set(source "${CMAKE_MATCH_1}")
    elseif(line MATCHES "<source>(.*)")
        set(source "${CMAKE_MATCH_1}...")
    elseif(line MATCHES "type=\"unfinished\"")
        string(APPEND missing "  ${context}: ${source}\n")
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "${ts_name} has no finished translation for:\n${missing}"
        "Run the update_translations target and translate these messages.")
endif()
