// Task field texts of the task's risk inputs: its duration risk, its branch,
// links and existence risks.
#include <string>

#include "document/fields/task_field_reader.h"
#include "model/records/task_record.h"
#include "risk/engine/risk.h"
#include "risk/engine/risk_probabilistic_texts.h"
#include "risk/engine/risk_text_forms.h"

namespace quel {

std::string TaskFieldReader::DurationRiskRule(const Request& request, const CTask& task) const {
  const CRisk* risk = sources_.Risk(task.DurationRisk);
  if (risk == nullptr) return {};
  const int id = request.fieldId;
  // The mean and the correlations show whatever the task's type; the rest
  // only for normal tasks, the only ones whose duration is sampled.
  if (id != 150 && id != 172 && task.TaskType != kTaskNormal) return {};
  double value = 0.0;
  switch (id) {
    case 100: return FormatDistribution(*risk);
    case 101: return YesText(risk->m_bRiskOn != 0);
    case 102: return GetDistributionName(*risk);
    case 103:
      return risk->GetMinimum(value) ? DurationValueText(request, TruncateFieldNumber(value), task.Calendar)
                                     : std::string();
    case 104:
      return risk->GetMaximum(value) ? DurationValueText(request, TruncateFieldNumber(value), task.Calendar)
                                     : std::string();
    case 147:
      return risk->GetMostLikely(value) ? DurationValueText(request, TruncateFieldNumber(value), task.Calendar)
                                        : std::string();
    case 105: return risk->FormatStdDeviation();
    case 107: return NumberValueText(request, sources_.numbers.TextToDouble(risk->FormatShape(-1, 0)));
    case 150: return risk->FormatMean();
    case 172: return FormatCorrelations(*risk);
    case 191: return risk->GetNotes();
    default: return {};
  }
}

std::string TaskFieldReader::TaskRiskRule(const Request& request, const CTask& task) const {
  const int id = request.fieldId;
  int index = -1;
  switch (id) {
    case 155:
    case 193: index = task.BranchRisk; break;
    case 156:
    case 194: index = task.LinksRisk; break;
    default: index = task.ExistenceRisk; break;
  }
  const CRisk* risk = sources_.Risk(index);
  if (risk == nullptr) return {};
  if (id >= 192) return task.TaskType == kTaskNormal ? risk->GetNotes() : std::string();
  return FormatDistribution(*risk);
}

std::string TaskFieldReader::ExistenceRule(const Request& request, const CTask& task) const {
  const CRisk* risk = sources_.Risk(task.ExistenceRisk);
  if (risk == nullptr) return {};
  if (risk->m_nCorrelParent >= 0) return FormatExistenceParent(*risk);
  return NumberValueText(request, values_.GetTaskNumericField(request.fieldId, task));
}

}  // namespace quel
