/*
 * Translates the text and numbers of an activity into the values a task takes. The two name
 * lookups answer -1 for a name they do not know, which the import takes as a sign to leave the
 * type alone. The distribution values come back as member names with numbers, ready to be put one
 * by one.
 */
#include "modules/openplan_bridge/open_plan_activity_values.h"

#include <cstdio>

#include "companions/common/locale_values.h"
#include "core/dates/ole_date_time.h"
#include "modules/common/automation_calls.h"
#include "modules/openplan_bridge/open_plan_helpers.h"

namespace quel::openplan {
namespace {

constexpr int kTriangle = 0;
constexpr int kUniform = 1;
constexpr int kNormal = 2;
constexpr int kBeta = 3;

}  // namespace

int TaskTypeOfActivity(const std::string& activityType) {
  if (activityType == "Start Milestone") return 2;
  if (activityType == "Finish Milestone") return 5;
  if (activityType == "Hammock") return 4;
  return -1;
}

int DistributionTypeOfName(const std::string& name) {
  if (name == "Beta") return kBeta;
  if (name == "Normal") return kNormal;
  if (name == "Triangular") return kTriangle;
  if (name == "Uniform") return kUniform;
  return -1;
}

std::vector<std::pair<const char*, double>> DistributionValues(std::int64_t type, std::int32_t optimistic,
                                                               std::int32_t remaining, std::int32_t pessimistic) {
  const double o = optimistic;
  const double p = pessimistic;
  // The remaining duration counts only for a triangle or beta. A type outside the four gives an
  // empty list, so the caller puts nothing.
  switch (type) {
    case kTriangle:
    case kBeta:
      return {{"Min", o}, {"MostLikely", remaining}, {"Max", p}};
    case kUniform:
      return {{"Min", o}, {"Max", p}};
    case kNormal:
      // The mean is halfway between the two durations and the range spans six deviations: 10 and
      // 40 give 10 + 30 / 2 = 25 and 30 / 6 = 5.
      return {{"Mean", o + (p - o) / 2}, {"StdDeviation", RoundHalfEven((p - o) / 6)}};
    default:
      return {};
  }
}

std::string DayMonthYearText(double oleDate, const std::string& separator) {
  const OleDateTime date(oleDate);
  char day[8];
  char month[8];
  char year[8];
  // The fixed widths keep leading zeros, so 5 March 2024 with a dot becomes 05.03.2024.
  std::snprintf(day, sizeof day, "%02d", date.GetDay());
  std::snprintf(month, sizeof month, "%02d", date.GetMonth());
  std::snprintf(year, sizeof year, "%04d", date.GetYear());
  return std::string(day) + separator + month + separator + year;
}

std::string StoredActivityId(Dispatch& task, const char* entry, const std::string& fallback) {
  return CallMethod(*GetObjectValue(task, "UserFields"), "GetCustomSetting",
                    {Variant::I4(2), Variant::Text("Welcom"), Variant::Text(entry), Variant::Text(fallback)})
      .TextValue();
}

std::string LocaleDateSeparator() {
  const std::string separator = GetLocaleValue(kLocaleDateSeparator);
  // An empty separator would run the parts of a date together, as in 05032024.
  return separator.empty() ? "/" : separator;
}

}  // namespace quel::openplan
