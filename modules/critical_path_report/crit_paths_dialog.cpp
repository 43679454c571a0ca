/*
 * Gathers the tasks a report can be run for and hands the user's choices over to the caller's
 * options object. The constructor does all the reading of the plan. Only ShowReport writes to the
 * options, so a cancelled dialog leaves them as they were.
 */
#include "modules/critical_path_report/crit_paths_dialog.h"

#include "modules/common/automation_calls.h"

namespace quel::critpath {
namespace {

constexpr std::int32_t kNormal = 0;
constexpr std::int32_t kStartMilestone = 2;
constexpr std::int32_t kFinishMilestone = 5;

}  // namespace

CritPathsReportDialog::CritPathsReportDialog(Dispatch& application, CriticalPathOptions& options) : options_(options) {
  double latestFinish = 0;
  const Ref<Dispatch> tasks = GetObjectValue(*GetObjectValue(application, "ActivePlan"), "Tasks");
  ForEachMember(*tasks, [&](Dispatch& task) {
    const Ref<Dispatch> dates = GetObjectValue(task, "Dates");
    // An actual finish other than 0 marks a finished task, which is left out.
    if (GetReal(*dates, "ActualFinish") != 0) return;
    const std::int32_t type = GetLong(task, "TaskType");
    if (type != kNormal && type != kStartMilestone && type != kFinishMilestone) return;
    if (GetLong(*GetObjectValue(*GetObjectValue(task, "Links"), "Preceding"), "Count") <= 0) return;
    tasks_.push_back({GetText(task, "ID"), GetText(task, "Description")});
    const double finish = GetReal(*dates, "Finish");
    // Strictly later, so among equal finishes the first task stays chosen. With no task listed,
    // the choice stays empty.
    if (finish > latestFinish) {
      latestFinish = finish;
      chosen_ = tasks_.back().id;
    }
  });
}

void CritPathsReportDialog::ShowReport() {
  options_.SelectedTaskID = chosen_;
  options_.ShowSuccessors = showSuccessors_;
  options_.OnlyCriticalLinks = onlyCritical_;
  options_.ColouredFields = coloured_;
  accepted_ = true;
}

}  // namespace quel::critpath
