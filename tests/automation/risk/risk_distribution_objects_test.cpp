// The RiskDistribution, DistributionPoints and DistributionPoint objects
// called late-bound on the sample plan with risks, reached as a script
// reaches them (Task.RiskRemainingDuration, ResourceAssignment.RiskAmount):
// the type rules of the puts with what they leave marked, values through
// their texts, the text form of every type, correlations, objects that
// outlive their risk or point, and the guards of a running analysis.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "automation/plans/plan_automation_link.h"
#include "automation/risk/ccom_risk_distribution.h"
#include "document/plan_settings.h"
#include "document/risk/document_risk_plan.h"
#include "document/risk/summary/risk_summary_model.h"
#include "document/task_edit/cell_editor_ports.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/automation/dispatch.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_probabilistic_texts.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/automation/risk/risk_plan_fixture.h"

namespace quel {
namespace {

constexpr HRESULT kUnknownError = static_cast<HRESULT>(0x80040000u);

// The dialog's deferred calls, run at once.
class ImmediateCalls final : public IDeferredCalls {
 public:
  void Post(std::function<void()> call) override { call(); }
};


class RiskDistributionObjectsTest : public RiskPlanWrapperTest {
 protected:
  Ref<Dispatch> PlanObject() { return PlanObjectOf(host_, plan_); }
  Ref<Dispatch> TaskObject(const std::string& id) {
    const Ref<Dispatch> tasks(Get(*PlanObject(), "Tasks").value.ObjectValue());
    return Ref<Dispatch>(Get(*tasks, "Item", {Variant::Text(id)}).value.ObjectValue());
  }
  // The duration risk of a normal task that had none, made by the script.
  Ref<Dispatch> NewDurationRisk(int& task) {
    task = FindTask(kTaskNormal, false);
    return Made(*TaskObject(TaskId(task)), "RiskRemainingDuration");
  }
  // The quantity risk of the first assignment of a task.
  Ref<Dispatch> NewAssignmentRisk() {
    for (int t = 0; t < plan_->GetTaskCount(); ++t) {
      if (plan_->GetTask(t)->AssignmentCount == 0) continue;
      const Ref<Dispatch> list(Get(*TaskObject(TaskId(t)), "ResourceAssignments").value.ObjectValue());
      assignment_ = Ref<Dispatch>(Get(*list, "Item", {Variant::I4(1)}).value.ObjectValue());
      return Made(*assignment_, "RiskAmount");
    }
    return {};
  }
  static Ref<Dispatch> Made(Dispatch& owner, std::string_view member) {
    const InvokeResult made = CallMember(owner, member, InvokeKind::Method, {Variant::I4(-1)});
    EXPECT_EQ(made.hr, S_OK) << member;
    return Ref<Dispatch>(made.value.ObjectValue());
  }
  static InvokeResult Get(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
    return CallMember(object, name, InvokeKind::PropertyGet, std::move(args));
  }
  static InvokeResult Put(Dispatch& object, std::string_view name, Variant value) {
    return CallMember(object, name, InvokeKind::PropertyPut, {std::move(value)});
  }
  static InvokeResult Call(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
    return CallMember(object, name, InvokeKind::Method, std::move(args));
  }
  static double Real(Dispatch& object, std::string_view name) { return Get(object, name).value.RealValue(); }
  static std::string Description(const InvokeResult& result) {
    return result.error ? result.error->description : std::string();
  }
  // The assignment of the last NewAssignmentRisk.
  Ref<Dispatch> assignment_;

  CRisk& RiskOf(Dispatch& object) {
    return *plan_->GetRisk(static_cast<int>(Get(object, "RiskId").value.IntValue()) - 1);
  }
};

TEST_F(RiskDistributionObjectsTest, TheTypeDecidesWhichPutIsTakenAndARefusedValueStillMarksThePlan) {
  const Ref<Dispatch> risk = NewAssignmentRisk();
  ASSERT_TRUE(risk);
  struct Case {
    int type;
    const char* member;
    double value;
    HRESULT expected;
    double readBack;  // NAN: not read back
  };
  const Case cases[] = {
      {kRiskTypeNormal, "Min", 1, kUnknownError, NAN},
      {kRiskTypeLognormal, "Min", 1, kUnknownError, NAN},
      {kRiskTypeNormal, "Max", 1, kUnknownError, NAN},
      {kRiskTypeLognormal, "Max", 9, S_OK, 0},  // stored, but the type shows none
      {kRiskTypeModifiedBetaPert, "Shape", -2, S_OK, 0},
      {kRiskTypeTriangle, "Shape", 3, kUnknownError, NAN},
      {kRiskTypeTriangle, "Mean", 3, kUnknownError, NAN},
      {kRiskTypeNormal, "StdDeviation", 2.5, S_OK, 2.5},
      {kRiskTypeUniform, "MostLikely", 4, S_OK, 0},
      {kRiskTypeTriangle, "Min", 1.23456789, S_OK, 1.2346},
      {kRiskTypeTrigen, "LowerPcent", 100, S_OK, 100},
      {kRiskTypeTriangle, "LowerPcent", 50, kUnknownError, NAN},
      {kRiskTypeEnhanced, "MostLikelyPcent", 55, S_OK, 55},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Put(*risk, "DistributionType", Variant::I4(c.type)).hr, S_OK);
    plan_->SetModifiedFlag(false);
    const InvokeResult put = Put(*risk, c.member, Variant::R8(c.value));
    EXPECT_EQ(put.hr, c.expected) << c.member << " on type " << c.type;
    if (Failed(put.hr)) {
      EXPECT_EQ(Description(put), "Error - Unknown");
    }
    EXPECT_TRUE(plan_->IsModified()) << c.member << " on type " << c.type;
    if (!std::isnan(c.readBack)) {
      EXPECT_EQ(Real(*risk, c.member), c.readBack) << c.member;
    }
  }
  EXPECT_DOUBLE_EQ(RiskOf(*risk).Param(kRiskParamMin), 1.234568) << "six decimals through its text";
  ASSERT_EQ(Put(*risk, "DistributionType", Variant::I4(kRiskTypeLognormal)).hr, S_OK);
  EXPECT_EQ(Get(*risk, "RiskFunction").value.TextValue().find('9'), std::string::npos) << "the maximum is not shown";

  // A percentage out of range leaves the plan unmarked.
  ASSERT_EQ(Put(*risk, "DistributionType", Variant::I4(kRiskTypeTrigen)).hr, S_OK);
  plan_->SetModifiedFlag(false);
  const InvokeResult high = Put(*risk, "LowerPcent", Variant::R8(100.5));
  EXPECT_EQ(high.hr, MakeInterfaceError(5001));
  EXPECT_EQ(Description(high), "Error - Unknown");
  EXPECT_FALSE(plan_->IsModified());
  EXPECT_EQ(Put(*risk, "DistributionType", Variant::I4(11)).hr, MakeInterfaceError(5001));
}

TEST_F(RiskDistributionObjectsTest, ATriangleSwitchedToTrigenReadsTheDefaultPercentages) {
  int task = -1;
  const Ref<Dispatch> risk = NewDurationRisk(task);
  ASSERT_EQ(Get(*risk, "DistributionType").value.IntValue(), kRiskTypeTriangle);
  ASSERT_EQ(Put(*risk, "DistributionType", Variant::I4(kRiskTypeTrigen)).hr, S_OK);
  EXPECT_EQ(Real(*risk, "LowerPcent"), 10);
  EXPECT_EQ(Real(*risk, "UpperPcent"), 90);
  EXPECT_EQ(Get(*risk, "Description").value.TextValue(), "duration: " + TaskId(task) + " - " +
                                                           plan_->GetTask(task)->Description);
}

TEST_F(RiskDistributionObjectsTest, DurationValuesAreWholeSubUnitsAndTheLinkedMostLikelySetsTheTask) {
  int task = -1;
  const Ref<Dispatch> risk = NewDurationRisk(task);
  plan_->Settings().risk.m_bLinkMLtoRemDur = true;
  ASSERT_EQ(Put(*risk, "Min", Variant::R8(2.7)).hr, S_OK);
  EXPECT_EQ(RiskOf(*risk).Param(kRiskParamMin), 2);
  ASSERT_EQ(Put(*risk, "MostLikely", Variant::R8(5.9)).hr, S_OK);
  EXPECT_EQ(RiskOf(*risk).Param(kRiskParamMostLikely), 5);
  EXPECT_EQ(plan_->GetTask(task)->RemainingDuration, 5);
  plan_->Settings().risk.m_bLinkMLtoRemDur = false;
  ASSERT_EQ(Put(*risk, "MostLikely", Variant::R8(7)).hr, S_OK);
  EXPECT_EQ(plan_->GetTask(task)->RemainingDuration, 5) << "not linked";
}

// With the profile's "UpdateMostLikely" on, a Mean put copies the mean into
// an assignment's units; a duration risk's task is left alone.
TEST_F(RiskDistributionObjectsTest, TheMeanCopyFollowsTheProfileSwitch) {
  const Ref<Dispatch> amount = NewAssignmentRisk();
  int task = -1;
  const Ref<Dispatch> duration = NewDurationRisk(task);
  const auto units = [&] { return Real(*assignment_, "Amount"); };
  const double before = units();
  const int remaining = plan_->GetTask(task)->RemainingDuration;
  for (const Ref<Dispatch>& risk : {amount, duration})
    ASSERT_EQ(Put(*risk, "DistributionType", Variant::I4(kRiskTypeNormal)).hr, S_OK);
  ASSERT_EQ(Put(*amount, "Mean", Variant::R8(before + 1.5)).hr, S_OK);
  EXPECT_EQ(units(), before) << "the switch is off";
  plan_->GetRiskPlan().SetUpdateMostLikely(1);
  ASSERT_EQ(Put(*amount, "Mean", Variant::R8(before + 2.25)).hr, S_OK);
  EXPECT_DOUBLE_EQ(units(), before + 2.25);
  ASSERT_EQ(Put(*duration, "Mean", Variant::R8(remaining + 7)).hr, S_OK);
  EXPECT_EQ(plan_->GetTask(task)->RemainingDuration, remaining);
  plan_->GetRiskPlan().SetUpdateMostLikely(0);
}

TEST_F(RiskDistributionObjectsTest, ADiscreteRiskReadsItsPointsAsMinimumAndMaximum) {
  const Ref<Dispatch> risk = NewAssignmentRisk();
  ASSERT_EQ(Put(*risk, "DistributionType", Variant::I4(kRiskTypeDiscrete)).hr, S_OK);
  RiskOf(*risk).m_lstPoints.clear();
  EXPECT_EQ(Real(*risk, "Max"), 0);
  EXPECT_TRUE(std::isinf(Real(*risk, "Min")) && Real(*risk, "Min") > 0) << "the largest double, rounded";
  const Ref<Dispatch> points(Get(*risk, "Points").value.ObjectValue());
  ASSERT_EQ(Call(*points, "Add", {Variant::R8(7), Variant::R8(1)}).hr, S_OK);
  ASSERT_EQ(Call(*points, "Add", {Variant::R8(3), Variant::R8(2)}).hr, S_OK);
  EXPECT_EQ(Real(*risk, "Min"), 3);
  EXPECT_EQ(Real(*risk, "Max"), 7);
}

TEST_F(RiskDistributionObjectsTest, TheTextFormOfEveryTypeReadsBackTheSame) {
  const Ref<Dispatch> amount = NewAssignmentRisk();
  int task = -1;
  const Ref<Dispatch> duration = NewDurationRisk(task);
  for (const Ref<Dispatch>& risk : {amount, duration}) {
    ASSERT_EQ(Put(*risk, "Min", Variant::R8(2)).hr, S_OK);
    ASSERT_EQ(Put(*risk, "MostLikely", Variant::R8(4)).hr, S_OK);
    ASSERT_EQ(Put(*risk, "Max", Variant::R8(9)).hr, S_OK);
    const Ref<Dispatch> points(Get(*risk, "Points").value.ObjectValue());
    ASSERT_EQ(Call(*points, "Add", {Variant::R8(3), Variant::R8(40)}).hr, S_OK);
    ASSERT_EQ(Call(*points, "Add", {Variant::R8(5), Variant::R8(80)}).hr, S_OK);
    for (int type = 0; type < kRiskTypeCount; ++type) {
      ASSERT_EQ(Put(*risk, "DistributionType", Variant::I4(type)).hr, S_OK);
      if (type == kRiskTypeNormal || type == kRiskTypeLognormal) {
        ASSERT_EQ(Put(*risk, "Mean", Variant::R8(5)).hr, S_OK);
        ASSERT_EQ(Put(*risk, "StdDeviation", Variant::R8(1)).hr, S_OK);
      }
      const std::string text = Get(*risk, "RiskFunction").value.TextValue();
      ASSERT_EQ(Put(*risk, "RiskFunction", Variant::Text(text)).hr, S_OK) << text;
      EXPECT_EQ(Get(*risk, "RiskFunction").value.TextValue(), text);
      EXPECT_EQ(Get(*risk, "DistributionType").value.IntValue(), type) << text;
    }
    // A text that is no form changes nothing.
    const std::string before = Get(*risk, "RiskFunction").value.TextValue();
    for (const char* bad : {"Xylophone(1;2)", "", "Triangle(1;2)"}) {
      const InvokeResult refused = Put(*risk, "RiskFunction", Variant::Text(bad));
      EXPECT_EQ(refused.hr, kUnknownError) << bad;
      EXPECT_EQ(Get(*risk, "RiskFunction").value.TextValue(), before) << bad;
    }
  }
}

TEST_F(RiskDistributionObjectsTest, ACorrelationIsHeldByBothRisksAndNothingRemovesIt) {
  int taskA = -1;
  const Ref<Dispatch> a = NewDurationRisk(taskA);
  int taskB = -1;
  const Ref<Dispatch> b = NewDurationRisk(taskB);
  ASSERT_NE(taskA, taskB);
  ASSERT_EQ(Call(*a, "SetCorrelation", {Variant::Object(b), Variant::R8(1.7)}).hr, S_OK);
  for (const Ref<Dispatch>& side : {a, b}) {
    EXPECT_EQ(Call(*side, "GetCorrelationCount").value.IntValue(), 1);
    EXPECT_EQ(Call(*side, "GetCorrelationCoefficient", {Variant::I4(1)}).value.RealValue(), 1.0);
  }
  const Ref<Dispatch> partner(Call(*a, "GetCorrelationRisk", {Variant::I4(1)}).value.ObjectValue());
  ASSERT_TRUE(partner);
  EXPECT_EQ(Get(*partner, "RiskId").value, Get(*b, "RiskId").value);
  for (const int n : {0, 2}) {
    const InvokeResult refused = Call(*a, "GetCorrelationRisk", {Variant::I4(n)});
    EXPECT_EQ(refused.hr, MakeInterfaceError(5001)) << n;
    EXPECT_EQ(Description(refused), "Error - Value is out of range.");
    EXPECT_EQ(Call(*a, "GetCorrelationCoefficient", {Variant::I4(n)}).hr, MakeInterfaceError(5001)) << n;
  }
  ASSERT_EQ(Call(*a, "SetCorrelation", {Variant::Object(Ref<Dispatch>()), Variant::R8(0)}).hr, S_OK);
  EXPECT_EQ(Call(*a, "GetCorrelationCount").value.IntValue(), 0);
  EXPECT_EQ(Call(*b, "GetCorrelationCount").value.IntValue(), 0);

  // A key-bound partner whose risk went, and a point of a deleted risk.
  ASSERT_EQ(Put(*b, "DistributionType", Variant::I4(kRiskTypeGeneral)).hr, S_OK);
  const Ref<Dispatch> point(Get(*Ref<Dispatch>(Get(*partner, "Points").value.ObjectValue()), "Item", {Variant::I4(1)})
                                .value.ObjectValue());
  ASSERT_TRUE(point);
  ASSERT_EQ(Call(*TaskObject(TaskId(taskB)), "RiskRemainingDuration", {Variant::I4(1)}).hr, S_OK);
  EXPECT_EQ(Get(*partner, "RiskId").hr, MakeInterfaceError(6080));
  EXPECT_EQ(Get(*point, "Value").hr, MakeInterfaceError(6120));
  EXPECT_EQ(Call(*a, "SetCorrelation", {Variant::Object(partner), Variant::R8(0.5)}).hr, MakeInterfaceError(6080));
  Made(*TaskObject(TaskId(taskB)), "RiskRemainingDuration");
  EXPECT_EQ(Get(*partner, "RiskId").hr, MakeInterfaceError(6080)) << "the new risk has a new key";

  // A partner of another plan is refused.
  const std::filesystem::path other = folder_ / "other.plan";
  std::filesystem::copy_file(path_, other);
  CBrenmoDoc* second = host_.OpenPlanDocument(other.string());
  ASSERT_NE(second, nullptr);
  int otherTask = -1;
  for (int t = 0; t < second->GetTaskCount() && otherTask < 0; ++t)
    if (second->GetTask(t)->DurationRisk >= 0) otherTask = t;
  const Ref<Dispatch> foreign(CCOMRiskDistribution::CreateForTask(
                                  host_, otherTask, PlanAutomationLink::Of(host_, *second).DocumentRef())
                                  .Get());
  const InvokeResult refused = Call(*a, "SetCorrelation", {Variant::Object(foreign), Variant::R8(0.5)});
  EXPECT_EQ(refused.hr, MakeInterfaceError(6080));
  EXPECT_EQ(Description(refused), "Error - This risk distribution is no longer valid.");
  EXPECT_EQ(Call(*a, "GetCorrelationCount").value.IntValue(), 0);
}

TEST_F(RiskDistributionObjectsTest, AnObjectKeptAfterItsRiskWentFailsUntilTheRiskIsMadeAgain) {
  int task = -1;
  const Ref<Dispatch> kept = NewDurationRisk(task);
  const Ref<Dispatch> owner = TaskObject(TaskId(task));
  const InvokeResult deleted = Call(*owner, "RiskRemainingDuration", {Variant::I4(1)});
  ASSERT_EQ(deleted.hr, S_OK);
  EXPECT_EQ(deleted.value.ObjectValue(), nullptr);
  for (const char* member : {"Min", "RiskId", "Points", "RiskFunction"}) {
    const InvokeResult gone = Get(*kept, member);
    EXPECT_EQ(gone.hr, MakeInterfaceError(6080)) << member;
    EXPECT_EQ(Description(gone), "Error - This risk distribution is no longer valid.");
  }
  EXPECT_EQ(Put(*kept, "Min", Variant::R8(1)).hr, MakeInterfaceError(6080));
  EXPECT_EQ(Call(*kept, "GetCorrelationCount").hr, MakeInterfaceError(6080));
  Made(*owner, "RiskRemainingDuration");
  ASSERT_EQ(Put(*kept, "Notes", Variant::Text("again")).hr, S_OK);
  EXPECT_EQ(plan_->GetRisk(plan_->GetTask(task)->DurationRisk)->GetNotes(), "again") << "the new risk";

  // During a run the gets still answer.
  plan_->SetRiskRunning(true);
  EXPECT_EQ(Get(*kept, "Min").hr, S_OK);
  EXPECT_EQ(Put(*kept, "Min", Variant::R8(1)).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Call(*kept, "GetCorrelationCount").hr, MakeInterfaceError(5005));
  const Ref<Dispatch> points(Get(*kept, "Points").value.ObjectValue());
  EXPECT_EQ(Get(*points, "Count").hr, S_OK);
  EXPECT_EQ(Call(*points, "Add", {Variant::R8(1), Variant::R8(1)}).hr, MakeInterfaceError(5005));
  plan_->SetRiskRunning(false);
}

TEST_F(RiskDistributionObjectsTest, PointsAreASnapshotAndAPointObjectFailsOnceItsPointChangedElsewhere) {
  const Ref<Dispatch> risk = NewAssignmentRisk();
  RiskOf(*risk).m_lstPoints.clear();
  const Ref<Dispatch> triangle(Get(*risk, "Points").value.ObjectValue());
  EXPECT_EQ(Get(*triangle, "Count").value.IntValue(), 0);
  ASSERT_EQ(Call(*triangle, "Add", {Variant::R8(5), Variant::R8(10)}).hr, S_OK);
  EXPECT_EQ(Get(*triangle, "Count").value.IntValue(), 1);
  EXPECT_EQ(Get(*Ref<Dispatch>(Get(*risk, "Points").value.ObjectValue()), "Count").value.IntValue(), 0)
      << "a Triangle lists none";
  ASSERT_EQ(Put(*risk, "DistributionType", Variant::I4(kRiskTypeGeneral)).hr, S_OK);
  const Ref<Dispatch> one(Get(*risk, "Points").value.ObjectValue());
  const Ref<Dispatch> two(Get(*risk, "Points").value.ObjectValue());
  ASSERT_EQ(Get(*one, "Count").value.IntValue(), 1);
  const Ref<Dispatch> mine(Get(*one, "Item", {Variant::I4(1)}).value.ObjectValue());
  const Ref<Dispatch> theirs(Get(*two, "Item", {Variant::I4(1)}).value.ObjectValue());
  ASSERT_EQ(Put(*mine, "Value", Variant::R8(6)).hr, S_OK);
  EXPECT_EQ(Get(*theirs, "Value").hr, MakeInterfaceError(6120));
  EXPECT_EQ(Description(Get(*theirs, "Value")), "Error - This object doesn't belong to a distribution.");
  EXPECT_EQ(Get(*two, "Count").value.IntValue(), 1);
  ASSERT_EQ(Put(*mine, "Probability", Variant::R8(33.333333)).hr, S_OK);
  EXPECT_EQ(Real(*mine, "Probability"), 33.3333);
  for (const Variant& index : {Variant::Text("1"), Variant::I4(0), Variant::I4(2)})
    EXPECT_EQ(Get(*one, "Item", {index}).hr, MakeInterfaceError(5000));
  ASSERT_EQ(Call(*one, "Remove", {Variant::I4(1)}).hr, S_OK);
  EXPECT_EQ(Get(*mine, "Value").hr, MakeInterfaceError(6120));
  EXPECT_EQ(Get(*one, "Count").value.IntValue(), 0);
  EXPECT_TRUE(RiskOf(*risk).m_lstPoints.empty());

  // Two points of the same numbers: each object keeps its own. A removal
  // moves the later objects of its own collection, not those of another.
  for (int n = 0; n < 3; ++n) ASSERT_EQ(Call(*one, "Add", {Variant::R8(4), Variant::R8(20)}).hr, S_OK);
  const Ref<Dispatch> other(Get(*risk, "Points").value.ObjectValue());
  const Ref<Dispatch> otherLast(Get(*other, "Item", {Variant::I4(3)}).value.ObjectValue());
  const Ref<Dispatch> ownLast(Get(*one, "Item", {Variant::I4(3)}).value.ObjectValue());
  ASSERT_EQ(Put(*Ref<Dispatch>(Get(*other, "Item", {Variant::I4(1)}).value.ObjectValue()), "Value", Variant::R8(9)).hr,
            S_OK);
  const Ref<Dispatch> ownFirst(Get(*one, "Item", {Variant::I4(1)}).value.ObjectValue());
  EXPECT_EQ(Get(*ownFirst, "Value").hr, MakeInterfaceError(6120)) << "not taken for its twin";
  ASSERT_EQ(Call(*one, "Remove", {Variant::I4(2)}).hr, S_OK);
  EXPECT_EQ(Real(*ownLast, "Value"), 4) << "followed to its new place";
  EXPECT_EQ(Get(*otherLast, "Value").hr, MakeInterfaceError(6120));
  RiskOf(*risk).m_lstPoints.clear();

  // A Cumulative takes any numbers, in the order given.
  ASSERT_EQ(Put(*risk, "DistributionType", Variant::I4(kRiskTypeCumulative)).hr, S_OK);
  const Ref<Dispatch> cumulative(Get(*risk, "Points").value.ObjectValue());
  ASSERT_EQ(Call(*cumulative, "Add", {Variant::R8(10), Variant::R8(-5)}).hr, S_OK);
  ASSERT_EQ(Call(*cumulative, "Add", {Variant::R8(3), Variant::R8(150)}).hr, S_OK);
  const std::vector<CRiskPoints>& points = RiskOf(*risk).m_lstPoints;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].m_dValue, 10);
  EXPECT_EQ(points[1].m_dPercent, 150);
}

TEST_F(RiskDistributionObjectsTest, TheRiskSummaryListsWhatTheScriptEntered) {
  int taskA = -1;
  const Ref<Dispatch> a = NewDurationRisk(taskA);
  int taskB = -1;
  const Ref<Dispatch> b = NewDurationRisk(taskB);
  ASSERT_EQ(Put(*a, "DistributionType", Variant::I4(kRiskTypeBetaPert)).hr, S_OK);
  ASSERT_EQ(Put(*b, "DistributionType", Variant::I4(kRiskTypeGeneral)).hr, S_OK);
  const Ref<Dispatch> points(Get(*b, "Points").value.ObjectValue());
  ASSERT_EQ(Call(*points, "Add", {Variant::R8(6), Variant::R8(50)}).hr, S_OK);
  ASSERT_EQ(Call(*a, "SetCorrelation", {Variant::Object(b), Variant::R8(0.6)}).hr, S_OK);
  ImmediateCalls calls;
  RiskSummaryModel summary(*plan_, calls, nullptr);
  summary.Initialise(RiskSummaryTab::Details);
  const auto rowOf = [&](int task) {
    for (int row = 0; row < summary.GetRowCount(); ++row)
      if (summary.RowText(row, 1).rfind(TaskId(task) + " - ", 0) == 0) return row;
    return -1;
  };
  const int rowA = rowOf(taskA);
  const int rowB = rowOf(taskB);
  ASSERT_GE(rowA, 0);
  ASSERT_GE(rowB, 0);
  EXPECT_EQ(summary.RowText(rowA, 2), Get(*a, "RiskFunction").value.TextValue());
  EXPECT_EQ(summary.RowText(rowB, 2), Get(*b, "RiskFunction").value.TextValue());
  EXPECT_EQ(summary.RowText(rowA, 4),
            "(60%) duration: " + TaskId(taskB) + " - " + plan_->GetTask(taskB)->Description);
}

// The same inputs entered by a script and in the document give the same
// results file from the same seed.
TEST_F(RiskDistributionObjectsTest, ASeededRunOnAScriptsInputsEqualsOneOnTheSameInputsEnteredInThePlan) {
  // The results file names its plan: the copy has the same name, elsewhere.
  std::filesystem::create_directories(folder_ / "entered");
  const std::filesystem::path otherPath = folder_ / "entered" / path_.filename();
  std::filesystem::copy_file(path_, otherPath);
  CBrenmoDoc* entered = host_.OpenPlanDocument(otherPath.string());
  ASSERT_NE(entered, nullptr);

  int taskA = -1;
  const Ref<Dispatch> a = NewDurationRisk(taskA);
  int taskB = -1;
  const Ref<Dispatch> b = NewDurationRisk(taskB);
  ASSERT_EQ(Put(*a, "RiskFunction", Variant::Text("BetaPert(" + std::to_string(1) + ";2;6)")).hr, S_OK);
  ASSERT_EQ(Put(*a, "Min", Variant::R8(2)).hr, S_OK);
  ASSERT_EQ(Put(*a, "MostLikely", Variant::R8(4)).hr, S_OK);
  ASSERT_EQ(Put(*a, "Max", Variant::R8(9)).hr, S_OK);
  ASSERT_EQ(Put(*b, "DistributionType", Variant::I4(kRiskTypeGeneral)).hr, S_OK);
  ASSERT_EQ(Put(*b, "Min", Variant::R8(2)).hr, S_OK);
  ASSERT_EQ(Put(*b, "Max", Variant::R8(9)).hr, S_OK);
  const Ref<Dispatch> points(Get(*b, "Points").value.ObjectValue());
  while (Get(*points, "Count").value.IntValue() > 0) ASSERT_EQ(Call(*points, "Remove", {Variant::I4(1)}).hr, S_OK);
  ASSERT_EQ(Call(*points, "Add", {Variant::R8(5), Variant::R8(100)}).hr, S_OK);
  ASSERT_EQ(Call(*a, "SetCorrelation", {Variant::Object(b), Variant::R8(0.6)}).hr, S_OK);
  const std::string textA = Get(*a, "RiskFunction").value.TextValue();
  const std::string textB = Get(*b, "RiskFunction").value.TextValue();

  // The other copy: the quick risks and their texts, as the dialogs enter them.
  CRisk* enteredA = nullptr;
  CRisk* enteredB = nullptr;
  for (const auto& [task, text, risk] : {std::tuple{taskA, textA, &enteredA}, std::tuple{taskB, textB, &enteredB}}) {
    ASSERT_EQ(entered->AddQuickTaskRisk(task), 1);
    *risk = entered->GetRisk(entered->GetTask(task)->DurationRisk);
    ASSERT_TRUE(SetFromText(**risk, text, false)) << text;
  }
  quel::SetCorrelation(*enteredA, *enteredB, 0.6);

  CPlanWrapper enteredWrapper(host_, PlanAutomationLink::Of(host_, *entered).DocumentRef());
  for (CPlanWrapper* run : {wrapper_.get(), &enteredWrapper}) {
    ASSERT_TRUE(run->SetIterations(60));
    ASSERT_TRUE(run->SetUseRandomNumberSeed(true));
    ASSERT_TRUE(run->SetRandomNumberSeed(5));
    ASSERT_TRUE(run->Analyse()) << run->GetErrorNumber() << " " << run->GetErrorText();
  }
  const std::string scripted = ReadRiskTestFile(plan_->GetRiskFilePath());
  ASSERT_FALSE(scripted.empty());
  const std::string other = ReadRiskTestFile(entered->GetRiskFilePath());
  // Byte for byte after the header's first field, the fingerprint of the
  // plan's inputs, which covers the correlations' partner keys (new keys for
  // every risk made).
  constexpr std::size_t kFingerprintBytes = 8;
  ASSERT_EQ(scripted.size(), other.size());
  EXPECT_TRUE(scripted.compare(kFingerprintBytes, std::string::npos, other, kFingerprintBytes) == 0)
      << "the results files differ";
}

}  // namespace
}  // namespace quel
