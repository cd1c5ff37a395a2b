orvane_bench(scene_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/allocation_counter.cpp
  LIBS orvane_scene)
target_compile_definitions(scene_bench PRIVATE ORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
