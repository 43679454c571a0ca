/*
 * Picks a box style by adding an offset for progress or criticality to the first style of the
 * task's type, so it depends on the order of the style constants.
 */
#include "views/pert/pert_box_style.h"

namespace quel {
namespace {

// Task types.
constexpr int kSummary = 1;
constexpr int kStartMilestone = 2;
constexpr int kMonitor = 3;
constexpr int kHammock = 4;
constexpr int kFinishMilestone = 5;

int BaseStyle(int taskType) {
  switch (taskType) {
    case kSummary: return kPertStyleSummaryComplete;
    case kStartMilestone:
    case kFinishMilestone: return kPertStyleMilestoneComplete;
    case kMonitor: return kPertStyleMonitorComplete;
    case kHammock: return kPertStyleHammockComplete;
    default: return kPertStyleNormalComplete;
  }
}

}  // namespace

int PertBoxStyleIndex(int taskType, bool hasActualStart, bool hasActualFinish, bool inProgressStyles,
                      int criticality) {
  const int base = BaseStyle(taskType);
  if (hasActualFinish) return base;
  if (hasActualStart && inProgressStyles) {
    // The in-progress style closes each type's group: 0 becomes 4 and 5 becomes 9, while the
    // shorter groups turn 15 into 17 and 18 into 20.
    if (base < kPertStyleMilestoneComplete) return base + 4;
    if (base > kPertStyleMilestoneComplete) return base + 2;
    return base;
  }
  // Monitor and hammock groups have no criticality styles, so they stop at base + 1.
  if (base + 1 < kPertStyleMonitorComplete) {
    if (criticality == 1) return base + 2;
    if (criticality == 2) return base + 3;
  }
  return base + 1;
}

}  // namespace quel
