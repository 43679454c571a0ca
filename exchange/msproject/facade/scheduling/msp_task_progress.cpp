/*
 * Keeps a task's schedule fields consistent after one of them is written, and recalculates a whole
 * project's dates, working directly on the task's XML elements. PutMspTaskProgress converts a
 * client's value, writes the fields that the value decides itself and leaves the rest to
 * SettleProgress; UpdateMspTaskProgress derives an actual duration from a date and ends in the
 * same step. SettleProgress takes Duration and ActualDuration as its source, so both must be
 * written before it runs. Finishes come from SetFinishAfterWork, on the calendar CalendarOf picks,
 * and RecalculateMspProject applies it row by row before it rolls up summaries.
 */
#include "exchange/msproject/facade/scheduling/msp_task_progress.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "exchange/msproject/facade/msp_project_data.h"
#include "exchange/msproject/facade/msp_split_parts.h"
#include "exchange/msproject/facade/msp_values.h"
#include "exchange/msproject/facade/scheduling/msp_task_split.h"
#include "exchange/msproject/facade/scheduling/msp_working_time.h"
#include "platform/automation/change_type.h"

namespace quel {
namespace task_progress {

// The start, actual start and actual finish fields take dates; the other three are read as
// numbers, durations in minutes and percent complete from 0 to 100.
constexpr long kStart = 188743715;
constexpr long kActualStart = 188743721;
constexpr long kActualFinish = 188743722;
constexpr long kActualDuration = 188743683;
constexpr long kRemainingDuration = 188743711;
constexpr long kPercentComplete = 188743712;

// A missing element and an unreadable date both come back as nullopt, so callers use this as their
// test for whether a date is set.
std::optional<double> DateOf(const XmlElement& task, std::string_view element) {
  double date = 0;
  return ParseMspDateTime(ChildText(task, element), date) ? std::optional<double>(date) : std::nullopt;
}

// An absent or unreadable duration counts as 0 minutes and can't be told apart from a real zero.
double MinutesOf(const XmlElement& task, std::string_view element) {
  double minutes = 0;
  return ParseMspDuration(ChildText(task, element), minutes) ? minutes : 0.0;
}

// Passing nullopt clears the field by removing its element, which is what DateOf later reports as
// unset.
void SetDate(XmlElement& task, std::string_view element, std::optional<double> date) {
  if (date) SetChildText(task, element, FormatMspDateTime(*date));
  else RemoveChild(task, element);
}

// Negative minutes are stored as 0, so a client's negative actual duration can't reach the file.
void SetMinutes(XmlElement& task, std::string_view element, double minutes) {
  SetChildText(task, element, FormatMspDuration(std::max(0.0, minutes)));
}

// The calendar a task works to: its own, else the project's.
MspWorkingCalendar CalendarOf(MspProjectData& project, const XmlElement& task) {
  const XmlElement* calendars = project.File().Collection("Calendars");
  std::string uid(ChildText(task, "CalendarUID"));
  // An empty or "-1" CalendarUID means the task has no calendar of its own, and the project's UID
  // is looked up instead.
  if (uid.empty() || uid == "-1") uid = std::string(ChildText(project.File().Root(), "CalendarUID"));
  if (calendars)
    for (const XmlElement& calendar : calendars->children)
      if (calendar.name == "Calendar" && ChildText(calendar, "UID") == uid) return MspWorkingCalendar(*calendars, calendar);
  // A UID that matches no Calendar element, or a file without Calendars, falls back to the
  // standard week, so callers get a usable calendar in either case.
  return MspWorkingCalendar();
}

// The finish after `duration` of work from `start`; a split task's parts
// are laid out again around its gaps.
void SetFinishAfterWork(XmlElement& task, const MspWorkingCalendar& calendar, double start, double duration) {
  // The gaps have to be read before the new layout, because LayOutMspTaskParts erases the periods
  // that record them.
  const std::vector<std::pair<double, double>> gaps = MspSplitGaps(task);
  if (!gaps.empty()) {
    LayOutMspTaskParts(task, calendar, start, duration, gaps);
    return;
  }
  // Without enough working time on the calendar there is no finish to write, and the old one
  // stays.
  if (const std::optional<double> finish = calendar.AddMinutes(start, duration)) SetDate(task, "Finish", finish);
}

// Percent complete, remaining duration and the actual finish from the
// actual duration of the task's duration.
void SettleProgress(MspProjectData& project, XmlElement& task) {
  // Needs Duration and ActualDuration in place; the other progress values are overwritten from
  // them. With 480 and 120 minutes it writes 360 remaining and 25 percent.
  const double duration = MinutesOf(task, "Duration");
  // Capping the actual at the duration keeps the remaining duration from going negative and the
  // percentage from passing 100.
  const double actual = std::min(MinutesOf(task, "ActualDuration"), duration);
  // A task of zero duration has no ratio to take, so it is either 0 or 100 percent, decided by
  // whether it has an actual finish. That is why the actual finish must be written before this
  // runs.
  const double percent = duration > 0 ? std::nearbyint(actual * 100.0 / duration) : (DateOf(task, "ActualFinish") ? 100 : 0);
  SetMinutes(task, "ActualDuration", actual);
  SetMinutes(task, "RemainingDuration", duration - actual);
  SetChildText(task, "PercentComplete", std::to_string(static_cast<long>(percent)));
  if (percent >= 100) {
    // The actual start is filled in first, since the actual finish below is counted from it.
    if (!DateOf(task, "ActualStart")) SetDate(task, "ActualStart", DateOf(task, "Start"));
    const std::optional<double> start = DateOf(task, "ActualStart");
    const std::optional<double> finish = start ? CalendarOf(project, task).AddMinutes(*start, duration) : std::nullopt;
    // An actual finish already present is kept, so a date the client has just written survives.
    // Otherwise it is the actual start plus the duration in working time, or the planned finish
    // when that can't be worked out.
    if (!DateOf(task, "ActualFinish")) SetDate(task, "ActualFinish", finish ? finish : DateOf(task, "Finish"));
  } else {
    // A task below 100 percent can't have finished, so a leftover actual finish goes. Any work
    // done implies a start, taken from the planned one when none is recorded.
    RemoveChild(task, "ActualFinish");
    if (actual > 0 && !DateOf(task, "ActualStart")) SetDate(task, "ActualStart", DateOf(task, "Start"));
    // The task's own finish follows its start and duration at once.
    if (const std::optional<double> start = DateOf(task, "Start"))
      SetFinishAfterWork(task, CalendarOf(project, task), *start, duration);
  }
}

}  // namespace task_progress

bool IsMspProgressField(long field) {
  using namespace task_progress;
  return field == kStart || field == kActualStart || field == kActualFinish || field == kActualDuration ||
         field == kRemainingDuration || field == kPercentComplete;
}

// Returns false only when the value can't be converted, which happens before the first write, so a
// failed call leaves the task as it was.
bool PutMspTaskProgress(MspProjectData& project, XmlElement& task, long field, const Variant& value, std::string& error) {
  using namespace task_progress;
  const Variant& given = value.Deref();
  // The text "NA" clears a field; it skips the conversion and counts as 0 for the numeric fields.
  const bool unset = given.BaseType() == VT_BSTR && given.TextValue() == "NA";
  Variant converted;
  const bool isDate = field == kStart || field == kActualStart || field == kActualFinish;
  if (!unset && Failed(ChangeType(converted, given, isDate ? VT_DATE : VT_R8))) {
    error = "The argument value is not valid.";
    return false;
  }
  const double number = unset ? 0.0 : converted.RealValue();
  // This is the duration before the write. The cases below compare with it or scale by it, while
  // SettleProgress reads the element afresh.
  const double duration = MinutesOf(task, "Duration");
  switch (field) {
    case kStart:
      // A start can't be cleared, so "NA" leaves the date alone and just settles the other values.
      if (unset) break;
      SetDate(task, "Start", number);
      // A started task starts when it actually started.
      if (DateOf(task, "ActualStart")) SetDate(task, "ActualStart", number);
      break;
    case kActualStart:
      SetDate(task, "ActualStart", unset ? std::nullopt : std::optional<double>(number));
      // Clearing the actual start takes back the progress too: with the actual duration at 0,
      // SettleProgress would otherwise find work done and put an actual start back.
      if (unset) {
        RemoveChild(task, "ActualFinish");
        SetMinutes(task, "ActualDuration", 0);
      } else {
        // The planned start follows the actual one, because the finish is laid out from Start.
        SetDate(task, "Start", number);
      }
      break;
    case kActualFinish:
      if (unset) {
        RemoveChild(task, "ActualFinish");
        break;
      }
      SetDate(task, "ActualFinish", number);
      SetDate(task, "Finish", number);
      if (!DateOf(task, "ActualStart")) SetDate(task, "ActualStart", DateOf(task, "Start"));
      // Setting the actual duration to the full duration makes SettleProgress arrive at 100
      // percent and keep the finish just written.
      SetMinutes(task, "ActualDuration", duration);
      break;
    case kActualDuration:
      // More work done than planned lengthens the task.
      if (number > duration) SetMinutes(task, "Duration", number);
      SetMinutes(task, "ActualDuration", number);
      break;
    case kRemainingDuration:
      // The work done stays and the total changes: 240 minutes done with 360 written as remaining
      // gives a duration of 600 and 40 percent.
      SetMinutes(task, "Duration", MinutesOf(task, "ActualDuration") + number);
      break;
    case kPercentComplete: {
      // Values outside the range are clamped, not refused. At 0 both actual dates go, so the task
      // counts as unstarted again.
      const double percent = std::clamp(number, 0.0, 100.0);
      if (percent == 0) {
        RemoveChild(task, "ActualStart");
        RemoveChild(task, "ActualFinish");
      }
      // Rounded to whole minutes: 33 percent of 480 is 158.4, stored as 158, which SettleProgress
      // rounds back to 33 percent.
      SetMinutes(task, "ActualDuration", std::nearbyint(duration * percent / 100.0));
      break;
    }
    default: break;
  }
  SettleProgress(project, task);
  return true;
}

void UpdateMspTaskProgress(MspProjectData& project, XmlElement& task, double date) {
  using namespace task_progress;
  const std::optional<double> start = DateOf(task, "ActualStart") ? DateOf(task, "ActualStart") : DateOf(task, "Start");
  // A task that has no start, or starts at or after the date, is left untouched.
  if (!start || *start >= date) return;
  if (!DateOf(task, "ActualStart")) SetDate(task, "ActualStart", start);
  const MspWorkingCalendar calendar = CalendarOf(project, task);
  // A split task's work up to the date is that of its parts, not its gaps.
  double done = 0;
  const std::vector<std::pair<double, double>> parts = MspSplitParts(task);
  if (parts.size() >= 2) {
    // With shifts of 08:00 to 12:00 and 13:00 to 17:00, a part filling Monday and one filling
    // Thursday give 480 minutes for an update on Wednesday and 720 for Thursday noon.
    for (const auto& [from, to] : parts)
      if (from < date) done += calendar.MinutesBetween(from, std::min(to, date));
  } else {
    done = calendar.MinutesBetween(*start, date);
  }
  // Work can't exceed the duration, so a date long after the finish leaves the task complete, not
  // longer.
  SetMinutes(task, "ActualDuration", std::min(std::nearbyint(done), MinutesOf(task, "Duration")));
  SettleProgress(project, task);
}

void RecalculateMspProject(MspProjectData& project) {
  using namespace task_progress;
  const int count = project.TaskCount();
  std::optional<double> projectFinish;
  // The first pass skips summaries, whose dates come from their tasks, and also finds the latest
  // finish. A predecessor's dates are read as they stand at that moment, so those of a task in an
  // earlier row are already recalculated.
  for (int row = 1; row <= count; ++row) {
    const int record = project.TaskRecordAt(row);
    if (record < 0) continue;
    XmlElement& task = project.TaskRecord(record);
    if (ChildText(task, "Summary") == "1") continue;
    const MspWorkingCalendar calendar = CalendarOf(project, task);
    // An unstarted task starts as soon as its links allow.
    if (!DateOf(task, "ActualStart")) {
      std::optional<double> earliest;
      for (const XmlElement& link : task.children) {
        if (link.name != "PredecessorLink") continue;
        long long uid = 0;
        // A link without a readable type counts as type 1, from the predecessor's finish, and one
        // without a readable lag as no lag.
        long long type = 1;
        long long lag = 0;
        if (!ParseMspInteger(ChildText(link, "PredecessorUID"), uid)) continue;
        if (!ParseMspInteger(ChildText(link, "Type"), type)) type = 1;
        if (!ParseMspInteger(ChildText(link, "LinkLag"), lag)) lag = 0;
        const int predecessorRecord = project.TaskRecordOfUid(uid);
        if (predecessorRecord < 0) continue;
        const XmlElement& predecessor = project.TaskRecord(predecessorRecord);
        const std::optional<double> from = DateOf(predecessor, type == 3 ? "Start" : "Finish");
        // Type 3 counts from the predecessor's start and type 1 from its finish; types 0 and 2
        // don't move the task.
        if (!from || type == 0 || type == 2) continue;
        // LinkLag is in tenths of a minute, so 4800 adds 480 working minutes on the successor's
        // calendar. A negative lag moves the date back.
        const std::optional<double> date = calendar.AddMinutes(*from, static_cast<double>(lag) / 10.0);
        // The latest date over the links wins, as the task has to wait for each of them.
        if (date && (!earliest || *date > *earliest)) earliest = date;
      }
      if (earliest) SetDate(task, "Start", earliest);
    }
    const std::optional<double> start = DateOf(task, "Start");
    // A task with an actual finish keeps the finish it has; the others get theirs from the start
    // just settled.
    if (start && !DateOf(task, "ActualFinish")) SetFinishAfterWork(task, calendar, *start, MinutesOf(task, "Duration"));
    const std::optional<double> finish = DateOf(task, "Finish");
    if (finish && (!projectFinish || *finish > *projectFinish)) projectFinish = finish;
  }
  // Summaries span their tasks: the rows after one, down to the next of its level.
  for (int row = 1; row <= count; ++row) {
    const int record = project.TaskRecordAt(row);
    if (record < 0 || ChildText(project.TaskRecord(record), "Summary") != "1") continue;
    long long level = 0;
    ParseMspInteger(ChildText(project.TaskRecord(record), "OutlineLevel"), level);
    std::optional<double> first;
    std::optional<double> last;
    for (int next = row + 1; next <= count; ++next) {
      const int child = project.TaskRecordAt(next);
      if (child < 0) continue;
      long long childLevel = 0;
      ParseMspInteger(ChildText(project.TaskRecord(child), "OutlineLevel"), childLevel);
      // Rows are in outline order, so the first row at the same or a higher level ends the
      // summary: one at level 1 followed by levels 2, 3, 2 and 1 spans the next three rows.
      if (childLevel <= level) break;
      const std::optional<double> childStart = DateOf(project.TaskRecord(child), "Start");
      const std::optional<double> childFinish = DateOf(project.TaskRecord(child), "Finish");
      if (childStart && (!first || *childStart < *first)) first = childStart;
      if (childFinish && (!last || *childFinish > *last)) last = childFinish;
    }
    if (first) SetDate(project.TaskRecord(record), "Start", first);
    if (last) SetDate(project.TaskRecord(record), "Finish", last);
  }
  if (projectFinish) SetChildText(project.File().Root(), "FinishDate", FormatMspDateTime(*projectFinish));
}

bool SplitMspTaskOnItsCalendar(MspProjectData& project, XmlElement& task, const Variant& from, const Variant& to,
                               std::string& error) {
  // Both dates are converted before the task is touched; whether they fall within its work is left
  // to SplitMspTask.
  Variant fromDate;
  Variant toDate;
  if (Failed(ChangeType(fromDate, from, VT_DATE)) || Failed(ChangeType(toDate, to, VT_DATE))) {
    error = "The argument value is not valid.";
    return false;
  }
  return SplitMspTask(task, task_progress::CalendarOf(project, task), fromDate.RealValue(), toDate.RealValue(), error);
}

}  // namespace quel
