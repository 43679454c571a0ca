/*
 * Sets up the plan's sensitivity settings for one task or for the entire plan, then opens the
 * result through a callback. The settings name the measured task, what is measured and which tasks
 * it is compared against. Each change also drops the computed flags, and it must be complete
 * before the callback runs, so that what opens finds the new choice.
 */
#include "views/barchart/commands/barchart_drivers.h"

#include <memory>
#include <string_view>
#include <utility>

#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "risk/run/monte_carlo_state.h"
#include "views/barchart/view_barchart.h"

namespace quel {
namespace {

constexpr int kMeasureStart = 0;
constexpr int kMeasureDuration = 1;
constexpr int kAgainstAllTasks = 0;
constexpr int kAgainstPredecessors = 1;
constexpr int kAgainstChildren = 2;
constexpr std::string_view kRiskTaskTypeField = "RiskTaskType";
constexpr std::string_view kRealTask = "RealTask";

bool IsNormalOrMilestone(const CTask& task) {
  return task.TaskType == kTaskNormal || IsMilestoneTaskType(task.TaskType);
}

// Both flags are cleared because results computed for the previous measure or task set don't
// answer the new one.
void InvalidateResults(CBrenmoDoc& document) {
  RiskRunState& state = document.GetRiskRunState();
  state.durationSensitivityComputed = false;
  state.costSensitivityComputed = false;
}

// The task of the view's anchor row, when there is one.
const CTask* CurrentTaskOf(CViewBarchart& view) {
  int task = -1;
  CBrenmoDoc* document = view.GetDocument();
  if (document == nullptr || !view.GetCurrentTask(&task)) return nullptr;
  return document->GetTask(task);
}

}  // namespace

// Decides enabling only. Predecessors are offered for normal tasks and milestones, children for
// summaries; other command numbers give false.
bool CanShowDriversOf(const CTask& task, int command) {
  if (command == kShowDriversPredecessorsCommand) return IsNormalOrMilestone(task);
  if (command == kShowDriversChildrenCommand) return task.TaskType == kTaskSummary;
  return false;
}

// Returns false before anything is written when the task is neither normal, a milestone nor a
// summary, so the previous settings survive.
bool SetTaskDriverSettings(CBrenmoDoc& document, const CTask& task) {
  bool asNormal = IsNormalOrMilestone(task);
  if (task.TaskType == kTaskSummary) {
    int field = -1;
    // A summary is treated like a normal task when the plan has this user field and its text for
    // the task matches exactly; without the field it stays a summary.
    asNormal = document.GetTaskFields().FindUserFieldByName(field, kRiskTaskTypeField) &&
               document.GetTaskFieldText(field, task) == kRealTask;
  } else if (!asNormal) {
    return false;
  }
  PlanFileValues& values = document.GetFileCompanion().values;
  values.durationMeasure = task.ID;
  values.costMeasure = task.ID;
  PlanRiskSettings& risk = document.Settings().risk;
  // A milestone is thus measured by its start against its predecessors, a plain summary by its
  // duration against its children.
  risk.m_eSensCalcRefValue = asNormal ? kMeasureStart : kMeasureDuration;
  risk.m_eSensCalcTasksForDur = asNormal ? kAgainstPredecessors : kAgainstChildren;
  risk.m_nSensitivityAgainstCost = risk.m_eSensCalcTasksForDur;
  InvalidateResults(document);
  return true;
}

// Clears both measures, so no single task is named, and compares the duration against all tasks.
void SetEntirePlanDriverSettings(CBrenmoDoc& document) {
  PlanFileValues& values = document.GetFileCompanion().values;
  values.durationMeasure.clear();
  values.costMeasure.clear();
  PlanRiskSettings& risk = document.Settings().risk;
  risk.m_eSensCalcRefValue = kMeasureDuration;
  risk.m_eSensCalcTasksForDur = kAgainstAllTasks;
  risk.m_nSensitivityAgainstCost = kAgainstAllTasks;
  InvalidateResults(document);
}

void RegisterBarchartDriversCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                     std::function<void(CViewBarchart& view)> openTornado) {
  // One shared callable serves all three command handlers, which keep it alive after this function
  // returns.
  const auto open = std::make_shared<std::function<void(CViewBarchart&)>>(std::move(openTornado));
  for (const int command : {kShowDriversPredecessorsCommand, kShowDriversChildrenCommand}) {
    target.OnUpdate(command, [activeBarchart, command](CommandState& state) {
      CViewBarchart* view = activeBarchart();
      const CTask* task = view != nullptr ? CurrentTaskOf(*view) : nullptr;
      state.Enable(task != nullptr && CanShowDriversOf(*task, command));
    });
    // The command number isn't used here: the task's type picks the settings.
    target.OnCommand(command, [activeBarchart, open](int) {
      CViewBarchart* view = activeBarchart();
      const CTask* task = view != nullptr ? CurrentTaskOf(*view) : nullptr;
      // A task was found, so the view's document can't be null at this point.
      if (task == nullptr || !SetTaskDriverSettings(*view->GetDocument(), *task)) return;
      // Calling an empty std::function would throw; without a callback the settings are still
      // changed.
      if (*open) (*open)(*view);
    });
  }
  target.OnUpdate(kShowDriversEntirePlanCommand,
                  [activeBarchart](CommandState& state) { state.Enable(activeBarchart() != nullptr); });
  target.OnCommand(kShowDriversEntirePlanCommand, [activeBarchart, open](int) {
    CViewBarchart* view = activeBarchart();
    if (view == nullptr || view->GetDocument() == nullptr) return;
    SetEntirePlanDriverSettings(*view->GetDocument());
    if (*open) (*open)(*view);
  });
}

}  // namespace quel
