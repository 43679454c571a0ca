#pragma once
// Which of the PERT chart's styles draws a box: by task type, progress and
// criticality.
namespace quel {

// Styles of the box and link kinds, as the styles dialog lists them.
inline constexpr int kPertStyleNormalComplete = 0;
inline constexpr int kPertStyleSummaryComplete = 5;
inline constexpr int kPertStyleSummaryFrame = 10;
inline constexpr int kPertStyleMilestoneComplete = 11;
inline constexpr int kPertStyleMonitorComplete = 15;
inline constexpr int kPertStyleHammockComplete = 18;
inline constexpr int kPertStyleLinkComplete = 21;
inline constexpr int kPertStyleCount = 25;

// Finished tasks take their type's "Complete" style. Started ones, with the
// "In Progress" styles on, their type's in-progress style (milestones have
// none and stay "Complete"). Others the type's next style, and for normal
// and summary tasks and milestones one or two further by criticality 1 or 2.
int PertBoxStyleIndex(int taskType, bool hasActualStart, bool hasActualFinish, bool inProgressStyles,
                      int criticality);

}  // namespace quel
