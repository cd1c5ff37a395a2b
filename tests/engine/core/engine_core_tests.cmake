orvane_test(engine_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/engine_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scene_object_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_loop_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/type_registry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/package_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/field_codec_test.cpp
  LIBS orvane_engine_core
  LABELS unit threads)
