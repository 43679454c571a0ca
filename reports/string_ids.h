#pragma once
// String-table numbers of the texts the reports/ code shows, by name, in step
// with resources/strings.tsv (its folder and name columns; a test compares them).

namespace quel {

inline constexpr unsigned int kStrRiskOutputsOutOfDate = 3020;
inline constexpr unsigned int kStrNoRegisterDataToReport = 6564;
inline constexpr unsigned int kStrReloadSummaryReport = 1900;
inline constexpr unsigned int kStrSummaryReportNeedsPrinter = 6518;
inline constexpr unsigned int kStrRiskInputsTab = 57699;
inline constexpr unsigned int kStrRiskOutputsTab = 57700;
inline constexpr unsigned int kStrRiskRegisterTab = 57701;

}  // namespace quel
