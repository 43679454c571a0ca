#include "platform/automation/member_info.h"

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
  for (const MemberInfo& member : members) {
    if (EqualsNoCase(member.name, memberName)) return member.id;
  }
  return DISPID_UNKNOWN;
}

}  // namespace quel
