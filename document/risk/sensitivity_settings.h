#pragma once
// The plan's task sensitivity settings (how duration and cost sensitivity
// are measured) and the risk register's reduced set, with the rules of the
// two dialogs that edit them: which measured parts a reference task allows
// and which task sets it offers.
#include <string>
#include <vector>

namespace quel {

class CBrenmoDoc;

// The seven task sensitivity settings.
struct TaskSensitivitySettings {
  int durationMethod = 0;  // 0 Pearson, 1 Spearman
  int costMethod = 0;
  std::string durationTask;  // empty: the entire plan
  std::string costTask;
  int measure = 1;  // of the duration reference task: 0 start, 1 duration, 2 finish
  int durationScope = 0;  // 0 all tasks, 1 logical predecessors, 2 child tasks
  int costScope = 0;
  friend bool operator==(const TaskSensitivitySettings&, const TaskSensitivitySettings&) = default;
};

// The settings of a plan built from the risk register ("RR2BUILTPLAN").
struct RiskSensitivitySettings {
  std::string durationTask;
  std::string costTask;
  int measure = 1;
  friend bool operator==(const RiskSensitivitySettings&, const RiskSensitivitySettings&) = default;
};

TaskSensitivitySettings LoadTaskSensitivitySettings(CBrenmoDoc& plan);
// Stores the settings and marks both sensitivity figures out of date.
void StoreTaskSensitivitySettings(CBrenmoDoc& plan, const TaskSensitivitySettings& settings);
RiskSensitivitySettings LoadRiskSensitivitySettings(CBrenmoDoc& plan);
// Writes "DurTask", "CostTask", "StartDurFin", then both figures out of
// date ("RiskDurSensitivityUTD" and "RiskCostSensitivityUTD" "0").
void StoreRiskSensitivitySettings(CBrenmoDoc& plan, const RiskSensitivitySettings& settings);

// ---- Dialog rules ----
// A reference task's type: -1 for none (the entire plan).
inline constexpr int kNoSensitivityReference = -1;

// What the Start, Duration and Finish choices allow for a reference task.
struct SensitivityMeasureChoice {
  bool enabled[3] = {true, true, true};
  int ticked = 1;
};
SensitivityMeasureChoice DurationReferenceRules(int taskType);

// One entry of a task-set list: its text and its scope value.
struct SensitivityTaskSet {
  std::string text;
  int scope = 0;
};
// The task sets a reference task offers, top to bottom.
std::vector<SensitivityTaskSet> SensitivityTaskSets(int taskType);
// The entry to select after the list was rebuilt: the one of `scope`,
// else the top one.
int SensitivityTaskSetIndex(const std::vector<SensitivityTaskSet>& sets, int scope);

}  // namespace quel
