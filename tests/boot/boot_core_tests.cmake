orvane_test(boot_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/game_config_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/visx_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/manifest_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_remover_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/temp_tree.cpp
  LIBS orvane_boot)
