# Fails when an object of the game's libraries calls one of the C library's maths functions
# whose last bit differs between platforms (glibc and musl): what decides a battle or a sound
# uses engine::portable instead (docs/engine.md, "Same bits everywhere"). Drawing-only code may
# use the library's: list its objects in ALLOWED.
# Usage: cmake -DNM=nm -DLIBS="liba.a;libb.a" -DALLOWED="Painter.cpp.o;..." -P CheckMathCalls.cmake
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
if(NOT NM OR NOT LIBS)
  message(FATAL_ERROR "CheckMathCalls: give -DNM=<nm> and -DLIBS=<static libraries>")
endif()

set(names sin cos tan asin acos atan atan2 sinh cosh tanh asinh acosh atanh exp exp2 expm1 exp10
          log log2 log10 log1p pow cbrt hypot erf erfc tgamma lgamma sincos)
set(inexact "")
foreach(n ${names})
  list(APPEND inexact ${n} ${n}f ${n}l)
endforeach()

set(faults 0)
set(objects 0)
foreach(lib ${LIBS})
  execute_process(COMMAND ${NM} -A -u ${lib} OUTPUT_VARIABLE listing RESULT_VARIABLE status
                  ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "CheckMathCalls: ${NM} cannot read ${lib}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # "libgame.a:Boss.cpp.o:                 U sinf"
    if(NOT line MATCHES "^[^:]+:([^:]+):[ \t]+U[ \t]+([A-Za-z0-9_]+)$")
      continue()
    endif()
    set(object ${CMAKE_MATCH_1})
    set(symbol ${CMAKE_MATCH_2})
    if(symbol IN_LIST inexact AND NOT object IN_LIST ALLOWED)
      get_filename_component(libname ${lib} NAME)
      message("${libname}: ${object} calls the C library's ${symbol}: use engine::portable"
              " (src/platform/base/PortableMath.h)")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} call(s) of maths functions that differ between platforms")
endif()
list(LENGTH LIBS count)
message("maths check: ${count} libraries, no inexact library maths outside drawing")
