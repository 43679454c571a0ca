# Runs the layering check (cmake/CheckLayering.cmake) on small trees written
# here: one that keeps the layers, and one whose lower files reach up into
# the result windows, the register and the reports; run by CTest as
#   cmake -DSOURCE_DIR=<root> -DWORK_DIR=<folder> -P layering_check_test.cmake

cmake_minimum_required(VERSION 3.25)

function(write_tree root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/core/text.h" "#pragma once\n#include <string>\n")
  file(WRITE "${root}/risk/risk_run.h" "#pragma once\n#include \"core/text.h\"\n")
  file(WRITE "${root}/document/plan.h" "#pragma once\n#include \"risk/risk_run.h\"\n")
  file(WRITE "${root}/register/register_view.h" "#pragma once\n#include \"document/plan.h\"\n")
  file(WRITE "${root}/exchange/register_import.h" "#pragma once\n#include \"register/register_view.h\"\n")
  file(WRITE "${root}/outputs/graph.h" "#pragma once\n#include \"exchange/register_import.h\"\n")
  file(WRITE "${root}/reports/summary_report.h" "#pragma once\n#include \"outputs/graph.h\"\n")
  file(WRITE "${root}/views/gantt.h" "#pragma once\n#include \"reports/summary_report.h\"\n")
endfunction()

function(run_check root result_var report_var)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${root} -P "${SOURCE_DIR}/cmake/CheckLayering.cmake"
    RESULT_VARIABLE result
    ERROR_VARIABLE report
    OUTPUT_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " report "${report}")
  set(${result_var} ${result} PARENT_SCOPE)
  set(${report_var} "${report}" PARENT_SCOPE)
endfunction()

set(failures "")

set(sound "${WORK_DIR}/sound")
write_tree("${sound}")
run_check("${sound}" result report)
if(NOT result EQUAL 0)
  string(APPEND failures "the check refused a tree that keeps the layers: ${report}\n")
endif()

set(broken "${WORK_DIR}/broken")
write_tree("${broken}")
file(WRITE "${broken}/risk/risk_run_test_hook.cpp" "#include \"outputs/graph.h\"\n")
file(WRITE "${broken}/document/plan_register.cpp" "#include \"register/register_view.h\"\n")
file(WRITE "${broken}/register/register_graph.cpp" "#include \"exchange/register_import.h\"\n")
file(WRITE "${broken}/scheduling/check.cpp" "#include \"reports/summary_report.h\"\n")
foreach(i RANGE 1 41)
  file(WRITE "${broken}/outputs/crowded/source_${i}.h" "#pragma once\n")
endforeach()
run_check("${broken}" result report)
if(result EQUAL 0)
  string(APPEND failures "the check passed files that include higher layers\n")
endif()
foreach(line IN ITEMS
    "risk/risk_run_test_hook.cpp: includes outputs/graph.h of the higher layer outputs"
    "document/plan_register.cpp: includes register/register_view.h of the higher layer register"
    "register/register_graph.cpp: includes exchange/register_import.h of the higher layer exchange"
    "scheduling/check.cpp: includes reports/summary_report.h of the higher layer reports"
    "outputs/crowded holds 41 sources")
  string(FIND "${report}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND failures "not reported: ${line}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "The layering check did not judge the trees right:\n${failures}")
endif()
