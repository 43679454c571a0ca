/*
 * Chooses one of three resource templates by which actual dates are set, zero meaning unset, and
 * fills it with texts the passed-in interface formats.
 */
#include "model/fields/task_status_text.h"

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"

namespace quel {

std::string CTask::GetStatusText(const ITaskStatusText& text) const {
  // Tested before ActualStart, so a finish date alone is enough to count as completed.
  if (ActualFinish != 0) {
    return Format(LoadResString(kStrCompleted), text.FormatDate(ActualStart, false),
                  text.FormatDate(ActualFinish, true));
  }
  std::string uncertainty;
  // The sign test runs first, so a negative index never reaches the formatter.
  if (DurationRisk < 0 || !text.FormatRiskDistribution(DurationRisk, uncertainty)) {
    uncertainty = LoadResString(kStrNone);
  }
  const std::string remaining = text.FormatRemainingDuration(*this);
  const std::string cost = text.FormatCost(RemainingCost);
  if (ActualStart != 0) {
    return Format(LoadResString(kStrInProgress), text.FormatDate(ActualStart, false), remaining, cost,
                  uncertainty);
  }
  return Format(LoadResString(kStrNotStarted), text.FormatDate(Start, false), remaining, cost, uncertainty);
}

}  // namespace quel
