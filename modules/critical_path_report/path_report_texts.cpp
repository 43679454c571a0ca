/*
 * Turns the raw numbers of a task or a link into the report's short texts; the functions keep no
 * state and depend on nothing but their arguments and the user's number form.
 */
#include "modules/critical_path_report/path_report_texts.h"

#include "modules/common/locale_numbers.h"

namespace quel::critpath {
namespace {

constexpr std::int32_t kStartMilestone = 2;

}  // namespace

std::string RemDurText(std::int32_t taskType, std::int32_t remainingDuration) {
  return taskType == kStartMilestone ? "Mlstn" : std::to_string(remainingDuration);
}

std::string CriticalityText(double criticalityIndex) { return LocaleNumberText(criticalityIndex) + "%"; }

std::string MarkedTaskId(const std::string& id, bool started, bool finished) {
  if (finished) return "*" + id + "*";
  if (started) return "+" + id + "+";
  return id;
}

std::string LinkText(std::int32_t linkType, std::int32_t lag, double lagPercent) {
  // The link type is the index, so the order must stay: 2 reads "FS".
  static constexpr const char* kTypes[] = {"SS", "SF", "FS", "FF"};
  std::string text = linkType >= 0 && linkType <= 3 ? kTypes[linkType] : "";
  // The lag alone decides on the bracket: lag 0 with lagPercent 50 adds nothing.
  if (lag > 0) text += "[" + (lagPercent > 0 ? LocaleNumberText(lagPercent) + "%" : std::to_string(lag)) + "]";
  return text;
}

}  // namespace quel::critpath
