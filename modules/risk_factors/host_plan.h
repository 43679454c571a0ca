#pragma once
// The plan's side of what the module keeps: its data "RiskFactors", the
// tasks' user field "RiskFactors" and the two field definitions, reached
// through the plan's automation object. A failed call throws
// AutomationFailure, which ends the command that made it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/automation_calls.h"

namespace quel::riskfactors {

// One task of the plan as the module uses it.
struct HostTask {
  Ref<Dispatch> task;
  std::string id;
  std::string description;
};

class HostPlan {
 public:
  explicit HostPlan(Ref<Dispatch> plan) : plan_(std::move(plan)) {}
  Dispatch& Object() { return *plan_; }

  std::string GetCustomData(std::string_view name);
  void SaveCustomData(std::string_view name, std::string_view value);
  std::int32_t TaskCount();
  // Every task in table order, with its ID and description.
  std::vector<HostTask> Tasks();
  std::string GetTaskField(Dispatch& task, std::string_view field);
  void SetTaskField(Dispatch& task, std::string_view field, std::string_view value);
  // Adds the text task user field when the plan lacks it.
  void EnsureTextField(std::string_view field);
  void TimeAnalyse();

 private:
  Ref<Dispatch> plan_;
};

}  // namespace quel::riskfactors
