/*
 * Turns a dispatch call into a call on a concrete object: Invoke finds the member in its
 * interface's table, binds the arguments, checks that the object is still valid and hands over to
 * the subclass's Call. What Fail puts in the error record, Invoke then moves into the result. The
 * argument helpers let a Call read optional arguments with a fallback instead of an error.
 */
#include "exchange/msproject/facade/msp_object.h"

#include <cstdint>
#include <map>
#include <unordered_map>

#include "platform/automation/change_type.h"
#include "platform/automation/described_dispatch.h"
#include "platform/automation/error_record.h"

namespace quel {
namespace {

// The kind takes the low eight bits and the id those above: id 3 with a kind of value 2 gives 3 *
// 256 + 2 = 770.
std::uint64_t MemberKey(DispId id, InvokeKind kind) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) << 8) | static_cast<std::uint64_t>(kind);
}

using MemberTable = std::unordered_map<std::uint64_t, const MemberInfo*>;

const MemberTable& TableOf(const InterfaceInfo& iface) {
  // One table per interface, built on its first call; objects live on one
  // thread.
  static std::map<const InterfaceInfo*, MemberTable> tables;
  // Keyed by address, so Interface() must return the same lasting object each time; the table also
  // points into its members.
  auto [it, added] = tables.try_emplace(&iface);
  if (added)
    for (const MemberInfo& member : iface.members) it->second.emplace(MemberKey(member.id, member.kind), &member);
  return it->second;
}

const MemberInfo* FindMember(const InterfaceInfo& iface, DispId id, InvokeKind kind) {
  const MemberTable& table = TableOf(iface);
  const auto it = table.find(MemberKey(id, kind));
  return it == table.end() ? nullptr : it->second;
}

}  // namespace

InvokeResult MspObject::Invoke(DispId id, InvokeKind kind, CallArguments& args) {
  InvokeResult result;
  const InterfaceInfo& iface = Interface();
  const MemberInfo* member = FindMember(iface, id, kind);
  // A get and a method call stand in for each other, as late-bound callers often cannot tell them
  // apart; a put must match exactly.
  if (!member && kind == InvokeKind::PropertyGet) member = FindMember(iface, id, InvokeKind::Method);
  if (!member && kind == InvokeKind::Method) member = FindMember(iface, id, InvokeKind::PropertyGet);
  if (!member) {
    result.hr = DISP_E_MEMBERNOTFOUND;
    return result;
  }
  std::vector<Variant> bound;
  result.hr = BindArguments(*member, args, bound, result.argumentIndex);
  if (Failed(result.hr)) return result;
  // Drops what an earlier call left, so that the record taken after a failure belongs to this
  // call.
  ClearErrorRecord();
  result.hr = IsObjectValid() ? Call(*member, bound, result.value)
                              : Fail(kMspErrorNoLongerValid, "The object is no longer valid.");
  if (Failed(result.hr)) {
    result.error = TakeErrorRecord();
    result.value = Variant();
  }
  return result;
}

HRESULT MspObject::Fail(int number, std::string_view description) const {
  SetErrorRecord(ErrorRecord{Interface().iid, "MSProject", std::string(description)});
  return MakeInterfaceError(number);
}

bool IsGiven(const Variant& argument) {
  return !(argument.BaseType() == VT_ERROR && argument.IntValue() == DISP_E_PARAMNOTFOUND) && !argument.IsEmpty();
}

long ArgumentInteger(const Variant& argument, long defaultValue) {
  if (!IsGiven(argument)) return defaultValue;
  Variant out;
  if (Failed(ChangeType(out, argument.Deref(), VT_I4))) return defaultValue;
  return static_cast<long>(out.IntValue());
}

double ArgumentNumber(const Variant& argument, double defaultValue) {
  if (!IsGiven(argument)) return defaultValue;
  Variant out;
  if (Failed(ChangeType(out, argument.Deref(), VT_R8))) return defaultValue;
  return out.RealValue();
}

// Missing text and text that cannot be converted both come back empty; a caller that must tell
// them apart asks IsGiven first.
std::string ArgumentText(const Variant& argument) {
  if (!IsGiven(argument)) return {};
  Variant out;
  if (Failed(ChangeType(out, argument.Deref(), VT_BSTR))) return {};
  return out.TextValue();
}

bool ArgumentBool(const Variant& argument, bool defaultValue) {
  if (!IsGiven(argument)) return defaultValue;
  Variant out;
  if (Failed(ChangeType(out, argument.Deref(), VT_BOOL))) return defaultValue;
  return out.BoolValue();
}

}  // namespace quel
