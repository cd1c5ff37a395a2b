orvane_fuzz(format_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/format_fuzz.cpp
  LIBS orvane_engine_base)
