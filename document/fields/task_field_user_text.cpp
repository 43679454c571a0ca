// Task field texts of user fields, and of the built-in fields whose values
// are stored like user fields: the stored value text shown by the field's
// value type.
#include <string>
#include <string_view>

#include "document/fields/task_field_reader.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/records/task_record.h"

namespace quel {

std::string TaskFieldReader::UserFieldRule(const Request& request, const CTask& task) const {
  const CTaskField* field = nullptr;
  const CTaskFieldAssigned* value = FindTaskUserFieldValue(sources_.fields, request.fieldId, task, &field);
  if (value == nullptr) return {};
  const std::string_view text = value->GetValue();
  // Values are stored with the point, whatever the plan's separators; a
  // text that is not a number reads as 0.
  const auto number = [&] { return sources_.numbers.TextToDouble(text); };
  switch (field->Type) {
    case kFieldTypeStartDate:
    case kFieldTypeFinishDate:
      return DateValueText(request, TruncateFieldNumber(number()), field->Type == kFieldTypeFinishDate);
    case kFieldTypeDuration: return DurationValueText(request, TruncateFieldNumber(number()), task.Calendar);
    case kFieldTypeInteger: return IntegerValueText(request, TruncateFieldNumber(number()));
    case kFieldTypeNumber:
    case kFieldTypeCost: return NumberValueText(request, number());
    case kFieldTypeCode: {
      if (request.format != 1) return std::string(text);
      std::string code(text);
      const int index = field->FindCodeValue(code);
      return index >= 0 ? field->GetCodeValueText(index) : std::string(text);
    }
    default: return std::string(text);
  }
}

}  // namespace quel
