/*
 * Wraps late-bound calls on an automation object so that callers get a plain C++ value or an
 * exception, with no result code to check. Every call goes through Checked, which turns a failed
 * result into WeatherCallError; the typed getters read a property through Get and hand the value
 * to As, which converts it or throws the same error. Members builds on them to copy a collection
 * into a vector.
 */
#include "modules/weather/weather_host_calls.h"

#include "platform/automation/change_type.h"

namespace quel::weather {

namespace {

Variant Checked(Dispatch& object, std::string_view member, InvokeKind kind, std::vector<Variant> args) {
  InvokeResult result = CallMember(object, member, kind, std::move(args));
  if (Failed(result.hr))
    throw WeatherCallError(std::string(member), result.hr, result.error ? result.error->description : std::string());
  return std::move(result.value);
}

// A failed conversion carries the member's name as a failed call does, so the message tells which
// property held the unfit value.
Variant As(const Variant& value, VarType type, std::string_view member) {
  Variant converted;
  const HRESULT hr = ChangeType(converted, value, type);
  if (Failed(hr)) throw WeatherCallError(std::string(member), hr, "The value has no such form.");
  return converted;
}

}  // namespace

// An empty description gives "Count failed."; otherwise the text follows the name, as in "Count:
// The value has no such form."
WeatherCallError::WeatherCallError(std::string member, HRESULT code, std::string description)
    : std::runtime_error(description.empty() ? member + " failed." : member + ": " + description), code_(code) {}

Variant Get(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return Checked(object, member, InvokeKind::PropertyGet, std::move(args));
}

Ref<Dispatch> GetObject(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  const Variant value = Get(object, member, std::move(args));
  // The call itself can succeed and yield no object, so this case needs a result code of its own.
  if (value.ObjectValue() == nullptr) throw WeatherCallError(std::string(member), E_FAIL, "There is no such object.");
  return value.ObjectRef();
}

std::string GetText(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return As(Get(object, member, std::move(args)), VT_BSTR, member).TextValue();
}

double GetReal(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return As(Get(object, member, std::move(args)), VT_R8, member).RealValue();
}

std::int64_t GetInteger(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return As(Get(object, member, std::move(args)), VT_I4, member).IntValue();
}

bool GetBool(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return As(Get(object, member, std::move(args)), VT_BOOL, member).BoolValue();
}

void Put(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  Checked(object, member, InvokeKind::PropertyPut, std::move(args));
}

void PutRef(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  Checked(object, member, InvokeKind::PropertyPutRef, std::move(args));
}

Variant Call(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return Checked(object, member, InvokeKind::Method, std::move(args));
}

std::vector<Ref<Dispatch>> Members(Dispatch& collection) {
  const std::int64_t count = GetInteger(collection, "Count");
  std::vector<Ref<Dispatch>> members;
  // A negative count would become a huge size in the cast; here it reserves nothing and the loop
  // does not run.
  members.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (std::int64_t i = 1; i <= count; ++i)
    members.push_back(GetObject(collection, "Item", {Variant::I4(static_cast<std::int32_t>(i))}));
  return members;
}

}  // namespace quel::weather
