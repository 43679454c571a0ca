#pragma once
// A small plan made through the object model for the module's part in a
// risk analysis: tasks of given durations, resources and assignments, the
// plan's risk factors and assignment texts, seeded runs through
// RiskAnalysis.Analyse with the module listening, and a probe that reads
// the plan after the module in every iteration.
#include <functional>
#include <string>
#include <vector>

#include "modules/risk_factors/risk_factor_analysis.h"
#include "tests/modules/risk_factors/module_plan_fixture.h"

namespace quel::riskfactors {

// Hears each iteration after the module (it is advised later) and runs the
// test's reading of the plan.
class IterationProbe final : public ApplicationEventsSink {
 public:
  std::function<void()> onIteration;
  HRESULT PlanAfterRiskIteration(const Ref<Dispatch>&, std::int32_t) override {
    if (onIteration) onIteration();
    return S_OK;
  }
  bool HearsEvent(DispId event) const override { return event == 10; }
};

class AnalysisPlanTest : public ModulePlanTest {
 protected:
  void SetUp() override {
    ModulePlanTest::SetUp();
    plan_ = Ref<Dispatch>(CallMethod(*plans_, "Add").ObjectValue());
    ASSERT_TRUE(plan_);
  }
  void TearDown() override {
    if (probe_ && app_->Events()) app_->Events()->Unadvise(probeCookie_);
    probe_ = Ref<IterationProbe>();
    ModulePlanTest::TearDown();
  }

  Ref<Dispatch> AddTask(const std::string& id, std::int32_t duration, std::int32_t type = 0) {
    const Ref<Dispatch> task(CallMethod(*GetObjectValue(*plan_, "Tasks"), "Add").ObjectValue());
    PutValue(*task, "ID", {Variant::Text(id)});
    PutValue(*task, "Description", {Variant::Text("Task " + id)});
    if (type != 0) PutValue(*task, "TaskType", {Variant::I4(type)});
    if (duration > 0) PutValue(*task, "RemainingDuration", {Variant::I4(duration)});
    return task;
  }
  Ref<Dispatch> Task(const std::string& id) { return GetObjectValue(*GetObjectValue(*plan_, "Tasks"), "Item", {Variant::Text(id)}); }
  Ref<Dispatch> Assign(const std::string& task, const std::string& resource, double amount) {
    const Ref<Dispatch> resources = GetObjectValue(*plan_, "Resources");
    const InvokeResult found = CallMember(*resources, "Item", InvokeKind::PropertyGet, {Variant::Text(resource)});
    if (Failed(found.hr)) CallMethod(*resources, "Add", {Variant::Text(resource)});
    const Ref<Dispatch> assignment(
        CallMethod(*GetObjectValue(*Task(task), "ResourceAssignments"), "Add", {Variant::Text(resource)}).ObjectValue());
    PutValue(*assignment, "Amount", {Variant::R8(amount)});
    return assignment;
  }
  double Amount(const std::string& task, const std::string& resource) {
    return GetValue(*GetObjectValue(*GetObjectValue(*Task(task), "ResourceAssignments"), "Item", {Variant::Text(resource)}),
               "Amount")
        .RealValue();
  }
  std::int32_t Duration(const std::string& task) {
    return static_cast<std::int32_t>(GetLong(*Task(task), "RemainingDuration"));
  }
  std::string Field(const std::string& task, const std::string& field) {
    return HostPlan(plan_).GetTaskField(*Task(task), field);
  }
  void SetAssignments(const std::string& task, const std::string& text) {
    HostPlan host(plan_);
    host.EnsureTextField(kRiskFactorsField);
    host.SetTaskField(*Task(task), kRiskFactorsField, text);
  }
  // A factor of that duration and cost range (percent) and probability.
  static clsRiskFactor Factor(const std::string& name, double min, double ml, double max, double prob,
                              double costMin = 100, double costMl = 100, double costMax = 100) {
    clsRiskFactor factor;
    factor.strDescription = name;
    factor.dblMin = min;
    factor.dblML = ml;
    factor.dblMax = max;
    factor.dblProb = prob;
    factor.dblCostMin = costMin;
    factor.dblCostML = costMl;
    factor.dblCostMax = costMax;
    return factor;
  }
  void SetFactors(const std::vector<clsRiskFactor>& factors) {
    HostPlan(plan_).SaveCustomData(kRiskFactorsData, WriteRiskFactorList(factors, false));
  }
  std::vector<clsRiskFactor> StoredFactors() {
    return ReadRiskFactorList(HostPlan(plan_).GetCustomData(kRiskFactorsData)).factors;
  }
  // Saved (a run needs a file), seeded, the module listening.
  void Run(int iterations, int simulation = 2, int seed = 7) {
    const std::filesystem::path file = folder_ / ("analysed_" + std::to_string(++runs_) + ".plan");
    if (runs_ == 1) CallMethod(*plan_, "SaveAs", {Variant::Text(file.string())});
    const Ref<Dispatch> risk = GetObjectValue(*plan_, "RiskAnalysis");
    const Ref<Dispatch> options = GetObjectValue(*risk, "Options");
    PutValue(*options, "Iterations", {Variant::I4(iterations)});
    PutValue(*options, "UseRandomNumberSeed", {Variant::Bool(true)});
    PutValue(*options, "RandomNumberSeed", {Variant::I4(seed)});
    PutValue(*options, "SimulationType", {Variant::I4(simulation)});
    CallMethod(*plan_, "Save");
    Listen();
    CallMethod(*risk, "Analyse");
  }
  // The module listening, then the probe after it.
  void Listen() {
    module_->LaunchStartQuellarion();
    if (probe_) return;
    probe_ = MakeRef<IterationProbe>();
    ASSERT_TRUE(Succeeded(app_->Events()->Advise(Ref<Dispatch>(probe_.Get()), probeCookie_)));
  }
  // The run's list of problems, as its window would show them.
  std::vector<std::string> RunErrors();

  Ref<Dispatch> plan_;
  Ref<IterationProbe> probe_;
  std::uint32_t probeCookie_ = 0;
  int runs_ = 0;
};

}  // namespace quel::riskfactors
