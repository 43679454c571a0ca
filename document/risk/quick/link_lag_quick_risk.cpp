/*
 * Applies one lag percentage to the links of the listed tasks and records the run as a single undo
 * step. It works in three passes over the same list: read the old link texts, change the links,
 * then read the new texts and pair them with the old. The profile holds the percentage as a whole
 * number of hundredths, converted on the way in and out.
 */
#include "document/risk/quick/link_lag_quick_risk.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/editing/risk_undo.h"
#include "document/editing/text_edit_undo.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

constexpr const char* kSection = "Risk";

// Cuts toward zero: 12.5 is stored as 1250, and 0.129 as 12, which reads back as 0.12. The limits
// are applied first because casting a double outside the range of int is undefined.
int StoredHundredths(double percent) {
  const double hundredths = std::trunc(percent * 100.0);
  // Written as a negated comparison so that NaN, which fails every ordering test, also ends here.
  if (!(hundredths > std::numeric_limits<int>::lowest())) return std::numeric_limits<int>::lowest();
  if (hundredths >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(hundredths);
}

}  // namespace

bool CBrenmoDoc::ApplyQuickLinkLag(int task, int mode, double percent) {
  return SetLinkLagPercentages(task, mode, percent);
}

LinkLagQuickRiskSettings ReadLinkLagQuickRiskSettings(const Profile* profile) {
  LinkLagQuickRiskSettings settings;
  if (profile == nullptr) return settings;
  // A missing entry gives 0 percent, whatever default the structure has.
  settings.percent = profile->GetProfileInt(kSection, "QuickLinkLag", 0) / 100.0;
  settings.mode = profile->GetProfileInt(kSection, "QuickLinkLagMode", settings.mode);
  return settings;
}

void StoreLinkLagQuickRiskSettings(Profile* profile, const LinkLagQuickRiskSettings& settings) {
  if (profile == nullptr) return;
  profile->WriteProfileInt(kSection, "QuickLinkLag", StoredHundredths(settings.percent));
  profile->WriteProfileInt(kSection, "QuickLinkLagMode", settings.mode);
}

int ApplyLinkLagQuickRisk(CBrenmoDoc& plan, const std::vector<int>& tasks, const LinkLagQuickRiskSettings& settings) {
  // A link joins two tasks: changing one task's links changes the texts of
  // the task at the other end too. Every text is therefore read before the
  // first change, so that Undo puts back the links as they were before the
  // run whatever the order of the tasks.
  struct TaskTexts {
    int task;
    // The undo edits name the task by this id; the index serves only to reach the record during
    // the run.
    std::string id;
    std::string predecessors;
    std::string successors;
  };
  std::vector<TaskTexts> before;
  before.reserve(tasks.size());
  for (const int index : tasks) {
    const CTask* task = plan.GetRecords().TryGetTask(index);
    if (task == nullptr) continue;
    before.push_back({index, task->ID, plan.GetTaskFieldText(task_field::kPrecedingTasks, *task),
                      plan.GetTaskFieldText(task_field::kSucceedingTasks, *task)});
  }
  // Finished for the whole list before any new text is read, since a later task may still alter
  // the links of an earlier one.
  for (const TaskTexts& entry : before) plan.ApplyQuickLinkLag(entry.task, settings.mode, settings.percent);
  auto record = std::make_unique<CUndoRiskLinks>(plan);
  for (TaskTexts& entry : before) {
    // Dereferenced without a test because the first pass kept only indexes whose record was found.
    const CTask& task = *plan.GetTask(entry.task);
    // The id is passed without a move because the successor edit needs it too; each old text is
    // used once and can be moved.
    record->AddPredecessorEdit(std::make_unique<CUndoTextEdit>(plan, entry.id, task_field::kPrecedingTasks,
                                                               std::move(entry.predecessors),
                                                               plan.GetTaskFieldText(task_field::kPrecedingTasks, task),
                                                               false));
    record->AddSuccessorEdit(std::make_unique<CUndoTextEdit>(plan, entry.id, task_field::kSucceedingTasks,
                                                             std::move(entry.successors),
                                                             plan.GetTaskFieldText(task_field::kSucceedingTasks, task),
                                                             false));
  }
  if (!record->IsEmpty()) plan.AddUndo(std::move(record));
  // Counts the tasks found, whether or not their link texts changed.
  return static_cast<int>(before.size());
}

}  // namespace quel
