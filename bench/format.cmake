orvane_bench(format_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/format_bench.cpp
  LIBS orvane_engine_base)
