# Every dependency comes from the system (scripts/setup installs them); nothing is downloaded.
# The browser build finds the same libraries built for wasm in build/web-deps/prefix
# (scripts/web-deps), through the web preset's CMAKE_PREFIX_PATH.
find_package(SDL2 REQUIRED CONFIG)
if(EMSCRIPTEN)
  # SDL2_image is built with its own decoders (stb) for the browser, yet its installed config
  # still looks for libpng: a target of that name tells it not to.
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# Static builds (the browser's) name their targets NAME-static.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
find_package(box2d REQUIRED CONFIG)
find_package(nlohmann_json 3 REQUIRED CONFIG)
if(EMSCRIPTEN)
  # The page has no threads (they would need cross-origin isolation of the page): the tests'
  # Threads::Threads stands for nothing.
  add_library(Threads::Threads INTERFACE IMPORTED)
else()
  find_package(Fontconfig REQUIRED)
  find_package(Threads REQUIRED)
endif()
if(SURVIVOR_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SURVIVOR_BENCH)
  find_package(benchmark REQUIRED)
endif()
# Tests run without a display or sound card.
set(SURVIVOR_TEST_ENV "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
if(EMSCRIPTEN)
  # Under node the browser build reads the machine's files: the desktop's font, as fontconfig
  # finds it there (the page's own, cut down, is packed with the page).
  list(APPEND SURVIVOR_TEST_ENV "SURVIVOR_FONT=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
endif()
