#pragma once
// The pieces the fixed-column records are built from. Texts here are bytes
// of code page 1252 (one byte, one column), as the batch file holds them;
// BatchText turns a program text into that form.
#include <string>
#include <string_view>

namespace quel::mallor {

// A program (UTF-8) text as code page 1252 bytes: "?" for what the code page
// cannot hold, control characters as blanks (a line break inside a text
// would start a new batch command).
std::string BatchText(std::string_view text);
// Upper case within code page 1252.
std::string BatchUpper(std::string_view bytes);
// BatchText, upper-cased.
std::string BatchUpperText(std::string_view text);
std::string Blanks(int count);
// The first `count` columns.
std::string Cut(std::string_view bytes, int count);
// Cut to `width`, then blanks after it (left in) or before it (right in).
std::string LeftIn(std::string_view bytes, int width);
std::string RightIn(std::string_view bytes, int width);
// "D" or a blank; "Y" or "N".
std::string DeleteFlag(bool on);
std::string YesNo(bool on);
// The one-character calendar id: digits and the other characters up to "9"
// stay, letters (and an empty id) become "1".
std::string BatchCalendarId(std::string_view calendarId);
// The single character of a character code (one-letter options).
std::string CodeChar(int code);

// A number right in `width` columns that must not be cut: a text longer than
// the field raises BatchError naming the record, the field and the value.
std::string MustFitRight(std::string_view number, int width, std::string_view record, std::string_view field);
// Fixed decimals with "." whatever the user's settings ("0.00", "0.0").
std::string FixedDecimals(double value, int decimals);

// Dates are day counts with the time of day as fraction.
// "05Mar07", "05Mar0714:30" with the time; English months in any language.
std::string FormatBatchDate(double date, bool withTime);
// "HH:MM" of the time of day.
std::string FormatBatchTime(double date);
// 14 columns: blanks for no date, the time only when it is not midnight.
std::string FormatScheduleDate(double date);
// 15 columns: date, blank, then the time and 2 blanks or 7 blanks.
std::string FormatDateField(double date);
// "MMYY".
std::string FormatMonthYear(double date);

}  // namespace quel::mallor
