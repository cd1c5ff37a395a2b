orvane_bench(occlusion_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/occlusion_bench.cpp
  LIBS orvane_posteffect)
target_compile_definitions(occlusion_bench PRIVATE ORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
