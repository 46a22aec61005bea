# Runs survivor with ARGS once per language (--lang zh, --lang en) and checks that both succeed
# and print the same: what the game plays does not depend on the language it is shown in.
separate_arguments(args UNIX_COMMAND "${ARGS}")
foreach(lang zh en)
  execute_process(COMMAND ${SURVIVOR} ${args} --lang ${lang}
                  OUTPUT_VARIABLE out_${lang} ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 240)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "--lang ${lang}: exit status ${status}\nstdout:\n${out_${lang}}\nstderr:\n${err}")
  endif()
endforeach()
if(NOT out_zh STREQUAL out_en)
  message(FATAL_ERROR "the languages differ:\nzh: ${out_zh}\nen: ${out_en}")
endif()
