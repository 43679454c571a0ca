#include "document/editing/marked_task_delete.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/delete_task_undo.h"
#include "document/editing/task_add_view_lists.h"
#include "model/links/plan_network.h"
#include "risk/engine/plan_risk_list.h"

namespace quel {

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
  if (!document.GetNetwork().DeleteTasks(
          falling, [&document](int) { document.GetRiskList().CacheEntryTexts(); },
          [&document, sender](int index) { document.UpdateViewTaskLists(sender, index, -1, kTaskChangeDeleted); }))
    return 0;
  CalcTopLevelSummaryDates(document);
  document.AddUndo(std::move(record), sender);
  document.UpdateRiskCache();
  document.RelinkCopiedRisks();
  return static_cast<int>(rising.size());
}

}  // namespace quel
