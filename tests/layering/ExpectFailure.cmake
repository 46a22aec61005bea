# Runs the include check on SRC; passes when it fails and prints exactly the lines of EXPECT.
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${SRC} -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with upward includes:\n${err}")
endif()
file(READ ${EXPECT} expected)
string(REGEX MATCHALL "[^\n]*: [a-z]+ includes [a-z]+, a layer above it: [^\n]*" found "${err}")
string(REPLACE ";" "\n" found "${found}")
string(STRIP "${expected}" expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "expected:\n${expected}\nfound:\n${found}\nwhole output:\n${err}")
endif()
