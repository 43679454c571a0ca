#pragma once
// Dates and activity types as the enterprise planner writes them, and a
// date's place on the plan's time axis.
#include <optional>
#include <string>
#include <string_view>

#include "core/dates/ole_date_time.h"

namespace quel {

class CBrenmoDoc;

// "yyyy-mm-dd", optionally followed by a blank and "hh:mm" or "hh:mm:ss",
// read the same whatever the user's regional settings; nothing for any
// other text or a day, month or time out of range.
std::optional<OleDateTime> ParseXerDateText(std::string_view text);

// The plan time of a date-time value: its day, and the sub-unit of the day
// by the planning unit (day: the day itself; hour: the hour plus the start
// offset; quarter hour: the nearest quarter of the hour plus four times the
// hour plus the offset, past the day's last sub-unit into the next day).
// 0 for the value 0 and for a date the plan's time axis cannot hold (edit
// error 8 recorded).
int DateTimeToPlanTime(const CBrenmoDoc& plan, const OleDateTime& value, int startOffset);
// DateTimeToPlanTime of the value ParseXerDateText reads, taken from the
// text's own parts; nothing when the text is no date.
std::optional<int> XerDateTextToPlanTime(const CBrenmoDoc& plan, std::string_view text, int startOffset);

// Display texts of the enterprise planner's activity types, by their XER
// code ("TT_Task" ... "TT_WBS", case counts) and by their number 0-5;
// empty for any other.
std::string GetXERTaskTypeText(std::string_view code);
std::string GetXERTaskTypeTextByNumber(unsigned int number);

}  // namespace quel
