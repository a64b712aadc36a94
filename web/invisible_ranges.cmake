# Writes the page's visible_text.js (IN, to OUT) with the core's table of
# invisible characters, as the program TOOL prints it under Node (the
# first of EMULATOR).
# Node alone: the options emcmake gives it are for threads, which the
# program has none of, and a newer Node refuses them.
list(GET EMULATOR 0 node)
execute_process(COMMAND ${node} ${TOOL} OUTPUT_VARIABLE INVISIBLE_RANGES
                RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR INVISIBLE_RANGES STREQUAL "")
  message(FATAL_ERROR "${TOOL} printed no table of invisible characters (${result})")
endif()
configure_file(${IN} ${OUT} @ONLY)
