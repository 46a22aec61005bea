# Runs scripts/screenshots with SURVIVOR into an empty OUT folder, then checks that every picture
# of NAMES is there in both languages and is a PNG. The runner itself fails on any `error:` line
# of its scripts and on a picture that shows another screen than it should.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${PYTHON} ${RUNNER} --survivor ${SURVIVOR} --out ${OUT}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 240)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scripts/screenshots: exit status ${status}\n${out}\n${err}")
endif()
# The Chinese pictures in OUT, the English ones in OUT/en.
foreach(folder ${OUT} ${OUT}/en)
  foreach(name ${NAMES})
    if(NOT EXISTS ${folder}/${name})
      message(FATAL_ERROR "${name} was not written into ${folder}\n${out}")
    endif()
    file(READ ${folder}/${name} signature LIMIT 8 HEX)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
      message(FATAL_ERROR "${folder}/${name} is not a PNG file (it begins with ${signature})")
    endif()
  endforeach()
endforeach()
