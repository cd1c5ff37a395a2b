orvane_bench(emoji_text_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/emoji_text_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/allocation_counter.cpp
  LIBS orvane_ui)
target_compile_definitions(emoji_text_bench PRIVATE ORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
