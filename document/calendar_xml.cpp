// The XML form of a calendar: the `Calendar` element that calendar export
// files, the calendar import and the XML plan file share, written from a
// calendar of the plan and read back as a new, renamed or replacing calendar.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/guid.h"
#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/calendar_exception_xml.h"
#include "document/document_parts.h"
#include "document/string_ids.h"
#include "model/dates/time_axis.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "scheduling/calendars/exception_work_time.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

// Indexed by weekday number, 0 being Monday. The writer names the day elements from this table
// while the reader goes by their position, so the order here is part of the file form.
constexpr std::array<const char*, 7> kWeekdayElements = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                         "Friday", "Saturday", "Sunday"};

// The element children of a node, in document order (whitespace and
// comments between them are not counted).
CXmlNodeWrapper ElementChildAt(const CXmlNodeWrapper& node, int position) {
  int seen = 0;
  for (int i = 0; i < node.GetChildCount(); ++i) {
    CXmlNodeWrapper child = node.GetChildAt(i);
    if (child.GetTypeString() != "element") continue;
    // The count is compared before it is raised, so position 0 is the first element. With
    // whitespace, Monday, whitespace and Tuesday as children, position 1 gives Tuesday.
    if (seen++ == position) return child;
  }
  // Too few elements give an empty wrapper, which the callers take for a missing day or time.
  return {};
}

// Splits text such as "1|0|1" into {1, 0, 1}. Empty text gives an empty list rather than a single
// 0, so a caller can tell by the size that nothing was stored.
std::vector<int> IntegerList(const std::string& text) {
  std::vector<int> values;
  if (text.empty()) return values;
  StringArray tokens;
  SplitTokens(tokens, text, U'|');
  values.reserve(tokens.size());
  for (const std::string& token : tokens) values.push_back(ParseIntPrefix(token));
  return values;
}

// Writes exactly count flags whatever the vector holds: missing ones become 0, surplus ones are
// dropped and any nonzero value becomes 1. {1, 0, 2} with a count of 4 gives "1|0|1|0".
std::string FlagList(const std::vector<int>& flags, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += '|';
    text += i < flags.size() && flags[i] != 0 ? '1' : '0';
  }
  return text;
}

// A value read from the file when it is a number in [low, high]; else the
// calendar keeps what it had.
void ReadBoundedDouble(const CXmlNodeWrapper& node, std::string_view name, double low, double high, double& value) {
  const std::string text = node.GetChildText(name);
  std::size_t used = 0;
  const double read = ParseDoublePrefix(text, &used);
  // Text that starts with no number leaves used at 0, so the 0.0 start value of a failed parse is
  // not taken for input. A NaN fails both comparisons and is left out as well.
  if (used > 0 && read >= low && read <= high) value = read;
}

}  // namespace

// Fills the repeat fields alone. Name, dates and work time stay as the caller set them, so the
// record has to be made first and applied to a calendar afterwards.
void ReadExceptionRepeatXml(const CXmlNodeWrapper& element, CalendarExceptionRecord& exception) {
  exception.MonthName = element.GetChildInt("MonthName", 0);
  exception.MonthDay = element.GetChildInt("MonthDay", 0);
  exception.MonthWeekDay = element.GetChildInt("MonthWeekDay", 0);
  exception.MonthPosition = element.GetChildInt("MonthPosition", 0);
  exception.Type = element.GetChildInt("Type", 0);
  exception.Period = element.GetChildInt("Period", 0);
  const std::vector<int> week = IntegerList(element.GetChildText("Week"));
  for (std::size_t w = 0; w < exception.Week.size(); ++w)
    exception.Week[w] = static_cast<std::int16_t>(w < week.size() ? week[w] : 0);
}

std::vector<int> CBrenmoDoc::ConvertWorkTimeFlags(const std::vector<int>& flags) const {
  // The namespace must be spelled out: inside the class the member of the same name hides the free
  // function.
  return quel::ConvertWorkTimeFlags(flags, GetSubUnitsPerDay());
}

void CBrenmoDoc::WriteCalendarXml(CXmlDocumentWrapper& document, CXmlNodeWrapper& parent, int calendar) {
  const CalendarRecord* record = parts_->calendars_.GetCalendar(calendar);
  // An unknown index writes nothing at all. The check also covers the two helpers below, which
  // dereference the same lookup without testing it.
  if (record == nullptr) return;
  CXmlNodeWrapper element = parent.AppendChild(document.CreateElement("Calendar"));
  element.SetAttribute("Name", record->Name);
  CXmlNodeWrapper data = element.AppendChild(document.CreateElement("Data"));
  // The name is stored both as an attribute and as a child element; ReadCalendarXml takes it from
  // the child.
  element.SetChildText("Name", record->Name);
  CXmlNodeWrapper week = data.AppendChild(document.CreateElement("Template"));
  // A day without work still gets its element, though an empty one. Leaving it out would move the
  // later days up one place for the reader, which finds them by position.
  for (int weekday = 0; weekday < 7; ++weekday) {
    CXmlNodeWrapper day = week.AppendChild(document.CreateElement(kWeekdayElements[static_cast<std::size_t>(weekday)]));
    WriteCalendarDayXml(document, day, calendar, weekday);
  }
  CXmlNodeWrapper exceptions = data.AppendChild(document.CreateElement("Exceptions"));
  WriteCalendarExceptionsXml(document, exceptions, calendar);
  element.SetChildText("HoursPerDay", FormatDouble(record->HoursPerDay));
  element.SetChildText("DaysPerWeek", FormatDouble(record->DaysPerWeek));
}

// Turns the working periods of a weekday into clock ranges, one for each unbroken run. With
// 60-minute periods and a day start of 0, working periods 8 to 11 and 13 to 16 become 480 to 720
// and 780 to 1020 minutes.
void CBrenmoDoc::WriteCalendarDayXml(CXmlDocumentWrapper& document, CXmlNodeWrapper& day, int calendar,
                                     int weekday) {
  const CalendarRecord& record = *parts_->calendars_.GetCalendar(calendar);
  const auto writeRange = [&](int start, int finish) {
    CXmlNodeWrapper range = day.AppendChild(document.CreateElement("StartAndFinishTime"));
    range.SetChildText("StartTime", PlanDates::MinutesToTimeText(start));
    range.SetChildText("FinishTime", PlanDates::MinutesToTimeText(finish));
  };
  const int periods = GetSubUnitsPerDay();
  // A plan with one period a day has no times within the day to store, so a working day gets the
  // plan's usual day start and finish as its one range.
  if (periods == 1) {
    if (!record.IsNonWorkingWeekday(weekday)) writeRange(parts_->dates_.GetDayStartMinutes(), parts_->dates_.GetDayFinishMinutes());
    return;
  }
  const int minutes = parts_->dates_.GetMinutesPerSubUnit();
  const int origin = parts_->dates_.Settings().nStartTimeMinutes;
  for (int first = 0; first < periods;) {
    if (record.IsWorkWeekPeriodNonWorking(weekday, first)) {
      ++first;
      continue;
    }
    // Period first is known to be working, so end moves on at least once and the outer loop cannot
    // stall. It stops one past the run, which makes end * minutes the finish time of the last
    // working period.
    int end = first;
    while (end < periods && !record.IsWorkWeekPeriodNonWorking(weekday, end)) ++end;
    writeRange(first * minutes + origin, end * minutes + origin);
    first = end;
  }
}

void CBrenmoDoc::WriteCalendarExceptionsXml(CXmlDocumentWrapper& document, CXmlNodeWrapper& exceptions,
                                            int calendar) {
  const CalendarRecord& record = *parts_->calendars_.GetCalendar(calendar);
  const auto periods = static_cast<std::size_t>(GetSubUnitsPerDay());
  for (const CalendarExceptionRecord& exception : record.Exceptions) {
    CXmlNodeWrapper element = exceptions.AppendChild(document.CreateElement("Exception"));
    element.SetAttribute("Name", exception.Name);
    // The last argument is true for a finish and false for a start. ReadCalendarExceptionsXml
    // passes the same pair, and the two sides have to stay alike for dates to come back unchanged.
    element.SetChildText("FinishDate", parts_->dates_.FormatDateXml(exception.FinishDate, false, true));
    element.SetChildText("MonthDay", std::to_string(exception.MonthDay));
    element.SetChildText("MonthName", std::to_string(exception.MonthName), LoadResString(kStrMonthNameComment));
    element.SetChildText("MonthPosition", std::to_string(exception.MonthPosition),
                         LoadResString(kStrMonthPositionComment));
    element.SetChildText("MonthWeekDay", std::to_string(exception.MonthWeekDay),
                         LoadResString(kStrMonthWeekDayComment));
    element.SetChildText("Name", exception.Name);
    element.SetChildText("Period", std::to_string(exception.Period));
    element.SetChildText("StartDate", parts_->dates_.FormatDateXml(exception.StartDate, false, false));
    element.SetChildText("Type", std::to_string(exception.Type), LoadResString(kStrTypeComment));
    const std::vector<int> week(exception.Week.begin(), exception.Week.end());
    element.SetChildText("Week", FlagList(week, week.size()), LoadResString(kStrWeekComment));
    // One flag for each period of the plan, even when the record holds fewer. The reader compares
    // this count with its own plan's periods to notice a different planning unit.
    element.SetChildText("WorkTime", FlagList(exception.WorkTime, periods), LoadResString(kStrWorkTimeComment));
  }
}

bool CBrenmoDoc::ReadCalendarXml(const CXmlNodeWrapper& node, std::string& messages) {
  std::string name = node.GetChildText("Name");
  // A name already in use gets a new GUID appended, so the calendar in the plan is left alone. The
  // message is assigned here and later notices are appended to it.
  if (!name.empty() && FindCalendar(name) >= 0) {
    const std::string renamed = name + NewGuidText();
    messages = Format(LoadResString(kStrRenamedOnImportMessage), name, renamed);
    name = renamed;
  }
  if (!AddCalendar(name)) {
    messages += LoadResString(kStrImportFailedMessage);
    return false;
  }
  const int calendar = FindCalendar(name);
  CalendarRecord& record = *parts_->calendars_.GetCalendar(calendar);
  // Clears the week the new calendar came with. A set bit means non-working, and
  // ReadCalendarDayXml then sets each weekday from the file.
  record.NonWorkingDays = 0;
  for (auto& row : record.WorkWeek) row.fill(0);
  const CXmlNodeWrapper week = node.FindNode("Data/Template");
  for (int weekday = 0; weekday < 7; ++weekday) ReadCalendarDayXml(ElementChildAt(week, weekday), calendar, weekday);
  // The days were changed directly in the record, so the bitmap is brought up to date before
  // exceptions are laid over the week.
  RebuildCalendarBitmap(calendar);
  ReadCalendarExceptionsXml(node.FindNode("Data"), calendar, messages);
  ReadBoundedDouble(node, "HoursPerDay", 1.0, 24.0, record.HoursPerDay);
  ReadBoundedDouble(node, "DaysPerWeek", 1.0, 7.0, record.DaysPerWeek);
  CalendarsChanged();
  return true;
}

void CBrenmoDoc::ReadCalendarDayXml(const CXmlNodeWrapper& day, int calendar, int weekday) {
  CalendarRecord& record = *parts_->calendars_.GetCalendar(calendar);
  const int periods = GetSubUnitsPerDay();
  const CXmlNodeListWrapper ranges = day.SelectNodes("StartAndFinishTime");
  const int count = ranges.IsValid() ? ranges.GetCount() : 0;
  // The day starts as non-working and each range then clears its own periods, so a day element
  // without ranges ends up as a day off.
  record.SetWholeWeekday(weekday, periods, true);
  if (periods == 1) {
    // With one period a day the times are not looked at: the presence of a range makes the day
    // working.
    if (count > 0) record.SetWholeWeekday(weekday, 1, false);
    return;
  }
  // The writer put the plan's day start on every time; clock times are
  // taken back to the plan's periods, and a finish at the day's start is
  // the end of the day.
  const int origin = parts_->dates_.Settings().nStartTimeMinutes;
  // Gives minutes since the plan's day start, from 0 to 1439. The remainder can be negative for a
  // time before that start, hence the second step: with a start at 480, 06:00 gives 360 - 480 =
  // -120, which becomes 1320.
  const auto dayMinutes = [origin](const std::string& text) {
    return ((PlanDates::TimeTextToMinutes(text) - origin) % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
  };
  // In a plan of 96 periods minutes are rounded to the nearest quarter: 8:07 gives 32, 8:08 gives
  // 33, and 8:59 carries over to 36. Otherwise the hour itself is the period and the minutes are
  // dropped.
  const auto period = [periods](int hour, int minute) {
    return periods == 96 ? 4 * hour + static_cast<int>(minute / 15.0 + 0.5) : hour;
  };
  bool anyWorking = false;
  for (int i = 0; i < count; ++i) {
    const CXmlNodeWrapper range = ranges.GetItem(i);
    const int start = dayMinutes(ElementChildAt(range, 0).GetText());
    int finish = dayMinutes(ElementChildAt(range, 1).GetText());
    if (finish / 60 == 0) finish += kMinutesPerDay;
    const int startHour = start / 60;
    const int finishHour = finish / 60;
    if (!(startHour < finishHour && finishHour <= 24)) continue;
    const int last = std::min(period(finishHour, finish % 60), periods);
    // The last period is not part of the range. From a day start of 0, 08:00 to 12:00 clears
    // periods 8 to 11 in an hourly plan and 32 to 47 in one of 96 periods.
    for (int p = period(startHour, start % 60); p < last; ++p) {
      record.SetWorkWeekBit(weekday, p, false);
      anyWorking = true;
    }
  }
  // Follows the periods actually cleared, not the number of ranges, so the weekday flag agrees
  // with the bits when a range was passed over.
  record.SetNonWorkingWeekday(weekday, !anyWorking);
}

void CBrenmoDoc::ReadCalendarExceptionsXml(const CXmlNodeWrapper& data, int calendar, std::string& messages) {
  const CXmlNodeListWrapper exceptions = data.SelectNodes("Exceptions/Exception");
  const int count = exceptions.IsValid() ? exceptions.GetCount() : 0;
  const auto periods = static_cast<std::size_t>(GetSubUnitsPerDay());
  for (int i = 0; i < count; ++i) {
    const CXmlNodeWrapper element = exceptions.GetItem(i);
    const int start = parts_->dates_.ParseDateXml(element.GetChildText("StartDate"), false, false);
    const int finish = parts_->dates_.ParseDateXml(element.GetChildText("FinishDate"), false, true);
    std::vector<int> workTime = IntegerList(element.GetChildText("WorkTime"));
    // A flag count other than the plan's periods shows that the text comes from another planning
    // unit, for example 24 flags read into a plan of 96 periods.
    if (workTime.size() != periods) {
      // One notice however many exceptions needed the conversion.
      const std::string notice = LoadResString(kStrOtherPlanningUnitMessage);
      if (messages.find(notice) == std::string::npos) messages += notice;
      workTime = ConvertWorkTimeFlags(workTime);
    }
    // The new record belongs to no calendar yet. Its repeat fields must be filled in before
    // ApplyCalendarException, which receives the record together with the calendar index.
    CalendarExceptionRecord exception =
        parts_->calendars_.AddCalendarException(element.GetChildText("Name"), start, finish, std::move(workTime));
    ReadExceptionRepeatXml(element, exception);
    ApplyCalendarException(calendar, exception, true);
  }
  RebuildCalendarBitmap(calendar);
}

bool CBrenmoDoc::ImportCalendarXmlRenamed(const CXmlNodeWrapper& node, std::string_view newName,
                                          std::string& messages) {
  if (!ReadCalendarXml(node, messages)) return false;
  const std::string xmlName = node.GetChildText("Name");
  // The calendar just read is the last one in the table. If renaming fails it keeps the name
  // ReadCalendarXml gave it, and the import still counts as done.
  if (RenameCalendar(parts_->calendars_.GetCalendarCount() - 1, newName))
    messages = Format(LoadResString(kStrRenamedMessage), xmlName, std::string(newName));
  return true;
}

bool CBrenmoDoc::ImportCalendarXmlReplacing(const CXmlNodeWrapper& node, std::string& messages) {
  const std::string name = node.GetChildText("Name");
  // Looked up before reading, because ReadCalendarXml adds a calendar and gives it another name
  // when this one is taken.
  const int existing = FindCalendar(name);
  // The existing calendar stays whole until the imported one has been read.
  if (!ReadCalendarXml(node, messages)) return false;
  const int imported = parts_->calendars_.GetCalendarCount() - 1;
  // Without an earlier calendar of that name the imported one already stands under its own name,
  // and there is nothing to replace.
  if (existing < 0 || existing == imported) return true;
  // The contents are copied into the existing entry, so that calendar keeps its index and
  // references to it by number still hold.
  if (!CopyCalendar(existing, imported)) return false;
  // Sets the name again after the copy, so the entry does not end up with the GUID name of the
  // imported calendar.
  parts_->calendars_.GetCalendar(existing)->Name = name;
  RefreshCalendarCodeList();
  std::string deleteMessage;
  const bool deleted = DeleteCalendar(imported, deleteMessage, true);
  messages = Format(LoadResString(kStrReplacedMessage), name);
  return deleted;
}

}  // namespace quel
