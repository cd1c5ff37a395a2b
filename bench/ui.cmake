orvane_bench(ui_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/allocation_counter.cpp
  LIBS orvane_engine_ui Freetype::Freetype)
target_compile_definitions(ui_bench PRIVATE ORVANE_LATIN_FONT_FILE="${ORVANE_LATIN_FONT}")
