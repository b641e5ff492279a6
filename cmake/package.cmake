# The Debian package of the program, built by CPack's DEB generator:
#   make deb
# configures a build with TARVOLIN_DEB on and the prefix /usr, and runs
# cpack in it. The package holds the program, its manual page compressed
# and the README, copyright and changelog under /usr/share/doc/tarvolin,
# with the example station lists in its examples folder; the geo library
# and its headers are for developers and stay out of it.
# The dependencies are read from the binary by dpkg-shlibdeps.
include(GNUInstallDirs)

set(TARVOLIN_MAINTAINER "The TARVOLIN developers <tarvolin@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(tarvolin_deb_dir ${CMAKE_CURRENT_SOURCE_DIR}/cmake/deb)
set(tarvolin_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/tarvolin)

if(TARVOLIN_DEB)
  find_program(GZIP_PROGRAM gzip REQUIRED)
  # Debian wants the manual page and the changelog compressed with gzip -9,
  # without a time stamp or a name in the header (-n), so that the same
  # sources give the same package.
  configure_file(${tarvolin_deb_dir}/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/deb/changelog @ONLY)
  set(tarvolin_man_gz ${CMAKE_CURRENT_BINARY_DIR}/deb/tarvolin.1.gz)
  set(tarvolin_changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/deb/changelog.gz)
  add_custom_command(OUTPUT ${tarvolin_man_gz}
    COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/tarvolin.1 > ${tarvolin_man_gz}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tarvolin.1 VERBATIM)
  add_custom_command(OUTPUT ${tarvolin_changelog_gz}
    COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_CURRENT_BINARY_DIR}/deb/changelog > ${tarvolin_changelog_gz}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/deb/changelog VERBATIM)
  add_custom_target(deb_files ALL DEPENDS ${tarvolin_man_gz} ${tarvolin_changelog_gz})

  install(FILES ${tarvolin_man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md ${tarvolin_deb_dir}/copyright
    ${tarvolin_changelog_gz} DESTINATION ${tarvolin_doc_dir} COMPONENT program)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/examples/stations.csv
    ${CMAKE_CURRENT_SOURCE_DIR}/examples/stations.txt
    DESTINATION ${tarvolin_doc_dir}/examples COMPONENT program)
endif()

set(CPACK_PACKAGE_NAME tarvolin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TARVOLIN_MAINTAINER})
set(CPACK_GENERATOR DEB)
# Only the program's component: the executable, its manual page, its
# documents.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_CURRENT_BINARY_DIR};tarvolin;program;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TARVOLIN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The summary line, then the long description; CPack indents the lines
# after the first as the control file wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "distance and bearing by the FCC flat-earth method, FM spacing study
A full-screen calculator for an 80 x 25 terminal, for broadcast allocation
engineers: distance by the flat-earth method of 47 CFR 73.208(c) and
bearing between pairs of points typed on a calculation sheet, with
command-line forms for one pair, a batch of pairs as CSV, and the far
point of a bearing and a distance on the GRS80 ellipsoid (one or a batch).
The FM spacing study of 47 CFR 73.207 reads a station file (the FCC's FM
Query text list or CSV) and gives the study of one proposed facility, the
channels open at a site, and the audit of every short-spaced pair of the
file. Example station lists are in /usr/share/doc/tarvolin/examples.")

include(CPack)
