orvane_fuzz(fp_parse_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fp_parse_fuzz.cpp
  LIBS orvane_fpmath)
