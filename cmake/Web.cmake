# The browser build (the web preset, Debian's emscripten): the same sources as the desktop's,
# optimised (-O3 from the Release type, wasm SIMD, link-time optimisation), with C++ exceptions
# (this emscripten turns them off unless asked at compile and link time).
add_compile_options(-fexceptions -msimd128 -flto -Wno-deprecated-experimental-coroutine)
# The desktop's stack size (8 MiB): the readers' nesting limits are set for it.
add_link_options(-fexceptions -flto -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8388608)

# Every program runs under node as a command-line program (the suites, the game for autoplay
# and replays): the machine's own files (NODERAWFS), its exit status, the environment of the
# shell that ran it. The page (a target with the property SURVIVOR_PAGE) sets its own.
set(not_page "$<NOT:$<BOOL:$<TARGET_PROPERTY:SURVIVOR_PAGE>>>")
foreach(flag -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
             "--pre-js=${CMAKE_SOURCE_DIR}/web/node-environment.js")
  add_link_options("$<${not_page}:${flag}>")
endforeach()
