orvane_fuzz(emoji_table_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/emoji_table_fuzz.cpp
  LIBS orvane_ui)
