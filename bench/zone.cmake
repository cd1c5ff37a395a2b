orvane_bench(zone_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/zone_bench.cpp
  LIBS orvane_scene)
