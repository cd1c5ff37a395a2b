orvane_test(cipher_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/resource_cipher_test.cpp
  LIBS orvane_boot orvane_engine_assets
  LABELS unit threads)
