/*
 * Brings the progress of chosen tasks up to a new data date. The constructor lists the tasks that
 * the date affects, the caller sets ticks and options, and OnOk runs Apply, stores the options and
 * offers the log. Apply makes two passes, ordinary tasks first and rolled-up types second, so that
 * the latter see dates already updated. Log lines gather in pending_ and move to log_ under their
 * task's heading. The plan keeps its old data date throughout; the caller sets the new one
 * afterwards.
 */
#include "document/plan_services/data_date/progress_update.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/editing/undo/data_date_undo.h"
#include "document/plan_services/data_date/data_date_rules.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

namespace {

constexpr std::string_view kSection = "AutoProgressUpdate";
// CTimeNow reads and writes this same key for its Auto Progress choice, so choosing no action here
// also turns that choice off the next time Set Data Date opens.
constexpr std::string_view kActionKey = "AutoProgress";
constexpr std::string_view kResourcesKey = "RessAss";
constexpr std::string_view kDurationRiskKey = "RiskDur";
constexpr std::string_view kResourceRiskKey = "RiskRes";
// The percent complete method whose value the user enters.
constexpr int kPercentCompleteEntered = 0;
constexpr int kScaledParams[] = {0, 1, 2, 4, 5, 8};

bool IsRolledUpType(int type) { return type == kTaskSummary || type == kTaskMonitor || type == kTaskHammock; }

std::string ResourceId(const CBrenmoDoc& plan, const CAssignment& assignment) {
  const CResource* resource = plan.GetResource(assignment.Resource);
  return resource != nullptr ? resource->ID : std::string();
}

}  // namespace

CProgressUpdate::CProgressUpdate(CBrenmoDoc& plan, int newDataDate, CUndoTimeNow* undo)
    : plan_(plan), newDataDate_(newDataDate), undo_(undo) {
  if (const Profile* profile = plan.Context().GetProfile(); profile != nullptr) {
    action_ = profile->GetProfileInt(kSection, kActionKey, 1) != 0 ? kProgressApplyActuals : kProgressNoAction;
    applyResources = profile->GetProfileInt(kSection, kResourcesKey, 1) != 0;
    adjustDurationRisk = profile->GetProfileInt(kSection, kDurationRiskKey, 1) != 0;
    adjustResourceRisk = profile->GetProfileInt(kSection, kResourceRiskKey, 1) != 0;
  }
  const int count = plan.GetTaskCount();
  for (int t = 0; t < count; ++t) {
    const CTask& task = *plan.GetTask(t);
    // Listed are started tasks with no actual finish, unstarted ones planned to start before the
    // date, and unfinished ones planned to finish before it. With a date of 1000, an unstarted
    // task running from 1000 to 1200 is not listed, while one starting at 999 is.
    const bool listed = (task.ActualStart != 0 && task.ActualFinish == 0) ||
                        (task.ActualStart == 0 && task.Start < newDataDate) ||
                        (task.ActualFinish == 0 && task.Finish < newDataDate);
    if (listed) items_.push_back({t, "   " + task.ID + " - " + task.Description, false});
  }
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.text < b.text; });
}

void CProgressUpdate::SetTicked(std::size_t item, bool ticked) {
  if (item < items_.size()) items_[item].ticked = ticked;
}

std::string CProgressUpdate::ToggleSelectAll() {
  // The flag flips without looking at the ticks, so after the user ticks every item by hand the
  // first call still ticks them all and the second clears them.
  selectAll_ = !selectAll_;
  for (Item& item : items_) item.ticked = selectAll_;
  return GetSelectAllCaption();
}

std::string CProgressUpdate::GetSelectAllCaption() const {
  return GetHashToken(LoadResString(kStrSelectAllToggle), selectAll_ ? 1 : 0);
}

void CProgressUpdate::ScaleRisk(CRisk& risk, double factor) {
  // A factor of 0.25 turns a value of 40 into 10, and 0 collapses the scaled values to zero.
  // Parameters outside kScaledParams keep their values.
  for (const int param : kScaledParams) risk.SetParam(param, risk.Param(param) * factor);
  for (CRiskPoints& point : risk.m_lstPoints) point.m_dValue *= factor;
}

bool CProgressUpdate::OnOk() {
  ApplicationContext& context = plan_.Context();
  // SetAction stores whatever it is given, so -1 for no choice is caught here, before anything
  // changes.
  if (action_ != kProgressNoAction && action_ != kProgressApplyActuals) {
    ShowDocumentMessage(context, LoadResString(kStrSelectAnOption));
    return false;
  }
  if (action_ == kProgressApplyActuals) {
    if (std::none_of(items_.begin(), items_.end(), [](const Item& item) { return item.ticked; })) {
      ShowDocumentMessage(context, LoadResString(kStrNoTasksToUpdate));
      return false;
    }
    Apply();
  }
  WriteSettings();
  OfferLog();
  return true;
}

void CProgressUpdate::Apply() {
  // Dates are copied for every ticked task before the first update, because each update also rolls
  // dates up to the parents, which may be ticked themselves. The copies let UpdateTask tell what
  // was unset when the run began.
  std::vector<std::pair<int, Snapshot>> ticked;
  for (const Item& item : items_) {
    if (!item.ticked) continue;
    const CTask& task = *plan_.GetTask(item.task);
    ticked.push_back({item.task, {task.Start, task.Finish, task.ActualStart, task.ActualFinish}});
  }
  // Where the first pass notes each ticked task's rolled-up remaining
  // duration, for the monitors and hammocks of the second.
  std::vector<int> summaryRemaining(ticked.size(), 0);
  for (const bool firstPass : {true, false}) {
    for (std::size_t i = 0; i < ticked.size(); ++i) {
      const int task = ticked[i].first;
      const bool rolledUp = IsRolledUpType(plan_.GetTask(task)->TaskType);
      if (firstPass) summaryRemaining[i] = plan_.GetTask(task)->CalculatedDuration;
      if (rolledUp == firstPass) continue;
      if (!firstPass) plan_.RollUpParentDates(task, false);
      UpdateTask(task, ticked[i].second, firstPass, summaryRemaining[i]);
    }
    // Hammocks and monitors follow the new date for the moment; the data
    // date dialog sets the date itself afterwards.
    const int dataDate = plan_.PlanInfo().TimeNow;
    SetPlanDataDate(plan_, newDataDate_);
    plan_.CalculateHammocks();
    plan_.UpdateAllMonitorTasks();
    SetPlanDataDate(plan_, dataDate);
  }
}

void CProgressUpdate::UpdateTask(int taskIndex, const Snapshot& snapshot, bool firstPass, int summaryRemaining) {
  // Built before the task is first written to, and given its after state once the last field has
  // changed, so that the record spans the whole update.
  auto record = std::make_unique<CUndoProgressTasks>(plan_, taskIndex);
  CTask* task = plan_.GetTask(taskIndex);
  int actualStart = snapshot.actualStart;
  // An unstarted task whose planned start precedes the date takes that planned start as its actual
  // one. In the second pass the record's own value is used, which may still be 0.
  if (actualStart == 0 && snapshot.start < newDataDate_) {
    if (firstPass) {
      task->ActualStart = task->Start;
      actualStart = task->ActualStart;
      pending_.push_back(Format(LoadResString(kStrProgressActualStart), plan_.FormatDate(actualStart, false).c_str()));
    } else {
      actualStart = task->ActualStart;
    }
  }
  int actualFinish = snapshot.actualFinish;
  // Tested after the start, so a task can start and finish in one update: with a new date of 1000,
  // planned dates 700 and 900 become its actual dates and the remaining duration drops to 0.
  if (actualStart != 0 && actualFinish == 0 && task->Finish < newDataDate_) {
    if (firstPass) {
      task->ActualFinish = task->Finish;
      task->RemainingDuration = 0;
      actualFinish = task->ActualFinish;
      pending_.push_back(Format(LoadResString(kStrProgressActualFinish), plan_.FormatDate(actualFinish, false).c_str()));
      if (task->PercentCompleteDefinition == kPercentCompleteEntered) task->EnteredPercentComplete = 100.0;
      if (CRisk* risk = plan_.GetRisk(task->DurationRisk)) {
        risk->m_bRiskOn = 0;
        pending_.push_back(LoadResString(kStrProgressDurationRiskOff));
      }
    } else {
      actualFinish = task->ActualFinish;
    }
  }
  // At most one of these holds, since the first needs an actual finish and the second needs none.
  // A task finished before the run has neither, and its assignments stay as they are.
  const bool finishedNow = snapshot.actualFinish == 0 && actualFinish != 0;
  const bool inProgress = actualStart != 0 && actualFinish == 0;
  double fraction = 0.0;
  int basis = 0;
  if (inProgress) {
    const int remaining = plan_.CountTaskWorkingSubUnits(*task, newDataDate_, task->Finish, true);
    // Read before RemainingDuration is overwritten below, since the share still to do is measured
    // against the old value. With 120 remaining before and 30 working units after the new date,
    // fraction is 30 / 120 = 0.25. A basis of 0 gives a fraction of 0 instead of a division by
    // zero.
    basis = task->RemainingDuration;
    if (task->TaskType == kTaskSummary)
      basis = plan_.GetTaskWorkingDuration(*task, task->Start, task->Finish, 1);
    else if (task->TaskType == kTaskMonitor || task->TaskType == kTaskHammock)
      basis = summaryRemaining;
    // The share still to do; a finish further off than the remaining
    // duration (a split or a constraint) counts as nothing done yet, so that
    // actual units never shrink below what was done.
    fraction = basis > 0 ? std::clamp(static_cast<double>(remaining) / basis, 0.0, 1.0) : 0.0;
    if (firstPass) {
      task->RemainingDuration = remaining;
      pending_.push_back(Format(LoadResString(kStrProgressRemaining), plan_.FormatDuration(basis, false).c_str(),
                                plan_.FormatDuration(remaining, false).c_str()));
      if (adjustDurationRisk) ScaleRiskNoted(task->DurationRisk, fraction, kStrProgressDurationRisk, nullptr);
    }
  }
  UpdateAssignments(taskIndex, fraction, basis, inProgress, finishedNow);

  log_.push_back(task->ID + " - " + task->Description);
  for (std::string& line : pending_) log_.push_back("   " + std::move(line));
  pending_.clear();
  record->SaveAfterState();
  if (undo_ != nullptr) undo_->AddProgressRecord(std::move(record));
  plan_.RollUpParentDates(taskIndex, false);
}

void CProgressUpdate::UpdateAssignments(int taskIndex, double fraction, int basis, bool inProgress,
                                        bool finishedNow) {
  // With resources switched off, a task finished now still goes through the loop, because the
  // risks of its assignments must go off.
  if (!applyResources && !finishedNow) return;
  CTask& task = *plan_.GetTask(taskIndex);
  const auto noteUnits = [this](const std::string& id, double before, double after) {
    if (before == after) return;
    pending_.push_back(Format(LoadResString(kStrProgressActualUnits), id.c_str(),
                              plan_.FormatDecimalTrimmed(before).c_str(), plan_.FormatDecimalTrimmed(after).c_str()));
  };
  for (int a = 0; a < task.AssignmentCount; ++a) {
    CAssignment* assignment = plan_.GetAssignment(task.FirstAssignment + a);
    if (assignment == nullptr) continue;
    const std::string id = ResourceId(plan_, *assignment);
    if (finishedNow) {
      // Only a task this update finishes takes its remaining units as done;
      // one still in progress takes its share below, never both.
      if (applyResources) {
        const double before = assignment->Actual;
        assignment->Actual += assignment->Remaining;
        noteUnits(id, before, assignment->Actual);
      }
      if (CRisk* risk = plan_.GetRisk(assignment->Risk); risk != nullptr && risk->m_bRiskOn != 0) {
        risk->m_bRiskOn = 0;
        pending_.push_back(Format(LoadResString(kStrProgressResourceRiskOff), id.c_str()));
      }
    }
    if (!inProgress || !applyResources) continue;
    switch (assignment->Loading) {
      case kLoadingBack:
        if (task.ActualFinish != 0) assignment->Actual = assignment->Remaining;
        break;
      case kLoadingNormal:
      case kLoadingSpread: {
        const double before = assignment->Actual;
        // With fraction 0.25, 10 units done and 40 remaining, 0.75 * 40 = 30 is added and Actual
        // becomes 40. The clamp on fraction keeps the added share between nothing and all of
        // Remaining.
        assignment->Actual += (1.0 - fraction) * assignment->Remaining;
        noteUnits(id, before, assignment->Actual);
        if (adjustResourceRisk) ScaleRiskNoted(assignment->Risk, fraction, kStrProgressResourceRisk, &id);
        // RemainingDuration already holds the new value while basis is the old one, so Amount
        // keeps its rate per unit of duration: 240 over 120 with 30 left becomes 30 * 2 = 60.
        // Rolled-up types are left out, as their RemainingDuration is not rewritten by UpdateTask.
        if (assignment->Loading == kLoadingSpread && task.TaskType == kTaskNormal && task.CalculatedDuration > 0 &&
            basis != 0)
          assignment->Amount = task.RemainingDuration * (assignment->Amount / basis);
        break;
      }
      default:
        if (task.ActualStart != 0) assignment->Actual = assignment->Remaining;
        break;
    }
  }
}

// Changes are judged by the formatted text: a risk whose text comes out the same is scaled without
// a log line. The name must be given exactly when the format has a place for it, since it decides
// how many arguments follow.
void CProgressUpdate::ScaleRiskNoted(int riskIndex, double fraction, unsigned int format, const std::string* name) {
  CRisk* risk = plan_.GetRisk(riskIndex);
  if (risk == nullptr) return;
  const std::string before = FormatDistribution(*risk);
  ScaleRisk(*risk, fraction);
  const std::string after = FormatDistribution(*risk);
  if (before == after) return;
  pending_.push_back(name != nullptr ? Format(LoadResString(format), name->c_str(), before.c_str(), after.c_str())
                                     : Format(LoadResString(format), before.c_str(), after.c_str()));
}

void CProgressUpdate::WriteSettings() const {
  Profile* profile = plan_.Context().GetProfile();
  if (profile == nullptr) return;
  profile->WriteProfileInt(kSection, kActionKey, action_ == kProgressApplyActuals ? 1 : 0);
  profile->WriteProfileInt(kSection, kResourcesKey, applyResources ? 1 : 0);
  profile->WriteProfileInt(kSection, kDurationRiskKey, adjustDurationRisk ? 1 : 0);
  profile->WriteProfileInt(kSection, kResourceRiskKey, adjustResourceRisk ? 1 : 0);
}

std::vector<std::string> CProgressUpdate::BuildLogLines() const {
  // Must run before CTimeNow stores the new date; afterwards TimeNow would hold that date and both
  // date lines would show the same one.
  std::vector<std::string> lines = {
      LoadResString(kStrAutoProgressLogTitle),
      std::string(35, '-'),
      LoadResString(kStrPlan) + ": " + plan_.GetPathName().string(),
      LoadResString(kStrLastDataDateLabel) + plan_.FormatDate(plan_.PlanInfo().TimeNow, false),
      LoadResString(kStrNewDataDateLabel) + plan_.FormatDate(newDataDate_, false),
      LoadResString(kStrChangesMadeLabel),
      std::string(13, '-'),
  };
  lines.insert(lines.end(), log_.begin(), log_.end());
  return lines;
}

}  // namespace quel
