#pragma once
// Runs one risk register report over the plan's register: a style sheet
// (".xsl", found in the program's "Others" folder, its page in the HTML
// reports folder), a report definition (".xrb", handed to the register
// report designer) or any other report file, shown as it is.
#include <string_view>

namespace quel {

class CBrenmoDoc;

inline constexpr std::string_view kRiskMatrixReport = "\\RiskMatrix.xsl";
inline constexpr std::string_view kRiskScoringReport = "\\RiskScoring.xsl";
inline constexpr std::string_view kReportOrganizerReport = "\\RiskRegister\\ReportOrganizer.exe";

// `reportFile` in the program's form: "\Name.xsl" below the program's
// folders, or a full path. Without register data it shows "No Risk
// Register data." and writes nothing; a register text that does not parse
// still runs the report over an empty document.
void RunRegisterReport(CBrenmoDoc& plan, std::string_view reportFile);

}  // namespace quel
