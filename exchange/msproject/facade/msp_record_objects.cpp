#include <cmath>

#include "core/text.h"
#include "exchange/msproject/facade/msp_calendar_objects.h"
#include "exchange/msproject/facade/msp_custom_fields.h"
#include "exchange/msproject/facade/msp_field_texts.h"
#include "exchange/msproject/facade/msp_project_objects.h"
#include "exchange/msproject/facade/msp_task_fields.h"
#include "exchange/msproject/facade/msp_values.h"
#include "platform/automation/change_type.h"

namespace quel {
namespace {

constexpr DispId kTaskUniqueId = 0;
constexpr DispId kTaskGetField = 188743909;
constexpr DispId kTaskSetField = 188743910;
constexpr DispId kTaskBaselineCost = 188743686;
constexpr DispId kTaskUniquePredecessors = 188743775;
constexpr DispId kTaskProject = 188743764;
constexpr DispId kTaskSubprojectName = 188743706;
constexpr DispId kResourceStandardRate = 205520902;
constexpr DispId kResourceCalendar = 205521046;

// The form a custom field's value takes in the object model.
Variant CustomValue(const std::optional<std::string>& stored, MspFieldKind kind) {
  const std::string text = stored.value_or(std::string());
  switch (kind) {
    case MspFieldKind::Number:
    case MspFieldKind::Cost: {
      double value = 0;
      return Variant::R8(ParseMspNumber(text, value) ? value : 0.0);
    }
    case MspFieldKind::Duration: {
      double minutes = 0;
      return Variant::I4(ParseMspDuration(text, minutes) ? static_cast<std::int32_t>(std::lround(minutes)) : 0);
    }
    case MspFieldKind::Date:
    case MspFieldKind::Start:
    case MspFieldKind::Finish: {
      double date = 0;
      return ParseMspDateTime(text, date) ? Variant::Date(date) : Variant::Text("NA");
    }
    case MspFieldKind::Flag: return Variant::Bool(text == "1" || EqualsNoCase(text, "true"));
    default: return Variant::Text(text);
  }
}

// The stored text of a value the object model was given; false when the
// value does not convert.
bool StoredText(const Variant& given, MspFieldKind kind, std::string& text) {
  Variant converted;
  switch (kind) {
    case MspFieldKind::Number:
    case MspFieldKind::Cost:
      if (Failed(ChangeType(converted, given.Deref(), VT_R8)) || !std::isfinite(converted.RealValue())) return false;
      text = FormatMspNumber(converted.RealValue());
      return true;
    case MspFieldKind::Duration:
      if (Failed(ChangeType(converted, given.Deref(), VT_R8)) || !(std::fabs(converted.RealValue()) <= 1.0e9))
        return false;
      text = FormatMspDuration(converted.RealValue());
      return true;
    case MspFieldKind::Date:
    case MspFieldKind::Start:
    case MspFieldKind::Finish:
      if (Failed(ChangeType(converted, given.Deref(), VT_DATE))) return false;
      text = FormatMspDateTime(converted.RealValue());
      return !text.empty();
    case MspFieldKind::Flag:
      if (Failed(ChangeType(converted, given.Deref(), VT_BOOL))) return false;
      text = converted.BoolValue() ? "1" : "0";
      return true;
    default:
      if (Failed(ChangeType(converted, given.Deref(), VT_BSTR))) return false;
      text = converted.TextValue();
      return true;
  }
}

Variant BuiltInValue(const XmlElement& task, const MspTaskField& field) {
  const std::string_view text = ChildText(task, field.element);
  switch (field.form) {
    case MspValueForm::Integer: {
      long long value = 0;
      return Variant::I4(ParseMspInteger(text, value) ? static_cast<std::int32_t>(value) : 0);
    }
    case MspValueForm::Number: {
      double value = 0;
      return Variant::R8(ParseMspNumber(text, value) ? value : 0.0);
    }
    case MspValueForm::Boolean: return Variant::Bool(text == "1");
    case MspValueForm::Duration: {
      double minutes = 0;
      return Variant::I4(ParseMspDuration(text, minutes) ? static_cast<std::int32_t>(std::lround(minutes)) : 0);
    }
    case MspValueForm::Date: {
      double date = 0;
      return ParseMspDateTime(text, date) ? Variant::Date(date) : Variant::Text("NA");
    }
    default: return Variant::Text(std::string(text));
  }
}

bool PutBuiltIn(XmlElement& task, const MspTaskField& field, const Variant& given) {
  Variant converted;
  std::string text;
  switch (field.form) {
    case MspValueForm::Integer:
      if (Failed(ChangeType(converted, given.Deref(), VT_I4))) return false;
      text = std::to_string(converted.IntValue());
      break;
    case MspValueForm::Boolean:
      if (Failed(ChangeType(converted, given.Deref(), VT_BOOL))) return false;
      text = converted.BoolValue() ? "1" : "0";
      break;
    default: {
      const MspFieldKind kind = field.form == MspValueForm::Duration ? MspFieldKind::Duration
                                : field.form == MspValueForm::Date   ? MspFieldKind::Date
                                : field.form == MspValueForm::Number ? MspFieldKind::Number
                                                                     : MspFieldKind::Text;
      if (field.form == MspValueForm::Date && given.Deref().BaseType() == VT_BSTR && given.TextValue() == "NA") {
        RemoveChild(task, field.element);
        return true;
      }
      if (!StoredText(given, kind, text)) return false;
    }
  }
  SetChildText(task, field.element, text);
  return true;
}

// A rate per hour with the project's currency symbol where the project puts
// it (0 before, 1 after, 2 before with a space, 3 after with a space).
std::string StandardRateText(const XmlElement& project, double rate) {
  long long digits = 2;
  if (!ParseMspInteger(ChildText(project, "CurrencyDigits"), digits) || digits < 0 || digits > 6) digits = 2;
  long long position = 0;
  if (!ParseMspInteger(ChildText(project, "CurrencySymbolPosition"), position)) position = 0;
  const XmlElement* symbolElement = project.FindChild("CurrencySymbol");
  const std::string symbol = symbolElement ? std::string(ChildText(project, "CurrencySymbol")) : "$";
  const std::string amount = FormatMspFixed(rate, static_cast<int>(digits));
  switch (position) {
    case 1: return amount + symbol + "/hr";
    case 2: return symbol + " " + amount + "/hr";
    case 3: return amount + " " + symbol + "/hr";
    default: return symbol + amount + "/hr";
  }
}

double BaselineCost(const XmlElement& task) {
  for (const XmlElement& child : task.children) {
    if (child.name != "Baseline" || ChildText(child, "Number") != "0") continue;
    double cost = 0;
    return ParseMspNumber(ChildText(child, "Cost"), cost) ? cost : 0.0;
  }
  return 0.0;
}

}  // namespace

HRESULT MspTaskObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  XmlElement& task = project_->TaskRecord(record_);
  const bool put = member.kind == InvokeKind::PropertyPut;
  switch (member.id) {
    case kTaskUniqueId: {
      long long uid = 0;
      result = Variant::I4(ParseMspInteger(ChildText(task, "UID"), uid) ? static_cast<std::int32_t>(uid) : 0);
      return S_OK;
    }
    case kTaskGetField: return GetField(ArgumentInteger(args[0], 0), result);
    case kTaskSetField: return SetField(ArgumentInteger(args[0], 0), ArgumentText(args[1]));
    case kTaskBaselineCost: result = Variant::R8(BaselineCost(task)); return S_OK;
    case kTaskUniquePredecessors: result = Variant::Text(UniquePredecessorsText(task, project_->Units())); return S_OK;
    case kTaskProject: result = Variant::Text(project_->Name()); return S_OK;
    case kTaskSubprojectName: result = Variant::Text(std::string(ChildText(task, "SubprojectName"))); return S_OK;
    default: break;
  }
  const MspTaskField* field = FindMspTaskField(member.id);
  if (!field) return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
  if (IsMspCustomField(*field)) {
    if (!put) {
      result = CustomValue(MspFieldValue(task, field->constant), field->kind);
      return S_OK;
    }
    const Variant& given = args.back().Deref();
    if ((field->kind == MspFieldKind::Date || field->kind == MspFieldKind::Start ||
         field->kind == MspFieldKind::Finish) &&
        given.BaseType() == VT_BSTR && given.TextValue() == "NA") {
      RemoveMspFieldValue(task, field->constant);
      return S_OK;
    }
    std::string text;
    if (!StoredText(given, field->kind, text)) return Fail(kMspErrorArgument, "The argument value is not valid.");
    SetMspFieldValue(task, field->constant, text);
    return S_OK;
  }
  if (!put) {
    result = BuiltInValue(task, *field);
    return S_OK;
  }
  return PutBuiltIn(task, *field, args.back()) ? S_OK : Fail(kMspErrorArgument, "The argument value is not valid.");
}

HRESULT MspTaskObject::GetField(long field, Variant& result) {
  std::string text;
  if (!TaskFieldText(project_->TaskRecord(record_), static_cast<std::int32_t>(field), project_->Units(), text))
    return Fail(kMspErrorArgument, "The argument value is not valid.");
  result = Variant::Text(std::move(text));
  return S_OK;
}

HRESULT MspTaskObject::SetField(long field, const std::string& text) {
  return SetTaskFieldText(project_->TaskRecord(record_), static_cast<std::int32_t>(field), text, project_->Units())
             ? S_OK
             : Fail(kMspErrorArgument, "The argument value is not valid.");
}

HRESULT MspResourceObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  XmlElement& resource = project_->ResourceRecord(record_);
  const bool put = member.kind == InvokeKind::PropertyPut;
  const auto number = [&](std::string_view element, double defaultValue) {
    double value = defaultValue;
    if (!ParseMspNumber(ChildText(resource, element), value)) value = defaultValue;
    return value;
  };
  switch (member.id) {
    case 0: result = Variant::I4(static_cast<std::int32_t>(number("UID", 0))); return S_OK;
    case 205520896: result = Variant::I4(static_cast<std::int32_t>(number("ID", 0))); return S_OK;
    case 205520897:
      if (put) SetChildText(resource, "Name", ArgumentText(args.back()));
      else result = Variant::Text(std::string(ChildText(resource, "Name")));
      return S_OK;
    case 205520900: result = Variant::R8(number("MaxUnits", 1)); return S_OK;
    case 205520902:
      if (!put) {
        result = Variant::R8(number("StandardRate", 0));
        return S_OK;
      } else {
        std::string text;
        if (!StoredText(args.back(), MspFieldKind::Number, text))
          return Fail(kMspErrorArgument, "The argument value is not valid.");
        SetChildText(resource, "StandardRate", text);
        return S_OK;
      }
    case 205520914: result = Variant::R8(number("CostPerUse", 0)); return S_OK;
    case 205520915: result = Variant::I4(static_cast<std::int32_t>(number("AccrueAt", 3))); return S_OK;
    case 205521059: result = Variant::Bool(ChildText(resource, "CanLevel") != "0"); return S_OK;
    case 205521196: {
      // The file: 0 material, 1 work, 2 cost; the object model: 0 work, 1 material, 2 cost.
      if (!put) {
        const long type = static_cast<long>(number("Type", 1));
        result = Variant::I4(type == 1 ? 0 : type == 0 ? 1 : 2);
        return S_OK;
      }
      const long type = ArgumentInteger(args.back(), -1);
      if (type < 0 || type > 2) return Fail(kMspErrorArgument, "The argument value is not valid.");
      SetChildText(resource, "Type", std::to_string(type == 0 ? 1 : type == 1 ? 0 : 2));
      return S_OK;
    }
    case kResourceCalendar: {
      long long uid = -1;
      if (!ParseMspInteger(ChildText(resource, "CalendarUID"), uid)) uid = -1;
      result = Variant::Object(MspCalendarOfUid(application_, project_, uid));
      return S_OK;
    }
    case 205521043: {
      // A resource field's text is its property's value as text; the
      // standard rate reads as the rate table shows it ("$40.00/hr").
      const DispId field = static_cast<DispId>(ArgumentInteger(args[0], 0));
      if (field == 205521043 || field == 205521044) return Fail(kMspErrorArgument, "The argument value is not valid.");
      if (field == kResourceStandardRate) {
        result = Variant::Text(StandardRateText(project_->File().Root(), number("StandardRate", 0)));
        return S_OK;
      }
      CallArguments none;
      InvokeResult read = Invoke(field, InvokeKind::PropertyGet, none);
      Variant text;
      if (Failed(read.hr) || Failed(ChangeType(text, read.value, VT_BSTR)))
        return Fail(kMspErrorArgument, "The argument value is not valid.");
      result = text;
      return S_OK;
    }
    case 205521044: {
      const DispId field = static_cast<DispId>(ArgumentInteger(args[0], 0));
      if (field == 205521043 || field == 205521044) return Fail(kMspErrorArgument, "The argument value is not valid.");
      CallArguments value;
      value.positional.push_back(Variant::Text(ArgumentText(args[1])));
      InvokeResult written = Invoke(field, InvokeKind::PropertyPut, value);
      return Failed(written.hr) ? Fail(kMspErrorArgument, "The argument value is not valid.") : S_OK;
    }
    default: return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
  }
}

}  // namespace quel
