// The task wrapper's user fields, notes texts, settings kept in notes and
// new links.
#include <string_view>

#include "automation/binding/ccom_helper.h"
#include "automation/binding/ghost_task.h"
#include "automation/binding/task_wrapper.h"
#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "core/text/ini_text.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "platform/automation/change_type.h"
#include "platform/automation/variant.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

// A section or entry holding one of these would start a header or a line
// of its own and so break the notes text's other settings.
bool BreaksIniLines(std::string_view text, std::string_view alsoRefused) {
  // The second set varies with the part being checked. An empty set matches nothing, so a
  // setting's value is tested for line breaks alone.
  return text.find_first_of("\r\n") != std::string_view::npos ||
         text.find_first_of(alsoRefused) != std::string_view::npos;
}

}  // namespace

// Hands out a pointer into the task record itself, so writing through it changes the task
// directly. Use it at once and do not keep it across calls that may change the task list. Both
// failures set the error before null comes back, so callers just return false.
std::string* CTaskWrapper::NotesText(int which) {
  CTask* task = GetTask();
  if (task == nullptr) {
    Refuse(kErrorTaskNotValid, kStrAutomationTaskNotValid);
    return nullptr;
  }
  // 0 selects Notes1 and 1 selects Notes2; the missing task is reported first, even when this
  // number is wrong too.
  if (which != 0 && which != 1) {
    OutOfRange();
    return nullptr;
  }
  return which == 0 ? &task->Notes1 : &task->Notes2;
}

// ---- User fields -------------------------------------------------------------------

bool CTaskWrapper::GetUserField(const std::string& name, Variant& value) {
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  int id = -1;
  if (!plan->GetTaskFields().FindUserFieldByName(id, name))
    return Refuse(kErrorTaskFieldMissing, kStrAutomationTaskFieldMissing);
  std::string text;
  // The value is fetched as the field's text and then parsed back according to the field type, so
  // the result depends on the plan's own reading of dates and numbers.
  CCOMHelper::GetFieldText(*plan, index_, id, text);
  switch (plan->GetTaskFields().GetField(id).Type) {
    case kFieldTypeText:
    case kFieldTypeCode:
      value = Variant::Text(std::move(text));
      break;
    case kFieldTypeStartDate:
    case kFieldTypeFinishDate: {
      // Each date field in its own sense: a finish is the end of its period.
      const bool finish = plan->GetTaskFields().GetField(id).Type == kFieldTypeFinishDate;
      int date = 0;
      // An empty text, one that does not parse and a plan date of 0 all end as the date 0.0, not
      // as an error.
      const bool read = !text.empty() && plan->ParseDate(text, date, finish) && date != 0;
      value = Variant::Date(read ? plan->GetDates().DateToOleDate(date, finish, true).GetValue() : 0.0);
      break;
    }
    case kFieldTypeDuration:
    case kFieldTypeInteger:
      // The cast to a 32-bit integer drops a fraction instead of rounding it, so 2.7 would come
      // back as 2.
      value = Variant::I4(static_cast<std::int32_t>(plan->ParseNumber(text, true)));
      break;
    case kFieldTypeNumber:
    case kFieldTypeCost:
      value = Variant::R8(plan->ParseNumber(text, true));
      break;
    // A field type not listed above still counts as a successful read, with a default-constructed
    // value.
    default:
      value = Variant();
      break;
  }
  return true;
}

bool CTaskWrapper::SetUserField(const std::string& name, const Variant& value, bool& converted) {
  // Stays true for every failure except the conversion to text below, so the caller can tell a
  // value of an unusable type from a refused one.
  converted = true;
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  int id = -1;
  if (!plan->GetTaskFields().FindUserFieldByName(id, name))
    return Refuse(kErrorTaskFieldMissing, kStrAutomationTaskFieldMissing);
  Variant text;
  if (ChangeType(text, value, VT_BSTR) != S_OK) {
    converted = false;
    return false;
  }
  // The field keeps what it cannot read as 0; a script is told instead.
  const int type = plan->GetTaskFields().GetField(id).Type;
  double number = 0.0;
  // Integer, number and cost texts are tested before the write. Texts for the other types go
  // straight on, and any refusal then comes from the write itself.
  if ((type == kFieldTypeInteger || type == kFieldTypeNumber || type == kFieldTypeCost) &&
      !plan->GetNumberFormat().TryParseNumber(text.TextValue(), number)) {
    errorNumber_ = kErrorFieldValueInvalid;
    errorText_ = LoadResString(kStrAutomationValueInvalid);
    return false;
  }
  // A date value is written as a date rather than through the text made above, so it does not
  // depend on how that text would be read back. 0.0 is passed on as valid without asking
  // OleDateTime.
  if (value.BaseType() == VT_DATE) {
    const double date = value.Deref().RealValue();
    errorNumber_ = CCOMHelper::SetFieldDate(*plan, index_, id, date, date == 0.0 || OleDateTime(date).IsValid(),
                                            errorText_);
  } else {
    errorNumber_ = CCOMHelper::SetFieldText(*plan, index_, id, text.TextValue(), errorText_);
  }
  // Changed runs only after a write that returned 0, so a refused value does not report a change.
  return errorNumber_ == 0 && Changed(false, false);
}

// ---- Notes and the settings kept in them -------------------------------------------

bool CTaskWrapper::GetNotes(int which, std::string& text) {
  std::string* notes = NotesText(which);
  if (notes == nullptr) return false;
  text = *notes;
  return true;
}

bool CTaskWrapper::SetNotes(int which, const std::string& text) {
  std::string* notes = NotesText(which);
  if (notes == nullptr) return false;
  *notes = text;
  return Changed(false, false);
}

bool CTaskWrapper::SaveCustomSetting(int which, const std::string& section, const std::string& entry,
                                     const std::string& value) {
  std::string* notes = NotesText(which);
  if (notes == nullptr) return false;
  // The refused characters differ by part: a section may hold neither bracket, and an entry may
  // hold neither an opening bracket nor an equals sign. An entry "a=b" is therefore refused, while
  // a value "a=b" passes. The section must not be empty, but the entry may be.
  if (section.empty() || BreaksIniLines(section, "[]") || BreaksIniLines(entry, "[=") ||
      BreaksIniLines(value, ""))
    return OutOfRange();
  // The edit works on a copy, so the task's notes are replaced in one step once the new text is
  // complete.
  std::string written = *notes;
  // Without an entry name the value is ignored, and the writer receives an empty one.
  SetIniTextValue(written, section, entry, entry.empty() ? std::string_view() : std::string_view(value));
  *notes = std::move(written);
  return Changed(false, false);
}

bool CTaskWrapper::GetCustomSetting(int which, const std::string& section, const std::string& entry,
                                    const std::string& defaultValue, std::string& text) {
  std::string* notes = NotesText(which);
  if (notes == nullptr) return false;
  text = GetIniTextValue(*notes, section, entry, defaultValue);
  return true;
}

// ---- Links ---------------------------------------------------------------------------

bool CTaskWrapper::AddLink(int first, int second, int lag, int type, int lagType) {
  // Cleared first so that an error left by an earlier call is not taken for this one's.
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  // Both ranges include their end constants and are checked before the plan is asked, so a bad
  // type is reported as out of range and not as a link that could not be added.
  if (type < kLinkStartToStart || type > kLinkFinishToFinish || lagType < kLagAsValue || lagType > kLagAsPercent)
    return OutOfRange();
  if (!plan->AddLink(first, second, lag, type, false, lagType))
    return Refuse(kErrorTaskLinkNotAdded, kStrAutomationLinkNotAdded);
  // A new link passes true for both flags, where the field and notes changes above pass false.
  return Changed(true, true);
}

}  // namespace quel
