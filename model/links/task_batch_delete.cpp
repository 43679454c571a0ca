// Deleting many tasks: everything that belongs to each goes as DeleteTask
// takes it, but the task records are taken out together at the end, so the
// later records move once instead of once per deleted task; the link and
// assignment records likewise.
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/summaries/summary_rollup.h"

namespace quel {

bool PlanNetwork::DeleteTasks(std::span<const int> indexes, const std::function<void(int)>& beforeEach,
                              const std::function<void(int)>& afterEach) {
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    if (!records_.IsTaskIndex(indexes[i]) || (i > 0 && indexes[i] >= indexes[i - 1])) return false;
  }
  // Falling indexes: a task's index, its neighbours' and its parent's are
  // the same before and after the deletion of the higher tasks, except
  // where those follow it, and the records still in the table keep them
  // valid until all are taken out.
  // The link halves and the assignments leave their blocks without moving
  // the rest of their table each time; the tables close up once, before
  // the tasks go.
  struct BlockRemovals {
    explicit BlockRemovals(PlanRecords& store) : records(store) {
      records.BeginLinkRemovals();
      records.BeginAssignmentRemovals();
    }
    ~BlockRemovals() {
      records.EndAssignmentRemovals();
      records.EndLinkRemovals();
    }
    BlockRemovals(const BlockRemovals&) = delete;
    BlockRemovals& operator=(const BlockRemovals&) = delete;
    PlanRecords& records;
  };
  // A parent that goes later in the pass is not rolled up for each child
  // that leaves it: its dates go with it, and its own removal rolls up the
  // summaries above it from what is left. A summary deleted with its k
  // children costs O(k) so, not O(k^2).
  std::vector<char> going(static_cast<std::size_t>(records_.GetTaskCount()), 0);
  for (const int index : indexes) going[static_cast<std::size_t>(index)] = 1;
  {
    const BlockRemovals pass(records_);
    for (const int index : indexes) {
      if (beforeEach) beforeEach(index);
      const int parent = RemoveTaskRelations(index);
      if (parent >= 0 && (!records_.IsTaskIndex(parent) || going[static_cast<std::size_t>(parent)] == 0))
        CalcSummaryDates(records_, parent, true, false);
    }
  }
  return records_.RemoveTaskRecords(indexes, afterEach);
}

}  // namespace quel
