# survivor_discover_tests(TARGET): ctest runs each GoogleTest case of TARGET on its own, in the
# test environment (SURVIVOR_TEST_ENV). gtest_discover_tests hands the properties it is given on
# as one flat list, so of an environment of several variables only the first reached the cases
# (SDL's dummy video driver never did, and a case that opens a window failed wherever there is
# no display); the cases get it from a file ctest reads after their list instead.
function(survivor_discover_tests target)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_LIST ${target}_TESTS)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${file} "if(${target}_TESTS)\n"
                     "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${SURVIVOR_TEST_ENV}\")\n"
                     "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# survivor_module(NAME DIR [EXCLUDE SUBFOLDER] DEPS ...): an object library made of every source
# under DIR (but those under DIR/SUBFOLDER). Sources are globbed so that new files need no CMake
# edit.
function(survivor_module name dir)
  cmake_parse_arguments(M "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(M_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${M_EXCLUDE}/")
  endif()
  if(NOT srcs)
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp)
    file(WRITE ${stub} "// module without sources yet\n")
    set(srcs ${stub})
  endif()
  add_library(${name} OBJECT ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  set_property(GLOBAL APPEND PROPERTY survivor_modules ${name})
  set_property(GLOBAL PROPERTY survivor_dir_${name} ${dir})
  set_property(GLOBAL PROPERTY survivor_deps_${name} ${M_DEPS})
endfunction()

# survivor_layer(NAME MODULES ...): the layer's static library, bundling its modules' objects.
function(survivor_layer name)
  add_library(${name} STATIC)
  # Linking an object library directly puts its objects into this archive.
  target_link_libraries(${name} PUBLIC ${ARGN})
  set_property(GLOBAL PROPERTY survivor_layer_modules_${name} ${ARGN})
endfunction()

# One GoogleTest binary per layer from the test folders that mirror its modules' source folders
# (src/platform/store -> tests/platform/store, src/battle -> tests/battle), plus (not built by
# default) one binary per module folder, e.g. `platform_store_tests` or `game_battle_tests`, for
# working on one folder at a time. Each links its whole layer: the game's modules refer to each
# other, and some platform tests build templates with classes of several modules.
function(survivor_layer_tests layer)
  get_property(mods GLOBAL PROPERTY survivor_layer_modules_${layer})
  set(tsrcs "")
  foreach(m ${mods})
    get_property(dir GLOBAL PROPERTY survivor_dir_${m})
    string(REGEX REPLACE "^src/" "tests/" tdir "${dir}")
    file(GLOB_RECURSE msrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${tdir}/*.cpp)
    list(APPEND tsrcs ${msrcs})
    set(tsrcs_${m} ${msrcs})
  endforeach()
  if(NOT tsrcs)
    return()
  endif()
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  add_executable(${layer}_tests ${tsrcs} ${support})
  target_include_directories(${layer}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${layer}_tests PRIVATE ${layer} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${layer}_tests PRIVATE SURVIVOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  survivor_discover_tests(${layer}_tests)

  foreach(m ${mods})
    if(tsrcs_${m} AND NOT m MATCHES "_all$")
      add_executable(${m}_tests EXCLUDE_FROM_ALL ${tsrcs_${m}} ${support})
      target_include_directories(${m}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
      # A folder's tests may build templates with classes of its neighbours (the engine's
      # template checks register the render, physics and audio classes), so the binary links
      # the folder's whole layer, as the layer's own binary does.
      set(closure ${layer})
      target_link_libraries(${m}_tests PRIVATE ${closure} GTest::gtest GTest::gtest_main Threads::Threads)
      target_compile_definitions(${m}_tests PRIVATE SURVIVOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    endif()
  endforeach()
endfunction()
