orvane_test(boot_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/game_config_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/visx_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/manifest_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_remover_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/directroy_helper_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/log_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fps_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/boot_screens_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/temp_tree.cpp
    ${CMAKE_CURRENT_LIST_DIR}/boot_engine.cpp
  LIBS orvane_boot)
