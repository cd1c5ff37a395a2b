# A frame of the booted shell's screens: the launcher alone, with the console hidden, and with it shown while
# a line is logged every frame.
orvane_bench(boot_screens_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/boot_screens_bench.cpp
          ${CMAKE_SOURCE_DIR}/tests/boot/boot_engine.cpp ${CMAKE_SOURCE_DIR}/tests/boot/temp_tree.cpp
  LIBS orvane_boot)
target_compile_definitions(boot_screens_bench PRIVATE ORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
