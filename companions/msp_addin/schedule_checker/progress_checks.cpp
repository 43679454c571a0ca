// Checks 3, 8 and 9: progress against links, progress against the status
// date, and the shape of three-point duration estimates.
#include <cmath>

#include "companions/common/tool_box.h"
#include "companions/msp_addin/schedule_checker/checker_options.h"
#include "companions/common/xml_toolbox.h"
#include "companions/msp_addin/schedule_checker/cls_links.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "companions/msp_addin/schedule_checker/schedule_checks.h"

namespace quel {
namespace {

// EstimateOf hands these identifiers to the task's GetField. ReportDistributionVariance takes the
// minimum from the first, the most likely value from the second and the maximum from the third.
constexpr std::int32_t kFieldDuration1 = 188743783;
constexpr std::int32_t kFieldDuration2 = 188743784;
constexpr std::int32_t kFieldDuration3 = 188743785;

bool SelectedCheck(const ScheduleCheckRun& run, long bit) { return (run.options.checks & bit) != 0; }

// A project with 8 hours per day gives 480 minutes; ReportBrokenLogic falls back to 480 when the
// result is not positive.
double MinutesPerDayOf(ScheduleCheckRun& run) { return MspNumber(*run.project, "HoursPerDay") * 60.0; }

// One row per link type: the predecessor date the link waits for, the successor's actual date that
// shows work went ahead, and whose calendar measures the gap between the two.
struct BrokenRule {
  bool predecessorFinish;  // else its start
  bool successorFinish;    // else its actual start
  bool successorCalendar;  // else the predecessor's
  const char* word;
};

// The result points to a static row, so callers do not own it. A type matching none of the four
// gives null, and ReportBrokenLogic then skips the link.
const BrokenRule* RuleOf(const std::string& type) {
  static const BrokenRule kFinishToStart{true, false, true, "started"};
  static const BrokenRule kStartToFinish{false, true, false, "started"};
  static const BrokenRule kStartToStart{false, false, false, "started"};
  static const BrokenRule kFinishToFinish{true, true, true, "finished"};
  if (type == kLinkFinishToStart) return &kFinishToStart;
  if (type == kLinkStartToFinish) return &kStartToFinish;
  if (type == kLinkStartToStart) return &kStartToStart;
  if (type == kLinkFinishToFinish) return &kFinishToFinish;
  return nullptr;
}

// The message of the last rule that holds; empty when none does.
std::string TaskProgressProblem(ScheduleCheckRun& run, Dispatch& task, double statusDate) {
  const bool milestone = MspBool(task, "Milestone");
  const double percent = MspNumber(task, "PercentComplete");
  const std::optional<double> start = MspDate(task, "Start");
  const std::optional<double> finish = MspDate(task, "Finish");
  const std::optional<double> actualStart = MspDate(task, "ActualStart");
  const std::optional<double> actualFinish = MspDate(task, "ActualFinish");
  // Filled on first use and then shared by both lambdas, because it takes calls to the
  // application. The rules below test the plain dates first, so many tasks never need it.
  std::optional<double> stop;
  // Compares with the status date moved back to a working day. With a status date of Sunday 17:00
  // and progress up to Friday 17:00, the stop lies before the status date but equals the moved
  // one, so no problem is reported for an ordinary weekend.
  const auto stopDiffers = [&] {
    if (!stop) stop = ProgressStopDate(run, task);
    return *stop != MoveStatusDateToWorkingDay(run, statusDate);
  };
  const auto stopDate = [&] {
    if (!stop) stop = ProgressStopDate(run, task);
    return *stop;
  };
  const bool partly = percent > 0 && percent < 100;
  std::string problem;
  if (!milestone) {
    // A finish exactly on the status date counts as due, so a task at 99 percent is reported then.
    if (percent < 100 && finish && *finish <= statusDate) problem = "The task is before the status date but has not finished";
    if (percent == 0 && start && *start < statusDate && finish && *finish > statusDate && stopDiffers())
      problem = "The start of this task is before the status date but has no actual start";
    if (percent == 100 && actualStart && *actualStart < statusDate && actualFinish && *actualFinish > statusDate &&
        stopDiffers())
      problem = "The task has an actual finish after the status date";
    // Started, unfinished tasks that span the status date. Which side the stop lies on is judged
    // against the status date as given, while stopDiffers forgives a gap of non-working days only.
    if (partly && actualStart && *actualStart < statusDate && finish && *finish > statusDate) {
      if (stopDate() < statusDate && stopDiffers()) problem = "The task has remaining duration before the status date";
      if (stopDate() > statusDate && stopDiffers()) problem = "The task has progress after the status date";
    }
    if (partly && actualStart && *actualStart >= statusDate) problem = "The task has an actual start after the status date";
    if (percent == 100 && actualStart && *actualStart >= statusDate)
      problem = "The task has an actual start and finish date after the status date";
  } else {
    // Both milestone comparisons are strict, so a milestone dated exactly on the status date is
    // accepted, complete or not.
    if (percent > 0 && actualStart && *actualStart > statusDate) problem = "The milestone is complete but after the status date";
    if (percent == 0 && finish && *finish < statusDate) problem = "The milestone is incomplete but is before the status date";
  }
  return problem;
}

// GetField returns the duration as text, which FormatDuration passes through unchanged; the
// leading number is then rounded to a whole one. Text without a usable number counts as 0, so a
// task with no estimates is judged as 0, 0, 0.
long EstimateOf(ScheduleCheckRun& run, Dispatch& task, std::int32_t field) {
  const Variant text = MspCall(task, "GetField", {Variant::I4(field)});
  return RoundedToInt(LeadingNumberOf(FormatDuration(run, text))).value_or(0);
}

}  // namespace

// The result is signed: negative when `to` lies before `from`, which the lead test in
// ReportBrokenLogic relies on.
double WorkingTimeBetween(ScheduleCheckRun& run, double from, double to, Dispatch& task) {
  const Variant minutes =
      MspCall(*run.application, "DateDifference",
              {Variant::Date(from), Variant::Date(to), Variant::Text(MspText(task, "Calendar"))});
  // The difference may arrive as a real or as an integer variant, so both are read into a double.
  return minutes.Deref().BaseType() == VT_R8 ? minutes.Deref().RealValue()
                                               : static_cast<double>(minutes.Deref().IntValue());
}

// Without a start the result is 0, which as an OLE date is 30 December 1899 and so lies before any
// real status date.
double ProgressStopDate(ScheduleCheckRun& run, Dispatch& task) {
  const std::optional<double> start = MspDate(task, "Start");
  if (!start) return 0;
  const Variant date = MspCall(*run.application, "DateAdd",
                               {Variant::Date(*start), MspGet(task, "ActualDuration"), Variant::Text(MspText(task, "Calendar"))});
  return date.Deref().RealValue();
}

double MoveStatusDateToWorkingDay(ScheduleCheckRun& run, double date) {
  return MspWorkingDayAtOrBefore(*run.application, date);
}

// Compares the spread above the most likely value with the spread below it. For 2, 4, 10 that is 6
// / 2 = 3: reported with a threshold of 2, but not with 3, since the ratio must exceed it.
std::optional<SkewFinding> JudgeSkew(long minimum, long mostLikely, long maximum, long threshold,
                                     const UserLocale& locale) {
  if (minimum > mostLikely || mostLikely > maximum) return SkewFinding{"N/A", true};
  // Equal minimum and most likely values would divide by zero, so the lower spread is then taken
  // as 1: 5, 5, 9 gives a ratio of 4.
  const double below = mostLikely == minimum ? 1.0 : static_cast<double>(mostLikely - minimum);
  const double ratio = static_cast<double>(maximum - mostLikely) / below;
  if (!(ratio > static_cast<double>(threshold))) return std::nullopt;
  // Rounding to two decimals affects the text alone, after the test: 0, 250, 751 gives 2.004,
  // which exceeds a threshold of 2 yet reads "2".
  return SkewFinding{NumberText(std::nearbyint(ratio * 100.0) / 100.0, locale), false};
}

// Looks for successors that have moved on although the predecessor has not reached the point their
// link waits for. The section is appended even when the check is not selected, with `Checked`
// saying so.
void ReportBrokenLogic(ScheduleCheckRun& run) {
  run.currentCheck = "BrokenLogic";
  CXmlNodeWrapper section = NewReportElement(run, "BrokenLogics");
  const bool selected = SelectedCheck(run, kCheckBrokenLogic);
  AddChild(section, "Checked", selected ? "true" : "false");
  if (selected) {
    const double minutesPerDay = MinutesPerDayOf(run);
    run.ForEachTask([&](Dispatch& task) {
      clsLinks links;
      links.MyInitialiseSuccessors(task, *run.project);
      for (const clsLink& link : links) {
        const BrokenRule* rule = RuleOf(link.LinkType());
        Dispatch* successor = link.LinkTask().Get();
        if (rule == nullptr || successor == nullptr) continue;
        // The predecessor has already reached the point the link waits for, so the order was kept.
        if (MspDate(task, rule->predecessorFinish ? "ActualFinish" : "ActualStart")) continue;
        const std::optional<double> successorDate = MspDate(*successor, rule->successorFinish ? "ActualFinish" : "ActualStart");
        if (!successorDate) continue;
        // A negative lag lets the successor overlap the predecessor, so the predecessor's
        // scheduled date decides whether the overlap is too large. With a lag of zero or more, the
        // missing actual date is enough for a finding.
        if (link.LinkLag() < 0) {
          const std::optional<double> predecessorDate = MspDate(task, rule->predecessorFinish ? "Finish" : "Start");
          if (!predecessorDate) continue;
          Dispatch& calendarTask = rule->successorCalendar ? *successor : task;
          const double days = WorkingTimeBetween(run, *predecessorDate, *successorDate, calendarTask) /
                              (minutesPerDay > 0 ? minutesPerDay : 480.0);
          // With a lag of -2, a successor that started 1440 working minutes early gives -1440 /
          // 480 = -3 days and is reported; one that started a single day early gives -1 and is
          // allowed.
          if (!(days < link.LinkLag())) continue;
        }
        CXmlNodeWrapper finding = NewReportElement(run, "BrokenLogic");
        AddTaskReference(run, finding, "FromTask", task, false);
        AddLinkedTaskReference(finding, link.LinkID(), successor);
        AddChild(finding, "Link", LinkText(link));
        AddChild(finding, "Details", "Task " + std::to_string(MspLong(*successor, "ID")) + " has already " + rule->word);
        // A task with three broken links gets three findings but is bookmarked once.
        AddFinding(run, section, finding, task);
      }
    });
  }
  AppendSection(run, section);
}

void ReportTaskProgress(ScheduleCheckRun& run) {
  run.currentCheck = "CheckTaskProgress";
  CXmlNodeWrapper section = NewReportElement(run, "TasksProgress");
  const bool selected = SelectedCheck(run, kCheckTaskProgress);
  AddChild(section, "Checked", selected ? "true" : "false");
  const std::optional<double> statusDate = MspDate(*run.project, "StatusDate");
  // Without a status date there is nothing to compare with: the section then has no findings,
  // though `Checked` can still read "true".
  if (selected && statusDate) {
    run.ForEachTask([&](Dispatch& task) {
      if (!IsPlainTask(&task)) return;
      const std::string problem = TaskProgressProblem(run, task, *statusDate);
      if (problem.empty()) return;
      CXmlNodeWrapper finding = NewReportElement(run, "TaskProgress");
      AddTaskReference(run, finding, "Task", task, true);
      AddChild(finding, "Problem", problem);
      AddFinding(run, section, finding, task);
    });
  }
  AppendSection(run, section);
}

// Unlike ReportTaskProgress, this check does not filter with IsPlainTask, so summary tasks are
// judged as well.
void ReportDistributionVariance(ScheduleCheckRun& run) {
  run.currentCheck = "DistributionVariance";
  CXmlNodeWrapper section = NewReportElement(run, "SkewedShapes");
  AddChild(section, "Variance", std::to_string(run.options.varianceThreshold));
  const bool selected = SelectedCheck(run, kCheckDistributionVariance);
  AddChild(section, "Checked", selected ? "true" : "false");
  if (selected) {
    run.ForEachTask([&](Dispatch& task) {
      const long minimum = EstimateOf(run, task, kFieldDuration1);
      const long mostLikely = EstimateOf(run, task, kFieldDuration2);
      const long maximum = EstimateOf(run, task, kFieldDuration3);
      const std::optional<SkewFinding> skew =
          JudgeSkew(minimum, mostLikely, maximum, run.options.varianceThreshold, run.locale);
      if (!skew) return;
      CXmlNodeWrapper finding = NewReportElement(run, "SkewShape");
      AddTaskReference(run, finding, "Task", task, false);
      AddChild(finding, "DistributionType", "Duration");
      AddChild(finding, "Min", std::to_string(minimum));
      AddChild(finding, "MostLikely", std::to_string(mostLikely));
      AddChild(finding, "Max", std::to_string(maximum));
      AddChild(finding, "Difference", skew->difference);
      AddChild(finding, "InvalidShape", skew->invalidShape ? "True" : "False");
      AddFinding(run, section, finding, task);
    });
  }
  AppendSection(run, section);
}

}  // namespace quel
