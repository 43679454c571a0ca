# Common settings for every target of the project.

include("${CMAKE_CURRENT_LIST_DIR}/QuelUnity.cmake")

set(QUEL_WARNINGS
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wconversion -Wsign-conversion -Wnull-dereference
  -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
# GCC 12, optimising as hard as Release and MinSizeRel do, takes std::string's
# own copies for overlapping ones wherever a literal is put in front of a
# temporary string (GCC bugzilla 105329, a false positive in its replace
# path); the same code is clean at -O2 and with other compilers, which keep
# the warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND QUEL_WARNINGS $<$<CONFIG:Release,MinSizeRel>:-Wno-restrict>)
  # At -O3 it also sees "potential null pointer dereference" inside Qt's
  # inline QList code that a dialog instantiates (clean at -O2, where the
  # warning keeps guarding our own code).
  list(APPEND QUEL_WARNINGS $<$<CONFIG:Release,MinSizeRel>:-Wno-null-dereference>)
  # And at -O3 it reports overflows and over-reads inside std::char_traits'
  # inlined copies of short strings (platform/files/atomic_file*.cpp,
  # exchange/xer/xer_project_choice.cpp), again clean at -O2.
  list(APPEND QUEL_WARNINGS
    $<$<CONFIG:Release,MinSizeRel>:-Wno-stringop-overflow>
    $<$<CONFIG:Release,MinSizeRel>:-Wno-array-bounds>
    $<$<CONFIG:Release,MinSizeRel>:-Wno-stringop-overread>)
endif()

# Sanitizer and fuzzing builds give the compiler's flow analysis code it
# cannot see through (false "maybe uninitialized" in the standard library),
# and fuzzing uses another compiler: their warnings must not stop them. The
# regular build keeps warnings as errors.
if(QUEL_FUZZ OR QUEL_SANITIZE)
  list(REMOVE_ITEM QUEL_WARNINGS -Werror)
endif()

function(quel_set_warnings target)
  target_compile_options(${target} PRIVATE ${QUEL_WARNINGS})
endfunction()

# The standard headers most engine sources include, parsed once for all
# engine libraries instead of once per source (about a quarter of an engine
# source's compile time). The first engine library built precompiles them;
# every later one reuses that header, so all must share its compile flags (a
# mismatch is an error: -Winvalid-pch under -Werror). -fpch-preprocess lets
# ccache hash the precompiled header it sees.
set(QUEL_ENGINE_PCH_HEADERS
  <algorithm> <array> <chrono> <cstdint> <filesystem> <functional> <map>
  <memory> <optional> <sstream> <string> <unordered_map> <vector>)

function(quel_use_engine_pch target)
  if(NOT QUEL_ENGINE_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY QUEL_ENGINE_PCH_OWNER)
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${QUEL_ENGINE_PCH_HEADERS})
    set_property(GLOBAL PROPERTY QUEL_ENGINE_PCH_OWNER ${target})
  endif()
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

# The Qt headers most window sources include. Parsing them is about two
# thirds of a dialog source's compile time, so every library, program and
# UI test suite that links Qt6::Widgets or Qt6::Test itself reuses one
# precompiled copy, made by
# quel_ui_pch (quel_use_ui_pch_everywhere). The macros the Qt targets differ
# in (QT_PRINTSUPPORT_LIB, QT_SVG_LIB) are not read by these headers; a
# header built with other flags is refused loudly (-Winvalid-pch).
set(QUEL_UI_PCH_HEADERS
  <QAction> <QApplication> <QButtonGroup> <QCheckBox> <QComboBox> <QDialog>
  <QDialogButtonBox> <QEvent> <QFontMetrics> <QFormLayout> <QGridLayout>
  <QGroupBox> <QHBoxLayout> <QHeaderView> <QImage> <QKeyEvent> <QLabel>
  <QLineEdit> <QListWidget> <QMenu> <QMessageBox> <QMouseEvent> <QPainter>
  <QPixmap> <QPlainTextEdit> <QPushButton> <QRadioButton> <QSpinBox>
  <QString> <QStyle> <QTabWidget> <QTableWidget> <QTimer> <QToolButton>
  <QTreeWidget> <QVBoxLayout> <QWidget>
  <string> <vector> <memory> <functional>)

function(quel_use_ui_pch_everywhere)
  if(NOT QUEL_UI_PCH OR NOT QUEL_BUILD_UI)
    return()
  endif()
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  file(WRITE "${CMAKE_BINARY_DIR}/quel_ui_pch.cpp" "// Only the precompiled header's owner.\n")
  add_library(quel_ui_pch STATIC "${CMAKE_BINARY_DIR}/quel_ui_pch.cpp")
  target_link_libraries(quel_ui_pch PRIVATE Qt6::Widgets)
  quel_set_warnings(quel_ui_pch)
  target_precompile_headers(quel_ui_pch PRIVATE ${QUEL_UI_PCH_HEADERS})
  set(dirs "${PROJECT_SOURCE_DIR}")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR target STREQUAL "quel_ui_pch")
        continue()
      endif()
      get_target_property(links ${target} LINK_LIBRARIES)
      get_target_property(own_pch ${target} PRECOMPILE_HEADERS)
      get_target_property(reused_pch ${target} PRECOMPILE_HEADERS_REUSE_FROM)
      if(("Qt6::Widgets" IN_LIST links OR "Qt6::Test" IN_LIST links) AND NOT own_pch AND NOT reused_pch)
        target_precompile_headers(${target} REUSE_FROM quel_ui_pch)
        set(pch_options -Winvalid-pch)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
          list(APPEND pch_options -fpch-preprocess)
        endif()
        target_compile_options(${target} PRIVATE ${pch_options})
      endif()
    endforeach()
  endwhile()
  target_compile_options(quel_ui_pch PRIVATE -Winvalid-pch
    $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
endfunction()

# GCC 12 loses track of which inlined std::string code comes from a system
# header when that header was precompiled, and then reports a false
# -Warray-bounds or -Wstringop-overflow inside it for a few sources. Those sources parse the standard
# headers themselves, so the warning stays on everywhere.
function(quel_skip_engine_pch)
  set_source_files_properties(${ARGN} DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# An engine library: standard library and the chosen libraries only, never Qt.
# Sources are the .cpp files of the folder (and sub-folders given by SUBDIRS).
# UNITY: the library's file-level names are unique (checked), so it compiles
# in unity batches (QUEL_UNITY_ENGINE).
function(quel_engine_library name)
  cmake_parse_arguments(ARG "UNITY" "" "DEPS;SUBDIRS;EXTRA_SOURCES" ${ARGN})
  set(globs "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND globs "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp")
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  if(NOT sources AND NOT ARG_EXTRA_SOURCES)
    # A folder not yet holding code still gives a target others can name.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources} ${ARG_EXTRA_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  quel_set_warnings(${name})
  quel_use_engine_pch(${name})
  set_property(TARGET ${name} PROPERTY QUEL_ENGINE TRUE)
  set_property(GLOBAL APPEND PROPERTY QUEL_ENGINE_LIBRARIES ${name})
  if(ARG_UNITY)
    quel_unity_batches(${name} ${QUEL_UNITY_ENGINE_BATCH_SIZE} ${QUEL_UNITY_ENGINE})
  endif()
endfunction()

# GCC 12 loses track of which inlined std::string code comes from a system
# header when that header was precompiled, and reports false -Warray-bounds
# and -Wstringop-overflow inside it in some tests (the same sources are clean
# without the precompiled header). Silenced for the test suites only; the
# engine keeps both warnings in the regular build (only its -O3 builds lose
# them, see above).
function(quel_silence_pch_false_warnings target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
endfunction()

# Code that runs fast only where it matters, built for a quick compile in the
# test build (RelWithDebInfo): the test suites, whose subject keeps the build
# type's optimisation in its libraries, and the benchmarks, timed only in the
# release build of `make bench`. At -Og GoogleTest's macros and the fixtures
# compile in about half the time they take at -O2, the larger part of a clean
# build. GCC's "may be used uninitialized" is known to misfire at -Og (it
# reports std::optional's inlined moves), so this code leaves it to the
# engine's -O2 build and to the sanitizers. The fuzz targets keep their
# optimisation. Applies to the targets of the calling folder.
option(QUEL_TEST_QUICK_COMPILE "Compile tests and benchmarks at -Og in the test build" ON)
macro(quel_quick_compile_in_test_build)
  if(QUEL_TEST_QUICK_COMPILE AND NOT QUEL_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options("$<$<CONFIG:RelWithDebInfo>:-Og;-Wno-maybe-uninitialized>")
  endif()
endmacro()

# One GoogleTest executable per source folder (with its sub-folders); engine suites carry the label
# "engine" so that CI can run them again under another locale.
function(quel_test_suite name)
  cmake_parse_arguments(ARG "UI" "" "DEPS;SUBDIRS;LABELS" ${ARGN})
  set(globs "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND globs "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp")
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} quel_test_support GTest::gmock)
  quel_set_warnings(${name})
  quel_unity_batches(${name} ${QUEL_UNITY_BATCH_SIZE} ${QUEL_UNITY_TESTS})
  if(QUEL_TEST_PCH AND NOT ARG_UI)
    target_precompile_headers(${name} REUSE_FROM quel_test_support)
    target_compile_options(${name} PRIVATE -Winvalid-pch)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -fpch-preprocess)
    endif()
    quel_silence_pch_false_warnings(${name})
  endif()
  if(ARG_UI)
    set(labels ui)
    target_link_libraries(${name} PRIVATE quel_ui_test_main)
  else()
    set(labels engine)
    target_link_libraries(${name} PRIVATE quel_engine_test_main)
  endif()
  # The short sanitizer run (`make sanitize-quick`): every engine suite and
  # the UI suites listed in QUEL_SANITIZER_SET_UI_SUITES. (No label on the
  # discovered tests for it: the discovery flattens a list of labels into the
  # other properties, which lost those suites their environment.)
  set(in_sanitizer_set OFF)
  if(NOT ARG_UI OR name IN_LIST QUEL_SANITIZER_SET_UI_SUITES)
    set(in_sanitizer_set ON)
    set_property(GLOBAL APPEND PROPERTY QUEL_SANITIZER_SET_SUITES ${name})
  endif()
  # Under the sanitizers, leaks inside the libraries we build on are listed,
  # each with its reason, in the suppressions file. (A property of its own:
  # a list in ENVIRONMENT would not survive the test discovery.)
  set(sanitizer_environment "")
  if(QUEL_SANITIZE)
    set(sanitizer_environment ENVIRONMENT_MODIFICATION
      "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0")
  endif()
  # `make sanitize-quick` runs each suite of its set as QUEL_SANITIZER_QUICK_SHARDS
  # whole-program runs (GoogleTest's sharding) instead of one process per test:
  # a sanitizer build's test program takes about a quarter of a second to start,
  # most of what a test costs there. `make sanitize` leaves these runs out.
  if(QUEL_SANITIZE AND in_sanitizer_set)
    foreach(shard RANGE 1 ${QUEL_SANITIZER_QUICK_SHARDS})
      math(EXPR shard_index "${shard} - 1")
      set(shard_test "${name}_shard_${shard}_of_${QUEL_SANITIZER_QUICK_SHARDS}")
      add_test(NAME ${shard_test} COMMAND ${name})
      set_tests_properties(${shard_test} PROPERTIES LABELS sanitizer-quick TIMEOUT 3600
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${QUEL_SANITIZER_QUICK_SHARDS};GTEST_SHARD_INDEX=${shard_index};QT_QPA_PLATFORM=offscreen"
        ${sanitizer_environment})
    endforeach()
  endif()
  # Parameterised cases carry their own names; the printed parameter value
  # (object bytes, addresses) would make test names change from build to build.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    PROPERTIES LABELS "${labels}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${sanitizer_environment})
  # Labels of its own (`ctest -L companions`) join the suite's: the discovery
  # flattens a list of labels, so they are set on the discovered tests after it.
  if(ARG_LABELS)
    list(APPEND labels ${ARG_LABELS})
    set(labels_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
    file(WRITE "${labels_file}"
      "foreach(test IN LISTS ${name}_TESTS)\n  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${labels}\")\nendforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_file}")
  endif()
endfunction()

# Everything a target links, through the libraries it links (names only).
function(quel_collect_links target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(TARGET ${current})
      get_target_property(type ${current} TYPE)
      set(libs "")
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${current} LINK_LIBRARIES)
        if(direct)
          list(APPEND libs ${direct})
        endif()
      endif()
      get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
      if(iface)
        list(APPEND libs ${iface})
      endif()
      foreach(lib IN LISTS libs)
        if(NOT lib MATCHES "^\\$<")
          list(APPEND queue ${lib})
        endif()
      endforeach()
    endif()
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Writes one line per engine target with what it links, for the layering check.
function(quel_write_engine_links file)
  set(dirs "${PROJECT_SOURCE_DIR}")
  set(lines "")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(engine ${target} QUEL_ENGINE)
      if(engine)
        quel_collect_links(${target} links)
        string(APPEND lines "${target}: ${links}\n")
      endif()
    endforeach()
  endwhile()
  file(WRITE "${file}" "${lines}")
endfunction()
