// The plan wrapper's plan option operations: number and date display, the
// scheduling options and the working-time defaults. Each option is one row
// of a table (its range, how the plan keeps it); a setter checks the range,
// stores, then runs the after-change step. None re-computes stored
// durations or dates: the working-time defaults only change how later
// entries and displays read.
#include <array>
#include <cstddef>
#include <optional>

#include "automation/binding/plan_wrapper.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/options/risk_range_date_texts.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kErrorValueOutOfRange = 5001;
constexpr int kVariantTrue = -1;
constexpr int kMinutesPerHour = 60;
constexpr int kLastLinkType = 3;

using OptionNumber = CPlanWrapper::OptionNumber;

int AsFlag(bool on) { return on ? kVariantTrue : 0; }

// One numeric option: its accepted range (none: any value), and how the
// plan reads and keeps it.
struct OptionRow {
  OptionNumber which;
  std::optional<std::array<int, 2>> range;
  int (*get)(const CBrenmoDoc&);
  void (*set)(CBrenmoDoc&, int);
};

constexpr std::array<int, 2> Range(int low, int high) { return {low, high}; }

const PlanScheduleOptions& Scheduling(const CBrenmoDoc& plan) { return plan.Settings().options; }
PlanScheduleOptions& Scheduling(CBrenmoDoc& plan) { return plan.Settings().options; }
const PlanDisplaySettings& Display(const CBrenmoDoc& plan) { return plan.Settings().display; }
PlanDisplaySettings& Display(CBrenmoDoc& plan) { return plan.Settings().display; }
const PlanDateSettings& DateSettings(const CBrenmoDoc& plan) { return plan.GetDates().Settings(); }
PlanDateSettings& DateSettings(CBrenmoDoc& plan) { return plan.GetDates().Settings(); }

// A setting of the plan's date texts: the calendar risks' range dates are
// written again in the new form.
void SetDateTextSetting(CBrenmoDoc& plan, int& setting, int value) {
  const RiskRangeDateTexts ranges(plan);
  setting = value;
  ranges.Rewrite(plan);
}

const std::array<OptionRow, 18> kOptionRows = {{
    // The plan keeps whether the symbol follows the amount.
    {OptionNumber::CurrencySymbolPrefixed, std::nullopt,
     [](const CBrenmoDoc& p) { return AsFlag(p.GetNumberFormat().Settings().currencyPosition == 0); },
     [](CBrenmoDoc& p, int v) { p.GetNumberFormat().SetCurrencyPosition(v == 0 ? 1 : 0); }},
    {OptionNumber::DecimalPlaces, Range(0, 9),
     [](const CBrenmoDoc& p) { return p.GetNumberFormat().Settings().costDecimals; },
     [](CBrenmoDoc& p, int v) { p.GetNumberFormat().SetCostDecimals(v); }},
    {OptionNumber::DateFormat, Range(0, kLastDateFormat),
     [](const CBrenmoDoc& p) { return DateSettings(p).m_eDateFormat; },
     [](CBrenmoDoc& p, int v) { SetDateTextSetting(p, DateSettings(p).m_eDateFormat, v); }},
    // The plan keeps whether retained logic is on: 0 in the enumeration.
    {OptionNumber::ScheduleProgressedTasks, Range(0, 1),
     [](const CBrenmoDoc& p) { return Scheduling(p).RetainedLogic ? 0 : 1; },
     [](CBrenmoDoc& p, int v) { Scheduling(p).RetainedLogic = v == 0; }},
    {OptionNumber::ScheduleStartToStartLags, Range(0, 1),
     [](const CBrenmoDoc& p) { return Scheduling(p).UseActualStartForSS ? 1 : 0; },
     [](CBrenmoDoc& p, int v) { Scheduling(p).UseActualStartForSS = v == 1; }},
    {OptionNumber::ScheduleStretchTasks, Range(0, 2), [](const CBrenmoDoc& p) { return Scheduling(p).MinimiseStretch; },
     [](CBrenmoDoc& p, int v) { Scheduling(p).MinimiseStretch = v; }},
    {OptionNumber::ScheduleUnlinkedHammocks, Range(0, 1),
     [](const CBrenmoDoc& p) { return Scheduling(p).MinimiseHammocks ? 1 : 0; },
     [](CBrenmoDoc& p, int v) { Scheduling(p).MinimiseHammocks = v == 1; }},
    {OptionNumber::CriticalityMethod, Range(0, 2), [](const CBrenmoDoc& p) { return Scheduling(p).CriticalityMethod; },
     [](CBrenmoDoc& p, int v) { Scheduling(p).CriticalityMethod = v; }},
    {OptionNumber::CriticalFloatLimit, std::nullopt, [](const CBrenmoDoc& p) { return Scheduling(p).CriticalFloat; },
     [](CBrenmoDoc& p, int v) { Scheduling(p).CriticalFloat = v; }},
    {OptionNumber::VeryCriticalFloatLimit, std::nullopt,
     [](const CBrenmoDoc& p) { return Scheduling(p).VeryCriticalFloat; },
     [](CBrenmoDoc& p, int v) { Scheduling(p).VeryCriticalFloat = v; }},
    {OptionNumber::TimeFormat, Range(0, 2), [](const CBrenmoDoc& p) { return DateSettings(p).m_eDateTimeFormat; },
     [](CBrenmoDoc& p, int v) { SetDateTextSetting(p, DateSettings(p).m_eDateTimeFormat, v); }},
    // 0, "the plan's default", is no unit a plan can keep.
    {OptionNumber::DurationFormat, Range(1, 3), [](const CBrenmoDoc& p) { return Display(p).m_eDurFormat; },
     [](CBrenmoDoc& p, int v) { Display(p).m_eDurFormat = v; }},
    {OptionNumber::DurationShowSubUnitLabel, std::nullopt,
     [](const CBrenmoDoc& p) { return AsFlag(Display(p).m_bDurShowLabel); },
     [](CBrenmoDoc& p, int v) { Display(p).m_bDurShowLabel = v != 0; }},
    {OptionNumber::DurationShowSubUnit, std::nullopt,
     [](const CBrenmoDoc& p) { return AsFlag(Display(p).m_bDurShowSubUnit); },
     [](CBrenmoDoc& p, int v) { Display(p).m_bDurShowSubUnit = v != 0; }},
    {OptionNumber::DurationDecimalPlaces, Range(0, 2), [](const CBrenmoDoc& p) { return Display(p).m_nDurDecimals; },
     [](CBrenmoDoc& p, int v) { Display(p).m_nDurDecimals = v; }},
    // The dialog may keep halves (7.5 hours): they read as the whole part.
    {OptionNumber::TimeHoursPerDay, Range(1, 24),
     [](const CBrenmoDoc& p) { return static_cast<int>(DateSettings(p).m_dHoursPerDay); },
     [](CBrenmoDoc& p, int v) { DateSettings(p).m_dHoursPerDay = v; }},
    {OptionNumber::TimeDaysPerWeek, Range(1, 7),
     [](const CBrenmoDoc& p) { return static_cast<int>(Display(p).m_dDaysPerWeek); },
     [](CBrenmoDoc& p, int v) { Display(p).m_dDaysPerWeek = v; }},
    // Kept in minutes; a start at half past reads as its hour.
    {OptionNumber::TimeDefaultStartTime, Range(0, 23),
     [](const CBrenmoDoc& p) { return DateSettings(p).DefaultStartTimeMins / kMinutesPerHour; },
     [](CBrenmoDoc& p, int v) { DateSettings(p).DefaultStartTimeMins = v * kMinutesPerHour; }},
}};

const OptionRow& RowOf(OptionNumber which) { return kOptionRows[static_cast<std::size_t>(which)]; }

// The plan's default lag calendar code of a link type (0 S-S ... 3 F-F).
int& LinkCalendarOf(PlanScheduleOptions& options, int linkType) {
  switch (linkType) {
    case 0: return options.SSLinkCalType;
    case 1: return options.SFLinkCalType;
    case 2: return options.FSLinkCalType;
    default: return options.FFLinkCalType;
  }
}

// Exactly one character (of any script).
bool IsOneCharacter(const std::string& text) {
  if (text.empty()) return false;
  std::size_t length = 0;
  DecodeUtf8At(text, 0, &length);
  return length == text.size();
}

}  // namespace

std::string CPlanWrapper::GetOptionText(OptionText which) const {
  const CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return {};
  const PlanNumberSettings& numbers = plan->GetNumberFormat().Settings();
  switch (which) {
    case OptionText::CurrencySymbol: return numbers.currencySymbol;
    case OptionText::ThousandsSeparator: return numbers.thousandsSeparator;
    case OptionText::DecimalSymbol: break;
  }
  return numbers.decimalSymbol;
}

bool CPlanWrapper::SetOptionText(OptionText which, const std::string& text) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (which != OptionText::CurrencySymbol) {
    // Numbers are read by these two: an empty or shared one would misread every number of the plan.
    const OptionText other =
        which == OptionText::DecimalSymbol ? OptionText::ThousandsSeparator : OptionText::DecimalSymbol;
    if (!IsOneCharacter(text) || text == GetOptionText(other))
      return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  }
  return StoreAndAfterChange([&](CBrenmoDoc& open) {
    PlanNumberFormat& numbers = open.GetNumberFormat();
    switch (which) {
      case OptionText::CurrencySymbol: numbers.SetCurrencySymbol(text); return;
      case OptionText::ThousandsSeparator: numbers.SetThousandsSeparator(text); break;
      case OptionText::DecimalSymbol: numbers.SetDecimalSymbol(text); break;
    }
    // Whether the plan reads numbers in the user's regional form follows the separators.
    open.CheckNumberSeparators();
  });
}

int CPlanWrapper::GetOptionNumber(OptionNumber which) const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? RowOf(which).get(*plan) : 0;
}

bool CPlanWrapper::SetOptionNumber(OptionNumber which, int value) {
  const OptionRow& row = RowOf(which);
  if (row.range && (value < (*row.range)[0] || value > (*row.range)[1]))
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  return StoreAndAfterChange([&](CBrenmoDoc& plan) { row.set(plan, value); });
}

bool CPlanWrapper::GetDefaultLinkCalendar(int linkType, std::string& text) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (linkType < 0 || linkType > kLastLinkType) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  text = plan->LagCalendarToText(LinkCalendarOf(plan->Settings().options, linkType));
  return true;
}

bool CPlanWrapper::SetDefaultLinkCalendar(int linkType, const std::string& text) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (linkType < 0 || linkType > kLastLinkType) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  const int code = plan->LagCalendarFromText(text);
  // The text must name a calendar exactly as the plan spells it.
  if (plan->LagCalendarToText(code) != text) return Refuse(kErrorCalendarMissing, kStrAutomationCalendarMissing);
  // "<Default>" would send the links of that type back to this very setting.
  if (code == 0) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  return StoreAndAfterChange([&](CBrenmoDoc& open) { LinkCalendarOf(open.Settings().options, linkType) = code; });
}

}  // namespace quel
