orvane_bench(map_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/map_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/allocation_counter.cpp
  LIBS orvane_framework absl::hash absl::raw_hash_set)
