// What an accepted "Plan Options" leaves behind: the plan's options, the
// profile and the application's defaults for new plans.
#include <string>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/document_shell.h"
#include "document/options/plan_options.h"
#include "document/plan_settings_profile.h"
#include "document/options/risk_range_date_texts.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

// Hours and days are kept in the profile as ten times the value.
int TimesTen(double value) { return static_cast<int>(value * 10.0); }

// Copies without checking anything, so the edit must already have passed CheckOk. Values land in
// several places: the plan's date settings, its number format, and the display, schedule, risk and
// default task parts of its settings.
void StoreIntoPlan(CBrenmoDoc& plan, const PlanOptionsEdit& e) {
  // The calendar risks' range dates are texts of the date format, its month
  // names included: written again once the new ones are in.
  const RiskRangeDateTexts ranges(plan);
  PlanSettings& settings = plan.Settings();
  PlanDateSettings& dates = plan.GetDates().Settings();
  dates.m_eDateFormat = e.dateFormat;
  dates.m_eDateTimeFormat = e.timeFormat;
  dates.DefaultStartTimeMins = e.defaultStartMinutes;
  dates.m_dHoursPerDay = e.hoursPerDay;
  std::array<std::string, 12> months;
  // Only the first three characters of a month text are kept: "September" goes in as "Sep", while
  // a shorter text stays whole.
  for (std::size_t m = 0; m < months.size(); ++m) months[m] = Utf16Left(e.monthTexts[m], 3);
  dates.SetMonthNames(months);
  // Formats with whatever the plan holds at this moment, so the date format, the time format and
  // the month names must all be in before it. Moved above any of them, the range texts would be
  // written in a form the plan is about to leave.
  ranges.Rewrite(plan);
  PlanDisplaySettings& display = settings.display;
  display.m_bAddAsterisksToDates = e.addAsterisks;
  display.m_bAddAToDates = e.addA;
  display.m_nStartWeek = e.startWeek;
  display.m_nWeekDay = e.weekDay;
  display.m_nFiscalStartMonth = e.fiscalStartMonth;
  display.m_strWeekText = e.weekText;
  display.m_eDurFormat = e.durFormat;
  display.m_bDurShowLabel = e.showLabel;
  display.m_bDurShowSubUnit = e.showSubUnit;
  display.m_nDurDecimals = e.durDecimals;
  display.m_dDaysPerWeek = e.daysPerWeek;
  display.m_bUseCalendarTimePeriods = e.useCalendarTimePeriods;
  PlanNumberFormat& numbers = plan.GetNumberFormat();
  // The number format is changed through its setters, unlike the plain fields around it.
  numbers.SetCurrencySymbol(e.currency);
  numbers.SetCurrencyPosition(e.currencyPlacement);
  numbers.SetCostDecimals(e.currencyDecimals);
  numbers.SetDecimalSymbol(e.decimalSymbol);
  numbers.SetThousandsSeparator(e.thousandsSeparator);
  PlanScheduleOptions& options = settings.options;
  options.EnteredPComUpdatesRDUR = e.enteredPComUpdatesRDUR;
  // The edit and the plan hold opposite senses of one choice: progressOverride true stores
  // RetainedLogic false. Both writers of the defaults below turn it round in the same way.
  options.RetainedLogic = !e.progressOverride;
  options.UseActualStartForSS = e.actualStartForSS;
  // The array is indexed by LagCalendarLink, so each field must be paired with its own constant;
  // the order of the entries is S-S, S-F, F-S, F-F.
  options.SSLinkCalType = e.lagCalendars[kLagSS];
  options.SFLinkCalType = e.lagCalendars[kLagSF];
  options.FSLinkCalType = e.lagCalendars[kLagFS];
  options.FFLinkCalType = e.lagCalendars[kLagFF];
  options.MinimiseStretch = e.stretch;
  options.MinimiseHammocks = e.zeroDurationHammocks;
  options.CriticalityMethod = e.criticalityMethod;
  options.CriticalFloat = e.criticalFloat;
  options.VeryCriticalFloat = e.veryCriticalFloat;
  settings.risk.m_bLinkMLtoRemDur = e.linkMLtoRemDur;
  settings.risk.m_bLinkMLtoResAss = e.linkMLtoResAss;
  settings.risk.m_bLinkMLtoSubRes = e.linkMLtoSubRes;
  settings.defaultTask = e.defaultTask;
  // Takes no argument, so the new default task has to be in the settings before this call.
  plan.ApplyDefaultTaskSettings();
}

// Brings the options the running application holds in line with the edit, for the values assigned
// here. Flags become 0 or 1 because these options are integers.
void TakeApplicationDefaults(ApplicationOptions& options, const PlanOptionsEdit& e) {
  options.minimiseStretch = e.stretch;
  options.currency = e.currency;
  options.currencyPlacement = e.currencyPlacement;
  options.currencyPrecision = e.currencyDecimals;
  options.retainedLogic = e.progressOverride ? 0 : 1;
  options.useActualStartForSS = e.actualStartForSS ? 1 : 0;
  options.minimiseHammocks = e.zeroDurationHammocks ? 1 : 0;
  options.criticalityMethod = e.criticalityMethod;
  options.criticalFloat = e.criticalFloat;
  options.veryCriticalFloat = e.veryCriticalFloat;
}

}  // namespace

// The month names come in separately because the edit keeps the texts as typed, while the caller
// passes the plan's names, already cut to three characters. The edit's values are written as they
// are, so it must have been accepted first.
void WritePlanOptionsDefaults(ApplicationContext& context, const PlanOptionsEdit& e,
                              const std::array<std::string, 12>& monthNames) {
  // Without a profile both the writing and the lag calendar message are skipped, but the
  // application's options at the end are still updated.
  Profile* profile = context.GetProfile();
  if (profile != nullptr) {
    Profile& p = *profile;
    const auto flag = [](bool on) { return on ? 1 : 0; };
    p.WriteProfileInt(kDatesSection, "m_eDateFormat", e.dateFormat);
    p.WriteProfileInt(kDatesSection, "m_bAddAsterisksToDates", flag(e.addAsterisks));
    p.WriteProfileInt(kDatesSection, "m_bAddAToDates", flag(e.addA));
    p.WriteProfileInt(kDatesSection, "m_nStartWeek", e.startWeek);
    p.WriteProfileInt(kDatesSection, "m_nWeekDay", e.weekDay);
    p.WriteProfileInt(kDatesSection, "m_nFiscalStartMonth", e.fiscalStartMonth);
    p.WriteProfileInt(kDatesSection, "m_eDateTimeFormat", e.timeFormat);
    p.WriteProfileInt(kTimeSection, "m_nDefaultStartTimeMins", e.defaultStartMinutes);
    // The profile entry is an integer, so 7.5 hours go in as 75 and whoever reads it has to divide
    // by ten. The cast cuts off anything beyond the first decimal.
    p.WriteProfileInt(kTimeSection, "m_dHoursPerDay", TimesTen(e.hoursPerDay));
    p.WriteProfileInt(kTimeSection, "m_dDaysPerWeek", TimesTen(e.daysPerWeek));
    p.WriteProfileInt(kTimeSection, "m_bUseCalendarTimePeriods", flag(e.useCalendarTimePeriods));
    p.WriteProfileInt(kTimeSection, "m_eDurFormat", e.durFormat);
    p.WriteProfileInt(kTimeSection, "m_bDurShowLabel", flag(e.showLabel));
    p.WriteProfileInt(kTimeSection, "m_bDurShowSubUnit", flag(e.showSubUnit));
    p.WriteProfileInt(kTimeSection, "m_nDurDecimals", e.durDecimals);
    // The keys count from 1 and the array from 0: index 0 is written as Month1, index 11 as
    // Month12.
    for (std::size_t m = 0; m < monthNames.size(); ++m)
      p.WriteProfileString(kShortMonthNamesSection, Format("Month%d", static_cast<int>(m) + 1), monthNames[m]);
    p.WriteProfileString(kTimescaleTextSection, "WeekText", e.weekText);
    // The key is part of the stored format. Spelled differently here, it would start a new entry
    // beside the one existing profiles already hold.
    p.WriteProfileString(kOptionsSection, "ThousandsSeperator", e.thousandsSeparator);
    p.WriteProfileString(kOptionsSection, "DecimalPoint", e.decimalSymbol);
    p.WriteProfileString(kOptionsSection, "Currency", e.currency);
    p.WriteProfileInt(kOptionsSection, "CurrencyPlacement", e.currencyPlacement);
    p.WriteProfileInt(kRiskSection, "m_bLinkMLtoRemDur", flag(e.linkMLtoRemDur));
    p.WriteProfileInt(kRiskSection, "m_bLinkMLtoResAss", flag(e.linkMLtoResAss));
    p.WriteProfileInt(kRiskSection, "m_bLinkMLtoSubRes", flag(e.linkMLtoSubRes));
    const PlanDefaultTask& task = e.defaultTask;
    p.WriteProfileString(kDefaultTaskSection, "ID", task.ID);
    p.WriteProfileString(kDefaultTaskSection, "Description", task.Description);
    p.WriteProfileString(kDefaultTaskSection, "WBS", task.WBS);
    p.WriteProfileString(kDefaultTaskSection, "OBS", task.OBS);
    p.WriteProfileString(kDefaultTaskSection, "Comment", task.Comment);
    p.WriteProfileInt(kDefaultTaskSection, "RemainingDuration", task.RemainingDuration);
    p.WriteProfileInt(kDefaultTaskSection, "Calendar", task.Calendar);
    p.WriteProfileInt(kDefaultTaskSection, "Priority", task.Priority);
    p.WriteProfileInt(kDefaultTaskSection, "TaskPCNorm", task.TaskPCNorm);
    p.WriteProfileInt(kDefaultTaskSection, "TaskPCRoll", task.TaskPCRoll);
    // Inverted as in the plan: progress override on is written as RetainedLogic 0.
    p.WriteProfileInt(kOptionsSection, "RetainedLogic", e.progressOverride ? 0 : 1);
    p.WriteProfileInt(kOptionsSection, "UseActualStartForSS", flag(e.actualStartForSS));
    p.WriteProfileInt(kOptionsSection, "MinimiseHammocks", flag(e.zeroDurationHammocks));
    p.WriteProfileInt(kOptionsSection, "CriticalityMethod", e.criticalityMethod);
    p.WriteProfileInt(kOptionsSection, "CriticalFloat", e.criticalFloat);
    p.WriteProfileInt(kOptionsSection, "VeryCriticalFloat", e.veryCriticalFloat);
    p.WriteProfileInt(kOptionsSection, "CurrencyPrecision", e.currencyDecimals);
    p.WriteProfileInt(kOptionsSection, "MinimiseStretch", e.stretch);
    p.WriteProfileInt(kOptionsSection, "EnteredPComUpdatesRDUR", flag(e.enteredPComUpdatesRDUR));
    bool specific = false;
    // Codes from 1 up are calendars of this plan, and the same number need not mean the same
    // calendar in a new plan. One such code is enough: with 2 for F-S and the usual choices for
    // the other three, none of the four is written.
    for (const int code : e.lagCalendars) specific = specific || code >= 1;
    if (specific) {
      ShowDocumentMessage(context, LoadResString(kStrLagCalendarDefaults), PromptButtons::Ok,
                          PromptIcon::Information);
    } else {
      // Written as a set or not at all, so the profile never mixes new lag calendars with earlier
      // ones. When they are left out, the entries from an earlier save stay as they were.
      p.WriteProfileInt(kOptionsSection, "SSLinkCalType", e.lagCalendars[kLagSS]);
      p.WriteProfileInt(kOptionsSection, "SFLinkCalType", e.lagCalendars[kLagSF]);
      p.WriteProfileInt(kOptionsSection, "FSLinkCalType", e.lagCalendars[kLagFS]);
      p.WriteProfileInt(kOptionsSection, "FFLinkCalType", e.lagCalendars[kLagFF]);
    }
  }
  // Stands outside the profile check, so new plans of this session get the defaults even when
  // nothing could be written.
  TakeApplicationDefaults(context.options, e);
}

// Doesn't run the checks of OK itself: the dialog must have been accepted before this is called.
// The edit is only read, and the plan is the one the dialog was opened on.
void CommitPlanOptions(COptionsPlan& dialog) {
  CBrenmoDoc& plan = dialog.Plan();
  const PlanOptionsEdit& edit = dialog.Edit();
  StoreIntoPlan(plan, edit);
  // Has to follow StoreIntoPlan, because the month names passed are read from the plan and would
  // otherwise be the ones from before the dialog.
  if (edit.useAsDefault) WritePlanOptionsDefaults(plan.Context(), edit, plan.GetDates().Settings().monthNames);
  // The recalculation starts only now, when the new hours per day, lag calendars and criticality
  // limits are in the plan. The views and the task box come last so that they show its results.
  plan.UpdateTaskLinkEnds(-1);
  plan.RunTimeAnalysis(1, 1);
  plan.SetModifiedAndUpdate(false, true, true, nullptr, 0);
  if (IPlanDocumentShell* shell = plan.GetDocumentShell(); shell != nullptr) shell->UpdateTaskBox();
}

// Also matters after Cancel: CheckOk replaces an empty symbol only in the working copy, so a plan
// that came in without one still has it empty here.
void FinishPlanOptions(CBrenmoDoc& plan) {
  PlanNumberFormat& numbers = plan.GetNumberFormat();
  if (numbers.Settings().decimalSymbol.empty()) numbers.SetDecimalSymbol(plan.Context().locale.decimalSymbol);
  // Must come after the symbol is filled in, or the flag would be judged on an empty separator.
  plan.CheckNumberSeparators();
}

}  // namespace quel
