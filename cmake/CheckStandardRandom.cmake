# Fails when a source of the game uses the standard library's random distributions or
# shuffles, whose results differ between standard libraries (libstdc++ and libc++): the game
# draws through engine::Random and engine::Rng (docs/engine.md, "Same bits everywhere").
# Usage: cmake -DSRC=<source folder> -P CheckStandardRandom.cmake
if(NOT SRC)
  message(FATAL_ERROR "CheckStandardRandom: give -DSRC=<source folder>")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
list(SORT files)
set(faults 0)
foreach(f ${files})
  file(STRINGS ${SRC}/${f} lines REGEX "_distribution|std::(ranges::)?(shuffle|sample)|<random>|(^|[^A-Za-z_])s?rand\\(")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" shown)
    message("${f}: ${shown}: the standard library's randomness differs between platforms; draw"
            " through engine::Random or engine::Rng")
    math(EXPR faults "${faults} + 1")
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} use(s) of the standard library's randomness")
endif()
list(LENGTH files count)
message("randomness check: ${count} files, every draw through our own generators")
