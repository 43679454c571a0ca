#pragma once
// String-table numbers of the texts the outputs/ code shows, by name, in step
// with resources/strings.tsv (its folder and name columns; a test compares them).

namespace quel {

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
inline constexpr unsigned int kStrAutomaticOf = 9371;
inline constexpr unsigned int kStrDeterministicOf = 9377;
inline constexpr unsigned int kStrBaselineNotSet = 9378;
inline constexpr unsigned int kStrBaselineNA = 9379;
inline constexpr unsigned int kStrBaselineOf = 9380;
inline constexpr unsigned int kStrColour = 64740;
inline constexpr unsigned int kStrHistogram = 64741;
inline constexpr unsigned int kStrSettingsUnreadable = 64997;

}  // namespace quel
