/*
 * Builds the texts that the batch records are put together from: converted and upper-cased
 * strings, padded or cut fields, numbers and dates. Program text goes through BatchText first,
 * because the width functions count bytes and a column is one byte just after that conversion.
 * Cut, LeftIn and RightIn shorten silently, while MustFitRight raises BatchError for numbers that
 * would lose digits. The date functions share one split of the day count, rounded to the minute,
 * so a date and its time agree.
 */
#include "modules/mallor_export/batch/batch_fields.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/dates/ole_date_time.h"
#include "modules/mallor_export/batch/batch_error.h"
#include "platform/text/ansi_code_page.h"

namespace quel::mallor {
namespace {

constexpr std::array<const char*, 12> kBatchMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Works on code page 1252 values directly, so the result does not depend on the C locale. In the
// upper range the capital lies 0x20 below its small letter; 0xF7 is the division sign and has
// none. The four cases in the switch are letters whose capitals lie elsewhere.
char UpperAnsiByte(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 0x20);
  switch (c) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return static_cast<char>(c);
  }
}

// Day, month, year, hour and minute of a date, rounded to the minute so that
// 14:29:59.99 reads as 14:30.
struct BatchDateParts {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0;
};

BatchDateParts SplitBatchDate(double date) {
  // Rounding comes before the split so that it carries into hour and day: 45000.9999 is 1439.856
  // minutes into its day, rounds to 1440 and reads as 45001 at 00:00.
  const double minutes = std::round(date * 1440.0);
  OleDateTime value(minutes / 1440.0);
  if (!value.IsValid()) throw BatchError("The date " + std::to_string(date) + " cannot be written");
  return {value.GetYear(), value.GetMonth(), value.GetDay(), value.GetHour(), value.GetMinute()};
}

// The remainder cuts a year to its last two digits, 2007 to "07", and also keeps the text within
// the 4 bytes of the buffer.
std::string TwoDigits(int value) {
  char text[4];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

}  // namespace

std::string BatchText(std::string_view text) {
  std::string bytes = Utf8ToAnsi(text);
  for (char& c : bytes) {
    // Without the unsigned cast, bytes from 0x80 on would be negative where char is signed, and
    // accented letters would be blanked as control characters.
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) c = ' ';
  }
  return bytes;
}

std::string BatchUpper(std::string_view bytes) {
  std::string upper(bytes);
  for (char& c : upper) c = UpperAnsiByte(static_cast<unsigned char>(c));
  return upper;
}

std::string BatchUpperText(std::string_view text) { return BatchUpper(BatchText(text)); }

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count > 0 ? count : 0), ' '); }

// A count beyond the end gives the whole text, a negative one an empty text.
std::string Cut(std::string_view bytes, int count) {
  return std::string(bytes.substr(0, static_cast<std::size_t>(count > 0 ? count : 0)));
}

std::string LeftIn(std::string_view bytes, int width) {
  std::string text = Cut(bytes, width);
  return text + Blanks(width - static_cast<int>(text.size()));
}

// Cutting keeps the left end here too, so "12345" in 4 columns is "1234". Numbers that may be too
// long belong in MustFitRight.
std::string RightIn(std::string_view bytes, int width) {
  std::string text = Cut(bytes, width);
  return Blanks(width - static_cast<int>(text.size())) + text;
}

std::string DeleteFlag(bool on) { return on ? "D" : " "; }
std::string YesNo(bool on) { return on ? "Y" : "N"; }
std::string BatchCalendarId(std::string_view calendarId) {
  const std::string id = BatchUpperText(Cut(calendarId, 1));
  if (id.empty()) return "1";
  const char c = id[0];
  // The unsigned comparison makes bytes above 0x7F count as greater than "9", so accented letters
  // also become "1".
  if (c == 'I' || c == 'O' || c == 'V' || c == 'W' || static_cast<unsigned char>(c) > '9') return "1";
  return id;
}

std::string CodeChar(int code) { return std::string(1, static_cast<char>(code)); }

std::string MustFitRight(std::string_view number, int width, std::string_view record, std::string_view field) {
  if (static_cast<int>(number.size()) > width) {
    throw BatchError("The value " + std::string(number) + " does not fit the " + std::to_string(width) +
                     " columns of the field " + std::string(field) + " of the " + std::string(record) + " record");
  }
  return Blanks(width - static_cast<int>(number.size())) + std::string(number);
}

std::string FixedDecimals(double value, int decimals) {
  char text[64];
  const auto result = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, decimals);
  // to_chars writes no terminating zero; the end of the text is known from the returned pointer
  // alone.
  std::string out(text, result.ptr);
  // A negative value rounding to zero reads as a plain zero.
  if (out.starts_with('-') && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

std::string FormatBatchDate(double date, bool withTime) {
  const BatchDateParts parts = SplitBatchDate(date);
  std::string text = TwoDigits(parts.day) + kBatchMonths[static_cast<std::size_t>(parts.month - 1)] + TwoDigits(parts.year);
  if (withTime) text += TwoDigits(parts.hour) + ":" + TwoDigits(parts.minute);
  return text;
}

std::string FormatBatchTime(double date) {
  const BatchDateParts parts = SplitBatchDate(date);
  return TwoDigits(parts.hour) + ":" + TwoDigits(parts.minute);
}

std::string FormatScheduleDate(double date) {
  // Written as a negation so that a NaN also gives blanks.
  if (!(date > 0)) return Blanks(14);
  const std::string time = FormatBatchTime(date);
  if (time == "00:00") return FormatBatchDate(date, false) + " " + Blanks(6);
  return FormatBatchDate(date, false) + " " + time + " ";
}

std::string FormatDateField(double date) {
  const std::string time = FormatBatchTime(date);
  std::string text = FormatBatchDate(date, false) + " ";
  // Comparing as text works because hours and minutes have two digits each. There is no blank form
  // for a missing date, so callers test for one first.
  return time > "00:00" ? text + time + Blanks(2) : text + Blanks(7);
}

std::string FormatMonthYear(double date) {
  const BatchDateParts parts = SplitBatchDate(date);
  return TwoDigits(parts.month) + TwoDigits(parts.year);
}

}  // namespace quel::mallor
