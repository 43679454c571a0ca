#pragma once
// One "Calendar" element of the bridge's calendar answer read into a plan
// calendar: the day's length (newer interfaces), the standard work week
// from Sunday and the holiday or exception days with their work times.
#include <functional>
#include <string>

namespace quel {
class CBrenmoDoc;
}  // namespace quel

namespace quel::enterprise {

class AnswerRecord;

// Told of an exception day the plan's time axis does not hold: the date as
// the answer gives it and the calendar's name. The day is left out.
using ExceptionOutsidePlan = std::function<void(const std::string& date, const std::string& calendar)>;

// `readDayLength`: "HoursPerDay" and "HoursPerWeek" are read (interface
// 7.0 on). A calendar index the plan does not hold reads nothing.
void ReadCalendarElement(CBrenmoDoc& plan, int calendar, const AnswerRecord& element, bool readDayLength,
                         const ExceptionOutsidePlan& outsidePlan);

}  // namespace quel::enterprise
