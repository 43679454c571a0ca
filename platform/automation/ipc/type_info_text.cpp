#include "platform/automation/ipc/type_info_text.h"

#include <charconv>

namespace quel {

namespace {

void AppendInterface(std::string& text, const InterfaceInfo& iface) {
  text += "interface\t" + iface.name + "\t" + iface.iid + "\t" + (iface.isEvents ? "1" : "0") + "\n";
  for (const MemberInfo& member : iface.members) {
    text += "member\t" + std::to_string(member.id) + "\t" + member.name + "\t" +
            std::to_string(static_cast<int>(member.kind)) + "\t" + std::to_string(member.resultType) + "\n";
    for (const ParamInfo& param : member.params) {
      text += "param\t" + param.name + "\t" + std::to_string(param.type) + "\t" + (param.optional ? "1" : "0") + "\t" +
              (param.byRef ? "1" : "0") + "\n";
    }
  }
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

template <typename Number>
bool ReadNumber(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string FormatTypeInfo(const InterfaceInfo& iface, const InterfaceInfo* events) {
  std::string text;
  AppendInterface(text, iface);
  if (events) AppendInterface(text, *events);
  return text;
}

std::optional<std::vector<InterfaceInfo>> ParseTypeInfo(std::string_view text) {
  std::vector<InterfaceInfo> interfaces;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty()) continue;
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields[0] == "interface" && fields.size() == 4) {
      InterfaceInfo iface;
      iface.name = fields[1];
      iface.iid = fields[2];
      iface.isEvents = fields[3] == "1";
      interfaces.push_back(std::move(iface));
    } else if (fields[0] == "member" && fields.size() == 5 && !interfaces.empty()) {
      MemberInfo member;
      int kind = 0;
      if (!ReadNumber(fields[1], member.id) || !ReadNumber(fields[3], kind) || !ReadNumber(fields[4], member.resultType))
        return std::nullopt;
      if (kind != 1 && kind != 2 && kind != 4 && kind != 8) return std::nullopt;
      member.name = fields[2];
      member.kind = static_cast<InvokeKind>(kind);
      interfaces.back().members.push_back(std::move(member));
    } else if (fields[0] == "param" && fields.size() == 5 && !interfaces.empty() &&
               !interfaces.back().members.empty()) {
      ParamInfo param;
      param.name = fields[1];
      if (!ReadNumber(fields[2], param.type)) return std::nullopt;
      param.optional = fields[3] == "1";
      param.byRef = fields[4] == "1";
      interfaces.back().members.back().params.push_back(std::move(param));
    } else {
      return std::nullopt;
    }
  }
  return interfaces;
}

}  // namespace quel
