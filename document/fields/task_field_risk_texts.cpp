// Task field texts of the task's risk inputs: its duration risk, its branch,
// links and existence risks.
#include <string>

#include "document/fields/task_field_reader.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "risk/texts/risk_probabilistic_texts.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

// Turns the risk records a task points to into display text. Each rule takes a risk index from the
// task record, asks the shared sources for the record behind it and gives empty text when there is
// none. The duration rule then picks one property of the risk by field id, while the other two
// show a distribution, notes, a correlation parent or a plain number. The methods are const and
// keep nothing between calls, so a text follows the records as they stand.
std::string TaskFieldReader::DurationRiskRule(const Request& request, const CTask& task) const {
  const CRisk* risk = sources_.Risk(task.DurationRisk);
  if (risk == nullptr) return {};
  const int id = request.fieldId;
  // The mean and the correlations show whatever the task's type; the rest
  // only for normal tasks, the only ones whose duration is sampled.
  if (id != task_field::kDurationMean && id != task_field::kDurationCorrelation && task.TaskType != kTaskNormal)
    return {};
  double value = 0.0;
  switch (id) {
    case task_field::kDurationFunction: return FormatDistribution(*risk);
    case task_field::kUseDurationDistribution: return YesText(risk->m_bRiskOn != 0);
    case task_field::kDurationDistribution: return GetDistributionName(*risk);
    case task_field::kDurationMinimum:
      // A false return means there is no minimum to show, so the text stays empty instead of
      // showing the 0 that value starts with. Maximum and most likely follow the same pattern.
      return risk->GetMinimum(value) ? DurationValueText(request, TruncateFieldNumber(value), task.Calendar)
                                     : std::string();
    case task_field::kDurationMaximum:
      return risk->GetMaximum(value) ? DurationValueText(request, TruncateFieldNumber(value), task.Calendar)
                                     : std::string();
    case task_field::kDurationMostLikely:
      return risk->GetMostLikely(value) ? DurationValueText(request, TruncateFieldNumber(value), task.Calendar)
                                        : std::string();
    case task_field::kDurationStdDev: return risk->FormatStdDeviation();
    case task_field::kDurationShape:
      // The shape comes as text and is turned back into a number so that the request's own number
      // format applies.
      return NumberValueText(request, sources_.numbers.TextToDouble(risk->FormatShape(-1, 0)));
    case task_field::kDurationMean: return risk->FormatMean();
    case task_field::kDurationCorrelation: return FormatCorrelations(*risk);
    case task_field::kDurationNotes: return risk->GetNotes();
    default: return {};
  }
}

std::string TaskFieldReader::TaskRiskRule(const Request& request, const CTask& task) const {
  const int id = request.fieldId;
  int index = -1;
  switch (id) {
    case task_field::kProbabilisticBranch:
    case task_field::kProbabilisticBranchNotes: index = task.BranchRisk; break;
    case task_field::kProbabilisticLinks:
    case task_field::kProbabilisticLinksNotes: index = task.LinksRisk; break;
    default: index = task.ExistenceRisk; break;
  }
  const CRisk* risk = sources_.Risk(index);
  if (risk == nullptr) return {};
  // This comparison relies on the order of the ids: the notes fields handled here must not lie
  // below kTaskExistenceNotes, and the distribution fields must. Notes need a normal task;
  // distributions do not.
  if (id >= task_field::kTaskExistenceNotes) return task.TaskType == kTaskNormal ? risk->GetNotes() : std::string();
  return FormatDistribution(*risk);
}

std::string TaskFieldReader::ExistenceRule(const Request& request, const CTask& task) const {
  const CRisk* risk = sources_.Risk(task.ExistenceRisk);
  if (risk == nullptr) return {};
  // Index 0 is a valid parent; only a negative index means the existence risk stands alone and
  // shows its own number.
  if (risk->m_nCorrelParent >= 0) return FormatExistenceParent(*risk);
  return NumberValueText(request, values_.GetTaskNumericField(request.fieldId, task));
}

}  // namespace quel
