orvane_bench(cipher_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/cipher_bench.cpp
  LIBS orvane_boot OpenSSL::Crypto)
