#pragma once
// Several enterprise projects become one plan with one data date: the latest
// of theirs. Each project whose data date moves is listed with the size of
// the move, and the planner is asked before the import goes on.
#include <functional>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"

namespace quel::enterprise {

struct ProjectDates {
  std::string id;  // the project's "Id"
  OleDateTime start;
  OleDateTime dataDate;
};

struct DataDateReconciliation {
  OleDateTime earliestStart;
  OleDateTime planDataDate;
  bool datesDiffer = false;
  // One line per project whose data date moves (string 3061 each).
  std::string summary;
  // The data-date question is to be asked.
  bool ask = false;
};

// `planningUnit` 0 day, 1 hour, 2 quarter hour. `formatDate` shows a date
// (with its time in hour and quarter-hour plans). Comparisons with an
// invalid date are false, so a project without dates moves nothing.
DataDateReconciliation ReconcileDataDates(const std::vector<ProjectDates>& projects, int planningUnit,
                                          const std::function<std::string(const OleDateTime&, bool withTime)>& formatDate);

}  // namespace quel::enterprise
