// Overlaying a plan's settings with the user's profile.
#include <array>
#include <string>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/plan_settings_profile.h"
#include "model/dates/plan_dates.h"

namespace quel {

namespace {

// Moves defaults from the profile into the plan's settings, and the default task between its two
// forms, the settings and a task record. LoadPlanDefaults reads the sections, then updates the
// calendar axis and the record. ApplyDefaultTaskSettings and TakeDefaultTaskSettingsFromRecord
// copy in opposite directions, so the one called last decides the shared fields.
constexpr int kInvalidDefaultTaskIdError = 27;

}  // namespace

void CBrenmoDoc::LoadPlanDefaults() {
  const SettingsReader reader(context_.GetProfile());
  PlanDateSettings& dates = parts_->dates_.Settings();

  ReadRiskWarnings(reader, parts_->settings_.risk);

  std::array<std::string, 12> months = dates.monthNames;
  ReadShortMonthNames(reader, months, false);
  dates.SetMonthNames(months);
  ReadWeekText(reader, parts_->settings_.display);

  PlanNumberSettings numbers = parts_->numberFormat_.Settings();
  ReadOptionsSection(reader, numbers, dates, parts_->settings_.options);
  parts_->numberFormat_.SetSettings(numbers);
  parts_->numberFormat_.CheckNumberSeparators();

  ReadDateSettings(reader, dates, parts_->settings_.display);
  ReadTimeSettings(reader, dates, parts_->settings_.display);
  ReadNpvSettings(reader, parts_->settings_.npv);
  ReadRiskSettings(reader, parts_->settings_.risk);
  ReadRiskViewSettings(reader, parts_->settings_.riskView);
  ReadTornadoViewSettings(reader, parts_->settings_.tornado);
  if (!ReadDefaultTask(reader, parts_->settings_.defaultTask)) {
    // Loading goes on after the message, so the axis and the default task record are still brought
    // up to date.
    ShowEditError(context_, kInvalidDefaultTaskIdError, true, 0, {}, this);
  }

  // New calendars take the plan's hours per day and days per week.
  UpdateCalendarAxis();
  // Comes after ReadDefaultTask, as it copies what that call stored.
  ApplyDefaultTaskSettings();
}

// The record gets only the ID text; the prefix, number, digits and increment stay in the settings.
void CBrenmoDoc::ApplyDefaultTaskSettings() {
  const PlanDefaultTask& settings = parts_->settings_.defaultTask;
  CTask& record = parts_->records_.GetDefaultTask();
  record.ID = settings.ID;
  record.Description = settings.Description;
  record.RemainingDuration = settings.RemainingDuration;
  record.WBS = settings.WBS;
  record.OBS = settings.OBS;
  record.Comment = settings.Comment;
  record.Calendar = settings.Calendar;
  record.Priority = settings.Priority;
}

void CBrenmoDoc::TakeDefaultTaskSettingsFromRecord() {
  PlanDefaultTask& settings = parts_->settings_.defaultTask;
  CTask& record = parts_->records_.GetDefaultTask();
  DefaultTaskIdTemplate id;
  // The text and its four parts change together or not at all, so they cannot disagree after a
  // failed parse.
  if (ParseDefaultTaskId(record.ID, id)) {
    settings.ID = id.text;
    settings.IdPrefix = id.prefix;
    settings.IdNumber = id.number;
    settings.IdDigits = id.digits;
    settings.IdIncrement = id.increment;
  }
  // A record without a usable ID template takes the settings' one back.
  record.ID = settings.ID;
  // These fields are taken over even when the ID template was refused.
  settings.Description = record.Description;
  settings.RemainingDuration = record.RemainingDuration;
  settings.WBS = record.WBS;
  settings.OBS = record.OBS;
  settings.Comment = record.Comment;
  settings.Calendar = record.Calendar;
  settings.Priority = record.Priority;
}

}  // namespace quel
