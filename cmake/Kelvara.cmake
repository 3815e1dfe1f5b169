# Helpers shared by every target of the project.

# Puts a deliverable (program or library) into the installation folder.
function(kelvara_deliverable target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${KELVARA_APP_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${KELVARA_APP_DIR}
    # Built with the shipped search path: its own folder only, never the build tree.
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN")
  set_property(GLOBAL APPEND PROPERTY KELVARA_DELIVERABLES ${target})
endfunction()

# A component library: a shared library that exports only the four self-registration
# entry points (see platform/com/ComServer.h). Everything else stays hidden.
function(kelvara_component_library target)
  add_library(${target} SHARED ${ARGN})
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # Static libraries linked in (the platform layer, shared game code) export nothing either.
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
  target_link_libraries(${target} PRIVATE kplatform)
  kelvara_deliverable(${target})
  set_property(GLOBAL APPEND PROPERTY KELVARA_COMPONENTS ${target})
endfunction()

# kelvara_add_test(NAME n SOURCES a.cpp ... LIBS x y ... [APP_FOLDER] [TIMEOUT s])
# A GoogleTest executable run headless. KELVARA_APP_DIR names the installation folder; a
# test that reads it says APP_FOLDER and is built after the folder is assembled. Other tests
# (a game's model and widget tests) are built as soon as what they link is.
function(kelvara_add_test)
  if(NOT KELVARA_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "APP_FOLDER" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KELVARA_TEST_BIN_DIR}
    BUILD_RPATH "${KELVARA_APP_DIR}")
  if(T_APP_FOLDER)
    add_dependencies(${T_NAME} kelvara_app_folder)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # The environment goes in through "cmake -E env" in front of the test program: a list in
  # the ENVIRONMENT property would be cut at its first ";" by the discovery step.
  # intercept_tls_get_addr=0: with a dozen plug-in libraries loaded, the leak checker misreads
  # the dynamic thread-local blocks at exit and dies (signal 11 in its tracer).
  set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy;KELVARA_APP_DIR=${KELVARA_APP_DIR};KELVARA_SOURCE_DIR=${CMAKE_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# kelvara_add_decimal_comma_test(<test target> [FILTER <gtest filter>])
# Runs a test program once more, as "<target>_decimal_comma", on a desktop whose numbers
# take a decimal comma (LC_ALL=de_DE.UTF-8, which scripts/deps.sh generates): number
# reading must not follow the locale. KELVARA_DECIMAL_COMMA=1 tells the tests to insist
# that the comma is really in force.
function(kelvara_add_decimal_comma_test target)
  if(NOT KELVARA_TESTS)
    return()
  endif()
  cmake_parse_arguments(C "" "FILTER" "" ${ARGN})
  get_target_property(_env ${target} CROSSCOMPILING_EMULATOR)
  set(_args)
  if(C_FILTER)
    set(_args --gtest_filter=${C_FILTER})
  endif()
  add_test(NAME ${target}_decimal_comma
    COMMAND ${_env} LC_ALL=de_DE.UTF-8 KELVARA_DECIMAL_COMMA=1 $<TARGET_FILE:${target}> ${_args})
  set_tests_properties(${target}_decimal_comma PROPERTIES TIMEOUT 300)
endfunction()

# kelvara_game_library(<target> SOURCES a.cpp ... LIBS x y ...)
# A static library of code that goes into a game's plug-in (a game's model or widget, a part
# of the game kit): hidden like the plug-in, with its folder on the include path, so the
# plug-in and the tests link the same code.
function(kelvara_game_library target)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} STATIC ${L_SOURCES})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${L_LIBS})
endfunction()

# kelvara_game(<Component> CORE <static target> SERVER <file> DATA <folder> [TEST_ONLY])
# A game library "<Component>", created by the host as "<Component>.GameArea": the server
# file (the four entry points) over the game's static core. It is built into the installation
# folder, registered there, and its data folder becomes "<Component>/" in it. A TEST_ONLY game
# (the template) stays out of the installation folder: its library goes beside the tests and
# its end-to-end test adds it, with its data, to the temporary copy it plays in.
function(kelvara_game component)
  cmake_parse_arguments(G "TEST_ONLY" "CORE;SERVER;DATA" "" ${ARGN})
  if(NOT G_CORE OR NOT G_SERVER OR NOT G_DATA)
    message(FATAL_ERROR "kelvara_game(${component}): CORE, SERVER and DATA are required")
  endif()
  if(G_TEST_ONLY)
    if(NOT KELVARA_TESTS)
      return()
    endif()
    add_library(${component} SHARED ${G_SERVER})
    set_target_properties(${component} PROPERTIES
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON
      LIBRARY_OUTPUT_DIRECTORY ${KELVARA_TEST_BIN_DIR}/plugins
      BUILD_RPATH "$ORIGIN")
    target_link_options(${component} PRIVATE -Wl,--exclude-libs,ALL)
    target_link_libraries(${component} PRIVATE kplatform ${G_CORE})
  else()
    kelvara_component_library(${component} ${G_SERVER})
    target_link_libraries(${component} PRIVATE ${G_CORE})
    kelvara_install_data(${G_DATA} ${component})
  endif()
  set_target_properties(${component} PROPERTIES KELVARA_GAME_DATA "${G_DATA}" KELVARA_TEST_ONLY "${G_TEST_ONLY}")
endfunction()

# kelvara_add_game_tests(NAME n SOURCES a.cpp ... LIBS x y ... [APP_FOLDER])
# A game's model and widget tests, from the game's tests folder: the kit's fake framework
# and test main (with its QApplication), told the game's data folder
# (KELVARA_GAME_DATA_DIR) and the source tree's installation data (KELVARA_APP_DATA_DIR).
function(kelvara_add_game_tests)
  if(NOT KELVARA_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "APP_FOLDER" "NAME" "SOURCES;LIBS" ${ARGN})
  set(_app_folder)
  if(T_APP_FOLDER)
    set(_app_folder APP_FOLDER)
  endif()
  kelvara_add_test(NAME ${T_NAME} SOURCES ${T_SOURCES} LIBS ${T_LIBS} kgame_testing kgame_test_main ${_app_folder})
  target_compile_definitions(${T_NAME} PRIVATE KELVARA_GAME_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/../data"
    KELVARA_APP_DATA_DIR="${CMAKE_SOURCE_DIR}/data/app")
endfunction()

# kelvara_add_game_e2e_test(NAME n GAME <Component> SOURCES a.cpp ... [LIBS x y ...])
# A test that plays the game in the real host, in a temporary copy of the installation
# folder (host/tests/support/HostHarness.h, host/tests/support/GameEndToEnd.h), on the
# e2e tests' one main. For a TEST_ONLY game it is told where the
# library, the data folder and the registration tool are (KELVARA_GAME_LIBRARY,
# KELVARA_GAME_DATA, KELVARA_REGSVR), to add the game to that copy.
function(kelvara_add_game_e2e_test)
  if(NOT KELVARA_TESTS)
    return()
  endif()
  cmake_parse_arguments(E "" "NAME;GAME" "SOURCES;LIBS" ${ARGN})
  kelvara_add_test(NAME ${E_NAME} SOURCES ${E_SOURCES} LIBS ${E_LIBS} kelvara_game_e2e kelvara_game_e2e_main APP_FOLDER)
  add_dependencies(${E_NAME} ${E_GAME})
  get_target_property(_test_only ${E_GAME} KELVARA_TEST_ONLY)
  if(_test_only)
    get_target_property(_data ${E_GAME} KELVARA_GAME_DATA)
    add_dependencies(${E_NAME} kelvara_regsvr)
    target_compile_definitions(${E_NAME} PRIVATE KELVARA_GAME_LIBRARY="$<TARGET_FILE:${E_GAME}>"
      KELVARA_GAME_DATA="${_data}" KELVARA_REGSVR="$<TARGET_FILE:kelvara_regsvr>")
  endif()
endfunction()

# kelvara_add_benchmark(NAME n SOURCES ... LIBS ...): a Google Benchmark or timing program,
# built only with KELVARA_BENCHMARKS and never run by ctest.
function(kelvara_add_benchmark)
  if(NOT KELVARA_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench
    BUILD_RPATH "${KELVARA_APP_DIR}")
endfunction()

# kelvara_add_game_benchmark(NAME n SOURCES ... LIBS ... [FAKE_HOST])
# A game's benchmark on the games' one benchmark main (games/common/testing/BenchMain.cpp),
# told the game's data folder (KELVARA_GAME_DATA_DIR) and the source tree
# (KELVARA_SOURCE_DIR). FAKE_HOST: it drives the game area on the tests' fake framework,
# which only test builds have.
function(kelvara_add_game_benchmark)
  cmake_parse_arguments(B "FAKE_HOST" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT KELVARA_BENCHMARKS OR (B_FAKE_HOST AND NOT KELVARA_TESTS))
    return()
  endif()
  if(B_FAKE_HOST)
    list(APPEND B_LIBS kgame_testing)
  endif()
  kelvara_add_benchmark(NAME ${B_NAME} SOURCES ${B_SOURCES} LIBS ${B_LIBS} kgame_bench_main)
  target_compile_definitions(${B_NAME} PRIVATE KELVARA_GAME_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    KELVARA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt, so that
# a new game or module needs no edit of its parent.
function(kelvara_add_subfolders)
  file(GLOB _children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_c IN LISTS _children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_c} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_c}/CMakeLists.txt)
      add_subdirectory(${_c})
    endif()
  endforeach()
endfunction()

# kelvara_install_data(<source folder> <folder inside the installation folder, or ".">)
# Copies authored data into the installation folder at every build. A file is copied when
# it is missing there or older than its source, so what the program wrote itself (settings,
# the database) survives a rebuild.
function(kelvara_install_data src dest)
  set_property(GLOBAL APPEND PROPERTY KELVARA_DATA_DIRS "${src}|${dest}")
endfunction()
