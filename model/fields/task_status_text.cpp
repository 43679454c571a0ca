#include "model/fields/task_status_text.h"

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

constexpr unsigned int kNoneString = 8339;
constexpr unsigned int kCompletedString = 8493;
constexpr unsigned int kInProgressString = 8494;
constexpr unsigned int kNotStartedString = 8495;

}  // namespace

std::string CTask::GetStatusText(const ITaskStatusText& text) const {
  if (ActualFinish != 0) {
    return Format(LoadResString(kCompletedString), text.FormatDate(ActualStart, false),
                  text.FormatDate(ActualFinish, true));
  }
  std::string uncertainty;
  if (DurationRisk < 0 || !text.FormatRiskDistribution(DurationRisk, uncertainty)) {
    uncertainty = LoadResString(kNoneString);
  }
  const std::string remaining = text.FormatRemainingDuration(*this);
  const std::string cost = text.FormatCost(RemainingCost);
  if (ActualStart != 0) {
    return Format(LoadResString(kInProgressString), text.FormatDate(ActualStart, false), remaining, cost,
                  uncertainty);
  }
  return Format(LoadResString(kNotStartedString), text.FormatDate(Start, false), remaining, cost, uncertainty);
}

}  // namespace quel
