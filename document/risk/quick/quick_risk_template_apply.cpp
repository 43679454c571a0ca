/*
 * Checks the rule rows of the grid, applies them to the plan's tasks and keeps the template text.
 * CheckQuickRiskRows yields the numbers of the rows that passed, and ApplyQuickRiskRows expects
 * such numbers, because it reads types and values without testing them again. Applying changes the
 * plan task by task and gathers the text edits and correlation steps in one record, which goes to
 * the plan at the end if it holds anything.
 */
#include "document/risk/quick/quick_risk_template_apply.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "model/plan_texts.h"
#include "document/brenmo_doc.h"
#include "document/editing/risk_undo.h"
#include "document/editing/text_edit_undo.h"
#include "document/risk/quick/quick_risk_correlation_undo.h"
#include "document/risk/quick/quick_risk_grid.h"
#include "document/risk/quick/quick_risk_undo.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/inputs/quick_risk_values.h"
#include "risk/risk.h"

namespace quel {

namespace {

constexpr const char* kPlanEntry = "QUICKRISK";
constexpr const char* kSection = "Risk";
constexpr const char* kDefaultKey = "QuickRiskQRTString";

// Reads as far as a number goes: "25%" gives 25, and a text without a leading number gives 0.
double LeadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::string RowLine(unsigned id, int row, const std::string& text) {
  return Format(LoadResString(id), row, text);
}

// Only a normal task with no actual finish and some duration remaining can take a rule; others are
// passed over unclaimed, whatever the row picks.
bool TakesTemplatedRisk(const CTask& task) {
  return task.TaskType == kTaskNormal && task.ActualFinish == 0 && task.RemainingDuration > 0;
}

}  // namespace

// A row can gather several messages and passes only with none. Rows are numbered from 1, in the
// messages as in the result.
QuickRiskRowCheck CheckQuickRiskRows(const CGridQuickRisk& grid) {
  const GridCellModel& cells = grid.Cells();
  QuickRiskRowCheck result;
  std::string lines;
  for (int r = 1; r <= grid.RuleRowCount(); ++r) {
    auto text = [&](int column) { return cells.GetItemText(r, column); };
    std::string failed;
    const std::string field = text(kQuickRiskFieldColumn);
    const std::string value = text(kQuickRiskValueColumn);
    const QuickRiskField* kind = grid.FindField(field);
    // One message at most for field and value together: what the value must name, a summary task
    // or a filter, is known only once the field is found.
    if (kind == nullptr) {
      failed += RowLine(kStrQuickRiskRowBadField, r, field);
    } else if (kind->kind == kQuickRiskBySummaryTask && grid.SummaryTaskOf(value) < 0) {
      failed += RowLine(kStrQuickRiskRowNoTask, r, value);
    } else if (kind->kind == kQuickRiskByFilter && !grid.HasFilterEntry(value)) {
      failed += RowLine(kStrQuickRiskRowNoFilter, r, value);
    }
    const std::string distribution = text(kQuickRiskDistributionColumn);
    const int type = grid.DistributionType(distribution);
    if (type < 0) failed += RowLine(kStrQuickRiskRowBadDistribution, r, distribution);
    // A uniform distribution has no most likely value, so that column is neither required nor
    // compared.
    const bool uniform = type == 1;
    const std::string minText = text(kQuickRiskMinColumn);
    const std::string likelyText = text(kQuickRiskLikelyColumn);
    const std::string maxText = text(kQuickRiskMaxColumn);
    const double min = LeadingNumber(minText);
    const double likely = LeadingNumber(likelyText);
    const double max = LeadingNumber(maxText);
    // An empty cell counts as 0 in the comparisons below. Equal values pass: 100, 100, 100 raises
    // nothing, while 90, 110, 100 reports only that the most likely value is above the maximum.
    if (minText.empty()) failed += RowLine(kStrQuickRiskRowMinEmpty, r, minText);
    if (!uniform) {
      if (likelyText.empty()) failed += RowLine(kStrQuickRiskRowLikelyEmpty, r, likelyText);
      else if (likely < min) failed += RowLine(kStrQuickRiskRowMinAboveLikely, r, likelyText);
    }
    // The maximum gets one message at most, with the minimum compared before the most likely
    // value.
    if (maxText.empty()) failed += RowLine(kStrQuickRiskRowMaxEmpty, r, maxText);
    else if (max < min) failed += RowLine(kStrQuickRiskRowMinAboveMax, r, maxText);
    else if (!uniform && max < likely) failed += RowLine(kStrQuickRiskRowLikelyAboveMax, r, maxText);
    if (failed.empty()) result.rows.push_back(r);
    lines += failed;
  }
  if (!lines.empty())
    result.message = LoadResString(kStrQuickRiskRowErrorsHead) + lines + LoadResString(kStrQuickRiskRowErrorsTail);
  return result;
}

int ApplyQuickRiskRows(CGridQuickRisk& grid, const std::vector<int>& rows) {
  CBrenmoDoc& plan = grid.Plan();
  const GridCellModel& cells = grid.Cells();
  auto edits = std::make_unique<CUndoRiskQuickRes>(plan);
  edits->SetDescription(LoadResString(kStrQuickRiskDurations));
  // The correlation record takes over the text edits, so both undo together; the edits are reached
  // through Edits() from here on.
  auto record = std::make_unique<CUndoQuickRiskCorrelations>(plan, std::move(edits));
  // One mark per task index, shared by all rows. A task picked by rows 2 and 5 takes the rule of
  // whichever comes first in `rows` and is skipped by the other.
  std::vector<char> claimed(static_cast<std::size_t>(plan.GetTaskCount()), 0);
  int count = 0;
  const std::string none = LoadResString(kStrQuickRiskNoCorrelation);
  for (const int r : rows) {
    const std::string correlation = cells.GetItemText(r, kQuickRiskCorrelationColumn);
    const bool correlates = !correlation.empty() && correlation != none;
    // The cell holds a percentage: 50 becomes a coefficient of 0.5.
    const double coefficient = LeadingNumber(correlation) / 100.0;
    QuickTaskRiskRequest request;
    request.type = grid.DistributionType(cells.GetItemText(r, kQuickRiskDistributionColumn));
    // Percentages become factors: a cell of 110 gives 1.1.
    request.minimum = plan.ParseNumber(cells.GetItemText(r, kQuickRiskMinColumn), false) / 100.0;
    request.mostLikely = plan.ParseNumber(cells.GetItemText(r, kQuickRiskLikelyColumn), false) / 100.0;
    request.maximum = plan.ParseNumber(cells.GetItemText(r, kQuickRiskMaxColumn), false) / 100.0;
    request.overwrite = true;
    request.notes = cells.GetItemText(r, kQuickRiskDescriptionColumn);
    // Three zeros mean no risk is applied. The row still claims its tasks, which keeps later rows
    // off them, and risks those tasks already have still take part in its correlation.
    const bool zeroRow = request.minimum == 0 && request.mostLikely == 0 && request.maximum == 0;
    std::vector<CRisk*> correlated;
    std::vector<std::string> correlatedIds;
    const std::vector<int> tasks =
        grid.RowTasks(cells.GetItemText(r, kQuickRiskFieldColumn), cells.GetItemText(r, kQuickRiskValueColumn), false);
    for (const int t : tasks) {
      const CTask* task = plan.GetRecords().TryGetTask(t);
      if (task == nullptr || !TakesTemplatedRisk(*task) || claimed[static_cast<std::size_t>(t)] != 0) continue;
      // Must come before the risk is applied, because it captures the old text.
      auto edit = BeginQuickRiskEdit(plan, *task, task_field::kDurationFunction);
      if (!zeroRow) {
        request.task = t;
        plan.ApplyQuickTaskRisk(request);
      }
      claimed[static_cast<std::size_t>(t)] = 1;
      ++count;
      // Looked up after the change, so that a risk just made for the task is the one correlated. A
      // task without a risk is left out of the group.
      if (CRisk* risk = plan.GetRisk(task->DurationRisk)) {
        correlated.push_back(risk);
        correlatedIds.push_back(task->ID);
      }
      KeepChangedQuickRiskEdit(record->Edits(), plan, *task, task_field::kDurationFunction, std::move(edit));
    }
    // Every two of the row's risks share the coefficient, or none keeps any
    // pair; thousands of tasks make one group rather than millions of pairs.
    // The edits' texts do not carry correlations: the step keeps them.
    const bool changes = correlates ? correlated.size() >= 2
                                    : std::any_of(correlated.begin(), correlated.end(), [](const CRisk* risk) {
                                        return !risk->m_mapCorrelations.empty();
                                      });
    // Setting a correlation takes at least two risks, and clearing takes at least one that has
    // pairs. Otherwise no step is kept, so a pass that alters nothing stays out of the undo list.
    if (changes) {
      // Kept while the risks still have their old correlations; the calls below replace or remove
      // them.
      record->KeepStep(std::move(correlatedIds), correlates, coefficient);
      if (correlates)
        SetGroupCorrelation(correlated, coefficient);
      else
        plan.GetRiskList().RemoveCorrelations(correlated);
    }
  }
  // With nothing recorded the plan gets neither an undo step nor the modified flag, though `count`
  // may be above 0, as when zero rows claimed tasks.
  if (!record->IsEmpty()) {
    plan.AddUndo(std::move(record));
    plan.SetModifiedFlag(true);
  }
  return count;
}

void StoreQuickRiskTemplate(CBrenmoDoc& plan, Profile* profile, std::string_view text, bool asDefault) {
  // Storing the same text again leaves the plan unmodified. The profile default is written
  // independently of this test.
  if (plan.GetPlanTexts().GetPlanData(kPlanEntry) != text) {
    plan.GetPlanTexts().SetPlanData(kPlanEntry, text);
    plan.SetModifiedFlag(true);
  }
  if (asDefault && profile != nullptr) profile->WriteProfileString(kSection, kDefaultKey, std::string(text));
}

// An empty plan entry counts as none and falls through to the profile; without a profile the
// result is empty.
std::string StoredQuickRiskTemplate(CBrenmoDoc& plan, const Profile* profile) {
  std::string text = plan.GetPlanTexts().GetPlanData(kPlanEntry);
  if (text.empty() && profile != nullptr) text = profile->GetProfileString(kSection, kDefaultKey, "");
  return text;
}

}  // namespace quel
