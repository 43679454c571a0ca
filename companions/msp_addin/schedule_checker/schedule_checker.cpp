/*
 * Runs the schedule checker from the command to the bookmarks. RunScheduleCheckerCommand tests
 * whether a run may start, and RunScheduleChecker then asks for the options, gathers the task rows
 * and builds and writes the report inside the progress window. One ScheduleCheckRun carries the
 * state through all the steps, including the task and check that a failure message names. Failures
 * inside the window are kept as text and shown once it has returned, and bookmarking follows only
 * a run without one.
 */
#include "companions/msp_addin/schedule_checker/schedule_checker.h"

#include <set>
#include <stdexcept>

#include "companions/msp_addin/addin_host.h"
#include "companions/msp_addin/addin_messages.h"
#include "companions/msp_addin/project_checks.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "companions/msp_addin/schedule_checker/schedule_checks.h"
#include "companions/msp_addin/schedule_checker/schedule_report.h"
#include "core/prompt.h"

namespace quel {
namespace {

// Reads the task and check last recorded in the run, so it must be called before these are
// changed. A failure before the first task is walked shows -1 and an empty name.
std::string FailureText(const ScheduleCheckRun& run, const std::string& description) {
  return "An error has occcured producing the Schedule Checker Report.\r\n\r\n" + std::to_string(run.currentTaskId) +
         " - " + run.currentTaskName + " \r\n\r\nError occured during the following check - " + run.currentCheck +
         "\r\n\r\nError - " + description;
}

}  // namespace

// Rows count from 1. Blank rows stay in the result as null, which keeps positions and the row
// total intact, so callers must test each entry.
std::vector<Ref<Dispatch>> ProjectTaskRows(Dispatch& project) {
  std::vector<Ref<Dispatch>> tasks;
  const Ref<Dispatch> collection = MspObjectOf(project, "Tasks");
  const long count = collection ? MspCollectionCount(*collection) : 0;
  for (long row = 1; row <= count; ++row) tasks.push_back(MspItem(*collection, row));
  return tasks;
}

// Statistics come first because the header writes them out, and the header comes before the checks
// because it creates the document they add to.
void BuildScheduleCheckReport(ScheduleCheckRun& run, ITextProgress& progress) {
  run.progress = &progress;
  CollectPlanStatistics(run);
  CreateReportHeader(run);
  progress.Done(0, "");
  progress.Done(0, "");
  for (void (*check)(ScheduleCheckRun&) :
       {ReportConstraints, ReportOpenEndedTasks, ReportBrokenLogic, ReportLongLags, ReportNegativeLags,
        ReportPositiveFSLags, ReportStartToFinishLinks, ReportTaskProgress, ReportDistributionVariance}) {
    check(run);
    progress.Done(0, "");
  }
  // A later failure, such as one while writing the page, then no longer names the last task
  // walked.
  run.currentTaskId = -1;
  run.currentTaskName.clear();
}

std::vector<std::string> ScheduleCheckerToDoLines(long longLagDays) {
  return {"Create Schedule Checker Report File",
          "Print Report Main Header Details",
          "Report Constraints",
          "Report Open Ended tasks (start and finish tasks)",
          "Report Out of sequence updates (Broken Logic)",
          "Report Links with lags longer than " + std::to_string(longLagDays) + " days",
          "Report Negative Lags",
          "Report Positive lags on Finish to Start links",
          "Report Start to Finish links",
          "Report Task Progress",
          "Duration Risk Validation",
          "Show Schedule Checker Report"};
}

void RunScheduleChecker(ScheduleCheckerPorts& ports, Ref<Dispatch> application, Ref<Dispatch> project) {
  if (!application || !project) return;
  ScheduleCheckerOptions options;
  bool visibleOnly = false;
  // Ends without a message when there is no dialog, when it is cancelled or when no option bit is
  // set.
  if (!ports.askOptions || !ports.askOptions(options, visibleOnly) || options.checks == 0) return;
  ScheduleCheckRun run(application, project, options);
  run.visibleTasksOnly = visibleOnly;
  std::string failure;
  try {
    // The rows are read before the window opens, so a failure here means it is never shown.
    run.tasks = visibleOnly && ports.visibleTasks ? ports.visibleTasks() : ProjectTaskRows(*project);
  } catch (const std::exception& error) {
    failure = FailureText(run, error.what());
  }
  if (failure.empty()) {
    ports.showProgress(ScheduleCheckerToDoLines(options.longLagDays), [&](ITextProgress& progress) {
      // Caught inside the job, so that the exception does not pass through the window's own code.
      try {
        BuildScheduleCheckReport(run, progress);
        WriteReport(run, ports.prompt, ports.shell, ports.profileKey);
        progress.Done(0, "");
      } catch (const std::exception& error) {
        failure = FailureText(run, error.what());
      }
      // The progress object belongs to the window, so the run must not keep a pointer to it beyond
      // the job.
      run.progress = nullptr;
    });
  }
  if (!failure.empty()) {
    ShowAddinMessage(ports.prompt, failure, PromptIcon::Information);
    return;
  }
  run.currentCheck = "Bookmarking";
  if ((options.checks & kCheckBookmark) != 0 && !run.bookmarks.empty() && ports.bookmark)
    ports.bookmark(run.bookmarks, *project);
}

void RunScheduleCheckerCommand(IAddinHost& host, ScheduleCheckerPorts& ports, bool unattended,
                               Ref<Dispatch> application, Ref<Dispatch> project) {
  if (unattended || !host.HasActiveProject() || !CheckActiveProject(host, ports.prompt, true)) return;
  RunScheduleChecker(ports, std::move(application), std::move(project));
}

void MarkBookmarkedTasks(const std::vector<std::string>& uniqueIds, Dispatch& project) {
  const std::set<std::string> marked(uniqueIds.begin(), uniqueIds.end());
  const Ref<Dispatch> tasks = MspObjectOf(project, "Tasks");
  const long count = tasks ? MspCollectionCount(*tasks) : 0;
  for (long row = 1; row <= count; ++row) {
    const Ref<Dispatch> task = MspItem(*tasks, row);
    if (!task) continue;
    const bool bookmarked = marked.contains(std::to_string(MspLong(*task, "UniqueID")));
    // Writes only where needed: a reported task gets the flag, and a task still flagged but not in
    // the list loses it. Tasks that are neither are left untouched.
    if (bookmarked || MspBool(*task, "Flag19")) MspPut(*task, "Flag19", Variant::Bool(bookmarked));
  }
}

}  // namespace quel
