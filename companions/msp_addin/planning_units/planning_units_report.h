#pragma once
// The planning units report "<project> - Planning Units Report.txt" beside
// the project: a header, one line per listed row, UTF-8 with CR LF lines.
#include <string>
#include <string_view>

namespace quel {

class PlanningUnitsReport {
 public:
  void StartPlanningUnitsReport(std::string_view projectPath, std::string_view projectName);
  void AddPlanningUnitsReportLine(std::string_view line);
  // Replaces an earlier file; throws when the file cannot be written.
  void WritePlanningUnitsReport() const;
  const std::string& Path() const { return path_; }
  const std::string& Text() const { return text_; }

 private:
  std::string path_;
  std::string text_;
};

}  // namespace quel
