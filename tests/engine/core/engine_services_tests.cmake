orvane_test(engine_services_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/prefs_test.cpp
  LIBS orvane_engine_core)
