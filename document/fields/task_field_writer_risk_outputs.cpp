// The risk outputs a task keeps from the last analysis, written back as
// text by importers and undo.
#include <cstdint>

#include "document/brenmo_doc.h"
#include "document/fields/task_field_writer_risks.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"

namespace quel {

namespace {

constexpr int kFieldMeanStart = 139;
constexpr int kFieldMeanFinish = 140;

// The number member of an output field; null for the date fields.
double* NumberOutput(CTask& task, int fieldId) {
  switch (fieldId) {
    case task_field::kCriticalityIndex: return &task.CriticalityIndex;
    case task_field::kMeanDuration: return &task.MeanDuration;
    case task_field::kDurationStdDeviation: return &task.DurationStdDeviation;
    case task_field::kDurationSensitivity: return &task.DurationSensitivity;
    case task_field::kMeanCost: return &task.MeanCost;
    case task_field::kCostStdDeviation: return &task.CostStdDeviation;
    case task_field::kCostSensitivity: return &task.CostSensitivity;
    case task_field::kDurationCruciality: return &task.DurationCruciality;
    case task_field::kPercentIterationsExisted: return &task.PercentageTaskExisted;
    case task_field::kScheduleSensitivityIndex: return &task.ScheduleSensitivityIndex;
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
