#pragma once
namespace quel {

// Which ends of a task its logic links use, as one class (importers read it
// to tell a start milestone from a finish milestone). Hierarchy entries are
// ignored. Unlike the LinkEnds flags (link_ends.h), ignored links count.
class CTask;
class PlanRecords;

// Some links at the start and some at the finish.
inline constexpr int kTaskLinksMixed = 0;
// Predecessors arrive at the finish, successors leave from the finish.
inline constexpr int kTaskLinksAtFinish = 1;
// Predecessors arrive at the start, successors leave from the start.
inline constexpr int kTaskLinksAtStart = 2;
// Both hold: the task has no logic links.
inline constexpr int kTaskLinksNone = 3;

// One of the four values above. A link block outside the table (a damaged
// plan) reads as no links.
int GetTaskLinkEnds(const PlanRecords& records, const CTask& task);

}  // namespace quel
