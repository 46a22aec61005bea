# The bot, its recordings and the balance runs, on the short battle's data (DATA):
# - two autoplay runs of one seed print the same summary line, with every member, and end the
#   battle won or lost (not by the time limit, which is only a guard);
# - a recorded autoplay run and a recorded script (SCRIPT, shipped data) replay to their recorded
#   final states, links planted beside a recording are not followed; with one table changed the
#   replay is refused and says why;
# - the still bot answers the screens but never touches the stick (its recording holds no stick
#   entry; the default bot's does);
# - four balance battles print a table with every column and row, the JSON has every member,
#   and the plot is an SVG page; the balance runs name the bot that played them.
set(work ${WORK})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

function(run out_var status_var)
  execute_process(COMMAND ${SURVIVOR} ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE status TIMEOUT 600)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${status_var} "${status}" PARENT_SCOPE)
  string(SUBSTRING "${err}" 0 3000 errcut)
  set(last_err "${errcut}" PARENT_SCOPE)
endfunction()

function(expect_status status wanted what)
  if(NOT "${status}" STREQUAL "${wanted}")
    message(FATAL_ERROR "${what}: exit status ${status}, expected ${wanted}\n${last_err}")
  endif()
endfunction()

set(common --data-dir ${DATA} --max-seconds 900)

# The same seed twice.
run(first status --autoplay --seed 3 --save-dir ${work}/a ${common})
expect_status("${status}" 0 "autoplay")
run(second status --autoplay --seed 3 --save-dir ${work}/b ${common})
expect_status("${status}" 0 "autoplay again")
if(NOT first STREQUAL second)
  message(FATAL_ERROR "one seed, two summaries:\n${first}${second}")
endif()
foreach(member result seconds kills gold level weapons frames profileGold)
  if(NOT first MATCHES "\"${member}\": ")
    message(FATAL_ERROR "the summary has no \"${member}\": ${first}")
  endif()
endforeach()
if(NOT first MATCHES "^{\"result\": \"(won|lost)\"")
  message(FATAL_ERROR "the battle did not end won or lost: ${first}")
endif()
message(STATUS "autoplay: ${first}")

# A recorded run and its replay. Links planted where the recording goes (its own name, and the
# name its temporary once had) are never followed: the file they point to stays as it was.
file(WRITE ${work}/victim "the player's own file")
file(CREATE_LINK ${work}/victim ${work}/run.replay.tmp SYMBOLIC)
file(CREATE_LINK ${work}/victim ${work}/run.replay SYMBOLIC)
run(recorded status --autoplay --seed 4 --save-dir ${work}/c ${common} --max-seconds 45
    --record ${work}/run.replay)
expect_status("${status}" 0 "recorded autoplay")
file(READ ${work}/victim victim)
if(NOT victim STREQUAL "the player's own file" OR IS_SYMLINK ${work}/run.replay)
  message(FATAL_ERROR "the recording went through a planted link: ${victim}")
endif()
file(STRINGS ${work}/run.replay final REGEX "^final ")
string(REGEX REPLACE "^final " "" final "${final}")
run(replayed status --replay ${work}/run.replay --data-dir ${DATA})
expect_status("${status}" 0 "replay")
string(STRIP "${replayed}" replayed)
if(NOT replayed STREQUAL final)
  message(FATAL_ERROR "the replay ended elsewhere:\nrecorded: ${final}\nreplayed: ${replayed}")
endif()

# A scripted run (a state-changing command, the stick, a key, a click) and its replay.
execute_process(COMMAND ${SURVIVOR} --battle --seed 2 --save-dir ${work}/d --script ${SCRIPT}
                --record ${work}/script.replay
                OUTPUT_VARIABLE scripted ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 300)
set(last_err "${err}")
expect_status("${status}" 0 "recorded script")
string(STRIP "${scripted}" scripted)
run(replayed status --replay ${work}/script.replay)
expect_status("${status}" 0 "replay of the script")
string(STRIP "${replayed}" replayed)
if(NOT replayed STREQUAL scripted)
  message(FATAL_ERROR "the script's replay ended elsewhere:\nrecorded: ${scripted}\nreplayed: ${replayed}")
endif()

# The still bot stands: the recordings of both styles over the same 45 s, stick entries counted.
foreach(style default still)
  run(line status --autoplay --bot ${style} --seed 4 --save-dir ${work}/${style} ${common}
      --max-seconds 45 --record ${work}/${style}.replay)
  expect_status("${status}" 0 "autoplay --bot ${style}")
  file(STRINGS ${work}/${style}.replay sticks REGEX "^[0-9]+ s ")
  list(LENGTH sticks sticks_${style})
endforeach()
if(sticks_default EQUAL 0 OR NOT sticks_still EQUAL 0)
  message(FATAL_ERROR "stick entries: ${sticks_default} for the default bot (some expected), "
                      "${sticks_still} for the still one (none expected)")
endif()

# The same replay on changed data.
file(COPY ${DATA}/ DESTINATION ${work}/changed)
file(READ ${work}/changed/Enemy.json enemies)
string(REPLACE "\"Hp\": 400" "\"Hp\": 401" enemies "${enemies}")
file(WRITE ${work}/changed/Enemy.json "${enemies}")
run(refused status --replay ${work}/run.replay --data-dir ${work}/changed)
expect_status("${status}" 1 "replay on changed data")
if(NOT last_err MATCHES "recorded with other data")
  message(FATAL_ERROR "the refusal does not say why: ${last_err}")
endif()

# Runs that name no profile folder leave the player's own alone: the bot, a replay and the
# balance runs each play in a temporary one.
set(home ${work}/home)
file(MAKE_DIRECTORY ${home})
foreach(mode "--autoplay;--seed;1;--max-seconds;5" "--replay;${work}/run.replay"
        "--balance;1;--jobs;1;--max-seconds;5")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_DATA_HOME=${home}/data
                          ${SURVIVOR} ${mode} --data-dir ${DATA}
                  OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 300)
  set(last_err "${err}")
  expect_status("${status}" 0 "${mode} without --save-dir")
endforeach()
file(GLOB_RECURSE touched LIST_DIRECTORIES true ${home}/*)
if(touched)
  message(FATAL_ERROR "runs without --save-dir wrote into the player's folder: ${touched}")
endif()

# A recording with nowhere to go stops before the run, with the reason.
run(ignored status --autoplay --seed 1 --max-seconds 5 --data-dir ${DATA} --save-dir ${work}/e
    --record ${work})
expect_status("${status}" 1 "recording into a folder")
if(NOT last_err MATCHES "cannot record: cannot write .*: it is a folder")
  message(FATAL_ERROR "no reason given for the refused recording: ${last_err}")
endif()

# Four balance battles.
run(table status --balance 4 --jobs 2 --data-dir ${DATA} --max-seconds 900
    --balance-plot ${work}/balance.svg)
expect_status("${status}" 0 "balance")
foreach(text "bot default" "win rate" "p10" "median" "p90" "seconds" "kills" "level" "gold"
        "boss arrival" "boss fight" "first super" "health low after 3:00"
        "weapons owned at the end" "by wave" "atk/enemy" "danger" "battles lost by wave")
  string(FIND "${table}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the balance table has no '${text}':\n${table}")
  endif()
endforeach()
file(READ ${work}/balance.svg svg)
if(NOT svg MATCHES "^<svg " OR NOT svg MATCHES "Battles still alive" OR NOT svg MATCHES "Each battle"
   OR NOT svg MATCHES "</svg>")
  message(FATAL_ERROR "the balance plot is not the SVG page")
endif()
run(json status --balance 4 --jobs 2 --bot still --data-dir ${DATA} --max-seconds 900 --balance-json)
expect_status("${status}" 0 "balance json")
string(JSON bot GET "${json}" bot)
if(NOT bot STREQUAL "still")
  message(FATAL_ERROR "the balance JSON names the bot \"${bot}\", not \"still\"")
endif()
foreach(member bot battles won lost timeout winRate seconds kills level gold bossArrival bossFight
        firstSuper healthLow weapons lostAtWave waves timeline)
  if(NOT json MATCHES "\"${member}\":")
    message(FATAL_ERROR "the balance JSON has no \"${member}\": ${json}")
  endif()
endforeach()
message(STATUS "${table}")
