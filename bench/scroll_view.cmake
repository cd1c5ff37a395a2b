orvane_bench(scroll_view_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scroll_view_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/allocation_counter.cpp
  LIBS orvane_ui)
