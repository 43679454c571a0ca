// Storing task values of user fields (and of the built-in fields stored the
// same way): the text checked and brought to its stored form by the
// field's type; and reading and writing user-field values by the field's
// name, for importers that know names rather than field ids.
#include "document/fields/user_field_values.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "core/dates/number_conversion.h"
#include "core/dates/numbers_dates.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/fields/task_field_reader.h"
#include "document/fields/task_field_writer.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

// A number as an Integer field stores it: toward zero, held to the int
// range (NaN gives 0).
long long TruncatedInteger(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  return static_cast<long long>(std::trunc(std::fmin(std::fmax(value, kLow), kHigh)));
}

// Gives the task's value of the field the text, or adds a new value.
void StoreUserFieldValue(CTask& task, const CTaskField& field, std::string text) {
  if (CTaskFieldAssigned* value = task.UserFieldValues.Find(field.Guid))
    value->SetValue(std::move(text));
  else
    task.UserFieldValues.Set(CTaskFieldAssigned(field, std::move(text)));
}

}  // namespace

int CBrenmoDoc::SetTaskUserFieldValue(CTask& task, int fieldId, std::string_view text, bool codeCheck,
                                      int durationUnit, bool showMessages, const TaskFieldColumn* column) {
  if (fieldId < 0 || fieldId >= parts_->taskFields_.GetCount()) return 0;
  const CTaskField& field = parts_->taskFields_.GetField(fieldId);
  if (text.empty()) {
    task.UserFieldValues.erase(field.Guid);
    return 0;
  }

  std::string stored;
  switch (field.Type) {
    case kFieldTypeStartDate:
    case kFieldTypeFinishDate: {
      int date = 0;
      if (!parts_->dates_.ParseDate(text, showMessages, field.Type == kFieldTypeFinishDate, date)) return 1;
      stored = IntToText(date);
      break;
    }
    case kFieldTypeDuration: {
      int subUnits = 0;
      if (!ParseDurationOnCalendar(subUnits, text, true, showMessages, task.Calendar, durationUnit)) return 1;
      stored = IntToText(subUnits);
      break;
    }
    case kFieldTypeInteger:
      stored = IntToText(TruncatedInteger(ParseNumber(text, true)));
      break;
    case kFieldTypeNumber:
    case kFieldTypeCost:
      // "%f" with the point, whatever the plan's separators.
      stored = FormatDouble(ParseNumber(text, true));
      break;
    case kFieldTypeCode:
      if (!codeCheck) {
        stored.assign(text);
        break;
      }
      if (column != nullptr && column->format == kCodeColumnShowsDescription) {
        const int index = field.FindCodeValueText(text);
        if (index >= 0) stored = field.GetCodeValue(index);
      } else {
        stored.assign(text);
        if (field.FindCodeValue(stored) < 0) stored.clear();
      }
      // A text that names no code value clears the task's value.
      if (stored.empty()) {
        task.UserFieldValues.erase(field.Guid);
        return 0;
      }
      break;
    default:
      stored.assign(text);
      break;
  }
  StoreUserFieldValue(task, field, std::move(stored));
  return 0;
}

// ---- By name ----------------------------------------------------------------------

std::string CBrenmoDoc::GetTaskUserFieldTextByName(const CTask& task, std::string_view name) const {
  int id = -1;
  if (!parts_->taskFields_.FindUserFieldByName(id, name)) return {};
  const TaskFieldReader reader(TaskFieldReaderSources{parts_->records_, parts_->calendars_, parts_->splits_, parts_->dates_, parts_->numberFormat_,
                                                      parts_->taskFields_, parts_->settings_, parts_->planInfo_, parts_->workingTime_, nullptr});
  return reader.GetTaskFieldText(id, task, -1, -1, false, 0);
}

int CBrenmoDoc::GetTaskUserDateByName(const CTask& task, std::string_view name) const {
  int id = -1;
  if (!parts_->taskFields_.FindUserFieldByName(id, name)) return 0;
  const TaskFieldReader reader(TaskFieldReaderSources{parts_->records_, parts_->calendars_, parts_->splits_, parts_->dates_, parts_->numberFormat_,
                                                      parts_->taskFields_, parts_->settings_, parts_->planInfo_, parts_->workingTime_, nullptr});
  return reader.GetTaskDateField(id, task, false, 0);
}

int CBrenmoDoc::SetTaskUserFieldTextByName(CTask& task, std::string_view name, int type, std::string_view text,
                                           bool codeCheck) {
  // A field without a name could never be found again.
  if (name.empty()) return 1;
  return SetTaskUserFieldText(task, parts_->taskFields_.FindOrAddUserField(name, type), text, codeCheck);
}

void CBrenmoDoc::SetTaskUserFieldIntByName(CTask& task, std::string_view name, int type, int value) {
  if (name.empty()) return;
  SetTaskUserFieldInt(task, parts_->taskFields_.FindOrAddUserField(name, type), value);
}

int CBrenmoDoc::SetTaskUserFieldText(CTask& task, int fieldId, std::string_view text, bool codeCheck) {
  return SetTaskUserFieldValue(task, fieldId, text, codeCheck, 0, false, nullptr);
}

void CBrenmoDoc::SetTaskUserFieldInt(CTask& task, int fieldId, int value) {
  if (fieldId < 0 || fieldId >= parts_->taskFields_.GetCount()) return;
  // Whatever the field's type, the plain decimal integer.
  StoreUserFieldValue(task, parts_->taskFields_.GetField(fieldId), IntToText(value));
}

}  // namespace quel
