# Checks of the distance and the bearing against GeographicLib, a geodesic
# library that shares no code with ours (Debian: libgeographiclib-dev). The
# far point's part needs it too, and has found it already (farpoint/):
# its header directory and library, as Debian ships no package config.
add_executable(oracle_tests test_oracle.cpp)
target_include_directories(oracle_tests SYSTEM PRIVATE ${GEOGRAPHICLIB_INCLUDE_DIR})
target_link_libraries(oracle_tests PRIVATE geo ${GEOGRAPHICLIB_LIBRARY} GTest::gtest_main)
target_compile_options(oracle_tests PRIVATE ${tarvolin_warnings} ${tarvolin_fp})
gtest_discover_tests(oracle_tests)
