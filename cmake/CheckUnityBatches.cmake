# Checks the unity batch files of a build folder; run by CTest as
#   cmake -DSOURCE_DIR=<root> -DBUILD_DIR=<build> -P CheckUnityBatches.cmake
#
# Each batch must read the same in every clone, or ccache cannot share its
# object between them: it holds comments and `#include "<path>"` lines only,
# each path relative to the source root, naming a source of the tree, and no
# source is compiled twice.

cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE batches "${BUILD_DIR}/*_unity/batch_*.cpp")
set(problems "")
set(included "")
foreach(batch IN LISTS batches)
  file(RELATIVE_PATH shown "${BUILD_DIR}" "${batch}")
  file(STRINGS "${batch}" lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^//" OR line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^#include \"([^\"]+)\"$")
      string(APPEND problems "${shown}: not an include: ${line}\n")
      continue()
    endif()
    set(path "${CMAKE_MATCH_1}")
    if(IS_ABSOLUTE "${path}" OR path MATCHES "(^|/)\\.\\.?/")
      string(APPEND problems "${shown}: '${path}' is not a path from the source root\n")
    elseif(NOT EXISTS "${SOURCE_DIR}/${path}")
      string(APPEND problems "${shown}: '${path}' is not in the source tree\n")
    elseif(path IN_LIST included)
      string(APPEND problems "${shown}: '${path}' is compiled in two batches\n")
    else()
      list(APPEND included "${path}")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Unity batches that clones cannot share:\n${problems}")
endif()
list(LENGTH batches count)
list(LENGTH included sources)
message(STATUS "${count} unity batches, ${sources} sources")
