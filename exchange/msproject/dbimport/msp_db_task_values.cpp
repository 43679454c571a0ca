/*
 * Holds the small conversions that the task and link readers share: final task IDs, constraint
 * codes and the check for rounded durations. They leave the plan unchanged; only the rounding
 * check has an effect, a warning in the import log. Durations arrive in tenths of a minute and are
 * shown in a unit that suits the plan's periods per day.
 */
#include "exchange/msproject/dbimport/msp_db_task_values.h"

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/string_ids.h"
#include "exchange/msproject/dbimport/msp_mapped_fields.h"
#include "model/fields/task_schedule_fields.h"

namespace quel {
namespace {

constexpr int kNumberStyleFixed = 3;
constexpr int kMinutesPerCalendarDay = 1440;

// The duration for a warning in the plan's number format: days of the
// working day in a day plan, minutes at 96 periods a day, hours otherwise.
std::string MspDurationWarningText(const CBrenmoDoc& plan, long tenths, int minutesPerDay) {
  // Whole minutes only: a remainder below ten tenths is dropped from the text.
  const long minutes = tenths / 10;
  const int perDay = plan.GetSubUnitsPerDay();
  if (perDay <= 1) {
    // With a 480-minute day, 7200 tenths are 720 minutes and show as 1.50 days. A working day of
    // zero minutes shows 0 instead of dividing by it.
    const double days = minutesPerDay > 0 ? static_cast<double>(minutes) / minutesPerDay : 0.0;
    return Format(LoadResString(kStrDays), plan.FormatNumber(days, kNumberStyleFixed, 2));
  }
  if (perDay == 96)
    return Format(LoadResString(kStrMins), plan.FormatNumber(static_cast<double>(minutes), kNumberStyleFixed, 0));
  return Format(LoadResString(kStrHours), plan.FormatNumber(static_cast<double>(minutes) / 60.0, kNumberStyleFixed, 2));
}

}  // namespace

std::string MspFinalTaskId(long number) { return Format("%05ld", number); }

// Code 0 and unknown codes fall to the default and return type -1 with no date.
MspConstraint ConvertMspConstraint(int storedType, int date) {
  MspConstraint constraint;
  // Type and date are set together or not at all: code 5 with date 0 leaves type -1 and only
  // raises dateMissing.
  const auto dated = [&](int type, bool needsDate) {
    if (needsDate && date == 0) {
      constraint.dateMissing = true;
      return;
    }
    constraint.type = type;
    constraint.date = date;
  };
  switch (storedType) {
    case 1: constraint.type = kConstraintAsLateAsPossible; break;
    case 2: dated(kConstraintMustStartOn, false); break;
    case 3: dated(kConstraintMustFinishOn, true); break;
    case 4: dated(kConstraintStartOnOrAfter, false); break;
    case 5: dated(kConstraintStartOnOrBefore, true); break;
    case 6: dated(kConstraintFinishOnOrAfter, true); break;
    case 7: dated(kConstraintFinishOnOrBefore, false); break;
    default: break;
  }
  return constraint;
}

void WarnMspRounding(CImport& run, const CBrenmoDoc& plan, const MspDatabaseState& state, unsigned int textId,
                     const std::string& name, long rawTenths, int units, bool elapsed) {
  const int perDay = plan.GetSubUnitsPerDay();
  // An elapsed day of a day plan is a calendar day, not a working day.
  const int dayMinutes = elapsed ? kMinutesPerCalendarDay : state.minutesPerDay;
  // Converts the stored units back and compares them with the raw value, so only a real loss
  // warns. In a day plan of 480 minutes, 7200 tenths held as 2 units come back as 9600, and the
  // warning shows 1.50 and 2.00 days.
  const long held = MSPDurationFromUnits(units, dayMinutes, perDay);
  if (held == rawTenths) return;
  run.AddWarning(Format(LoadResString(textId), name, MspDurationWarningText(plan, rawTenths, dayMinutes),
                        MspDurationWarningText(plan, held, dayMinutes)));
}

}  // namespace quel
