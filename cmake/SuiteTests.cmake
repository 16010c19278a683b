# One CTest test a GoogleTest suite: each suite runs in one process of the
# test program, so the program starts (and, under the sanitizers, sets up its
# shadow memory and checks for leaks) once a suite instead of once a test.
# Failures still name the test: the suite's output lists every test.
#
# qm_add_suite_tests(<target> [ENVIRONMENT <var=value>...] [LONG_SUITES <suite>...])
# After each build of the target, the list of its suites is written to a file
# that CTest reads. The long suites (whole games of several years) are started
# first, so that a parallel run does not end waiting for one started last.

set(QM_SUITE_TESTS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/SuiteTestsList.cmake")

function(qm_add_suite_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ENVIRONMENT;LONG_SUITES")
  string(REPLACE ";" "," long_suites "${arg_LONG_SUITES}")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}"
      "-DTEST_EXECUTABLE=$<TARGET_FILE:${target}>"
      "-DTEST_WORKING_DIR=${CMAKE_BINARY_DIR}"
      "-DTEST_ENVIRONMENT=${arg_ENVIRONMENT}"
      "-DLONG_SUITES=${long_suites}"
      "-DOUTPUT=${list_file}"
      -P "${QM_SUITE_TESTS_SCRIPT}"
    VERBATIM)
  file(WRITE "${include_file}"
    "if(EXISTS \"${list_file}\")\n"
    "  include(\"${list_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
