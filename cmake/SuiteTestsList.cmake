# Writes the CTest file of one test program's suites (see SuiteTests.cmake).
# Inputs: TEST_EXECUTABLE, TEST_WORKING_DIR, TEST_ENVIRONMENT, OUTPUT and
# LONG_SUITES (comma-separated).
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" long_suites "${LONG_SUITES}")

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env ${TEST_ENVIRONMENT} "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${listing}\n${errors}")
endif()

set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite line is the suite's name and a dot, perhaps with a comment
  # ("  # TypeParam = ..."); its tests follow indented.
  if(NOT line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    continue()
  endif()
  set(suite "${CMAKE_MATCH_1}")
  # The windowed suites (GL..., and GL... instances of a parameterised suite)
  # run together in a real window under Xvfb (game_gl_tests,
  # engine_gl_tests); headless they would only report themselves skipped.
  if(suite MATCHES "^DISABLED_" OR suite MATCHES "^GL" OR suite MATCHES "/GL")
    continue()
  endif()
  set(cost 1)
  if(suite IN_LIST long_suites)
    set(cost 1000)
  endif()
  string(APPEND script
    "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES\n"
    "  WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]\n"
    "  ENVIRONMENT [==[${TEST_ENVIRONMENT}]==]\n"
    # The program exits 77 when every test of the run was skipped:
    # CTest shows the suite as skipped.
    "  SKIP_RETURN_CODE 77\n"
    "  COST ${cost})\n")
endforeach()
file(WRITE "${OUTPUT}" "${script}")
