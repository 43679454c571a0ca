// Value texts of MPX records: dates, times of day, durations, numbers and
// flags, read under the file's settings records.
#include <array>
#include <cmath>
#include <string>

#include "core/dates/number_conversion.h"
#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/mpx/mpx_duration_units.h"
#include "exchange/mpx/mpx_import.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"

namespace quel {
namespace {

constexpr int kHourPlan = 24;
constexpr double kMinutesPerHour = 60.0;
constexpr double kDaysPerYear = 365.0;
// Two-digit years below this are of this century, the others of the last.
constexpr int kCenturyPivot = 50;

// The leading decimal number of the text ("5.5d" gives 5.5); 0 when none.
double LeadingNumber(std::string_view text) {
  const double value = ParseDoublePrefix(text);
  return std::isfinite(value) ? value : 0.0;
}

// A whole number of 1 to 4 digits, or -1.
int SmallNumber(std::string_view text) {
  if (text.empty() || text.size() > 4) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The decimal symbol of the file, as record 10 gave it to the plan.
std::string DecimalSymbol(const CBrenmoDoc& plan) {
  const std::string& symbol = plan.GetNumberFormat().Settings().decimalSymbol;
  return symbol.empty() ? std::string(".") : symbol;
}

int RoundHalfAway(double value) {
  if (!std::isfinite(value)) return 0;
  const double rounded = value >= 0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
  constexpr double kLimit = 2147483647.0;
  return static_cast<int>(std::fmax(-kLimit, std::fmin(kLimit, rounded)));
}

}  // namespace

double CMPXImport::HoursPerDay() const {
  const double hours = Plan().GetDates().Settings().m_dHoursPerDay;
  return hours > 0 ? hours : 8.0;
}

std::optional<DateParts> CMPXImport::ParseDateParts(std::string_view text) const {
  // A weekday word before the date, in whatever language the file was
  // written ("Mon", "Mo", "Di.", "mer"), is everything before the first digit.
  std::string t = TrimLeft(text);
  const std::size_t digit = t.find_first_of("0123456789");
  if (digit != 0 && digit != std::string::npos) t = TrimLeft(std::string_view(t).substr(digit));
  std::string date = ReplaceAll(t, std::string(1, dateSeparator_), "/");
  const std::size_t blank = date.find(' ');
  if (blank != std::string::npos && blank >= 2) date.resize(blank);
  std::array<int, 3> numbers{};
  std::size_t begin = 0;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    std::size_t end = date.find('/', begin);
    if (i + 1 == numbers.size()) {
      if (end != std::string::npos) return std::nullopt;
      end = date.size();
    } else if (end == std::string::npos) {
      return std::nullopt;
    }
    numbers[i] = SmallNumber(std::string_view(date).substr(begin, end - begin));
    if (numbers[i] < 0) return std::nullopt;
    begin = end + 1;
  }
  DateParts parts;
  parts.day = dayFirst_ ? numbers[0] : numbers[1];
  parts.month = dayFirst_ ? numbers[1] : numbers[0];
  parts.year = numbers[2];
  if (parts.year < 100) parts.year += parts.year < kCenturyPivot ? 2000 : 1900;
  if (!OleDateTime(parts.year, parts.month, parts.day).IsValid()) return std::nullopt;
  if (blank != std::string::npos && blank >= 2) parts.hour = ParseHour(std::string_view(t).substr(blank + 1));
  return parts;
}

int CMPXImport::ParseDateText(std::string_view text) const {
  const std::optional<DateParts> parts = ParseDateParts(text);
  if (!parts) return 0;
  const int day = Plan().GetDates().OleDateToDate(OleDateTime(parts->year, parts->month, parts->day), false);
  if (day == 0 || subUnitsPerDay_ != kHourPlan) return day;
  return day + parts->hour;
}

int CMPXImport::ReadDateField(std::string_view text, int line) const {
  const int date = ParseDateText(text);
  // A text without a digit ("NA", "NV") is how files write no date.
  if (date == 0 && text.find_first_of("0123456789") != std::string_view::npos)
    Warn(line, Format(LoadResString(kStrMpxBadDate), text));
  return date;
}

int CMPXImport::ParseHour(std::string_view text) const {
  if (subUnitsPerDay_ != kHourPlan) return 0;
  const std::string t = TrimLeft(text);
  int hour = 0;
  for (std::size_t i = 0; i < t.size() && i < 2 && t[i] >= '0' && t[i] <= '9'; ++i) hour = hour * 10 + (t[i] - '0');
  // Twelve o'clock in the afternoon is noon, not midnight.
  if (timeFormat_ == 0 && !afternoonMarker_.empty() && t.find(afternoonMarker_) != std::string::npos && hour < 12)
    hour += 12;
  return hour > 24 ? 24 : hour;
}

int CMPXImport::ParseDuration(std::string_view text) const {
  // Unit words of other languages and long forms become the letters below.
  std::string t = NormaliseMpxDurationUnit(TrimRight(text));
  if (t.empty()) return 0;
  // Units are letters of either case: "4H" is four hours, not four of the
  // default unit.
  if (t.back() >= 'A' && t.back() <= 'Z') t.back() = static_cast<char>(t.back() - 'A' + 'a');
  const double hoursPerDay = HoursPerDay();
  const bool hours = subUnitsPerDay_ == kHourPlan;
  // A working day is one period of a day plan and its working hours in a
  // plan of hours.
  const double unitsPerDay = hours ? hoursPerDay : 1.0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const double n = LeadingNumber(ReplaceAll(t, DecimalSymbol(Plan()), "."));
    switch (t.back()) {
      case 'd':
      case 'j':  // jours
      case 't':  // Tage
      case 'g':  // giorni
        return RoundHalfAway(n * unitsPerDay);
      case 'h':
        return RoundHalfAway(hours ? n : n / hoursPerDay);
      case 'm':
        return RoundHalfAway(hours ? n / kMinutesPerHour : n / kMinutesPerHour / hoursPerDay);
      case 'w':
        return RoundHalfAway(n * unitsPerDay * hoursPerWeek_ / hoursPerDay);
      case 'y':
        return RoundHalfAway(n * unitsPerDay * kDaysPerYear);
      default:
        t += "mhdw"[defaultDurationUnit_ >= 0 && defaultDurationUnit_ <= 3 ? defaultDurationUnit_ : 2];
    }
  }
  return 0;
}

double CMPXImport::ParseNumber(std::string_view text) const {
  std::string t = Trim(text);
  const std::string decimal = DecimalSymbol(Plan());
  if (decimal != ".") {
    t = ReplaceAll(t, ".", "");
    t = ReplaceAll(t, decimal, ".");
  } else {
    t = ReplaceAll(t, ",", "");
  }
  // A currency symbol or other text before the number is passed over.
  const std::size_t first = t.find_first_of("0123456789-+.");
  if (first == std::string::npos) return 0.0;
  return LeadingNumber(std::string_view(t).substr(first));
}

bool CMPXImport::ParseFlag(std::string_view text) {
  // The other program writes its flags in the language it runs in: the yes
  // words of the languages its durations are read in count too.
  const std::string upper = MakeUpper(Trim(text));
  for (const char* yes : {"YES", "Y", "JA", "OUI", "SI", "S\xc3\x8c", "S\xc3\x8d", "S\xc3\xac", "S\xc3\xad"})
    if (upper == yes) return true;
  return false;
}

}  // namespace quel
