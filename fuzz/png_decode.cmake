orvane_fuzz(png_decode_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/png_decode_fuzz.cpp
  LIBS orvane_engine_render)
