#include "platform/automation/described_dispatch.h"

#include <algorithm>
#include <array>
#include <deque>

#include "core/text.h"
#include "platform/automation/change_type.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

inline constexpr int kErrorModalForm = 5004;
inline constexpr int kErrorRiskRunning = 5005;

bool IsMissingArgument(const Variant& value) {
  return value.Type() == VT_ERROR && value.IntValue() == DISP_E_PARAMNOTFOUND;
}

// Per-parameter scratch of one binding: in place for the usual few
// parameters, on the heap only for members with more.
template <typename T>
class BindingSlots {
 public:
  BindingSlots(std::size_t count, T fill) {
    if (count > kInPlace) {
      heap_.assign(count, fill);
      data_ = heap_.data();
    } else {
      inPlace_.fill(fill);
      data_ = inPlace_.data();
    }
  }
  BindingSlots(const BindingSlots&) = delete;
  BindingSlots& operator=(const BindingSlots&) = delete;
  T& operator[](std::size_t i) { return data_[i]; }

 private:
  static constexpr std::size_t kInPlace = 12;
  std::array<T, kInPlace> inPlace_{};
  std::vector<T> heap_;
  T* data_ = nullptr;
};

// The bound arguments of the calls in progress on this thread, one vector
// per nesting depth (a member may call members), kept with their room
// between calls: once a depth has seen as many parameters, a call takes
// nothing from the heap for them. A deque keeps the outer calls' vectors in
// place while a deeper one is added.
class BoundArgumentStack {
 public:
  std::vector<Variant>& Enter() {
    if (depth_ == levels_.size()) levels_.emplace_back();
    return levels_[depth_++];
  }
  // The values go (objects among them are released) but the room stays.
  void Leave() { levels_[--depth_].clear(); }

 private:
  std::deque<std::vector<Variant>> levels_;
  std::size_t depth_ = 0;
};

class BoundArgumentScope {
 public:
  BoundArgumentScope() : bound_(Stack().Enter()) {}
  ~BoundArgumentScope() { Stack().Leave(); }
  BoundArgumentScope(const BoundArgumentScope&) = delete;
  BoundArgumentScope& operator=(const BoundArgumentScope&) = delete;
  std::vector<Variant>& Bound() { return bound_; }

 private:
  static BoundArgumentStack& Stack() {
    thread_local BoundArgumentStack stack;
    return stack;
  }
  std::vector<Variant>& bound_;
};

}  // namespace

HRESULT BindArguments(const MemberInfo& member, const CallArguments& args, std::vector<Variant>& bound,
                      int& argumentIndex) {
  argumentIndex = -1;
  const std::size_t count = member.params.size();
  if (args.positional.size() > count) return DISP_E_BADPARAMCOUNT;
  if (count == 0) {
    bound.clear();
    return args.named.empty() ? S_OK : DISP_E_PARAMNOTFOUND;
  }
  BindingSlots<const Variant*> given(count, nullptr);
  BindingSlots<int> givenIndex(count, -1);
  std::size_t leading = args.positional.size();
  // A put's value is its last argument and its last parameter, also when
  // optional arguments before it are left out.
  const bool isPut = member.kind == InvokeKind::PropertyPut || member.kind == InvokeKind::PropertyPutRef;
  if (isPut && leading > 0) {
    --leading;
    given[count - 1] = &args.positional.back();
    givenIndex[count - 1] = static_cast<int>(leading);
  }
  for (std::size_t i = 0; i < leading; ++i) {
    given[i] = &args.positional[i];
    givenIndex[i] = static_cast<int>(i);
  }
  for (std::size_t n = 0; n < args.named.size(); ++n) {
    // Named, not a structured binding: clang 14 cannot capture one in a lambda.
    const std::string& name = args.named[n].first;
    const Variant& value = args.named[n].second;
    const auto found = std::find_if(member.params.begin(), member.params.end(),
                                    [&](const ParamInfo& param) { return EqualsNoCase(param.name, name); });
    const int index = static_cast<int>(args.positional.size() + n);
    if (found == member.params.end()) {
      argumentIndex = index;
      return DISP_E_PARAMNOTFOUND;
    }
    const std::size_t position = static_cast<std::size_t>(found - member.params.begin());
    if (given[position]) {
      argumentIndex = index;
      return DISP_E_PARAMNOTFOUND;
    }
    given[position] = &value;
    givenIndex[position] = index;
  }
  bound.assign(count, Variant());
  for (std::size_t i = 0; i < count; ++i) {
    const ParamInfo& param = member.params[i];
    if (!given[i] || IsMissingArgument(*given[i])) {
      if (!param.optional) {
        argumentIndex = givenIndex[i] >= 0 ? givenIndex[i] : static_cast<int>(i);
        return DISP_E_PARAMNOTOPTIONAL;
      }
      bound[i] = param.hasDefault ? param.defaultValue : Variant::Error(DISP_E_PARAMNOTFOUND);
      continue;
    }
    // A VARIANT parameter takes the argument as it came, by-reference flag
    // and all, as the callee may tell such values apart.
    if (param.type == VT_VARIANT) {
      bound[i] = *given[i];
      continue;
    }
    const HRESULT hr = ChangeType(bound[i], *given[i], param.type);
    if (Failed(hr)) {
      argumentIndex = givenIndex[i];
      return hr;
    }
  }
  return S_OK;
}

HRESULT CheckMemberGuards(const InterfaceInfo& iface, const MemberInfo& member, const std::vector<Variant>& bound,
                          bool riskRunning, bool modalFormShowing, bool objectValid) {
  if (member.guard == MemberGuard::NoChecks) return S_OK;
  if (riskRunning && member.guard == MemberGuard::Risk)
    return ReportErrorString(iface, kErrorRiskRunning, kStrNotDuringRiskRun);
  if (riskRunning && member.guard == MemberGuard::RiskIf) {
    for (std::size_t i = 0; i < member.params.size(); ++i) {
      if (!EqualsNoCase(member.params[i].name, member.riskIfParam)) continue;
      const int value = static_cast<int>(bound[i].IntValue());
      if (std::find(member.riskIfValues.begin(), member.riskIfValues.end(), value) != member.riskIfValues.end())
        return ReportErrorString(iface, kErrorRiskRunning, kStrNotDuringRiskRun);
    }
  }
  if (modalFormShowing) return ReportErrorString(iface, kErrorModalForm, kStrAutomationModalForm);
  if (!objectValid && iface.invalidNumber != 0)
    return ReportErrorString(iface, iface.invalidNumber, iface.invalidString);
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
  BoundArgumentScope scope;
  std::vector<Variant>& bound = scope.Bound();
  result.hr = BindArguments(*member, args, bound, result.argumentIndex);
  if (Failed(result.hr)) return result;
  ClearErrorRecord();
  result.hr = CheckMemberGuards(iface, *member, bound, IsRiskRunning(), IsModalFormShowing(), IsObjectValid());
  if (Succeeded(result.hr)) result.hr = InvokeMember(*member, bound, result.value);
  if (Failed(result.hr)) {
    result.error = TakeErrorRecord();
    result.value = Variant();
    return result;
  }
  // By-reference arguments get the member's new values, in their own types.
  for (std::size_t i = 0; i < member->params.size() && i < args.positional.size(); ++i) {
    Variant& given = args.positional[i];
    if (!member->params[i].byRef || !given.IsByRef()) continue;
    Variant converted;
    if (Succeeded(ChangeType(converted, bound[i], given.BaseType()))) given.Deref() = converted;
  }
  for (auto& [name, given] : args.named) {
    if (!given.IsByRef()) continue;
    for (std::size_t i = 0; i < member->params.size(); ++i) {
      if (!member->params[i].byRef || !EqualsNoCase(member->params[i].name, name)) continue;
      Variant converted;
      if (Succeeded(ChangeType(converted, bound[i], given.BaseType()))) given.Deref() = converted;
    }
  }
  return result;
}

}  // namespace quel
