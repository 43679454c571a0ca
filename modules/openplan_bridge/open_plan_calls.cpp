/*
 * Turns raw dispatch calls into typed results or an AutomationFailure. A typed reader goes through
 * OpGet or OpCall to Invoked, which makes the call and checks its code, and then through
 * ConvertedTo, which changes the result to the wanted type. The object readers skip the conversion
 * and test the variant's type instead. No state is kept between calls, so a caller has just the
 * one exception type to handle for a failed call, a failed conversion or an absent object.
 */
#include "modules/openplan_bridge/open_plan_calls.h"

#include <utility>

#include "platform/automation/change_type.h"
#include "platform/automation/result_text.h"

namespace quel::openplan {
namespace {

// The error's own source and description are used when the call supplied them. An empty
// description falls back to the code's meaning, and "Open Plan" stands in as source only when
// there is no error record.
Variant Invoked(Dispatch& object, DispId id, InvokeKind kind, std::vector<Variant> args) {
  CallArguments arguments;
  arguments.positional = std::move(args);
  InvokeResult result = object.Invoke(id, kind, arguments);
  if (Failed(result.hr)) {
    std::string description = result.error ? result.error->description : std::string();
    if (description.empty()) description = ResultCodeMeaning(result.hr);
    throw AutomationFailure(result.hr, result.error ? result.error->source : std::string("Open Plan"), description);
  }
  return std::move(result.value);
}

// Deref comes first so that a value returned by reference is converted from what it refers to.
Variant ConvertedTo(const Variant& value, VarType type) {
  Variant out;
  const HRESULT hr = ChangeType(out, value.Deref(), type);
  if (Failed(hr)) throw AutomationFailure(hr, "Open Plan", ResultCodeMeaning(hr));
  return out;
}

}  // namespace

Variant OpGet(Dispatch& object, DispId id, std::vector<Variant> args) {
  return Invoked(object, id, InvokeKind::PropertyGet, std::move(args));
}

Variant OpCall(Dispatch& object, DispId id, std::vector<Variant> args) {
  return Invoked(object, id, InvokeKind::Method, std::move(args));
}

std::string OpText(Dispatch& object, DispId id, std::vector<Variant> args) {
  return ConvertedTo(OpGet(object, id, std::move(args)), VT_BSTR).TextValue();
}

std::int32_t OpLong(Dispatch& object, DispId id, std::vector<Variant> args) {
  return static_cast<std::int32_t>(ConvertedTo(OpGet(object, id, std::move(args)), VT_I4).IntValue());
}

// Converted to VT_I2 first, so the cast back from IntValue has nothing left to cut off.
std::int16_t OpShort(Dispatch& object, DispId id, std::vector<Variant> args) {
  return static_cast<std::int16_t>(ConvertedTo(OpGet(object, id, std::move(args)), VT_I2).IntValue());
}

double OpReal(Dispatch& object, DispId id, std::vector<Variant> args) {
  return ConvertedTo(OpGet(object, id, std::move(args)), VT_R8).RealValue();
}

double OpDate(Dispatch& object, DispId id, std::vector<Variant> args) {
  return ConvertedTo(OpGet(object, id, std::move(args)), VT_DATE).RealValue();
}

// Unlike the other typed readers this invokes a method, not a property; LoginToOpenPlan uses it
// for the login call.
bool OpBool(Dispatch& object, DispId id, std::vector<Variant> args) {
  return ConvertedTo(OpCall(object, id, std::move(args)), VT_BOOL).BoolValue();
}

// A result that is not an object type gives null here, while a failed call still throws.
Ref<Dispatch> OpObjectOrNull(Dispatch& object, DispId id, std::vector<Variant> args) {
  const Variant value = OpGet(object, id, std::move(args));
  if (value.BaseType() != VT_DISPATCH && value.BaseType() != VT_UNKNOWN) return Ref<Dispatch>();
  return Ref<Dispatch>(value.ObjectValue());
}

// Adds the null check, so callers may dereference the result at once, as in the chained calls of
// ImportCalendar.
Ref<Dispatch> OpObject(Dispatch& object, DispId id, std::vector<Variant> args) {
  Ref<Dispatch> found = OpObjectOrNull(object, id, std::move(args));
  if (!found) throw AutomationFailure(E_POINTER, "Open Plan", "Object variable not set");
  return found;
}

Dispatch& Must(const Ref<Dispatch>& object) {
  if (!object) throw AutomationFailure(E_POINTER, "Open Plan", "Object variable not set");
  return *object;
}

std::string FailureText(const AutomationFailure& failure) {
  return failure.Description().empty() ? ResultCodeMeaning(failure.Code()) : failure.Description();
}

}  // namespace quel::openplan
