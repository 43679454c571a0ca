/*
 * Finds tasks that the imported early dates place before the data date but that lack the matching
 * actual date, and lets the user decide what becomes of them. Start runs the time analysis and
 * builds the list, MakeMultipleDataDatesRequest turns the list into a dialog, and Confirm applies
 * the answer and writes the report. The list holds task indexes, so tasks must not be added,
 * removed or moved between Start and Confirm.
 */
#include "exchange/framework/multiple_data_dates.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text/code_conversions.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "exchange/string_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {
namespace {

constexpr int kScaledDurationParams[] = {kRiskParamMin,          kRiskParamMostLikely, kRiskParamMax,
                                         kRiskParamStdDeviation, kRiskParamMean,       kRiskParamMostLikelyPcent};
constexpr std::size_t kReportRuleLength = 61;

// A 0 in either field means that date was not imported; Start then passes over the task.
struct ImportedDates {
  int earlyStart = 0;
  int earlyFinish = 0;
};

// The dates are user fields found by their resource string names. Start reads them to build the
// list and AutoProgress reads them again.
ImportedDates ImportedDatesOf(const CBrenmoDoc& plan, const CTask& task) {
  return {plan.GetTaskUserDateByName(task, LoadResString(kStrImportedEarlyStart)),
          plan.GetTaskUserDateByName(task, LoadResString(kStrImportedEarlyFinish))};
}

}  // namespace

CVantrySanityCheck::CVantrySanityCheck(CBrenmoDoc& plan, std::vector<std::string>& report)
    : plan_(plan), report_(report) {}

bool CVantrySanityCheck::Start() {
  plan_.SetStatusText(LoadResString(kStrAnalyzingPlan));
  plan_.UpdateTaskLinkEnds(-1);
  // The list is built from the tasks as they are whatever the analysis met.
  plan_.RunTimeAnalysis(1, 1);
  items_.clear();
  const int dataDate = plan_.PlanInfo().TimeNow;
  for (int t = 0; t < plan_.GetTaskCount(); ++t) {
    const CTask& task = *plan_.GetTask(t);
    const bool milestone = IsMilestoneType(task.TaskType);
    if (task.TaskType != kTaskNormal && !milestone) continue;
    const ImportedDates dates = ImportedDatesOf(plan_, task);
    if (dates.earlyStart == 0 || dates.earlyFinish == 0) continue;
    // A milestone's finish may lie one unit before its start. With data date 100, one at 100/99
    // would be listed for its finish although it is not due yet, so the start alone decides here.
    if (milestone && dates.earlyStart >= dataDate) continue;
    // With data date 100, early dates 90 and 120 list a task without an actual start. Once it has
    // one it is left out, because 120 is not before 100.
    if ((task.ActualStart == 0 && dates.earlyStart < dataDate) || (task.ActualFinish == 0 && dates.earlyFinish < dataDate))
      items_.push_back({t, Format(LoadResString(kStrVantryRemainingLine), task.ID, task.Description,
                                  plan_.FormatDuration(task.RemainingDuration, false))});
  }
  return !items_.empty();
}

bool CVantrySanityCheck::Confirm(int action, bool adjustRisks) {
  // Checked before anything is written, so a refused answer leaves both the plan and the report as
  // they were.
  if (action != kAutoProgressAction && action != kRescheduleAction) {
    ShowDocumentMessage(plan_.Context(), LoadResString(kStrSelectDataDatesOption));
    return false;
  }
  report_.emplace_back(kReportRuleLength, '-');
  report_.push_back(LoadResString(kStrMspSanity3Heading));
  report_.push_back(LoadResString(action == kAutoProgressAction ? kStrMspSanity3Option1 : kStrMspSanity3Option2));
  for (const Item& item : items_) {
    const CTask& task = *plan_.GetTask(item.task);
    // Re-scheduling changes no task here; it only reports the remaining duration that is kept.
    if (action == kRescheduleAction) {
      report_.push_back(Format(LoadResString(kStrMspRdurKept), task.ID, task.Description,
                               plan_.FormatDuration(task.RemainingDuration, false)));
      continue;
    }
    AutoProgress(item, adjustRisks);
  }
  return true;
}

void CVantrySanityCheck::AutoProgress(const Item& item, bool adjustRisks) {
  CTask& task = *plan_.GetTask(item.task);
  const int dataDate = plan_.PlanInfo().TimeNow;
  const ImportedDates dates = ImportedDatesOf(plan_, task);
  const int oldRemaining = task.RemainingDuration;
  const int newRemaining = plan_.CountTaskWorkingSubUnits(task, dataDate, dates.earlyFinish, true);
  report_.push_back(Format(LoadResString(kStrMspRdurAdjusted), task.ID, task.Description,
                           plan_.FormatDuration(oldRemaining, false), plan_.FormatDuration(newRemaining, false)));
  task.ActualStart = dates.earlyStart;
  // With data date 100, an early finish of 90 completes the task with nothing remaining. A finish
  // of 120, or of exactly 100, leaves it in progress with the working time counted from the data
  // date to that finish.
  if (dates.earlyFinish < dataDate) {
    task.ActualFinish = dates.earlyFinish;
    task.RemainingDuration = 0;
  } else {
    task.RemainingDuration = newRemaining;
    // Nothing was left to scale from: the risk keeps its values rather than
    // become endless.
    CRisk* risk = adjustRisks && oldRemaining != 0 ? plan_.GetRisk(task.DurationRisk) : nullptr;
    // Only tasks still in progress get here. A remaining duration going from 40 to 10 gives a
    // factor of 0.25, so a minimum of 20 becomes 5.
    if (risk != nullptr) {
      const std::string before = FormatDistribution(*risk, true);
      ScaleDurationRisk(*risk, static_cast<double>(newRemaining) / static_cast<double>(oldRemaining));
      const std::string after = FormatDistribution(*risk, true);
      if (before != after) report_.push_back(Format(LoadResString(kStrProgressDurationRisk), before, after));
    }
  }
  if (task.ActualFinish != 0 && task.ActualStart == 0) task.ActualStart = task.ActualFinish;
}

void CVantrySanityCheck::ScaleDurationRisk(CRisk& risk, double factor) {
  for (const int param : kScaledDurationParams) risk.SetParam(param, risk.Param(param) * factor);
}

ChoicePromptRequest MakeMultipleDataDatesRequest(const CVantrySanityCheck& check) {
  ChoicePromptRequest request;
  request.dialogId = kMultipleDataDatesDialog;
  request.caption = "Multiple data dates";
  request.text =
      "The selected projects have different data dates. Quellarion will schedule using the latest data date.\n"
      "Please select one of the following actions:";
  ChoiceGroup actions;
  actions.label = "Action";
  // The dialog answers with an option's index, so this order must match kAutoProgressAction (0)
  // and kRescheduleAction (1).
  actions.options = {"Auto Progress tasks in projects with earlier data dates.",
                     "Re-schedule tasks after the latest data date."};
  actions.selected = -1;
  ChoiceGroup tasks;
  tasks.label = "The tasks that would be Auto Progressed are:";
  for (const CVantrySanityCheck::Item& item : check.Items()) tasks.options.push_back(item.text);
  tasks.selected = -1;
  // The order of the groups is fixed too: the answer is read at kMultipleDataDatesActionGroup.
  request.groups = {actions, tasks};
  ChoiceCheck adjust;
  adjust.label = "Adjust duration risk estimates";
  adjust.enabled = false;
  request.checks.push_back(std::move(adjust));
  // OK does not accept the opening state: without a user the dialog cancels.
  request.defaultResult = kChoicePromptCancel;
  return request;
}

bool RunMultipleDataDatesCheck(ApplicationContext& context, CBrenmoDoc& plan, std::vector<std::string>& report) {
  CVantrySanityCheck check(plan, report);
  if (!check.Start()) return false;
  const ChoicePromptRequest request = MakeMultipleDataDatesRequest(check);
  for (;;) {
    // The request never changes, so after a refused OK the dialog is asked again with no action
    // chosen.
    const ChoicePromptAnswer answer = AskChoiceThroughContext(context, request);
    if (answer.result != kChoicePromptOk) return true;
    // An answer without selections counts as no action, which Confirm refuses.
    const int action = answer.selections.empty() ? -1 : answer.selections[kMultipleDataDatesActionGroup];
    const bool adjust = !answer.checks.empty() && answer.checks.front();
    if (check.Confirm(action, adjust)) return true;
  }
}

}  // namespace quel
