/*
 * Writes plan calendars as XML, reads them back and compares the result with the calendar they
 * came from. Most tests make a plan with a chosen number of periods per day, shape a calendar,
 * export it or put together a text by hand, and import that under a free name, a given name or in
 * place of an existing calendar. The comparison covers the weekly pattern, the exceptions and the
 * bitmap worked out from them. Weekdays count from 0 for Monday, and a period is counted from the
 * start of the plan's day, which need not be midnight.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "platform/outside_program.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// A new plan has three calendars, in the order Standard, 7 Day and 6 Day.
constexpr int kStandard = 0;

// Makes a plan whose day has the given number of periods: 1 is a day plan, 24 an hour plan and 96
// a quarter-hour plan. The profile is written first because the new plan reads its format from
// there.
std::unique_ptr<CBrenmoDoc> MakePlan(DocumentTestContext& test, int subUnitsPerDay, int dayStartMinutes = 0) {
  test.GetProfile().WriteProfileInt("DayHourFormat", "numOfSubUnits", subUnitsPerDay);
  test.GetProfile().WriteProfileInt("DayHourFormat", "nStartTimeMinutes", dayStartMinutes);
  auto document = test.MakeNewPlan();
  EXPECT_EQ(document->GetSubUnitsPerDay(), subUnitsPerDay);
  return document;
}

// Monday to Friday 8-12 and 13-17 in an hour plan, the weekend off.
void MakeOfficeHours(CBrenmoDoc& document, int calendar) {
  CalendarRecord& record = *document.GetCalendars().GetCalendar(calendar);
  for (int weekday = 0; weekday < 7; ++weekday) {
    // The flag means non-working, here and in the bit calls below, so the day is first closed as a
    // whole and then opened hour by hour.
    record.SetWholeWeekday(weekday, 24, true);
    if (weekday >= 5) continue;
    for (int hour : {8, 9, 10, 11, 13, 14, 15, 16}) record.SetWorkWeekBit(weekday, hour, false);
    // The mark for a whole weekday is kept apart from the bits of its periods, so opening the
    // hours goes together with clearing the mark.
    record.SetNonWorkingWeekday(weekday, false);
  }
  // The bitmap is derived from the record, which was changed directly, so it has to be rebuilt to
  // match.
  document.RebuildCalendarBitmap(calendar);
}

// The calendar's XML text in a document of its own.
struct WrittenCalendar {
  // The node below lies in this document, so the two are kept and returned together.
  CXmlDocumentWrapper xml;
  CXmlNodeWrapper calendar;
};

// Exports one calendar under a root element of its own and finds the written element again, ready
// to be handed to an import.
WrittenCalendar Write(DocumentTestContext& test, CBrenmoDoc& document, int calendar) {
  WrittenCalendar written{CXmlDocumentWrapper(&test.Context()), {}};
  CXmlNodeWrapper root;
  written.xml.CreateRoot("Calendars", root);
  document.WriteCalendarXml(written.xml, root, calendar);
  written.calendar = root.FindNode("Calendar");
  return written;
}

// Puts a fresh document into the caller's wrapper and returns its root. The caller keeps the
// wrapper for as long as it uses the node. A text that does not load is recorded as a failure, but
// the test goes on.
CXmlNodeWrapper Parse(DocumentTestContext& test, CXmlDocumentWrapper& xml, const std::string& text) {
  xml = CXmlDocumentWrapper(&test.Context());
  EXPECT_TRUE(xml.LoadXml(text)) << text;
  return xml.GetRoot();
}

// Lists a weekday's working ranges as start and finish joined by a hyphen, in document order. A
// weekday without ranges gives an empty list.
std::vector<std::string> Ranges(const CXmlNodeWrapper& calendar, const char* weekday) {
  std::vector<std::string> ranges;
  const CXmlNodeListWrapper list = calendar.SelectNodes(std::string("Data/Template/") + weekday + "/StartAndFinishTime");
  for (int i = 0; i < list.GetCount(); ++i)
    ranges.push_back(list.GetItem(i).GetChildText("StartTime") + "-" + list.GetItem(i).GetChildText("FinishTime"));
  return ranges;
}

// Builds a calendar text with ranges on Monday alone. The attribute is x whatever the name, so a
// test that finds the calendar by its name shows that the Name element decides. The arguments go
// in as markup without escaping.
std::string CalendarText(const std::string& name, const std::string& monday, const std::string& extra = {}) {
  return "<Calendar Name=\"x\"><Data><Template><Monday>" + monday +
         "</Monday><Tuesday/><Wednesday/><Thursday/><Friday/><Saturday/><Sunday/></Template><Exceptions>" + extra +
         "</Exceptions></Data><Name>" + name + "</Name></Calendar>";
}

std::string Range(const char* start, const char* finish) {
  return std::string("<StartAndFinishTime><StartTime>") + start + "</StartTime><FinishTime>" + finish +
         "</FinishTime></StartAndFinishTime>";
}

// The periods of one weekday that the weekly pattern marks as working, in rising order. Exceptions
// play no part.
std::vector<int> WorkingPeriods(const CBrenmoDoc& document, int calendar, int weekday) {
  std::vector<int> periods;
  for (int p = 0; p < document.GetSubUnitsPerDay(); ++p)
    if (document.GetCalendars().IsWorkWeekPeriod(calendar, weekday, p)) periods.push_back(p);
  return periods;
}

// Both ends are included, so 20 to 23 gives four periods.
std::vector<int> Span(int first, int last) {
  std::vector<int> periods;
  for (int p = first; p <= last; ++p) periods.push_back(p);
  return periods;
}

TEST(CalendarXml, ADayPlanWritesTheWorkingDayOnWorkingWeekdays) {
  DocumentTestContext test;
  auto document = MakePlan(test, 1);
  // A day plan has no hours of its own, so the written range starts at this time, 480 minutes or
  // 08:00, and lasts the 8 hours per day: 08:00 to 16:00.
  document->GetDates().Settings().DefaultStartTimeMins = 480;
  ASSERT_EQ(document->GetDates().GetDayStartMinutes(), 480);
  const WrittenCalendar written = Write(test, *document, kStandard);
  for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"})
    EXPECT_EQ(Ranges(written.calendar, day), (std::vector<std::string>{"08:00:00-16:00:00"})) << day;
  EXPECT_TRUE(Ranges(written.calendar, "Saturday").empty());
  EXPECT_TRUE(Ranges(written.calendar, "Sunday").empty());
  EXPECT_EQ(written.calendar.GetAttribute("Name"), "Standard");
  EXPECT_EQ(written.calendar.GetChildText("Name"), "Standard");
  EXPECT_EQ(written.calendar.GetChildText("HoursPerDay"), "8.000000");
  EXPECT_EQ(written.calendar.GetChildText("DaysPerWeek"), "5.000000");
}

TEST(CalendarXml, AnHourPlanRoundTripsUnderAGuidSuffixedName) {
  for (int dayStart : {0, 480}) {
    DocumentTestContext test;
    auto document = MakePlan(test, 24, dayStart);
    MakeOfficeHours(*document, kStandard);
    const WrittenCalendar written = Write(test, *document, kStandard);
    // With the day starting at 08:00, period 8 begins at 16:00 and the morning block ends at
    // 20:00. The second block ends after period 16, which is 25 hours after midnight and so
    // written as 01:00.
    const std::vector<std::string> expected =
        dayStart == 0 ? std::vector<std::string>{"08:00:00-12:00:00", "13:00:00-17:00:00"}
                      : std::vector<std::string>{"16:00:00-20:00:00", "21:00:00-01:00:00"};
    EXPECT_EQ(Ranges(written.calendar, "Monday"), expected) << dayStart;

    // The text put in here is gone after the import, as the notice about the new name takes its
    // place.
    std::string messages = "earlier\r\n";
    ASSERT_TRUE(document->ReadCalendarXml(written.calendar, messages));
    const int imported = document->GetCalendars().GetCalendarCount() - 1;
    const std::string name = document->GetCalendars().GetCalendar(imported)->Name;
    // The suffix has 38 characters: 32 hexadecimal digits, 4 hyphens and 2 braces.
    ASSERT_EQ(name.size(), std::string("Standard").size() + 38);
    EXPECT_EQ(name.substr(0, 9), "Standard{");
    EXPECT_EQ(messages, "Calendar 'Standard' already exists, so the imported calendar has been renamed to '" + name +
                            "'.\r\n");
    const PlanCalendars& calendars = document->GetCalendars();
    EXPECT_EQ(calendars.GetCalendar(imported)->WorkWeek, calendars.GetCalendar(kStandard)->WorkWeek);
    EXPECT_EQ(calendars.GetCalendar(imported)->NonWorkingDays, calendars.GetCalendar(kStandard)->NonWorkingDays);
    // The same clock times must lead back to the same periods, also for the range that runs past
    // midnight.
    EXPECT_TRUE(*calendars.GetBitmap(imported) == *calendars.GetBitmap(kStandard)) << dayStart;
  }
}

// The first sub-unit of a day of the plan.
int PlanDay(const PlanDates& dates, int year, int month, int day) {
  int date = 0;
  EXPECT_TRUE(dates.PartsToDateChecked(year, month, day, 0, date));
  return date;
}

// Monday to Friday 8-12 and 13-17 (the day's periods counted from its
// start), or the working weekdays of a day plan; and three exceptions of
// whole days: a holiday, a yearly part-working day and a weekly rule.
void MakeCalendarWithExceptions(CBrenmoDoc& document, int calendar) {
  const int units = document.GetSubUnitsPerDay();
  CalendarRecord& record = *document.GetCalendars().GetCalendar(calendar);
  for (int weekday = 0; weekday < 7; ++weekday) {
    // In a day plan the single period of Monday to Friday is working at once. In finer plans each
    // weekday starts closed and its hours are opened below.
    record.SetWholeWeekday(weekday, units, weekday >= 5 || units > 1);
    if (weekday >= 5 || units == 1) continue;
    for (int p = 0; p < units; ++p) {
      // Turns a period into an hour counted from the day's start. With 96 periods, 32 to 35 all
      // give hour 8; with 24 the two are equal.
      const int hour = p * 24 / units;
      if ((hour >= 8 && hour < 12) || (hour >= 13 && hour < 17)) record.SetWorkWeekBit(weekday, p, false);
    }
    record.SetNonWorkingWeekday(weekday, false);
  }
  document.RebuildCalendarBitmap(calendar);

  const PlanDates& dates = document.GetDates();
  PlanCalendars& calendars = document.GetCalendars();
  // Both arguments are the first period of a day, so the finish is moved to the last period of its
  // day. In an hour plan a single day at 240 covers 240 to 263.
  const auto wholeDays = [units](int first, int last) { return std::pair{first, last + units - 1}; };
  const auto [holidayStart, holidayFinish] = wholeDays(PlanDay(dates, 2025, 12, 25), PlanDay(dates, 2025, 12, 26));
  CalendarExceptionRecord holiday = calendars.AddCalendarException(
      "Christmas", holidayStart, holidayFinish, std::vector<int>(static_cast<std::size_t>(units), 0));
  // A failed assertion leaves just this helper, not the test that called it, so the caller checks
  // the number of exceptions itself.
  ASSERT_TRUE(document.ApplyCalendarException(calendar, holiday, true));

  std::vector<int> morning;  // the day's first period and 9 o'clock
  // The division is done in whole numbers. With 96 periods, 9 o'clock is period 36, with 24 it is
  // 9, and in a day plan it becomes 0, so the one period is working.
  for (int p = 0; p < units; ++p) morning.push_back(p == 0 || p == units / 24 * 9 ? 1 : 0);
  const auto [yearlyStart, yearlyFinish] = wholeDays(PlanDay(dates, 2024, 1, 1), PlanDay(dates, 2030, 12, 31));
  CalendarExceptionRecord yearly = calendars.AddCalendarException("Short day", yearlyStart, yearlyFinish, morning);
  // The rule is filled in on a local record, so this has to be done before the record is applied
  // to the calendar.
  yearly.Type = 6;
  yearly.MonthName = 12;
  yearly.MonthDay = 24;
  ASSERT_TRUE(document.ApplyCalendarException(calendar, yearly, true));

  const auto [weeklyStart, weeklyFinish] = wholeDays(PlanDay(dates, 2025, 3, 1), PlanDay(dates, 2025, 3, 31));
  CalendarExceptionRecord weekly = calendars.AddCalendarException(
      "Saturday shift", weeklyStart, weeklyFinish, std::vector<int>(static_cast<std::size_t>(units), 1));
  weekly.Type = 2;
  weekly.Period = 1;
  // The sixth place is Saturday, as the week starts with Monday.
  weekly.Week = {0, 0, 0, 0, 0, 1, 0};
  ASSERT_TRUE(document.ApplyCalendarException(calendar, weekly, true));
}

// A day start of 480 moves each clock time in the file away from its period number, so a mistake
// in either direction of the conversion would show as shifted periods.
TEST(CalendarXml, ExportAndImportKeepTheWholeCalendarInEveryPlanningUnit) {
  for (int units : {1, 24, 96}) {
    for (int dayStart : {0, 480}) {
      SCOPED_TRACE("units " + std::to_string(units) + ", day start " + std::to_string(dayStart));
      DocumentTestContext test;
      auto document = MakePlan(test, units, dayStart);
      MakeCalendarWithExceptions(*document, kStandard);
      const PlanCalendars& calendars = document->GetCalendars();
      // A copy, so that the comparisons do not depend on the calendar table, which grows with each
      // import.
      const CalendarRecord original = *calendars.GetCalendar(kStandard);
      // Stops here if the helper did not get through all its exceptions.
      ASSERT_EQ(original.GetExceptionCount(), 3);

      // Exported, imported, exported and imported again: each import is the
      // same calendar, so nothing moves from one round trip to the next.
      auto written = std::make_unique<WrittenCalendar>(Write(test, *document, kStandard));
      for (const char* name : {"First copy", "Second copy"}) {
        std::string messages;
        // A name is given because Standard is still in the plan and would otherwise be replaced by
        // a generated one.
        ASSERT_TRUE(document->ImportCalendarXmlRenamed(written->calendar, name, messages));
        const int copy = document->FindCalendar(name);
        ASSERT_GE(copy, 0);
        const CalendarRecord& read = *calendars.GetCalendar(copy);
        EXPECT_EQ(read.WorkWeek, original.WorkWeek) << name;
        EXPECT_EQ(read.NonWorkingDays, original.NonWorkingDays) << name;
        EXPECT_EQ(read.HoursPerDay, original.HoursPerDay) << name;
        EXPECT_EQ(read.DaysPerWeek, original.DaysPerWeek) << name;
        ASSERT_EQ(read.GetExceptionCount(), original.GetExceptionCount()) << name;
        for (std::size_t i = 0; i < original.Exceptions.size(); ++i) {
          CalendarExceptionRecord exception = read.Exceptions[i];
          exception.Key = original.Exceptions[i].Key;  // a new key for each import
          EXPECT_TRUE(exception == original.Exceptions[i])
              << name << ": " << exception.Name << " " << exception.StartDate << "-" << exception.FinishDate
              << " was " << original.Exceptions[i].StartDate << "-" << original.Exceptions[i].FinishDate;
        }
        EXPECT_TRUE(*calendars.GetBitmap(copy) == *calendars.GetBitmap(kStandard)) << name;
        // The next round reads what was written from the copy, so a small shift in one import
        // would add up and be noticed.
        written = std::make_unique<WrittenCalendar>(Write(test, *document, copy));
      }
    }
  }
}

TEST(CalendarXml, AQuarterHourPlanRoundsMinutesToQuarters) {
  DocumentTestContext test;
  auto document = MakePlan(test, 96);
  CXmlDocumentWrapper xml;
  std::string messages;
  ASSERT_TRUE(document->ReadCalendarXml(Parse(test, xml, CalendarText("Q", Range("08:10:00", "12:05:00"))), messages));
  const int calendar = document->FindCalendar("Q");
  // 08:10 is 490 minutes or 32.7 quarters, which rounds to 33. 12:05 is 725 minutes or 48.3
  // quarters, which rounds to 48, and as the finish is not included the last working period is 47.
  EXPECT_EQ(WorkingPeriods(*document, calendar, 0), Span(33, 47));
  EXPECT_TRUE(WorkingPeriods(*document, calendar, 1).empty());
  // A weekday without ranges is marked as non-working as a whole, besides having no working
  // periods.
  EXPECT_TRUE(document->GetCalendars().IsNonWorkingWeekday(calendar, 1));
  EXPECT_EQ(messages, "");
}

TEST(CalendarXml, HourPlanRangesThatEndInTheirStartHourAreSkippedAndMidnightEndsTheDay) {
  DocumentTestContext test;
  auto document = MakePlan(test, 24);
  CXmlDocumentWrapper xml;
  std::string messages;
  // In whole hours the first range starts and ends in hour 8 and so covers nothing. The second
  // ends at 00:00, which counts as hour 24 and not as 0.
  const std::string monday = Range("08:00:00", "08:45:00") + Range("20:00:00", "00:00:00");
  ASSERT_TRUE(document->ReadCalendarXml(Parse(test, xml, CalendarText("H", monday)), messages));
  EXPECT_EQ(WorkingPeriods(*document, document->FindCalendar("H"), 0), Span(20, 23));
}

TEST(CalendarXml, ExceptionsRoundTripWithTheirCommentsWrittenAndIgnored) {
  DocumentTestContext test;
  auto document = MakePlan(test, 24);
  PlanDates& dates = document->GetDates();
  std::vector<int> workTime(24, 0);
  // One value for each hour of the day, with the two hours from 9 to 11 working.
  workTime[9] = workTime[10] = 1;
  CalendarExceptionRecord exception = document->GetCalendars().AddCalendarException(
      "Boxing Day", dates.ParseDateXml("2024-12-26", false, false), dates.ParseDateXml("2026-12-26", false, true),
      workTime);
  exception.Type = 6;
  exception.MonthName = 12;
  exception.MonthDay = 26;
  // A yearly rule goes by month and day, but the week pattern is filled in as well and has to come
  // through unchanged.
  exception.Week = {1, 0, 1, 0, 0, 0, 1};
  ASSERT_TRUE(document->ApplyCalendarException(kStandard, exception, true));
  const WrittenCalendar written = Write(test, *document, kStandard);
  const std::string text = written.xml.GetXml();
  // The comments stand among the values in the file, and the import further down has to read the
  // values regardless of them.
  for (unsigned comment : {kStrTypeComment, kStrMonthNameComment, kStrMonthWeekDayComment, kStrMonthPositionComment,
                           kStrWeekComment, kStrWorkTimeComment})
    EXPECT_NE(text.find("<!--" + LoadResString(comment) + "-->"), std::string::npos) << comment;
  const CXmlNodeWrapper element = written.calendar.FindNode("Data/Exceptions/Exception");
  EXPECT_EQ(element.GetAttribute("Name"), "Boxing Day");
  EXPECT_EQ(element.GetChildText("StartDate"), "2024-12-26");
  EXPECT_EQ(element.GetChildText("FinishDate"), "2026-12-26");
  EXPECT_EQ(element.GetChildText("Week"), "1|0|1|0|0|0|1");
  // The ones stand at places 9 and 10, counted from 0, and there are 24 values as in the plan's
  // day.
  EXPECT_EQ(element.GetChildText("WorkTime"), "0|0|0|0|0|0|0|0|0|1|1|0|0|0|0|0|0|0|0|0|0|0|0|0");

  CXmlDocumentWrapper reread;
  std::string messages;
  // The parsed root is Calendars, so the calendar element is looked up below it. The given name
  // differs from the written one, which causes the notice checked next.
  ASSERT_TRUE(document->ImportCalendarXmlRenamed(Parse(test, reread, text).FindNode("Calendar"), "Copy", messages));
  EXPECT_EQ(messages, "Calendar has been renamed from 'Standard' to 'Copy'.\r\n");
  const int copy = document->FindCalendar("Copy");
  ASSERT_GE(copy, 0);
  const CalendarRecord& record = *document->GetCalendars().GetCalendar(copy);
  ASSERT_EQ(record.GetExceptionCount(), 1);
  const CalendarExceptionRecord& read = record.Exceptions[0];
  EXPECT_EQ(read.Name, "Boxing Day");
  EXPECT_EQ(read.StartDate, exception.StartDate);
  EXPECT_EQ(read.FinishDate, exception.FinishDate);
  EXPECT_EQ(read.WorkTime, workTime);
  EXPECT_EQ(read.Type, 6);
  EXPECT_EQ(read.MonthName, 12);
  EXPECT_EQ(read.MonthDay, 26);
  EXPECT_EQ(read.Week, exception.Week);
}

TEST(CalendarXml, WorkTimeOfAnotherPlanningUnitIsConvertedWithOneNotice) {
  DocumentTestContext test;
  auto document = MakePlan(test, 1);
  std::string hours = "0";
  // Gives 24 values with a single 1 for hour 10, while this plan has one period a day.
  for (int h = 1; h < 24; ++h) hours += h == 10 ? "|1" : "|0";
  std::string exceptions;
  for (const char* name : {"A", "B"})
    exceptions += std::string("<Exception Name=\"x\"><Name>") + name +
                  "</Name><StartDate>2025-01-04</StartDate><FinishDate>2025-01-04</FinishDate><Type>0</Type>"
                  "<WorkTime>" + hours + "</WorkTime></Exception>";
  CXmlDocumentWrapper xml;
  std::string messages;
  ASSERT_TRUE(document->ReadCalendarXml(Parse(test, xml, CalendarText("Imported", Range("08:00:00", "16:00:00"), exceptions)),
                                        messages));
  // Both exceptions have to be converted, but the notice appears once and not for each of them.
  EXPECT_EQ(messages, LoadResString(kStrOtherPlanningUnitMessage));
  const CalendarRecord& record = *document->GetCalendars().GetCalendar(document->FindCalendar("Imported"));
  ASSERT_EQ(record.GetExceptionCount(), 2);
  EXPECT_EQ(record.Exceptions[0].WorkTime, std::vector<int>{1});  // any working hour makes the day working
  EXPECT_EQ(record.Exceptions[1].Name, "B");
}

TEST(CalendarXml, MissingValuesTakeThePlansAndApostrophesImport) {
  DocumentTestContext test;
  auto document = MakePlan(test, 1);
  CXmlDocumentWrapper xml;
  std::string messages;
  // The calendar has no template, one number that can be read and one that cannot.
  const std::string text = "<Calendar><Data/><Name>O'Brien's days</Name><DaysPerWeek>6.5</DaysPerWeek>"
                           "<HoursPerDay>nonsense</HoursPerDay></Calendar>";
  ASSERT_TRUE(document->ReadCalendarXml(Parse(test, xml, text), messages));
  const int calendar = document->FindCalendar("O'Brien's days");
  ASSERT_GE(calendar, 0);
  const CalendarRecord& record = *document->GetCalendars().GetCalendar(calendar);
  // Text that is no number is treated like a missing value and gives way to the plan's own hours
  // per day, while the readable 6.5 is kept.
  EXPECT_EQ(record.HoursPerDay, document->GetDates().Settings().m_dHoursPerDay);
  EXPECT_EQ(record.DaysPerWeek, 6.5);
  // Without a template no weekday has a range, so the whole week is non-working.
  for (int weekday = 0; weekday < 7; ++weekday) EXPECT_TRUE(record.IsNonWorkingWeekday(weekday)) << weekday;
}

// Fills the calendar table so that no calendar can be added.
void FillCalendarTable(CBrenmoDoc& document) {
  // Runs until a calendar is refused. The counter keeps the names apart, since a name already in
  // use would be refused too and end the loop before the table is full.
  for (int i = 0; document.AddCalendar("Filler " + std::to_string(i)); ++i) {
  }
}

TEST(CalendarXml, ARefusedCalendarFailsWithItsMessageAndAFailedReplaceLeavesTheOldCalendar) {
  DocumentTestContext test;
  auto document = MakePlan(test, 1);
  const PlanDates& dates = document->GetDates();
  CalendarExceptionRecord exception = document->GetCalendars().AddCalendarException(
      "Holiday", dates.ParseDateXml("2025-05-01", false, false), dates.ParseDateXml("2025-05-01", false, true), {0});
  ASSERT_TRUE(document->ApplyCalendarException(kStandard, exception, true));
  // A copy of the whole record with its exception, to be compared after the failed replacement.
  const CalendarRecord before = *document->GetCalendars().GetCalendar(kStandard);
  FillCalendarTable(*document);
  const int count = document->GetCalendars().GetCalendarCount();

  CXmlDocumentWrapper xml;
  std::string messages = "first\r\n";
  EXPECT_FALSE(document->ReadCalendarXml(Parse(test, xml, CalendarText("New", "")), messages));
  // A failure is added after the text already there, unlike the notice about a new name, which
  // replaces it.
  EXPECT_EQ(messages, "first\r\nFailed to import calendars.\r\n");
  messages.clear();
  // Replacing is refused too while the table is full, although the number of calendars would be
  // the same afterwards.
  EXPECT_FALSE(document->ImportCalendarXmlReplacing(Parse(test, xml, CalendarText("Standard", "")), messages));
  EXPECT_TRUE(*document->GetCalendars().GetCalendar(kStandard) == before);
  EXPECT_EQ(document->GetCalendars().GetCalendarCount(), count);
}

TEST(CalendarXml, ReplacingKeepsTheNameAndPlaceAndTakesTheImportedCalendar) {
  DocumentTestContext test;
  auto document = MakePlan(test, 24);
  MakeOfficeHours(*document, 1);  // "7 Day" becomes office hours
  WrittenCalendar written = Write(test, *document, 1);
  // The exported attribute still says 7 Day; changing the element is enough to make this an import
  // of Standard.
  written.calendar.FindNode("Name").SetText("Standard");
  const int count = document->GetCalendars().GetCalendarCount();
  std::string messages;
  EXPECT_TRUE(document->ImportCalendarXmlReplacing(written.calendar, messages));
  EXPECT_EQ(messages, "Calendar 'Standard' has been replaced by the imported one.\r\n");
  EXPECT_EQ(document->GetCalendars().GetCalendarCount(), count);
  // The imported calendar takes the old one's place, so references to it by number stay valid.
  EXPECT_EQ(document->FindCalendar("Standard"), kStandard);
  EXPECT_EQ(WorkingPeriods(*document, kStandard, 0), (std::vector<int>{8, 9, 10, 11, 13, 14, 15, 16}));
  // Calendar 1 was the source of the export, so its bitmap is what the replaced calendar must now
  // have.
  EXPECT_TRUE(*document->GetCalendars().GetBitmap(kStandard) == *document->GetCalendars().GetBitmap(1));
}

TEST(CalendarXml, EveryWrittenFilePassesXmllint) {
  DocumentTestContext test;
  TempDir dir;
  for (int units : {1, 24, 96}) {
    // One test context serves all three units. The profile is written again for each, so every
    // plan gets its own number of periods.
    auto document = MakePlan(test, units);
    CXmlDocumentWrapper xml(&test.Context());
    CXmlNodeWrapper root;
    xml.CreateRoot("Calendars", root);
    // All calendars go under one root, so the check also covers a file with several of them.
    for (int c = 0; c < document->GetCalendars().GetCalendarCount(); ++c) document->WriteCalendarXml(xml, root, c);
    const std::filesystem::path file = dir.path() / ("calendars" + std::to_string(units) + ".calx");
    ASSERT_TRUE(xml.Save(file));
    // The program parses the file and prints no document; exit code 0 means that it found the XML
    // well formed. It has to be installed, or the assertion below stops the test.
    const OutsideProgramResult check = RunOutsideProgram("xmllint", {"--noout", file.string()}, std::chrono::seconds{30});
    ASSERT_TRUE(check.started) << check.error;
    EXPECT_EQ(check.exitCode, 0) << units;
  }
}

}  // namespace
}  // namespace quel
