orvane_fuzz(metadata_image_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/metadata_image_fuzz.cpp
  LIBS orvane_engine_hotupdate)
