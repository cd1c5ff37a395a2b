orvane_bench(occlusion_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/occlusion_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/post_effect_scene.cpp
  LIBS orvane_posteffect)
target_compile_definitions(occlusion_bench PRIVATE ORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
