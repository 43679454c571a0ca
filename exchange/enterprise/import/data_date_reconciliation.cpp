/*
 * Merges the dates of several projects into one earliest start and one data date, and describes
 * what that changes. A first pass settles the common dates and notes whether the data dates
 * differ. Only then can a second pass measure each project's move, because the date to compare
 * with may still change until the last project is seen.
 */
#include "exchange/enterprise/import/data_date_reconciliation.h"

#include <cmath>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "exchange/string_ids.h"

namespace quel::enterprise {
namespace {

// Strictly before: equal dates give false as well, so projects sharing a data date are not
// reported as differing.
bool IsBefore(const OleDateTime& a, const OleDateTime& b) { return a.IsValid() && b.IsValid() && a.GetValue() < b.GetValue(); }

}  // namespace

DataDateReconciliation ReconcileDataDates(const std::vector<ProjectDates>& projects, int planningUnit,
                                          const std::function<std::string(const OleDateTime&, bool)>& formatDate) {
  DataDateReconciliation result;
  for (std::size_t k = 0; k < projects.size(); ++k) {
    const ProjectDates& project = projects[k];
    if (k == 0) {
      result.earliestStart = project.start;
      result.planDataDate = project.dataDate;
      continue;
    }
    if (IsBefore(project.start, result.earliestStart)) result.earliestStart = project.start;
    // A project behind the current data date marks a difference without changing the date; one
    // ahead of it also becomes the new data date. With 1, 10 and 5 May the date ends at 10 May,
    // and the second pass lists moves of 9 and 5 days.
    if (IsBefore(project.dataDate, result.planDataDate)) result.datesDiffer = true;
    if (IsBefore(result.planDataDate, project.dataDate)) {
      result.planDataDate = project.dataDate;
      result.datesDiffer = true;
    }
  }
  // Also the way out for an empty list or a single project, with no summary and no question.
  if (!result.datesDiffer) return result;
  const bool withTime = planningUnit == 1 || planningUnit == 2;
  for (const ProjectDates& project : projects) {
    if (!IsBefore(project.dataDate, result.planDataDate)) continue;
    const double change = result.planDataDate.GetValue() - project.dataDate.GetValue();
    // The difference is in days with the time as a fraction. A change of 2.75 gives 2 days and
    // 0.75 * 24 = 18 hours; 0.5 gives 0 days and 12 hours. Parts of an hour are dropped.
    const long whole = static_cast<long>(std::trunc(change));
    std::string changeText;
    if (withTime) {
      const int days = change >= 1.0 ? static_cast<int>(whole) : 0;
      const int hours = static_cast<int>(change >= 1.0 ? std::trunc((change - static_cast<double>(whole)) * 24.0)
                                                       : std::trunc(change * 24.0));
      changeText = Format(LoadResString(kStrVantryChangeDaysHours), days, hours);
    } else {
      // Day plans show whole days only, so a move of less than a day is still listed, as 0 days.
      changeText = Format(LoadResString(kStrVantryChangeDays), static_cast<int>(whole));
    }
    result.summary += Format(LoadResString(kStrVantryDataDateChanged), project.id, formatDate(project.dataDate, withTime),
                             changeText);
  }
  // A day plan asks too, whatever the last project's move: the plan's data
  // date moves for every listed project, not only for the last one.
  result.ask = !result.summary.empty();
  return result;
}

}  // namespace quel::enterprise
