# The balance check itself: two short battles against the bands of BANDS, of which the figures
# named in FAILING must be reported out of their band and every other one inside it. A check
# that passed everything (or nothing) would leave the difficulty curve unguarded.
# SURVIVOR, BANDS, WORK, FAILING (names separated by commas) and CHECK (BalanceCheck.cmake)
# come from the test.
string(REPLACE "," ";" FAILING "${FAILING}")
execute_process(COMMAND ${CMAKE_COMMAND} -DSURVIVOR=${SURVIVOR} -DBANDS=${BANDS} -DWORK=${WORK}
                        -DJOBS=2 -P ${CHECK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
set(all "${out}${err}")
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed bands its battles cannot meet:\n${all}")
endif()
string(FIND "${all}" "left its bands" at)
if(at LESS 0)
  message(FATAL_ERROR "the check failed without naming the figures out of band:\n${all}")
endif()
string(SUBSTRING "${all}" ${at} -1 failures)

file(READ ${BANDS} bands)
string(JSON figures LENGTH "${bands}" styles default bands)
math(EXPR last "${figures} - 1")
foreach(f RANGE ${last})
  string(JSON key MEMBER "${bands}" styles default bands ${f})
  string(REGEX REPLACE "([.+*?^$()])" "\\\\\\1" pattern "default ${key} = ")
  set(reported FALSE)
  if(failures MATCHES "${pattern}")
    set(reported TRUE)
  endif()
  list(FIND FAILING "${key}" expected)
  if(expected GREATER_EQUAL 0 AND NOT reported)
    message(FATAL_ERROR "${key} should be out of its band:\n${all}")
  elseif(expected LESS 0 AND reported)
    message(FATAL_ERROR "${key} should be inside its band:\n${all}")
  endif()
endforeach()
