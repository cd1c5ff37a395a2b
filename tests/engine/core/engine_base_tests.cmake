orvane_test(engine_base_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/errors_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invariant_number_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/composite_format_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utf8_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base64_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/multicast_callback_test.cpp
  LIBS orvane_engine_base)
