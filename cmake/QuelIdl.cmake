# Compiles an automation description file into C++ sources, Python
# enumerations and a Markdown member table (tools/idl_compiler/quel_idl.py).
#   quel_idl_sources(<out-var> <idl file> <base name> <output folder>)
# sets <out-var> to the generated C++ sources for a library to compile; the
# folder also holds <base>_enums.py and <base>_members.md.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(quel_idl_sources out idl base folder)
  set(generated
    "${folder}/${base}_interfaces.h" "${folder}/${base}_type_info.cpp"
    "${folder}/${base}_stubs.h" "${folder}/${base}_stubs.cpp"
    "${folder}/${base}_proxies.h" "${folder}/${base}_proxies.cpp"
    "${folder}/${base}_enums.py" "${folder}/${base}_members.md")
  add_custom_command(OUTPUT ${generated}
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/idl_compiler/quel_idl.py" "${idl}"
            --output-dir "${folder}" --base "${base}"
    DEPENDS "${idl}" "${PROJECT_SOURCE_DIR}/tools/idl_compiler/quel_idl.py"
    COMMENT "Compiling ${idl}"
    VERBATIM)
  set(${out} "${folder}/${base}_type_info.cpp" "${folder}/${base}_stubs.cpp" "${folder}/${base}_proxies.cpp"
      "${folder}/${base}_interfaces.h" "${folder}/${base}_stubs.h" "${folder}/${base}_proxies.h" PARENT_SCOPE)
endfunction()
