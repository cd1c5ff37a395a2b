orvane_bench(sample_battle_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sample_battle_bench.cpp
          ${CMAKE_SOURCE_DIR}/examples/sample_game/module/battle.cpp
          ${CMAKE_SOURCE_DIR}/examples/sample_game/module/unit_grid.cpp
          ${CMAKE_SOURCE_DIR}/examples/sample_game/module/team_flag.cpp
          ${CMAKE_SOURCE_DIR}/examples/sample_game/module/arrow_flight.cpp
  LIBS orvane_shell)
