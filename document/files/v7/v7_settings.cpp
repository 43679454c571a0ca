#include "document/files/v7/v7_settings.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/dates/number_conversion.h"
#include "core/text/tokens.h"
#include "document/files/native/plan_file_parts.h"
#include "document/files/native/plan_settings_file.h"
#include "document/files/v7/v7_fields.h"
#include "document/files/v7/v7_read_state.h"
#include "document/files/v7/v7_task_record.h"
#include "model/dates/plan_dates.h"
#include "model/fields/field_name.h"
#include "model/fields/task_fields.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "platform/archive.h"
#include "platform/text/ansi_code_page.h"
#include "risk/inputs/risk_percentile_entry.h"
#include "scheduling/task_split_table.h"

namespace quel {

namespace {

constexpr std::size_t kPasswordFieldBytes = 65;
constexpr std::size_t kReportTextSlots = 30;
constexpr std::size_t kFooterTextSlots = 25;
constexpr std::size_t kSecondPasswordSlot = 29;
constexpr int kMonthFieldBytes = 4;

bool ReadFlag(CArchive& archive) { return archive.ReadInt32() != 0; }
ColourRef ReadColour(CArchive& archive) { return static_cast<ColourRef>(archive.ReadInt32()); }

std::string ReadPasswordField(std::string field) {
  UnscrambleBytesV7(field);
  return FixedTextV7(field);
}

// A '#' list: item 0 the count, then the texts.
void ReadHashList(std::string_view token, StringArray& list) {
  list.clear();
  StringArray items;
  SplitTokens(items, token, U'#');
  if (items.empty()) return;
  const int count = ParseIntPrefix(items[0]);
  for (int i = 1; i <= count && i < static_cast<int>(items.size()); ++i) list.push_back(items[static_cast<std::size_t>(i)]);
}

// A percentile item's field number that names no field of the plan: the
// user field it refers to is made (the entry itself keeps no field).
void AddUnknownPercentileField(CTaskFields& fields, int fieldNumber) {
  CFieldName reference;
  const int type = reference.SetField(fields, fieldNumber);
  if (reference.Resolve(fields) < 0 && !reference.GetName().empty()) fields.FindOrAddUserField(reference.GetName(), type);
}

// The risk percentile table: '|' entries of kind#field#percentage; the
// percentage always has a point.
void ReadPercentileTable(std::string_view token, PlanFileParts& parts) {
  std::vector<RiskPercentileEntry>& entries = parts.riskPercentiles.entries;
  entries.clear();
  StringArray items;
  SplitTokens(items, token, U'|');
  if (items.empty()) return;
  const int count = std::clamp(ParseIntPrefix(items[0]), 0, RiskPercentileTable::kCapacity);
  const PlanNumberFormat pointNumbers;
  for (int i = 0; i < count; ++i) {
    RiskPercentileEntry entry;
    const std::size_t item = static_cast<std::size_t>(i) + 1;
    if (item < items.size()) {
      entry.kind = ParseIntPrefix(GetToken(items[item], 0, U'#'));
      AddUnknownPercentileField(parts.taskFields, ParseIntPrefix(GetToken(items[item], 1, U'#')));
      entry.percentile = pointNumbers.TextToDouble(GetToken(items[item], 2, U'#'));
    }
    entries.push_back(entry);
  }
}

void SetSortKey(PlanFileParts& parts, int key, std::int32_t packed) {
  // A key of all zero bytes is an unused slot.
  if (packed == 0) return;
  std::vector<LevelPriorityKey>& keys = parts.settings.levelling.LevelPriority;
  if (keys.size() <= static_cast<std::size_t>(key)) keys.resize(static_cast<std::size_t>(key) + 1);
  keys[static_cast<std::size_t>(key)] = UnpackSortKeyV7(packed);
}

}  // namespace

LevelPriorityKey UnpackSortKeyV7(std::int32_t packed) {
  const auto bits = static_cast<std::uint32_t>(packed);
  LevelPriorityKey key;
  key.field = static_cast<int>((bits >> 24) & 0xFF);
  key.direction = static_cast<int>((bits >> 16) & 0xFF);
  key.option1 = static_cast<int>((bits >> 8) & 0xFF);
  key.option2 = static_cast<int>(bits & 0xFF);
  return key;
}

void ReadPlanHeaderV7(CArchive& archive, PlanFileParts& parts, V7ReadState& state) {
  PlanDateSettings& dates = parts.dates.Settings();
  PlanInformation& info = parts.planInfo;
  PlanFileValues& file = parts.fileValues;
  archive.Skip(10 * 4);
  file.password = ReadPasswordField(archive.ReadBytes(kPasswordFieldBytes));
  state.passwordMode = archive.ReadInt32();
  file.readOnlyPermission = state.passwordMode == 1 ? 1 : 0;
  dates.numOfSubUnits = archive.ReadInt32();
  dates.timeAxisStartYear = archive.ReadInt32();
  dates.timeAxisStartMonth = archive.ReadInt32();
  dates.timeAxisEndYear = archive.ReadInt32();
  dates.timeAxisEndMonth = archive.ReadInt32();
  archive.Skip(1);
  info.StartDate = archive.ReadInt32();
  file.carried.summaryDate = archive.ReadInt32();
  info.TimeNow = archive.ReadInt32();
  dates.dataDate = info.TimeNow;
  parts.settings.display.m_nWeekDay = archive.ReadUInt8();
  parts.settings.display.m_nStartWeek = archive.ReadInt32();
  info.Title = archive.ReadString();
  info.SubTitle1 = archive.ReadString();
  info.SubTitle2 = archive.ReadString();
  file.reportTexts = archive.ReadStringArray();
  file.footerTexts = archive.ReadStringArray();
  if (file.reportTexts.empty() || file.reportTexts[0].empty()) {
    file.reportTexts.assign(kReportTextSlots, std::string());
    file.footerTexts.assign(kFooterTextSlots, std::string());
  }
  state.secondPassword.clear();
  if (!file.password.empty() && file.reportTexts.size() > kSecondPasswordSlot)
    state.secondPassword = ReadPasswordField(Utf8ToAnsi(file.reportTexts[kSecondPasswordSlot]));
}

void ReadFixedSettingsV7(CArchive& archive, PlanFileParts& parts, V7ReadState& state) {
  PlanInformation& info = parts.planInfo;
  PlanFileValues& file = parts.fileValues;
  PlanCarriedValues& carried = file.carried;
  PlanRiskSettings& risk = parts.settings.risk;
  RiskViewSettings& view = parts.settings.riskView;
  PlanDateSettings& dates = parts.dates.Settings();

  // Plan information texts.
  carried.summaryText = archive.ReadString();
  info.Planner = archive.ReadString();
  info.Company = archive.ReadString();
  info.Manager = archive.ReadString();
  info.Notes = archive.ReadString();
  archive.ReadString();
  file.reservedText = archive.ReadString();

  dates.m_eDateTimeFormat = archive.ReadInt32() != 0 ? 2 : 0;
  state.minutesPerSubUnit = archive.ReadInt32();
  file.minutesPerSubUnit = state.minutesPerSubUnit;
  state.dayStartMinutes = archive.ReadInt32();
  dates.nStartTimeMinutes = state.dayStartMinutes;
  risk.m_nUserSeed = archive.ReadUInt64();
  risk.m_nRiskIterations = archive.ReadInt32();
  risk.m_bRiskUseConvergence = ReadFlag(archive);
  risk.m_dRiskConvergenceTol[0] = TruncatedToleranceV7(archive.ReadFloat());
  risk.m_dRiskConvergenceTol[1] = TruncatedToleranceV7(archive.ReadFloat());
  risk.m_nRiskConvergenceIncs[0] = archive.ReadInt32();
  risk.m_nRiskConvergenceIncs[1] = archive.ReadInt32();
  for (int& value : carried.riskOptions8To9) value = archive.ReadInt32();
  risk.m_nConvergeMethod = archive.ReadInt32();
  risk.m_bUseLHS = ReadFlag(archive);
  view.m_rgbBarFillColour = ReadColour(archive);
  view.m_rgbBarLineColour = ReadColour(archive);
  view.m_rgbCumLineColour = ReadColour(archive);
  view.m_strVARText = archive.ReadString();
  view.m_strVALText = archive.ReadString();
  view.m_strHAText = archive.ReadString();
  view.m_bDisplayHilighter = ReadFlag(archive);
  view.m_nBarGapPercent = archive.ReadInt32();
  view.m_nBarBorderThickness = archive.ReadInt32();
  view.m_nBarFill = archive.ReadInt32();
  view.m_nVARpcentScaleIncrement = archive.ReadInt32();
  view.m_nVARpcentNumValues = archive.ReadInt32();
  carried.riskOptions24 = archive.ReadInt32();
  view.m_bVARShow = ReadFlag(archive);
  view.m_nVALUserIncrement = archive.ReadInt32();
  view.m_bVALUseSelectedIncrement = ReadFlag(archive);
  view.m_bVALShow = ReadFlag(archive);
  view.m_bShowCumulative = ReadFlag(archive);
  view.m_nCumLineThickness = archive.ReadInt32();
  view.m_bShowFreqDist = ReadFlag(archive);
  view.m_nAllAxisLineThickness = archive.ReadInt32();
  view.m_rgbAllAxisLineColour = ReadColour(archive);
  view.m_dPercentileHilight = archive.ReadInt32();
  for (int& value : carried.riskOptions35To36) value = archive.ReadInt32();
  carried.riskOptions37 = archive.ReadUInt8();
  view.m_nCostUserUnitsPerBar = archive.ReadInt32();
  view.m_nPFUserUnitsPerBar = archive.ReadInt32();
  view.m_nPSUserUnitsPerBar = archive.ReadInt32();
  view.m_bCostUserUnitsPerBarOverride = ReadFlag(archive);
  view.m_bPFUserUnitsPerBarOverride = ReadFlag(archive);
  view.m_bPSUserUnitsPerBarOverride = ReadFlag(archive);
  risk.m_bShowRiskViewAfterAnalysis = ReadFlag(archive);
  risk.m_nPercentileTSLower = archive.ReadInt32();
  risk.m_nPercentileTFUpper = archive.ReadInt32();
  risk.m_nTargetPlan = archive.ReadInt32();
  risk.m_bCreateRiskWindowAfterAnalysis = ReadFlag(archive);
  file.riskReport.m_bRiskViewHeader = archive.ReadInt32();
  file.riskReport.m_bRiskViewFooter = archive.ReadInt32();
  file.riskReport.m_bRiskViewStatistics = archive.ReadInt32();
  file.riskReport.m_nRiskViewStatOps = archive.ReadInt32();
  file.riskReport.m_bRiskViewGraph = archive.ReadInt32();
  PlanNumberSettings numbers = parts.numberFormat.Settings();
  numbers.thousandsSeparator = archive.ReadString();
  numbers.decimalSymbol = archive.ReadString();
  parts.numberFormat.SetSettings(numbers);
  ReadMergedPlansText(archive.ReadString(), file.mergedPlans);
  risk.m_bRiskUserSeed = ReadFlag(archive);
  risk.m_bRiskRedrawEachIter = ReadFlag(archive);
  archive.ReadInt32();
  parts.settings.options.EnteredPComUpdatesRDUR = ReadFlag(archive);
  carried.riskOptions57 = archive.ReadInt32();
  risk.m_bCalcCrucialDur = ReadFlag(archive);
  risk.m_bCalcCrucialCost = ReadFlag(archive);
  view.m_rgbHilighter = ReadColour(archive);
  view.m_nHilighterWidth = archive.ReadInt32();
  view.m_nVALDisplayMode = archive.ReadInt32();
  view.m_bHiliterPrefShow = ReadFlag(archive);
  view.m_rgbHiliterPref = ReadColour(archive);
  view.m_nHiliterPrefLineWidth = archive.ReadInt32();
  view.m_bHiliterTargetShow = ReadFlag(archive);
  view.m_rgbHiliterTarget = ReadColour(archive);
  view.m_nHiliterTargetLineWidth = archive.ReadInt32();
  risk.m_bIgnoreCorrelation = ReadFlag(archive);
  risk.m_bSaveResInfo = ReadFlag(archive);
  risk.m_bResLevel = ReadFlag(archive);
  file.textListA = archive.ReadStringArray();
  file.textListB = archive.ReadStringArray();
  file.planExtraText = archive.ReadString();
  ApplySettingsExtensionV7(file.planExtraText, parts, state);
}

void ApplySettingsExtensionV7(std::string_view list, PlanFileParts& parts, V7ReadState& state) {
  const V7TokenList tokens(list);
  const int count = tokens.Count();
  PlanRiskSettings& risk = parts.settings.risk;
  PlanScheduleOptions& options = parts.settings.options;
  TornadoViewSettings& tornado = parts.settings.tornado;
  PlanFileValues& file = parts.fileValues;
  PlanInformation& info = parts.planInfo;
  auto flag = [&](int position) { return tokens.Number(position) != 0; };
  auto decimal = [&](int position) { return parts.numberFormat.TextToDouble(tokens.Text(position)); };

  // Each group is read only when the list reaches its threshold; a short
  // list stops at the first group it does not reach.
  [&] {
    if (count < 1) return;
    risk.m_bRestoreIgnoredTasks = flag(1);
    if (count < 17) return;
    for (int k = 0; k < 6; ++k) SetSortKey(parts, k, tokens.Number(8 + k));
    if (count < 20) return;
    file.olderPlannerText = tokens.Text(19);
    if (count < 24) return;
    parts.settings.npv.DiscountPeriod = tokens.Number(21);
    risk.m_bGenerateNPVRiskInfo = flag(22);
    info.DCFStartDate = tokens.Number(23);
    risk.m_bNPVRiskCashFlow = flag(24);
    if (count < 25) return;
    parts.settings.npv.Direction = tokens.Number(25);
    if (count < 34) return;
    parts.settings.riskView.m_nRiskViewHANumBars = tokens.Number(32);
    if (count < 38) return;
    parts.settings.npv.DiscountRate = decimal(37);
    if (count < 39) return;
    options.FSLinkCalType = tokens.Number(38) == 0 ? -2 : -3;
    if (count < 42) return;
    ReadHashList(tokens.Text(42), file.textListA);
    if (count < 44) return;
    SetSplitTableText(parts.splits, tokens.Text(43));
    if (count < 49) return;
    file.profileTableText = tokens.Text(48);
    if (count < 50) return;
    parts.settings.display.m_nFiscalStartMonth = tokens.Number(49);
    if (count < 53) return;
    file.olderPlannerSource = tokens.Text(50);
    file.olderPlannerUpdateFields = tokens.Text(52);
    if (count < 54) return;
    parts.settings.riskView.m_dPercentileHilight = decimal(53);
    if (count < 55) return;
    ReadHashList(tokens.Text(54), file.textListB);
    if (count < 60) return;
    risk.m_nCrucDurMethod = tokens.Number(59);
    risk.m_nCrucCostMethod = tokens.Number(60);
    file.durationMeasure = tokens.Text(61);
    file.costMeasure = tokens.Text(62);
    if (count < 64) return;
    tornado.m_nTornadoNumTasksToDisplay = tokens.Number(63);
    tornado.m_bTornadoShowPercText = flag(64);
    tornado.m_rgbTornadoBars = static_cast<ColourRef>(tokens.Number(65));
    tornado.m_nTornadoBarFill = tokens.Number(66);
    tornado.m_nTornadoBarHeight = tokens.Number(67);
    tornado.m_rgbTornadoBarOutside = static_cast<ColourRef>(tokens.Number(68));
    tornado.m_nTornadoPenWidth = tokens.Number(69);
    tornado.m_nTornadoBarVal = tokens.Number(70);
    tornado.m_nTornadoTaskTypesToShow = tokens.Number(71);
    tornado.m_bTornadoShowTopNumTasks = flag(72);
    tornado.m_bTornadoShowValsHigherThan = flag(73);
    tornado.m_nTornadoValTasksToDisplay = tokens.Number(74);
    tornado.m_nTornadoLayout = tokens.Number(75);
    tornado.m_bTornadoShowYAxis = flag(76);
    tornado.m_nTornadoDecPlaces = tokens.Number(77);
    risk.m_eSensCalcRefValue = tokens.Number(78);
    risk.m_eSensCalcTasksForDur = tokens.Number(79);
    risk.m_nSensitivityAgainstCost = tokens.Number(80);
    tornado.m_nTornadoNameDesc = tokens.Number(81);
    tornado.m_bTornadoIgnoreNegs = flag(82);
    if (count < 87) return;
    options.CriticalityMethod = tokens.Number(86);
    if (count < 89) return;
    ReadPercentileTable(tokens.Text(88), parts);
    if (count < 91) return;
    risk.m_nRiskWarnings = tokens.Number(90);
    // Position 91 is never read.
    if (count < 92) return;
    risk.m_bLinkMLtoRemDur = flag(92);
    risk.m_bLinkMLtoResAss = flag(93);
    risk.m_bLinkMLtoSubRes = flag(94);
    if (count < 96) return;
    options.RetainedLogic = flag(95);
    if (count < 97) return;
    options.SSLinkCalType = tokens.Number(96);
    options.SFLinkCalType = tokens.Number(97);
    options.FSLinkCalType = tokens.Number(98);
    options.FFLinkCalType = tokens.Number(99);
    if (count < 101) return;
    options.UseActualStartForSS = flag(100);
    if (count < 102) return;
    risk.m_bTornadoNormalizePercentage = flag(101);
    if (count < 103) return;
    state.showNotesOnOpen = flag(102);
    info.ShowNotesOnOpen = state.showNotesOnOpen;
    if (count < 104) return;
    risk.m_nPCFCollPeriod = tokens.Number(103);
  }();

  if (count < 60) {
    risk.m_nCrucDurMethod = 1;
    risk.m_nCrucCostMethod = 1;
    file.durationMeasure.clear();
    file.costMeasure.clear();
  }
  if (count < 87) options.CriticalityMethod = 1;
  if (info.DCFStartDate == 0) info.DCFStartDate = info.StartDate;
}

void ReadPlanUserFieldsV7(std::string_view text, PlanFileParts& parts) {
  if (text.empty()) return;
  PlanUserValues& user = parts.fileValues.userValues;
  // Only the pieces a tab ends are used.
  const int pieces = CountTokens(text, U'\t') - 1;
  for (int i = 0; i < pieces && i < 240; ++i) {
    const std::string piece = GetToken(text, i, U'\t');
    const auto n = static_cast<std::size_t>(i);
    if (i < 30) {
      user.texts[n] = piece;
    } else if (i < 45) {
      user.integers[n - 30] = ParseIntPrefix(piece);
    } else if (i < 60) {
      user.decimals[n - 45] = parts.numberFormat.TextToDouble(piece);
    } else if (i < 90) {
      user.flags[n - 60] = ParseIntPrefix(piece);
    } else if (i < 120) {
      if (n - 90 < parts.userDates.size()) parts.userDates[n - 90].SetFromCompactText(piece, false, &parts.dates);
    } else {
      if (user.comments.size() <= n - 120) user.comments.resize(n - 119);
      user.comments[n - 120] = piece;
    }
  }
}

void ReadSecondSettingsV7(CArchive& archive, PlanFileParts& parts, V7ReadState& /*state*/) {
  PlanDefaultTask& task = parts.settings.defaultTask;
  PlanScheduleOptions& options = parts.settings.options;
  archive.ReadInt32();
  ReadPlanUserFieldsV7(archive.ReadString(), parts);
  archive.ReadString();
  archive.ReadUInt8();
  archive.ReadInt32();
  archive.ReadUInt8();
  archive.ReadInt32();
  const int external = ParseIntPrefix(archive.ReadString());
  if (external != 0) parts.fileValues.vantryProjectId = external;
  archive.ReadString();
  archive.Skip(2);
  ReadTaskRecordV7(archive, parts, parts.records.GetDefaultTask());
  task.IdPrefix = archive.ReadString();
  archive.Skip(65);
  task.IdNumber = archive.ReadInt32();
  task.IdDigits = archive.ReadInt32();
  task.IdIncrement = archive.ReadInt32();
  task.TaskPCNorm = ProgressMethodOfLetterV7(archive.ReadUInt8(), false);
  task.TaskPCRoll = ProgressMethodOfLetterV7(archive.ReadUInt8(), false);
  parts.fileValues.carried.defaultTaskMethod = ProgressMethodOfLetterV7(archive.ReadUInt8(), true);
  options.CriticalFloat = archive.ReadInt32();
  options.VeryCriticalFloat = archive.ReadInt32();
  archive.Skip(3 * 33 + 165);
  archive.ReadInt32();
  std::array<std::string, 12> months;
  archive.Skip(kMonthFieldBytes);
  for (std::string& month : months) month = ReadFixedTextV7(archive, kMonthFieldBytes);
  PlanDateSettings& dates = parts.dates.Settings();
  dates.SetMonthNames(months);
  archive.ReadString();
  archive.ReadString();
  PlanNumberSettings numbers = parts.numberFormat.Settings();
  numbers.costDecimals = archive.ReadInt32();
  numbers.currencyPosition = archive.ReadInt32();
  parts.numberFormat.SetSettings(numbers);
  dates.m_eDateFormat = archive.ReadInt32();
  archive.ReadString();
  archive.ReadInt32();
  options.MinimiseStretch = archive.ReadUInt8();
  if (parts.afterDefaultTaskRead) parts.afterDefaultTaskRead();
}

}  // namespace quel
