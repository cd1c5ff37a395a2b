orvane_bench(byte_reader_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/byte_reader_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/allocation_counter.cpp
  LIBS orvane_framework)
