orvane_bench(scene_helpers_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene_helpers_bench.cpp
  LIBS orvane_scene)
