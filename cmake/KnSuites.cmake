# Run after a test program is linked (cmake -P): lists its tests and writes
# one CTest test for each of its suites, which runs the suite's tests in one
# process of the program.
#   EXE          the test program
#   OUT          the file of CTest commands written
#   PREFIX       put before each suite's name (the program's folder)
#   WORKDIR      the tests' working folder
#   PROGRAM_DIR  the program folder laid in the build tree
#
# A test program is mostly loading: its libraries (the whole of Qt's) linked
# at start, the application and the fonts set up. Made once a suite instead
# of once a test, that is about a quarter of the suite's processor time.
# The suite's tests still run one after the other, each with its own fixture;
# the output of a failed suite names the failed tests.

execute_process(COMMAND "${EXE}" --gtest_list_tests
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 60)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests ended with ${_rc}:\n${_out}\n${_err}")
endif()

# A suite line is "Suite." (or "Prefix/Suite." or "Suite/0." for parameters
# and types, each followed by "  # ..."), a test line starts with spaces.
string(REPLACE ";" "\\;" _out "${_out}")
string(REPLACE "\n" ";" _lines "${_out}")
set(_suites "")
set(_suite "")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    set(_suite "${CMAKE_MATCH_1}")
    list(APPEND _suites "${_suite}")
    set(_count_${_suite} 0)
  elseif(_line MATCHES "^  [^ ]" AND NOT _suite STREQUAL "")
    math(EXPR _count_${_suite} "${_count_${_suite}} + 1")
  endif()
endforeach()

set(_text "")
foreach(_s IN LISTS _suites)
  set(_name "${PREFIX}${_s}.*")
  # The suites with more tests start first, so that no long one is left to
  # run alone at the end.
  string(APPEND _text
    "add_test([==[${_name}]==] [==[${EXE}]==] [==[--gtest_filter=${_s}.*]==])\n"
    "set_tests_properties([==[${_name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
    " ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;KN_PROGRAM_DIR=${PROGRAM_DIR}]==] COST ${_count_${_s}})\n")
endforeach()
file(WRITE "${OUT}" "${_text}")
