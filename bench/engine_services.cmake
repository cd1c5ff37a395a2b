orvane_bench(engine_services_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_services_bench.cpp
  LIBS orvane_engine_core orvane_engine_math SQLite::SQLite3)
