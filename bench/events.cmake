orvane_bench(events_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/events_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/allocation_counter.cpp
  LIBS orvane_framework)
