/*
 * Gives names to the numbers that output code passes to LoadResString, so that callers never write
 * a bare number. The scatter window, for instance, takes its title from kStrScatterPlotCaption.
 * The constants stand in blocks, and the numbers do not follow one order through the file, so a
 * number has to be searched for in every block before it is given to a new name.
 */
#pragma once
// String-table numbers of the texts the outputs/ code shows, by name, in step
// with resources/strings.tsv (its folder and name columns; a test compares them).

namespace quel {

// This block rises by number from 1856 to 64997, with gaps. The largest value still fits an
// unsigned 16-bit number but not a signed one, so an id must not be narrowed to short.
inline constexpr unsigned int kStrDeterministic = 1856;
inline constexpr unsigned int kStrDiscountRate = 1865;
inline constexpr unsigned int kStrAnalysis = 1868;
inline constexpr unsigned int kStrSimulation = 1871;
inline constexpr unsigned int kStrIterations = 1872;
inline constexpr unsigned int kStrIrrCalculated = 1873;
inline constexpr unsigned int kStrTaskExisted = 1874;
inline constexpr unsigned int kStrConvergence = 1875;
inline constexpr unsigned int kStrMeanFinish = 1876;
inline constexpr unsigned int kStrConvergedIn = 1877;
inline constexpr unsigned int kStrVariationBelow = 1878;
// Not the number after kStrVariationBelow: 1879 is left out between the two, so neither can be
// computed from the other.
inline constexpr unsigned int kStrVariationAbove = 1880;
inline constexpr unsigned int kStrMeanCost = 1881;
inline constexpr unsigned int kStrStatistics = 1882;
inline constexpr unsigned int kStrHighlighters = 2200;
inline constexpr unsigned int kStrSaveDistributionGraphChanges = 2203;
inline constexpr unsigned int kStrSaveTornadoGraphChanges = 2204;
inline constexpr unsigned int kStrPoint = 6447;
inline constexpr unsigned int kStrNpvNeedsPlan = 6568;
inline constexpr unsigned int kStrSelected = 6788;
inline constexpr unsigned int kStrNeedsRecalculation = 7213;
inline constexpr unsigned int kStrCriticalityIndex = 7314;
inline constexpr unsigned int kStrDistributionGraphCaption = 8384;
inline constexpr unsigned int kStrDeterministicProbability = 8654;
inline constexpr unsigned int kStrBaselineProbability = 8691;
inline constexpr unsigned int kStrAutomatic = 8995;
inline constexpr unsigned int kStrPlanChanged = 9024;
inline constexpr unsigned int kStrTasks = 9357;
inline constexpr unsigned int kStrNoData = 9359;
inline constexpr unsigned int kStrNoDataSuffix = 9362;
inline constexpr unsigned int kStrXAxisTitle = 9363;
inline constexpr unsigned int kStrCumulativeTitle = 9364;
inline constexpr unsigned int kStrNoResourceData = 9365;
inline constexpr unsigned int kStrData = 9366;
inline constexpr unsigned int kStrTypeOf = 9367;
inline constexpr unsigned int kStrResourceUnits = 9368;
inline constexpr unsigned int kStrBarWidth = 9369;
// Here too a number is passed over: 9369 is followed by 9371, and the next entry jumps to 9377.
inline constexpr unsigned int kStrAutomaticOf = 9371;
inline constexpr unsigned int kStrDeterministicOf = 9377;
inline constexpr unsigned int kStrBaselineNotSet = 9378;
inline constexpr unsigned int kStrBaselineNA = 9379;
inline constexpr unsigned int kStrBaselineOf = 9380;
inline constexpr unsigned int kStrColour = 64740;
inline constexpr unsigned int kStrHistogram = 64741;
inline constexpr unsigned int kStrSettingsUnreadable = 64997;

// This block is not sorted by number. 2207 lies close to 2203 and 2204 in the block above, but
// 2206 in between belongs to kStrCorrelationBetween further down.
inline constexpr unsigned int kStrSaveScatterPlotChanges = 2207;
inline constexpr unsigned int kStrScatterTypeNames = 2159;
inline constexpr unsigned int kStrPearsons = 7298;
inline constexpr unsigned int kStrSpearmans = 7299;
inline constexpr unsigned int kStrDeterministicPoint = 9025;
inline constexpr unsigned int kStrInsideBothLimits = 9026;
inline constexpr unsigned int kStrOutsideBothLimits = 9027;
inline constexpr unsigned int kStrXAxis = 9028;
inline constexpr unsigned int kStrYAxis = 9029;
inline constexpr unsigned int kStrIterationHint = 9030;
inline constexpr unsigned int kStrEntirePlanValue = 9031;
inline constexpr unsigned int kStrResourceChoice = 8409;
inline constexpr unsigned int kStrNetPresentValue = 1898;
inline constexpr unsigned int kStrScatterPlotCaption = 64571;
// Shared by two checks, the lock percentage in the settings dialog and the pair of line
// percentages in the scatter window, so its text has to suit both.
inline constexpr unsigned int kStrPercentRange = 64572;

// The duration entry has the higher number of this pair, 9261 against 9256, although it is listed
// first.
inline constexpr unsigned int kStrTornadoDurationSensitivity = 9261;
inline constexpr unsigned int kStrTornadoCostSensitivity = 9256;
inline constexpr unsigned int kStrMeasuredPartPrefixes = 2156;
inline constexpr unsigned int kStrDurationOfEachTask = 9822;
inline constexpr unsigned int kStrDurationOfPredecessors = 9823;
inline constexpr unsigned int kStrDurationOfChildTasks = 9824;
// The cost entries do not run parallel to the duration entries. Adding 4 leads from 9822 to 9826
// and from 9823 to 9827, but from 9824 to 9828, which is kStrChildTasks; kStrCostOfChildTasks is
// 9825. Pick each by name, not by an offset.
inline constexpr unsigned int kStrCostOfEachTask = 9826;
inline constexpr unsigned int kStrCostOfPredecessors = 9827;
inline constexpr unsigned int kStrCostOfChildTasks = 9825;
inline constexpr unsigned int kStrAllTasks = 8483;
inline constexpr unsigned int kStrLogicalPredecessors = 9830;
inline constexpr unsigned int kStrChildTasks = 9828;
inline constexpr unsigned int kStrEachTaskInPlan = 9829;
inline constexpr unsigned int kStrCostOf = 57671;
inline constexpr unsigned int kStrDefinitionOf = 57682;
// The kStrDefine numbers are scattered from 8273 to 8347, with only 8289 to 8291 adjacent, so they
// cannot be indexed from a base.
inline constexpr unsigned int kStrDefineDurationSensitivity = 8273;
inline constexpr unsigned int kStrDefineCostSensitivity = 8289;
inline constexpr unsigned int kStrDefineCriticalityIndex = 8290;
inline constexpr unsigned int kStrDefineCruciality = 8291;
inline constexpr unsigned int kStrDefineScheduleSensitivity = 8300;
inline constexpr unsigned int kStrDefineRiskDurationSensitivity = 8319;
inline constexpr unsigned int kStrDefineRiskCostSensitivity = 8347;
inline constexpr unsigned int kStrSensitivityCalculation = 9243;
inline constexpr unsigned int kStrCorrelationBetween = 2206;
// Far from its partner 2206, and directly before kStrOf at 6147.
inline constexpr unsigned int kStrCorrelationAnd = 6146;
inline constexpr unsigned int kStrCorrelationMethods = 2153;
inline constexpr unsigned int kStrCalculation = 8141;
inline constexpr unsigned int kStrValuesCalculatedFor = 8161;
inline constexpr unsigned int kStrOf = 6147;
inline constexpr unsigned int kStrExistenceOfEachRisk = 1978;
// The numbers from here to 9254 look like one run but are not: 9243 is kStrSensitivityCalculation,
// defined above, and 9245 has no name in this list.
inline constexpr unsigned int kStrDisplaySection = 9238;
inline constexpr unsigned int kStrRisksOnly = 9239;
inline constexpr unsigned int kStrNormalTasksOnly = 9240;
inline constexpr unsigned int kStrSummaryTasksOnly = 9241;
inline constexpr unsigned int kStrTasksDisplayed = 9242;
inline constexpr unsigned int kStrNormalTasks = 9244;
inline constexpr unsigned int kStrSummaryTasks = 9246;
inline constexpr unsigned int kStrMilestoneTasks = 9247;
inline constexpr unsigned int kStrMonitorTasks = 9248;
inline constexpr unsigned int kStrHammockTasks = 9249;
inline constexpr unsigned int kStrRiskSummaries = 9250;
inline constexpr unsigned int kStrBaseTasks = 9251;
inline constexpr unsigned int kStrRiskImpacts = 9252;
inline constexpr unsigned int kStrShowingHighest = 9253;
inline constexpr unsigned int kStrValuesGreaterThan = 9254;

// Stands alone at the end; its number lies below the other 64xxx entries, which are spread over
// the first two blocks.
inline constexpr unsigned int kStrGoToTaskNeedsTaskView = 64451;

}  // namespace quel
