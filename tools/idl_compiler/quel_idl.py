#!/usr/bin/env python3
"""Compiles an automation description file (.idl) into C++ and Python.

Build-time tool (standard library only). From one description it writes:
  <base>_interfaces.h   enumerations and the typed C++ interfaces
  <base>_type_info.cpp  the type information tables (InterfaceInfo, CoClassInfo)
  <base>_stubs.h/.cpp   dispatch stubs (objects derive from them), event sink
                        bases and the CProxy_<Events> fire helpers
  <base>_proxies.h/.cpp typed C++ proxies over any Dispatch (live or remote)
  <base>_enums.py       the enumerations for Python clients
  <base>_members.md     a Markdown table of every member
It refuses a description whose dispatch ids repeat or whose optional
parameters are not last, naming the file and line.
"""
import argparse
import os
import re
import sys

SCALARS = {
    # idl type: (VarType constant, C++ value type, C++ in-parameter type)
    "void": ("VT_EMPTY", None, None),
    "short": ("VT_I2", "std::int16_t", "std::int16_t"),
    "long": ("VT_I4", "std::int32_t", "std::int32_t"),
    "float": ("VT_R4", "float", "float"),
    "double": ("VT_R8", "double", "double"),
    "CURRENCY": ("VT_CY", "std::int64_t", "std::int64_t"),
    "DATE": ("VT_DATE", "double", "double"),
    "BSTR": ("VT_BSTR", "std::string", "const std::string&"),
    "VARIANT_BOOL": ("VT_BOOL", "std::int16_t", "std::int16_t"),
    "VARIANT": ("VT_VARIANT", "Variant", "const Variant&"),
    "IDispatch": ("VT_DISPATCH", "Ref<Dispatch>", "const Ref<Dispatch>&"),
    "IUnknown": ("VT_UNKNOWN", "Ref<Dispatch>", "const Ref<Dispatch>&"),
}
KIND_NAMES = {"method": "Method", "propget": "PropertyGet", "propput": "PropertyPut", "propputref": "PropertyPutRef"}
KIND_PREFIX = {"method": "", "propget": "get_", "propput": "put_", "propputref": "putref_"}


class IdlError(Exception):
    pass


TOKEN = re.compile(r'\s*(?:(//[^\n]*)|("(?:[^"\\]|\\.)*")|(\{[0-9A-Fa-f-]{36}\})|(-?\d+(?:\.\d+)?)|([A-Za-z_][A-Za-z0-9_.-]*)|(\S))')


def tokenize(text, path):
    tokens = []
    line = 1
    pos = 0
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            break
        line += text.count("\n", pos, m.start(0) + len(m.group(0)) - len(m.group(0).lstrip()))
        start_line = line
        pos = m.end()
        line += m.group(0).lstrip().count("\n")
        comment, string, guid, number, name, punct = m.groups()
        if comment is not None:
            continue
        if string is not None:
            tokens.append(("string", bytes(string[1:-1], "utf-8").decode("unicode_escape"), start_line))
        elif guid is not None:
            tokens.append(("guid", guid.upper(), start_line))
        elif number is not None:
            tokens.append(("number", number, start_line))
        elif name is not None:
            tokens.append(("name", name, start_line))
        elif punct is not None:
            tokens.append(("punct", punct, start_line))
    return tokens


class Parser:
    def __init__(self, tokens, path):
        self.tokens = tokens
        self.pos = 0
        self.path = path

    def error(self, message, line=None):
        if line is None:
            line = self.tokens[min(self.pos, len(self.tokens) - 1)][2] if self.tokens else 1
        raise IdlError(f"{self.path}:{line}: {message}")

    def peek(self, value=None):
        if self.pos >= len(self.tokens):
            return None
        tok = self.tokens[self.pos]
        if value is not None and tok[1] != value:
            return None
        return tok

    def take(self, kind=None, value=None):
        if self.pos >= len(self.tokens):
            self.error("unexpected end of file")
        tok = self.tokens[self.pos]
        if (kind and tok[0] != kind) or (value is not None and tok[1] != value):
            self.error(f"expected {value or kind}, found '{tok[1]}'")
        self.pos += 1
        return tok

    def accept(self, value):
        if self.peek(value):
            self.pos += 1
            return True
        return False

    def parse(self):
        self.take("name", "library")
        lib = {"name": self.take("name")[1], "uuid": None, "version": "1.0", "help": None, "enums": [], "interfaces": [],
               "coclasses": []}
        self.take("punct", "{")
        while not self.accept("}"):
            word = self.take("name")
            if word[1] == "uuid":
                lib["uuid"] = self.paren_value("guid")
                self.take("punct", ";")
            elif word[1] == "version":
                lib["version"] = self.paren_value("number")
                self.take("punct", ";")
            elif word[1] == "helpstring":
                lib["help"] = self.paren_value("string")
                self.take("punct", ";")
            elif word[1] == "enum":
                lib["enums"].append(self.parse_enum(word[2]))
            elif word[1] in ("interface", "dispinterface"):
                lib["interfaces"].append(self.parse_interface(word[1] == "dispinterface", word[2]))
            elif word[1] == "coclass":
                lib["coclasses"].append(self.parse_coclass(word[2]))
            else:
                self.error(f"unknown item '{word[1]}'", word[2])
        return lib

    def paren_value(self, kind):
        self.take("punct", "(")
        value = self.take(kind)[1]
        self.take("punct", ")")
        return value

    def parse_enum(self, line):
        enum = {"name": self.take("name")[1], "values": [], "line": line, "external": self.accept("external")}
        self.take("punct", "{")
        while not self.accept("}"):
            name = self.take("name")[1]
            self.take("punct", "=")
            enum["values"].append((name, int(self.take("number")[1])))
            self.accept(",")
        self.take("punct", ";")
        return enum

    def parse_interface(self, events, line):
        iface = {"name": self.take("name")[1], "events": events, "uuid": None, "invalid": (0, 0), "members": [],
                 "line": line}
        while not self.peek("{"):
            word = self.take("name")[1]
            if word == "uuid":
                iface["uuid"] = self.paren_value("guid")
            elif word == "invalid":
                self.take("punct", "(")
                number = int(self.take("number")[1])
                self.take("punct", ",")
                string = int(self.take("number")[1])
                self.take("punct", ")")
                iface["invalid"] = (number, string)
            elif word == "dual":
                pass
            else:
                self.error(f"unknown interface attribute '{word}'")
        self.take("punct", "{")
        while not self.accept("}"):
            iface["members"].append(self.parse_member())
        self.take("punct", ";")
        if not iface["uuid"]:
            self.error(f"interface {iface['name']} has no uuid", line)
        return iface

    def parse_member(self):
        line = self.take("punct", "[")[2]
        member = {"id": None, "kind": "method", "guard": "Standard", "risk_if": None, "help": None, "line": line}
        while True:
            word = self.take("name")[1]
            if word == "id":
                member["id"] = int(self.paren_value("number"))
            elif word == "helpstring":
                member["help"] = self.paren_value("string")
            elif word in KIND_NAMES:
                member["kind"] = word
            elif word == "risk":
                member["guard"] = "Risk"
            elif word == "nochecks":
                member["guard"] = "NoChecks"
            elif word == "risk-if":
                self.take("punct", "(")
                param = self.take("name")[1]
                self.take("punct", ":")
                values = [int(self.take("number")[1])]
                while self.accept(","):
                    values.append(int(self.take("number")[1]))
                self.take("punct", ")")
                member["guard"] = "RiskIf"
                member["risk_if"] = (param, values)
            else:
                self.error(f"unknown member attribute '{word}'")
            if self.accept("]"):
                break
            self.take("punct", ",")
        if member["id"] is None:
            self.error("member without id", line)
        member["type"] = self.take("name")[1]
        member["name"] = self.take("name")[1]
        self.take("punct", "(")
        member["params"] = []
        while not self.accept(")"):
            member["params"].append(self.parse_param())
            if not self.peek(")"):
                self.take("punct", ",")
        self.take("punct", ";")
        return member

    def parse_param(self):
        param = {"optional": False, "default": None, "ref": False, "line": self.peek()[2] if self.peek() else 0}
        if self.accept("["):
            while True:
                word = self.take("name")[1]
                if word == "optional":
                    param["optional"] = True
                elif word == "ref":
                    param["ref"] = True
                elif word == "defaultvalue":
                    self.take("punct", "(")
                    tok = self.take()
                    if tok[0] == "punct" and tok[1] == "-":
                        tok = ("number", "-" + self.take("number")[1], tok[2])
                    param["default"] = tok
                    self.take("punct", ")")
                else:
                    self.error(f"unknown parameter attribute '{word}'")
                if self.accept("]"):
                    break
                self.take("punct", ",")
        param["type"] = self.take("name")[1]
        param["name"] = self.take("name")[1]
        return param

    def parse_coclass(self, line):
        co = {"name": self.take("name")[1], "uuid": None, "progid": "", "description": "", "default": None,
              "source": None, "line": line}
        while not self.peek("{"):
            word = self.take("name")[1]
            if word == "uuid":
                co["uuid"] = self.paren_value("guid")
            elif word == "progid":
                co["progid"] = self.paren_value("string")
            elif word == "description":
                co["description"] = self.paren_value("string")
            else:
                self.error(f"unknown coclass attribute '{word}'")
        self.take("punct", "{")
        while not self.accept("}"):
            word = self.take("name")[1]
            if word not in ("default", "source"):
                self.error(f"expected default or source, found '{word}'")
            co[word] = self.take("name")[1]
            self.take("punct", ";")
        self.take("punct", ";")
        return co


class Model:
    def __init__(self, lib, path):
        self.lib = lib
        self.path = path
        self.enums = {e["name"]: e for e in lib["enums"]}
        self.interfaces = {i["name"]: i for i in lib["interfaces"]}

    def error(self, line, message):
        raise IdlError(f"{self.path}:{line}: {message}")

    def vartype(self, type_name, line):
        if type_name in SCALARS:
            return SCALARS[type_name][0]
        if type_name in self.enums:
            return "VT_I4"
        if type_name in self.interfaces:
            return "VT_DISPATCH"
        self.error(line, f"unknown type '{type_name}'")

    def value_type(self, type_name):
        if type_name in SCALARS:
            return SCALARS[type_name][1]
        if type_name in self.enums:
            return "std::int32_t"
        return "Ref<Dispatch>"

    def in_type(self, type_name):
        if type_name in SCALARS:
            return SCALARS[type_name][2]
        if type_name in self.enums:
            return "std::int32_t"
        return "const Ref<Dispatch>&"

    def check(self):
        for iface in self.lib["interfaces"]:
            names = {}
            ids = {}
            kinds = set()
            for m in iface["members"]:
                key = m["name"].lower()
                if key in names and names[key] != m["id"]:
                    self.error(m["line"], f"{iface['name']}.{m['name']} has dispids {names[key]} and {m['id']}")
                if m["id"] in ids and ids[m["id"]] != key:
                    self.error(m["line"], f"duplicate dispid {m['id']} in {iface['name']} ({ids[m['id']]} and {m['name']})")
                if (m["id"], m["kind"]) in kinds:
                    self.error(m["line"], f"duplicate dispid {m['id']} for {m['kind']} in {iface['name']}")
                names[key] = m["id"]
                ids[m["id"]] = key
                kinds.add((m["id"], m["kind"]))
                self.vartype(m["type"], m["line"])
                params = m["params"]
                is_put = m["kind"] in ("propput", "propputref")
                if is_put and not params:
                    self.error(m["line"], f"{m['name']}: a put needs its value parameter")
                leading = params[:-1] if is_put else params
                seen_optional = False
                for p in leading:
                    self.vartype(p["type"], m["line"])
                    if p["optional"]:
                        seen_optional = True
                    elif seen_optional:
                        self.error(m["line"], f"{m['name']}: optional parameters must be last ({p['name']})")
                    if p["optional"] and p["default"] is None and p["type"] != "VARIANT":
                        self.error(m["line"], f"{m['name']}: optional {p['name']} needs a default unless it is a VARIANT")
                if is_put and params[-1]["optional"]:
                    self.error(m["line"], f"{m['name']}: a put's value cannot be optional")
                if m["risk_if"] and m["risk_if"][0].lower() not in [p["name"].lower() for p in params]:
                    self.error(m["line"], f"{m['name']}: risk-if names no parameter '{m['risk_if'][0]}'")
        for co in self.lib["coclasses"]:
            for role in ("default", "source"):
                if co[role] and co[role] not in self.interfaces:
                    self.error(co["line"], f"coclass {co['name']}: unknown interface {co[role]}")


def cxx_name(iface_name):
    # "__Name", the other event-interface convention, becomes NameEvents so
    # that it never meets the class of "_Name".
    if iface_name.startswith("__"):
        return iface_name.lstrip("_") + "Events"
    return iface_name.lstrip("_")


def default_variant(model, param):
    tok = param["default"]
    vt = model.vartype(param["type"], param["line"])
    kind, value = tok[0], tok[1]
    if kind == "string":
        text = value.replace("\\", "\\\\").replace('"', '\\"')
        if vt != "VT_BSTR" and vt != "VT_VARIANT":
            raise IdlError(f"{model.path}:{param['line']}: a text default for {param['name']} of type {param['type']}")
        return f'Variant::Text("{text}")'
    if kind == "name" and value in ("True", "False"):
        return f"Variant::Bool({'true' if value == 'True' else 'false'})"
    if kind == "number":
        makers = {"VT_I2": "I2(static_cast<std::int16_t>({}))", "VT_I4": "I4({})", "VT_R4": "R4({}f)",
                  "VT_R8": "R8({})", "VT_DATE": "Date({})", "VT_BOOL": "Bool({} != 0)", "VT_VARIANT": "I4({})",
                  "VT_CY": "Currency({} * 10000)"}
        if vt not in makers:
            raise IdlError(f"{model.path}:{param['line']}: a number default for {param['name']} of type {param['type']}")
        number = value
        if vt in ("VT_R4", "VT_R8", "VT_DATE") and "." not in number:
            number += ".0"
        return "Variant::" + makers[vt].format(number)
    for enum in model.lib["enums"]:
        for name, number in enum["values"]:
            if name == value:
                return f"Variant::I4({number})"
    raise IdlError(f"{model.path}:{param['line']}: default '{value}' of {param['name']} is not understood")


def method_signature(model, m, with_names=True):
    """The typed C++ parameter list of a member."""
    parts = []
    for p in m["params"]:
        if p["ref"]:
            parts.append(f"{model.value_type(p['type'])}* {p['name']}")
        else:
            parts.append(f"{model.in_type(p['type'])} {p['name']}")
    if m["kind"] != "propput" and m["kind"] != "propputref" and m["type"] != "void":
        parts.append(f"{model.value_type(m['type'])}* result")
    return ", ".join(parts)


def method_name(m):
    # "_NewEnum" becomes get_NewEnum: a C++ name may not hold two underscores.
    return KIND_PREFIX[m["kind"]] + m["name"].lstrip("_")


def unpack(model, p, index):
    vt = model.vartype(p["type"], p["line"])
    source = f"args[{index}]"
    return {
        "VT_I2": f"static_cast<std::int16_t>({source}.IntValue())",
        "VT_I4": f"static_cast<std::int32_t>({source}.IntValue())",
        "VT_BOOL": f"static_cast<std::int16_t>({source}.IntValue())",
        "VT_CY": f"{source}.IntValue()",
        "VT_R4": f"static_cast<float>({source}.RealValue())",
        "VT_R8": f"{source}.RealValue()",
        "VT_DATE": f"{source}.RealValue()",
        "VT_BSTR": f"{source}.TextValue()",
        "VT_VARIANT": f"{source}",
        "VT_DISPATCH": f"{source}.ObjectRef()",
        "VT_UNKNOWN": f"{source}.ObjectRef()",
    }[vt]


def pack(model, type_name, expr):
    vt = model.vartype(type_name, 0)
    return {
        "VT_I2": f"Variant::I2({expr})",
        "VT_I4": f"Variant::I4({expr})",
        "VT_BOOL": f"Variant::Bool({expr} != 0)",
        "VT_CY": f"Variant::Currency({expr})",
        "VT_R4": f"Variant::R4({expr})",
        "VT_R8": f"Variant::R8({expr})",
        "VT_DATE": f"Variant::Date({expr})",
        "VT_BSTR": f"Variant::Text({expr})",
        "VT_VARIANT": f"{expr}",
        "VT_DISPATCH": f"Variant::Object({expr})",
        "VT_UNKNOWN": f"Variant::Unknown({expr})",
    }[vt]


def header_banner(source_name):
    return f"// Generated by tools/idl_compiler from {source_name}; do not edit.\n"


def write_interfaces(model, base, source_name):
    out = ["#pragma once", header_banner(source_name).rstrip(), "#include <cstdint>", "#include <string>", "",
           '#include "platform/automation/dispatch.h"', "", "namespace quel {", ""]
    for enum in model.lib["enums"]:
        if enum["external"]:
            continue
        out.append(f"enum {enum['name']} : std::int32_t {{")
        for name, value in enum["values"]:
            out.append(f"  {name} = {value},")
        out.append("};")
        out.append("")
    for co in model.lib["coclasses"]:
        out.append(f"const CoClassInfo& {co['name']}ClassInfo();")
    for iface in model.lib["interfaces"]:
        out.append(f"const InterfaceInfo& {cxx_name(iface['name'])}InterfaceInfo();")
    out.append("")
    for iface in model.lib["interfaces"]:
        name = cxx_name(iface["name"])
        out.append(f"// {iface['name']}")
        out.append(f"class {name}Interface {{")
        out.append(" public:")
        out.append(f"  virtual ~{name}Interface() = default;")
        for m in iface["members"]:
            out.append(f"  virtual HRESULT {method_name(m)}({method_signature(model, m)}) = 0;")
        out.append("};")
        out.append("")
    out.append("}  // namespace quel")
    return "\n".join(out) + "\n"


def cxx_string(text):
    """A C++ string literal of the text, exactly as it is (help strings keep
    their trailing blanks and quotes)."""
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return f'"{escaped}"'


def write_type_info(model, base, source_name):
    out = [header_banner(source_name).rstrip(), f'#include "{base}_interfaces.h"', "", "namespace quel {", ""]
    progid_of = {}
    for co in model.lib["coclasses"]:
        if co["default"]:
            progid_of[co["default"]] = co["progid"]
    for iface in model.lib["interfaces"]:
        name = cxx_name(iface["name"])
        out.append(f"const InterfaceInfo& {name}InterfaceInfo() {{")
        out.append("  static const InterfaceInfo info = [] {")
        out.append("    InterfaceInfo iface;")
        out.append(f'    iface.name = "{iface["name"]}";')
        out.append(f'    iface.iid = "{iface["uuid"]}";')
        out.append(f"    iface.isEvents = {'true' if iface['events'] else 'false'};")
        out.append(f'    iface.errorSource = "{progid_of.get(iface["name"], "")}";')
        out.append(f"    iface.invalidNumber = {iface['invalid'][0]};")
        out.append(f"    iface.invalidString = {iface['invalid'][1]};")
        for m in iface["members"]:
            out.append("    {")
            out.append("      MemberInfo member;")
            out.append(f"      member.id = {m['id']};")
            out.append(f'      member.name = "{m["name"]}";')
            out.append(f"      member.kind = InvokeKind::{KIND_NAMES[m['kind']]};")
            out.append(f"      member.resultType = {model.vartype(m['type'], m['line'])};")
            out.append(f"      member.guard = MemberGuard::{m['guard']};")
            if m["help"] is not None:
                out.append(f"      member.helpString = {cxx_string(m['help'])};")
            if m["risk_if"]:
                out.append(f'      member.riskIfParam = "{m["risk_if"][0]}";')
                out.append(f"      member.riskIfValues = {{{', '.join(str(v) for v in m['risk_if'][1])}}};")
            for p in m["params"]:
                default = default_variant(model, p) if p["default"] is not None else "Variant()"
                has_default = "true" if p["default"] is not None else "false"
                out.append(f'      member.params.push_back({{"{p["name"]}", {model.vartype(p["type"], p["line"])}, '
                           f"{'true' if p['optional'] else 'false'}, {'true' if p['ref'] else 'false'}, "
                           f"{has_default}, {default}}});")
            out.append("      iface.members.push_back(std::move(member));")
            out.append("    }")
        out.append("    iface.IndexMembers();")
        out.append("    return iface;")
        out.append("  }();")
        out.append("  return info;")
        out.append("}")
        out.append("")
    for co in model.lib["coclasses"]:
        out.append(f"const CoClassInfo& {co['name']}ClassInfo() {{")
        default = f"&{cxx_name(co['default'])}InterfaceInfo()" if co["default"] else "nullptr"
        source = f"&{cxx_name(co['source'])}InterfaceInfo()" if co["source"] else "nullptr"
        out.append(f'  static const CoClassInfo info{{"{co["name"]}", "{co["uuid"]}", "{co["progid"]}", '
                   f'"{co["description"]}", {default}, {source}}};')
        out.append("  return info;")
        out.append("}")
        out.append("")
    out.append("}  // namespace quel")
    return "\n".join(out) + "\n"


def moved(model, type_name, expr):
    """The expression moved where its type owns something (a text, an
    object reference, a variant), as it is otherwise."""
    vt = model.vartype(type_name, 0)
    return f"std::move({expr})" if vt in ("VT_BSTR", "VT_VARIANT", "VT_DISPATCH", "VT_UNKNOWN") else expr


def stub_case(model, m, indent, object_expr):
    """The body that calls a typed member from bound arguments."""
    lines = []
    call_args = []
    for i, p in enumerate(m["params"]):
        if p["ref"]:
            vtype = model.value_type(p["type"])
            lines.append(f"{vtype} value{i} = {unpack(model, p, i)};")
            call_args.append(f"&value{i}")
        else:
            call_args.append(unpack(model, p, i))
    has_result = m["kind"] not in ("propput", "propputref") and m["type"] != "void"
    if has_result:
        lines.append(f"{model.value_type(m['type'])} value{{}};")
        call_args.append("&value")
    lines.append(f"const HRESULT hr = {object_expr}{method_name(m)}({', '.join(call_args)});")
    for i, p in enumerate(m["params"]):
        if p["ref"]:
            lines.append(f"args.Set({i}, {pack(model, p['type'], moved(model, p['type'], f'value{i}'))});")
    if has_result:
        # Moved: an object's result takes no extra reference, a text no copy.
        lines.append(f"if (Succeeded(hr)) PlaceResult(result, [&]() noexcept {{ return {pack(model, m['type'], moved(model, m['type'], 'value'))}; }});")
    lines.append("return hr;")
    return [indent + line for line in lines]


def write_stubs(model, base, source_name):
    h = ["#pragma once", header_banner(source_name).rstrip(), f'#include "{base}_interfaces.h"',
         '#include "platform/automation/connection_point.h"', '#include "platform/automation/described_dispatch.h"', "",
         "namespace quel {", ""]
    c = [header_banner(source_name).rstrip(), f'#include "{base}_stubs.h"', "", "#include <utility>", "",
         "namespace quel {", ""]
    for iface in model.lib["interfaces"]:
        name = cxx_name(iface["name"])
        cls = f"{name}Sink" if iface["events"] else f"{name}Stub"
        h.append(f"// Dispatch of {iface['name']}: {'override the events a sink handles' if iface['events'] else 'the object implements the typed members'}.")
        h.append(f"class {cls} : public DescribedDispatch, public {name}Interface {{")
        h.append(" public:")
        h.append(f"  const InterfaceInfo& Interface() const override {{ return {name}InterfaceInfo(); }}")
        if iface["events"]:
            for m in iface["members"]:
                h.append(f"  HRESULT {method_name(m)}({method_signature(model, m)}) override;")
        h.append("")
        h.append(" protected:")
        h.append("  HRESULT InvokeMember(const MemberInfo& member, BoundArguments& args, Variant& result) override;")
        h.append("};")
        h.append("")
        if iface["events"]:
            for m in iface["members"]:
                params = method_signature(model, m)
                unused = "".join(f"  static_cast<void>({p['name']});\n" for p in m["params"])
                c.append(f"HRESULT {cls}::{method_name(m)}({params}) {{\n{unused}  return S_OK;\n}}")
                c.append("")
        c.append(f"HRESULT {cls}::InvokeMember(const MemberInfo& member, BoundArguments& args, Variant& result) {{")
        c.append("  static_cast<void>(args);")
        c.append("  static_cast<void>(result);")
        # One jump by dispatch id, then the kind among the few of that id.
        by_id = {}
        for m in iface["members"]:
            by_id.setdefault(m["id"], []).append(m)
        if by_id:
            c.append("  switch (member.id) {")
            for dispid, members in by_id.items():
                c.append(f"    case {dispid}:")
                for m in members:
                    c.append(f"      if (member.kind == InvokeKind::{KIND_NAMES[m['kind']]}) {{")
                    c.extend(stub_case(model, m, "        ", ""))
                    c.append("      }")
                c.append("      break;")
            c.append("    default:")
            c.append("      break;")
            c.append("  }")
        else:
            c.append("  static_cast<void>(member);")
        c.append("  return DISP_E_MEMBERNOTFOUND;")
        c.append("}")
        c.append("")
        if iface["events"]:
            # The fire helpers: one per event, arguments in declared order.
            proxy = f"CProxy_{name}"
            h.append(f"// The connection point of {iface['name']} with one fire operation per event.")
            h.append(f"class {proxy} : public ConnectionPoint {{")
            h.append(" public:")
            h.append(f"  {proxy}() : ConnectionPoint({name}InterfaceInfo()) {{}}")
            for m in iface["members"]:
                params = []
                for p in m["params"]:
                    params.append(f"{model.value_type(p['type'])}* {p['name']}" if p["ref"] else f"{model.in_type(p['type'])} {p['name']}")
                h.append(f"  void Fire_{m['name']}({', '.join(params)});")
                body = []
                # Nothing to build when no sink hears it: plans raise their
                # modify events at every change.
                body.append(f"  if (!AnySinkHears({m['id']})) return;")
                body.append("  std::vector<Variant> args;")
                for i, p in enumerate(m["params"]):
                    if p["ref"]:
                        body.append(f"  Variant cell{i} = {pack(model, p['type'], '*' + p['name'])};")
                        body.append(f"  args.push_back(Variant::ByRef(cell{i}));")
                    else:
                        body.append(f"  args.push_back({pack(model, p['type'], p['name'])});")
                body.append(f"  Fire({m['id']}, args);")
                for i, p in enumerate(m["params"]):
                    if p["ref"]:
                        body.append(f"  *{p['name']} = {unpack(model, p, i).replace(f'args[{i}]', f'cell{i}')};")
                c.append(f"void {proxy}::Fire_{m['name']}({', '.join(params)}) {{")
                c.extend(body)
                c.append("}")
                c.append("")
            h.append("};")
            h.append("")
    h.append("}  // namespace quel")
    c.append("}  // namespace quel")
    return "\n".join(h) + "\n", "\n".join(c) + "\n"


def write_proxies(model, base, source_name):
    h = ["#pragma once", header_banner(source_name).rstrip(), f'#include "{base}_interfaces.h"', "", "namespace quel {", ""]
    c = [header_banner(source_name).rstrip(), f'#include "{base}_proxies.h"', "", "namespace quel {", "",
         "namespace {", "",
         "HRESULT FinishProxyCall(const InvokeResult& outcome) {",
         "  if (Failed(outcome.hr) && outcome.error) SetErrorRecord(*outcome.error);",
         "  return outcome.hr;",
         "}", "",
         "}  // namespace", ""]
    for iface in model.lib["interfaces"]:
        if iface["events"]:
            continue
        name = cxx_name(iface["name"])
        cls = f"{name}Proxy"
        h.append(f"// {iface['name']} called through any object that has it: the live one or a remote proxy.")
        h.append(f"class {cls} final : public {name}Interface {{")
        h.append(" public:")
        h.append(f"  explicit {cls}(Ref<Dispatch> target) : target_(std::move(target)) {{}}")
        h.append("  Dispatch& Target() const { return *target_; }")
        for m in iface["members"]:
            h.append(f"  HRESULT {method_name(m)}({method_signature(model, m)}) override;")
        h.append("")
        h.append(" private:")
        h.append("  Ref<Dispatch> target_;")
        h.append("};")
        h.append("")
        for m in iface["members"]:
            c.append(f"HRESULT {cls}::{method_name(m)}({method_signature(model, m)}) {{")
            c.append("  CallArguments call;")
            cells = []
            for i, p in enumerate(m["params"]):
                if p["ref"]:
                    c.append(f"  Variant cell{i} = {pack(model, p['type'], '*' + p['name'])};")
                    c.append(f"  call.positional.push_back(Variant::ByRef(cell{i}));")
                    cells.append((i, p))
                else:
                    c.append(f"  call.positional.push_back({pack(model, p['type'], p['name'])});")
            c.append(f"  const InvokeResult outcome = target_->Invoke({m['id']}, InvokeKind::{KIND_NAMES[m['kind']]}, call);")
            c.append("  if (Failed(outcome.hr)) return FinishProxyCall(outcome);")
            for i, p in cells:
                c.append("  {")
                c.append("    Variant typed;")
                c.append(f"    if (Succeeded(ChangeType(typed, cell{i}, {model.vartype(p['type'], p['line'])}))) *{p['name']} = {unpack(model, p, 0).replace('args[0]', 'typed')};")
                c.append("  }")
            if m["kind"] not in ("propput", "propputref") and m["type"] != "void":
                vt = model.vartype(m["type"], m["line"])
                c.append("  Variant typed;")
                c.append(f"  const HRESULT converted = ChangeType(typed, outcome.value, {vt});")
                c.append("  if (Failed(converted)) return converted;")
                c.append(f"  *result = {unpack(model, {'type': m['type'], 'line': m['line']}, 0).replace('args[0]', 'typed')};")
            c.append("  return outcome.hr;")
            c.append("}")
            c.append("")
    h.append("}  // namespace quel")
    c.append("}  // namespace quel")
    c.insert(2, '#include "platform/automation/change_type.h"')
    return "\n".join(h) + "\n", "\n".join(c) + "\n"


def write_python_enums(model, source_name):
    out = [f"# Generated by tools/idl_compiler from {source_name}; do not edit.", '"""Enumerations of the type library."""', ""]
    for enum in model.lib["enums"]:
        out.append(f"# {enum['name']}")
        for name, value in enum["values"]:
            out.append(f"{name} = {value}")
        out.append("")
    return "\n".join(out)


def write_markdown(model, source_name):
    out = [f"# Members of {model.lib['name']}", "", f"Generated by tools/idl_compiler from {source_name}; do not edit.", ""]
    if model.lib["help"] is not None:
        out += [f"Help string: \"{model.lib['help']}\"", ""]
    for iface in model.lib["interfaces"]:
        out.append(f"## {iface['name']} {'(events)' if iface['events'] else ''}".rstrip())
        out.append("")
        out.append("| dispid | kind | member | parameters | result | guard | help string |")
        out.append("|---|---|---|---|---|---|---|")
        for m in iface["members"]:
            params = []
            for p in m["params"]:
                text = f"{p['name']}: {p['type']}"
                if p["ref"]:
                    text += " by reference"
                if p["optional"]:
                    text += " optional"
                    if p["default"] is not None:
                        text += f" = {p['default'][1]}"
                params.append(text)
            guard = m["guard"].lower()
            if m["risk_if"]:
                guard = f"risk-if({m['risk_if'][0]}: {', '.join(str(v) for v in m['risk_if'][1])})"
            help_text = f'"{m["help"]}"' if m["help"] is not None else ""
            out.append(f"| {m['id']} | {m['kind']} | `{m['name']}` | {', '.join(params)} | {m['type']} | {guard} | "
                       f"{help_text} |")
        out.append("")
    for enum in model.lib["enums"]:
        out.append(f"## {enum['name']}")
        out.append("")
        out.append(", ".join(f"`{n}` = {v}" for n, v in enum["values"]))
        out.append("")
    return "\n".join(out)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def compile_idl(path, out_dir, base):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    lib = Parser(tokenize(text, path), path).parse()
    model = Model(lib, path)
    model.check()
    source_name = os.path.basename(path)
    os.makedirs(out_dir, exist_ok=True)
    stubs_h, stubs_cpp = write_stubs(model, base, source_name)
    proxies_h, proxies_cpp = write_proxies(model, base, source_name)
    files = {
        f"{base}_interfaces.h": write_interfaces(model, base, source_name),
        f"{base}_type_info.cpp": write_type_info(model, base, source_name),
        f"{base}_stubs.h": stubs_h,
        f"{base}_stubs.cpp": stubs_cpp,
        f"{base}_proxies.h": proxies_h,
        f"{base}_proxies.cpp": proxies_cpp,
        f"{base}_enums.py": write_python_enums(model, source_name),
        f"{base}_members.md": write_markdown(model, source_name),
    }
    for name, content in files.items():
        write_if_changed(os.path.join(out_dir, name), content)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("idl")
    parser.add_argument("--output-dir", required=True)
    parser.add_argument("--base", required=True, help="prefix of the generated file names")
    args = parser.parse_args()
    try:
        compile_idl(args.idl, args.output_dir, args.base)
    except IdlError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
