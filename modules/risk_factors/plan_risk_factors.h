#pragma once
// The risk factors of the active plan and their task assignments: loading
// the plan's list, reading a task's assignments with their warnings,
// renumbering after deletions, the risk factors file, the editor's grid
// store and the task of the Gantt chart's active row.
#include <cstdint>
#include <string>
#include <vector>

#include "modules/risk_factors/host_plan.h"
#include "modules/risk_factors/risk_factor.h"

namespace quel::riskfactors {

class RiskFactorGridCells;
class RiskFactorsUi;

inline constexpr const char* kRiskFactorsData = "RiskFactors";
inline constexpr const char* kRiskFactorsField = "RiskFactors";
inline constexpr const char* kIterationsField = "Risk Factors Iterations";

// The module's lists, one per module object.
struct RiskFactorsContext {
  std::vector<clsRiskFactor> PlanRiskFactors;
  std::vector<clsRiskFactor> AnalysisRiskFactors;
  bool GridValidationFailed = false;
};

class PlanRiskFactors {
 public:
  PlanRiskFactors(RiskFactorsContext& context, HostPlan& plan, RiskFactorsUi& ui)
      : context_(context), plan_(plan), ui_(ui) {}

  // The two task fields exist afterwards; the list is the plan's. A record
  // that cannot be read is named and no list is taken.
  void LoadPlanRiskFactors();
  // One group of the task's text as numbers. A number that names no factor
  // asks OK (drop it from the text) or Cancel (keep it); a repeated one is
  // ignored with a note.
  std::vector<std::int32_t> ParseTaskAssignments(const HostTask& task, bool series);
  // Both groups, series first, repeats noted, no range check.
  std::vector<std::int32_t> ParseAllTaskAssignments(const HostTask& task);
  // Each deleted number in turn leaves every task's text and closes its gap.
  void RenumberAssignments(const std::vector<std::int16_t>& deleted);
  // The editor's grid, checked, becomes the plan's list.
  void StoreRiskFactorsFromGrid(RiskFactorGridCells& grid);
  // Asks for a file and writes the factors with every task's assignments.
  void SaveRiskFactorsFile();
  // Asks for a file and, after the overwrite question, puts its factors and
  // assignments in the plan.
  void LoadRiskFactorsFile();
  // Writes a risk factors file without asking; false with `problem`.
  bool WriteRiskFactorsFile(const std::string& path, std::string& problem);
  // Loads a file without the file dialog (the overwrite question still
  // comes); false when nothing was changed.
  bool ReadRiskFactorsFile(const std::string& path);

 private:
  RiskFactorsContext& context_;
  HostPlan& plan_;
  RiskFactorsUi& ui_;
};

// A factor correlated to a deleted one becomes independent; one correlated
// to a later factor follows its new number.
void RenumberCorrelations(std::vector<clsRiskFactor>& factors, std::int32_t deleted);

// The task of the Gantt chart's active row of the plan's active view;
// null, after saying so, when the Gantt chart is not the active view.
Ref<Dispatch> GetActiveGanttTask(Dispatch& plan, RiskFactorsUi& ui);

}  // namespace quel::riskfactors
