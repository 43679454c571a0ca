/*
 * Speeds up repeated calls of one member by keeping its dispatch id and argument array. Callers
 * fill the arguments, then use Call or a typed form of it, which converts the result. The
 * arguments survive the call, so only those that change need setting again.
 */
#include "modules/common/cached_member.h"

#include "platform/automation/change_type.h"

namespace quel {

namespace {

// A value already of the wanted type skips ChangeType; a by-reference one still goes through it.
Variant CachedConverted(const Variant& value, VarType type) {
  if (value.BaseType() == type && !value.IsByRef()) return value;
  Variant out;
  const HRESULT hr = ChangeType(out, value, type);
  if (Failed(hr)) throw AutomationFailure(hr, {}, {});
  return out;
}

}  // namespace

CachedMember::CachedMember(std::string_view member, InvokeKind kind) : member_(member), kind_(kind) {}

// Grows the array as needed: Arg(2) on an empty one creates positions 0 to 2. Growth can move the
// elements, so don't hold an earlier reference across it.
Variant& CachedMember::Arg(std::size_t position) {
  if (args_.positional.size() <= position) args_.positional.resize(position + 1);
  return args_.positional[position];
}

// Arg never shrinks the array, so a call with fewer arguments than the last needs this first.
void CachedMember::SetArgCount(std::size_t count) { args_.positional.resize(count); }

DispId CachedMember::IdFor(Dispatch& object) {
  const InterfaceInfo* described = &object.Interface();
  // Compares addresses only, so objects share the cached id when they return the same description
  // object.
  if (described != interface_) {
    DispId id = DISPID_UNKNOWN;
    const HRESULT hr = object.GetIDsOfNames(member_, id);
    if (Failed(hr)) throw AutomationFailure(hr, {}, {});
    // Set only after a successful lookup, so a failed one is tried again on the next call.
    interface_ = described;
    id_ = id;
  }
  return id_;
}

Variant CachedMember::Call(Dispatch& object) {
  InvokeResult result = object.Invoke(IdFor(object), kind_, args_);
  if (Failed(result.hr))
    throw AutomationFailure(result.hr, result.error ? result.error->source : std::string(),
                            result.error ? result.error->description : std::string());
  return std::move(result.value);
}

double CachedMember::Real(Dispatch& object) { return CachedConverted(Call(object), VT_R8).RealValue(); }

std::int32_t CachedMember::Long(Dispatch& object) {
  return static_cast<std::int32_t>(CachedConverted(Call(object), VT_I4).IntValue());
}

bool CachedMember::Bool(Dispatch& object) { return CachedConverted(Call(object), VT_BOOL).BoolValue(); }

}  // namespace quel
