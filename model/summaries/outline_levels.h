#pragma once
namespace quel {

// Outline levels (SummaryLevel): 0 for top-level tasks, the parent's level
// + 1 for every child.
class PlanRecords;

// Stores the level in the task (a negative level becomes 0) and gives each
// task below it its parent's level + 1. Nothing for a bad index.
void SetOutlineLevel(PlanRecords& records, int task, int level);

// Every task's level from the summary tree: all levels become 0, then every
// task still at 0, in table order, passes its level down; a child met
// before its parent is corrected when the parent is reached.
void RecalcOutlineLevels(PlanRecords& records);

}  // namespace quel
