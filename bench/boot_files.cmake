orvane_bench(boot_files_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/boot_files_bench.cpp
  LIBS orvane_boot)
