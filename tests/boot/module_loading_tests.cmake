# Boot runs as the shell runs it, a process per start, over real packages, real signed bundles and real modules.
function(orvane_boot_test_launcher name tag crash class reports)
add_library(${name} MODULE ${CMAKE_CURRENT_LIST_DIR}/modules/test_launcher.cpp)
target_link_libraries(${name} PRIVATE orvane_shell)
target_compile_definitions(${name} PRIVATE LAUNCHER_TAG="${tag}" LAUNCHER_CRASH=${crash} LAUNCHER_NAME="${class}"
  LAUNCHER_REPORTS=${reports})
set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/modules")
endfunction()

orvane_boot_test_launcher(packaged_launcher packaged 0 Launcher 1)
orvane_boot_test_launcher(downloaded_launcher downloaded 0 Launcher 1)
orvane_boot_test_launcher(crashing_launcher crashing 1 Launcher 1)
orvane_boot_test_launcher(crash_once_launcher crash-once 2 Launcher 1)
orvane_boot_test_launcher(nameless_launcher nameless 0 NotTheLauncher 1)
orvane_boot_test_launcher(silent_launcher silent 0 Launcher 0)

orvane_test(module_loading_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/module_loading_test.cpp
  LIBS orvane_boot orvane_engine_assets
  LABELS e2e)
add_dependencies(module_loading_tests orvane-shell packaged_launcher downloaded_launcher crashing_launcher
  crash_once_launcher nameless_launcher silent_launcher)
target_compile_definitions(module_loading_tests PRIVATE
  ORVANE_SHELL="$<TARGET_FILE:orvane-shell>"
  TEST_MODULES="${CMAKE_CURRENT_BINARY_DIR}/modules")
