/*
 * Overlays plan settings with values stored in a user profile, one function per section or group
 * of keys. SettingsReader does the lookups: it passes the current value as the default, so a
 * missing key or a null profile normally leaves the setting alone. The section functions therefore
 * expect structs that already hold sensible values, and when two of them read into the same field,
 * the later call wins if its key is present and accepted. Dates, day starts, hours and days per
 * week are range-checked on a local copy before they are stored.
 */
#include "document/plan_settings_profile.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/text.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "platform/profile/profile.h"
#include "model/dates/time_axis.h"

namespace quel {

namespace {

// Read as the default of scaled values, so that a missing key leaves the
// real exactly as it was instead of rounding it to the scale.
constexpr int kMissing = INT_MIN;

// Highest accepted value of m_eDateTimeFormat; the lowest is 0.
constexpr int kMaxDateTimeFormat = 2;

bool ValidDateFormat(int format) { return format >= 0 && format <= kLastDateFormat; }

// Reads into a copy, so a stored format outside 0 to kLastDateFormat is dropped and the plan keeps
// the format it had. Two sections feed the same field through this function.
void ReadDateFormat(const SettingsReader& reader, std::string_view section, std::string_view key,
                    PlanDateSettings& dates) {
  int format = dates.m_eDateFormat;
  reader.Int(section, key, format);
  if (ValidDateFormat(format)) dates.m_eDateFormat = format;
}

// Accepts 0 up to kMinutesPerDay - 1; a stored value of kMinutesPerDay or a negative one leaves
// the day start as it was.
void ReadDayStart(const SettingsReader& reader, std::string_view section, std::string_view key,
                  PlanDateSettings& dates) {
  int minutes = dates.DefaultStartTimeMins;
  reader.Int(section, key, minutes);
  if (minutes >= 0 && minutes < kMinutesPerDay) dates.DefaultStartTimeMins = minutes;
}

}  // namespace

// ---- SettingsReader ----

bool SettingsReader::TryInt(std::string_view section, std::string_view key, int& value) const {
  // Without a profile the lookup counts as a missing key, so callers need no null check of their
  // own.
  if (profile_ == nullptr) return false;
  const int stored = profile_->GetProfileInt(section, key, kMissing);
  // A key that really holds INT_MIN cannot be told from a missing one and is treated as missing.
  // In both cases value is left untouched.
  if (stored == kMissing) return false;
  value = stored;
  return true;
}

void SettingsReader::Int(std::string_view section, std::string_view key, int& value) const {
  // The current value doubles as the default, which is how a missing key keeps it.
  if (profile_ != nullptr) value = profile_->GetProfileInt(section, key, value);
}

void SettingsReader::Bool(std::string_view section, std::string_view key, bool& value) const {
  // Flags are stored as numbers, and any number other than 0 reads as true.
  if (profile_ != nullptr) value = profile_->GetProfileInt(section, key, value ? 1 : 0) != 0;
}

void SettingsReader::Colour(std::string_view section, std::string_view key, ColourRef& value) const {
  if (profile_ != nullptr) {
    // Colours are stored as plain integers too, so the current colour goes through int to serve as
    // the default and the result is cast back.
    value = static_cast<ColourRef>(profile_->GetProfileInt(section, key, static_cast<int>(value)));
  }
}

void SettingsReader::Text(std::string_view section, std::string_view key, std::string& value) const {
  if (profile_ != nullptr) value = profile_->GetProfileString(section, key, value);
}

// The profile holds such reals as integers multiplied by the scale: 85500 with scale 1000 reads as
// 85.5. The scale must not be 0. Going through TryInt instead of Int is what lets a missing key
// leave value bit for bit the same.
void SettingsReader::ScaledReal(std::string_view section, std::string_view key, int scale, double& value) const {
  int stored = 0;
  // Both operands are converted first, since an integer division would turn 75 / 10 into 7 instead
  // of 7.5.
  if (TryInt(section, key, stored)) value = static_cast<double>(stored) / static_cast<double>(scale);
}

// Same as ScaledReal with a scale of 1: the stored integer is the value, and a missing key changes
// nothing.
void SettingsReader::WholeReal(std::string_view section, std::string_view key, double& value) const {
  int stored = 0;
  if (TryInt(section, key, stored)) value = static_cast<double>(stored);
}

// ---- Sections ----

void ReadRiskWarnings(const SettingsReader& reader, PlanRiskSettings& risk) {
  struct Warning {
    std::string_view key;
    int bit;
  };
  // Ties each profile key to its bit in the mask. A new warning needs a row here as well as a
  // constant in the header.
  constexpr Warning kWarnings[] = {{"MLNotSame", kRiskWarnMostLikelyNotSame},
                                   {"OutOfRange", kRiskWarnOutOfRange},
                                   {"TaskComplete", kRiskWarnTaskComplete},
                                   {"PertShape", kRiskWarnPertShape}};
  for (const Warning& warning : kWarnings) {
    // The present state of the bit is the default, so a missing key keeps it.
    bool on = (risk.m_nRiskWarnings & warning.bit) != 0;
    reader.Bool(kRiskWarningsSection, warning.key, on);
    // Touches only this warning's bit: a mask of 15 with OutOfRange stored as 0 becomes 13, and
    // the other three bits stay set.
    risk.m_nRiskWarnings = on ? (risk.m_nRiskWarnings | warning.bit) : (risk.m_nRiskWarnings & ~warning.bit);
  }
}

// Month names are read over the ones already in the array, so the caller fills it with defaults
// first.
void ReadShortMonthNames(const SettingsReader& reader, std::array<std::string, 12>& names, bool cutToThree) {
  for (std::size_t month = 0; month < names.size(); ++month) {
    std::string name = names[month];
    // Keys count from 1 while the array counts from 0: names[0] is read from "Month1" and
    // names[11] from "Month12".
    reader.Text(kShortMonthNamesSection, "Month" + std::to_string(month + 1), name);
    // The cut also applies to a default that no key replaced, so with cutToThree a preset
    // "September" ends up as "Sep" even without a profile.
    names[month] = cutToThree ? Utf16Left(name, 3) : name;
  }
}

// With no stored word the text already in display stays, which for built-in settings is the one
// from the string table.
void ReadWeekText(const SettingsReader& reader, PlanDisplaySettings& display) {
  reader.Text(kTimescaleTextSection, "WeekText", display.m_strWeekText);
}

// Reads a small selection of settings, several of which ReadOptionsSection, ReadDateSettings and
// ReadRiskSettings also read. The order in which a caller runs them thus decides which value
// remains.
void ReadConstructionOptions(const SettingsReader& reader, PlanNumberSettings& numbers, PlanDateSettings& dates,
                             PlanSettings& settings) {
  reader.Text(kOptionsSection, "ThousandsSeperator", numbers.thousandsSeparator);
  reader.Text(kOptionsSection, "DecimalPoint", numbers.decimalSymbol);
  ReadDateFormat(reader, kOptionsSection, "DateFormat", dates);
  reader.Bool(kOptionsSection, "EnteredPComUpdatesRDUR", settings.options.EnteredPComUpdatesRDUR);

  // This key holds a choice, not a lag calendar code: 0 means the successor's calendar and any
  // other number the predecessor's. The local starts at 0 instead of the current setting, so a
  // missing key or a null profile still sets FSLinkCalType to kLagCalendarSuccessor, replacing
  // what was there.
  int finishToStartChoice = 0;
  reader.Int(kOptionsSection, "m_nFSLinkCalType", finishToStartChoice);
  settings.options.FSLinkCalType = finishToStartChoice == 0 ? kLagCalendarSuccessor : kLagCalendarPredecessor;

  // The seed is kept as a 64-bit value whose high half is zero.
  int seed = static_cast<int>(static_cast<std::uint32_t>(settings.risk.m_nUserSeed));
  reader.Int("risk", "userseed", seed);
  // The cast to 32 bits has to come before the widening; otherwise a negative stored number would
  // be sign-extended. A stored -1 becomes 4294967295.
  settings.risk.m_nUserSeed = static_cast<std::uint32_t>(seed);

  reader.Int(kJustInTimeSection, "LinkForJustInTime", settings.options.LinkForJustInTime);
}

// The separators and EnteredPComUpdatesRDUR use the same keys as in ReadConstructionOptions, so
// reading them again from the same profile gives the same result. Only the day start is
// range-checked here; the other numbers are taken as stored.
void ReadOptionsSection(const SettingsReader& reader, PlanNumberSettings& numbers, PlanDateSettings& dates,
                        PlanScheduleOptions& options) {
  reader.Text(kOptionsSection, "Currency", numbers.currencySymbol);
  reader.Text(kOptionsSection, "ThousandsSeperator", numbers.thousandsSeparator);
  reader.Text(kOptionsSection, "DecimalPoint", numbers.decimalSymbol);
  reader.Bool(kOptionsSection, "EnteredPComUpdatesRDUR", options.EnteredPComUpdatesRDUR);
  reader.Int(kOptionsSection, "CurrencyPrecision", numbers.costDecimals);
  reader.Int(kOptionsSection, "CurrencyPlacement", numbers.currencyPosition);
  // ReadTimeSettings fills the same field from a key of its own section, so the later of the two
  // calls wins when its value is accepted.
  ReadDayStart(reader, kOptionsSection, "DefaultStartTimeMins", dates);
  reader.Bool(kOptionsSection, "RetainedLogic", options.RetainedLogic);
  reader.Bool(kOptionsSection, "UseActualStartForSS", options.UseActualStartForSS);
  reader.Int(kOptionsSection, "MinimiseStretch", options.MinimiseStretch);
  reader.Bool(kOptionsSection, "MinimiseHammocks", options.MinimiseHammocks);
  reader.Int(kOptionsSection, "CriticalityMethod", options.CriticalityMethod);
  reader.Int(kOptionsSection, "CriticalFloat", options.CriticalFloat);
  reader.Int(kOptionsSection, "VeryCriticalFloat", options.VeryCriticalFloat);
  // These four keys hold lag calendar codes directly, the negative kLagCalendar constants or a
  // positive code for a named calendar. That differs from "m_nFSLinkCalType" in
  // ReadConstructionOptions, whose value is translated; if this function runs later, a stored
  // "FSLinkCalType" replaces that translation.
  reader.Int(kOptionsSection, "SSLinkCalType", options.SSLinkCalType);
  reader.Int(kOptionsSection, "SFLinkCalType", options.SFLinkCalType);
  reader.Int(kOptionsSection, "FSLinkCalType", options.FSLinkCalType);
  reader.Int(kOptionsSection, "FFLinkCalType", options.FFLinkCalType);
}

void ReadDateSettings(const SettingsReader& reader, PlanDateSettings& dates, PlanDisplaySettings& display) {
  // Same field as "DateFormat" of the options section. A format refused here leaves the one read
  // earlier in place.
  ReadDateFormat(reader, kDatesSection, "m_eDateFormat", dates);
  // Read into a copy for the same reason as the date format: only 0 to kMaxDateTimeFormat may
  // reach the plan.
  int timeFormat = dates.m_eDateTimeFormat;
  reader.Int(kDatesSection, "m_eDateTimeFormat", timeFormat);
  if (timeFormat >= 0 && timeFormat <= kMaxDateTimeFormat) dates.m_eDateTimeFormat = timeFormat;
  reader.Bool(kDatesSection, "m_bAddAsterisksToDates", display.m_bAddAsterisksToDates);
  reader.Bool(kDatesSection, "m_bAddAToDates", display.m_bAddAToDates);
  reader.Int(kDatesSection, "m_nStartWeek", display.m_nStartWeek);
  reader.Int(kDatesSection, "m_nWeekDay", display.m_nWeekDay);
  reader.Int(kDatesSection, "m_nFiscalStartMonth", display.m_nFiscalStartMonth);
}

void ReadTimeSettings(const SettingsReader& reader, PlanDateSettings& dates, PlanDisplaySettings& display) {
  // Stored in tenths of an hour, so 75 gives 7.5. The check leaves out 0 but allows 24, and a
  // refused value keeps the old hours.
  double hours = dates.m_dHoursPerDay;
  reader.ScaledReal(kTimeSection, "m_dHoursPerDay", 10, hours);
  if (hours > 0.0 && hours <= 24.0) dates.m_dHoursPerDay = hours;
  // Also in tenths: 55 gives 5.5 days. Both ends of the range count, so 10 and 70 are accepted,
  // while 5, read as 0.5, is not.
  double days = display.m_dDaysPerWeek;
  reader.ScaledReal(kTimeSection, "m_dDaysPerWeek", 10, days);
  if (days >= 1.0 && days <= 7.0) display.m_dDaysPerWeek = days;
  reader.Bool(kTimeSection, "m_bUseCalendarTimePeriods", display.m_bUseCalendarTimePeriods);
  ReadDayStart(reader, kTimeSection, "m_nDefaultStartTimeMins", dates);
  reader.Int(kTimeSection, "m_eDurFormat", display.m_eDurFormat);
  reader.Bool(kTimeSection, "m_bDurShowLabel", display.m_bDurShowLabel);
  reader.Bool(kTimeSection, "m_bDurShowSubUnit", display.m_bDurShowSubUnit);
  reader.Int(kTimeSection, "m_nDurDecimals", display.m_nDurDecimals);
}

void ReadNpvSettings(const SettingsReader& reader, PlanNpvSettings& npv) {
  // The rate is kept in thousandths of the fraction: a stored 100 gives 0.1, a yearly rate of 10
  // %.
  reader.ScaledReal(kNpvSection, "DiscountRate", 1000, npv.DiscountRate);
  reader.Int(kNpvSection, "DiscountPeriod", npv.DiscountPeriod);
  reader.Int(kNpvSection, "Direction", npv.Direction);
}

// Two members of PlanRiskSettings are left out on purpose of the storage: m_nRiskWarnings has its
// own section, read by ReadRiskWarnings, and m_bRiskShowTotals lasts only for the session.
void ReadRiskSettings(const SettingsReader& reader, PlanRiskSettings& risk) {
  const std::string_view s = kRiskSection;
  // Cutting the seed to 32 bits happens even when the key is missing, so a seed of 4294967297
  // already in the settings comes out as 1.
  int seed = static_cast<int>(static_cast<std::uint32_t>(risk.m_nUserSeed));
  reader.Int(s, "userseed", seed);
  risk.m_nUserSeed = static_cast<std::uint32_t>(seed);
  reader.Bool(s, "m_bRiskUserSeed", risk.m_bRiskUserSeed);
  reader.Int(s, "m_nRiskIterations", risk.m_nRiskIterations);
  reader.Bool(s, "m_bRiskUseConvergence", risk.m_bRiskUseConvergence);
  reader.Int(s, "m_nConvergeMethod", risk.m_nConvergeMethod);
  // The bracketed index is literally part of the key name. Tolerances are stored in thousandths,
  // so 100 gives the default 0.1; element 0 belongs to the plan finish and element 1 to the cost.
  reader.ScaledReal(s, "m_dRiskConvergenceTol[0]", 1000, risk.m_dRiskConvergenceTol[0]);
  reader.ScaledReal(s, "m_dRiskConvergenceTol[1]", 1000, risk.m_dRiskConvergenceTol[1]);
  reader.Int(s, "m_nRiskConvergenceIncs[0]", risk.m_nRiskConvergenceIncs[0]);
  reader.Int(s, "m_nRiskConvergenceIncs[1]", risk.m_nRiskConvergenceIncs[1]);
  reader.Bool(s, "m_bUseLHS", risk.m_bUseLHS);
  reader.Bool(s, "m_bShowRiskViewAfterAnalysis", risk.m_bShowRiskViewAfterAnalysis);
  reader.Int(s, "m_eRiskViewType", risk.m_eRiskViewType);
  reader.Bool(s, "m_bCreateRiskWindowAfterAnalysis", risk.m_bCreateRiskWindowAfterAnalysis);
  reader.Bool(s, "m_bRiskRedrawEachIter", risk.m_bRiskRedrawEachIter);
  reader.Int(s, "m_nPercentileTSLower", risk.m_nPercentileTSLower);
  reader.Int(s, "m_nPercentileTFUpper", risk.m_nPercentileTFUpper);
  reader.Int(s, "m_nTargetPlan", risk.m_nTargetPlan);
  reader.Bool(s, "m_bCalcCrucialDur", risk.m_bCalcCrucialDur);
  reader.Bool(s, "m_bCalcCrucialCost", risk.m_bCalcCrucialCost);
  reader.Int(s, "m_nCrucDurMethod", risk.m_nCrucDurMethod);
  reader.Int(s, "m_nCrucCostMethod", risk.m_nCrucCostMethod);
  reader.Int(s, "m_eSensCalcRefValue", risk.m_eSensCalcRefValue);
  reader.Int(s, "m_eSensCalcTasksForDur", risk.m_eSensCalcTasksForDur);
  reader.Int(s, "m_nSensitivityAgainstCost", risk.m_nSensitivityAgainstCost);
  reader.Bool(s, "m_bRestoreIgnoredTasks", risk.m_bRestoreIgnoredTasks);
  reader.Bool(s, "m_bIgnoreCorrelation", risk.m_bIgnoreCorrelation);
  reader.Bool(s, "m_bSaveResInfo", risk.m_bSaveResInfo);
  reader.Bool(s, "m_bResLevel", risk.m_bResLevel);
  reader.Bool(s, "m_bGenerateNPVRiskInfo", risk.m_bGenerateNPVRiskInfo);
  reader.Bool(s, "m_bNPVRiskCashFlow", risk.m_bNPVRiskCashFlow);
  reader.Bool(s, "m_bNPVDiscountFirstPeriod", risk.m_bNPVDiscountFirstPeriod);
  reader.Bool(s, "m_bTornadoNormalizePercentage", risk.m_bTornadoNormalizePercentage);
  reader.Bool(s, "m_bLinkMLtoRemDur", risk.m_bLinkMLtoRemDur);
  reader.Bool(s, "m_bLinkMLtoResAss", risk.m_bLinkMLtoResAss);
  reader.Bool(s, "m_bLinkMLtoSubRes", risk.m_bLinkMLtoSubRes);
  reader.Int(s, "m_nPCFCollPeriod", risk.m_nPCFCollPeriod);
}

// The three axis titles have no text in the struct's own initialisers. They keep their
// string-table texts only if v comes from MakeBuiltInPlanSettings or was otherwise filled before
// this call.
void ReadRiskViewSettings(const SettingsReader& reader, RiskViewSettings& v) {
  const std::string_view s = kRiskViewSection;
  reader.Int(s, "m_nRiskViewHANumBars", v.m_nRiskViewHANumBars);
  reader.Text(s, "m_strVARText", v.m_strVARText);
  reader.Text(s, "m_strVALText", v.m_strVALText);
  reader.Text(s, "m_strHAText", v.m_strHAText);
  reader.Bool(s, "m_bVARShow", v.m_bVARShow);
  reader.Bool(s, "m_bVALShow", v.m_bVALShow);
  reader.Int(s, "m_nVARpcentScaleIncrement", v.m_nVARpcentScaleIncrement);
  reader.Int(s, "m_nVARpcentNumValues", v.m_nVARpcentNumValues);
  reader.Int(s, "m_nVALUserIncrement", v.m_nVALUserIncrement);
  reader.Bool(s, "m_bVALUseSelectedIncrement", v.m_bVALUseSelectedIncrement);
  reader.Int(s, "m_nVALDisplayMode", v.m_nVALDisplayMode);
  reader.Int(s, "m_nAllAxisLineThickness", v.m_nAllAxisLineThickness);
  reader.Colour(s, "m_rgbAllAxisLineColour", v.m_rgbAllAxisLineColour);
  reader.Bool(s, "m_bCostUserUnitsPerBarOverride", v.m_bCostUserUnitsPerBarOverride);
  reader.Int(s, "m_nCostUserUnitsPerBar", v.m_nCostUserUnitsPerBar);
  reader.Bool(s, "m_bPFUserUnitsPerBarOverride", v.m_bPFUserUnitsPerBarOverride);
  reader.Int(s, "m_nPFUserUnitsPerBar", v.m_nPFUserUnitsPerBar);
  reader.Bool(s, "m_bPSUserUnitsPerBarOverride", v.m_bPSUserUnitsPerBarOverride);
  reader.Int(s, "m_nPSUserUnitsPerBar", v.m_nPSUserUnitsPerBar);
  reader.Int(s, "m_nBarGapPercent", v.m_nBarGapPercent);
  reader.Colour(s, "m_rgbBarFillColour", v.m_rgbBarFillColour);
  reader.Int(s, "m_nBarFill", v.m_nBarFill);
  reader.Int(s, "m_nBarBorderThickness", v.m_nBarBorderThickness);
  reader.Colour(s, "m_rgbBarLineColour", v.m_rgbBarLineColour);
  reader.Bool(s, "m_bShowCumulative", v.m_bShowCumulative);
  reader.Int(s, "m_nCumLineThickness", v.m_nCumLineThickness);
  reader.Colour(s, "m_rgbCumLineColour", v.m_rgbCumLineColour);
  reader.Bool(s, "m_bShowFreqDist", v.m_bShowFreqDist);
  // The whole-number key first; the key with decimals wins when present.
  reader.WholeReal(s, "m_nPercentileHilight", v.m_dPercentileHilight);
  // With 85 under the first key and 85500 under this one the result is 85.5; with this key
  // missing, the 85 stays. Swapping the two reads would let the whole number overwrite the
  // decimals.
  reader.ScaledReal(s, "m_dPercentileHilight", 1000, v.m_dPercentileHilight);
  reader.Bool(s, "m_bDisplayHilighter", v.m_bDisplayHilighter);
  reader.Colour(s, "m_rgbHilighter", v.m_rgbHilighter);
  reader.Int(s, "m_nHilighterWidth", v.m_nHilighterWidth);
  reader.Bool(s, "m_bHiliterPrefShow", v.m_bHiliterPrefShow);
  reader.Colour(s, "m_rgbHiliterPref", v.m_rgbHiliterPref);
  reader.Int(s, "m_nHiliterPrefLineWidth", v.m_nHiliterPrefLineWidth);
  reader.Bool(s, "m_bHiliterTargetShow", v.m_bHiliterTargetShow);
  reader.Colour(s, "m_rgbHiliterTarget", v.m_rgbHiliterTarget);
  reader.Int(s, "m_nHiliterTargetLineWidth", v.m_nHiliterTargetLineWidth);
}

void ReadTornadoViewSettings(const SettingsReader& reader, TornadoViewSettings& t) {
  const std::string_view s = kTornadoViewSection;
  // Four keys end in a backslash and the letter t; that is how they are stored.
  reader.Int(s, "m_nTornadoNumTasksToDisplay\\t", t.m_nTornadoNumTasksToDisplay);
  reader.Bool(s, "m_bTornadoShowPercText", t.m_bTornadoShowPercText);
  reader.Colour(s, "m_rgbTornadoBars", t.m_rgbTornadoBars);
  reader.Int(s, "m_nTornadoBarFill", t.m_nTornadoBarFill);
  reader.Int(s, "m_nTornadoBarHeight", t.m_nTornadoBarHeight);
  reader.Colour(s, "m_rgbTornadoBarOutside", t.m_rgbTornadoBarOutside);
  reader.Int(s, "m_nTornadoPenWidth", t.m_nTornadoPenWidth);
  reader.Int(s, "m_nTornadoBarVal", t.m_nTornadoBarVal);
  reader.Int(s, "m_nTornadoTaskTypesToShow\\t", t.m_nTornadoTaskTypesToShow);
  reader.Bool(s, "m_bTornadoShowTopNumTasks\\t", t.m_bTornadoShowTopNumTasks);
  reader.Bool(s, "m_bTornadoShowValsHigherThan", t.m_bTornadoShowValsHigherThan);
  reader.Int(s, "m_nTornadoValTasksToDisplay\\t", t.m_nTornadoValTasksToDisplay);
  reader.Int(s, "m_nTornadoLayout", t.m_nTornadoLayout);
  reader.Bool(s, "m_bTornadoShowYAxis", t.m_bTornadoShowYAxis);
  reader.Int(s, "m_nTornadoDecPlaces", t.m_nTornadoDecPlaces);
  reader.Int(s, "m_nTornadoNameDesc", t.m_nTornadoNameDesc);
  reader.Bool(s, "m_bTornadoIgnoreNegs", t.m_bTornadoIgnoreNegs);
}

// Returns true when an ID template could be parsed, whether it came from the profile or was
// already in the task. It does not tell whether any key was found.
bool ReadDefaultTask(const SettingsReader& reader, PlanDefaultTask& task) {
  const std::string_view s = kDefaultTaskSection;
  // Works on a copy so that a template that does not parse never replaces the one in the task.
  std::string idText = task.ID;
  reader.Text(s, "ID", idText);
  DefaultTaskIdTemplate id;
  // An unusable template ends the whole read: task is unchanged, and the description, calendar and
  // other keys below are not looked up. "AB0010", without a '+', or "AB0010+0" has this effect.
  if (!ParseDefaultTaskId(idText, id)) return false;
  // The text and its parts are written together because IDs are described by both. The template is
  // stored upper-cased, so "ab0010+5" is kept as "AB0010+5".
  task.ID = id.text;
  task.IdPrefix = id.prefix;
  task.IdNumber = id.number;
  task.IdDigits = id.digits;
  task.IdIncrement = id.increment;

  // From here each key stands alone, and a missing one keeps the task's present value, for
  // instance Calendar at -1 for none.
  reader.Text(s, "Description", task.Description);
  reader.Int(s, "RemainingDuration", task.RemainingDuration);
  reader.Text(s, "WBS", task.WBS);
  reader.Text(s, "OBS", task.OBS);
  reader.Text(s, "Comment", task.Comment);
  reader.Int(s, "Calendar", task.Calendar);
  reader.Int(s, "Priority", task.Priority);
  reader.Int(s, "TaskPCNorm", task.TaskPCNorm);
  reader.Int(s, "TaskPCRoll", task.TaskPCRoll);
  return true;
}

}  // namespace quel
