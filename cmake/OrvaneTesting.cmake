# orvane_test(<name> SOURCES files... [LIBS targets...] [LABELS unit|render|jni|e2e|threads ...])
#
# One GoogleTest executable; its tests are discovered when CTest runs (so a cross build discovers them under
# the emulator) and carry the given labels (default: unit). Suites labelled 'threads' also run under
# ThreadSanitizer: the target orvane_threaded_tests builds just those.
if(BUILD_TESTING)
  include(GoogleTest)
  if(ORVANE_FPMATH_ONLY)
    # Cross builds compile GoogleTest from its source with the target's compiler.
    if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
      message(FATAL_ERROR "Missing GoogleTest sources: install the Debian package 'googletest' (or run make deps)")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
    # Third-party code: its warnings are not ours to fix.
    target_compile_options(gtest PRIVATE -w)
    target_compile_options(gtest_main PRIVATE -w)
    if(NOT TARGET GTest::gtest_main)
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
  endif()
endif()

function(orvane_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  # The base-only build (the Arm64 run) has just the engine base and the fixed-point library: a suite that
  # needs any other library is not part of it.
  if(ORVANE_FPMATH_ONLY)
    foreach(lib IN LISTS T_LIBS)
      if(lib MATCHES "^orvane_" AND NOT TARGET ${lib})
        return()
      endif()
    endforeach()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             ORVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_LIST ${name}_TESTS)
  # Labels are set after discovery: passed through the discovery step, a list of several labels falls apart.
  set(labels_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
  file(WRITE "${labels_file}"
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${T_LABELS}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_file}")
  if("threads" IN_LIST T_LABELS)
    set_property(GLOBAL APPEND PROPERTY ORVANE_THREADED_TESTS ${name})
  endif()
  if("unit" IN_LIST T_LABELS)
    set_property(GLOBAL APPEND PROPERTY ORVANE_UNIT_TESTS ${name})
  endif()
endfunction()

function(orvane_finish_tests)
  get_property(threaded GLOBAL PROPERTY ORVANE_THREADED_TESTS)
  add_custom_target(orvane_threaded_tests)
  if(threaded)
    add_dependencies(orvane_threaded_tests ${threaded})
  endif()
  # The unit executables, one per line, for running each whole suite in one process (make test-shuffled):
  # CTest gives every test a fresh process, which hides tests that depend on what another left behind.
  get_property(units GLOBAL PROPERTY ORVANE_UNIT_TESTS)
  set(lines "")
  foreach(unit IN LISTS units)
    string(APPEND lines "$<TARGET_FILE:${unit}>\n")
  endforeach()
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/unit_test_executables.txt" CONTENT "${lines}")
endfunction()
