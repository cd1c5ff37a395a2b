orvane_bench(posteffect_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/posteffect_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/post_effect_scene.cpp
  LIBS orvane_posteffect)
target_compile_definitions(posteffect_bench PRIVATE ORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
