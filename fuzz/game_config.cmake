orvane_fuzz(game_config_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_config_fuzz.cpp
  LIBS orvane_boot)
