/*
 * Turns percentile entries into the typed task user fields that receive their values;
 * AddPercentileTaskFields relies on GetPercentileFieldType for the type.
 */
#include "document/risk/risk_percentile_fields.h"

#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"

namespace quel {

int GetPercentileFieldType(int measure) {
  switch (measure) {
    case kPercentileStart:
      return kFieldTypeStartDate;
    case kPercentileFinish:
      return kFieldTypeFinishDate;
    case kPercentileCost:
      return kFieldTypeCost;
    case kPercentileDuration:
    case kPercentileFloat:
      return kFieldTypeDuration;
    default:
      return 0;
  }
}

void AddPercentileTaskFields(CTaskFields& fields, std::span<const CRiskPercentileEntry> entries) {
  for (const CRiskPercentileEntry& entry : entries) {
    const int type = GetPercentileFieldType(entry.kind);
    // Type 0 marks an unknown measure, whose entry is passed over; entries that give the same
    // field name share one field.
    if (type != 0) fields.FindOrAddUserField(entry.GetFieldName(), type);
  }
}

}  // namespace quel
