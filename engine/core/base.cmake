# The engine's base part: errors, text helpers and multicast callbacks. It depends on nothing but the C++
# standard library and header-only {fmt}, so that the fixed-point library builds alone for any target.
set(ORVANE_ENGINE_BASE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decimal_number.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_parsing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_formatting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/custom_number_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/round_to_even.cpp
  ${CMAKE_CURRENT_LIST_DIR}/composite_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utf8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base64.cpp
  ${CMAKE_CURRENT_LIST_DIR}/callback_list.cpp
)
