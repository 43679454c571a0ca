/*
 * Builds one fixed project as a single string, the same on each call, so that what is read from it
 * can be compared with known values. Two small helpers produce the repeated elements, a calendar
 * weekday and a custom field value. MpdOracleProject prepares these pieces first and then splices
 * them into literals that hold the rest. The parts refer to each other by UID, so a changed UID
 * has to be changed wherever it is referenced. No text is escaped on the way in.
 */
#pragma once
// A small Project XML project with something of every table a project
// database holds: a base calendar with shifts and a two-day working
// exception, a resource calendar, a summary with two tasks and a milestone,
// links with a lag, an assignment, and custom field values of each kind.
#include <string>

namespace quel {

// Only a working day gets shifts, 08:00 to 12:00 and 13:00 to 17:00. Together they are 8 hours,
// which matches the 480 minutes per day stated in the project.
inline std::string MpdOracleWeekDay(int day, bool working) {
  std::string text = "<WeekDay><DayType>" + std::to_string(day) + "</DayType><DayWorking>" + (working ? "1" : "0") +
                     "</DayWorking>";
  if (working)
    text +=
        "<WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime></WorkingTime>"
        "<WorkingTime><FromTime>13:00:00</FromTime><ToTime>17:00:00</ToTime></WorkingTime></WorkingTimes>";
  return text + "</WeekDay>";
}

// The first literal is made a std::string because two character pointers cannot be added. `value`
// must already be valid XML text in the format its field expects.
inline std::string MpdOracleValue(const char* field, const std::string& value) {
  return std::string("<ExtendedAttribute><FieldID>") + field + "</FieldID><Value>" + value + "</Value></ExtendedAttribute>";
}

inline std::string MpdOracleProject() {
  std::string week;
  // Days 1 and 7, Sunday and Saturday, are off. The other five at 480 minutes make the 2400
  // minutes per week given below.
  for (int day = 1; day <= 7; ++day) week += MpdOracleWeekDay(day, day != 1 && day != 7);
  // Day type 0 with a time period marks an exception instead of a weekday. It shortens 11 and 12
  // March to 3 hours each, after the last task has finished on 8 March, so no task dates fall in
  // it.
  week +=
      "<WeekDay><DayType>0</DayType><DayWorking>1</DayWorking><TimePeriod><FromDate>2024-03-11T00:00:00</FromDate>"
      "<ToDate>2024-03-12T23:59:00</ToDate></TimePeriod><WorkingTimes><WorkingTime><FromTime>09:00:00</FromTime>"
      "<ToTime>12:00:00</ToTime></WorkingTime></WorkingTimes></WeekDay>";
  // One value of each form for the first task: plain text, a decimal number, a cost, a duration of
  // 16 hours, a flag, a date and a dotted outline code.
  const std::string digValues = MpdOracleValue("188743731", "North pit") + MpdOracleValue("188743767", "12.5") +
                                MpdOracleValue("188743786", "250") + MpdOracleValue("188743783", "PT16H0M0S") +
                                MpdOracleValue("188743752", "1") + MpdOracleValue("188743945", "2024-03-05T08:00:00") +
                                MpdOracleValue("188744096", "Civil.Earth");
  // Repeats three of those fields with other values. The flag is written as 0 here, which differs
  // from the milestone, where the field is absent.
  const std::string pourValues = MpdOracleValue("188743731", "Slab") + MpdOracleValue("188743752", "0") +
                                 MpdOracleValue("188744096", "Civil.Concrete");
  // Only the first literal is raw, because it contains quotation marks. Resource calendar 2 builds
  // on base calendar 1, and the assignment joins task 2 with resource 1. Its 24 hours of work at
  // one unit equal the task's duration. The summary's 40 hours are the 24 and 16 of its two tasks.
  // LinkLag counts tenths of a minute, so 4800 is 480 minutes, one working day.
  return R"(<?xml version="1.0" encoding="UTF-8"?><Project xmlns="http://schemas.microsoft.com/project">)"
         "<SaveVersion>12</SaveVersion><Name>Oracle</Name><Title>Oracle bridge</Title><Company>Works</Company>"
         "<Author>Ann</Author><StartDate>2024-03-04T08:00:00</StartDate><StatusDate>2024-03-06T17:00:00</StatusDate>"
         "<CalendarUID>1</CalendarUID><MinutesPerDay>480</MinutesPerDay><MinutesPerWeek>2400</MinutesPerWeek>"
         "<CurrencySymbol>EUR</CurrencySymbol><CurrencySymbolPosition>3</CurrencySymbolPosition>"
         "<WeekStartDay>1</WeekStartDay><ExtendedAttributes>"
         "<ExtendedAttribute><FieldID>188743731</FieldID><FieldName>Text1</FieldName></ExtendedAttribute>"
         "<ExtendedAttribute><FieldID>188744096</FieldID><FieldName>Outline Code1</FieldName>"
         "<Alias>Discipline</Alias></ExtendedAttribute></ExtendedAttributes><Calendars>"
         "<Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar>"
         "<BaseCalendarUID>-1</BaseCalendarUID><WeekDays>" +
         week +
         "</WeekDays></Calendar><Calendar><UID>2</UID><Name>Crew</Name><IsBaseCalendar>0</IsBaseCalendar>"
         "<BaseCalendarUID>1</BaseCalendarUID></Calendar></Calendars><Tasks>"
         "<Task><UID>0</UID><ID>0</ID><Name>Oracle</Name><OutlineNumber>0</OutlineNumber><OutlineLevel>0</OutlineLevel>"
         "<Summary>1</Summary></Task>"
         "<Task><UID>1</UID><ID>1</ID><Name>Build</Name><OutlineNumber>1</OutlineNumber><OutlineLevel>1</OutlineLevel>"
         "<Summary>1</Summary><Duration>PT40H0M0S</Duration><DurationFormat>7</DurationFormat>"
         "<Start>2024-03-04T08:00:00</Start><Finish>2024-03-08T17:00:00</Finish></Task>"
         "<Task><UID>2</UID><ID>2</ID><Name>Dig</Name><OutlineNumber>1.1</OutlineNumber><OutlineLevel>2</OutlineLevel>"
         "<Duration>PT24H0M0S</Duration><RemainingDuration>PT24H0M0S</RemainingDuration>"
         "<DurationFormat>7</DurationFormat><Start>2024-03-04T08:00:00</Start><Finish>2024-03-06T17:00:00</Finish>"
         "<FixedCost>120</FixedCost>" +
         digValues +
         "</Task>"
         "<Task><UID>3</UID><ID>3</ID><Name>Pour</Name><OutlineNumber>1.2</OutlineNumber><OutlineLevel>2</OutlineLevel>"
         "<Duration>PT16H0M0S</Duration><RemainingDuration>PT16H0M0S</RemainingDuration>"
         "<DurationFormat>7</DurationFormat><Start>2024-03-07T08:00:00</Start><Finish>2024-03-08T17:00:00</Finish>"
         "<PredecessorLink><PredecessorUID>2</PredecessorUID><Type>1</Type><LinkLag>4800</LinkLag>"
         "<LagFormat>7</LagFormat></PredecessorLink>" +
         pourValues +
         "</Task>"
         "<Task><UID>4</UID><ID>4</ID><Name>Done</Name><OutlineNumber>2</OutlineNumber><OutlineLevel>1</OutlineLevel>"
         "<Milestone>1</Milestone><Duration>PT0H0M0S</Duration><DurationFormat>7</DurationFormat>"
         "<Start>2024-03-08T17:00:00</Start><Finish>2024-03-08T17:00:00</Finish>"
         "<PredecessorLink><PredecessorUID>3</PredecessorUID><Type>3</Type></PredecessorLink></Task>"
         "</Tasks><Resources><Resource><UID>1</UID><ID>1</ID><Name>Crew</Name><Type>1</Type>"
         "<CalendarUID>2</CalendarUID><StandardRate>40</StandardRate><MaxUnits>1.5</MaxUnits></Resource></Resources>"
         "<Assignments><Assignment><UID>1</UID><TaskUID>2</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units>"
         "<Work>PT24H0M0S</Work><RemainingWork>PT24H0M0S</RemainingWork></Assignment></Assignments></Project>";
}

}  // namespace quel
