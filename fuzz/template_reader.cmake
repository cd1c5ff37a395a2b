orvane_fuzz(template_reader_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/template_reader_fuzz.cpp
  LIBS orvane_engine_resources)
