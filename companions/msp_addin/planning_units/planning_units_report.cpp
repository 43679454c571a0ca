/*
 * Builds the report in memory as one string and touches the disk only in the final write; starting
 * comes first, because it sets the path and discards any text gathered before.
 */
#include "companions/msp_addin/planning_units/planning_units_report.h"

#include "companions/common/cls_file.h"
#include "companions/msp_addin/progress_wizard/progress_report.h"

namespace quel {

void PlanningUnitsReport::StartPlanningUnitsReport(std::string_view projectPath, std::string_view projectName) {
  path_ = ReportFilePath(projectPath, ".txt", " - Planning Units Report");
  text_ = "Project Name: " + std::string(projectName) + "\r\nTask ID, Name, Details\r\n";
}

// Adds the CR LF itself, so the line is passed without one.
void PlanningUnitsReport::AddPlanningUnitsReportLine(std::string_view line) {
  text_.append(line);
  text_ += "\r\n";
}

void PlanningUnitsReport::WritePlanningUnitsReport() const {
  clsFile file;
  file.My_Initialize(path_);
  // The text's own last line break, then one more.
  file.WriteMess(text_);
}

}  // namespace quel
