# Run as a script: regenerate the catalogue texts into OUTPUT and compare them
# with the committed file.
execute_process(COMMAND ${GENERATOR} ${CATALOGUE} ${OUTPUT} RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "tzprofile-catalogue-strings failed (${result}): ${error}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${OUTPUT} RESULT_VARIABLE different)
if(different)
    message(FATAL_ERROR "${COMMITTED} does not list the sample catalogue's texts any more. Run\n"
        "    cmake --build <build dir> --target tzprofile_catalogue_strings\n"
        "then the update_translations target, and translate the new messages.")
endif()
