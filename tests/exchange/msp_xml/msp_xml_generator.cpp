/*
 * Turns a plain project description into Project XML text, appended piece by piece to one string
 * without an XML library. The header comes first, then calendars, tasks, resources and
 * assignments, which refer to each other by UID. Optional texts that are empty are left out of the
 * file, and values are written as given without being checked, so a test can ask for missing
 * elements, clashing UIDs or impossible dates. A second function builds a project of any size with
 * a regular outline and links, ready for the same writer.
 */
#include "tests/exchange/msp_xml/msp_xml_generator.h"

#include <cstdio>

namespace quel {
namespace {

// Escapes the three characters that matter in element text; quotes need none there. Other bytes
// are copied unchanged, so non-ASCII values have to be UTF-8 already. The element name is written
// as it is.
void AppendMspElement(std::string& out, const char* name, const std::string& value) {
  out += '<';
  out += name;
  out += '>';
  for (const char c : value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  out += "</";
  out += name;
  out += '>';
}

// A working day gets two four-hour shifts, which add up to the 480 minutes a day in the header. A
// day off gets no WorkingTimes at all.
void AppendMspWeekDay(std::string& out, int dayType, bool working) {
  out += "<WeekDay>";
  AppendMspElement(out, "DayType", std::to_string(dayType));
  AppendMspElement(out, "DayWorking", working ? "1" : "0");
  if (working)
    out += "<WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime></WorkingTime>"
           "<WorkingTime><FromTime>13:00:00</FromTime><ToTime>17:00:00</ToTime></WorkingTime></WorkingTimes>";
  out += "</WeekDay>";
}

}  // namespace

std::string WriteMspProjectXml(const MspGeneratedProject& project) {
  // Without the encoding a parser falls back to UTF-8, so the bytes that follow are valid under
  // both declarations.
  std::string out = project.declareEncoding ? "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                             : "<?xml version=\"1.0\"?>\n";
  out += "<Project xmlns=\"http://schemas.microsoft.com/project\">";
  if (!project.saveVersion.empty()) AppendMspElement(out, "SaveVersion", project.saveVersion);
  if (!project.currencySymbol.empty()) AppendMspElement(out, "CurrencySymbol", project.currencySymbol);
  AppendMspElement(out, "Name", "Generated.xml");
  AppendMspElement(out, "Title", "Generated");
  AppendMspElement(out, "StartDate", project.startDate);
  if (!project.statusDate.empty()) AppendMspElement(out, "StatusDate", project.statusDate);
  AppendMspElement(out, "MinutesPerDay", "480");
  // Five days of 480 minutes. The figure is fixed, also for calendars that work on Saturday.
  AppendMspElement(out, "MinutesPerWeek", "2400");
  // The project calendar is always UID 1, so the description should hold a calendar with that UID.
  AppendMspElement(out, "CalendarUID", "1");
  out += "<Calendars>";
  for (const MspGeneratedCalendar& calendar : project.calendars) {
    out += "<Calendar>";
    AppendMspElement(out, "UID", std::to_string(calendar.uid));
    AppendMspElement(out, "Name", calendar.name);
    AppendMspElement(out, "IsBaseCalendar", "1");
    AppendMspElement(out, "BaseCalendarUID", "-1");
    out += "<WeekDays>";
    // Day 1 is Sunday and 2 to 6 are Monday to Friday, which always work. Day 7, Saturday, depends
    // on the calendar.
    for (int day = 1; day <= 7; ++day) AppendMspWeekDay(out, day, (day >= 2 && day <= 6) || (day == 7 && calendar.saturdayWorks));
    // A holiday is an exception of DayType 0 covering one date from 00:00 to 23:59. The text is
    // joined with the time as it stands, so it has to be a bare date such as 2024-03-29.
    for (const std::string& holiday : calendar.holidays) {
      out += "<WeekDay><DayType>0</DayType><DayWorking>0</DayWorking><TimePeriod><FromDate>" + holiday +
             "T00:00:00</FromDate><ToDate>" + holiday + "T23:59:00</ToDate></TimePeriod></WeekDay>";
    }
    out += "</WeekDays></Calendar>";
  }
  out += "</Calendars><Tasks>";
  // This row comes first, so tasks[0] is the second Task element of the file.
  if (project.projectSummaryTask)
    out += "<Task><UID>0</UID><ID>0</ID><Name>Generated</Name><OutlineNumber>0</OutlineNumber><Summary>1</Summary></Task>";
  for (const MspGeneratedTask& task : project.tasks) {
    out += "<Task>";
    if (!task.withoutUid) AppendMspElement(out, "UID", std::to_string(task.uid));
    AppendMspElement(out, "ID", std::to_string(task.id));
    AppendMspElement(out, "Name", task.name);
    AppendMspElement(out, "OutlineNumber", task.outlineNumber);
    AppendMspElement(out, "Summary", task.summary ? "1" : "0");
    AppendMspElement(out, "Duration", task.duration);
    AppendMspElement(out, "ConstraintType", std::to_string(task.constraintType));
    if (!task.constraintDate.empty()) AppendMspElement(out, "ConstraintDate", task.constraintDate);
    AppendMspElement(out, "PercentComplete", std::to_string(task.percentComplete));
    if (!task.start.empty()) AppendMspElement(out, "Start", task.start);
    if (!task.actualStart.empty()) AppendMspElement(out, "ActualStart", task.actualStart);
    if (!task.actualFinish.empty()) AppendMspElement(out, "ActualFinish", task.actualFinish);
    if (!task.remainingDuration.empty()) AppendMspElement(out, "RemainingDuration", task.remainingDuration);
    if (!task.earlyStart.empty()) AppendMspElement(out, "EarlyStart", task.earlyStart);
    if (!task.earlyFinish.empty()) AppendMspElement(out, "EarlyFinish", task.earlyFinish);
    if (!task.lateStart.empty()) AppendMspElement(out, "LateStart", task.lateStart);
    if (!task.lateFinish.empty()) AppendMspElement(out, "LateFinish", task.lateFinish);
    if (!task.fixedCost.empty()) AppendMspElement(out, "FixedCost", task.fixedCost);
    if (!task.remainingCost.empty()) AppendMspElement(out, "RemainingCost", task.remainingCost);
    AppendMspElement(out, "CalendarUID", std::to_string(task.calendarUid));
    for (const MspGeneratedLink& link : task.links) {
      out += "<PredecessorLink>";
      AppendMspElement(out, "PredecessorUID", std::to_string(link.predecessorUid));
      AppendMspElement(out, "Type", std::to_string(link.type));
      // The lag is already in tenths of a minute and is not converted: 9600 means 960 minutes.
      AppendMspElement(out, "LinkLag", std::to_string(link.lagTenthsOfMinutes));
      AppendMspElement(out, "LagFormat", "7");
      out += "</PredecessorLink>";
    }
    for (const auto& [field, value] : task.attributes) {
      out += "<ExtendedAttribute>";
      AppendMspElement(out, "FieldID", field);
      AppendMspElement(out, "Value", value);
      out += "</ExtendedAttribute>";
    }
    out += "</Task>";
  }
  out += "</Tasks><Resources>";
  for (const MspGeneratedResource& resource : project.resources) {
    char rate[32];
    // %g drops trailing zeros, so 60 is written as "60" and 0.25 as "0.25". It keeps six
    // significant digits, and longer rates are rounded.
    std::snprintf(rate, sizeof rate, "%g", resource.standardRate);
    out += "<Resource>";
    AppendMspElement(out, "UID", std::to_string(resource.uid));
    AppendMspElement(out, "Name", resource.name);
    AppendMspElement(out, "Type", "1");
    AppendMspElement(out, "StandardRate", rate);
    AppendMspElement(out, "MaxUnits", "1.00");
    out += "</Resource>";
  }
  out += "</Resources><Assignments>";
  for (const MspGeneratedAssignment& assignment : project.assignments) {
    char units[32];
    std::snprintf(units, sizeof units, "%g", assignment.units);
    out += "<Assignment>";
    AppendMspElement(out, "TaskUID", std::to_string(assignment.taskUid));
    AppendMspElement(out, "ResourceUID", std::to_string(assignment.resourceUid));
    AppendMspElement(out, "Units", units);
    if (!assignment.stop.empty()) AppendMspElement(out, "Stop", assignment.stop);
    if (!assignment.resume.empty()) AppendMspElement(out, "Resume", assignment.resume);
    out += "</Assignment>";
  }
  out += "</Assignments></Project>\n";
  return out;
}

// Needs at least two levels, because the summary level is a remainder by levels - 1. The deepest
// level is kept for work tasks.
MspGeneratedProject MakeLargeMspProject(int tasks, int levels) {
  MspGeneratedProject project;
  project.tasks.reserve(static_cast<std::size_t>(tasks));
  std::vector<int> path(static_cast<std::size_t>(levels), 0);
  // Zero means no work task yet, which can't be mistaken for a UID because those start at 1.
  int previousWork = 0;
  int beforePrevious = 0;
  for (int t = 1; t <= tasks; ++t) {
    // Every 20th task opens a summary at a level that cycles through the
    // outline; the others are work tasks under the deepest open summary.
    MspGeneratedTask task;
    task.uid = t;
    task.id = t;
    task.name = "Task " + std::to_string(t);
    const bool summary = t % 20 == 1;
    // With four levels, the summaries at tasks 1, 21, 41 and 61 get levels 0, 1, 2 and 0 again.
    int level = summary ? (t / 20) % (levels - 1) : levels - 1;
    path[static_cast<std::size_t>(level)] += 1;
    // Counters below the new entry restart, so the first work task under a new summary is numbered
    // 1 again.
    for (std::size_t l = static_cast<std::size_t>(level) + 1; l < path.size(); ++l) path[l] = 0;
    std::string outline;
    for (int l = 0; l <= level; ++l) {
      if (path[static_cast<std::size_t>(l)] == 0) path[static_cast<std::size_t>(l)] = 1;
      if (!outline.empty()) outline += '.';
      outline += std::to_string(path[static_cast<std::size_t>(l)]);
    }
    task.outlineNumber = outline;
    task.summary = summary;
    if (!summary) {
      // Links run between work tasks only and step over summaries: task 22 follows task 20
      // finish-to-start and task 19 start-to-start with a lag of one day.
      if (previousWork > 0) task.links.push_back({previousWork, 1, 0});
      if (beforePrevious > 0) task.links.push_back({beforePrevious, 3, 4800});
      // The older UID is saved before previousWork is overwritten; the other way round, both links
      // would name the same task.
      beforePrevious = previousWork;
      previousWork = t;
    }
    project.tasks.push_back(std::move(task));
  }
  return project;
}

}  // namespace quel
