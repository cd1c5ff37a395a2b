orvane_bench(fpmath_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/fpmath_bench.cpp LIBS orvane_fpmath)
