// The project row, the calendars and the resources with their assignments.
#include <map>
#include <string>

#include "exchange/msproject/database/mpd/mpd_table_rows.h"
#include "exchange/msproject/database/mpd/mpd_table_writers.h"
#include "exchange/msproject/database/mpd/mpd_xml_values.h"
#include "exchange/msproject/facade/msp_project_file.h"

namespace quel {
namespace {

// Number of CD_FROM_TIME and CD_TO_TIME column pairs that SetMpdShifts may fill, numbered from 1.
constexpr int kMpdShifts = 5;
// Work is finer grained than durations: 8 hours are 480 minutes and are stored as 480000.
constexpr double kMpdWorkPerMinute = 1000.0;
// Serves two sides: it is the DayType that marks an exception in the file and the
// CD_DAY_OR_EXCEPTION value written for it.
constexpr long long kMpdExceptionRow = 0;

// Sets the shift columns from a WorkingTimes element.
void SetMpdShifts(MpdTableRows& rows, const XmlElement& day) {
  // Without a WorkingTimes element no shift column is set, so they all stay NULL, as for a day
  // off.
  const XmlElement* times = day.FindChild("WorkingTimes");
  if (times == nullptr) return;
  int shift = 0;
  for (const XmlElement* time : times->ChildrenNamed("WorkingTime")) {
    // Counting comes before the test, so the first span fills CD_FROM_TIME1 and CD_TO_TIME1, the
    // fifth fills the last pair, and a sixth ends the loop. Set throws on a column name the table
    // lacks, so this limit must agree with the schema.
    if (++shift > kMpdShifts) break;
    rows.Set("CD_FROM_TIME" + std::to_string(shift), MpdTimeOfDay(ChildText(*time, "FromTime")));
    rows.Set("CD_TO_TIME" + std::to_string(shift), MpdTimeOfDay(ChildText(*time, "ToTime")));
  }
}

// An exception row (week day 0 of older files or an Exceptions child):
// its days from midnight to midnight.
void InsertMpdException(MpdTableRows& rows, long long& rowUid, long long calendar, const XmlElement& exception) {
  // The caller's rowUid is taken by reference and advanced here, because exceptions and week days
  // share one table and one sequence of CD_UID. An exception without a TimePeriod is still
  // written, with both dates NULL.
  const XmlElement* period = exception.FindChild("TimePeriod");
  rows.Set("CD_UID", ++rowUid);
  rows.Set("CAL_UID", calendar);
  rows.Set("CD_DAY_OR_EXCEPTION", kMpdExceptionRow);
  rows.SetFlag("CD_WORKING", MpdFlag(exception, "DayWorking"));
  if (period != nullptr) {
    // The last argument drops the time of day. A period ending at 23:59 is therefore stored as
    // midnight at the start of that same day, and a one-day exception has equal from and to dates.
    rows.Set("CD_FROM_DATE", MpdDateOf(*period, "FromDate", true));
    rows.Set("CD_TO_DATE", MpdDateOf(*period, "ToDate", true));
  }
  SetMpdShifts(rows, exception);
  rows.Insert();
}

}  // namespace

// Inserts one row whatever the file holds; a child that is missing or does not parse leaves its
// column NULL.
void WriteMpdProjectRow(sqlite3* db, const MspProjectFile& project, const std::string& name) {
  const XmlElement& root = project.Root();
  MpdTableRows rows(db, "MSP_PROJECTS");
  rows.Set("PROJ_NAME", name);
  rows.Set("PROJ_INFO_START_DATE", MpdDateOf(root, "StartDate"));
  rows.Set("PROJ_INFO_STATUS_DATE", MpdDateOf(root, "StatusDate"));
  // The row refers to its calendar by name, so the UID has to be looked up among the calendars.
  // The UIDs are compared as text, and PROJ_INFO_CAL_NAME stays NULL when none matches.
  const std::string_view calendarUid = ChildText(root, "CalendarUID");
  for (const XmlElement* calendar : MpdCollection(project, "Calendars").ChildrenNamed("Calendar"))
    if (ChildText(*calendar, "UID") == calendarUid) rows.Set("PROJ_INFO_CAL_NAME", MpdText(*calendar, "Name"));
  rows.Set("PROJ_OPT_MINUTES_PER_DAY", MpdInteger(root, "MinutesPerDay"));
  rows.Set("PROJ_OPT_MINUTES_PER_WEEK", MpdInteger(root, "MinutesPerWeek"));
  rows.Set("PROJ_OPT_CRITICAL_SLACK_LIMIT", MpdInteger(root, "CriticalSlackLimit"));
  rows.Set("PROJ_OPT_CURRENCY_POSITION", MpdInteger(root, "CurrencySymbolPosition"));
  rows.Set("PROJ_OPT_CURRENCY_SYMBOL", MpdText(root, "CurrencySymbol"));
  rows.Set("PROJ_OPT_CURRENCY_DIGITS", MpdInteger(root, "CurrencyDigits"));
  rows.Set("PROJ_OPT_WEEK_START_DAY", MpdInteger(root, "WeekStartDay"));
  rows.Set("PROJ_OPT_FY_START_MONTH", MpdInteger(root, "FYStartDate"));
  rows.Set("PROJ_PROP_AUTHOR", MpdText(root, "Author"));
  rows.Set("PROJ_PROP_COMPANY", MpdText(root, "Company"));
  rows.Set("PROJ_PROP_SUBJECT", MpdText(root, "Subject"));
  rows.Set("PROJ_PROP_TITLE", MpdText(root, "Title"));
  rows.Insert();
}

void WriteMpdCalendars(sqlite3* db, const MspProjectFile& project) {
  // A resource calendar names its resource in the database.
  std::map<std::string, std::string, std::less<>> resourceOfCalendar;
  // Turns the reference around, from resource to calendar into calendar to resource. emplace does
  // not overwrite, so if two resources name the same calendar, the first in file order is kept.
  for (const XmlElement* resource : MpdCollection(project, "Resources").ChildrenNamed("Resource"))
    resourceOfCalendar.emplace(ChildText(*resource, "CalendarUID"), ChildText(*resource, "UID"));
  MpdTableRows calendars(db, "MSP_CALENDARS");
  MpdTableRows data(db, "MSP_CALENDAR_DATA");
  // Runs on through all calendars and is not restarted for each one, which keeps CD_UID unique in
  // the whole table.
  long long rowUid = 0;
  for (const XmlElement* calendar : MpdCollection(project, "Calendars").ChildrenNamed("Calendar")) {
    long long uid = 0;
    // A calendar without a numeric UID is skipped together with its days, since their rows could
    // not refer to it.
    if (!ParseMspInteger(ChildText(*calendar, "UID"), uid)) continue;
    const bool base = MpdFlag(*calendar, "IsBaseCalendar");
    calendars.Set("CAL_UID", uid);
    calendars.Set("CAL_BASE_UID", MpdInteger(*calendar, "BaseCalendarUID"));
    calendars.SetFlag("CAL_IS_BASE_CAL", base);
    calendars.Set("CAL_NAME", MpdText(*calendar, "Name"));
    long long resourceUid = 0;
    // The map is keyed by the file's text, so the parsed number is turned back into decimal text
    // for the lookup.
    const auto resource = resourceOfCalendar.find(std::to_string(uid));
    // A base calendar gets no RES_UID even when a resource points straight at it; only a
    // resource's own calendar belongs to that resource.
    if (!base && resource != resourceOfCalendar.end() && ParseMspInteger(resource->second, resourceUid))
      calendars.Set("RES_UID", resourceUid);
    calendars.Insert();
    if (const XmlElement* week = calendar->FindChild("WeekDays")) {
      for (const XmlElement* day : week->ChildrenNamed("WeekDay")) {
        long long type = 0;
        // Accepts 0 for an exception and 1 to 7 for the days of the week. Other values would be
        // stored as days that do not exist, so the entry is dropped before rowUid advances.
        if (!ParseMspInteger(ChildText(*day, "DayType"), type) || type < 0 || type > 7) continue;
        if (type == kMpdExceptionRow) {
          InsertMpdException(data, rowUid, uid, *day);
          continue;
        }
        // A week day row differs from an exception row in its day number and in having no dates.
        data.Set("CD_UID", ++rowUid);
        data.Set("CAL_UID", uid);
        data.Set("CD_DAY_OR_EXCEPTION", type);
        data.SetFlag("CD_WORKING", MpdFlag(*day, "DayWorking"));
        SetMpdShifts(data, *day);
        data.Insert();
      }
    }
    // Exceptions may also stand in a list of their own. They go through the same function as day
    // type 0, so both forms end up as the same kind of row.
    if (const XmlElement* exceptions = calendar->FindChild("Exceptions"))
      for (const XmlElement* exception : exceptions->ChildrenNamed("Exception"))
        InsertMpdException(data, rowUid, uid, *exception);
  }
}

// Resources and assignments are written as they stand in the file: the UIDs that connect them are
// copied and not checked against each other.
void WriteMpdResources(sqlite3* db, const MspProjectFile& project) {
  MpdTableRows resources(db, "MSP_RESOURCES");
  for (const XmlElement* resource : MpdCollection(project, "Resources").ChildrenNamed("Resource")) {
    resources.Set("RES_UID", MpdInteger(*resource, "UID"));
    resources.Set("RES_ID", MpdInteger(*resource, "ID"));
    resources.Set("RES_NAME", MpdText(*resource, "Name"));
    // The file's types are 0 material, 1 work, 2 cost; the database has
    // only the first two.
    resources.SetFlag("RES_TYPE", ChildText(*resource, "Type") != "0");
    resources.SetFlag("RES_CAN_LEVEL", MpdFlag(*resource, "CanLevel"));
    resources.Set("RES_ACCRUE_AT", MpdInteger(*resource, "AccrueAt"));
    resources.Set("RES_CAL_UID", MpdInteger(*resource, "CalendarUID"));
    resources.Set("RES_STD_RATE", MpdNumber(*resource, "StandardRate"));
    resources.Set("RES_MAX_UNITS", MpdNumber(*resource, "MaxUnits"));
    resources.Set("RES_MATERIAL_LABEL", MpdText(*resource, "MaterialLabel"));
    resources.Insert();
  }
  MpdTableRows assignments(db, "MSP_ASSIGNMENTS");
  for (const XmlElement* assignment : MpdCollection(project, "Assignments").ChildrenNamed("Assignment")) {
    assignments.Set("ASSN_UID", MpdInteger(*assignment, "UID"));
    assignments.Set("TASK_UID", MpdInteger(*assignment, "TaskUID"));
    assignments.Set("RES_UID", MpdInteger(*assignment, "ResourceUID"));
    assignments.Set("ASSN_UNITS", MpdNumber(*assignment, "Units"));
    // The three work columns use the thousandths scale, unlike the task durations. Work that is
    // absent or does not parse stays NULL, which is distinct from a stored 0.
    assignments.Set("ASSN_WORK", MpdDurationOf(*assignment, "Work", kMpdWorkPerMinute));
    assignments.Set("ASSN_ACT_WORK", MpdDurationOf(*assignment, "ActualWork", kMpdWorkPerMinute));
    assignments.Set("ASSN_REM_WORK", MpdDurationOf(*assignment, "RemainingWork", kMpdWorkPerMinute));
    // Only the baseline numbered 0 is taken; without it ASSN_BASE_WORK stays NULL.
    if (const XmlElement* baseline = MpdFirstBaseline(*assignment))
      assignments.Set("ASSN_BASE_WORK", MpdDurationOf(*baseline, "Work", kMpdWorkPerMinute));
    assignments.Insert();
  }
}

}  // namespace quel
