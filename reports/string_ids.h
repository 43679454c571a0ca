/*
 * Gives report code compile-time names for the numbers it passes to LoadResString, so a mistyped
 * name fails to build where a mistyped number would not. The constants are inline, so many source
 * files can include them without clashing definitions.
 */
#pragma once
// String-table numbers of the texts the reports/ code shows, by name, in step
// with resources/strings.tsv (its folder and name columns; a test compares them).

namespace quel {

// The message when the Risk Outputs page is refused because the results are not current.
inline constexpr unsigned int kStrRiskOutputsOutOfDate = 3020;
// The message when the Risk Register page is refused because the plan's register text is missing
// or empty.
inline constexpr unsigned int kStrNoRegisterDataToReport = 6564;
inline constexpr unsigned int kStrReloadSummaryReport = 1900;
inline constexpr unsigned int kStrSummaryReportNeedsPrinter = 6518;
inline constexpr unsigned int kStrSummaryReportProgressTitle = 65241;
inline constexpr unsigned int kStrRiskInputsTab = 57699;
inline constexpr unsigned int kStrRiskOutputsTab = 57700;
inline constexpr unsigned int kStrRiskRegisterTab = 57701;

inline constexpr unsigned int kStrSummaryFinishHeading = 6524;
inline constexpr unsigned int kStrSummaryDurSenHeading = 6531;
inline constexpr unsigned int kStrSummaryCostSenHeading = 6548;
inline constexpr unsigned int kStrSummaryDistributionHeading = 6550;
inline constexpr unsigned int kStrSummaryTornadoHeading = 6552;
inline constexpr unsigned int kStrSummaryReportTitle = 64910;
inline constexpr unsigned int kStrSummaryReportIntro = 64911;
inline constexpr unsigned int kStrSummaryReportChecks = 64912;
inline constexpr unsigned int kStrSummaryReportGroups = 64913;
inline constexpr unsigned int kStrSummaryReportButtons = 64914;
inline constexpr unsigned int kStrStatMedian = 1886;
inline constexpr unsigned int kStrStatMode = 1887;
inline constexpr unsigned int kStrStatMaxHits = 1888;
inline constexpr unsigned int kStrStatStdDeviation = 1889;
inline constexpr unsigned int kStrStatVariance = 1890;
inline constexpr unsigned int kStrStatSkewness = 1891;
inline constexpr unsigned int kStrStatKurtosis = 1892;
inline constexpr unsigned int kStrApplyEveryYear = 3025;
inline constexpr unsigned int kStrApplyCurrentYear = 3026;

inline constexpr unsigned int kStrImportProjectsHeading = 8701;
inline constexpr unsigned int kStrImportColumnImport = 8702;
// The number skipped before this one, 8703, is the title heading, which the import dialog names
// itself as a text shared with other windows.
inline constexpr unsigned int kStrImportColumnValid = 8704;
inline constexpr unsigned int kStrImportCommonTasks = 8705;
inline constexpr unsigned int kStrImportChosenTasks = 8706;
inline constexpr unsigned int kStrImportNoTitle = 8707;
inline constexpr unsigned int kStrImportPlansWithoutResults = 8708;
inline constexpr unsigned int kStrImportDataTitle = 65206;
// One string with several texts parted by '#': the group title, then one text per data type in the
// model's order.
inline constexpr unsigned int kStrImportDataTypes = 65207;
// Also parted by '#', one text per button in the order of ReportImportButton.
inline constexpr unsigned int kStrImportDataButtons = 65208;

}  // namespace quel
