orvane_bench(tweeners_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tweeners_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/allocation_counter.cpp
  LIBS orvane_ui)
