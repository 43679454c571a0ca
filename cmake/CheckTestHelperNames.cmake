# Checks the names that the sources of one unity target (a test suite, or an
# engine library built in batches) declare at file level; run by CTest as
#   cmake -DSOURCE_DIR=<root> -DSOURCES_FILE=<build>/unity_sources.txt -P CheckTestHelperNames.cmake
# (one line per target: `name: source source ...`, relative to the root).
#
# The sources compile in unity batches, so two files of one target may share
# a compiler run, and which files do changes whenever a file is added. A name
# declared twice breaks the build only once both files land in one batch;
# this check finds it at once. It reads, at namespace scope:
# - every name declared in an anonymous namespace;
# - `static` functions and variables, `const`/`constexpr` variables, types
#   and type aliases declared in a named namespace or the global one (each is
#   local to its file, or must be defined once);
# - `using namespace` directives: one reaches every later file of the batch.
#   Only the standard literal namespaces may be used so, as they add nothing
#   but literal suffixes no code of ours declares.
# Overloads of `PrintTo` and operators, and a type alias repeated with the
# same type, are allowed. Functions with external linkage are left to the
# linker, and may overload each other.
#
# Declarations are read the way the sources are written: at the start of a
# line, with namespaces opened by `namespace ... {` and closed by a line
# starting with `}` (`}  // namespace ...`).

cmake_minimum_required(VERSION 3.25)

set(problems "")

# The names (each as name|kind) one source declares at file level, and its
# file-level `using namespace` directives other than the literal ones.
function(file_level_names file out_names out_directives)
  file(READ "${file}" text)
  # Characters with a meaning to CMake lists become harmless tokens.
  string(REPLACE "\\" "" text "${text}")
  string(REPLACE ";" " @SC@" text "${text}")
  string(REPLACE "[" "@LB@" text "${text}")
  string(REPLACE "]" "@RB@" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(names "")
  set(directives "")
  # The open namespaces, innermost last: "anonymous" or "named".
  set(namespaces "")
  set(anonymous 0)
  # Braces other than those of namespaces (class and function bodies,
  # initialisers): declarations count only outside them.
  set(depth 0)
  foreach(line IN LISTS lines)
    if(depth EQUAL 0)
      if(line MATCHES "^namespace *{")
        list(APPEND namespaces anonymous)
        math(EXPR anonymous "${anonymous} + 1")
        continue()
      elseif(line MATCHES "^namespace [A-Za-z_][A-Za-z0-9_:]* *{")
        list(APPEND namespaces named)
        continue()
      elseif(line MATCHES "^}" AND namespaces)
        list(POP_BACK namespaces closed)
        if(closed STREQUAL "anonymous")
          math(EXPR anonymous "${anonymous} - 1")
        endif()
        continue()
      endif()
    endif()
    string(FIND "${line}" "{" open_at)
    string(FIND "${line}" "}" close_at)
    if(depth EQUAL 0 AND line MATCHES "^[A-Za-z]")
      string(REGEX REPLACE "//.*$" "" code "${line}")
      string(REGEX REPLACE "\"[^\"]*\"" "\"\"" code "${code}")
      string(REGEX REPLACE "'[^']*'" "''" code "${code}")
      set(name "")
      set(local_to_file FALSE)
      if(anonymous GREATER 0)
        set(local_to_file TRUE)
      elseif(code MATCHES "^(static|inline|const|constexpr) ")
        set(local_to_file TRUE)
      endif()
      if(code MATCHES "^using +namespace +([A-Za-z_][A-Za-z0-9_:]*)")
        set(used "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "^::" "" used "${used}")
        if(NOT used MATCHES "^std::(literals(::[a-z_]*_literals)?|[a-z_]*_literals)$")
          list(APPEND directives "${used}")
        endif()
      elseif(code MATCHES "^(template *<.*> *)?(enum class|enum struct|struct|class|union|enum) +[A-Za-z_][A-Za-z0-9_]* *(@SC@|<|::)")
        # A forward declaration, a specialisation of a template, or a nested
        # class of a class declared elsewhere.
      elseif(code MATCHES "^(template *<.*> *)?(enum class|enum struct|struct|class|union|enum) +([A-Za-z_][A-Za-z0-9_]*)")
        set(name "${CMAKE_MATCH_3}")
        set(kind "type")
      elseif(code MATCHES "^using +([A-Za-z_][A-Za-z0-9_]*) *= *(.*) @SC@")
        set(name "${CMAKE_MATCH_1}")
        string(REPLACE " " "" kind "alias=${CMAKE_MATCH_2}")
      elseif(code MATCHES "^(using|namespace|template|static_assert|extern|TEST|TYPED_TEST|INSTANTIATE_|REGISTER_|friend)")
      elseif(NOT local_to_file)
        # A function or variable with external linkage: defined once in the
        # program, which the linker checks, and free to overload.
      elseif(code MATCHES "^[^=({]*[ *&>]([A-Za-z_][A-Za-z0-9_]*) *\\(")
        # (Each MATCHES resets CMAKE_MATCH_n: take the name first.)
        set(name "${CMAKE_MATCH_1}")
        set(kind "function")
        if(code MATCHES "@SC@ *$" OR name STREQUAL "PrintTo" OR code MATCHES "operator *[^A-Za-z_ ]"
           OR name MATCHES "^[A-Z][A-Z0-9_]+$")
          # A declaration, an overload that may repeat, or a macro.
          set(name "")
        endif()
      elseif(code MATCHES "^[^=({]*[ *&>]([A-Za-z_][A-Za-z0-9_]*) *(=|{|@LB@|@SC@)")
        set(name "${CMAKE_MATCH_1}")
        set(kind "variable")
      endif()
      if(name)
        list(APPEND names "${name}|${kind}")
      endif()
    elseif(open_at EQUAL -1 AND close_at EQUAL -1)
      continue()
    else()
      string(REGEX REPLACE "//.*$" "" code "${line}")
      string(REGEX REPLACE "\"[^\"]*\"" "\"\"" code "${code}")
      string(REGEX REPLACE "'[^']*'" "''" code "${code}")
    endif()
    string(REGEX MATCHALL "{" opened "${code}")
    string(REGEX MATCHALL "}" closed "${code}")
    list(LENGTH opened o)
    list(LENGTH closed c)
    math(EXPR depth "${depth} + ${o} - ${c}")
    if(depth LESS 0)
      set(depth 0)
    endif()
  endforeach()
  set(${out_names} "${names}" PARENT_SCOPE)
  set(${out_directives} "${directives}" PARENT_SCOPE)
endfunction()

file(STRINGS "${SOURCES_FILE}" suites)
foreach(suite_line IN LISTS suites)
  string(REGEX MATCH "^([^:]+): (.*)$" _ "${suite_line}")
  set(suite "${CMAKE_MATCH_1}")
  string(REPLACE " " ";" sources "${CMAKE_MATCH_2}")
  set(seen "")
  foreach(source IN LISTS sources)
    file_level_names("${SOURCE_DIR}/${source}" declared directives)
    foreach(used IN LISTS directives)
      string(APPEND problems "${suite}: ${source} says 'using namespace ${used}' at file level; put it in the functions that need it\n")
    endforeach()
    list(REMOVE_DUPLICATES declared)
    foreach(entry IN LISTS declared)
      string(REGEX MATCH "^([^|]*)\\|(.*)$" _ "${entry}")
      set(name "${CMAKE_MATCH_1}")
      set(kind "${CMAKE_MATCH_2}")
      string(MAKE_C_IDENTIFIER "${name}" key)
      if(DEFINED first_${key})
        if(NOT first_kind_${key} STREQUAL kind OR NOT kind MATCHES "^alias=")
          string(APPEND problems "${suite}: '${name}' is declared in ${first_${key}} and in ${source}\n")
        endif()
      else()
        set(first_${key} "${source}")
        set(first_kind_${key} "${kind}")
        list(APPEND seen ${key})
      endif()
    endforeach()
  endforeach()
  foreach(key IN LISTS seen)
    unset(first_${key})
    unset(first_kind_${key})
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "File-level names that clash in a unity batch (rename helpers after what they do; see CONTRIBUTING.md, Tests):\n${problems}")
endif()
