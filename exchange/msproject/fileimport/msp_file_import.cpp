/*
 * Converts Microsoft Project's durations, dates, times of day and weekdays into the plan's own
 * units and back, and logs durations that the conversion altered. The results depend on two pieces
 * of shared state: the document, which sets how finely a day is divided, and minutesPerDay, the
 * project's working day. Both need to be set before durations are converted. Without a document
 * the code falls back to day units, and dates become 0.
 */
#include "exchange/msproject/fileimport/msp_file_import.h"

#include <algorithm>
#include <cctype>

#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import_log_file.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/records/task_record.h"
#include "platform/automation/change_type.h"
#include "platform/automation/variant.h"
#include "risk/string_ids.h"

namespace quel {
namespace {

constexpr int kDurationChangedCategory = 7;

// When the conversion fails the date is left alone, but a number outside the valid range has
// already overwritten it by the time false is returned.
bool ValueAsDate(const Variant& value, OleDateTime& date) {
  Variant converted;
  if (ChangeType(converted, value, VT_DATE) < 0) return false;
  date = OleDateTime(converted.RealValue());
  return date.IsValid();
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

}  // namespace

// The code here tells apart 1 (days), 24 (hours) and 96 (quarter hours).
int CMSPFileImport::UnitsPerDay() const { return document != nullptr ? document->GetSubUnitsPerDay() : 1; }

int CMSPFileImport::DurationToPlanUnits(double duration, bool inMinutes, bool elapsed) const {
  const long long m = minutesPerDay;
  const int u = UnitsPerDay();
  if (u == 1 && duration > 0 && duration < static_cast<double>(m)) duration = static_cast<double>(m);
  long long tenths = static_cast<long long>(inMinutes ? duration * 10 : duration);
  // While minutesPerDay is still 0 every duration becomes 0, in hour plans too; this also keeps
  // the division and the modulus below from dividing by zero.
  if (m == 0) return 0;
  // Hour and quarter-hour plans count all 24 hours, so the elapsed flag plays no part. A day has
  // 14400 tenths of minutes: 90 minutes in an hour plan are 900 * 24 / 14400 = 1.5, which rounds
  // to 2.
  if (u == 24 || u == 96) return static_cast<int>(static_cast<double>(tenths) * u / 14400.0 + 0.5);
  // Shrinks elapsed time to the working share of a day, so that the division below yields calendar
  // days: with 480 working minutes, 2880 elapsed minutes become 9600 tenths and then 2 days.
  if (elapsed) tenths = tenths * m / 1440;
  long long units = tenths / (m * 10);
  // With 480 minutes per day, 720 minutes give 1 whole day and a remainder of 240, which reaches
  // half a day and makes it 2.
  if ((tenths / 10) % m >= m / 2) ++units;
  return static_cast<int>(units);
}

// A day unit is worth the project's working minutes, but an hour or quarter-hour unit is clock
// time, 60 or 15 minutes.
double CMSPFileImport::PlanUnitsToMinutes(int units) const {
  const int u = UnitsPerDay();
  return u == 1 ? static_cast<double>(units) * minutesPerDay : static_cast<double>(units) * 1440.0 / u;
}

// Keeps fractions, unlike DurationToPlanUnits, and gives 0 when no document is set.
double CMSPFileImport::MinutesToPlanUnits(double minutes) const {
  const int u = UnitsPerDay();
  if (u == 24) return minutes / 60;
  if (u == 96) return minutes / 15;
  const int perSubUnit = document != nullptr ? document->GetDates().GetMinutesPerSubUnit() : 0;
  return perSubUnit > 0 ? minutes / perSubUnit : 0;
}

std::string CMSPFileImport::FormatMinutes(double minutes) const {
  const int u = UnitsPerDay();
  const auto number = [&](double value, int decimals) {
    return document != nullptr ? document->FormatNumber(value, 0, decimals)
                               : Format(decimals == 0 ? "%.0f" : "%.2f", value);
  };
  if (u == 1)
    return Format(LoadResString(kStrDays), number(minutesPerDay != 0 ? minutes / minutesPerDay : 0, 2).c_str());
  if (u == 96) return Format(LoadResString(kStrMins), number(minutes, 0).c_str());
  return Format(LoadResString(kStrHours), number(minutes / 60, 2).c_str());
}

// Keeps "no date" (-1) apart from a value that is present but cannot be used as a date (0).
int CMSPFileImport::VariantToPlanDate(const Variant& value) const {
  if (value.BaseType() == VT_EMPTY || value.BaseType() == VT_NULL) return -1;
  OleDateTime date;
  return ValueAsDate(value, date) ? DateToPlanTime(date) : 0;
}

int CMSPFileImport::DateToPlanTime(const OleDateTime& date) const {
  if (document == nullptr || !date.IsValid()) return 0;
  const int u = UnitsPerDay();
  // Sub-units of a plan date count from 1: 14:30 is hour 15 or quarter 59. Day plans pass 0.
  const int subUnit = u == 24 ? date.GetHour() + 1 : u == 96 ? date.GetHour() * 4 + date.GetMinute() / 15 + 1 : 0;
  int time = 0;
  return document->GetDates().PartsToDateChecked(date.GetYear(), date.GetMonth(), date.GetDay(), subUnit, time) ? time
                                                                                                                 : 0;
}

int CMSPFileImport::VariantToTimeOfDay(const Variant& value) const {
  const VarType type = value.BaseType();
  if (type == VT_EMPTY || type == VT_NULL || type == VT_I2) return -1;
  OleDateTime date;
  if (!ValueAsDate(value, date)) return -1;
  const int u = UnitsPerDay();
  // Counted from 0, unlike the sub-units in DateToPlanTime: 14:30 is 14, 58 or, in day plans, 870.
  if (u == 24) return date.GetHour();
  if (u == 96) return date.GetHour() * 4 + date.GetMinute() / 15;
  return date.GetHour() * 60 + date.GetMinute();
}

int CMSPFileImport::MapWeekDay(int day) {
  // Sunday wraps to the end of the plan's week, where the subtraction below would give -1;
  // Saturday, 7, becomes 5.
  if (day == 1) return 6;
  return day >= 2 && day <= 7 ? day - 2 : 0;
}

bool CMSPFileImport::FindTaskIndex(std::int32_t id, int& index) const {
  const auto it = taskIndexById.find(id);
  if (it == taskIndexById.end()) return false;
  index = it->second;
  return true;
}

// Any fraction of a minute is cut off, not rounded.
void CMSPFileImport::SetMinutesPerDay(double minutes) { minutesPerDay = static_cast<std::int32_t>(minutes); }

void CMSPFileImport::WarnDurationChanged(const CTask& task, std::string_view format, double minutes,
                                         int units) const {
  const double back = PlanUnitsToMinutes(units);
  if (back == minutes || log == nullptr) return;
  const std::string text = Format(std::string(format), FormatMinutes(minutes).c_str(), FormatMinutes(back).c_str());
  log->AddIssue(kDurationChangedCategory, text, task.ID, task.Description);
}

bool CMSPFileImport::ContainsDistributionName(std::string_view text) {
  const std::string upper = Upper(text);
  StringArray names;
  SplitTokens(names, LoadResString(kStrDistributionNames), U'#');
  // An empty name is skipped because it would be found in every text. Names match anywhere, even
  // inside a longer word.
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return !name.empty() && upper.find(Upper(name)) != std::string::npos; });
}

}  // namespace quel
