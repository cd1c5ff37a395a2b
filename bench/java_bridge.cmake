orvane_bench(java_bridge_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/java_bridge_bench.cpp
  LIBS orvane_engine_android ${JAVA_JVM_LIBRARY})
target_compile_definitions(java_bridge_bench PRIVATE ORVANE_JAVA_ENGINE_CLASSES="${ORVANE_ENGINE_JAVA_CLASSES}")
add_dependencies(java_bridge_bench orvane_engine_java)
