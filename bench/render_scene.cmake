orvane_bench(render_scene_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_scene_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/allocation_counter.cpp
  LIBS orvane_engine_render)
# The hand-written loop it is measured against speaks GL itself, through the device's loaded entry points.
target_include_directories(render_scene_bench SYSTEM PRIVATE
  $<TARGET_PROPERTY:PkgConfig::EGL,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:PkgConfig::GLES,INTERFACE_INCLUDE_DIRECTORIES>)
