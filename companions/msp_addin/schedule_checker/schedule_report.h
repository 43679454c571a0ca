#pragma once
// The schedule checker's report: the plan's figures, the header of the
// document (`Plan`, `TaskSummary`), the report's file beside the project
// and its transform through the main program's "ScheduleCheckerMSP.xsl".
#include <filesystem>
#include <string>
#include <string_view>

#include "companions/msp_addin/schedule_checker/schedule_check_run.h"

namespace quel {

class IPrompt;
class ShellPort;

void CollectPlanStatistics(ScheduleCheckRun& run);
// A fresh document with its root `ScheduleChecker`, `Plan` and `TaskSummary`.
void CreateReportHeader(ScheduleCheckRun& run);

// "<folder><base name>-ScheduleCheckReport.html" of the project's file
// (a project database's file for a project kept in one).
std::string ScheduleReportPath(std::string_view fullName);
inline constexpr std::string_view kScheduleCheckerStyleSheet = "Others/ScheduleCheckerMSP.xsl";

// Transforms the report into its page (the sheet from the main program's
// folder, "Exe_Path" under the profile key's "Network") and opens it; false,
// with the transform's message shown, when nothing was written.
bool WriteReport(ScheduleCheckRun& run, IPrompt& prompt, ShellPort& shell, const std::string& profileKey);

}  // namespace quel
