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

# kelvara_add_test(NAME n SOURCES a.cpp ... LIBS x y ...)
# A GoogleTest executable run headless, with the assembled installation folder at hand
# (KELVARA_APP_DIR) for the tests that need real data.
function(kelvara_add_test)
  if(NOT KELVARA_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KELVARA_TEST_BIN_DIR}
    BUILD_RPATH "${KELVARA_APP_DIR}")
  add_dependencies(${T_NAME} kelvara_app_folder)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # The environment goes in through "cmake -E env" in front of the test program: a list in
  # the ENVIRONMENT property would be cut at its first ";" by the discovery step.
  set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy;KELVARA_APP_DIR=${KELVARA_APP_DIR};KELVARA_SOURCE_DIR=${CMAKE_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT})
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
