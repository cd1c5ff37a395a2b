orvane_test(engine_base_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/errors_test.cpp
  LIBS orvane_engine_base)
