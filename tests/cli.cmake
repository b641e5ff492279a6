# The command-line forms: the batch library on its own, and the program's
# one-pair, batch, --help and --version forms run as a user runs them.
add_executable(batch_tests test_batch.cpp test_fixed.cpp)
target_link_libraries(batch_tests PRIVATE batch GTest::gtest_main)
target_compile_options(batch_tests PRIVATE ${tarvolin_warnings} ${tarvolin_fp})
gtest_discover_tests(batch_tests)

add_test(NAME cli COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/test_cli.sh
         $<TARGET_FILE:tarvolin> ${PROJECT_VERSION})
add_test(NAME batch_memory COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/test_batch_memory.sh
         $<TARGET_FILE:tarvolin>)
add_test(NAME batch_signals COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/test_batch_signals.sh
         $<TARGET_FILE:tarvolin>)

# The spacing study's forms on the station lists of examples/.
add_test(NAME study_cli COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/test_study_cli.sh
         $<TARGET_FILE:tarvolin> ${PROJECT_SOURCE_DIR}/examples)

# The study's forms under a bound on virtual memory; AddressSanitizer
# reserves far more address space than any such bound, so not under it.
if(NOT TARVOLIN_SANITIZE)
  add_test(NAME study_memory COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/test_study_memory.sh
           $<TARGET_FILE:tarvolin>)
  # The audit when threads cannot start or memory runs out.
  add_test(NAME audit_limits COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/test_audit_limits.sh
           $<TARGET_FILE:tarvolin>)
endif()

# The examples of the README and the manual page, run as they are shown.
add_test(NAME doc_examples COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/test_doc_examples.sh
         $<TARGET_FILE:tarvolin> ${PROJECT_SOURCE_DIR})

# Where a station can go, and the maps read back by GDAL and drawn by librsvg.
add_test(NAME where_cli COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/test_where_cli.sh
         $<TARGET_FILE:tarvolin> ${PROJECT_SOURCE_DIR}/examples)
