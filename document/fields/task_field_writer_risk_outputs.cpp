// The risk outputs a task keeps from the last analysis, written back as
// text by importers and undo.
#include <cstdint>

#include "document/brenmo_doc.h"
#include "document/fields/task_field_writer_risks.h"
#include "model/records/plan_records.h"

namespace quel {

namespace {

constexpr int kFieldMeanStart = 139;
constexpr int kFieldMeanFinish = 140;

// The number member of an output field; null for the date fields.
double* NumberOutput(CTask& task, int fieldId) {
  switch (fieldId) {
    case 106: return &task.CriticalityIndex;
    case 141: return &task.MeanDuration;
    case 142: return &task.DurationStdDeviation;
    case 143: return &task.DurationSensitivity;
    case 144: return &task.MeanCost;
    case 145: return &task.CostStdDeviation;
    case 146: return &task.CostSensitivity;
    case 148: return &task.DurationCruciality;
    case 149: return &task.PercentageTaskExisted;
    case 179: return &task.ScheduleSensitivityIndex;
    default: return nullptr;
  }
}

}  // namespace

TaskFieldRuleEnd WriteRiskOutputField(TaskFieldWrite& write) {
  CTask& task = *write.task;
  if (write.fieldId == kFieldMeanStart || write.fieldId == kFieldMeanFinish) {
    // Both are read as start dates.
    int date = 0;
    if (!write.document.GetDates().ParseDate(write.text, write.showMessages, false, date))
      return EndWrite(kTaskFieldRefused);
    std::int32_t& member = write.fieldId == kFieldMeanStart ? task.MeanStart : task.MeanFinish;
    member = date;
    return GoOnAfterChange();
  }
  double* member = NumberOutput(task, write.fieldId);
  if (member == nullptr) return RefuseUnavailableField(write);
  *member = write.document.ParseNumber(write.text, true);
  return GoOnAfterChange();
}

}  // namespace quel
