# velmoc_add_gtest(NAME SOURCES file... LIBRARIES target... [MAIN gtest|qt|own])
#
# One GoogleTest program for CTest: each of its tests a CTest test of its own (discovered after
# the build), or, with VELMOC_TEST_SHARDS set to N, the program run as N shards (GoogleTest's
# GTEST_TOTAL_SHARDS/GTEST_SHARD_INDEX), each shard one process running its part of the tests.
# Shards start far fewer processes, which is most of a sanitized test run's time; the quick loop
# keeps one CTest test per test, so that `ctest -R` picks single tests. Tests include their shared
# helpers from tests/ ("support/RandomGame.h") and the program's headers from src/.
#   MAIN gtest  GoogleTest's own main (the default)
#   MAIN qt     tests/support/QtTestMain.cpp: an offscreen QApplication with the design fonts
#   MAIN own    the sources bring their own main
# A parameterized suite names its rows (INSTANTIATE_TEST_SUITE_P with a name generator) and
# gives its case struct a PrintTo, so CTest lists the same readable names on every run.
function(velmoc_add_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "MAIN" "SOURCES;LIBRARIES")
  if(NOT arg_MAIN)
    set(arg_MAIN gtest)
  endif()
  add_executable(${name} ${arg_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${VELMOC_UNITY} UNITY_BUILD_BATCH_SIZE 6)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  if(arg_MAIN STREQUAL "gtest")
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  elseif(arg_MAIN STREQUAL "qt")
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/QtTestMain.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE velmoc_ui_common Qt6::Test GTest::gtest)
  elseif(arg_MAIN STREQUAL "own")
    target_link_libraries(${name} PRIVATE GTest::gtest)
  else()
    message(FATAL_ERROR "velmoc_add_gtest(${name}): MAIN is gtest, qt or own, not ${arg_MAIN}")
  endif()
  # Parameterized rows are named by their suites' name generators; without NO_PRETTY_VALUES
  # CTest would append the printed parameter to those names.
  # A cross-built test program is listed when CTest runs it (through the emulator, Wine), not
  # after the build.
  if(VELMOC_TEST_SHARDS GREATER 0 AND NOT CMAKE_CROSSCOMPILING)
    foreach(shard RANGE 1 ${VELMOC_TEST_SHARDS})
      math(EXPR index "${shard} - 1")
      set(test ${name}-${shard}-of-${VELMOC_TEST_SHARDS})
      add_test(NAME ${test} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${test} PROPERTIES ENVIRONMENT
        "GTEST_TOTAL_SHARDS=${VELMOC_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
  elseif(CMAKE_CROSSCOMPILING)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  endif()
endfunction()
