// The ten checks of one task. The reporting task T is the predecessor of
// the successor entries its link loops visit; hierarchy entries are never
// logic.
#include <string>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/schedule_check/schedule_check.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"

namespace quel {
namespace {

// Numbered from 1 in the order of kItemNames. Section and the item names use the number less 1,
// and so do the user fields, so a new check must be added at the same place in each.
enum CheckNumber { kConstraints = 1, kBrokenLogic, kNegativeLags, kPositiveFSLags, kSFLinks, kSummaryLinks,
                   kOpenEnded, kLongLags, kCalendarLags, kDurationShape };

constexpr const char* kItemNames[] = {"Constraint",    "BrokenLogic",       "NegativeLag",  "PositiveFSLag",
                                      "StartToFinishLink", "SummaryLink",   "OpenEndedTask", "LinkWithLag",
                                      "LagsDiffCalendar",  "SkewShape"};

// A finish milestone is judged by its actual finish, since that is the date that marks it as
// reached. Finished does the reverse for a start milestone. For a milestone both functions
// therefore give the same answer.
bool Started(const CTask& task) {
  return task.TaskType == kTaskFinishMilestone ? task.ActualFinish > 0 : task.ActualStart > 0;
}
bool Finished(const CTask& task) {
  return task.TaskType == kTaskStartMilestone ? task.ActualStart > 0 : task.ActualFinish > 0;
}

const char* BoolText(bool value) { return value ? "true" : "false"; }

}  // namespace

// A task's link entries lie together, predecessors first: with FirstLink 20 and 3 predecessors,
// the successor entries begin at 23. The pointer is null when count is 0, so callers must loop by
// count and not read through it otherwise.
const CLink* CScheduleCheck::Successors(const CTask& task, int& count) const {
  count = task.SuccessorCount;
  return count > 0 ? document_->GetLink(task.FirstLink + task.PredecessorCount) : nullptr;
}

const CLink* CScheduleCheck::Predecessors(const CTask& task, int& count) const {
  count = task.PredecessorCount;
  return count > 0 ? document_->GetLink(task.FirstLink) : nullptr;
}

CXmlNodeWrapper CScheduleCheck::AddTaskElement(CXmlNodeWrapper& parent, const CTask& task, const char* name) {
  CXmlNodeWrapper element = parent.SetChildText(name, {});
  element.SetChildText("Name", task.ID);
  element.SetChildText("Description", task.Description);
  element.SetChildInt("Type", task.TaskType);
  return element;
}

// Called once per finding, so a task with three bad links adds three warnings, while found_ only
// tells CheckTask that there was at least one.
void CScheduleCheck::Found() {
  found_ = true;
  progress_.AddWarning();
}

std::string CScheduleCheck::GetLinkText(const CLink& link) const {
  static constexpr const char* kKinds[] = {"SS", "SF", "FS", "FF"};
  // The kind number indexes the table: kind 2 without a lag gives "FS". Other kinds give no
  // letters, and a lag is added in brackets only when it is not zero.
  std::string text = link.Kind >= 0 && link.Kind < 4 ? kKinds[link.Kind] : "";
  if (link.Lag != 0) text += "[" + document_->FormatDuration(link.Lag, false) + "]";
  return text;
}

namespace {

// Both ends the kind joins have their actual dates.
bool LinkEndsProgressed(const CTask& predecessor, const CTask& successor, int kind) {
  // Each kind looks at the two ends it joins: finish to start needs a finished predecessor and a
  // started successor. Such a link can no longer affect the plan's logic, and most link checks
  // pass over it.
  switch (kind) {
    case kLinkStartToStart: return Started(predecessor) && Started(successor);
    case kLinkStartToFinish: return Started(predecessor) && Finished(successor);
    case kLinkFinishToStart: return Finished(predecessor) && Started(successor);
    case kLinkFinishToFinish: return Finished(predecessor) && Finished(successor);
    default: return false;
  }
}

}  // namespace

// Takes a successor entry, so the task passed in must be the predecessor. An entry whose task is
// not found counts as not progressed, and callers still have to handle the missing task.
bool CScheduleCheck::IsLinkProgressed(const CTask& predecessor, const CLink& entry) const {
  const CTask* successor = document_->GetTask(entry.Task);
  return successor != nullptr && LinkEndsProgressed(predecessor, *successor, entry.Kind);
}

std::string CScheduleCheck::GetConstraintTypeName(int type) {
  static constexpr unsigned int kNames[] = {kStrConstraintStartOn,      kStrConstraintStartOnOrBefore,
                                            kStrConstraintStartOnOrAfter, kStrConstraintMustStartOn,
                                            kStrConstraintFinishOn,     kStrConstraintFinishOnOrBefore,
                                            kStrConstraintFinishOnOrAfter, kStrConstraintMustFinishOn,
                                            kStrConstraintAsLateAsPossible};
  // Types start at 1 here, so type 1 reads entry 0; in GetDistributionTypeName they start at 0.
  return type >= 1 && type <= 9 ? LoadResString(kNames[type - 1]) : std::string();
}

std::string CScheduleCheck::GetDistributionTypeName(int type) {
  static constexpr const char* kNames[] = {"Triangle", "Uniform",    "Normal",   "BetaPert", "Modified BetaPert", "General",
                                           "Trigen",   "Lognormal",  "Cumulative", "Discrete", "Enhanced"};
  return type >= 0 && type <= 10 ? kNames[type] : "";
}

// Section and item name both come from the check number, so one routine serves several checks. It
// also counts the warning, and callers must not call Found themselves.
void CScheduleCheck::AddLinkItem(int check, const CTask& from, const CTask& to, const CLink& link, bool withLink) {
  Found();
  CXmlNodeWrapper section = Section(check);
  CXmlNodeWrapper item = section.SetChildText(kItemNames[check - 1], {});
  AddTaskElement(item, from, "FromTask");
  AddTaskElement(item, to, "ToTask");
  if (withLink) item.SetChildText("Link", GetLinkText(link));
}

void CScheduleCheck::ReportSuccessorEntry(int check, CTask& task, const CLink& link, bool withLink) {
  const CTask* successor = document_->GetTask(link.Task);
  // An entry without a task is dropped before anything is counted or written.
  if (successor == nullptr) return;
  AddLinkItem(check, task, *successor, link, withLink);
  SetCheckUserField(task, check - 1, Format(LoadResString(kStrCheckIdLinkText), successor->ID, GetLinkText(link)));
}

void CScheduleCheck::CheckConstraints(CTask& task) {
  // Type 0 means no constraint, and the constraint of a finished task is of no more interest.
  if (task.ActualFinish > 0 || task.ConstraintType == 0) return;
  Found();
  // Types 1 to 4 constrain the start and the others the finish, as in the name table; the date is
  // formatted as a start or finish date accordingly.
  const bool startSense = task.ConstraintType >= 1 && task.ConstraintType <= 4;
  const std::string date = document_->GetDates().FormatDateAs(task.ConstraintDate, 2, 2, !startSense);
  CXmlNodeWrapper item = Section(kConstraints).SetChildText("Constraint", {});
  item.SetChildInt("Type", task.ConstraintType);
  item.SetChildText("Date", date);
  AddTaskElement(item, task, "Task");
  SetCheckUserField(task, kConstraints - 1,
                    "(Type)" + GetConstraintTypeName(task.ConstraintType) + " (Date)" + date);
}

// Reports links whose successor end has an actual date although the predecessor end it waits for
// has none. A negative lag allows some overlap, so those links are also measured before they are
// reported.
void CScheduleCheck::CheckOutOfSequence(CTask& task) {
  int count = 0;
  const CLink* links = Successors(task, count);
  for (int l = 0; l < count; ++l) {
    const CLink link = links[l];
    // Kinds from 4 up are hierarchy entries, not logic.
    if (link.Kind >= 4) continue;
    const CTask* successor = document_->GetTask(link.Task);
    if (successor == nullptr) continue;
    bool broken = false;
    switch (link.Kind) {
      case kLinkFinishToStart: broken = !Finished(task) && Started(*successor); break;
      case kLinkStartToFinish: broken = !Started(task) && Finished(*successor); break;
      case kLinkStartToStart: broken = !Started(task) && Started(*successor); break;
      case kLinkFinishToFinish: broken = !Finished(task) && Finished(*successor); break;
      default: break;
    }
    if (!broken) continue;
    if (link.Lag < 0) {
      const bool fromFinish = link.Kind == kLinkFinishToStart || link.Kind == kLinkFinishToFinish;
      const bool toStart = link.Kind == kLinkFinishToStart || link.Kind == kLinkStartToStart;
      // The predecessor end is not actual yet, or the link would not be broken, so its planned
      // date is used; the successor end has happened and gives its actual date.
      const int from = fromFinish ? task.Finish : task.Start;
      const int to = toStart ? successor->ActualStart : successor->ActualFinish;
      // The overlap is accepted up to the size of the lag. With a lag of -5, a duration of -3 is
      // within it and the link is skipped, while -8 goes beyond it and is reported.
      if (!(link.Lag > document_->GetTaskWorkingDuration(task, from, to, link.Kind))) continue;
    }
    Found();
    const std::string details =
        Format(LoadResString(kStrTaskHasAlready), successor->ID, LoadResString(kStrAlreadyStartedWord));
    CXmlNodeWrapper item = Section(kBrokenLogic).SetChildText("BrokenLogic", {});
    AddTaskElement(item, task, "FromTask");
    AddTaskElement(item, *successor, "ToTask");
    item.SetChildText("Link", GetLinkText(link));
    item.SetChildText("Details", details);
    SetCheckUserField(task, kBrokenLogic - 1, details);
  }
}

void CScheduleCheck::CheckNegativeLags(CTask& task) {
  int count = 0;
  const CLink* links = Successors(task, count);
  for (int l = 0; l < count; ++l) {
    const CLink link = links[l];
    // A link whose two ends are both actual is left out, since its lag has no effect any more.
    if (link.Kind >= 4 || link.Lag >= 0 || IsLinkProgressed(task, link)) continue;
    ReportSuccessorEntry(kNegativeLags, task, link, true);
  }
}

void CScheduleCheck::CheckPositiveFSLags(CTask& task) {
  int count = 0;
  const CLink* links = Successors(task, count);
  for (int l = 0; l < count; ++l) {
    const CLink link = links[l];
    // Only finish to start links count here; a positive lag on another kind can still be found by
    // CheckLongLags or CheckCalendarLags.
    if (link.Kind != kLinkFinishToStart || link.Lag <= 0 || IsLinkProgressed(task, link)) continue;
    ReportSuccessorEntry(kPositiveFSLags, task, link, true);
  }
}

void CScheduleCheck::CheckStartToFinishLinks(CTask& task) {
  int count = 0;
  const CLink* links = Successors(task, count);
  for (int l = 0; l < count; ++l) {
    const CLink link = links[l];
    if (link.Kind != kLinkStartToFinish || IsLinkProgressed(task, link)) continue;
    // The link text is left out of the report item, but the user field still gets it.
    ReportSuccessorEntry(kSFLinks, task, link, false);
  }
}

// Looks at both sides of a summary task, unlike the other link checks, because the task at the far
// end may not be a summary and would not report the link itself. A link between two summary tasks
// is therefore reported by each of them when both are checked.
void CScheduleCheck::CheckSummaryLinks(CTask& task) {
  if (task.TaskType != kTaskSummary) return;
  // from and to keep the direction of the link in the report; other is the task at the far end,
  // which the user field of the summary task names.
  const auto report = [&](const CTask& from, const CTask& to, const CTask& other, const CLink& link) {
    AddLinkItem(kSummaryLinks, from, to, link, true);
    SetCheckUserField(task, kSummaryLinks - 1,
                      Format(LoadResString(kStrCheckSummaryLinkText), other.ID, GetLinkText(link)));
  };
  int count = 0;
  const CLink* links = Successors(task, count);
  for (int l = 0; l < count; ++l) {
    const CLink link = links[l];
    if (link.Kind >= 4 || IsLinkProgressed(task, link)) continue;
    if (const CTask* successor = document_->GetTask(link.Task)) report(task, *successor, *successor, link);
  }
  links = Predecessors(task, count);
  for (int l = 0; l < count; ++l) {
    const CLink link = links[l];
    if (link.Kind >= 4) continue;
    const CTask* predecessor = document_->GetTask(link.Task);
    // The entry's task is the predecessor here, so the ends are tested directly; IsLinkProgressed
    // would take them the wrong way round.
    if (predecessor == nullptr || LinkEndsProgressed(*predecessor, task, link.Kind)) continue;
    report(*predecessor, task, *predecessor, link);
  }
}

// Looks for tasks whose finish drives nothing or whose start is driven by nothing. A finish is
// closed by an FS or FF successor, a start by an SS or FS predecessor. A task with just an SS
// successor therefore has an open finish although it has a successor, and the report gives the
// count 1 with it.
void CScheduleCheck::CheckOpenEnded(CTask& task) {
  if (task.TaskType == kTaskSummary || task.TaskType == kTaskMonitor) return;
  const bool milestone = task.TaskType == kTaskStartMilestone || task.TaskType == kTaskFinishMilestone;
  // Counts the logic entries and tells whether one of the closing kinds
  // links that end.
  const auto side = [&](const CLink* links, int count, int kindA, int kindB, int& logic) {
    logic = 0;
    bool linked = false;
    for (int l = 0; l < count; ++l) {
      // Every logic entry is counted before the filters below, so the count can tell "no links at
      // all" from "no link at this end".
      const CLink& link = links[l];
      if (link.Kind >= 4) continue;
      ++logic;
      if (linked || (link.Kind != kindA && link.Kind != kindB) || link.Ignore != 0) continue;
      // The limit itself is ignored too: with ChkIgnoreLinkNumber 5, categories 5 and up do not
      // close an end, and category 4 does.
      if (options_.ChkIgnoreTasks != 0 && link.Category >= options_.ChkIgnoreLinkNumber) continue;
      linked = true;
    }
    // Start and finish of a milestone fall together, so a logic link of any kind closes it, even
    // one ignored or of a filtered category.
    return linked || (milestone && logic > 0);
  };
  int count = 0;
  int finishCount = 0;
  int startCount = 0;
  bool finishOpen = false;
  bool startOpen = false;
  std::string text;
  // An end that already has its actual date is not checked.
  if (task.ActualFinish <= 0 && options_.ChkLackingSucc != 0) {
    const CLink* links = Successors(task, count);
    finishOpen = !side(links, count, kLinkFinishToStart, kLinkFinishToFinish, finishCount);
    if (finishOpen) text = LoadResString(finishCount == 0 ? kStrNoSuccessorsText : kStrFinishHasNoSuccessors);
  }
  if (task.ActualStart <= 0 && options_.ChkLackingPred != 0) {
    const CLink* links = Predecessors(task, count);
    startOpen = !side(links, count, kLinkStartToStart, kLinkFinishToStart, startCount);
    if (startOpen) {
      if (!text.empty()) text += separator_;
      text += LoadResString(startCount == 0 ? kStrNoPredecessorsText : kStrStartHasNoPredecessors);
    }
  }
  if (!finishOpen && !startOpen) return;
  // A task open at both ends makes one finding and one warning, with both texts joined in the user
  // field.
  Found();
  CXmlNodeWrapper item = Section(kOpenEnded).SetChildText("OpenEndedTask", {});
  if (finishOpen) {
    item.SetChildText("IsFinishTask", "true");
    item.SetChildInt("SucceedingLinksCount", finishCount);
  }
  if (startOpen) {
    item.SetChildText("IsStartTask", "true");
    item.SetChildInt("PreceedingLinksCount", startCount);
  }
  CXmlNodeWrapper element = AddTaskElement(item, task, "Task");
  element.SetChildText("RDur", document_->FormatDuration(task.RemainingDuration, false));
  SetCheckUserField(task, kOpenEnded - 1, text);
}

void CScheduleCheck::CheckLongLags(CTask& task) {
  int count = 0;
  const CLink* links = Successors(task, count);
  for (int l = 0; l < count; ++l) {
    const CLink link = links[l];
    // The limit itself is still allowed: with ChkLagLength 10, a lag of 10 passes and 11 is
    // reported. A long finish to start lag appears under CheckPositiveFSLags as well when both
    // checks are on.
    if (link.Kind >= 4 || link.Lag <= options_.ChkLagLength || IsLinkProgressed(task, link)) continue;
    ReportSuccessorEntry(kLongLags, task, link, true);
  }
}

std::string CScheduleCheck::CalendarText(const CTask& task) const {
  // A calendar number outside the list becomes "none", so two such tasks compare as equal and
  // their link is not reported.
  if (task.Calendar < 0 || task.Calendar >= static_cast<int>(calendarNames_.size())) return "none";
  return calendarNames_[static_cast<std::size_t>(task.Calendar)];
}

// Reports lags between tasks on different calendars, for the link kinds selected in the options.
// Calendars are compared by name, not by number.
void CScheduleCheck::CheckCalendarLags(CTask& task) {
  // The names are read once per check object, on the first task, and reused for all later ones.
  if (!calendarsRead_) {
    calendarNames_ = document_->GetCalendarNames();
    calendarsRead_ = true;
  }
  int count = 0;
  const CLink* links = Successors(task, count);
  for (int l = 0; l < count; ++l) {
    const CLink link = links[l];
    if (link.Kind >= 4 || link.Lag == 0 || IsLinkProgressed(task, link)) continue;
    // Start to finish links have no option here and are never selected.
    const bool selected = (link.Kind == kLinkFinishToStart && options_.ChkFS != 0) ||
                          (link.Kind == kLinkStartToStart && options_.ChkSS != 0) ||
                          (link.Kind == kLinkFinishToFinish && options_.ChkFF != 0);
    if (!selected) continue;
    const CTask* successor = document_->GetTask(link.Task);
    if (successor == nullptr) continue;
    const std::string from = CalendarText(task);
    const std::string to = CalendarText(*successor);
    if (from == to) continue;
    Found();
    // The asterisk marks the predecessor's calendar for SS links and the successor's for FF links;
    // an FS link has no mark. It is added after the comparison above, so it cannot make equal
    // names differ.
    const std::string fromText = (link.Kind == kLinkStartToStart ? "* " : "") + from;
    const std::string toText = (link.Kind == kLinkFinishToFinish ? "* " : "") + to;
    CXmlNodeWrapper item = Section(kCalendarLags).SetChildText("LagsDiffCalendar", {});
    AddTaskElement(item, task, "FromTask");
    AddTaskElement(item, *successor, "ToTask");
    item.SetChildText("PredecessorCalendar", fromText);
    item.SetChildText("SuccessorCalendar", toText);
    item.SetChildText("Link", GetLinkText(link));
    SetCheckUserField(task, kCalendarLags - 1,
                      "(ID)" + successor->ID + " (Calendar)" + toText + " (Link)" + GetLinkText(link));
  }
}

// Reports three-point duration risks whose values are out of order or lean too far towards the
// maximum. The two cases exclude each other: the ratio is worked out only for values in order.
void CScheduleCheck::CheckDurationShape(CTask& task) {
  if (task.DurationRisk < 0) return;
  const CRisk* risk = document_->GetRisk(task.DurationRisk);
  if (risk == nullptr) return;
  const int type = risk->m_nType;
  // The ratio needs a minimum, a most likely value and a maximum, so other distribution types are
  // skipped.
  if (type != kRiskTypeTriangle && type != kRiskTypeBetaPert && type != kRiskTypeTrigen) return;
  double minimum = 0.0;
  double mostLikely = 0.0;
  double maximum = 0.0;
  risk->GetMinimum(minimum);
  risk->GetMostLikely(mostLikely);
  risk->GetMaximum(maximum);
  const bool valid = mostLikely >= minimum && maximum >= mostLikely && maximum >= minimum;
  double ratio = 0.0;
  bool skewed = false;
  if (valid) {
    double d1 = mostLikely - minimum;
    // Avoids a division by zero when minimum and most likely are equal: with 10, 10 and 14 the
    // ratio is 4.
    if (d1 == 0.0) d1 = 1.0;
    ratio = (maximum - mostLikely) / d1;
    // With 8, 10 and 16 the ratio is 6 / 2 = 3. That is skewed for ShapeNumber 2 but not for 3, as
    // the limit itself is allowed.
    skewed = static_cast<double>(options_.ShapeNumber) < ratio;
  }
  if (valid && !skewed) return;
  Found();
  const auto number = [this](double value) { return document_->FormatNumber(value, 3, kShapeDecimals); };
  const std::string typeName = GetDistributionTypeName(type);
  CXmlNodeWrapper item = Section(kDurationShape).SetChildText("SkewShape", {});
  AddTaskElement(item, task, "Task");
  item.SetChildText("DistributionType", "Duration");
  item.SetChildText("DistributionShape", typeName);
  item.SetChildText("Min", number(minimum));
  item.SetChildText("MostLikely", number(mostLikely));
  item.SetChildText("Max", number(maximum));
  item.SetChildText("Difference", skewed ? number(ratio) : "N/A");
  item.SetChildText("InvalidShape", BoolText(!valid));
  // Values out of order are reported in the document only; the user field is written just for a
  // skewed shape.
  if (!skewed) return;
  const std::string values = number(minimum) + ";" + number(mostLikely) + ";" + number(maximum);
  SetCheckUserField(task, kDurationShape - 1, Format(LoadResString(kStrCheckDistributionText), task.ID, typeName, values));
}

}  // namespace quel
