# The engine's base part: errors, text helpers and multicast callbacks. It depends on nothing but the C++
# standard library and header-only {fmt}, so that the fixed-point library builds alone for any target.
set(ORVANE_ENGINE_BASE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/errors.cpp
)
