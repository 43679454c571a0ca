#pragma once
// One register read from a workbook (or made by a loader), as the register
// writer takes it: the details, options and scheme records, the scenario
// list with one settings record per scenario, and the rows of the risk
// sheets in sheet order.
#include <string>
#include <vector>

#include "modules/risk_register_sections/register_records.h"

namespace quel::regsections {

struct LoadedRegister {
  clsPid objPid;
  clsDetails objDetails;
  clsOptions objOptions;
  std::vector<std::string> colQuantData;
  std::vector<clsScenario> colScenarios;
  std::vector<clsQualRisk> colQualRisks;
  std::vector<clsQualRiskAction> colRiskActions;
  std::vector<clsQualRisk> colRiskHistory;
  std::vector<clsQuantRisk> colQuantRisks;
  std::vector<clsQuantRiskImpact> colQuantImpacts;
};

// Every record back at its defaults, every list empty.
inline void ClearLoadedRisks(LoadedRegister& loaded) { loaded = LoadedRegister(); }
// The loader's name for the same.
inline void ReleaseRegister(LoadedRegister& loaded) { ClearLoadedRisks(loaded); }

}  // namespace quel::regsections
