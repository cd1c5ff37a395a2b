orvane_fuzz(wav_decode_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/wav_decode_fuzz.cpp LIBS orvane_engine_audio)
