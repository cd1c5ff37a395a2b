orvane_test(launch_guard_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/launch_guard_test.cpp
  LIBS orvane_boot)
