// Checks 1, 2 and 4 to 7: constraints, open ends and the link checks.
#include <functional>

#include "companions/common/xml_toolbox.h"
#include "companions/msp_addin/schedule_checker/cls_links.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "companions/msp_addin/schedule_checker/schedule_checks.h"

namespace quel {
namespace {

bool Selected(const ScheduleCheckRun& run, long bit) { return (run.options.checks & bit) != 0; }

// Written whether or not the check is selected, so a section without findings can be told from a
// check that was not run.
void AddChecked(CXmlNodeWrapper& section, bool selected) { AddChild(section, "Checked", selected ? "true" : "false"); }

// A missing task counts as having no actual date, as does a field that holds no date.
bool HasActual(Dispatch* task, std::string_view member) { return task != nullptr && MspDate(*task, member).has_value(); }

// Walks every task of the set and each successor link not yet progressed.
void WalkOpenLinks(ScheduleCheckRun& run, const std::function<void(Dispatch&, const clsLink&)>& visit) {
  // Links are taken from the predecessor's side only, so a link is not met a second time at its
  // successor. Their lags are therefore whole days, which the lag checks rely on. The link passed
  // to `visit` lives in a local list and must not be kept after the call.
  run.ForEachTask([&](Dispatch& task) {
    clsLinks links;
    links.MyInitialiseSuccessors(task, *run.project);
    for (const clsLink& link : links)
      if (!IsLinkProgressed(task, link)) visit(task, link);
  });
}

// The task's links on one side when none of them ties that end (a
// finish-to-start link or `tying`): the count of its links; else none.
std::optional<long> OpenEndLinks(ScheduleCheckRun& run, Dispatch& task, bool successors, std::string_view tying) {
  // None means the end is tied, while a count means it is open, even a count of 0. On the finish
  // side a task with a single start-to-start successor gives 1, one with no successors gives 0,
  // and one with any finish-to-start or finish-to-finish successor gives none.
  clsLinks links;
  if (successors) links.MyInitialiseSuccessors(task, *run.project);
  else links.MyInitialisePredecessors(task, *run.project);
  for (const clsLink& link : links)
    if (link.LinkType() == kLinkFinishToStart || link.LinkType() == tying) return std::nullopt;
  return links.Count();
}

// One finding of a link check: the predecessor, the successor, the link.
void AddLinkFinding(ScheduleCheckRun& run, CXmlNodeWrapper& section, std::string_view element, Dispatch& task,
                    const clsLink& link, bool withLinkText) {
  CXmlNodeWrapper finding = NewReportElement(run, element);
  AddTaskReference(run, finding, "FromTask", task, false);
  // The pointer is null when the link's other task was not found; the ID is then 0.
  AddLinkedTaskReference(finding, link.LinkID(), link.LinkTask().Get());
  if (withLinkText) AddChild(finding, "Link", LinkText(link));
  AppendNode(section, finding);
}

// Shared frame of the link checks: `leading` adds its elements first, then comes "Checked", then
// the findings. The section is appended even when the check is off, but the tasks are walked only
// when it is on.
void ReportLinkCheck(ScheduleCheckRun& run, long bit, std::string_view sectionName, std::string_view element,
                     bool withLinkText, const std::function<bool(const clsLink&)>& reported,
                     const std::function<void(CXmlNodeWrapper&)>& leading = {}) {
  CXmlNodeWrapper section = NewReportElement(run, sectionName);
  if (leading) leading(section);
  const bool selected = Selected(run, bit);
  AddChecked(section, selected);
  if (selected) {
    WalkOpenLinks(run, [&](Dispatch& task, const clsLink& link) {
      if (reported(link)) AddLinkFinding(run, section, element, task, link, withLinkText);
    });
  }
  AppendSection(run, section);
}

}  // namespace

std::string ConstraintTypeText(long constraintType) {
  // The position in this table is the constraint type number, so entries must not be reordered; a
  // number outside 0 to 7 gives an empty text.
  static const char* const kNames[] = {"As Soon As Possible",    "As Late As Possible",   "Must Start On",
                                       "Must Finish on",         "Start No Earlier Than", "Start No Later Than",
                                       "Finish No Earlier Than", "Finish No Later Than"};
  return constraintType >= 0 && constraintType < 8 ? kNames[constraintType] : "";
}

// Reverses clsLink's mapping and adds a lag that is not zero: a finish-to-start link gives "FS"
// with lag 0, "FS[3]" with 3 and "FS[-2]" with -2.
std::string LinkText(const clsLink& link) {
  std::string text;
  const std::string& type = link.LinkType();
  if (type == kLinkStartToStart) text = "SS";
  else if (type == kLinkStartToFinish) text = "SF";
  else if (type == kLinkFinishToStart) text = "FS";
  else if (type == kLinkFinishToFinish) text = "FF";
  else if (type == kLinkNothing) text = "0";
  if (link.LinkLag() != 0) text += "[" + std::to_string(link.LinkLag()) + "]";
  return text;
}

// A link is progressed once both ends that it ties have actual dates. For finish-to-start that is
// the task's finish and the successor's start; a finished task whose successor has not started
// still has an open link.
bool IsLinkProgressed(Dispatch& task, const clsLink& link) {
  Dispatch* successor = link.LinkTask().Get();
  // Without the successor its dates cannot be read, so the link stays open and is still checked.
  if (successor == nullptr) return false;
  const std::string& type = link.LinkType();
  if (type == kLinkFinishToStart) return HasActual(&task, "ActualFinish") && HasActual(successor, "ActualStart");
  if (type == kLinkStartToStart) return HasActual(&task, "ActualStart") && HasActual(successor, "ActualStart");
  if (type == kLinkFinishToFinish) return HasActual(&task, "ActualFinish") && HasActual(successor, "ActualFinish");
  if (type == kLinkStartToFinish) return HasActual(&task, "ActualStart") && HasActual(successor, "ActualFinish");
  return false;
}

bool IsPlainTask(Dispatch* task) {
  // The null test must come first, as the property reads dereference the task.
  return task != nullptr && !MspBool(*task, "ExternalTask") && !MspBool(*task, "Summary");
}

void ReportConstraints(ScheduleCheckRun& run) {
  // Set before the first call that can throw, so the run still names this check if one does.
  run.currentCheck = "Constraints";
  CXmlNodeWrapper section = NewReportElement(run, "Constraints");
  const bool selected = Selected(run, kCheckConstraints);
  const bool onlyWithoutPredecessors = (run.options.constraintFilter & 1) != 0;
  // The note is added only when the check will run, and ahead of "Checked".
  if (selected && onlyWithoutPredecessors) AddChild(section, "Options", "Only check tasks with NO predecessors");
  AddChecked(section, selected);
  if (selected) {
    run.ForEachTask([&](Dispatch& task) {
      // A finished task is passed over, whatever constraint it carries.
      if (HasActual(&task, "ActualFinish")) return;
      const std::optional<double> date = MspDate(task, "ConstraintDate");
      // A task whose constraint has no date, such as As Soon As Possible, is left out here.
      if (!date) return;
      if (onlyWithoutPredecessors) {
        const Ref<Dispatch> predecessors = MspObjectOf(task, "PredecessorTasks");
        // A null collection counts as no predecessors, so the task is still reported.
        if (predecessors && MspCollectionCount(*predecessors) > 0) return;
      }
      CXmlNodeWrapper finding = NewReportElement(run, "Constraint");
      AddTaskReference(run, finding, "Task", task, false);
      AddChild(finding, "Type", ConstraintTypeText(MspLong(task, "ConstraintType")));
      AddChild(finding, "Date", GeneralDateText(*date, run.locale));
      AddFinding(run, section, finding, task);
    });
  }
  AppendSection(run, section);
}

void ReportOpenEndedTasks(ScheduleCheckRun& run) {
  run.currentCheck = "OpenEndedTasks";
  CXmlNodeWrapper section = NewReportElement(run, "OpenEndedTasks");
  const long directions = run.options.openEndDirections;
  // Each direction is tested by its own bit, so the default 7 turns on both and other bits are
  // ignored.
  const bool starts = (directions & kOpenEndPredecessors) != 0;
  const bool finishes = (directions & kOpenEndSuccessors) != 0;
  AddChild(section, "Options",
           starts && finishes ? "Predecessors, Successors" : starts ? "Predecessors" : finishes ? "Successors" : "");
  const bool selected = Selected(run, kCheckOpenEnds);
  AddChecked(section, selected);
  if (selected) {
    run.ForEachTask([&](Dispatch& task) {
      if (MspBool(task, "Summary")) return;
      std::optional<long> successorCount;
      std::optional<long> predecessorCount;
      // Each end is checked only while it has no actual date: a started but unfinished task can
      // still be reported for its finish, not for its start.
      if (finishes && !HasActual(&task, "ActualFinish"))
        successorCount = OpenEndLinks(run, task, true, kLinkFinishToFinish);
      if (starts && !HasActual(&task, "ActualStart"))
        predecessorCount = OpenEndLinks(run, task, false, kLinkStartToStart);
      // Both are none when each end is tied, already has an actual date or was not asked for.
      if (!successorCount && !predecessorCount) return;
      CXmlNodeWrapper finding = NewReportElement(run, "OpenEndedTask");
      AddTaskReference(run, finding, "Task", task, true);
      // Tests for presence, not for a count above zero. A task without predecessors and with one
      // start-to-start successor gets both pairs of elements, with a succeeding count of 1 and a
      // preceding count of 0.
      if (successorCount) {
        AddChild(finding, "IsFinishTask", "true");
        AddChild(finding, "SucceedingLinksCount", std::to_string(*successorCount));
      }
      if (predecessorCount) {
        AddChild(finding, "IsStartTask", "true");
        AddChild(finding, "PreceedingLinksCount", std::to_string(*predecessorCount));
      }
      AddFinding(run, section, finding, task);
    });
  }
  AppendSection(run, section);
}

void ReportLongLags(ScheduleCheckRun& run) {
  run.currentCheck = "Longlags";
  const long threshold = run.options.longLagDays;
  ReportLinkCheck(
      run, kCheckLongLags, "LinksWithLags", "LinkWithLag", true,
      [threshold](const clsLink& link) { return link.LinkLag() > threshold; },
      [threshold](CXmlNodeWrapper& section) {
        AddChild(section, "MaxLag", std::to_string(threshold));
        AddChild(section, "Description", " day");
      });
}

void ReportNegativeLags(ScheduleCheckRun& run) {
  run.currentCheck = "NegativeLags";
  // Works on rounded days: with a 480-minute day, -360 minutes is -0.75 and counts as -1, while
  // -240 is -0.5 and rounds to 0.
  ReportLinkCheck(run, kCheckNegativeLags, "NegativeLags", "NegativeLag", true,
                  [](const clsLink& link) { return link.LinkLag() < 0; });
}

void ReportPositiveFSLags(ScheduleCheckRun& run) {
  run.currentCheck = "LagsOnFSLinks";
  // Independent of the long-lag threshold, so a finish-to-start link with a 3-day lag can appear
  // both here and among the long lags.
  ReportLinkCheck(run, kCheckPositiveFsLags, "PositiveFSLags", "PositiveFSLag", true, [](const clsLink& link) {
    return link.LinkType() == kLinkFinishToStart && link.LinkLag() > 0;
  });
}

void ReportStartToFinishLinks(ScheduleCheckRun& run) {
  run.currentCheck = "StartToFinishLinks";
  // No link text is asked for, as the section already fixes the type; a lag on such a link is
  // therefore not shown in its finding.
  ReportLinkCheck(run, kCheckStartToFinish, "StartToFinishLinks", "StartToFinishLink", false,
                  [](const clsLink& link) { return link.LinkType() == kLinkStartToFinish; });
}

}  // namespace quel
