#include "platform/automation/member_info.h"

#include <algorithm>

#include "core/text.h"

namespace quel {

const MemberInfo* InterfaceInfo::Find(DispId id, InvokeKind kind) const {
  for (const MemberInfo& member : members) {
    if (member.id == id && member.kind == kind) return &member;
  }
  return nullptr;
}

const MemberInfo* InterfaceInfo::FindAny(DispId id) const {
  for (const MemberInfo& member : members) {
    if (member.id == id) return &member;
  }
  return nullptr;
}

DispId InterfaceInfo::FindName(std::string_view memberName) const {
  // Member names are ASCII, so an ASCII name of another length cannot match:
  // late-bound scripts look a name up at every call, over interfaces of a
  // few hundred members.
  const bool ascii = std::none_of(memberName.begin(), memberName.end(),
                                  [](char c) { return (static_cast<unsigned char>(c) & 0x80U) != 0; });
  for (const MemberInfo& member : members) {
    if (ascii && member.name.size() != memberName.size()) continue;
    if (EqualsNoCase(member.name, memberName)) return member.id;
  }
  return DISPID_UNKNOWN;
}

}  // namespace quel
