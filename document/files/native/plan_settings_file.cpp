/*
 * Runs one sequence of exchanges for storing and loading alike: the section routines pass plan
 * fields by reference through SectionExchange, which writes them or overwrites them.
 * SerializeSettingsSections fixes the order of sections, lists and check markers, and that order
 * is the file format. Values the plan keeps in another form, such as splits, percentiles and
 * number settings, travel in a local that is filled before the exchange and applied after loading.
 * Loading writes straight into the plan, so an exception half way leaves the earlier sections in
 * place. ConvertOlderSettings runs last because it needs values from several of them.
 */
#include "document/files/native/plan_settings_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "core/dates/number_conversion.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "document/merge/merge_list_text.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_fields.h"
#include "platform/archive.h"
#include "risk/inputs/risk_percentile_entry.h"
#include "scheduling/task_split_table.h"

namespace quel {

namespace {

constexpr std::string_view kCheckModule = "plan settings";
constexpr std::string_view kSortCheckModule = "sort";
// Limits what loading keeps, not what it reads or what storing writes.
constexpr int kMaxSortKeys = 50;

// Element exchanges of the open section in the archive's direction. Loading
// leaves a setting unchanged when the section has no such element.
class SectionExchange {
 public:
  explicit SectionExchange(CValueArchive& values) : values_(values) {}

  bool Storing() const { return values_.IsStoring(); }
  void Begin(std::string_view name) { values_.BeginSection(name); }
  void End() { values_.EndSection(); }

  bool Int(int& value) { return values_.SectionInt(value); }
  // A flag travels as the integer 1 or 0, and any other non-zero number also loads as true. A plan
  // that loaded 2 therefore stores 1 the next time.
  bool Bool(bool& value) {
    int number = value ? 1 : 0;
    if (!values_.SectionInt(number)) return false;
    value = number != 0;
    return true;
  }
  bool Colour(ColourRef& value) { return values_.SectionDWord(value); }
  bool Word(std::uint16_t& value) { return values_.SectionWord(value); }
  // The archive exchanges signed numbers, so the bits are reinterpreted both ways and no value is
  // lost: the largest unsigned number travels as -1 and comes back unchanged.
  bool Int64(std::uint64_t& value) {
    auto number = static_cast<std::int64_t>(value);
    if (!values_.SectionInt64(number)) return false;
    value = static_cast<std::uint64_t>(number);
    return true;
  }
  bool Double(double& value) { return values_.SectionDouble(value); }
  bool Text(std::string& value) { return values_.SectionString(value); }
  // Takes up N elements of the section, one per entry. A missing element leaves its own entry
  // alone and does not stop the loop.
  template <std::size_t N>
  void Ints(std::array<int, N>& values) {
    for (int& value : values) Int(value);
  }

 private:
  CValueArchive& values_;
};

// These lists stand outside the tagged sections, so loading always replaces the whole list; there
// is no missing element that would keep the old one.
void ExchangeList(CArchive& archive, StringArray& list) {
  if (archive.IsStoring())
    archive.WriteStringArray(list);
  else
    list = archive.ReadStringArray();
}

// Pads with zeros on the left and never shortens: 7 with 3 digits gives "007", 1234 with 3 digits
// stays "1234". Negative numbers are left unpadded, as zeros would land in front of the sign.
std::string PaddedNumber(int number, int digits) {
  std::string text = Format("%d", number);
  if (number >= 0 && static_cast<int>(text.size()) < digits)
    text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
  return text;
}

// Elements are passed without a name, so a value is known by its place in the section. Inserting,
// removing or swapping a line here shifts every element after it and breaks existing files; this
// holds for the other section routines too.
void SerializeSummaryInfo(PlanFileParts& parts, SectionExchange& x) {
  PlanDateSettings& dates = parts.dates.Settings();
  PlanInformation& info = parts.planInfo;
  PlanDisplaySettings& display = parts.settings.display;
  PlanFileValues& file = parts.fileValues;

  x.Begin("Summary Info");
  x.Int(file.readOnlyPermission);
  x.Int(dates.numOfSubUnits);
  x.Int(dates.timeAxisStartYear);
  x.Int(dates.timeAxisStartMonth);
  x.Int(dates.timeAxisEndYear);
  x.Int(dates.timeAxisEndMonth);
  x.Int(info.StartDate);
  x.Int(file.carried.summaryDate);
  x.Int(info.TimeNow);
  x.Int(display.m_nWeekDay);
  x.Int(display.m_nStartWeek);
  x.Text(info.Title);
  x.Text(info.SubTitle1);
  x.Text(info.SubTitle2);
  x.Text(file.carried.summaryText);
  x.Text(info.Planner);
  x.Text(info.Company);
  x.Text(info.Manager);
  x.Text(info.Notes);
  x.Int(parts.settings.options.CriticalFloat);
  x.Int(parts.settings.options.VeryCriticalFloat);
  x.Int(dates.m_eDateTimeFormat);
  // The loaded number is kept in the file values instead of being applied to the dates, since only
  // ConvertOlderSettings needs it. It goes through a local because the plan offers it through a
  // getter.
  int minutes = x.Storing() ? parts.dates.GetMinutesPerSubUnit() : 0;
  if (x.Int(minutes) && !x.Storing()) file.minutesPerSubUnit = minutes;
  x.Int(dates.nStartTimeMinutes);
  x.Int(display.m_nFiscalStartMonth);
  x.Int(file.carried.summaryValue);
  x.Int(parts.settings.options.CriticalityMethod);
  x.End();
  // The data date has no element of its own here; after loading it follows the time-now date.
  if (!x.Storing()) dates.dataDate = info.TimeNow;
}

void SerializeDefaultTaskSection(PlanFileParts& parts, SectionExchange& x) {
  PlanDefaultTask& task = parts.settings.defaultTask;
  x.Begin("Default Task");
  x.Text(task.IdPrefix);
  x.Int(task.IdNumber);
  x.Int(task.IdDigits);
  x.Int(task.IdIncrement);
  x.Int(task.TaskPCNorm);
  x.Int(task.TaskPCRoll);
  x.Int(parts.fileValues.carried.defaultTaskMethod);
  x.End();
  // The combined ID is not stored but rebuilt from its parts: prefix "T", number 7, 3 digits and
  // increment 10 give "T007+10".
  if (!x.Storing())
    task.ID = task.IdPrefix + PaddedNumber(task.IdNumber, task.IdDigits) + Format("+%d", task.IdIncrement);
}

void SerializeOptions(PlanFileParts& parts, SectionExchange& x) {
  PlanDates& planDates = parts.dates;
  PlanDateSettings& dates = planDates.Settings();
  PlanDisplaySettings& display = parts.settings.display;
  PlanScheduleOptions& options = parts.settings.options;
  PlanRiskSettings& risk = parts.settings.risk;
  // This is a copy. What is loaded into it reaches the plan through SetSettings at the end, and
  // elements the file lacks keep the plan's present values.
  PlanNumberSettings numbers = parts.numberFormat.Settings();

  x.Begin("Options");
  // Entry 0 is empty; 1-12 are January to December.
  std::array<std::string, 13> months;
  // The names move up by one place, January from index 0 to index 1. Filling them in before
  // loading as well means that a month missing from the file keeps its current name.
  for (std::size_t m = 0; m < 12; ++m) months[m + 1] = dates.monthNames[m];
  for (std::string& name : months) x.Text(name);
  x.Text(display.m_strWeekText);
  x.Text(numbers.currencySymbol);
  x.Int(numbers.costDecimals);
  x.Int(numbers.currencyPosition);
  // The older number keeps just the group a format belongs to, so format 5 is stored as 1. It
  // serves files that lack the full format, which is exchanged further down.
  int olderDateFormat = OlderDateFormatNumber(dates.m_eDateFormat);
  if (x.Int(olderDateFormat) && !x.Storing()) dates.m_eDateFormat = DateFormatFromOlderNumber(olderDateFormat);
  x.Int(options.MinimiseStretch);
  x.Text(numbers.thousandsSeparator);
  x.Text(numbers.decimalSymbol);
  x.Bool(options.RetainedLogic);
  x.Int(options.SSLinkCalType);
  x.Int(options.SFLinkCalType);
  x.Int(options.FSLinkCalType);
  x.Int(options.FFLinkCalType);
  x.Bool(options.UseActualStartForSS);
  x.Bool(risk.m_bTornadoNormalizePercentage);
  x.Bool(parts.planInfo.ShowNotesOnOpen);
  x.Int(risk.m_nPCFCollPeriod);
  x.Bool(options.MinimiseHammocks);
  x.Bool(risk.m_bNPVDiscountFirstPeriod);
  x.Int(parts.fileValues.carried.optionsFlag);
  // Files written before the build mark existed marked their dates always.
  std::string buildMark(kOptionsBuildMark);
  x.Text(buildMark);
  x.Bool(display.m_bAddAsterisksToDates);
  x.Bool(display.m_bAddAToDates);
  if (buildMark != kOptionsBuildMark) {
    display.m_bAddAsterisksToDates = true;
    display.m_bAddAToDates = true;
  }
  x.Double(dates.m_dHoursPerDay);
  x.Double(display.m_dDaysPerWeek);
  // Both bounds are valid values: 24 hours stays, while 0 or 25 falls back to 8. The days per week
  // are treated alike, with 1 to 7 accepted and 5 as the fallback.
  if (dates.m_dHoursPerDay < 1.0 || dates.m_dHoursPerDay > 24.0) dates.m_dHoursPerDay = 8.0;
  if (display.m_dDaysPerWeek < 1.0 || display.m_dDaysPerWeek > 7.0) display.m_dDaysPerWeek = 5.0;
  x.Int(dates.DefaultStartTimeMins);
  x.Int(display.m_eDurFormat);
  x.Bool(display.m_bDurShowLabel);
  x.Bool(display.m_bDurShowSubUnit);
  x.Int(display.m_nDurDecimals);
  // Must come after the older number: when the file has this element, it replaces the coarser
  // format derived from that number.
  x.Int(dates.m_eDateFormat);
  x.Bool(display.m_bUseCalendarTimePeriods);
  x.End();

  // The locals are applied once the section is closed. Index 0 of the month list is dropped here,
  // which undoes the shift made before the exchange.
  if (!x.Storing()) {
    std::array<std::string, 12> names;
    for (std::size_t m = 0; m < 12; ++m) names[m] = months[m + 1];
    dates.SetMonthNames(names);
    parts.numberFormat.SetSettings(numbers);
  }
}

// The carried fields are named after their element positions, which helps to check the order:
// seed, iterations, the convergence flag, two tolerances and two increments are elements 1 to 7,
// so riskOptions8To9 follows. The section mixes analysis, view, report and scheduling settings,
// and they cannot be regrouped without changing the format.
void SerializeRiskOptions(PlanFileParts& parts, SectionExchange& x) {
  PlanRiskSettings& risk = parts.settings.risk;
  RiskViewSettings& view = parts.settings.riskView;
  PlanFileValues& file = parts.fileValues;
  PlanCarriedValues& carried = file.carried;

  x.Begin("Risk Options");
  x.Int64(risk.m_nUserSeed);
  x.Int(risk.m_nRiskIterations);
  x.Bool(risk.m_bRiskUseConvergence);
  x.Double(risk.m_dRiskConvergenceTol[0]);
  x.Double(risk.m_dRiskConvergenceTol[1]);
  x.Int(risk.m_nRiskConvergenceIncs[0]);
  x.Int(risk.m_nRiskConvergenceIncs[1]);
  x.Ints(carried.riskOptions8To9);
  x.Int(risk.m_nConvergeMethod);
  x.Bool(risk.m_bUseLHS);
  x.Colour(view.m_rgbBarFillColour);
  x.Colour(view.m_rgbBarLineColour);
  x.Colour(view.m_rgbCumLineColour);
  x.Text(view.m_strVARText);
  x.Text(view.m_strVALText);
  x.Text(view.m_strHAText);
  x.Bool(view.m_bDisplayHilighter);
  x.Int(view.m_nBarGapPercent);
  x.Int(view.m_nBarBorderThickness);
  x.Int(view.m_nBarFill);
  x.Int(view.m_nVARpcentScaleIncrement);
  x.Int(view.m_nVARpcentNumValues);
  x.Int(carried.riskOptions24);
  x.Bool(view.m_bVARShow);
  x.Int(view.m_nVALUserIncrement);
  x.Bool(view.m_bVALUseSelectedIncrement);
  x.Bool(view.m_bVALShow);
  x.Bool(view.m_bShowCumulative);
  x.Int(view.m_nCumLineThickness);
  x.Bool(view.m_bShowFreqDist);
  x.Int(view.m_nAllAxisLineThickness);
  x.Colour(view.m_rgbAllAxisLineColour);
  x.Double(view.m_dPercentileHilight);
  x.Ints(carried.riskOptions35To36);
  x.Word(carried.riskOptions37);
  x.Int(view.m_nCostUserUnitsPerBar);
  x.Int(view.m_nPFUserUnitsPerBar);
  x.Int(view.m_nPSUserUnitsPerBar);
  x.Bool(view.m_bCostUserUnitsPerBarOverride);
  x.Bool(view.m_bPFUserUnitsPerBarOverride);
  x.Bool(view.m_bPSUserUnitsPerBarOverride);
  x.Bool(risk.m_bShowRiskViewAfterAnalysis);
  x.Int(risk.m_nPercentileTSLower);
  x.Int(risk.m_nPercentileTFUpper);
  x.Int(risk.m_nTargetPlan);
  x.Bool(risk.m_bCreateRiskWindowAfterAnalysis);
  x.Int(file.riskReport.m_bRiskViewHeader);
  x.Int(file.riskReport.m_bRiskViewFooter);
  x.Int(file.riskReport.m_bRiskViewStatistics);
  x.Int(file.riskReport.m_nRiskViewStatOps);
  x.Int(file.riskReport.m_bRiskViewGraph);
  x.Bool(risk.m_bRiskUserSeed);
  x.Bool(risk.m_bRiskRedrawEachIter);
  x.Bool(parts.settings.options.EnteredPComUpdatesRDUR);
  x.Int(carried.riskOptions57);
  x.Bool(risk.m_bCalcCrucialDur);
  x.Bool(risk.m_bCalcCrucialCost);
  x.Colour(view.m_rgbHilighter);
  x.Int(view.m_nHilighterWidth);
  x.Int(view.m_nVALDisplayMode);
  x.Bool(view.m_bHiliterPrefShow);
  x.Colour(view.m_rgbHiliterPref);
  x.Int(view.m_nHiliterPrefLineWidth);
  x.Bool(view.m_bHiliterTargetShow);
  x.Colour(view.m_rgbHiliterTarget);
  x.Int(view.m_nHiliterTargetLineWidth);
  x.Bool(risk.m_bIgnoreCorrelation);
  x.Bool(risk.m_bSaveResInfo);
  x.Bool(risk.m_bResLevel);
  x.Int(risk.m_nCrucDurMethod);
  x.Int(risk.m_nCrucCostMethod);
  x.Text(file.durationMeasure);
  x.Text(file.costMeasure);
  x.Int(risk.m_eSensCalcTasksForDur);
  x.Int(risk.m_nSensitivityAgainstCost);
  x.Bool(risk.m_bLinkMLtoRemDur);
  x.Bool(risk.m_bLinkMLtoResAss);
  x.Bool(risk.m_bLinkMLtoSubRes);
  x.Ints(carried.riskOptions81To82);
  x.Int(risk.m_eRiskViewType);
  // An absent element leaves the percentile table as it is, while a present one replaces its
  // entries.
  std::string percentiles = x.Storing() ? GetRiskPercentilesShortText(parts.riskPercentiles) : std::string();
  if (x.Text(percentiles) && !x.Storing()) SetRiskPercentilesShortText(parts.riskPercentiles, percentiles);
  x.End();
}

void SerializeRiskView(PlanFileParts& parts, SectionExchange& x) {
  PlanCarriedValues& carried = parts.fileValues.carried;
  x.Begin("Risk View");
  x.Ints(carried.riskView1To5);
  x.Text(carried.riskView6);
  x.Int(parts.settings.risk.m_nRiskWarnings);
  x.End();
}

// Three elements belong to other setting groups: the first is a risk option, and number 14 and the
// last are risk view settings. They sit here because their positions are fixed.
void SerializeResLevelling(PlanFileParts& parts, SectionExchange& x) {
  PlanLevellingSettings& levelling = parts.settings.levelling;
  PlanCarriedValues& carried = parts.fileValues.carried;
  x.Begin("Res Levelling");
  x.Bool(parts.settings.risk.m_bRestoreIgnoredTasks);
  x.Text(carried.levelling2);
  x.Bool(levelling.LevelResetFirst);
  x.Bool(levelling.LevelStepThrough);
  x.Bool(levelling.LevelSmoothing);
  x.Ints(carried.levelling6To13);
  x.Int(parts.settings.riskView.m_nRiskViewHANumBars);
  x.Ints(carried.levelling15To17);
  x.Text(carried.levelling18);
  // This value is also an element of "Risk Options". That section is read earlier, so on loading
  // the copy here wins.
  x.Double(parts.settings.riskView.m_dPercentileHilight);
  x.End();
}

// The levelling priority in the stored form of a sort specification.
void SerializeLevelPriority(PlanFileParts& parts) {
  CValueArchive& values = parts.valueArchive;
  CArchive& archive = *values.GetArchive();
  PlanLevellingSettings& levelling = parts.settings.levelling;
  PlanFileValues& file = parts.fileValues;
  const bool storing = archive.IsStoring();

  values.Checkpoint(kSortCheckModule, 222);
  values.SerializeInt(file.levelKeepSummaryStructure);
  values.SerializeInt(file.levelCaseSensitive);
  values.SerializeString(levelling.LevelPriorityName);
  values.SerializeInt(file.levelOrderByGroupCode);
  int count = static_cast<int>(levelling.LevelPriority.size());
  values.SerializeInt(count);
  values.Checkpoint(kSortCheckModule, 233);
  // A key takes more than one byte, so a count above the bytes left must be damage. The test comes
  // before the clearing, so a refused count leaves the plan's keys as they were.
  if (!storing) {
    if (count < 0 || static_cast<std::size_t>(count) > archive.Remaining())
      throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                              Format("Cannot read \"%s\": its levelling priority claims %d keys",
                                     archive.GetFileName(), count));
    levelling.LevelPriority.clear();
  }
  for (int i = 0; i < count; ++i) {
    LevelPriorityKey key = storing ? levelling.LevelPriority[static_cast<std::size_t>(i)] : LevelPriorityKey();
    // The field is stored as text made from the plan's fields, not as a bare number, so that a
    // reference by name can be looked up again on loading.
    std::string field = storing ? CFieldName(parts.taskFields, key.field).ToText(parts.taskFields) : std::string();
    values.SerializeInt(key.direction);
    values.SerializeString(field);
    values.SerializeInt(key.option1);
    values.SerializeInt(key.option2);
    // Storing has nothing to take back. When loading, the surplus keys are still read in full so
    // that the archive stands at the next check marker: with a count of 52, the keys at indexes 50
    // and 51 are read and dropped.
    if (storing || i >= kMaxSortKeys) continue;
    CFieldName reference;
    reference.FromText(field);
    // A reference by name is looked up in parts.taskFields, so the plan's fields have to be there
    // before this part is read. Any other reference already holds its field number.
    key.field = reference.ByName ? reference.Resolve(parts.taskFields) : reference.FieldId;
    levelling.LevelPriority.push_back(key);
  }
  values.Checkpoint(kSortCheckModule, 250);
}

void SerializeNpv(PlanFileParts& parts, SectionExchange& x) {
  PlanNpvSettings& npv = parts.settings.npv;
  PlanRiskSettings& risk = parts.settings.risk;
  x.Begin("NPV");
  x.Double(npv.DiscountRate);
  x.Int(npv.DiscountPeriod);
  x.Bool(risk.m_bGenerateNPVRiskInfo);
  x.Int(parts.planInfo.DCFStartDate);
  x.Bool(risk.m_bNPVRiskCashFlow);
  x.Int(npv.Direction);
  // This flag and the carried one below are also elements of "Options". This section is read
  // later, so its copies win on loading; storing writes the same values in both places.
  x.Bool(risk.m_bNPVDiscountFirstPeriod);
  x.Int(parts.fileValues.carried.optionsFlag);
  x.End();
}

void SerializeVantry(PlanFileParts& parts, SectionExchange& x) {
  PlanFileValues& file = parts.fileValues;
  x.Begin("Vantry");
  x.Int(file.vantryProjectId);
  x.Text(file.olderPlannerSource);
  x.Text(file.olderPlannerText);
  x.Text(file.olderPlannerUpdateFields);
  x.Int(file.carried.vantry5);
  x.End();
}

void SerializeSplits(PlanFileParts& parts, SectionExchange& x) {
  PlanLevellingSettings& levelling = parts.settings.levelling;
  x.Begin("Splits");
  std::string table = x.Storing() ? GetSplitTableText(parts.splits) : std::string();
  // SetSplitTableText adds to the table, so loading expects parts.splits to be empty beforehand;
  // otherwise the old splits stay in front of the loaded ones.
  if (x.Text(table) && !x.Storing()) SetSplitTableText(parts.splits, table);
  x.Bool(levelling.SplitDefaultAllowed);
  x.Int(levelling.SplitDefaultMaxSplits);
  x.Int(levelling.SplitDefaultMinWork);
  x.Int(levelling.SplitDefaultMaxNonWork);
  x.End();
}

void SerializeMsProject(PlanFileParts& parts, SectionExchange& x) {
  PlanFileValues& file = parts.fileValues;
  x.Begin("MSProject");
  x.Int(file.msProjectId);
  x.Text(file.msProjectSource);
  for (std::string& text : file.carried.msProject3To5) x.Text(text);
  x.End();
}

// Settings of files written by older program versions.
void ConvertOlderSettings(PlanFileParts& parts) {
  const PlanFileValues& file = parts.fileValues;
  // The texts are compared as they stand, so a file stored by the running version skips the number
  // parsing and every conversion.
  if (file.savedVersionText == parts.programVersion) return;
  const double version = parts.numberFormat.ParseNumber(file.savedVersionText, false);
  PlanDateSettings& dates = parts.dates.Settings();
  // The two limits overlap: a file from 8.4 goes through both conversions, one from 8.5 only
  // through the second and one from 8.6 through neither.
  if (version < 8.5) {
    // Prefers the period length read from the file and falls back to the plan's own when the file
    // gave none above zero.
    const int minutes = file.minutesPerSubUnit > 0 ? file.minutesPerSubUnit : parts.dates.GetMinutesPerSubUnit();
    // Replaces the hours read from "Options". Dividing by 60.0 keeps the fraction: 15 periods of
    // 30 minutes make 7.5 hours.
    dates.m_dHoursPerDay = dates.numOfSubUnits * minutes / 60.0;
    dates.DefaultStartTimeMins = dates.nStartTimeMinutes;
  }
  if (version < 8.6) parts.settings.display.m_bUseCalendarTimePeriods = false;
}

}  // namespace

void ReadMergedPlansText(std::string_view text, StringArray& plans) {
  // Needed because AppendMergeListLines adds to what the list already holds.
  plans.clear();
  AppendMergeListLines(text, plans);
}

int OlderDateFormatNumber(int dateFormat) {
  if (dateFormat >= 0 && dateFormat <= 3) return 0;
  if (dateFormat >= 4 && dateFormat <= 7) return 1;
  if (dateFormat >= 8 && dateFormat <= 11) return 2;
  return 0;
}

// Not an exact inverse of OlderDateFormatNumber, which returns one number for four formats. The
// number 3 is accepted although that function never gives it.
int DateFormatFromOlderNumber(int number) {
  if (number == 1 || number == 3) return edfDD_Mmm_YY_space;
  if (number == 2) return edfMM_DD_YY_slash;
  return edfDD_MM_YY_slash;
}

// Two splits, 10 to 15 and 20 to 22, give "2|10|15|20|22"; an empty table gives "0".
std::string GetSplitTableText(const TaskSplitTable& splits) {
  std::string text = Format("%d", splits.GetSplitCount());
  for (const SplitPair& pair : splits.Pairs()) text += Format("|%d|%d", pair.PauseDate, pair.ResumeDate);
  return text;
}

void SetSplitTableText(TaskSplitTable& splits, std::string_view text) {
  StringArray items;
  SplitTokens(items, text, U'|');
  if (items.empty()) return;
  // The count is an upper limit: pairs beyond it are ignored, and zero or a negative count adds
  // nothing.
  const long long count = ParseIntegerPrefix(items[0]);
  for (long long i = 0; i < count; ++i) {
    // Pair i stands at items 2i+1 and 2i+2, after the count. In "2|10|15|20" the second pair would
    // need item 4 of a list of four, so the loop stops with one split added. The same test ends
    // the loop early for a huge count.
    const auto pause = static_cast<std::size_t>(2 * i + 1);
    if (pause + 1 >= items.size()) break;
    splits.AppendSplit(ParseIntPrefix(items[pause]), ParseIntPrefix(items[pause + 1]));
  }
}

std::string GetRiskPercentilesShortText(const RiskPercentileTable& table) {
  return FormatPercentileList(table.entries);
}

void SetRiskPercentilesShortText(RiskPercentileTable& table, std::string_view text) {
  table.entries = ParsePercentileList(text, RiskPercentileTable::kCapacity);
}

std::string GetRiskPercentileEntryText(const RiskPercentileEntry& entry) { return entry.Format(); }

void SetRiskPercentileEntryText(RiskPercentileEntry& entry, std::string_view text) {
  // Files hold the percentile with a point, whatever the plan's regional
  // settings, so the default number reader serves.
  entry.Parse(text, PlanNumberFormat());
}

void SerializePlanUserValues(PlanFileParts& parts) {
  SectionExchange x(parts.valueArchive);
  PlanUserValues& user = parts.fileValues.userValues;
  x.Begin("User Text");
  // The number of texts is not stored. The loops here run over what the plan holds, so the sizes
  // of these containers are part of the format.
  for (std::string& text : user.texts) x.Text(text);
  x.End();
  x.Begin("User Int");
  for (int& value : user.integers) x.Int(value);
  x.End();
  x.Begin("User Dbl");
  for (double& value : user.decimals) x.Double(value);
  x.End();
  x.Begin("User Flags");
  for (int& value : user.flags) x.Int(value);
  x.End();
  x.Begin("User Dates");
  for (CAnyDate& date : parts.userDates) {
    std::string text = x.Storing() ? date.GetCompactText() : std::string();
    // Reading a date takes the plan's date settings. SerializeSettingsSections calls this after
    // "Summary Info" and "Options", so the file's own settings are in force by then.
    if (x.Text(text) && !x.Storing()) date.SetFromCompactText(text, false, &parts.dates);
  }
  x.End();
  ExchangeList(*parts.valueArchive.GetArchive(), user.comments);
}

void SerializeSettingsSections(PlanFileParts& parts) {
  CValueArchive& values = parts.valueArchive;
  CArchive& archive = *values.GetArchive();
  PlanFileValues& file = parts.fileValues;
  SectionExchange x(values);
  const bool storing = archive.IsStoring();

  SerializeSummaryInfo(parts, x);
  // The places of the check markers are part of the format too: both directions must pass them at
  // the same points between the sections and lists.
  values.Checkpoint(kCheckModule, 2);
  SerializeDefaultTaskSection(parts, x);
  SerializeOptions(parts, x);
  SerializeRiskOptions(parts, x);
  values.Checkpoint(kCheckModule, 6);
  SerializeRiskView(parts, x);
  values.Checkpoint(kCheckModule, 8);
  SerializeResLevelling(parts, x);
  SerializeLevelPriority(parts);
  values.Checkpoint(kCheckModule, 11);
  SerializeNpv(parts, x);
  ExchangeList(archive, file.textListA);
  ExchangeList(archive, file.textListB);
  values.Checkpoint(kCheckModule, 15);
  SerializeVantry(parts, x);
  SerializeSplits(parts, x);
  values.Checkpoint(kCheckModule, 18);
  SerializeMsProject(parts, x);
  SerializePlanUserValues(parts);
  values.Checkpoint(kCheckModule, 21);
  values.SerializeInt(file.carried.settingsValue);
  // Set just before the exchange, so the stored text names the running program. On loading the
  // text keeps the writer's version, which ConvertOlderSettings compares.
  if (storing) file.savedVersionText = parts.programVersion;
  values.SerializeString(file.savedVersionText);
  values.Checkpoint(kCheckModule, 24);
  ExchangeList(archive, file.reportTexts);
  ExchangeList(archive, file.footerTexts);
  StringArray planTexts = storing ? parts.planTexts.Strings() : StringArray();
  // Texts the plan refused on loading are written back as long as it has none of its own, so
  // opening and saving a file does not lose them. Once the plan has texts, those are stored
  // instead.
  if (storing && planTexts.empty()) planTexts = file.refusedPlanTexts;
  ExchangeList(archive, planTexts);
  if (!storing) {
    // An earlier refusal is forgotten first, so refusedPlanTexts is filled only when the list just
    // read was not accepted.
    file.refusedPlanTexts.clear();
    if (!parts.planTexts.ReplaceStrings(planTexts)) file.refusedPlanTexts = std::move(planTexts);
  }
  values.Checkpoint(kCheckModule, 28);
  values.Checkpoint(kCheckModule, 29);
  // The sub-plans travel as one joined text and not as a string list, so loading has to split it
  // again into an emptied list.
  std::string merged = storing ? JoinMergeListText(file.mergedPlans) : std::string();
  values.SerializeString(merged);
  if (!storing) {
    file.mergedPlans.clear();
    AppendMergeListLines(merged, file.mergedPlans);
  }
  values.SerializeString(file.profileTableText);
  values.Checkpoint(kCheckModule, 32);

  // The callback is optional and comes after the conversion, so it sees the settings in their
  // final form. Neither step runs when reading was broken off by an exception.
  if (!storing) {
    ConvertOlderSettings(parts);
    if (parts.afterSettingsRead) parts.afterSettingsRead();
  }
}

}  // namespace quel
