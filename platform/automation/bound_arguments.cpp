#include "platform/automation/bound_arguments.h"

#include <algorithm>

#include "core/text.h"
#include "platform/automation/change_type.h"
#include "platform/automation/dispatch.h"

namespace quel {

namespace {

bool IsMissingArgument(const Variant& value) {
  return value.Type() == VT_ERROR && value.IntValue() == DISP_E_PARAMNOTFOUND;
}

// What an optional parameter without a default receives when left out.
const Variant& MissingArgumentMarker() {
  static const Variant marker = Variant::Error(DISP_E_PARAMNOTFOUND);
  return marker;
}

}  // namespace

void BoundArguments::ReleaseHeld() {
  for (std::size_t i = std::min(heldCount_, kInPlaceValues); i-- > 0;)
    std::destroy_at(std::launder(reinterpret_cast<Variant*>(held_[i])));
}

Variant& BoundArguments::Hold() {
  if (heldCount_ < kInPlaceValues) return *::new (static_cast<void*>(held_[heldCount_++])) Variant();
  return moreHeld_.emplace_back();
}

void BoundArguments::Set(std::size_t i, Variant value) {
  Variant& held = Hold();
  held = std::move(value);
  At()[i] = &held;
}

std::vector<Variant> BoundArguments::Values() const {
  std::vector<Variant> values;
  values.reserve(count_);
  for (std::size_t i = 0; i < count_; ++i) values.push_back((*this)[i]);
  return values;
}

HRESULT BoundArguments::BindOne(const ParamInfo& param, std::size_t i, const Variant* value, int givenIndex,
                                int& argumentIndex) {
  const Variant** at = At();
  if (!value || IsMissingArgument(*value)) {
    if (!param.optional) {
      argumentIndex = givenIndex >= 0 ? givenIndex : static_cast<int>(i);
      return DISP_E_PARAMNOTOPTIONAL;
    }
    at[i] = param.hasDefault ? &param.defaultValue : &MissingArgumentMarker();
    return S_OK;
  }
  // A VARIANT parameter takes the argument as it came, by-reference flag and
  // all, as the callee may tell such values apart; one of the parameter's
  // own type (never a reference) is read as it is.
  if (param.type == VT_VARIANT || value->Type() == param.type) {
    at[i] = value;
    return S_OK;
  }
  Variant& coerced = Hold();
  const HRESULT hr = ChangeType(coerced, *value, param.type);
  if (Failed(hr)) {
    argumentIndex = givenIndex;
    return hr;
  }
  at[i] = &coerced;
  return S_OK;
}

HRESULT BoundArguments::Bind(const MemberInfo& member, const CallArguments& args, int& argumentIndex) {
  argumentIndex = -1;
  const std::size_t count = member.params.size();
  count_ = 0;
  if (args.positional.size() > count) return DISP_E_BADPARAMCOUNT;
  if (count == 0) return args.named.empty() ? S_OK : DISP_E_PARAMNOTFOUND;
  if (count > kInPlaceParams) many_.assign(count, nullptr);
  if (args.named.empty() && args.positional.size() == count) {
    // Every parameter given by position, in order (a put's value is then
    // the last parameter as well): the usual call.
    for (std::size_t i = 0; i < count; ++i) {
      const HRESULT hr = BindOne(member.params[i], i, &args.positional[i], static_cast<int>(i), argumentIndex);
      if (Failed(hr)) return hr;
    }
    count_ = count;
    return S_OK;
  }
  const Variant** given = At();
  std::fill(given, given + count, nullptr);
  // Where each given value came from, for the error's argument index.
  std::array<int, kInPlaceParams> inPlaceIndex;
  std::vector<int> manyIndex(count > kInPlaceParams ? count : 0);
  int* givenIndex = count > kInPlaceParams ? manyIndex.data() : inPlaceIndex.data();
  std::fill(givenIndex, givenIndex + count, -1);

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
    given[position] = &args.named[n].second;
    givenIndex[position] = index;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const HRESULT hr = BindOne(member.params[i], i, given[i], givenIndex[i], argumentIndex);
    if (Failed(hr)) return hr;
  }
  count_ = count;
  return S_OK;
}

}  // namespace quel
