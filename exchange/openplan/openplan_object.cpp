#include "exchange/openplan/openplan_object.h"

#include "exchange/openplan/openplan_values.h"
#include "platform/automation/change_type.h"
#include "platform/automation/error_record.h"

namespace quel::openplan {

OpenPlanObject::OpenPlanObject(std::shared_ptr<OpenPlanSession> session, std::string_view name, std::string_view iid,
                               bool logged)
    : session_(std::move(session)), logged_(logged) {
  interface_.name = std::string(name);
  interface_.iid = std::string(iid);
}

InvokeResult OpenPlanObject::Invoke(DispId id, InvokeKind kind, CallArguments& args) {
  InvokeResult result;
  if (logged_) session_->Log(interface_.name + "." + std::to_string(id));
  std::vector<Variant> positional;
  positional.reserve(args.positional.size());
  for (const Variant& argument : args.positional) positional.push_back(argument.Deref());
  ClearErrorRecord();
  try {
    result.hr = IsObjectValid() ? Call(id, kind, positional, result.value)
                                : Fail(kOpenPlanErrorNoLongerValid, "The Open Plan object is no longer valid.");
  } catch (const OpenPlanSqlError& failure) {
    result.hr = Fail(kOpenPlanErrorFailed, failure.what());
  } catch (const std::out_of_range&) {
    result.hr = Fail(kOpenPlanErrorIndex, "Subscript out of range");
  }
  if (Failed(result.hr)) {
    result.error = TakeErrorRecord();
    result.value = Variant();
  }
  return result;
}

HRESULT OpenPlanObject::Fail(int number, std::string_view description) const {
  SetErrorRecord(ErrorRecord{interface_.iid, "Open Plan", std::string(description)});
  return MakeInterfaceError(number);
}

HRESULT OpenPlanObject::NotFound(DispId id) const {
  SetErrorRecord(ErrorRecord{interface_.iid, "Open Plan",
                             "Member not found: the Open Plan " + interface_.name + " has no member of dispatch id " +
                                 std::to_string(id) + "."});
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT OpenPlanObject::DateValue(const std::optional<std::string>& stored, std::string_view field,
                                  Variant& result) const {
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
