/*
 * Turns stored task values into display texts and such texts back into stored values. Both
 * directions look the field up by its constant and then split: a built-in field lives in its own
 * child element of the task, a custom one in an ExtendedAttribute. Durations pass through minutes
 * both ways, using the project's units for working time and fixed lengths for elapsed time.
 * Setting checks the text first, so a refused one leaves the task unchanged.
 */
#include "exchange/msproject/facade/msp_field_texts.h"

#include <cmath>

#include "core/text.h"
#include "exchange/msproject/facade/msp_custom_fields.h"
#include "exchange/msproject/facade/msp_project_file.h"
#include "exchange/msproject/facade/msp_task_fields.h"

namespace quel {
namespace {

constexpr std::int32_t kUniquePredecessors = 188743775;

// A missing or unreadable format counts as 7.
int TaskDurationFormat(const XmlElement& task) {
  long long format = 7;
  return ParseMspInteger(ChildText(task, "DurationFormat"), format) ? static_cast<int>(format) : 7;
}

std::string DurationText(std::string_view stored, int format, const MspDurationUnits& units) {
  double minutes = 0;
  // An absent or unreadable duration is shown as zero, whatever the failed parse left in
  // `minutes`.
  if (!ParseMspDuration(stored, minutes)) minutes = 0;
  return FormatDurationText(minutes, format, units);
}

// Parsing serves as a check here: a readable date is returned just as it is stored.
std::string DateText(std::string_view stored) {
  double date = 0;
  return ParseMspDateTime(stored, date) ? std::string(stored) : std::string("NA");
}

std::string NumberText(std::string_view stored) {
  double value = 0;
  return FormatMspNumber(ParseMspNumber(stored, value) ? value : 0.0);
}

const char* LinkTypeName(long long type) {
  switch (type) {
    case 0: return "FF";
    case 2: return "SF";
    case 3: return "SS";
    // Type 1, and a type outside 0 to 3, is named finish-to-start.
    default: return "FS";
  }
}

}  // namespace

// With 480 minutes a day, UID 12 of type 1 with a LinkLag of 9600 is 960 minutes and gives "12FS+2
// days". Without a lag it gives "12", and with type 3 and no lag "12SS".
std::string UniquePredecessorsText(const XmlElement& task, const MspDurationUnits& units) {
  std::string out;
  for (const XmlElement& link : task.children) {
    if (link.name != "PredecessorLink") continue;
    long long type = 1, lag = 0, lagFormat = 7;
    if (!ParseMspInteger(ChildText(link, "Type"), type)) type = 1;
    if (!ParseMspInteger(ChildText(link, "LinkLag"), lag)) lag = 0;
    if (!ParseMspInteger(ChildText(link, "LagFormat"), lagFormat)) lagFormat = 7;
    if (!out.empty()) out += ',';
    out += ChildText(link, "PredecessorUID");
    if (type == 1 && lag == 0) continue;
    out += LinkTypeName(type);
    if (lag == 0) continue;
    // The sign is written here, so the amount below must be the absolute value.
    out += lag > 0 ? '+' : '-';
    // The file keeps lags in tenths of minutes (of percent for a percent lag).
    const double amount = static_cast<double>(lag < 0 ? -lag : lag) / 10;
    if (lagFormat == 19 || lagFormat == 20) out += FormatMspNumber(amount) + "%";
    else out += FormatDurationText(amount, static_cast<int>(lagFormat), units);
  }
  return out;
}

bool TaskFieldText(const XmlElement& task, std::int32_t constant, const MspDurationUnits& units, std::string& text) {
  // Answered before the field lookup because this text is built from several link elements rather
  // than read from one.
  if (constant == kUniquePredecessors) {
    text = UniquePredecessorsText(task, units);
    return true;
  }
  const MspTaskField* field = FindMspTaskField(constant);
  if (!field) return false;
  if (!IsMspCustomField(*field)) {
    // A field can be known and still have no element to read, in which case `text` stays
    // untouched.
    if (field->element.empty()) return false;
    const std::string_view stored = ChildText(task, field->element);
    switch (field->form) {
      case MspValueForm::Duration: text = DurationText(stored, TaskDurationFormat(task), units); break;
      case MspValueForm::Date: text = DateText(stored); break;
      case MspValueForm::Boolean: text = stored == "1" ? "Yes" : "No"; break;
      case MspValueForm::Number: text = NumberText(stored); break;
      default: text = std::string(stored);
    }
    return true;
  }
  // A task without the value is read as an empty text, so a flag shows "No" and a date "NA".
  const std::string stored = MspFieldValue(task, constant).value_or(std::string());
  switch (field->kind) {
    case MspFieldKind::Duration: text = DurationText(stored, TaskDurationFormat(task), units); break;
    case MspFieldKind::Date:
    case MspFieldKind::Start:
    case MspFieldKind::Finish: text = DateText(stored); break;
    case MspFieldKind::Flag: text = stored == "1" ? "Yes" : "No"; break;
    case MspFieldKind::Number:
    case MspFieldKind::Cost: text = NumberText(stored); break;
    default: text = stored;
  }
  return true;
}

// Reads a count, then a unit. "2.5h" gives 150 minutes and "3 edays" 3 * 1440 = 4320; a bare "2"
// at 480 minutes a day gives 960. `minutes` may have been written even when the result is false.
bool ParseDurationText(const std::string& text, const MspDurationUnits& units, double& minutes, bool& elapsed) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  std::size_t end = at;
  while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.' || text[end] == '-')) ++end;
  double count = 0;
  if (!ParseMspNumber(std::string_view(text).substr(at, end - at), count)) return false;
  std::string unit;
  // Spaces and question marks are dropped and capitals lowered, so "5 Days?" reads as "5 days".
  // Everything after the count is joined into one unit, so "2 d 3" becomes "d3" and is refused.
  for (std::size_t i = end; i < text.size(); ++i)
    if (text[i] != ' ' && text[i] != '?') unit += static_cast<char>(text[i] >= 'A' && text[i] <= 'Z' ? text[i] + 32 : text[i]);
  // No unit name below begins with "e", so a leading one can be split off as the elapsed mark.
  // "3e" leaves an empty unit and counts elapsed days.
  elapsed = !unit.empty() && unit[0] == 'e';
  if (elapsed) unit.erase(0, 1);
  // Elapsed lengths are fixed: a day of 24 hours, a week of 7 such days, a month of 30. Working
  // lengths follow the project's units.
  double length = elapsed ? 1440 : units.minutesPerDay;
  if (unit.empty() || unit == "d" || unit == "day" || unit == "days" || unit == "dy" || unit == "dys") {
  } else if (unit == "m" || unit == "min" || unit == "mins" || unit == "minute" || unit == "minutes") {
    length = 1;
  } else if (unit == "h" || unit == "hr" || unit == "hrs" || unit == "hour" || unit == "hours") {
    length = 60;
  } else if (unit == "w" || unit == "wk" || unit == "wks" || unit == "week" || unit == "weeks") {
    length = elapsed ? 10080 : units.minutesPerWeek;
  } else if (unit == "mo" || unit == "mon" || unit == "mons" || unit == "month" || unit == "months") {
    length = elapsed ? 43200 : units.minutesPerDay * units.daysPerMonth;
  } else {
    return false;
  }
  minutes = count * length;
  // Written as "at most", the test also refuses a count that is not a number.
  return std::fabs(minutes) <= 1.0e9;
}

bool ParseTaskDurationText(const XmlElement& task, const std::string& text, const MspDurationUnits& units,
                           double& minutes) {
  bool elapsed = false;
  // On a working-time task with 480 minutes a day, "3 edays" would be stored as 4320 minutes and
  // read back as 9 days.
  return ParseDurationText(text, units, minutes, elapsed) && minutes >= 0 &&
         elapsed == IsElapsedDurationFormat(TaskDurationFormat(task));
}

bool SetTaskFieldText(XmlElement& task, std::int32_t constant, const std::string& text, const MspDurationUnits& units) {
  const MspTaskField* field = FindMspTaskField(constant);
  if (!field) return false;
  std::string stored;
  const MspFieldKind kind = IsMspCustomField(*field) ? field->kind : MspFieldKind::BuiltIn;
  if (kind == MspFieldKind::BuiltIn) {
    if (field->element.empty()) return false;
    if (field->form == MspValueForm::Duration) {
      double minutes = 0;
      if (!ParseTaskDurationText(task, text, units, minutes)) return false;
      SetChildText(task, field->element, FormatMspDuration(minutes));
      return true;
    }
    // Of the other built-in fields only texts are set by their text here.
    if (field->form != MspValueForm::Text) return false;
    SetChildText(task, field->element, text);
    return true;
  }
  switch (kind) {
    case MspFieldKind::Number:
    case MspFieldKind::Cost: {
      double value = 0;
      if (!ParseMspNumber(text, value)) return false;
      // Stored in the formatted form of the number rather than as typed.
      stored = FormatMspNumber(value);
      break;
    }
    case MspFieldKind::Duration: {
      double minutes = 0;
      bool elapsed = false;
      if (!ParseDurationText(text, units, minutes, elapsed)) return false;
      stored = FormatMspDuration(minutes);
      break;
    }
    case MspFieldKind::Date:
    case MspFieldKind::Start:
    case MspFieldKind::Finish: {
      // Clearing the value makes TaskFieldText show "NA" again. The match is exact, so "na" goes
      // on to the date parse and is judged there.
      if (text == "NA") {
        RemoveMspFieldValue(task, constant);
        return true;
      }
      double date = 0;
      if (!ParseMspDateTime(text, date)) return false;
      stored = text;
      break;
    }
    case MspFieldKind::Flag:
      // Whatever the spelling, "1" or "0" is stored, since TaskFieldText compares with "1".
      if (EqualsNoCase(text, "Yes") || text == "1") stored = "1";
      else if (EqualsNoCase(text, "No") || text == "0") stored = "0";
      else return false;
      break;
    default: stored = text;
  }
  SetMspFieldValue(task, constant, stored);
  return true;
}

}  // namespace quel
