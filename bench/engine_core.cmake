orvane_bench(engine_core_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_core_bench.cpp
  LIBS orvane_engine_resources)
