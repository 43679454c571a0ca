/*
 * Turns a task type and a stored method into the state of a set of radio buttons, and a click back
 * into a method. GroupInUse is the base: CheckedRadio picks a button inside the group it returns.
 * ValueOf and OnRadio go by the button alone, so the two-way mapping between methods and buttons
 * has to stay consistent across CheckedRadio and OnRadio.
 */
#include "document/task_edit/percent_complete_definition.h"

#include "model/fields/task_schedule_fields.h"
#include "model/summaries/percent_complete.h"

namespace quel {

namespace {

// Indexes into m_values, which the caller fills in this order, not in the numeric order of the
// methods.
enum ValueSlot : std::size_t { kEntered = 0, kByDurations = 1, kByPercentages = 2, kByRemaining = 3 };

}  // namespace

int CPComplt::GroupInUse() const {
  switch (m_nTaskType) {
    case kTaskSummary:
    case kTaskMonitor:
      return kSummaryGroup;
    case kTaskStartMilestone:
    case kTaskFinishMilestone:
      return kMilestoneGroup;
    default:
      return kNormalGroup;
  }
}

int CPComplt::CheckedRadio() const {
  switch (GroupInUse()) {
    case kSummaryGroup:
      switch (m_nMethod) {
        case kPercentCompleteEntered:
          return kSummaryEntered;
        case kPercentCompleteRemaining:
          return kSummaryRemaining;
        case kPercentCompleteChildDurations:
          return kSummaryDurations;
        case kPercentCompleteChildMean:
          return kSummaryPercentages;
        default:
          // A method that is none of the four falls back by type: a monitor opens on the entered
          // value, a summary on the child durations.
          return m_nTaskType == kTaskMonitor ? kSummaryEntered : kSummaryDurations;
      }
    case kMilestoneGroup:
      return kMilestoneDataDate;
    default:
      // Normal tasks have two buttons, so a method such as kPercentCompleteChildMean also checks
      // kNormalRemaining.
      return m_nMethod != kPercentCompleteEntered ? kNormalRemaining : kNormalEntered;
  }
}

double CPComplt::ValueOf(int radio) const {
  switch (radio) {
    case kNormalEntered:
    case kSummaryEntered:
      return m_values[kEntered];
    case kNormalRemaining:
    // One slot serves three groups: for a normal task or a milestone the caller must put the value
    // to show into the durations slot.
    case kSummaryDurations:
    case kMilestoneDataDate:
      return m_values[kByDurations];
    case kSummaryPercentages:
      return m_values[kByPercentages];
    case kSummaryRemaining:
      return m_values[kByRemaining];
    default:
      return 0.0;
  }
}

void CPComplt::OnRadio(int radio) {
  switch (radio) {
    case kNormalEntered:
    case kSummaryEntered:
      m_nMethod = kPercentCompleteEntered;
      break;
    case kNormalRemaining:
    case kSummaryRemaining:
      m_nMethod = kPercentCompleteRemaining;
      break;
    case kSummaryDurations:
      m_nMethod = kPercentCompleteChildDurations;
      break;
    case kSummaryPercentages:
      m_nMethod = kPercentCompleteChildMean;
      break;
    default:
      break;
  }
}

}  // namespace quel
