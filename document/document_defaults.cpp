// Overlaying a plan's settings with the user's profile.
#include <array>
#include <string>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings_profile.h"
#include "model/plan_dates.h"

namespace {

constexpr int kInvalidDefaultTaskIdError = 27;

}  // namespace

void CBrenmoDoc::LoadPlanDefaults() {
  const SettingsReader reader(context_.GetProfile());
  PlanDateSettings& dates = dates_.Settings();

  ReadRiskWarnings(reader, settings_.risk);

  std::array<std::string, 12> months = dates.monthNames;
  ReadShortMonthNames(reader, months, false);
  dates.SetMonthNames(months);
  ReadWeekText(reader, settings_.display);

  PlanNumberSettings numbers = numberFormat_.Settings();
  ReadOptionsSection(reader, numbers, dates, settings_.options);
  numberFormat_.SetSettings(numbers);
  numberFormat_.CheckNumberSeparators();

  ReadDateSettings(reader, dates, settings_.display);
  ReadTimeSettings(reader, dates, settings_.display);
  ReadNpvSettings(reader, settings_.npv);
  ReadRiskSettings(reader, settings_.risk);
  ReadRiskViewSettings(reader, settings_.riskView);
  ReadTornadoViewSettings(reader, settings_.tornado);
  if (!ReadDefaultTask(reader, settings_.defaultTask)) {
    ShowEditError(context_, kInvalidDefaultTaskIdError, true, 0, {}, this);
  }

  // New calendars take the plan's hours per day and days per week.
  UpdateCalendarAxis();
}
