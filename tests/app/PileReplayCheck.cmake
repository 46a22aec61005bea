# Two thousand enemies spawned on one point, recorded and replayed: the spawns step aside, so
# the run costs what a crowd does, and its replay finishes at the recorded final state (a pile
# on one point once took seconds a frame and a gigabyte, and such a replay never ended).
set(work ${WORK})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(script "")
foreach(i RANGE 1 2000)
  string(APPEND script "spawn 1001 3 3\n")
endforeach()
string(APPEND script "waitgame 2\ndump\n")
file(WRITE ${work}/pile.script "${script}")

execute_process(COMMAND ${SURVIVOR} --battle --seed 1 --save-dir ${work}/a --script ${work}/pile.script
                --record ${work}/pile.replay
                OUTPUT_VARIABLE recorded ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 120)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "recording the pile: exit status ${status}\n${err}")
endif()
if(NOT recorded MATCHES "\"Nowenemynum\":2[0-9][0-9][0-9],")
  message(FATAL_ERROR "the pile is not alive at the end:\n${recorded}")
endif()
execute_process(COMMAND ${SURVIVOR} --replay ${work}/pile.replay
                OUTPUT_VARIABLE replayed ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 120)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "replaying the pile: exit status ${status}\n${err}")
endif()
string(STRIP "${recorded}" recorded)
string(STRIP "${replayed}" replayed)
if(NOT replayed STREQUAL recorded)
  message(FATAL_ERROR "the pile's replay ended elsewhere:\nrecorded: ${recorded}\nreplayed: ${replayed}")
endif()
