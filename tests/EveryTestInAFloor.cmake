# Fails when the test program holds a suite that no floor's run takes, so that
# no test is left out of the whole run in silence.
#   cmake -DPROGRAM=pelorin_tests -DFILTER="SuiteA;SuiteB;..." -P EveryTestInAFloor.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed: ${status}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(count 0)
foreach(line IN LISTS lines)
  # Suites stand at the start of a line (Prefix/Suite. or Suite/0. for typed ones); tests are indented.
  if(line MATCHES "^([A-Za-z0-9_]+/)?([A-Za-z0-9_]+)(/[0-9]+)?\\.")
    math(EXPR count "${count} + 1")
    if(NOT CMAKE_MATCH_2 IN_LIST FILTER)
      message(FATAL_ERROR "The suite ${CMAKE_MATCH_2} is in no floor's run: define it in a test file under tests/FLOOR/")
    endif()
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} lists no suite")
endif()
message(STATUS "${count} suites, each in a floor's run")
