# Run as a script: write the sample catalogue's rows into OUTPUT with the
# generator and compare them with the committed file.
execute_process(COMMAND ${PYTHON} ${GENERATOR} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed (${result}): ${error}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${OUTPUT} RESULT_VARIABLE different)
if(different)
    message(FATAL_ERROR "${COMMITTED} is not what ${GENERATOR} writes. Run\n"
        "    python3 data/gen_catalogue.py > data/catalogue.sql\n"
        "and commit both; if the generator was not changed, catalogue.sql was edited by hand.")
endif()
