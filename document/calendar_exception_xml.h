#pragma once
// The repeat fields of a calendar exception as the XML forms of calendars
// hold them (the calendar XML form and the plan file's exceptions text).
namespace quel {

class CXmlNodeWrapper;
struct CalendarExceptionRecord;

// Reads MonthName, MonthDay, MonthWeekDay, MonthPosition, Type and Period
// (0 when missing) and the '|'-separated Week flags, Monday first (at most
// seven; missing ones 0).
void ReadExceptionRepeatXml(const CXmlNodeWrapper& element, CalendarExceptionRecord& exception);

}  // namespace quel
