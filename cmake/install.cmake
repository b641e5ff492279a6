# Installation: the program and its manual page, and the geo library with
# its header and a CMake package config, so that another project can
#   find_package(tarvolin)
#   target_link_libraries(app PRIVATE tarvolin::geo)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(tarvolin_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/tarvolin)

# Two components: the program, with its manual page (and, for the Debian
# package, its documents: cmake/package.cmake), and the development files.
option(TARVOLIN_DEB "Lay the installation out as the Debian package wants it" OFF)

install(TARGETS tarvolin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
if(NOT TARVOLIN_DEB)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/tarvolin.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT program)
endif()

# The header goes where the target's install interface points consumers.
install(TARGETS geo EXPORT tarvolinTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/geo/geo.h DESTINATION include/tarvolin
  COMPONENT development)
install(EXPORT tarvolinTargets NAMESPACE tarvolin:: DESTINATION ${tarvolin_cmake_dir}
  COMPONENT development)

# The package config only loads the exported targets; it finds them next
# to itself, so the installed tree may be moved.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/tarvolinConfig.cmake.in
  "@PACKAGE_INIT@\n"
  "include(\"\${CMAKE_CURRENT_LIST_DIR}/tarvolinTargets.cmake\")\n"
  "check_required_components(tarvolin)\n")
configure_package_config_file(${CMAKE_CURRENT_BINARY_DIR}/tarvolinConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/tarvolinConfig.cmake
  INSTALL_DESTINATION ${tarvolin_cmake_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/tarvolinConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tarvolinConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/tarvolinConfigVersion.cmake
  DESTINATION ${tarvolin_cmake_dir} COMPONENT development)
