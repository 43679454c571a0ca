// ResourceAssignments and ResourceAssignment through late-bound calls on the
// sample plan: the task's list and its keys, Add and Remove with their
// refusals, quantities, loading and costs as the plan's own calculation
// gives them, quantity risks, and assignment objects whose assignment, task
// or resource went.
#include <gtest/gtest.h>

#include <string>

#include "model/records/assignment_record.h"
#include "model/records/task_record.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/automation/resources/resource_plan_fixture.h"

namespace quel {
namespace {

// A2010 carries LAB and BRK in the sample plan.
constexpr const char* kTwoAssignmentTask = "A2010";

// One task object and the assignment list taken from it are shared by each test. The list is a
// snapshot: it follows what is added or removed through itself, while a list taken separately
// keeps its own count. Tests change things through these objects and then compare with the plan's
// records, which TaskRecord and AssignmentOf read directly.
class AssignmentObjectTest : public ResourcePlanAutomationTest {
 protected:
  // The base class goes first because tasks_ is needed on the next line, and the list in turn
  // comes from the task object.
  void SetUp() override {
    ResourcePlanAutomationTest::SetUp();
    task_ = Object(*tasks_, "Item", {Variant::Text(kTwoAssignmentTask)});
    assignments_ = Object(*task_, "ResourceAssignments");
  }
  // Both references are let go before the base class takes the plan down, so the fixture holds no
  // object of a plan that is being torn down.
  void TearDown() override {
    task_ = assignments_ = Ref<Dispatch>();
    ResourcePlanAutomationTest::TearDown();
  }
  int TaskIndex() { return Document().GetTaskIndexById(kTwoAssignmentTask); }
  // Looked up again on each call instead of being kept, so a test reads the record as it stands
  // after the latest change. It needs the task to exist, so it is no use once the task is deleted.
  const CTask& TaskRecord() { return *Document().GetTask(TaskIndex()); }
  // Gives null when the task has no assignment for that resource, which the removal tests rely on.
  // The name is the record's own upper case one.
  const CAssignment* AssignmentOf(const std::string& resource) {
    return Document().FindTaskAssignmentById(TaskRecord(), resource);
  }
  // A refusal is noted with EXPECT because gtest's ASSERT macros need a function returning void.
  // The test therefore runs on after a failed Add.
  Ref<Dispatch> Assign(const std::string& resource) {
    const InvokeResult added = Call(*assignments_, "Add", {Variant::Text(resource)});
    EXPECT_EQ(added.hr, S_OK) << resource;
    return Ref<Dispatch>(added.value.ObjectValue());
  }
  // Drops the result code, so it suits properties that are expected to answer. Refusals are
  // checked through Get itself.
  double Real(Dispatch& object, const char* name) { return Get(object, name).value.RealValue(); }

  Ref<Dispatch> task_;
  Ref<Dispatch> assignments_;
};

TEST_F(AssignmentObjectTest, TheListHoldsTheTasksAssignmentsKeyedByResourceName) {
  ASSERT_EQ(Get(*assignments_, "Count").value, Variant::I4(TaskRecord().AssignmentCount));
  const Ref<Dispatch> first = Object(*assignments_, "Item", {Variant::I4(1)});
  EXPECT_EQ(Get(*Object(*first, "Resource"), "Name").value, Variant::Text("LAB"));
  EXPECT_EQ(Get(*assignments_, "Item", {Variant::Text("BRK")}).hr, S_OK);
  // Item compares keys exactly and resource names are held in upper case, so the lower case
  // spelling is a missing item.
  EXPECT_EQ(Get(*assignments_, "Item", {Variant::Text("brk")}).hr, MakeInterfaceError(5000));
  EXPECT_EQ(Real(*first, "Amount"), AssignmentOf("LAB")->Amount);
  EXPECT_EQ(Real(*first, "RemainingCost"), AssignmentOf("LAB")->RemainingCost);
  // Without this the comparison above would also pass if both costs were zero.
  EXPECT_GT(Real(*first, "RemainingCost"), 0.0);
}

TEST_F(AssignmentObjectTest, AddTakesTheResourcesDefaultLoadingAndRefusesRepeatsAndUnknownNames) {
  const Ref<Dispatch> steel = Add("steel");
  // The value the new assignment has to pick up: 3 here, read back from the assignment's own
  // Loading below.
  ASSERT_EQ(Put(*steel, "DefaultLoading", Variant::I4(3)).hr, S_OK);
  // Creating the resource and setting its loading may already have marked the plan. Clearing the
  // flag here makes the check below speak for the assignment's Add alone.
  Document().SetModifiedFlag(false);
  // Add finds STEEL from the lower case spelling, unlike Item, whose keys are exact.
  const Ref<Dispatch> added = Assign("steel");
  EXPECT_TRUE(Document().IsModified()) << "a closing plan keeps the assignment";
  EXPECT_EQ(Get(*added, "Loading").value, Variant::I4(3));
  // LAB and BRK from the sample plan plus STEEL. The list counts it because the Add went through
  // this same list.
  EXPECT_EQ(Get(*assignments_, "Count").value, Variant::I4(3));
  ASSERT_NE(AssignmentOf("STEEL"), nullptr);
  EXPECT_EQ(TaskRecord().AssignmentCount, 3);

  // A resource that exists but is already on the task and a name that no resource has are told
  // apart by number, 5882 against 5881. Neither changes the record's count of 3.
  const InvokeResult twice = Call(*assignments_, "Add", {Variant::Text("STEEL")});
  EXPECT_EQ(twice.hr, MakeInterfaceError(5882));
  ASSERT_TRUE(twice.error);
  EXPECT_EQ(twice.error->description, "Error - The resource is already assigned.");
  const InvokeResult unknown = Call(*assignments_, "Add", {Variant::Text("nobody")});
  EXPECT_EQ(unknown.hr, MakeInterfaceError(5881));
  ASSERT_TRUE(unknown.error);
  EXPECT_EQ(unknown.error->description, "Error - The resource name is not valid.");
  EXPECT_EQ(TaskRecord().AssignmentCount, 3);
}

TEST_F(AssignmentObjectTest, AnAmountReschedulesAndTheCostsAreThePlansOwn) {
  // The one cost set by hand. STEEL gets its cost per unit from LAB as its member, so the figures
  // below go back to this 220.
  Record("LAB").Cost = 220;
  const Ref<Dispatch> steel = Add("steel");
  ASSERT_EQ(Call(*Object(*steel, "SubResources"), "Add", {Variant::Text("LAB")}).hr, S_OK);
  const Ref<Dispatch> assignment = Assign("STEEL");
  ASSERT_EQ(Put(*assignment, "Amount", Variant::R8(12)).hr, S_OK);
  ASSERT_EQ(Put(*assignment, "Budget", Variant::R8(100)).hr, S_OK);
  // The member's amount after the assignment: the cost per unit the
  // analysis uses is already the new one.
  ASSERT_EQ(Put(*Object(*Object(*steel, "SubResources"), "Item", {Variant::Text("LAB")}), "Amount", Variant::R8(2)).hr,
            S_OK);
  const double unitCost = Real(*steel, "Cost");
  // LAB's cost times its amount in STEEL: 220 * 2 = 440. The budget of 100 units then costs 100 *
  // 440 = 44000.
  EXPECT_EQ(unitCost, 440);
  EXPECT_EQ(Real(*assignment, "BudgetCost"), 100 * unitCost);
  EXPECT_GT(Real(*assignment, "Remaining"), 0.0) << "the analysis spread the amount over the task";
  EXPECT_EQ(Real(*assignment, "RemainingCost"), Real(*assignment, "Remaining") * unitCost);
  // The same figures as the plan's own cost calculation gives them.
  Document().CalcTaskCosts(TaskIndex());
  EXPECT_EQ(Real(*assignment, "BudgetCost"), AssignmentOf("STEEL")->BudgetCost);
  EXPECT_EQ(Real(*assignment, "RemainingCost"), AssignmentOf("STEEL")->RemainingCost);
}

TEST_F(AssignmentObjectTest, AFailedAnalysisIsReportedAndTheAmountStays) {
  const Ref<Dispatch> assignment = Object(*assignments_, "Item", {Variant::Text("LAB")});
  // Automatic analysis is on so that setting the amount below runs into the failure prepared here.
  Document().GetTimeAnalysis().SetAutoTimeAnalyse(true);
  // A task longer than the plan's time axis: the analysis walks off it.
  Document().GetTask(0)->RemainingDuration = 2 * Document().GetTimeAxisLength();
  const InvokeResult failed = Put(*assignment, "Amount", Variant::R8(9));
  EXPECT_EQ(failed.hr, MakeInterfaceError(5900));
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->description, "Error - Problem analyzing plan.");
  // The amount is stored before the analysis runs and is not rolled back. A caller that gets 5900
  // therefore finds the new value 9 in the plan.
  EXPECT_EQ(AssignmentOf("LAB")->Amount, 9);
}

TEST_F(AssignmentObjectTest, LoadingTakesFrontToSpreadButNotDefault) {
  const Ref<Dispatch> assignment = Object(*assignments_, "Item", {Variant::Text("LAB")});
  // The order matters at its end: 2 comes last, so the check after the refused values can tell
  // that they left 2 in place.
  for (const int loading : {0, 1, 3, 2}) {
    ASSERT_EQ(Put(*assignment, "Loading", Variant::I4(loading)).hr, S_OK) << loading;
    EXPECT_EQ(AssignmentOf("LAB")->Loading, loading);
  }
  // The value -1 is accepted as a resource's DefaultLoading but not as the loading of an
  // assignment, where the range is 0 to 3.
  for (const int loading : {-1, 4}) EXPECT_EQ(Put(*assignment, "Loading", Variant::I4(loading)).hr, MakeInterfaceError(5001));
  EXPECT_EQ(AssignmentOf("LAB")->Loading, 2);
  // A value that cannot be converted gives the general dispatch error, not one of the interface's
  // own numbers as a value out of range does.
  EXPECT_EQ(Put(*assignment, "Amount", Variant::Text("many")).hr, DISP_E_TYPEMISMATCH);
}

TEST_F(AssignmentObjectTest, RiskAmountMakesTheQuantityRiskAndRemoveDeletesIt) {
  const Ref<Dispatch> assignment = Object(*assignments_, "Item", {Variant::Text("BRK")});
  const int risks = RiskCount();
  // Called without an argument it makes nothing: an assignment that has no risk yet gives a null
  // object. The call with -1 below is the one that creates the risk.
  EXPECT_EQ(Call(*assignment, "RiskAmount").value.ObjectValue(), nullptr);
  EXPECT_NE(Call(*assignment, "RiskAmount", {Variant::I4(-1)}).value.ObjectValue(), nullptr);
  EXPECT_EQ(RiskCount(), risks + 1);
  // The record refers to its risk by a number from 0 up. It is kept here to show that a second
  // call finds the same risk and does not make another.
  const int risk = AssignmentOf("BRK")->Risk;
  ASSERT_GE(risk, 0);
  EXPECT_EQ(Call(*assignment, "RiskAmount", {Variant::I4(-1)}).hr, S_OK);
  EXPECT_EQ(AssignmentOf("BRK")->Risk, risk) << "the same risk";
  // While the flag is set, even asking for the existing risk with -1 is refused, as are Remove and
  // Add on the list.
  Document().SetRiskRunning(true);
  EXPECT_EQ(Call(*assignment, "RiskAmount", {Variant::I4(-1)}).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Call(*assignments_, "Remove", {Variant::Text("BRK")}).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Call(*assignments_, "Add", {Variant::Text("STL")}).hr, MakeInterfaceError(5005));
  // The flag has to be off again before the Remove below, which would otherwise be refused with
  // 5005.
  Document().SetRiskRunning(false);

  // Taken before the removal, so it lists both assignments and still holds the entry that goes.
  const Ref<Dispatch> older = Object(*task_, "ResourceAssignments");
  Document().SetModifiedFlag(false);
  ASSERT_EQ(Call(*assignments_, "Remove", {Variant::Text("BRK")}).hr, S_OK);
  EXPECT_TRUE(Document().IsModified()) << "a closing plan must not keep the assignment";
  EXPECT_EQ(RiskCount(), risks) << "the quantity risk went with it";
  EXPECT_EQ(AssignmentOf("BRK"), nullptr);
  EXPECT_EQ(Get(*assignments_, "Count").value, Variant::I4(1));
  EXPECT_EQ(Get(*older, "Count").value, Variant::I4(2)) << "an older list is a snapshot";

  // The object outlives its assignment and answers 5920. The text speaks of the task although the
  // task is still there.
  const InvokeResult gone = Get(*assignment, "Amount");
  EXPECT_EQ(gone.hr, MakeInterfaceError(5920));
  ASSERT_TRUE(gone.error);
  EXPECT_EQ(gone.error->description, "Error - This object doesn't belong to a valid task.");
  // By position: a gone assignment has no key any more.
  EXPECT_EQ(Call(*older, "Remove", {Variant::I4(2)}).hr, MakeInterfaceError(5920));
  // The older list still counts two, yet the key finds nothing. The answer is 5000 for a missing
  // item, while position 2 reaches the entry and gives 5920.
  EXPECT_EQ(Call(*older, "Remove", {Variant::Text("BRK")}).hr, MakeInterfaceError(5000));
  EXPECT_EQ(TaskRecord().AssignmentCount, 1) << "nothing else was removed";
}

TEST_F(AssignmentObjectTest, RemovingTheResourceTakesTheAssignmentAndItsObjectFails) {
  const Ref<Dispatch> brick = Object(*assignments_, "Item", {Variant::Text("BRK")});
  ASSERT_EQ(Call(*resources_, "Remove", {Variant::Text("BRK")}).hr, S_OK);
  EXPECT_EQ(Get(*brick, "Amount").hr, MakeInterfaceError(5920));
  EXPECT_EQ(TaskRecord().AssignmentCount, 1);
}

TEST_F(AssignmentObjectTest, AnAssignmentFollowsItsResourceWhenAnEarlierOneIsRemovedOrItIsRenamed) {
  const Ref<Dispatch> brick = Object(*assignments_, "Item", {Variant::Text("BRK")});
  const Ref<Dispatch> labour = Object(*assignments_, "Item", {Variant::Text("LAB")});
  // Gives LAB an amount of its own, so an object that wrongly passed over to BRK would answer with
  // a value and not with an error.
  ASSERT_EQ(Put(*labour, "Amount", Variant::R8(7)).hr, S_OK);
  // LAB lies before BRK: BRK moves into its index.
  ASSERT_LT(IndexOf("LAB"), IndexOf("BRK"));
  ASSERT_EQ(Call(*resources_, "Remove", {Variant::Text("LAB")}).hr, S_OK);
  EXPECT_EQ(Get(*labour, "Amount").hr, MakeInterfaceError(5920)) << "never BRK's assignment";
  // Written after the indexes have shifted: the 5 must arrive in BRK's record at its new index.
  ASSERT_EQ(Put(*brick, "Amount", Variant::R8(5)).hr, S_OK);
  EXPECT_EQ(AssignmentOf("BRK")->Amount, 5);

  // The rename goes through a separate resource object. Another resource object would become
  // invalid by it, but the assignment object stays bound.
  ASSERT_EQ(Put(*Object(*resources_, "Item", {Variant::Text("BRK")}), "Name", Variant::Text("mason")).hr, S_OK);
  EXPECT_EQ(Real(*brick, "Amount"), 5) << "a new name keeps the assignment";
  EXPECT_EQ(Get(*Object(*brick, "Resource"), "Name").value, Variant::Text("MASON"));
}

TEST_F(AssignmentObjectTest, ObjectsOfADeletedTaskAreNoLongerValid) {
  const Ref<Dispatch> brick = Object(*assignments_, "Item", {Variant::Text("BRK")});
  ASSERT_EQ(Call(*tasks_, "Remove", {Variant::Text(kTwoAssignmentTask)}).hr, S_OK);
  EXPECT_EQ(Get(*brick, "Amount").hr, MakeInterfaceError(5920));
  const InvokeResult list = Get(*assignments_, "Count");
  // The list answers 5880 and the assignment object 5920 for the same deleted task. The texts are
  // equal, so the number is what tells them apart.
  EXPECT_EQ(list.hr, MakeInterfaceError(5880));
  ASSERT_TRUE(list.error);
  EXPECT_EQ(list.error->description, "Error - This object doesn't belong to a valid task.");
}

}  // namespace
}  // namespace quel
