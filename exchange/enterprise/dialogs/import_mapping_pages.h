#pragma once
// The six pages of "Varendel Import Settings" as the engine keeps them: the
// values and enabled states of their controls, and what each page does on
// its own (enabling controls, choosing the workspace template). The pages
// store nothing; the settings dialog fills them and reads them back.
#include <array>
#include <filesystem>
#include <string>

#include "exchange/enterprise/dialogs/mapping_controls.h"

namespace quel::enterprise {

// "General": planning unit, hours per day, WBS, workspace template.
struct GeneralImportPage {
  bool importWbs = true;
  int planningUnit = 0;  // 0 "Day", 1 "Hour", 2 "Quarter Hour"
  std::string hoursText;
  std::filesystem::path workspacePath;
  std::string workspaceLabel;
  bool hoursEnabled = true;  // "One day equals", the edit and "hours"
};
void EnableHoursPerDay(GeneralImportPage& page);
// The workspace shown: the path's file name when it names a readable file,
// else "Varendel.wkspc"; the path becomes that name in the program folder's
// Others folder.
void UpdateWorkspaceLabel(GeneralImportPage& page, const std::filesystem::path& path,
                          const std::filesystem::path& programFolder);

// "Tasks": the duration distribution, its function and correlation, the
// unit of the enterprise values and the task-ID prefix.
struct TasksImportPage {
  bool createDistribution = true;
  MappingBox minimum, mostLikely, maximum, function, correlation;
  bool days = true;  // "Days" checked; "Hours" otherwise
  bool prefix = false;
  bool prefixEnabled = true;
  bool rangesEnabled = true;
};
void EnableDurationRanges(TasksImportPage& page);

// "Probabilistic": existence and branching.
struct ProbabilisticImportPage {
  MappingBox exists, branching;
};

// "Resources and Costs": the resource-cost option and the four cost groups.
enum CostGroup : int { kLaborCosts, kNonLaborCosts, kMaterialCosts, kExpenseCosts, kCostGroupCount };
struct CostGroupControls {
  int costType = 0;  // 0 duration dependent, 1 independent, 2 the enterprise duration type
  bool createDistribution = false;
  std::array<MappingBox, 3> ranges;  // minimum, most likely, maximum
  bool groupEnabled = true;          // group box, cost-type options and their labels
  bool distributionEnabled = true;   // "Create Distribution" label and box
  bool rangesEnabled = true;
};
struct CostsImportPage {
  int resourceCosts = 0;  // 0 none, 1 roles, resources, assignments and expenses, 2 summarised costs
  std::array<CostGroupControls, kCostGroupCount> groups;
  MappingBox function;
  bool functionEnabled = true;
};
void EnableCostControls(CostsImportPage& page);
void EnableCostRanges(CostsImportPage& page);

// "Activity Codes" and "User Defined Fields": available and selected lists.
struct ChoiceListPage {
  ItemList available, selected;
};
void MoveToSelected(ChoiceListPage& page);
void MoveToAvailable(ChoiceListPage& page);
void MoveAllToSelected(ChoiceListPage& page);
void MoveAllToAvailable(ChoiceListPage& page);

}  // namespace quel::enterprise
