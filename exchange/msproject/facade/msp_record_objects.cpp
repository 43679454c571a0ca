#include <cmath>

#include "core/text.h"
#include "exchange/msproject/facade/msp_assignment_objects.h"
#include "exchange/msproject/facade/msp_calendar_objects.h"
#include "exchange/msproject/facade/msp_custom_fields.h"
#include "exchange/msproject/facade/msp_field_texts.h"
#include "exchange/msproject/facade/msp_link_objects.h"
#include "exchange/msproject/facade/msp_project_objects.h"
#include "exchange/msproject/facade/msp_split_parts.h"
#include "exchange/msproject/facade/msp_task_fields.h"
#include "exchange/msproject/facade/scheduling/msp_task_progress.h"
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
constexpr DispId kTaskBaselineStart = 188743723;
constexpr DispId kTaskBaselineFinish = 188743724;
constexpr DispId kTaskCalendarName = 188744082;
constexpr DispId kTaskExternalPredecessors = 188744070;
constexpr DispId kTaskSplitParts = 188743906;
constexpr DispId kTaskSplit = 415;
constexpr DispId kTaskPredecessorTasks = 188743821;
constexpr DispId kTaskDependencies = 188744125;
constexpr DispId kTaskAssignments = 188743886;
constexpr DispId kResourceBaseCalendar = 205520901;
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

// The task's first baseline (Number 0), made when `create`.
XmlElement* FirstBaseline(XmlElement& task, bool create) {
  for (XmlElement& child : task.children)
    if (child.name == "Baseline" && ChildText(child, "Number") == "0") return &child;
  if (!create) return nullptr;
  XmlElement& baseline = InsertChildInOrder(task, "Baseline");
  baseline.AppendChild("Number", "0");
  return &baseline;
}

// Sets a baseline's value where the schema orders it.
void SetBaselineText(XmlElement& baseline, std::string_view element, std::string_view text) {
  static constexpr std::string_view kOrder[] = {"TimephasedData", "Number", "Interim", "Start", "Finish",
                                                "Duration", "DurationFormat", "EstimatedDuration", "Work", "Cost"};
  const auto rank = [](std::string_view name) {
    for (std::size_t i = 0; i < std::size(kOrder); ++i)
      if (kOrder[i] == name) return static_cast<int>(i);
    return static_cast<int>(std::size(kOrder));
  };
  if (XmlElement* existing = baseline.FindChild(element)) {
    existing->text = std::string(text);
    return;
  }
  std::size_t position = 0;
  while (position < baseline.children.size() && rank(baseline.children[position].name) <= rank(element)) ++position;
  baseline.InsertChild(position, std::string(element), std::string(text));
}

// The calendar element of that UID, or of that name among the base calendars.
const XmlElement* CalendarWhere(const MspProjectFile& file, std::string_view element, std::string_view value) {
  const XmlElement* calendars = file.Collection("Calendars");
  if (!calendars) return nullptr;
  for (const XmlElement& calendar : calendars->children)
    if (calendar.name == "Calendar" && ChildText(calendar, element) == value &&
        (element != "Name" || ChildText(calendar, "IsBaseCalendar") == "1"))
      return &calendar;
  return nullptr;
}

// "Project2.xml\\12,Other.xml\\3": the task's links to tasks of other projects.
std::string ExternalPredecessorsText(const XmlElement& task) {
  std::string text;
  for (const XmlElement& link : task.children) {
    if (link.name != "PredecessorLink" || ChildText(link, "CrossProject") != "1") continue;
    if (!text.empty()) text += ',';
    text += ChildText(link, "CrossProjectName");
  }
  return text;
}

}  // namespace

HRESULT MspTaskObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  XmlElement& task = project_->TaskRecord(record_);
  const bool put = member.kind == InvokeKind::PropertyPut;
  if (put && IsMspProgressField(member.id)) {
    std::string error;
    return PutMspTaskProgress(*project_, task, member.id, args.back(), error) ? S_OK : Fail(kMspErrorArgument, error);
  }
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
    case kTaskBaselineStart:
    case kTaskBaselineFinish: {
      const std::string_view element = member.id == kTaskBaselineStart ? "Start" : "Finish";
      if (!put) {
        const XmlElement* baseline = FirstBaseline(task, false);
        double date = 0;
        result = baseline && ParseMspDateTime(ChildText(*baseline, element), date) ? Variant::Date(date)
                                                                                    : Variant::Text("NA");
        return S_OK;
      }
      std::string text;
      if (!StoredText(args.back(), MspFieldKind::Date, text))
        return Fail(kMspErrorArgument, "The argument value is not valid.");
      SetBaselineText(*FirstBaseline(task, true), element, text);
      return S_OK;
    }
    case kTaskCalendarName: {
      if (!put) {
        const XmlElement* calendar = CalendarWhere(project_->File(), "UID", ChildText(task, "CalendarUID"));
        result = Variant::Text(calendar && ChildText(task, "CalendarUID") != "-1"
                                   ? std::string(ChildText(*calendar, "Name"))
                                   : std::string("None"));
        return S_OK;
      }
      const std::string name = ArgumentText(args.back());
      if (name.empty() || name == "None") {
        SetChildText(task, "CalendarUID", "-1");
        return S_OK;
      }
      const XmlElement* calendar = CalendarWhere(project_->File(), "Name", name);
      if (!calendar) return Fail(kMspErrorArgument, "The argument value is not valid.");
      SetChildText(task, "CalendarUID", ChildText(*calendar, "UID"));
      return S_OK;
    }
    case kTaskExternalPredecessors: result = Variant::Text(ExternalPredecessorsText(task)); return S_OK;
    case kTaskSplit: {
      std::string error;
      if (args.size() < 2) return Fail(kMspErrorArgument, "The argument value is not valid.");
      return SplitMspTaskOnItsCalendar(*project_, task, args[0], args[1], error) ? S_OK : Fail(kMspErrorArgument, error);
    }
    case kTaskSplitParts:
      result = Variant::Object(Ref<Dispatch>(new MspSplitPartsObject(application_, project_, MspSplitParts(task))));
      return S_OK;
    case kTaskPredecessorTasks:
      result = Variant::Object(Ref<Dispatch>(
          new MspTaskListObject(application_, project_, MspPredecessorRecords(*project_, record_))));
      return S_OK;
    case kTaskDependencies:
      result = Variant::Object(Ref<Dispatch>(new MspTaskDependenciesObject(application_, project_, record_)));
      return S_OK;
    case kTaskAssignments:
      result = Variant::Object(Ref<Dispatch>(new MspAssignmentsObject(application_, project_, record_)));
      return S_OK;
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
  if (!PutBuiltIn(task, *field, args.back())) return Fail(kMspErrorArgument, "The argument value is not valid.");
  if (field->element == "OutlineLevel") project_->OutlineChanged();
  return S_OK;
}

HRESULT MspTaskObject::GetField(long field, Variant& result) {
  std::string text;
  if (!TaskFieldText(project_->TaskRecord(record_), static_cast<std::int32_t>(field), project_->Units(), text))
    return Fail(kMspErrorArgument, "The argument value is not valid.");
  result = Variant::Text(std::move(text));
  return S_OK;
}

HRESULT MspTaskObject::SetField(long field, const std::string& text) {
  // A progress duration written as text keeps the task's other progress
  // values in step, as a write of its property does.
  if (IsMspProgressField(field)) {
    const MspTaskField* known = FindMspTaskField(static_cast<std::int32_t>(field));
    if (known && known->form == MspValueForm::Duration) {
      double minutes = 0;
      XmlElement& task = project_->TaskRecord(record_);
      if (!ParseTaskDurationText(task, text, project_->Units(), minutes))
        return Fail(kMspErrorArgument, "The argument value is not valid.");
      std::string error;
      return PutMspTaskProgress(*project_, task, field, Variant::R8(minutes), error) ? S_OK
                                                                                    : Fail(kMspErrorArgument, error);
    }
  }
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
    case 205520900:
      if (put) {
        std::string text;
        if (!StoredText(args.back(), MspFieldKind::Number, text) || ArgumentNumber(args.back(), -1) < 0)
          return Fail(kMspErrorArgument, "The argument value is not valid.");
        SetChildText(resource, "MaxUnits", text);
      } else {
        result = Variant::R8(number("MaxUnits", 1));
      }
      return S_OK;
    case kResourceBaseCalendar: {
      // A resource's own calendar is based on a base calendar; a resource
      // may also use a base calendar directly.
      const MspProjectFile& file = project_->File();
      if (!put) {
        const XmlElement* calendar = CalendarWhere(file, "UID", ChildText(resource, "CalendarUID"));
        if (calendar && ChildText(*calendar, "IsBaseCalendar") != "1")
          calendar = CalendarWhere(file, "UID", ChildText(*calendar, "BaseCalendarUID"));
        result = Variant::Text(calendar ? std::string(ChildText(*calendar, "Name")) : std::string());
        return S_OK;
      }
      const XmlElement* base = CalendarWhere(file, "Name", ArgumentText(args.back()));
      if (!base) return Fail(kMspErrorArgument, "The argument value is not valid.");
      SetChildText(resource, "CalendarUID", ChildText(*base, "UID"));
      return S_OK;
    }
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
    case 205520915:
      if (put) {
        const long accrual = ArgumentInteger(args.back(), 0);
        if (accrual < 1 || accrual > 3) return Fail(kMspErrorArgument, "The argument value is not valid.");
        SetChildText(resource, "AccrueAt", std::to_string(accrual));
      } else {
        result = Variant::I4(static_cast<std::int32_t>(number("AccrueAt", 3)));
      }
      return S_OK;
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
