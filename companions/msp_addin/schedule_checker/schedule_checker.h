#pragma once
// The schedule checker's run over a Microsoft Project project: the options
// dialog, the tasks to walk, the checklist window whose first activation
// does the work (statistics, header, the nine checks, the report page), and
// the bookmarking of the reported tasks in Flag19.
#include <functional>
#include <string>
#include <vector>

#include "companions/common/text_progress.h"
#include "companions/msp_addin/schedule_checker/checker_options.h"
#include "platform/automation/dispatch.h"

namespace quel {

class IPrompt;
class ShellPort;

struct ScheduleCheckerPorts {
  IPrompt& prompt;
  ShellPort& shell;
  // The add-in's profile key (the main program's folder is found under it).
  std::string profileKey;
  // The options dialog, shown modally: false when cancelled. It loads the
  // options and stores them on OK; `visibleOnly` is its "VisibleTasks Only".
  std::function<bool(ScheduleCheckerOptions& options, bool& visibleOnly)> askOptions;
  // The tasks the active view shows, by row (a blank row is null).
  std::function<std::vector<Ref<Dispatch>>()> visibleTasks;
  // The checklist window with these lines, shown modally; its first
  // activation runs the job, which ends by closing it.
  std::function<void(const std::vector<std::string>& lines, const std::function<void(ITextProgress&)>& job)>
      showProgress;
  // The bookmarking window, shown modally over the reported tasks.
  std::function<void(const std::vector<std::string>& uniqueIds, Dispatch& project)> bookmark;
};

void RunScheduleChecker(ScheduleCheckerPorts& ports, Ref<Dispatch> application, Ref<Dispatch> project);
// The command of the checks dialog: nothing in the add-in's unattended mode
// (the checker always asks), else the active project's checks (tasks,
// saved, writable) and then the run.
class IAddinHost;
void RunScheduleCheckerCommand(IAddinHost& host, ScheduleCheckerPorts& ports, bool unattended,
                               Ref<Dispatch> application, Ref<Dispatch> project);

// The project's tasks by row (a blank row is null).
std::vector<Ref<Dispatch>> ProjectTaskRows(Dispatch& project);
// Statistics, header and the nine checks into the run's report (the to-do
// lines 1 to 11 ticked off); the page is not written.
struct ScheduleCheckRun;
void BuildScheduleCheckReport(ScheduleCheckRun& run, ITextProgress& progress);

// The bookmarking: Flag19 on every task of the set (by unique identifier)
// and on no other.
void MarkBookmarkedTasks(const std::vector<std::string>& uniqueIds, Dispatch& project);

// The checklist lines of a run, the long-lag threshold in the sixth.
std::vector<std::string> ScheduleCheckerToDoLines(long longLagDays);

}  // namespace quel
