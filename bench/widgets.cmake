orvane_bench(widgets_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/allocation_counter.cpp
  LIBS orvane_ui)
target_compile_definitions(widgets_bench PRIVATE ORVANE_PACKAGE_RESOURCES="${CMAKE_SOURCE_DIR}/package/resources")
