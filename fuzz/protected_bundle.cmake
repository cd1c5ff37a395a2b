orvane_fuzz(protected_bundle_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/protected_bundle_fuzz.cpp
  LIBS orvane_boot orvane_engine_assets)
