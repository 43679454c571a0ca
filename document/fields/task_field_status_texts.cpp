// Task field texts of status, option and split settings: names picked from
// string-table lists, yes-letters and the suspend/resume fields.
#include <string>

#include "core/text_format.h"
#include "document/fields/task_field_reader.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"

namespace quel {

// Gives the text of task settings that are codes, flags or short lists, one rule per field or
// small group of fields. Codes are looked up in name lists held in the shared texts, flags pass
// through the yes-text helper, and dates and durations go to the formatters of the shared sources.
// The rules only read the task record and do not call each other. Where a setting does not apply,
// several of them return empty text so that the cell stays blank.
std::string TaskFieldReader::PercentMethodRule(const Request&, const CTask& task) const {
  return ListEntry(texts_.percentCompleteMethods, task.PercentCompleteDefinition);
}

std::string TaskFieldReader::AlwaysCriticalRule(const Request&, const CTask& task) const {
  // The flag may be set on a monitor or hammock task, but it is not shown there.
  return YesText(task.AlwaysCritical && task.TaskType != kTaskMonitor && task.TaskType != kTaskHammock);
}

std::string TaskFieldReader::ProjectNumberRule(const Request&, const CTask& task) const {
  return std::to_string(task.ProjectNumber);
}

std::string TaskFieldReader::CrossProjectRule(const Request&, const CTask& task) const {
  return YesText(!task.CrossProjectLinks.empty());
}

std::string TaskFieldReader::InterimRemainingRule(const Request&, const CTask& task) const {
  return sources_.Durations().FormatDuration(task.InterimRemainingDuration, false);
}

std::string TaskFieldReader::IgnoreRule(const Request&, const CTask& task) const {
  return YesText(task.IgnoreTask || task.Excluded);
}

// Builds pairs as "pause,resume" joined by semicolons, so two splits read "p1,r1;p2,r2". A task
// with no splits gives empty text.
std::string TaskFieldReader::SplitDatesRule(const Request&, const CTask& task) const {
  std::string text;
  for (int i = 0; i < task.SplitCount; ++i) {
    int pause = 0;
    int resume = 0;
    // The first pair that cannot be read ends the list; the pairs already collected are still
    // returned.
    if (!sources_.splits.GetSplitPair(task.FirstSplit + i, pause, resume)) break;
    if (!text.empty()) text += ';';
    text += Format("%s,%s", sources_.dates.FormatDate(pause, false), sources_.dates.FormatDate(resume, false));
  }
  return text;
}

std::string TaskFieldReader::SplitSettingRule(const Request& request, const CTask& task) const {
  // The limits below belong to the task only in this mode. In other modes they stay blank, even if
  // the record still holds numbers.
  const bool ownSettings = task.SplitMode == kSplitTaskSettings;
  switch (request.fieldId) {
    case task_field::kSuspendable:
      // "Yes" is a fixed text, unlike "Never" and "Default".
      if (ownSettings) return "Yes";
      return task.SplitMode == kSplitNever ? texts_.never : texts_.defaultSplit;
    case task_field::kMaximumSuspends:
      if (!ownSettings) return {};
      // Zero or less means no limit: 3 shows "3", while 0 shows the unlimited text.
      return task.MaxSplitAllowed > 0 ? std::to_string(task.MaxSplitAllowed) : texts_.unlimited;
    case task_field::kMinimumWorkPeriod:
      if (!ownSettings) return {};
      return sources_.Durations().FormatDuration(task.MinDurationPerWorkPeriod, false);
    case task_field::kMaximumNonWorkPeriod:
      if (!ownSettings) return {};
      if (task.MaxDurationPerNonWorkPeriod <= 0) return "Unlimited";
      return sources_.Durations().FormatDuration(task.MaxDurationPerNonWorkPeriod, false);
    default: return {};
  }
}

std::string TaskFieldReader::IdDescriptionRule(const Request&, const CTask& task) const {
  return Format("%s - %s", task.ID, task.Description);
}

std::string TaskFieldReader::CriticalRule(const Request&, const CTask& task) const {
  return ListEntry(texts_.criticalNames, task.Critical);
}

std::string TaskFieldReader::WarningsRule(const Request&, const CTask& task) const {
  std::string text;
  // The two warnings are separate bits, so both can be set; the names are then joined as "first,
  // second". No bit set gives empty text.
  if ((task.SchedulingWarnings & kSchedulingWarning1) != 0) text = ListEntry(texts_.warningNames, 1);
  if ((task.SchedulingWarnings & kSchedulingWarning2) != 0) {
    if (!text.empty()) text += ", ";
    text += ListEntry(texts_.warningNames, 2);
  }
  return text;
}

std::string TaskFieldReader::ConstraintTypeRule(const Request& request, const CTask& task) const {
  // With blankZero the absence of a constraint shows as an empty cell instead of its list name.
  if (request.blankZero && task.ConstraintType == kConstraintNone) return {};
  return ListEntry(texts_.constraintTypes, task.ConstraintType);
}

std::string TaskFieldReader::BookmarkRule(const Request&, const CTask& task) const { return YesText(task.Bookmark); }

std::string TaskFieldReader::CanStretchRule(const Request&, const CTask& task) const {
  // The stored codes do not follow the order of the name list, so each is mapped by hand: -1 to
  // entry 0, 0 to entry 2 and 2 to entry 1. Using the code as an index would pick the wrong name.
  // A code outside these three shows nothing.
  switch (task.CanStretch) {
    case -1: return ListEntry(texts_.canStretchNames, 0);
    case 0: return ListEntry(texts_.canStretchNames, 2);
    case 2: return ListEntry(texts_.canStretchNames, 1);
    default: return {};
  }
}

}  // namespace quel
