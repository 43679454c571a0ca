#include "document/editing/tasks/marked_task_delete.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/delete_task_undo.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "model/links/plan_network.h"
#include "risk/inputs/plan_risk_list.h"

namespace quel {

bool DeleteFallingTasks(CBrenmoDoc& document, IDocumentView* sender, std::span<const int> falling) {
  PlanRiskList& risks = document.GetRiskList();
  // No task record moves until all have left their relations, so the IDs
  // cached before the first stand for every later one.
  bool cached = false;
  const auto cacheOnce = [&risks, &cached](int) {
    if (!std::exchange(cached, true)) risks.CacheEntryTexts();
  };
  // The risks go before the views hear of the first deletion.
  HeldRiskDeletions held(risks);
  // Every record is gone before the first notice and nothing changes
  // between them: the views' lists take the deletions together.
  bool told = false;
  const bool done = document.GetNetwork().DeleteTasks(falling, cacheOnce, [&](int index) {
    held.Release();
    if (!std::exchange(told, true)) document.UpdateViewTaskLists(sender, -1, -1, kTaskChangeDeletionsBegin);
    document.UpdateViewTaskLists(sender, index, -1, kTaskChangeDeleted);
  });
  if (told) document.UpdateViewTaskLists(sender, -1, -1, kTaskChangeDeletionsEnd);
  return done;
}

int DeleteTasksAsOneStep(CBrenmoDoc& document, IDocumentView* sender, std::span<const int> tasks) {
  const int count = document.GetTaskCount();
  std::vector<int> rising;
  rising.reserve(tasks.size());
  for (const int task : tasks)
    if (task >= 0 && task < count) rising.push_back(task);
  std::sort(rising.begin(), rising.end());
  rising.erase(std::unique(rising.begin(), rising.end()), rising.end());
  if (rising.empty() || document.IsRiskRunning(true)) return 0;

  // The undo records are made while every task is still in place.
  auto record = std::make_unique<CUndoMultipleTaskDelete>(document);
  for (const int task : rising) record->AddTask(std::make_unique<CUndoDeleteTask>(document, task));
  // As Delete Task on each from the last: risk entries naming a task keep
  // its ID, and the views hear of each deletion.
  const std::vector<int> falling(rising.rbegin(), rising.rend());
  if (!DeleteFallingTasks(document, sender, falling)) return 0;
  CalcTopLevelSummaryDates(document);
  document.AddUndo(std::move(record), sender);
  document.UpdateRiskCache();
  document.RelinkCopiedRisks();
  return static_cast<int>(rising.size());
}

}  // namespace quel
