# Checks the layering of the source tree; run by CTest as
#   cmake -DSOURCE_DIR=<root> -DLINKS_FILE=<build>/engine_links.txt -P CheckLayering.cmake
#
# - Engine layers, lowest first. A file may include headers of its own layer
#   and of lower ones only. Every top folder holding code must be a layer or
#   one of the folders above the layers (UI, tests, tools).
# - No engine file includes Qt or a header of a `ui/` folder.
# - No engine target links Qt, directly or through what it links.

cmake_minimum_required(VERSION 3.25)

# risk/ is the risk engine (inputs, sampling, the run, the results file), below
# the document; register/ (the risk register's model and file forms) sits
# right above the document, below exchange/ which reads its files; outputs/
# (result windows) and reports/ (summary reports, schedule checks) sit above
# them beside views/. platform/spreadsheet/ (workbooks) sits above the XML
# layer whose library set-up it uses. automation/ (the object model) sits on
# top: it drives plans and views.
# platform/http/ (web-service requests) sits above the XML layer too.
# companions/vantry_bridge/ (the enterprise bridge) serves the enterprise
# database of exchange/, so it sits right above it. companions/arm_risk_loader/
# writes the older register text with the register sections of modules/, so
# it sits above them.
set(layers core platform model platform/xml platform/spreadsheet platform/http companions scheduling risk document register exchange companions/vantry_bridge outputs reports views automation modules companions/arm_risk_loader)
# companions/ (companion programs) sit above the platform layers they share;
# modules/ (the modules the program loads) sit on top, over the object model
# they drive. Both reach plans only through the automation interface, never
# through the plan's own code.
set(plan_code_free companions modules)
set(plan_code model document register)
# Folders that may include every engine layer but that no engine file includes.
set(above_layers app tests bench tools fuzz)
# Folders without code of their own.
set(no_code resources cmake scripts build)

set(problems "")

function(layer_of path out)
  # Longest layer prefix wins (platform/xml before platform).
  set(found -1)
  set(index 0)
  foreach(layer IN LISTS layers)
    string(LENGTH "${layer}/" len)
    string(SUBSTRING "${path}" 0 ${len} head)
    if(head STREQUAL "${layer}/")
      set(found ${index})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Every top folder with code is placed.
file(GLOB tops RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(top IN LISTS tops)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${top}" OR top MATCHES "^\\.")
    continue()
  endif()
  if(top IN_LIST above_layers OR top IN_LIST no_code OR top MATCHES "^build")
    continue()
  endif()
  layer_of("${top}/" top_layer)
  set(sub_layer_found FALSE)
  foreach(layer IN LISTS layers)
    if(layer MATCHES "^${top}/")
      set(sub_layer_found TRUE)
    endif()
  endforeach()
  if(top_layer EQUAL -1 AND NOT sub_layer_found)
    file(GLOB_RECURSE code "${SOURCE_DIR}/${top}/*.cpp" "${SOURCE_DIR}/${top}/*.h")
    if(code)
      string(APPEND problems "top folder '${top}' is not placed in the layer order (cmake/CheckLayering.cmake)\n")
    endif()
  endif()
endforeach()

# Includes of every engine file.
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${layer}/*.cpp" "${SOURCE_DIR}/${layer}/*.h")
  foreach(file IN LISTS files)
    layer_of("${file}" own)
    if(NOT own EQUAL -1)
      list(GET layers ${own} own_name)
      if(NOT own_name STREQUAL layer)
        continue()  # Counted under its own (deeper) layer.
      endif()
    endif()
    set(is_ui FALSE)
    if(file MATCHES "(^|/)ui/")
      set(is_ui TRUE)
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" target "${line}")
      if(is_ui)
        continue()
      endif()
      if(target MATCHES "^Q[A-Za-z]*$" OR target MATCHES "^Qt[A-Za-z]*/")
        string(APPEND problems "${file}: engine code includes Qt <${target}>\n")
        continue()
      endif()
      if(target MATCHES "(^|/)ui/")
        string(APPEND problems "${file}: engine code includes the UI header ${target}\n")
        continue()
      endif()
      foreach(top IN LISTS above_layers)
        if(target MATCHES "^${top}/")
          string(APPEND problems "${file}: engine code includes ${target} of ${top}/\n")
        endif()
      endforeach()
      foreach(free IN LISTS plan_code_free)
        if(file MATCHES "^${free}/")
          foreach(plan IN LISTS plan_code)
            if(target MATCHES "^${plan}/")
              string(APPEND problems "${file}: ${free}/ uses no plan code, but includes ${target}\n")
            endif()
          endforeach()
        endif()
      endforeach()
      layer_of("${target}" theirs)
      if(theirs GREATER own)
        list(GET layers ${theirs} their_name)
        string(APPEND problems "${file}: includes ${target} of the higher layer ${their_name}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# No source folder outside tests/ grows past 40 sources: a folder that does
# is split by job into sub-folders.
set(max_folder_sources 40)
file(GLOB_RECURSE all_code RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
set(folders "")
foreach(file IN LISTS all_code)
  if(file MATCHES "^(tests|build[^/]*)/" OR file MATCHES "^\\.")
    continue()
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  string(MAKE_C_IDENTIFIER "count_${folder}" counter)
  if(NOT DEFINED ${counter})
    set(${counter} 0)
    list(APPEND folders "${folder}")
  endif()
  math(EXPR ${counter} "${${counter}} + 1")
endforeach()
foreach(folder IN LISTS folders)
  string(MAKE_C_IDENTIFIER "count_${folder}" counter)
  if(${counter} GREATER max_folder_sources)
    string(APPEND problems "${folder} holds ${${counter}} sources (more than ${max_folder_sources}): split it by job\n")
  endif()
endforeach()

# Engine targets and what they link (written at configure time).
if(DEFINED LINKS_FILE AND EXISTS "${LINKS_FILE}")
  file(STRINGS "${LINKS_FILE}" link_lines)
  foreach(line IN LISTS link_lines)
    if(line MATCHES "Qt")
      string(APPEND problems "engine target links Qt: ${line}\n")
    endif()
  endforeach()
endif()

if(problems)
  message(FATAL_ERROR "Layering broken:\n${problems}")
endif()
message(STATUS "Layering holds")
