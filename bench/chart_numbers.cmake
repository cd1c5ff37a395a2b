orvane_bench(chart_numbers_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_numbers_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/allocation_counter.cpp
  LIBS orvane_ui)
target_compile_definitions(chart_numbers_bench PRIVATE ORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
