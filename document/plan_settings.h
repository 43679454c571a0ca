#pragma once
// The options every plan carries with it: scheduling, display of dates and
// durations, net present value, risk analysis and its result windows, the
// template of new tasks and levelling. A new plan starts from the built-in
// values below, overlaid by the user's profile (CBrenmoDoc::LoadPlanDefaults);
// an opened plan then takes them from its file.
//
// The plan's number settings (currency, separators, cost decimals) live in
// PlanNumberFormat and its date settings (date formats, month names, working
// day, hours per day) in PlanDates; the document forwards to both.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour_ref.h"
#include "risk/inputs/risk_percentile_entry.h"

namespace quel {

// Lag calendar codes of links: elapsed time, or the calendar of the
// succeeding or of the preceding task (a positive code names calendar code-1).
inline constexpr int kLagCalendarNone = -1;
inline constexpr int kLagCalendarSuccessor = -2;
inline constexpr int kLagCalendarPredecessor = -3;

// Scheduling and link options (profile section "Options").
struct PlanScheduleOptions {
  // An entered percent complete updates the remaining duration.
  bool EnteredPComUpdatesRDUR = false;
  // Progress is scheduled with retained logic (off: progress override).
  bool RetainedLogic = false;
  // Start-to-start lags of started predecessors run from the actual start.
  bool UseActualStartForSS = false;
  // How stretch tasks are scheduled.
  int MinimiseStretch = 1;
  // Unlinked hammocks are minimised.
  bool MinimiseHammocks = false;
  // 0 total start float, 1 total float, 2 longest path.
  int CriticalityMethod = 0;
  // Float at or below which a task is critical.
  int CriticalFloat = 0;
  // Float strictly below which a task is very critical.
  int VeryCriticalFloat = 0;
  // Lag calendars by link type.
  int SSLinkCalType = kLagCalendarPredecessor;
  int SFLinkCalType = kLagCalendarPredecessor;
  int FSLinkCalType = kLagCalendarSuccessor;
  int FFLinkCalType = kLagCalendarSuccessor;
  // Link option of just-in-time tasks ("KVOLT" section).
  int LinkForJustInTime = 2;
};

// Display of dates and durations beyond what PlanDates holds ("Options\Dates",
// "Options\Time", "Options\TimescaleText").
struct PlanDisplaySettings {
  // Marked dates get an asterisk; actual dates get the letter A.
  bool m_bAddAsterisksToDates = true;
  bool m_bAddAToDates = true;
  // Number of the plan's first week (StartWeek) and first day of the week,
  // 0 Monday .. 6 Sunday (WeekStartDay). A new plan always starts with 1 and 0.
  int m_nStartWeek = 1;
  int m_nWeekDay = 0;
  // First month of the fiscal year.
  int m_nFiscalStartMonth = 0;
  // Working days per week (1 to 7).
  double m_dDaysPerWeek = 5.0;
  bool m_bUseCalendarTimePeriods = false;
  // Duration display: unit, unit label, sub-units, decimals.
  int m_eDurFormat = 2;
  bool m_bDurShowLabel = false;
  bool m_bDurShowSubUnit = false;
  int m_nDurDecimals = 0;
  // Word for "week" in timescales.
  std::string m_strWeekText;
};

// Net present value ("NPVSettings").
struct PlanNpvSettings {
  // Yearly rate as a fraction (0.1 is 10 %).
  double DiscountRate = 0.0;
  // 0 day, 1 week, 2 four weeks, 3 month, 4 twelve weeks, 5 quarter, 6 year,
  // 7 sub-unit, 8 custom.
  int DiscountPeriod = 6;
  // 0 incoming, 1 outgoing.
  int Direction = 0;
};

// Bits of the risk-warning mask: which cases the risk input check warns about.
inline constexpr int kRiskWarnMostLikelyNotSame = 1;
inline constexpr int kRiskWarnOutOfRange = 2;
inline constexpr int kRiskWarnTaskComplete = 4;
inline constexpr int kRiskWarnPertShape = 8;

// Risk analysis options ("Risk", "RiskWarnings").
struct PlanRiskSettings {
  // Fixed random seed; only the low 32 bits are kept in the profile.
  std::uint64_t m_nUserSeed = 1;
  bool m_bRiskUserSeed = true;
  int m_nRiskIterations = 1000;
  bool m_bRiskUseConvergence = false;
  // Converged when: 0 either plan finish or cost, 1 finish, 2 cost, 3 both.
  int m_nConvergeMethod = 3;
  // Largest change of the mean plan finish [0] and cost [1] that counts as
  // converged, and iterations between the tests.
  double m_dRiskConvergenceTol[2] = {0.1, 0.1};
  int m_nRiskConvergenceIncs[2] = {100, 100};
  bool m_bUseLHS = true;
  bool m_bShowRiskViewAfterAnalysis = true;
  // 0 distribution graph, 1 tornado graph, 2 scatter plot, 3 probabilistic cash flow.
  int m_eRiskViewType = 0;
  bool m_bCreateRiskWindowAfterAnalysis = false;
  bool m_bRiskRedrawEachIter = true;
  int m_nPercentileTSLower = 10;
  int m_nPercentileTFUpper = 90;
  int m_nTargetPlan = 1;
  bool m_bCalcCrucialDur = false;
  bool m_bCalcCrucialCost = false;
  // 0 Pearson, 1 Spearman rank.
  int m_nCrucDurMethod = 0;
  int m_nCrucCostMethod = 0;
  // Duration sensitivity measured against the plan's 0 start, 1 duration, 2 finish.
  int m_eSensCalcRefValue = 1;
  // 0 all tasks, 1 logical predecessors, 2 child tasks.
  int m_eSensCalcTasksForDur = 0;
  int m_nSensitivityAgainstCost = 0;
  bool m_bRestoreIgnoredTasks = false;
  bool m_bIgnoreCorrelation = false;
  bool m_bSaveResInfo = true;
  bool m_bResLevel = false;
  bool m_bGenerateNPVRiskInfo = false;
  bool m_bNPVRiskCashFlow = false;
  bool m_bNPVDiscountFirstPeriod = false;
  // The result windows show durations, costs and resource quantities as
  // remaining plus actual (View > Total) rather than remaining alone; shared
  // by every result window of the plan for the session, not stored.
  bool m_bRiskShowTotals = false;
  bool m_bTornadoNormalizePercentage = true;
  bool m_bLinkMLtoRemDur = false;
  bool m_bLinkMLtoResAss = false;
  bool m_bLinkMLtoSubRes = false;
  int m_nPCFCollPeriod = 1;
  // kRiskWarn... bits; all four set by default.
  int m_nRiskWarnings = kRiskWarnMostLikelyNotSame | kRiskWarnOutOfRange | kRiskWarnTaskComplete | kRiskWarnPertShape;
};

// Defaults of the distribution graph window ("Risk View Settings").
struct RiskViewSettings {
  int m_nRiskViewHANumBars = 20;
  std::string m_strVARText;  // title of the cumulative axis
  std::string m_strVALText;  // title of the hit axis
  std::string m_strHAText;   // title of the horizontal axis
  bool m_bVARShow = true;
  bool m_bVALShow = true;
  int m_nVARpcentScaleIncrement = 5;
  int m_nVARpcentNumValues = 20;
  int m_nVALUserIncrement = 10;
  bool m_bVALUseSelectedIncrement = false;
  int m_nVALDisplayMode = 0;
  int m_nAllAxisLineThickness = 1;
  ColourRef m_rgbAllAxisLineColour = MakeRgb(0, 0, 0);
  bool m_bCostUserUnitsPerBarOverride = false;
  int m_nCostUserUnitsPerBar = 1;
  bool m_bPFUserUnitsPerBarOverride = false;
  int m_nPFUserUnitsPerBar = 1;
  bool m_bPSUserUnitsPerBarOverride = false;
  int m_nPSUserUnitsPerBar = 1;
  int m_nBarGapPercent = 30;
  ColourRef m_rgbBarFillColour = MakeRgb(255, 128, 0);
  int m_nBarFill = 1;
  int m_nBarBorderThickness = 1;
  ColourRef m_rgbBarLineColour = MakeRgb(0, 0, 0);
  bool m_bShowCumulative = true;
  int m_nCumLineThickness = 1;
  ColourRef m_rgbCumLineColour = MakeRgb(0, 0, 0);
  bool m_bShowFreqDist = true;
  // Highlighted percentile (profile "m_nPercentileHilight" as a whole number,
  // "m_dPercentileHilight" with three decimals, the latter winning).
  double m_dPercentileHilight = 85.0;
  bool m_bDisplayHilighter = true;
  ColourRef m_rgbHilighter = MakeRgb(0, 0, 0);
  int m_nHilighterWidth = 1;
  bool m_bHiliterPrefShow = true;
  ColourRef m_rgbHiliterPref = MakeRgb(128, 0, 0);
  int m_nHiliterPrefLineWidth = 1;
  bool m_bHiliterTargetShow = false;
  ColourRef m_rgbHiliterTarget = MakeRgb(0, 0, 128);
  int m_nHiliterTargetLineWidth = 1;
};

// Defaults of the tornado graph window ("Tornado View Settings").
struct TornadoViewSettings {
  int m_nTornadoNumTasksToDisplay = 20;
  bool m_bTornadoShowPercText = true;
  ColourRef m_rgbTornadoBars = MakeRgb(0, 0, 255);
  int m_nTornadoBarFill = 1;
  int m_nTornadoBarHeight = 50;
  ColourRef m_rgbTornadoBarOutside = MakeRgb(0, 0, 0);
  int m_nTornadoPenWidth = 1;
  int m_nTornadoBarVal = 143;
  int m_nTornadoTaskTypesToShow = 1;
  bool m_bTornadoShowTopNumTasks = true;
  bool m_bTornadoShowValsHigherThan = false;
  int m_nTornadoValTasksToDisplay = 50;
  int m_nTornadoLayout = 15;
  bool m_bTornadoShowYAxis = false;
  int m_nTornadoDecPlaces = 0;
  int m_nTornadoNameDesc = 0;
  bool m_bTornadoIgnoreNegs = false;
};

// What new tasks copy ("Options\DefaultTask"). The ID template is a prefix,
// a start number written with its digit count, '+' and an increment:
// "AB0010+5" gives IDs AB0010, AB0015, ...
struct PlanDefaultTask {
  std::string ID = "0010+10";
  // The template's parts (kept in step with ID by SetIdTemplate).
  std::string IdPrefix;
  int IdNumber = 10;
  int IdDigits = 4;
  int IdIncrement = 10;
  std::string Description;
  int RemainingDuration = 1;
  std::string WBS;
  std::string OBS;
  std::string Comment;
  // Calendar index, -1 none.
  int Calendar = -1;
  int Priority = 50;
  // Percent-complete method of normal tasks and roll-up method of summaries.
  int TaskPCNorm = 1;
  int TaskPCRoll = 3;
};

// The parts of an ID template.
struct DefaultTaskIdTemplate {
  std::string text;  // the template upper-cased
  std::string prefix;
  int number = 0;
  int digits = 0;
  int increment = 0;
};

// Splits an ID template: the last '+' separates the increment (read as a
// whole number, like atol); the decimal digits just before it are the start
// number and their count (leading zeros included) the digit count; what
// precedes them is the prefix. Prefix and template are upper-cased. False,
// with `parts` unchanged, when there is no '+' or the increment is 0.
bool ParseDefaultTaskId(std::string_view text, DefaultTaskIdTemplate& parts);

// One key of the levelling priority: a task field, its direction and two
// options.
struct LevelPriorityKey {
  int field = 0;
  int direction = 0;
  int option1 = 0;
  int option2 = 0;
  bool operator==(const LevelPriorityKey&) const = default;
};

// Task fields of the default levelling priority.
inline constexpr int kFieldPriority = 30;
inline constexpr int kFieldTotalStartFloat = 22;
inline constexpr int kFieldFreeStartFloat = 24;

// Levelling options (no profile keys).
struct PlanLevellingSettings {
  // The order in which levelling places tasks: a named sort.
  std::string LevelPriorityName;
  std::vector<LevelPriorityKey> LevelPriority;
  bool LevelResetFirst = true;
  bool LevelStepThrough = false;
  bool LevelSmoothing = true;
  bool SplitDefaultAllowed = false;
  int SplitDefaultMaxSplits = 0;   // 0: unlimited
  int SplitDefaultMinWork = 0;     // periods
  int SplitDefaultMaxNonWork = 0;  // periods; 0: unlimited
};

// Plan information (dates are date numbers; 0 none).
struct PlanInformation {
  int StartDate = 0;
  int TimeNow = 0;  // the data date
  int DCFStartDate = 0;
  int FinishDateCalculated = 0;
  std::string Title;
  std::string SubTitle1;
  std::string SubTitle2;
  std::string Planner;
  std::string Company;
  std::string Manager;
  std::string Notes;
  // Show the notes when the plan is opened.
  bool ShowNotesOnOpen = false;
};

// Every per-plan option group of this header.
struct PlanSettings {
  PlanScheduleOptions options;
  PlanDisplaySettings display;
  PlanNpvSettings npv;
  PlanRiskSettings risk;
  RiskViewSettings riskView;
  TornadoViewSettings tornado;
  PlanDefaultTask defaultTask;
  PlanLevellingSettings levelling;
};

// The built-in values: the defaults above plus the texts of the string
// table (week text, axis titles, new-task description, levelling priority).
PlanSettings MakeBuiltInPlanSettings();

// The levelling priority given by "Restore Default" of the levelling
// options: Total Start Float and Free Start Float under the default name.
void RestoreDefaultLevelPriority(PlanLevellingSettings& levelling);

// The colour of each of the 256 link categories: black, except categories
// 1 to 4 (green, blue, yellow, magenta).
std::vector<ColourRef> MakeDefaultLinkColours();

// One entry of the risk percentile table (risk_percentile_entry.h): which
// result (2 start, 3 finish, 5 cost, ...), which percentile, its colour (-1
// none) and what is made for it.
using RiskPercentileEntry = CRiskPercentileEntry;

// The plan's risk percentile table, up to 50 entries.
struct RiskPercentileTable {
  static constexpr int kCapacity = 50;
  std::vector<RiskPercentileEntry> entries;
  std::string groupName;
};

// A new plan's table: P50 and P80 of start, finish and cost.
RiskPercentileTable MakeDefaultRiskPercentiles();

}  // namespace quel
