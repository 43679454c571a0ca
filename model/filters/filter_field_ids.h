#pragma once
namespace quel {

// Built-in task field ids that filter criteria treat in their own way.
namespace filter_field {

inline constexpr int kId = 0;
inline constexpr int kNumericTaskName = 1;
inline constexpr int kDescription = 2;
inline constexpr int kWbs = 3;
inline constexpr int kTaskType = 4;
inline constexpr int kCalendar = 5;
inline constexpr int kParentTask = 6;
inline constexpr int kOriginalDuration = 7;
inline constexpr int kRemainingDuration = 8;
inline constexpr int kPercentComplete = 9;
inline constexpr int kTotalStartFloat = 22;
inline constexpr int kTotalFinishFloat = 23;
inline constexpr int kFreeStartFloat = 24;
inline constexpr int kFreeFinishFloat = 25;
inline constexpr int kStartTaskIndicator = 26;
inline constexpr int kFinishTaskIndicator = 27;
inline constexpr int kObs = 28;
inline constexpr int kComment = 29;
inline constexpr int kPriority = 30;
inline constexpr int kBudgetCost = 34;
inline constexpr int kActualCost = 35;
inline constexpr int kRemainingCost = 36;
inline constexpr int kTotalCost = 37;
inline constexpr int kTotalCostVariance = 38;
inline constexpr int kResourceWithSubResources = 57;
// Set by preparation for a resource selection starting with "^".
inline constexpr int kExactResource = 58;
inline constexpr int kUseDurationDistribution = 101;
inline constexpr int kDurationDistribution = 102;
inline constexpr int kAlwaysCritical = 110;
inline constexpr int kPredecessorChain = 111;
inline constexpr int kSuccessorChain = 112;
inline constexpr int kProjectNumber = 113;
inline constexpr int kCrossProjectLinks = 114;
inline constexpr int kIgnoreTask = 151;
inline constexpr int kBeenScheduled = 153;
inline constexpr int kNumberOfSuspends = 164;
inline constexpr int kResourceAssigned = 171;
inline constexpr int kCritical = 178;
inline constexpr int kSchedulingWarnings = 182;
inline constexpr int kConstraintType = 183;
inline constexpr int kSubtasksUnder = 187;
inline constexpr int kBookmarked = 190;
inline constexpr int kGroupCode = 195;
inline constexpr int kSummaryLevel = 196;
inline constexpr int kCanStretch = 199;

}  // namespace filter_field

}  // namespace quel
