// The report document's frame, the check step of one task and the plan
// summary written when a run completes.
#include <string>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/schedule_check/schedule_check.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field_ids.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {
namespace {

// Only the value 1 counts as on, although CheckTask runs a check for any nonzero option.
const char* SwitchText(int value) { return value == 1 ? "true" : "false"; }

std::string BlankNumber(int value) { return " " + std::to_string(value); }

}  // namespace

// Check numbers run from 1 to 10. The section exists only after WriteReportFrame has stored it.
CXmlNodeWrapper CScheduleCheck::Section(int check) { return sections_[static_cast<std::size_t>(check - 1)]; }

std::string CScheduleCheck::GetOpenEndedOptionsText() const {
  std::string text;
  if (options_.ChkLackingPred != 0) text = LoadResString(kStrPredecessorsTitle);
  if (options_.ChkLackingSucc != 0) {
    if (!text.empty()) text += ", ";
    text += LoadResString(kStrSuccessorsTitle);
  }
  return text;
}

// Builds the empty report: the root, the Plan element that WritePlanSummary fills later, and one
// section for each of the ten checks. It must run before the first CheckTask, because findings are
// added to the sections stored here. Sections are created for unselected checks too, with Checked
// set to "false".
void CScheduleCheck::WriteReportFrame() {
  report_ = CXmlDocumentWrapper(&document_->Context());
  report_.CreateRoot("ScheduleChecker", root_);
  root_.SetChildText("Plan", {});
  // Trailing separators are cut, but a path that is only "/" keeps its single character.
  std::string folder = document_->Context().m_strProgramFolder.string();
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  root_.SetChildText("QuellyInstallPath", folder);
  // Creates a section and files it under its check number. The calls below follow the order of the
  // report, not the numbers: OpenEndedTasks comes second but is stored as check 7, so the number
  // must match the one its check uses.
  const auto add = [this](const char* name, int value, int check) {
    CXmlNodeWrapper section = root_.SetChildText(name, {});
    section.SetChildText("Checked", SwitchText(value));
    sections_[static_cast<std::size_t>(check - 1)] = section;
    return section;
  };
  add("Constraints", options_.ChkConstraint, 1);
  add("OpenEndedTasks", options_.ChkOpenEnded, 7).SetChildText("Options", GetOpenEndedOptionsText());
  add("BrokenLogics", options_.ChkOutOfSequence, 2);
  CXmlNodeWrapper lags = add("LinksWithLags", options_.ChkLagsLonger, 8);
  lags.SetChildText("MaxLag", BlankNumber(options_.ChkLagLength));
  lags.SetChildText("Description", document_->GetSubUnitsPerDay() == 1 ? "Day" : "Sub Unit");
  add("NegativeLags", options_.ChkNegativeLags, 3);
  add("PositiveFSLags", options_.ChkPosLags, 4);
  add("StartToFinishLinks", options_.CHkSFLinks, 5);
  std::string kinds;
  const std::pair<int, const char*> selected[] = {{options_.ChkFS, "FS"}, {options_.ChkSS, "SS"}, {options_.ChkFF, "FF"}};
  // With FS and FF selected and SS not, the text becomes "FS,FF".
  for (const auto& [on, name] : selected) {
    if (on == 0) continue;
    if (!kinds.empty()) kinds += ",";
    kinds += name;
  }
  add("LagsDiffCalendars", options_.ChkLagsBetween, 9).SetChildText("Options", kinds);
  add("SummaryLinks", options_.ChkSummaryLinks, 6);
  add("SkewedShapes", options_.ChkDurUncertainty, 10).SetChildText("Variance", BlankNumber(options_.ShapeNumber));
}

void CScheduleCheck::CountTaskType(const CTask& task) {
  switch (task.TaskType) {
    case kTaskNormal: ++typeCounts_[0]; break;
    case kTaskSummary: ++typeCounts_[1]; break;
    // Both milestone kinds share one counter. A type not listed is left out, so the five counts
    // can add up to less than TaskTotal.
    case kTaskStartMilestone:
    case kTaskFinishMilestone: ++typeCounts_[2]; break;
    case kTaskHammock: ++typeCounts_[3]; break;
    case kTaskMonitor: ++typeCounts_[4]; break;
    default: break;
  }
}

void CScheduleCheck::AddTaskCosts(const CTask& task) {
  // Only tasks at summary level 0 are added, and monitor tasks never are, whatever their level.
  if (task.SummaryLevel != 0 || task.TaskType == kTaskMonitor) return;
  budgetCost_ += document_->GetTaskNumericField(task_field::kBudgetCost, task);
  remainingCost_ += document_->GetTaskNumericField(task_field::kRemainingCost, task);
  earnedCost_ += document_->GetTaskNumericField(task_field::kEarnedCost, task);
  actualCost_ += document_->GetTaskNumericField(task_field::kActualCost, task);
}

// Runs the selected checks on one task and adds it to the totals that WritePlanSummary writes, so
// it should run once per task; a second call would count its type and costs twice.
void CScheduleCheck::CheckTask(CTask& task) {
  // Cleared for each task, because Found sets it and the bookmark below must depend on this task's
  // findings alone.
  found_ = false;
  CountTaskType(task);
  if (options_.ChkConstraint != 0) CheckConstraints(task);
  if (options_.ChkOutOfSequence != 0) CheckOutOfSequence(task);
  if (options_.ChkNegativeLags != 0) CheckNegativeLags(task);
  if (options_.ChkPosLags != 0) CheckPositiveFSLags(task);
  if (options_.CHkSFLinks != 0) CheckStartToFinishLinks(task);
  if (options_.ChkSummaryLinks != 0) CheckSummaryLinks(task);
  if (options_.ChkOpenEnded != 0) CheckOpenEnded(task);
  if (options_.ChkLagsLonger != 0) CheckLongLags(task);
  if (options_.ChkLagsBetween != 0) CheckCalendarLags(task);
  if (options_.ChkDurUncertainty != 0) CheckDurationShape(task);
  // Comes after all the checks, so that a finding of any of them sets the bookmark.
  if (options_.BookMark != 0 && found_) SetTaskBookmark(task, true);
  AddTaskCosts(task);
}

std::string CScheduleCheck::FormatCostValue(double value) const {
  return document_->FormatNumber(value, 3, document_->GetNumberFormat().Settings().costDecimals);
}

// Fills the Plan element made by WriteReportFrame and adds the task counts. Costs and type counts
// come from the CheckTask calls, so this belongs after the last of them.
void CScheduleCheck::WritePlanSummary() {
  CXmlNodeWrapper plan = root_.FindNode("Plan");
  const PlanNumberSettings& numbers = document_->GetNumberFormat().Settings();
  plan.SetChildText("Title", document_->PlanInfo().Title);
  plan.SetChildText("Name", document_->GetPathName().string());
  plan.SetChildText("ThousandsSeparator", numbers.thousandsSeparator);
  plan.SetChildText("DecimalSeparator", numbers.decimalSymbol);
  plan.SetChildInt("CurrencyDecPlaces", numbers.costDecimals);
  // The element's name, not an attribute, tells the style sheet on which side of the amount the
  // symbol goes.
  plan.SetChildText(numbers.currencyPosition != 0 ? "SuffCurrency" : "Currency", numbers.currencySymbol);
  plan.SetChildInt("Calendars", static_cast<int>(document_->GetCalendarNames().size()));
  const PlanRecords& records = document_->GetRecords();
  long long logicHalves = 0;
  for (int l = 0; l < records.GetLinkCount(); ++l) {
    const CLink* link = document_->GetLink(l);
    // Only the logic kinds 0 to 3 count, which leaves out hierarchy entries.
    if (link != nullptr && link->Kind >= 0 && link->Kind <= 3) ++logicHalves;
  }
  // A link has one entry at its predecessor and one at its successor, so six entries make 3 links.
  plan.SetChildInt("Links", static_cast<int>(logicHalves / 2));
  plan.SetChildInt("Resources", records.GetResourceCount());
  int teams = 0;
  for (int r = 0; r < records.GetResourceCount(); ++r)
    if (const CResource* resource = document_->GetResource(r); resource != nullptr && resource->SubResourceCount() > 0)
      ++teams;
  plan.SetChildInt("ResourceTeams", teams);
  plan.SetChildInt("ResourceDemands", records.GetAssignmentCount());
  const int finish = document_->GetTimeAnalysis().GetPlanFinish();
  plan.SetChildText("ExpectedEndDate", document_->FormatDate(finish, true));
  // The finish unit itself belongs to the duration, hence the + 1: with TimeNow 10 and finish 19
  // the duration is 10.
  plan.SetChildText("TotalDuration", document_->FormatDuration(finish + 1 - document_->PlanInfo().TimeNow, true));
  plan.SetChildText("BudgetCost", FormatCostValue(budgetCost_));
  plan.SetChildText("RemainingCost", FormatCostValue(remainingCost_));
  plan.SetChildText("ExpectedCost", FormatCostValue(earnedCost_));
  plan.SetChildText("ActualCost", FormatCostValue(actualCost_));
  // Taken from the unrounded sums, so the printed total can differ in its last digit from the sum
  // of the two printed parts.
  totalCost_ = remainingCost_ + actualCost_;
  plan.SetChildText("TotalCost", FormatCostValue(totalCost_));
  CXmlNodeWrapper summary = root_.SetChildText("TaskSummary", {});
  summary.SetChildInt("Normal", typeCounts_[0]);
  summary.SetChildInt("Summary", typeCounts_[1]);
  summary.SetChildInt("Milestone", typeCounts_[2]);
  summary.SetChildInt("Hammock", typeCounts_[3]);
  summary.SetChildInt("Monitor", typeCounts_[4]);
  summary.SetChildInt("TaskTotal", static_cast<int>(tasksToCheck_.size()));
  summary.SetChildInt("CompletedTasks", completed_);
  summary.SetChildInt("InprogressTasks", inProgress_);
  summary.SetChildInt("NonStartTasks", notStarted_);
}

}  // namespace quel
