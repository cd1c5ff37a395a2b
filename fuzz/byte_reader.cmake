orvane_fuzz(byte_reader_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/byte_reader_fuzz.cpp LIBS orvane_framework)
