# One ctest entry per test suite instead of one per test.
#
# Each test process pays the program's start: loading the libraries, the sanitizers' set-up and
# leak check, the graphics driver. Per test that was a third of the sanitizer run. Tests of one
# suite share a fixture and run together anyway when the binary runs alone, so they share a
# process here. A value-parameterised suite (its name has a '/') keeps one entry per test: its
# tests are long (a scene each) and spread better over the cores one by one.
#
#   slime_add_suite_tests(TARGET ENVIRONMENT "A=1;B=2" [LABEL name PATTERNS pattern...])
#
# Tests matching PATTERNS (the framework's filter syntax: '*' and '?') get entries of their own
# with the ctest label LABEL, so that a run can leave them out (ctest -LE name) or take only them.
#
# ctest lists the binary's tests when it starts, whenever the binary (or these settings) is newer
# than the last list, so a new test needs no CMake run.

set(SLIME_SUITE_TESTS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/ListSuiteTests.cmake")

function(slime_add_suite_tests target)
  cmake_parse_arguments(arg "" "LABEL" "ENVIRONMENT;PATTERNS" ${ARGN})
  set(prefix "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(settings "${prefix}_suite_settings.cmake")
  set(list "${prefix}_suite_tests.cmake")
  file(GENERATE OUTPUT "${settings}" CONTENT
       "set(EXECUTABLE [==[$<TARGET_FILE:${target}>]==])
set(OUTPUT [==[${list}]==])
set(ENVIRONMENT [==[${arg_ENVIRONMENT}]==])
set(WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(LABEL [==[${arg_LABEL}]==])
set(LABELLED_PATTERNS [==[${arg_PATTERNS}]==])
")
  set(include "${prefix}_suite_include.cmake")
  file(WRITE "${include}"
       "include([==[${settings}]==])
if(NOT EXISTS \"\${EXECUTABLE}\")
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
  return()
endif()
if(\"\${EXECUTABLE}\" IS_NEWER_THAN \"\${OUTPUT}\" OR [==[${settings}]==] IS_NEWER_THAN \"\${OUTPUT}\")
  include([==[${SLIME_SUITE_TESTS_SCRIPT}]==])
endif()
include(\"\${OUTPUT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
endfunction()
