#include "platform/automation/described_dispatch.h"

#include <algorithm>

#include "core/text.h"
#include "platform/automation/change_type.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

inline constexpr int kErrorModalForm = 5004;
inline constexpr int kErrorRiskRunning = 5005;

bool RiskGuardRefuses(const MemberInfo& member, const BoundArguments& bound) {
  if (member.guard == MemberGuard::Risk) return true;
  if (member.guard != MemberGuard::RiskIf) return false;
  for (std::size_t i = 0; i < member.params.size(); ++i) {
    if (!EqualsNoCase(member.params[i].name, member.riskIfParam)) continue;
    const int value = static_cast<int>(bound[i].IntValue());
    if (std::find(member.riskIfValues.begin(), member.riskIfValues.end(), value) != member.riskIfValues.end())
      return true;
  }
  return false;
}

// Out of the way of the checks that pass.
[[gnu::noinline, gnu::cold]] HRESULT RefuseCall(const InterfaceInfo& iface, int number, unsigned int stringId) {
  return ReportErrorString(iface, number, stringId);
}

// A by-reference argument takes the member's new value in its own type.
void WriteBack(Variant& given, const Variant& value) {
  Variant converted;
  if (Succeeded(ChangeType(converted, value, given.BaseType()))) given.Deref() = std::move(converted);
}

}  // namespace

HRESULT BindArguments(const MemberInfo& member, const CallArguments& args, std::vector<Variant>& bound,
                      int& argumentIndex) {
  BoundArguments values;
  const HRESULT hr = values.Bind(member, args, argumentIndex);
  if (Succeeded(hr)) bound = values.Values();
  return hr;
}

HRESULT DescribedDispatch::CheckGuards(const InterfaceInfo& iface, const MemberInfo& member,
                                       const BoundArguments& bound) const {
  const bool objectValid = IsObjectValid();
  if (member.guard == MemberGuard::NoChecks) return S_OK;
  if ((member.guard == MemberGuard::Risk || member.guard == MemberGuard::RiskIf) && IsRiskRunning() &&
      RiskGuardRefuses(member, bound))
    return RefuseCall(iface, kErrorRiskRunning, kStrNotDuringRiskRun);
  if (IsModalFormShowing()) return RefuseCall(iface, kErrorModalForm, kStrAutomationModalForm);
  if (!objectValid && iface.invalidNumber != 0) return RefuseCall(iface, iface.invalidNumber, iface.invalidString);
  return S_OK;
}

HRESULT DescribedDispatch::InterfaceSupportsErrorInfo(std::string_view iid) const {
  return EqualsNoCase(iid, Interface().iid) ? S_OK : S_FALSE;
}

InvokeResult DescribedDispatch::Invoke(DispId id, InvokeKind kind, CallArguments& args) {
  InvokeResult result;
  const InterfaceInfo& iface = Interface();
  const MemberInfo* member = iface.Find(id, kind);
  // A get of a method is a call of it, as late-bound callers expect.
  if (!member && kind == InvokeKind::PropertyGet) member = iface.Find(id, InvokeKind::Method);
  if (!member && kind == InvokeKind::Method) member = iface.Find(id, InvokeKind::PropertyGet);
  if (!member) {
    result.hr = DISP_E_MEMBERNOTFOUND;
    return result;
  }
  BoundArguments bound;
  // Most gets have nothing to bind.
  if (!member->params.empty() || !args.positional.empty() || !args.named.empty()) {
    result.hr = bound.Bind(*member, args, result.argumentIndex);
    if (Failed(result.hr)) return result;
  }
  ClearErrorRecord();
  result.hr = CheckGuards(iface, *member, bound);
  if (Succeeded(result.hr)) result.hr = InvokeMember(*member, bound, result.value);
  if (Failed(result.hr)) {
    result.error = TakeErrorRecord();
    result.value = Variant();
    return result;
  }
  // By-reference arguments get the member's new values, in their own types.
  for (std::size_t i = 0; i < member->params.size() && i < args.positional.size(); ++i) {
    Variant& given = args.positional[i];
    if (member->params[i].byRef && given.IsByRef()) WriteBack(given, bound[i]);
  }
  for (auto& [name, given] : args.named) {
    if (!given.IsByRef()) continue;
    for (std::size_t i = 0; i < member->params.size(); ++i) {
      if (member->params[i].byRef && EqualsNoCase(member->params[i].name, name)) WriteBack(given, bound[i]);
    }
  }
  return result;
}

}  // namespace quel
