# Unity batches: a target's sources compiled in groups, one compiler run per
# group, so the headers they share are parsed, and their templates
# instantiated, once per batch instead of once per source.
#
# CMake's own unity build names each source by its absolute path, so its
# batch files differ in every clone and ccache never reuses their objects.
# These batches include their sources by a path relative to the source root,
# found through the root include directory, which ccache (base dir = the
# root) rewrites to a relative one: every clone compiles the same text and
# shares the cached objects. Diagnostics still name the included source and
# its line. A batch file is rewritten only when its text changes, so a
# re-configure rebuilds nothing.
#
# Left out of the batches (compiled alone): sources generated in the build
# folder, and sources with compile settings of their own (no precompiled
# header, definitions, options, include folders, SKIP_UNITY_BUILD_INCLUSION).
# The batches are made once the folder's CMakeLists.txt has been read, so
# settings given after the target was created count too.

# Compiles `target`'s own sources in batches of `size`, in the order the
# target lists them, when `enabled`; either way lists the sources a batch
# would take for the check of the names they declare at file level
# (cmake/CheckTestHelperNames.cmake): a clash must show before someone turns
# the batches on.
function(quel_unity_batches target size enabled)
  if(NOT size MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "Unity batch size of ${target} must be a positive number, not '${size}'")
  endif()
  cmake_language(EVAL CODE
    "cmake_language(DEFER CALL _quel_write_unity_batches [[${target}]] [[${size}]] [[${enabled}]])")
endfunction()

# Whether `source` (an absolute path) can share a compiler run.
function(_quel_unity_candidate source out)
  set(${out} FALSE PARENT_SCOPE)
  if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
    return()
  endif()
  cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${source}" NORMALIZE in_tree)
  cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${source}" NORMALIZE in_build)
  if(NOT in_tree OR in_build)
    return()
  endif()
  foreach(property IN ITEMS GENERATED HEADER_FILE_ONLY SKIP_UNITY_BUILD_INCLUSION SKIP_PRECOMPILE_HEADERS
                            COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
    get_source_file_property(value "${source}" ${property})
    if(value AND NOT value STREQUAL "NOTFOUND")
      return()
    endif()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

# Writes `text` to `file` unless the file already holds it.
function(_quel_write_if_changed file text)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${text}")
endfunction()

function(_quel_write_unity_batches target size enabled)
  get_target_property(sources ${target} SOURCES)
  set(batched "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
    _quel_unity_candidate("${source}" candidate)
    if(candidate)
      list(APPEND batched "${source}")
    endif()
  endforeach()
  _quel_list_unity_sources(${target} ${batched})
  if(NOT batched OR NOT enabled)
    return()
  endif()

  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}_unity")
  set(batch_files "")
  set(text "")
  set(count 0)
  list(LENGTH batched total)
  set(seen 0)
  foreach(source IN LISTS batched)
    if(count EQUAL 0)
      set(text "// Generated when the build is configured: sources of ${target} compiled in one run.\n")
    endif()
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${source}")
    string(APPEND text "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR seen "${seen} + 1")
    if(count EQUAL size OR seen EQUAL total)
      list(LENGTH batch_files index)
      set(batch "${folder}/batch_${index}.cpp")
      _quel_write_if_changed("${batch}" "${text}")
      list(APPEND batch_files "${batch}")
      set(count 0)
    endif()
  endforeach()

  # Batches left from a configuration with more of them would only confuse.
  file(GLOB old_batches "${folder}/batch_*.cpp")
  list(REMOVE_ITEM old_batches ${batch_files})
  if(old_batches)
    file(REMOVE ${old_batches})
  endif()

  # The sources stay in the target (editors list them) but are compiled
  # through their batch; the batch finds them from the source root.
  set_source_files_properties(${batched} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batch_files})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
endfunction()

# Lists `target`'s sources (paths from the root) for the name check.
function(_quel_list_unity_sources target)
  set(relative "")
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH path "${PROJECT_SOURCE_DIR}" "${source}")
    list(APPEND relative "${path}")
  endforeach()
  list(JOIN relative " " relative)
  set_property(GLOBAL APPEND PROPERTY QUEL_UNITY_SOURCES "${target}: ${relative}")
endfunction()
