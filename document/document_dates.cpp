// The document's date services and date settings, forwarded to PlanDates.
#include <array>
#include <string>

#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/plan_settings_profile.h"
#include "model/dates/plan_dates.h"
#include "platform/profile/profile.h"
#include "model/dates/time_axis.h"

namespace quel {

namespace {

// A new plan's axis starts this many years before the current year.
constexpr int kAxisYearsBeforeToday = 30;


}  // namespace

// Hands date text and axis questions to parts_->dates_ and fills the date settings of a plan.
// ReadConstructionDefaults takes settings from the profile, while SetUpNewPlanTimeAxis places the
// axis around the current date and sets the plan's first dates. Both write through the reference
// from Settings(), so later steps see earlier values at once.
std::string CBrenmoDoc::FormatDate(int date, bool finish) const { return parts_->dates_.FormatDate(date, finish); }

int CBrenmoDoc::GetTimeAxisLength() const { return parts_->dates_.GetTimeAxisLength(); }

int CBrenmoDoc::GetDateFormat() const { return parts_->dates_.GetDateFormat(); }

// The arguments change order on the way: PlanDates takes `finish` before the output `date`.
bool CBrenmoDoc::ParseDate(std::string_view text, int& date, bool finish) const {
  return parts_->dates_.ParseDate(text, false, finish, date);
}

int CBrenmoDoc::GetSubUnitsPerDay() const { return parts_->dates_.GetUnitsPerDay(); }

void CBrenmoDoc::ReadConstructionDefaults() {
  const SettingsReader reader(context_.GetProfile());
  PlanDateSettings& dates = parts_->dates_.Settings();

  std::array<std::string, 12> months = dates.monthNames;
  ReadShortMonthNames(reader, months, true);
  dates.SetMonthNames(months);
  ReadWeekText(reader, parts_->settings_.display);

  PlanNumberSettings numbers = parts_->numberFormat_.Settings();
  ReadConstructionOptions(reader, numbers, dates, parts_->settings_);
  // The reader worked on a copy, so it must be stored before the separators are checked, or the
  // old ones would be checked.
  parts_->numberFormat_.SetSettings(numbers);
  parts_->numberFormat_.CheckNumberSeparators();

  ReadRiskWarnings(reader, parts_->settings_.risk);
}

void CBrenmoDoc::SetUpNewPlanTimeAxis() {
  PlanDateSettings& dates = parts_->dates_.Settings();
  if (const Profile* profile = context_.GetProfile(); profile != nullptr) {
    const int startMinutes = profile->GetProfileInt("DayHourFormat", "nStartTimeMinutes", 0);
    // Accepts 0 to 1439; 1440 or a negative value leaves the setting as it was. A missing entry
    // reads as 0, midnight.
    if (startMinutes >= 0 && startMinutes < kMinutesPerDay) dates.nStartTimeMinutes = startMinutes;
    const int units = profile->GetProfileInt("DayHourFormat", "numOfSubUnits", 1);
    if (IsPlanUnitsPerDay(units)) dates.numOfSubUnits = units;
  }

  // The axis starts on the 1st of the current month, 30 years back.
  const OleDateTime now = OleDateTime::FromTimePoint(context_.Clock().Now(), true);
  const int year = now.GetYear();
  const int month = now.GetMonth();
  const int day = now.GetDay();
  dates.timeAxisStartYear = year - kAxisYearsBeforeToday;
  dates.timeAxisStartMonth = month;
  // Uses the units per day chosen above, so it has to follow the profile part.
  parts_->dates_.SetTimeAxisEnd(dates.timeAxisStartYear, dates.timeAxisStartMonth, parts_->dates_.GetUnitsPerDay());

  // Start, data date and cash-flow start are today; no finish yet.
  int today = 0;
  parts_->dates_.PartsToDateChecked(year, month, day, 0, today);
  parts_->planInfo_.StartDate = today;
  parts_->planInfo_.TimeNow = today;
  parts_->planInfo_.DCFStartDate = today;
  // One period before the start, so the calculated finish lies ahead of no work: a start of 100
  // gives 99.
  parts_->planInfo_.FinishDateCalculated = today - 1;
  dates.dataDate = today;
}

}  // namespace quel
