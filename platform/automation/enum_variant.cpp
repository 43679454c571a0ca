#include "platform/automation/enum_variant.h"

#include <algorithm>

#include "platform/automation/described_dispatch.h"

namespace quel {

namespace {

enum : DispId { kEnumNext = 1, kEnumSkip = 2, kEnumReset = 3, kEnumClone = 4 };

InterfaceInfo BuildEnumInfo() {
  InterfaceInfo info;
  info.name = "IEnumVARIANT";
  info.iid = "{00020404-0000-0000-C000-000000000046}";
  MemberInfo next{kEnumNext, "Next", InvokeKind::Method, static_cast<VarType>(VT_ARRAY | VT_VARIANT), {}, MemberGuard::NoChecks, {}, {}};
  next.params.push_back({"Count", VT_I4, false, false, false, {}});
  MemberInfo skip{kEnumSkip, "Skip", InvokeKind::Method, VT_BOOL, {}, MemberGuard::NoChecks, {}, {}};
  skip.params.push_back({"Count", VT_I4, false, false, false, {}});
  info.members = {next, skip, {kEnumReset, "Reset", InvokeKind::Method, VT_EMPTY, {}, MemberGuard::NoChecks, {}, {}},
                  {kEnumClone, "Clone", InvokeKind::Method, VT_DISPATCH, {}, MemberGuard::NoChecks, {}, {}}};
  return info;
}

}  // namespace

const InterfaceInfo& EnumVariant::Info() {
  static const InterfaceInfo info = BuildEnumInfo();
  return info;
}

HRESULT EnumVariant::Next(std::size_t count, std::vector<Variant>& out) {
  const std::size_t take = std::min(count, elements_.size() - position_);
  out.assign(elements_.begin() + static_cast<std::ptrdiff_t>(position_),
             elements_.begin() + static_cast<std::ptrdiff_t>(position_ + take));
  position_ += take;
  return take == count ? S_OK : S_FALSE;
}

HRESULT EnumVariant::Skip(std::size_t count) {
  const std::size_t left = elements_.size() - position_;
  position_ += std::min(count, left);
  return count <= left ? S_OK : S_FALSE;
}

Ref<EnumVariant> EnumVariant::Clone() const { return MakeRef<EnumVariant>(elements_, position_); }

InvokeResult EnumVariant::Invoke(DispId id, InvokeKind kind, CallArguments& args) {
  InvokeResult result;
  const MemberInfo* member = Info().Find(id, InvokeKind::Method);
  if (!member || (kind != InvokeKind::Method && kind != InvokeKind::PropertyGet)) {
    result.hr = DISP_E_MEMBERNOTFOUND;
    return result;
  }
  std::vector<Variant> bound;
  result.hr = BindArguments(*member, args, bound, result.argumentIndex);
  if (Failed(result.hr)) return result;
  const auto count = [&] { return static_cast<std::size_t>(std::max<std::int64_t>(0, bound[0].IntValue())); };
  switch (id) {
    case kEnumNext: {
      std::vector<Variant> taken;
      result.hr = Next(count(), taken);
      result.value = Variant::List(std::move(taken));
      break;
    }
    case kEnumSkip:
      result.hr = Skip(count());
      result.value = Variant::Bool(result.hr == S_OK);
      break;
    case kEnumReset:
      Reset();
      break;
    default:
      result.value = Variant::Object(Clone());
      break;
  }
  return result;
}

}  // namespace quel
