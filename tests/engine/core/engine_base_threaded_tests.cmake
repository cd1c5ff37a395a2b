# The atomic callback list under concurrent registration; labelled 'threads' so that it also runs under
# ThreadSanitizer.
if(NOT TARGET Threads::Threads)
  find_package(Threads REQUIRED)
endif()
orvane_test(engine_base_threaded_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/atomic_multicast_callback_threads_test.cpp
  LIBS orvane_engine_base Threads::Threads
  LABELS unit threads)
