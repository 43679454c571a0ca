#pragma once
// The module's calls into the program's object model, by name through its
// dispatch interfaces (so they work on the live in-process objects and on a
// remote program alike). A failed call throws HostCallError carrying the
// call's result, which ends the command that made it.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel::riskfactors {

class HostCallError : public std::runtime_error {
 public:
  HostCallError(std::string member, InvokeResult result);
  const std::string& Member() const { return member_; }
  HRESULT Code() const { return result_.hr; }
  std::string Source() const;
  std::string Description() const;

 private:
  std::string member_;
  InvokeResult result_;
};

// A member call that must succeed.
Variant Get(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
void Put(Dispatch& object, std::string_view member, std::vector<Variant> args);
Variant Call(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
Ref<Dispatch> GetObject(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
std::string GetText(Dispatch& object, std::string_view member, std::vector<Variant> args = {});
std::int64_t GetInteger(Dispatch& object, std::string_view member, std::vector<Variant> args = {});

// One task of the plan as the module uses it.
struct HostTask {
  Ref<Dispatch> task;
  std::string id;
  std::string description;
};

// The plan's side of what the module keeps: its data "RiskFactors", the
// tasks' user field "RiskFactors" and the two field definitions.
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
