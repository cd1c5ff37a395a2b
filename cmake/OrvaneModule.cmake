# orvane_module(<name> [SOURCES files...] [DEPS targets...] [PRIVATE_DEPS targets...] [PCH headers...])
#
# One static, position-independent library per folder, named orvane_<name>. Without SOURCES it takes every
# .cpp of the calling folder and of its internal/ subfolder. Headers are included from the repository root
# ("fpmath/fp.h"). Every module is also linked whole into liborvane_shell.so, and its folder's public headers
# are installed with it; those in internal/ serve the folder alone and are not.
function(orvane_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;PRIVATE_DEPS;PCH" ${ARGN})
  if(NOT M_SOURCES)
    file(GLOB M_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
      "${CMAKE_CURRENT_SOURCE_DIR}/internal/*.cpp")
  endif()
  if(NOT M_SOURCES)
    message(FATAL_ERROR "orvane_module(${name}): no sources in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  set(target orvane_${name})
  add_library(${target} STATIC ${M_SOURCES})
  target_include_directories(${target} PUBLIC
    "$<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>"
    "$<INSTALL_INTERFACE:include>")
  target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  if(M_PCH)
    target_precompile_headers(${target} PRIVATE ${M_PCH})
  endif()
  set_property(GLOBAL APPEND PROPERTY ORVANE_MODULES ${target})
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY ORVANE_MODULE_FOLDERS ${folder})
endfunction()
