#pragma once
// The nine checks of the schedule checker, in the order they run. Each
// appends one section to the report, holding what always comes and
// `Checked`, and walks the task set only when it is selected.
#include <optional>
#include <string>

#include "companions/msp_addin/schedule_checker/cls_link.h"
#include "companions/msp_addin/schedule_checker/schedule_check_run.h"

namespace quel {

void ReportConstraints(ScheduleCheckRun& run);
void ReportOpenEndedTasks(ScheduleCheckRun& run);
void ReportBrokenLogic(ScheduleCheckRun& run);
void ReportLongLags(ScheduleCheckRun& run);
void ReportNegativeLags(ScheduleCheckRun& run);
void ReportPositiveFSLags(ScheduleCheckRun& run);
void ReportStartToFinishLinks(ScheduleCheckRun& run);
void ReportTaskProgress(ScheduleCheckRun& run);
void ReportDistributionVariance(ScheduleCheckRun& run);

std::string ConstraintTypeText(long constraintType);
// "FS", "FS[3]", "SS[-2]"; "0" for a link of no type.
std::string LinkText(const clsLink& link);
// Both ends already carry the actual dates the link relates.
bool IsLinkProgressed(Dispatch& task, const clsLink& link);
// A task of a row that is neither excluded (the host's ExternalTask) nor a summary.
bool IsPlainTask(Dispatch* task);

// Working minutes from `from` to `to` on the task's calendar (the project's
// when no base calendar has its name).
double WorkingTimeBetween(ScheduleCheckRun& run, double from, double to, Dispatch& task);
// The task's start plus its actual duration in working time.
double ProgressStopDate(ScheduleCheckRun& run, Dispatch& task);
// Back a day at a time (the time of day kept) to a working day of the
// project's calendar.
double MoveStatusDateToWorkingDay(ScheduleCheckRun& run, double date);

// The skew of a three-point estimate: none when it is not reported; the
// text "N/A" for an invalid shape.
struct SkewFinding {
  std::string difference;
  bool invalidShape = false;
};
std::optional<SkewFinding> JudgeSkew(long minimum, long mostLikely, long maximum, long threshold,
                                     const UserLocale& locale);

}  // namespace quel
