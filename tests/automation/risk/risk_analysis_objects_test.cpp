// The RiskAnalysis, RiskAnalysisOptions, ConvergenceOptions and
// SensitivitySettings objects called late-bound on the sample plan with
// risks: their guards in a run, their errors, and objects that share the
// plan's settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/risk/ccom_risk_analysis.h"
#include "platform/automation/dispatch.h"
#include "tests/automation/risk/risk_plan_fixture.h"

namespace quel {
namespace {

class RiskAnalysisObjectsTest : public RiskPlanWrapperTest {
 protected:
  Ref<Dispatch> Analysis() {
    return Ref<Dispatch>(CCOMRiskAnalysis::Create(host_, PlanAutomationLink::Of(host_, *plan_).DocumentRef()).Get());
  }
  static Ref<Dispatch> Child(Dispatch& object, std::string_view name) {
    return Ref<Dispatch>(CallMember(object, name, InvokeKind::PropertyGet).value.ObjectValue());
  }
  static InvokeResult PutRiskProperty(Dispatch& object, std::string_view name, Variant value) {
    return CallMember(object, name, InvokeKind::PropertyPut, {std::move(value)});
  }
  static std::string DescriptionOf(const InvokeResult& result) {
    return result.error ? result.error->description : std::string();
  }
};

// Puts an option from inside the run's iteration event, as a sink would.
class OptionPutsDuringRun final : public IApplicationEvents {
 public:
  OptionPutsDuringRun(ApplicationEventHub& hub, Dispatch& options) : hub_(hub), options_(options) { hub_.Join(*this); }
  ~OptionPutsDuringRun() override { hub_.Leave(*this); }
  OptionPutsDuringRun(const OptionPutsDuringRun&) = delete;
  OptionPutsDuringRun& operator=(const OptionPutsDuringRun&) = delete;
  void PlanAfterRiskIteration(CBrenmoDoc*, int iteration) override {
    if (iteration != 1) return;
    iterations = CallMember(options_, "Iterations", InvokeKind::PropertyPut, {Variant::I4(7)}).hr;
    simulation = CallMember(options_, "SimulationType", InvokeKind::PropertyPut, {Variant::I4(2)}).hr;
  }
  HRESULT iterations = S_OK;
  HRESULT simulation = E_FAIL;

 private:
  ApplicationEventHub& hub_;
  Dispatch& options_;
};

TEST_F(RiskAnalysisObjectsTest, OptionObjectsShareThePlansSettingsAndRefuseWithTheirRanges) {
  const Ref<Dispatch> analysis = Analysis();
  const Ref<Dispatch> one = Child(*analysis, "Options");
  const Ref<Dispatch> two = Child(*analysis, "Options");
  ASSERT_TRUE(one && two);
  EXPECT_NE(one.Get(), two.Get());
  plan_->SetModifiedFlag(false);
  ASSERT_EQ(PutRiskProperty(*one, "Iterations", Variant::I4(1000000)).hr, S_OK);
  EXPECT_EQ(CallMember(*two, "Iterations", InvokeKind::PropertyGet).value.IntValue(), 1000000);
  EXPECT_TRUE(plan_->IsModified());
  for (const int bad : {0, 1000001}) {
    const InvokeResult refused = PutRiskProperty(*one, "Iterations", Variant::I4(bad));
    EXPECT_EQ(static_cast<std::uint32_t>(refused.hr), 0x80040000u + 5001) << bad;
    EXPECT_EQ(DescriptionOf(refused), "Error - Value is out of range.");
  }
  EXPECT_EQ(CallMember(*two, "Iterations", InvokeKind::PropertyGet).value.IntValue(), 1000000);
  ASSERT_EQ(PutRiskProperty(*one, "UseRandomNumberSeed", Variant::I4(5)).hr, S_OK);
  EXPECT_EQ(CallMember(*two, "UseRandomNumberSeed", InvokeKind::PropertyGet).value.IntValue(), -1);
  const Ref<Dispatch> convergence = Child(*one, "ConvergenceOptions");
  plan_->SetModifiedFlag(false);
  ASSERT_EQ(PutRiskProperty(*convergence, "MeanPlanCostChange", Variant::R8(100)).hr, S_OK);
  EXPECT_TRUE(plan_->IsModified()) << "a convergence setting is kept with the plan";
  EXPECT_NE(PutRiskProperty(*convergence, "MeanPlanFinishIterations", Variant::I4(1)).hr, S_OK);
  EXPECT_NE(PutRiskProperty(*convergence, "ConvergedWhen", Variant::I4(4)).hr, S_OK);
  const InvokeResult text = PutRiskProperty(*one, "Iterations", Variant::Text("many"));
  EXPECT_EQ(text.hr, DISP_E_TYPEMISMATCH);
}

TEST_F(RiskAnalysisObjectsTest, DuringARunTheGuardedPutsAreRefusedButTheSimulationTypeIsNot) {
  const Ref<Dispatch> analysis = Analysis();
  const Ref<Dispatch> options = Child(*analysis, "Options");
  ASSERT_EQ(PutRiskProperty(*options, "Iterations", Variant::I4(5)).hr, S_OK);
  OptionPutsDuringRun sink(host_.EventHub(), *options);
  ASSERT_EQ(CallMember(*analysis, "Analyse", InvokeKind::Method).hr, S_OK);
  EXPECT_EQ(static_cast<std::uint32_t>(sink.iterations), 0x80040000u + 5005);
  EXPECT_EQ(sink.simulation, S_OK);
  EXPECT_EQ(CallMember(*options, "Iterations", InvokeKind::PropertyGet).value.IntValue(), 5);
  const InvokeResult valid = CallMember(*analysis, "RskFileIsValid", InvokeKind::Method);
  EXPECT_EQ(valid.value.IntValue(), -1);
  const InvokeResult first = CallMember(*analysis, "RiskResult", InvokeKind::Method, {Variant::I4(1), Variant::I4(2)});
  EXPECT_EQ(first.value.Type(), VT_DATE) << "the task name may be left out";
  const InvokeResult past =
      CallMember(*analysis, "RiskResult", InvokeKind::Method, {Variant::I4(6), Variant::I4(1), Variant::Text("")});
  EXPECT_EQ(DescriptionOf(past), "Error - Non-existing iteration");
  EXPECT_EQ(CallMember(*analysis, "DistributionGraph", InvokeKind::PropertyGet).value.Type(), VT_DISPATCH);
}

TEST_F(RiskAnalysisObjectsTest, APlanNeverSavedIsRefusedWithBothEventsRaised) {
  CBrenmoDoc* created = nullptr;
  ASSERT_TRUE(wrapper_->NewPlan(created));
  const Ref<Dispatch> analysis(
      CCOMRiskAnalysis::Create(host_, PlanAutomationLink::Of(host_, *created).DocumentRef()).Get());
  RiskRunEventCounter events(host_.EventHub());
  const InvokeResult refused = CallMember(*analysis, "Analyse", InvokeKind::Method);
  // The message the run would have shown is the script's reason.
  EXPECT_EQ(static_cast<std::uint32_t>(refused.hr), 0x80040000u + kErrorPlanRiskText);
  EXPECT_EQ(DescriptionOf(refused), "Error - Please save the plan before running risk analysis.");
  EXPECT_EQ(events.after, 1);
  EXPECT_FALSE(created->IsRiskRunning());
  EXPECT_EQ(CallMember(*analysis, "RskFileIsValid", InvokeKind::Method).value.IntValue(), 0);
}

}  // namespace
}  // namespace quel
