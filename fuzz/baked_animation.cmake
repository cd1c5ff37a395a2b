orvane_fuzz(baked_animation_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/baked_animation_fuzz.cpp LIBS orvane_scene)
