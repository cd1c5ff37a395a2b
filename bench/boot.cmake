# Boot of a packaged game with a 32 MiB launcher bundle, against reading and decrypting the same bytes.
add_library(boot_bench_launcher MODULE ${CMAKE_CURRENT_LIST_DIR}/boot_bench_launcher.cpp)
target_link_libraries(boot_bench_launcher PRIVATE orvane_shell)
set_target_properties(boot_bench_launcher PROPERTIES PREFIX "")

orvane_bench(boot_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/boot_bench.cpp
  LIBS orvane_boot orvane_engine_assets)
add_dependencies(boot_bench orvane-shell boot_bench_launcher)
target_compile_definitions(boot_bench PRIVATE
  ORVANE_SHELL="$<TARGET_FILE:orvane-shell>"
  BENCH_LAUNCHER="$<TARGET_FILE:boot_bench_launcher>"
  ORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
