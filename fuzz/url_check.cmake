orvane_fuzz(url_check_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/url_check_fuzz.cpp
  LIBS orvane_scene)
