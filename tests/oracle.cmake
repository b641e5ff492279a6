# Checks of the distance and the bearing against GeographicLib, a geodesic
# library that shares no code with ours. It is needed by the tests only
# (Debian: libgeographiclib-dev); without it these checks are left out and
# the rest of the suite runs as before.
#
# Debian ships no package config for it, only a header directory and a
# library, so both are looked up directly.
find_path(GEOGRAPHICLIB_INCLUDE_DIR GeographicLib/Geodesic.hpp)
find_library(GEOGRAPHICLIB_LIBRARY NAMES GeographicLib)

if(GEOGRAPHICLIB_INCLUDE_DIR AND GEOGRAPHICLIB_LIBRARY)
  add_executable(oracle_tests test_oracle.cpp)
  target_include_directories(oracle_tests SYSTEM PRIVATE ${GEOGRAPHICLIB_INCLUDE_DIR})
  target_link_libraries(oracle_tests PRIVATE geo ${GEOGRAPHICLIB_LIBRARY} GTest::gtest_main)
  target_compile_options(oracle_tests PRIVATE ${tarvolin_warnings} ${tarvolin_fp})
  gtest_discover_tests(oracle_tests)
else()
  message(STATUS "GeographicLib not found (Debian package libgeographiclib-dev): "
                 "the checks against it are left out")
endif()
