#pragma once
// The one-criterion filters that the chain and bookmark commands of the
// Gantt and PERT views build for a moment, and the search of the next or
// previous bookmarked row, shared by both views.
#include <functional>
#include <string>

namespace quel {

class CFilter;

// The filter passes exactly the chain of predecessors (or successors) of the
// task with that ID; it is in force.
void SetChainCriterion(CFilter& filter, bool predecessors, const std::string& taskId);
// The filter passes the bookmarked tasks only, without their parent tasks;
// it is in force.
void SetBookmarkedCriterion(CFilter& filter);

// The row of the next (or previous) bookmarked task among `count` rows,
// counting from `anchor` and round the end back to `anchor` itself; -1 when
// no row is marked. `anchor` may be -1 (before the first row) or `count`.
int FindBookmarkedRow(int count, int anchor, bool next, const std::function<bool(int row)>& marked);

}  // namespace quel
