/*
 * Gives the filter code names for the task fields it handles, each an alias of an entry in the
 * task field table, so an id changed there reaches filters without an edit here. Preparation picks
 * a criterion's way of comparing from these ids, and the matcher reads some of them again to fetch
 * values.
 */
#pragma once
#include "model/fields/task_field_ids.h"

namespace quel {

// Built-in task field ids that filter criteria treat in their own way; the
// ids themselves come from the one table of task field ids.
namespace filter_field {

inline constexpr int kId = task_field::kId;
// Prepared as a constant difference of 0: equal, greater-or-equal and less-or-equal hold for each
// task, the other three tests for none.
inline constexpr int kNumericTaskName = task_field::kNumericTaskName;
inline constexpr int kDescription = task_field::kDescription;
inline constexpr int kWbs = task_field::kWbs;
inline constexpr int kTaskType = task_field::kTaskType;
inline constexpr int kCalendar = task_field::kCalendar;
inline constexpr int kParentTask = task_field::kParentTask;
inline constexpr int kOriginalDuration = task_field::kOriginalDuration;
inline constexpr int kRemainingDuration = task_field::kRemainingDuration;
inline constexpr int kPercentComplete = task_field::kPercentComplete;
inline constexpr int kTotalStartFloat = task_field::kTotalStartFloat;
inline constexpr int kTotalFinishFloat = task_field::kTotalFinishFloat;
inline constexpr int kFreeStartFloat = task_field::kFreeStartFloat;
inline constexpr int kFreeFinishFloat = task_field::kFreeFinishFloat;
inline constexpr int kStartTaskIndicator = task_field::kStartTaskIndicator;
inline constexpr int kFinishTaskIndicator = task_field::kFinishTaskIndicator;
inline constexpr int kObs = task_field::kObs;
inline constexpr int kComment = task_field::kComment;
inline constexpr int kPriority = task_field::kPriority;
inline constexpr int kBudgetCost = task_field::kBudgetCost;
inline constexpr int kActualCost = task_field::kActualCost;
inline constexpr int kRemainingCost = task_field::kRemainingCost;
// Not read from a field of its own: the matcher adds actual and remaining cost, and the variance
// subtracts that sum from the budget cost.
inline constexpr int kTotalCost = task_field::kTotalCost;
inline constexpr int kTotalCostVariance = task_field::kTotalCostVariance;
inline constexpr int kResourceWithSubResources = task_field::kResourceWithSubResources;
// Set by preparation for a resource selection starting with "^".
inline constexpr int kExactResource = task_field::kEmptySpace;
// Read as a number, where anything but 0 counts as yes.
inline constexpr int kUseDurationDistribution = task_field::kUseDurationDistribution;
inline constexpr int kDurationDistribution = task_field::kDurationDistribution;
inline constexpr int kAlwaysCritical = task_field::kAlwaysCritical;
inline constexpr int kPredecessorChain = task_field::kPredecessorChain;
inline constexpr int kSuccessorChain = task_field::kSuccessorChain;
inline constexpr int kProjectNumber = task_field::kProjectNumber;
// A yes/no criterion over a text field: any non-empty text counts as yes.
inline constexpr int kCrossProjectLinks = task_field::kCrossProjectLinks;
inline constexpr int kIgnoreTask = task_field::kIgnoreTask;
inline constexpr int kBeenScheduled = task_field::kBeenScheduled;
inline constexpr int kNumberOfSuspends = task_field::kNumberOfSuspends;
inline constexpr int kResourceAssigned = task_field::kResourceAssigned;
inline constexpr int kCritical = task_field::kCritical;
inline constexpr int kSchedulingWarnings = task_field::kSchedulingWarnings;
inline constexpr int kConstraintType = task_field::kConstraintType;
// Compared with the IDs of the tasks above a task in the summary hierarchy, not with a value of
// the task itself.
inline constexpr int kSubtasksUnder = task_field::kSubtasksUnder;
inline constexpr int kBookmarked = task_field::kBookmarked;
inline constexpr int kGroupCode = task_field::kGroupCode;
inline constexpr int kSummaryLevel = task_field::kSummaryLevel;
inline constexpr int kCanStretch = task_field::kCanStretch;

}  // namespace filter_field

}  // namespace quel
