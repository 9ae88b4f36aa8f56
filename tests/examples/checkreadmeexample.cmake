# Run as a script: the README shows EXAMPLE verbatim, in the C++ block that
# follows the line naming it.
file(READ ${README} readme)
file(READ ${EXAMPLE} example)
get_filename_component(example_name ${EXAMPLE} NAME)

string(FIND "${readme}" "examples/${example_name}" marker)
if(marker EQUAL -1)
    message(FATAL_ERROR "README.md does not name examples/${example_name}")
endif()
string(SUBSTRING "${readme}" ${marker} -1 rest)
string(FIND "${rest}" "```cpp\n" start)
if(start EQUAL -1)
    message(FATAL_ERROR "README.md has no C++ block after examples/${example_name}")
endif()
math(EXPR start "${start} + 7")
string(SUBSTRING "${rest}" ${start} -1 rest)
string(FIND "${rest}" "```" end)
string(SUBSTRING "${rest}" 0 ${end} shown)
if(NOT shown STREQUAL example)
    message(FATAL_ERROR "The README's example differs from examples/${example_name}; "
        "copy the file into README.md unchanged.")
endif()
