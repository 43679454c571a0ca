/*
 * Carries out resource levelling and the setting of the data date, with the dialogs passed in as
 * callbacks. Both commands stop when the dialog is missing or cancelled; otherwise they change the
 * plan, save the after state, add the undo step if something changed, and update the views.
 * Setting the data date also runs the interim date conversion over the plan's tasks and collects
 * their records in the same undo step.
 */
#include "document/levelling/plan_level_commands.h"

#include <memory>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_nudge_date_undo.h"
#include "document/editing/undo/data_date_undo.h"
#include "document/levelling/plan_level_model.h"
#include "document/plan_services/data_date/set_data_date.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "document/view_notification.h"
#include "model/records/plan_records.h"

namespace quel {

bool RunLevelResources(CBrenmoDoc& plan, const PlanLevelDialog& dialog, ILevellingProgress* window) {
  PlanLevelModel model(plan, true);
  if (!dialog || !dialog(model)) return false;
  // Created before the optional reset, so the reset and the levelling run fall into one undo step.
  auto undo = std::make_unique<CUndoTaskPS>(plan, LoadResString(kStrLevelingUndo));
  if (plan.Settings().levelling.LevelResetFirst) {
    // Start from the unlevelled schedule: no levelled starts, and no
    // suspensions left by an earlier levelling after the data date.
    plan.ClearNudgeDatesAndAnalyse();
    plan.RemoveSplitsAfter(plan.PlanInfo().TimeNow);
    plan.RunTimeAnalysis(0, 1);
  }
  plan.SetLevellingWindow(window);
  plan.BeginLevelling();
  plan.LevelResources(window != nullptr);
  plan.EndLevelling();
  // The window belongs to the caller and may be gone after this call, so the plan must not keep
  // the pointer.
  plan.SetLevellingWindow(nullptr);
  undo->SaveAfterState();
  if (undo->HasChanged()) plan.AddUndo(std::move(undo));
  plan.SetModifiedAndUpdate(false, true, true, nullptr, kHintGeneral);
  return true;
}

bool ApplyInterimDates(CBrenmoDoc& plan, int task, int dataDate, CUndoTimeNow* undo) {
  CTask& record = *plan.GetRecords().GetTask(task);
  const int interimStart = record.InterimActStart;
  const int interimFinish = record.InterimActFinish;
  if (interimStart == 0 && interimFinish == 0) return false;
  // A quick exit when neither date is reached. An unset date is 0 and defeats this test, which is
  // why the conditions below check for 0 again.
  if (dataDate < interimStart && dataDate < interimFinish) return false;
  // Built before the record is touched; if nothing changes it is simply dropped on return.
  auto interim = std::make_unique<CUndoInterimDates>(plan, task);
  bool changed = false;
  // The comparison is strict. With data date 500, interim start 400 and interim finish 500, the
  // start becomes actual but the finish does not yet.
  if (interimStart != 0 && interimStart < dataDate && record.ActualStart != interimStart) {
    record.ActualStart = interimStart;
    changed = true;
  }
  // A finish is taken over only for a started task, and the start may have been set just above, so
  // the order of these two steps matters. Finishing also brings the remaining duration to zero.
  if (record.ActualStart != 0 && interimFinish != 0 && interimFinish < dataDate &&
      (record.ActualFinish != interimFinish || record.RemainingDuration != 0)) {
    record.ActualFinish = interimFinish;
    record.RemainingDuration = 0;
    changed = true;
  }
  if (!changed) return false;
  plan.RollUpParentDates(task, false);
  interim->SaveAfterState();
  if (undo != nullptr) undo->AddInterimRecord(std::move(interim));
  return true;
}

bool RunSetDataDate(CBrenmoDoc& plan, const SetDataDateDialog& dialog,
                    const std::function<bool(CProgressUpdate& dialog)>& progressDialog) {
  // Must come before the dialog, which sets the new data date itself; afterwards the old one could
  // no longer be read from the plan.
  auto undo = std::make_unique<CUndoTimeNow>(plan, plan.PlanInfo().TimeNow);
  CTimeNow timeNow(plan);
  // The dialog model gets a plain pointer; the undo step stays owned here until AddUndo takes it.
  timeNow.SetProgressUpdate(undo.get(), progressDialog);
  if (!dialog || !dialog(timeNow)) return false;
  const int dataDate = plan.PlanInfo().TimeNow;
  const int taskCount = plan.GetRecords().GetTaskCount();
  for (int t = 0; t < taskCount; ++t) ApplyInterimDates(plan, t, dataDate, undo.get());
  plan.OnPlanDataChanged(1, false);
  undo->SaveAfterState();
  // Progress given by the update counts too, even on an unchanged date.
  if (undo->GetDateAfter() != undo->GetDateBefore() || undo->HasInterimRecords() || undo->HasProgressRecords())
    plan.AddUndo(std::move(undo));
  plan.SetModifiedAndUpdate(false, true, true, nullptr, kHintGeneral);
  return true;
}

}  // namespace quel
