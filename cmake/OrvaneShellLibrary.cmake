# liborvane_shell.so: every module linked whole, so that downloaded game modules find every symbol in it.
# Installed with the headers and a CMake package: find_package(Orvane) gives the target Orvane::shell.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

get_property(orvane_modules GLOBAL PROPERTY ORVANE_MODULES)
get_property(orvane_module_folders GLOBAL PROPERTY ORVANE_MODULE_FOLDERS)

file(WRITE "${CMAKE_BINARY_DIR}/orvane_shell_version.cpp"
  "extern \"C\" const char* orvane_shell_version() { return \"${PROJECT_VERSION}\"; }\n")
add_library(orvane_shell SHARED "${CMAKE_BINARY_DIR}/orvane_shell_version.cpp")
add_library(Orvane::shell ALIAS orvane_shell)
set_target_properties(orvane_shell PROPERTIES
  OUTPUT_NAME orvane_shell
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR}
  EXPORT_NAME shell)
# Every module's object files go in whole, each exactly once (a module also reached through another module's
# dependencies would otherwise be linked whole twice). Linking the modules as well brings their third-party
# libraries; their archives add nothing, since the objects already define every symbol.
foreach(module IN LISTS orvane_modules)
  target_sources(orvane_shell PRIVATE $<TARGET_OBJECTS:${module}>)
endforeach()
target_link_libraries(orvane_shell PRIVATE ${orvane_modules})
target_link_libraries(orvane_shell INTERFACE fmt::fmt-header-only nlohmann_json::nlohmann_json)
target_include_directories(orvane_shell INTERFACE
  "$<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>"
  "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
target_compile_features(orvane_shell INTERFACE cxx_std_20)

install(TARGETS orvane_shell EXPORT OrvaneTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(folder IN LISTS orvane_module_folders)
  install(DIRECTORY "${CMAKE_SOURCE_DIR}/${folder}/"
    DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/${folder}"
    FILES_MATCHING PATTERN "*.h"
    PATTERN "internal" EXCLUDE)
endforeach()
install(EXPORT OrvaneTargets NAMESPACE Orvane:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Orvane)
configure_package_config_file("${CMAKE_SOURCE_DIR}/cmake/OrvaneConfig.cmake.in"
  "${CMAKE_BINARY_DIR}/OrvaneConfig.cmake"
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Orvane)
write_basic_package_version_file("${CMAKE_BINARY_DIR}/OrvaneConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${CMAKE_BINARY_DIR}/OrvaneConfig.cmake" "${CMAKE_BINARY_DIR}/OrvaneConfigVersion.cmake"
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Orvane)
