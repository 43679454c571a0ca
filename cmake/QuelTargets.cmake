# Common settings for every target of the project.

set(QUEL_WARNINGS
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wconversion -Wsign-conversion -Wnull-dereference
  -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)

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

# An engine library: standard library and the chosen libraries only, never Qt.
# Sources are the .cpp files of the folder (and sub-folders given by SUBDIRS).
function(quel_engine_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SUBDIRS;EXTRA_SOURCES" ${ARGN})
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
  set_property(TARGET ${name} PROPERTY QUEL_ENGINE TRUE)
endfunction()

# One GoogleTest executable per source folder; engine suites carry the label
# "engine" so that CI can run them again under another locale.
function(quel_test_suite name)
  cmake_parse_arguments(ARG "UI" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} quel_test_support GTest::gmock)
  quel_set_warnings(${name})
  if(ARG_UI)
    set(labels ui)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  else()
    set(labels engine)
    target_link_libraries(${name} PRIVATE quel_engine_test_main)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${labels}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
