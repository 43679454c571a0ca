#include "document/editing/marked_task_delete.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/delete_task_undo.h"
#include "model/records/task_record.h"

namespace quel {

int DeleteTasksAsOneStep(CBrenmoDoc& document, IDocumentView* sender, std::span<const int> tasks) {
  const int count = document.GetTaskCount();
  std::vector<char> marked(static_cast<std::size_t>(count), 0);
  int markedCount = 0;
  for (const int task : tasks) {
    if (task < 0 || task >= count || marked[static_cast<std::size_t>(task)] != 0) continue;
    marked[static_cast<std::size_t>(task)] = 1;
    ++markedCount;
  }
  if (markedCount == 0 || document.IsRiskRunning(true)) return 0;

  // The removal mark is the bookmark flag: each task's own is kept aside
  // and put back on those that stay. The undo records are made while every
  // task is still in place.
  auto record = std::make_unique<CUndoMultipleTaskDelete>(document);
  std::vector<char> bookmarks(static_cast<std::size_t>(count), 0);
  for (int t = 0; t < count; ++t) {
    CTask& task = *document.GetTask(t);
    bookmarks[static_cast<std::size_t>(t)] = task.Bookmark ? 1 : 0;
    const bool goes = marked[static_cast<std::size_t>(t)] != 0;
    if (goes) record->AddTask(std::make_unique<CUndoDeleteTask>(document, t));
    task.Bookmark = goes;
  }
  const bool removed = document.PurgeDeletedTasks(1, nullptr) != 0;

  // Tasks keep their order, so the k-th task that stayed is now task k.
  int kept = 0;
  for (int t = 0; t < count; ++t) {
    if (removed && marked[static_cast<std::size_t>(t)] != 0) continue;
    document.GetTask(kept++)->Bookmark = bookmarks[static_cast<std::size_t>(t)] != 0;
  }
  if (!removed) return 0;
  CalcTopLevelSummaryDates(document);
  document.AddUndo(std::move(record), sender);
  document.UpdateRiskCache();
  document.RelinkCopiedRisks();
  return markedCount;
}

}  // namespace quel
