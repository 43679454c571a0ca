// The field accessors of the Microsoft Project wrapper: task custom fields
// by field constant (the task property whose dispatch id is the constant),
// each kind with its own constants, value form and default.
#include <cstdio>

#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/facade/msp_task_fields.h"
#include "platform/automation/change_type.h"

namespace quel {
namespace {

// A constant that FindMspTaskField does not know fits no kind, so the accessors treat it like a
// field of the wrong kind and make no call.
bool IsOfKind(int field, MspFieldKind kind) {
  const MspTaskField* info = FindMspTaskField(field);
  return info && info->kind == kind;
}

// The result goes where a method name is expected, so a log line also tells which task and field
// failed, for example "SetPjFieldText, Task Name - 'Dig', Field Number - '7'".
std::string FailureText(std::string_view member, const std::string& taskName, int field) {
  std::string text(member);
  text += ", Task Name - '";
  text += taskName;
  text += "', Field Number - '";
  text += std::to_string(field);
  text += "'";
  return text;
}

Variant DateDefault() {
  // VT_INT holding 0: the integer subtype the wrapper hands back for "no value".
  return Variant::I4(0);
}

}  // namespace

// The field constant itself serves as the dispatch id. Success is judged by whether Call gave
// anything back, not by what the variant holds, so a put that returns an empty variant still
// counts as 1.
int CMSPAutomation::SetFieldByConstant(Dispatch& task, std::string_view member, const std::string& taskName, int field,
                                       Variant value) {
  return Call(task, field, InvokeKind::PropertyPut, {std::move(value)}, FailureText(member, taskName, field)) ? 1 : 0;
}

// Gives nothing when the call failed; Call has then already reported the error, and the public
// getters only have to supply their default.
std::optional<Variant> CMSPAutomation::GetFieldByConstant(Dispatch& task, std::string_view member,
                                                          const std::string& taskName, int field) {
  return Call(task, field, InvokeKind::PropertyGet, {}, FailureText(member, taskName, field));
}

int CMSPAutomation::SetPjFieldText(Dispatch& task, const std::string& taskName, int field, const std::string& value) {
  // A missing project or a field of another kind counts as nothing to write, not as a failure: the
  // result is 1 and no line is added. Callers cannot tell this from a completed write.
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Text)) return 1;
  return SetFieldByConstant(task, "SetPjFieldText", taskName, field, Variant::Text(value));
}

std::string CMSPAutomation::GetPjFieldText(Dispatch& task, const std::string& taskName, int field) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Text)) return {};
  const std::optional<Variant> value = GetFieldByConstant(task, "GetPjFieldText", taskName, field);
  Variant text;
  // A value that cannot be converted to text gives the same empty string as a failed call, but
  // this step adds no line to the collector.
  return value && Succeeded(ChangeType(text, *value, VT_BSTR)) ? text.TextValue() : std::string();
}

int CMSPAutomation::SetPjFieldNum(Dispatch& task, const std::string& taskName, int field, double value) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Number)) return 1;
  return SetFieldByConstant(task, "SetPjFieldNum", taskName, field, Variant::R8(value));
}

double CMSPAutomation::GetPjFieldNum(Dispatch& task, const std::string& taskName, int field) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Number)) return 0.0;
  const std::optional<Variant> value = GetFieldByConstant(task, "GetPjFieldNum", taskName, field);
  Variant number;
  // Project may hand the number back in another variant type, so it is converted before RealValue
  // reads it; 0.0 therefore means a stored zero, a failed call or a failed conversion.
  return value && Succeeded(ChangeType(number, *value, VT_R8)) ? number.RealValue() : 0.0;
}

int CMSPAutomation::SetPjFieldDur(Dispatch& task, const std::string& taskName, int field, int subUnits) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Duration)) return 1;
  // The plan keeps durations in sub-units and Project takes minutes, so the value is converted
  // before it is put.
  return SetFieldByConstant(task, "SetPjFieldDur", taskName, field, Variant::I4(SubUnitsToMinutes(subUnits)));
}

std::int32_t CMSPAutomation::GetPjFieldDur(Dispatch& task, const std::string& taskName, int field) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Duration)) return 0;
  const std::optional<Variant> value = GetFieldByConstant(task, "GetPjFieldDur", taskName, field);
  Variant minutes;
  // The number is returned in minutes as read, without a conversion back to the sub-units that
  // SetPjFieldDur takes.
  return value && Succeeded(ChangeType(minutes, *value, VT_I4)) ? static_cast<std::int32_t>(minutes.IntValue()) : 0;
}

int CMSPAutomation::SetPjFieldCost(Dispatch& task, const std::string& taskName, int field, double value) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Cost)) return 1;
  return SetFieldByConstant(task, "SetPjFieldCost", taskName, field, Variant::R8(value));
}

double CMSPAutomation::GetPjFieldCost(Dispatch& task, const std::string& taskName, int field) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Cost)) return 0.0;
  const std::optional<Variant> value = GetFieldByConstant(task, "GetPjFieldCost", taskName, field);
  Variant cost;
  return value && Succeeded(ChangeType(cost, *value, VT_R8)) ? cost.RealValue() : 0.0;
}

// Unlike the start and finish setters, this one does not refuse a negative time but hands it on to
// MakeDateVariant.
int CMSPAutomation::SetPjFieldDate(Dispatch& task, const std::string& taskName, int field, int planTime) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Date)) return 1;
  return SetFieldByConstant(task, "SetPjFieldDate", taskName, field, MakeDateVariant(planTime, false));
}

Variant CMSPAutomation::GetPjFieldDate(Dispatch& task, const std::string& taskName, int field) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Date)) return DateDefault();
  // The variant is passed on in whatever type Project returned; callers must be ready for a date,
  // for text or for the integer 0 of the default.
  return GetFieldByConstant(task, "GetPjFieldDate", taskName, field).value_or(DateDefault());
}

int CMSPAutomation::SetPjFieldStartDate(Dispatch& task, const std::string& taskName, int field, int planTime) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Start)) return 1;
  // A negative time is refused before any call is made. No automation error exists to report, so
  // the line is added directly, and 0 tells the caller that the field was left alone. The
  // collector pointer may be null, in which case the refusal is silent.
  if (planTime < 0) {
    if (errors_) errors_->AddLine(FailureText("SetPjFieldStartDate", taskName, field));
    return 0;
  }
  return SetFieldByConstant(task, "SetPjFieldStartDate", taskName, field, MakeDateVariant(planTime, false));
}

Variant CMSPAutomation::GetPjFieldStartDate(Dispatch& task, const std::string& taskName, int field) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Start)) return DateDefault();
  return GetFieldByConstant(task, "GetPjFieldStartDate", taskName, field).value_or(DateDefault());
}

int CMSPAutomation::SetPjFieldFinishDate(Dispatch& task, const std::string& taskName, int field, int planTime) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Finish)) return 1;
  if (planTime < 0) {
    if (errors_) errors_->AddLine(FailureText("SetPjFieldFinishDate", taskName, field));
    return 0;
  }
  // The true flag asks MakeDateVariant for the finish form of the time; the start and plain date
  // setters pass false. Mixing them up would convert the time by the wrong rule.
  return SetFieldByConstant(task, "SetPjFieldFinishDate", taskName, field, MakeDateVariant(planTime, true));
}

Variant CMSPAutomation::GetPjFieldFinishDate(Dispatch& task, const std::string& taskName, int field) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Finish)) return DateDefault();
  return GetFieldByConstant(task, "GetPjFieldFinishDate", taskName, field).value_or(DateDefault());
}

int CMSPAutomation::SetPjFieldOutlineCode(Dispatch& task, const std::string& taskName, int field,
                                          const std::string& value) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::OutlineCode)) return 1;
  return SetFieldByConstant(task, "SetPjFieldOutlineCode", taskName, field, Variant::Text(value));
}

std::string CMSPAutomation::GetPjFieldOutlineCode(Dispatch& task, const std::string& taskName, int field) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::OutlineCode)) return {};
  const std::optional<Variant> value = GetFieldByConstant(task, "GetPjFieldOutlineCode", taskName, field);
  Variant text;
  return value && Succeeded(ChangeType(text, *value, VT_BSTR)) ? text.TextValue() : std::string();
}

// The caller's variant goes to Project unchanged, so the caller chooses its type.
int CMSPAutomation::SetPjFieldFlag(Dispatch& task, const std::string& taskName, int field, const Variant& value) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Flag)) return 1;
  return SetFieldByConstant(task, "SetPjFieldFlag", taskName, field, value);
}

// Without a value the result is the integer 0 used for dates, not a boolean, so test it by value
// rather than by type.
Variant CMSPAutomation::GetPjFieldFlag(Dispatch& task, const std::string& taskName, int field) {
  if (!HasProject() || !IsOfKind(field, MspFieldKind::Flag)) return DateDefault();
  return GetFieldByConstant(task, "GetPjFieldFlag", taskName, field).value_or(DateDefault());
}

// Edits one column of a task table through the application. Without a project it returns 0,
// whereas the field setters return 1 in that case.
int CMSPAutomation::TableEdit(const std::string& table, bool create, const std::string& fieldName, int align,
                              int width) {
  if (!HasProject()) return 0;
  // The arguments go by position, so every slot starts as omitted and only the needed ones are
  // filled. Slots 4, 14 and 17 stay omitted in both modes; shifting an index would silently set a
  // different option.
  std::vector<Variant> args(18, MspOmitted());
  // Automation represents true as -1, with all 16 bits set, not as 1.
  const Variant yes = Variant::I2(-1);
  const Variant no = Variant::I2(0);
  args[0] = Variant::Text(table);
  args[1] = yes;
  args[2] = create ? yes : no;
  args[3] = create ? yes : no;
  // The field name goes into slot 5 when creating and into slot 6 otherwise; the other of the two
  // stays omitted.
  args[create ? 5 : 6] = Variant::Text(fieldName);
  args[7] = Variant::Text("");
  args[8] = Variant::I4(width);
  args[9] = Variant::I4(align);
  if (create) args[10] = yes;
  args[11] = yes;
  args[12] = Variant::I4(255);
  args[13] = Variant::I4(1);
  args[15] = Variant::I4(1);
  args[16] = no;
  const std::optional<Variant> done = Call(*application_, 401, InvokeKind::Method, std::move(args), "TableEdit");
  // Two things must hold for 1: the call went through and Project answered true. An answer of
  // false gives 0 without a line in the collector.
  return done && done->BoolValue() ? 1 : 0;
}

}  // namespace quel
