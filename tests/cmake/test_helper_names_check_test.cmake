# Runs the file-level name check (cmake/CheckTestHelperNames.cmake) on two
# fixture sources and compares what it reports with what they hold; run by
# CTest as
#   cmake -DSOURCE_DIR=<root> -DWORK_DIR=<folder> -P test_helper_names_check_test.cmake

cmake_minimum_required(VERSION 3.25)

set(fixtures "tests/data/unity_names")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(list_file "${WORK_DIR}/unity_names_fixture.txt")
file(WRITE "${list_file}" "fixture_suite: ${fixtures}/first_source.txt ${fixtures}/second_source.txt\n")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${SOURCE_DIR} -DSOURCES_FILE=${list_file}
          -P "${SOURCE_DIR}/cmake/CheckTestHelperNames.cmake"
  RESULT_VARIABLE result
  ERROR_VARIABLE report
  OUTPUT_VARIABLE output)
# The report is wrapped to the terminal's width: compare it as one line.
string(REGEX REPLACE "[ \n]+" " " report "${report}")

set(failures "")
if(result EQUAL 0)
  string(APPEND failures "the check passed sources whose names clash\n")
endif()
set(expected
  "'CountRows' is declared in ${fixtures}/first_source.txt and in ${fixtures}/second_source.txt"
  "'kRowLimit' is declared in ${fixtures}/first_source.txt and in ${fixtures}/second_source.txt"
  "'SharedShape' is declared in ${fixtures}/first_source.txt and in ${fixtures}/second_source.txt"
  "'Mode' is declared in ${fixtures}/first_source.txt and in ${fixtures}/second_source.txt"
  "${fixtures}/second_source.txt says 'using namespace leaking_names' at file level")
foreach(line IN LISTS expected)
  string(FIND "${report}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND failures "not reported: ${line}\n")
  endif()
endforeach()
# Allowed: identical aliases, overloads with external linkage, a declaration,
# PrintTo, specialisations of a standard template, literal namespaces and a
# directive inside a function.
foreach(name IN ITEMS Length OverloadedWithExternalLinkage DescribeRow PrintTo hash chrono_literals string_literals
                      "std::chrono'")
  string(FIND "${report}" "${name}" at)
  if(NOT at EQUAL -1)
    string(APPEND failures "reported although allowed: ${name}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "The name check did not report what the fixtures hold:\n${failures}\nIts report:\n${report}")
endif()
