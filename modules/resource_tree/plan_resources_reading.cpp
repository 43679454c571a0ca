/*
 * Reads the plan's resources through its automation objects into plain structures, so that the
 * tree can be built without further calls into the program. ReadPlanResources first collects the
 * escalation dates, then visits each resource and its sub-resource entries. Entries with a
 * distribution or escalated amount also get a bracketed suffix. The order of the program's
 * collections is kept.
 */
#include "modules/resource_tree/plan_resources_reading.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/text/user_locale.h"
#include "modules/common/automation_calls.h"
#include "modules/common/locale_numbers.h"

namespace quel::restree {
namespace {

// The distribution's function text, asking only for one that exists.
std::string DistributionSuffix(Dispatch& entry) {
  const Ref<Dispatch> distribution = GetObjectValue(entry, "RiskAmount", {Variant::I4(0)});
  return " : [" + (distribution ? GetText(*distribution, "RiskFunction") : std::string()) + "]";
}

// Pairs each date label with the value at the same place. Labels "15/03/2023=" and "14/04/2023="
// with value texts a and b give " : [15/03/2023=a;14/04/2023=b]"; without dates the result is " :
// []".
std::string EscalationSuffix(Dispatch& entry, const std::vector<std::string>& dates) {
  std::string pairs;
  for (std::size_t i = 0; i < dates.size(); ++i) {
    if (i > 0) pairs += ";";
    // The automation index counts from 1 while the labels count from 0, hence the added 1.
    const double value = GetReal(entry, "EscalationData", {Variant::I4(static_cast<std::int32_t>(i + 1))});
    pairs += dates[i] + LocaleNumberText(value);
  }
  return " : [" + pairs + "]";
}

}  // namespace

std::string EscalationDateText(double serial, const UserLocale& locale) {
  using namespace std::chrono;
  // Serial 0 is 30 December 1899 and the fraction is the time of day, which floor drops: 45000.75
  // becomes 45000, which is 15 March 2023.
  const sys_days day = sys_days{year{1899} / December / 30} + days{static_cast<long>(std::floor(serial))};
  const year_month_day date{day};
  char d[8], m[8], y[8];
  std::snprintf(d, sizeof d, "%02u", static_cast<unsigned>(date.day()));
  std::snprintf(m, sizeof m, "%02u", static_cast<unsigned>(date.month()));
  std::snprintf(y, sizeof y, "%04d", static_cast<int>(date.year()));
  // For that day the three orders give "03/15/2023", "2023/03/15" and "15/03/2023"; day first is
  // the return after the switch.
  switch (locale.dateOrder) {
    case UserLocale::DateOrder::MonthDayYear:
      return std::string(m) + "/" + d + "/" + y;
    case UserLocale::DateOrder::YearMonthDay:
      return std::string(y) + "/" + m + "/" + d;
    case UserLocale::DateOrder::DayMonthYear:
      break;
  }
  return std::string(d) + "/" + m + "/" + y;
}

std::vector<PlanResource> ReadPlanResources(Dispatch& plan, const UserLocale& locale) {
  const Ref<Dispatch> resources = GetObjectValue(plan, "Resources");
  // The dates belong to the whole plan, so their labels are made once, each ending in "=", and
  // shared by all escalated entries.
  std::vector<std::string> dates;
  const std::int32_t dateCount = GetLong(*resources, "EscalationDateCount");
  for (std::int32_t i = 1; i <= dateCount; ++i)
    dates.push_back(EscalationDateText(GetReal(*resources, "EscalationDate", {Variant::I4(i)}), locale) +
                    "=");
  std::vector<PlanResource> read;
  ForEachMember(*resources, [&](Dispatch& resource) {
    PlanResource entry{GetText(resource, "Name"), GetText(resource, "Description"), {}};
    ForEachMember(*GetObjectValue(resource, "SubResources"), [&](Dispatch& part) {
      SubResourceUse use{GetText(*GetObjectValue(part, "Resource"), "Name"), LocaleNumberText(GetReal(part, "Amount")),
                         GetLong(part, "AmountType"), {}};
      // Only these two amount types have a suffix; for others it stays empty.
      if (use.amountType == kDistributionAmount) use.suffix = DistributionSuffix(part);
      if (use.amountType == kEscalatedAmount) use.suffix = EscalationSuffix(part, dates);
      entry.parts.push_back(std::move(use));
    });
    read.push_back(std::move(entry));
  });
  return read;
}

}  // namespace quel::restree
