# The whole sample game at 1280 x 720, frame by frame, with each stage of the frame.
orvane_bench(sample_frame_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sample_frame_bench.cpp)
add_dependencies(sample_frame_bench orvane-shell sample_game)
# It runs the shell the way the tests do, through their header-only command runner.
target_include_directories(sample_frame_bench PRIVATE "${CMAKE_SOURCE_DIR}")
target_compile_definitions(sample_frame_bench PRIVATE
  ORVANE_SHELL="$<TARGET_FILE:orvane-shell>"
  SAMPLE_GAME="${CMAKE_BINARY_DIR}/examples/sample_game"
  SAMPLE_INPUT="${CMAKE_SOURCE_DIR}/examples/sample_game/touches.txt")
