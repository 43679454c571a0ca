#include "model/fields/field_type_queries.h"

#include <algorithm>
#include <array>

#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"

namespace quel {

namespace {
// Actual, Finish, Early, Late and Baseline Finish, Interim Actual Finish,
// Risk Output - Mean Finish and Just In Time Finish.
constexpr std::array<int, 8> kBuiltInFinishDateFields = {13, 15, 17, 19, 21, 116, 140, 202};
}  // namespace

bool IsFinishDateField(int fieldId, const CTaskFields* fields) {
  if (std::find(kBuiltInFinishDateFields.begin(), kBuiltInFinishDateFields.end(), fieldId) !=
      kBuiltInFinishDateFields.end())
    return true;
  if (fields == nullptr || fieldId < kBuiltInFieldCount || fieldId >= fields->GetCount()) return false;
  return fields->GetField(fieldId).Type == kFieldTypeFinishDate;
}

int GetDatePositionField(int fieldId, const CTaskFields& fields) {
  if (fieldId < 0 || fieldId >= fields.GetCount()) return 0;
  return fields.GetField(fieldId).OfferDatePoint ? fieldId : 0;
}

}  // namespace quel
