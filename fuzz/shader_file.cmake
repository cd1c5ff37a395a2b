orvane_fuzz(shader_file_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/shader_file_fuzz.cpp
  LIBS orvane_engine_render)
