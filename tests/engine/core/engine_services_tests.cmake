orvane_test(engine_services_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/log_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/prefs_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/random_test.cpp
  LIBS orvane_engine_core SQLite::SQLite3)

orvane_test(engine_services_threads_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/log_threads_test.cpp
  LIBS orvane_engine_core Threads::Threads
  LABELS unit threads)
