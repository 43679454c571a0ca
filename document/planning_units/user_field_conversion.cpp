#include "document/planning_units/user_field_conversion.h"

#include <cstddef>

#include "core/dates/number_conversion.h"
#include "core/dates/numbers_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/records/task_record.h"

namespace quel {

void ConvertUserFieldValues(CTask& task, const UserDateConversion& date, const UserDurationConversion& duration) {
  for (std::size_t i = 0; i < task.UserFieldValues.size(); ++i) {
    const CTaskFieldAssigned& value = task.UserFieldValues[i];
    if (value.Value.empty()) continue;
    const int number = ParseIntPrefix(value.Value);
    if (date && (value.Type == kFieldTypeStartDate || value.Type == kFieldTypeFinishDate))
      task.UserFieldValues.SetTextAt(i, IntToText(date(number, value.Type == kFieldTypeFinishDate)));
    else if (duration && value.Type == kFieldTypeDuration)
      task.UserFieldValues.SetTextAt(i, IntToText(duration(number)));
  }
}

}  // namespace quel
