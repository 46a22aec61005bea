# Runs the glossary check CHECK on the small tree DIR (its own glossary.md); passes when it
# fails and prints exactly the lines of EXPECT.
execute_process(COMMAND ${CHECK} . glossary.md WORKING_DIRECTORY ${DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the check exited with ${status} on a glossary with rows missing:\n${out}${err}")
endif()
file(READ ${EXPECT} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "expected:\n${expected}\nfound:\n${out}")
endif()
