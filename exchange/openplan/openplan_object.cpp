/*
 * Runs the dispatch calls on Open Plan objects through one path: Invoke logs the call if asked to,
 * unwraps by-reference arguments, checks that the object is still valid and hands over to the
 * class's own Call. Call reports trouble by returning what Fail, NotFound or DateValue gives;
 * these leave the text in the error record, which Invoke then takes into the result. Database and
 * range exceptions are turned into the same kind of failure. The Argument functions turn missing
 * input into an empty text, a fallback or false.
 */
#include "exchange/openplan/openplan_object.h"

#include <algorithm>
#include <unordered_map>

#include "exchange/openplan/openplan_values.h"
#include "platform/automation/change_type.h"
#include "platform/automation/error_record.h"

namespace quel::openplan {

namespace {

const InterfaceInfo& SharedInterface(std::string_view name, std::string_view iid) {
  // Keyed by the static text's address; objects live on one thread.
  static std::unordered_map<const char*, InterfaceInfo> interfaces;
  // Map nodes do not move when the table grows, so the pointers that objects keep to an entry stay
  // valid.
  auto [it, added] = interfaces.try_emplace(iid.data());
  if (added) {
    it->second.name = std::string(name);
    it->second.iid = std::string(iid);
  }
  return it->second;
}

}  // namespace

OpenPlanObject::OpenPlanObject(std::shared_ptr<OpenPlanSession> session, std::string_view name, std::string_view iid,
                               bool logged)
    : session_(std::move(session)), interface_(&SharedInterface(name, iid)), logged_(logged) {}

InvokeResult OpenPlanObject::Invoke(DispId id, InvokeKind kind, CallArguments& args) {
  InvokeResult result;
  // Logged before the validity test, so refused calls appear as well.
  if (logged_) session_->Log(interface_->name + "." + std::to_string(id));
  // Arguments by reference are read as their values; most calls have none.
  std::vector<Variant> values;
  const bool byRef = std::any_of(args.positional.begin(), args.positional.end(),
                                 [](const Variant& argument) { return argument.IsByRef(); });
  if (byRef)
    for (const Variant& argument : args.positional) values.push_back(argument.Deref());
  std::vector<Variant>& positional = byRef ? values : args.positional;
  // Cleared first so that a failure that sets no record does not carry the text of an earlier one.
  ClearErrorRecord();
  try {
    result.hr = IsObjectValid() ? Call(id, kind, positional, result.value)
                                : Fail(kOpenPlanErrorNoLongerValid, "The Open Plan object is no longer valid.");
  } catch (const OpenPlanSqlError& failure) {
    result.hr = Fail(kOpenPlanErrorFailed, failure.what());
  } catch (const std::out_of_range&) {
    result.hr = Fail(kOpenPlanErrorIndex, "Subscript out of range");
  }
  // A value set before the failure is dropped: a failed call returns an empty Variant.
  if (Failed(result.hr)) {
    result.error = TakeErrorRecord();
    result.value = Variant();
  }
  return result;
}

HRESULT OpenPlanObject::Fail(int number, std::string_view description) const {
  SetErrorRecord(ErrorRecord{interface_->iid, "Open Plan", std::string(description)});
  return MakeInterfaceError(number);
}

HRESULT OpenPlanObject::NotFound(DispId id) const {
  SetErrorRecord(ErrorRecord{interface_->iid, "Open Plan",
                             "Member not found: the Open Plan " + interface_->name + " has no member of dispatch id " +
                                 std::to_string(id) + "."});
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT OpenPlanObject::DateValue(const std::optional<std::string>& stored, std::string_view field,
                                  Variant& result) const {
  // An unset field and an unreadable one fail with different numbers, 94 and 1001, so a caller can
  // tell them apart.
  if (!stored) return Fail(kOpenPlanErrorNull, "Invalid use of Null: the " + std::string(field) + " is not set");
  const std::optional<double> date = ParseIsoDate(*stored);
  if (!date) return Fail(kOpenPlanErrorFailed, "The " + std::string(field) + " \"" + *stored + "\" is not a date");
  result = Variant::Date(*date);
  return S_OK;
}

std::string ArgumentText(const std::vector<Variant>& args, std::size_t index) {
  if (index >= args.size()) return {};
  Variant text;
  if (Failed(ChangeType(text, args[index], VT_BSTR))) return {};
  return text.TextValue();
}

// The collections pass a fallback of 0, which lies before their first position, so a missing or
// unconvertible argument becomes a range failure there.
long ArgumentLong(const std::vector<Variant>& args, std::size_t index, long fallback) {
  if (index >= args.size()) return fallback;
  Variant number;
  if (Failed(ChangeType(number, args[index], VT_I4))) return fallback;
  return static_cast<long>(number.IntValue());
}

bool ArgumentIsText(const std::vector<Variant>& args, std::size_t index) {
  return index < args.size() && args[index].BaseType() == VT_BSTR;
}

}  // namespace quel::openplan
