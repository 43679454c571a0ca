#pragma once
// A task's link-end flags (LinkEnds): which of its ends are tied by links,
// as the drawing of link ends and the scheduling of stretch tasks read them.
// An entry counts when neither it nor its task at the other end is ignored
// (Ignore and EndIgnored both 0).
#include <cstdint>

namespace quel {

class CTask;
class PlanRecords;

// Set when the task has no predecessor entries, or when every predecessor
// entry counts and arrives at the task's finish (start-to-finish,
// finish-to-finish): nothing holds its start.
inline constexpr std::int32_t kLinkEndStartFree = 0x20;
// Set when no counting successor entry leaves from the task's finish
// (finish-to-start, finish-to-finish).
inline constexpr std::int32_t kLinkEndFinishFree = 0x01;
// Only for a task that has not started, or under retained logic: set for a
// finish milestone; for other tasks, set when some counting predecessor
// entry arrives at the finish and either every successor entry counts and
// leaves from the finish, or the task may stretch never (Can Stretch 2, or
// the plan's setting when -1) and is not a summary.
inline constexpr std::int32_t kLinkEndFinishDriven = 0x02;

struct LinkEndOptions {
  // Progress is scheduled with retained logic.
  bool retainedLogic = false;
  // The plan's stretch setting, for tasks whose Can Stretch is -1.
  std::int32_t canStretchDefault = 1;
};

// The flags of the task as its link entries stand.
std::int32_t ComputeLinkEnds(const PlanRecords& records, const CTask& task, const LinkEndOptions& options);
// Recomputes LinkEnds of the task at index, or of every task for -1; an
// index that names no task changes nothing.
void UpdateTaskLinkEnds(PlanRecords& records, int index, const LinkEndOptions& options);

}  // namespace quel
