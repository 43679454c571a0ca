#include "document/options/plan_options.h"

#include <charconv>
#include <optional>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/string_ids.h"
#include "scheduling/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/dates/time_axis.h"
#include "model/dates/plan_number_format.h"
#include "model/string_ids.h"

namespace quel {

namespace {

constexpr int kEditErrorPriorityRange = 13;
constexpr int kEditErrorDefaultTaskId = 27;
constexpr int kEditErrorStartWeekZero = 28;
constexpr int kStartTimeStep = 30;
constexpr int kStartWeekMinimum = -32000;
constexpr int kStartWeekMaximum = 4000;
constexpr int kCurrencyDecimalsMaximum = 6;

bool IsLetter(char32_t c) {
  if (c < 128) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return ToUpperChar(c) != ToLowerChar(c);
}

std::optional<int> ReadWholeNumber(std::string_view text) {
  const std::string trimmed = Trim(text);
  int value = 0;
  const char* end = trimmed.data() + trimmed.size();
  const auto [at, error] = std::from_chars(trimmed.data(), end, value);
  if (trimmed.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

std::string MethodName(int method) {
  return GetToken(LoadResString(kStrCriticalityMethods), method == 1 ? 1 : 0, U'#');
}

// The label before a float limit, with a blank after it.
std::string LimitLabel(unsigned int text, int method) {
  std::string label = Format(LoadResString(text), MethodName(method));
  label.push_back(' ');
  return label;
}

PromptResult ShowOptionsMessage(ApplicationContext& context, unsigned int text,
                                PromptButtons buttons = PromptButtons::Ok) {
  return ShowDocumentMessage(context, LoadResString(text), buttons, PromptIcon::Warning,
                             buttons == PromptButtons::YesNo ? PromptResult::No : PromptResult::Ok)
      .result;
}

}  // namespace

COptionsPlan::COptionsPlan(CBrenmoDoc& plan) : plan_(plan) {
  const PlanSettings& settings = plan.Settings();
  const PlanDateSettings& dates = plan.GetDates().Settings();
  const PlanNumberSettings& numbers = plan.GetNumberFormat().Settings();
  PlanOptionsEdit& e = edit_;
  e.dateFormat = dates.m_eDateFormat;
  e.timeFormat = dates.m_eDateTimeFormat;
  e.addAsterisks = settings.display.m_bAddAsterisksToDates;
  e.addA = settings.display.m_bAddAToDates;
  e.startWeek = settings.display.m_nStartWeek;
  e.weekDay = settings.display.m_nWeekDay;
  e.fiscalStartMonth = settings.display.m_nFiscalStartMonth;
  e.monthTexts = dates.monthNames;
  e.weekText = settings.display.m_strWeekText;
  e.durFormat = settings.display.m_eDurFormat;
  e.showLabel = settings.display.m_bDurShowLabel;
  e.showSubUnit = settings.display.m_bDurShowSubUnit;
  e.durDecimals = settings.display.m_nDurDecimals;
  e.hoursPerDay = dates.m_dHoursPerDay;
  e.daysPerWeek = settings.display.m_dDaysPerWeek;
  e.useCalendarTimePeriods = settings.display.m_bUseCalendarTimePeriods;
  e.defaultStartMinutes = dates.DefaultStartTimeMins - dates.DefaultStartTimeMins % kStartTimeStep;
  e.currency = numbers.currencySymbol;
  e.currencyPlacement = numbers.currencyPosition;
  e.currencyDecimals = numbers.costDecimals;
  e.decimalSymbol = numbers.decimalSymbol;
  e.thousandsSeparator = numbers.thousandsSeparator;
  e.enteredPComUpdatesRDUR = settings.options.EnteredPComUpdatesRDUR;
  e.linkMLtoRemDur = settings.risk.m_bLinkMLtoRemDur;
  e.linkMLtoResAss = settings.risk.m_bLinkMLtoResAss;
  e.linkMLtoSubRes = settings.risk.m_bLinkMLtoSubRes;
  e.defaultTask = settings.defaultTask;
  e.progressOverride = !settings.options.RetainedLogic;
  e.actualStartForSS = settings.options.UseActualStartForSS;
  e.lagCalendars = {settings.options.SSLinkCalType, settings.options.SFLinkCalType, settings.options.FSLinkCalType,
                    settings.options.FFLinkCalType};
  e.stretch = settings.options.MinimiseStretch;
  e.zeroDurationHammocks = settings.options.MinimiseHammocks;
  e.criticalityMethod = settings.options.CriticalityMethod;
  e.criticalFloat = settings.options.CriticalFloat;
  e.veryCriticalFloat = settings.options.VeryCriticalFloat;
}

ApplicationContext& COptionsPlan::Context() const { return plan_.Context(); }

int COptionsPlan::StepStartWeek(int previous, int stepped) {
  if (stepped != 0) return stepped;
  return previous > 0 ? -1 : 1;
}

bool COptionsPlan::IsMonthText(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 1;
    if (!IsLetter(DecodeUtf8At(text, at, &length))) return false;
    at += length;
  }
  return true;
}

bool COptionsPlan::CheckMonthText(std::string_view text) const {
  if (IsMonthText(text)) return true;
  ShowOptionsMessage(Context(), kStrMonthTextLetters);
  return false;
}

std::string COptionsPlan::SubUnitCaption(int durFormat) {
  return GetToken(LoadResString(kStrSubUnitNames), durFormat, U'#');
}

std::string COptionsPlan::DurationExample() const {
  if (edit_.daysPerWeek < 1.0 || edit_.daysPerWeek > 7.0 || edit_.hoursPerDay < 1.0 || edit_.hoursPerDay > 24.0)
    return {};
  const int units = plan_.GetDates().GetUnitsPerDay();
  const int subUnits = units == 96 ? 117 : units == 24 ? 29 : 13;
  return plan_.BuildDurationText(subUnits, edit_.durFormat, edit_.showLabel, edit_.showSubUnit, edit_.durDecimals,
                                 edit_.hoursPerDay, edit_.daysPerWeek);
}

bool COptionsPlan::StartTimeShowsMinutes() const { return plan_.GetDates().GetUnitsPerDay() == 96; }

void COptionsPlan::SetStartTime(int hour, int minute) {
  edit_.defaultStartMinutes = hour * 60 + minute - minute % kStartTimeStep;
}

int COptionsPlan::FinishMinutes() const {
  return edit_.defaultStartMinutes + static_cast<int>(edit_.hoursPerDay * 60.0);
}

std::string COptionsPlan::FinishTimeText() const {
  const int finish = FinishMinutes();
  return Format("%d : %02d", finish / 60, finish % 60);
}

bool COptionsPlan::SetDefaultTaskId(std::string_view text, std::string* shown) {
  DefaultTaskIdTemplate id;
  if (!ParseDefaultTaskId(text, id)) {
    ShowEditError(Context(), kEditErrorDefaultTaskId, true);
    return false;
  }
  PlanDefaultTask& task = edit_.defaultTask;
  task.ID = id.text;
  task.IdPrefix = id.prefix;
  task.IdNumber = id.number;
  task.IdDigits = id.digits;
  task.IdIncrement = id.increment;
  if (shown != nullptr) *shown = id.text;
  return true;
}

bool COptionsPlan::SetDefaultTaskDuration(std::string_view text, std::string* shown) {
  std::string typed(text);
  const std::optional<int> subUnits = plan_.DurationTextToSubUnits(typed, false, true);
  if (!subUnits) return false;
  edit_.defaultTask.RemainingDuration = *subUnits;
  if (shown != nullptr) *shown = DefaultTaskDurationText();
  return true;
}

std::string COptionsPlan::DefaultTaskDurationText() const {
  return plan_.FormatDuration(edit_.defaultTask.RemainingDuration, false);
}

bool COptionsPlan::SetDefaultTaskPriority(std::string_view text) {
  const std::optional<int> priority = ReadWholeNumber(text);
  if (!priority || *priority < 0 || *priority > 100) {
    ShowEditError(Context(), kEditErrorPriorityRange, true);
    return false;
  }
  edit_.defaultTask.Priority = *priority;
  return true;
}

std::vector<PlanOptionsChoice> COptionsPlan::CalendarChoices() const {
  std::vector<PlanOptionsChoice> choices{{LoadResString(kStrNoCalendar), -1}};
  int index = 0;
  for (std::string& name : plan_.GetCalendarNames()) choices.push_back({std::move(name), index++});
  return choices;
}

std::vector<PlanOptionsChoice> COptionsPlan::LagCalendarChoices() const {
  const std::string words = LoadResString(kStrLinkCalendarWords);
  std::vector<PlanOptionsChoice> choices{{GetToken(words, 0, U'#'), kLagCalendarNone},
                                         {GetToken(words, 1, U'#'), kLagCalendarSuccessor},
                                         {GetToken(words, 2, U'#'), kLagCalendarPredecessor}};
  int code = 1;
  for (std::string& name : plan_.GetCalendarNames()) choices.push_back({std::move(name), code++});
  return choices;
}

void COptionsPlan::ResetLagCalendars() {
  edit_.lagCalendars = {kLagCalendarPredecessor, kLagCalendarPredecessor, kLagCalendarSuccessor,
                        kLagCalendarSuccessor};
}

std::string COptionsPlan::CriticalLabel(int method) { return LimitLabel(kStrCriticalWhen, method); }

std::string COptionsPlan::VeryCriticalLabel(int method) { return LimitLabel(kStrVeryCriticalWhen, method); }

void COptionsPlan::SetCriticalFloat(int value) {
  edit_.criticalFloat = value;
  if (edit_.criticalFloat < edit_.veryCriticalFloat) edit_.veryCriticalFloat = edit_.criticalFloat;
}

void COptionsPlan::SetVeryCriticalFloat(int value) {
  edit_.veryCriticalFloat = value;
  if (edit_.veryCriticalFloat > edit_.criticalFloat) edit_.criticalFloat = edit_.veryCriticalFloat;
}

PlanOptionsVerdict COptionsPlan::CheckOk() {
  ApplicationContext& context = Context();
  const auto refuse = [](PlanOptionsPage page, PlanOptionsField focus, bool showPage = true) {
    return PlanOptionsVerdict{false, page, focus, showPage};
  };
  const auto outOfRange = [&context](int minimum, int maximum) {
    ShowDocumentMessage(context, Format(LoadResString(kStrIntegerRange), minimum, maximum));
  };
  if (edit_.currencyDecimals < 0 || edit_.currencyDecimals > kCurrencyDecimalsMaximum) {
    outOfRange(0, kCurrencyDecimalsMaximum);
    return refuse(PlanOptionsPage::Currency, PlanOptionsField::CurrencyDecimals);
  }
  if (edit_.startWeek < kStartWeekMinimum || edit_.startWeek > kStartWeekMaximum) {
    outOfRange(kStartWeekMinimum, kStartWeekMaximum);
    return refuse(PlanOptionsPage::Date, PlanOptionsField::StartWeek);
  }
  if (edit_.startWeek == 0) {
    ShowEditError(context, kEditErrorStartWeekZero, true);
    return refuse(PlanOptionsPage::Date, PlanOptionsField::StartWeek);
  }
  if (edit_.hoursPerDay < 1.0 || edit_.hoursPerDay > 24.0) {
    ShowOptionsMessage(context, kStrHoursPerDayRange);
    return refuse(PlanOptionsPage::Time, PlanOptionsField::HoursPerDay);
  }
  if (edit_.daysPerWeek < 1.0 || edit_.daysPerWeek > 7.0) {
    ShowOptionsMessage(context, kStrDaysPerWeekRange);
    return refuse(PlanOptionsPage::Time, PlanOptionsField::DaysPerWeek);
  }
  if (FinishMinutes() > kMinutesPerDay) {
    ShowOptionsMessage(context, kStrFinishTimeLate);
    return refuse(PlanOptionsPage::Time, PlanOptionsField::StartTime);
  }
  if (edit_.decimalSymbol.empty()) {
    ShowOptionsMessage(context, kStrNoDecimalSymbol);
    edit_.decimalSymbol.assign(1, '.');
    return refuse(PlanOptionsPage::Currency, PlanOptionsField::DecimalSymbol);
  }
  if (edit_.decimalSymbol == edit_.thousandsSeparator) {
    ShowOptionsMessage(context, kStrSeparatorsSame);
    return refuse(PlanOptionsPage::Currency, PlanOptionsField::DecimalSymbol);
  }
  for (std::size_t a = 0; a < edit_.monthTexts.size(); ++a) {
    for (std::size_t b = a + 1; b < edit_.monthTexts.size(); ++b) {
      if (!EqualsNoCase(edit_.monthTexts[a], edit_.monthTexts[b])) continue;
      if (ShowOptionsMessage(context, kStrMonthNamesSame, PromptButtons::YesNo) == PromptResult::Yes)
        return refuse(PlanOptionsPage::Date, PlanOptionsField::None, false);
      return {true};
    }
  }
  return {true};
}

}  // namespace quel
