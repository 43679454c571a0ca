// The TaskRiskExistence, TaskRiskBranch and TaskRiskLinks objects and their
// entries through late-bound calls on a plan built here (R branching into
// B, C and D; T after A by FS and B by SS): the run guard, entries that
// lose their target position, and the plan's cut seen by the scheduler.
#include <gtest/gtest.h>

#include <string>

#include "model/records/task_record.h"
#include "risk/inputs/plan_branch_cuts.h"
#include "tests/automation/tasks/sample_plan_fixture.h"

namespace quel {
namespace {

// Builds a small plan through late-bound calls and tests the risk objects of its tasks from two
// sides: through the objects a script would hold, and through the document's own records. The
// links made in SetUp come first, because the risks created later list their entries from them. A
// test gets a risk object from its task, takes a collection from that object and picks an entry by
// key. Objects already handed out stay alive while the plan changes beneath them, which is what
// the last test relies on.
class TaskLogicRiskObjectTest : public SamplePlanAutomationTest {
 protected:
  void SetUp() override {
    SamplePlanAutomationTest::SetUp();
    plan_ = Got(Call(*Object(*app_, "Plans"), "Add"));
    tasks_ = Object(*plan_, "Tasks");
    // All tasks exist before the first link, since AddLink looks up both ends by ID. Each lasts 5,
    // so a branch cut to 0 and later restored can be told apart.
    for (const char* id : {"A", "B", "C", "D", "R", "T"}) {
      const Ref<Dispatch> task = Got(Call(*tasks_, "Add"));
      ASSERT_EQ(Put(*task, "ID", Variant::Text(id)).hr, S_OK);
      ASSERT_EQ(Put(*task, "RemainingDuration", Variant::I4(5)).hr, S_OK);
    }
    for (const char* target : {"B", "C", "D"}) AddLink("R", target, 2);
    // Type 2 is finish-to-start and type 0 start-to-start, which is why the link entries are later
    // found under "A,fs" and "B,ss".
    AddLink("A", "T", 2);
    AddLink("B", "T", 0);
  }
  // Uses EXPECT because ASSERT can't be used in a function that returns a value. After a failed
  // call the test therefore goes on with whatever object the result holds.
  Ref<Dispatch> Got(const InvokeResult& result) {
    EXPECT_EQ(result.hr, S_OK) << (result.error ? result.error->description : std::string());
    return Ref<Dispatch>(result.value.ObjectValue());
  }
  InvokeResult PutObject(Dispatch& object, std::string_view name, Dispatch* value) {
    return PutRef(object, name, Variant::Object(Ref<Dispatch>(value)));
  }
  Ref<Dispatch> Task(const char* id) { return Object(*tasks_, "Item", {Variant::Text(id)}); }
  void AddLink(const char* from, const char* to, int type) {
    const Ref<Dispatch> links = Object(*Object(*Task(from), "Links"), "Succeeding");
    ASSERT_EQ(Call(*links, "Add", {Variant::Text(to), Variant::I4(type)}).hr, S_OK);
  }
  // The default action -1 returns the task's risk and makes one if there is none; action 1 deletes
  // it.
  Ref<Dispatch> Risk(const char* id, const char* member, int action = -1) {
    return Got(Call(*Task(id), member, {Variant::I4(action)}));
  }
  // Finds the position by ID on every call, so the answer stays right after tasks are inserted or
  // removed. The ID must exist, as the pointer is dereferenced unchecked.
  const CTask& Record(const char* id) { return *Document().GetTask(Document().GetTaskIndexById(id)); }
};

TEST_F(TaskLogicRiskObjectTest, DuringARunThePutsAndTheChoicesAreRefusedAndTheGetsWork) {
  const Ref<Dispatch> existence = Risk("A", "RiskExistence");
  const Ref<Dispatch> branch = Risk("R", "RiskBranch");
  // The risk texts go in before the run flag is raised, because the same puts are refused
  // afterwards.
  ASSERT_EQ(Put(*branch, "RiskFunction", Variant::Text("B[60];C[40]")).hr, S_OK);
  const Ref<Dispatch> links = Risk("T", "RiskLinks");
  ASSERT_EQ(Put(*links, "RiskFunction", Variant::Text("A[70]fs;B[30]ss")).hr, S_OK);
  const Ref<Dispatch> entry = Got(Get(*Got(Get(*branch, "RiskTasks")), "Item", {Variant::Text("B")}));
  const Ref<Dispatch> linkEntry = Got(Get(*Got(Get(*links, "RiskLinks")), "Item", {Variant::Text("B,ss")}));
  const Ref<Dispatch> fromB = Got(Get(*linkEntry, "Link"));

  // Only the flag is raised and no analysis runs, so the refusals below come from the flag alone.
  Document().SetRiskRunning(true);
  const HRESULT refused = MakeInterfaceError(5005);
  for (Dispatch* object : {existence.Get(), branch.Get(), links.Get()}) {
    EXPECT_EQ(Put(*object, "RiskOn", Variant::Bool(false)).hr, refused);
    EXPECT_EQ(Put(*object, "RiskFunction", Variant::Text("")).hr, refused);
    EXPECT_EQ(Put(*object, "Notes", Variant::Text("n")).hr, refused);
    EXPECT_EQ(Get(*object, "RiskFunction").hr, S_OK);
    EXPECT_EQ(Get(*object, "RiskId").hr, S_OK);
  }
  EXPECT_EQ(Put(*existence, "Probability", Variant::R8(50)).hr, refused);
  EXPECT_EQ(Put(*entry, "ProbabilityOfExistence", Variant::R8(50)).hr, refused);
  EXPECT_EQ(PutObject(*branch, "ActiveBranch", Task("C").Get()).hr, refused);
  EXPECT_EQ(PutObject(*links, "ActiveLink", fromB.Get()).hr, refused);
  EXPECT_EQ(Put(*linkEntry, "ProbabilityOfExistence", Variant::R8(35)).hr, S_OK) << "no run guard on link entries";
  // Still the 60 from "B[60];C[40]": the refused put of 50 did not reach the entry.
  EXPECT_EQ(Get(*entry, "ProbabilityOfExistence").value, Variant::R8(60));
  // Had the put of ActiveBranch taken effect with C, B would now be cut.
  EXPECT_FALSE(IsBranchCut(Record("B")));
  Document().SetRiskRunning(false);
}

TEST_F(TaskLogicRiskObjectTest, TheActiveBranchAndLinkChangeThePlanAndItsSchedule) {
  const Ref<Dispatch> branch = Risk("R", "RiskBranch");
  ASSERT_EQ(Put(*branch, "RiskFunction", Variant::Text("B[60];C[40]")).hr, S_OK);
  const Ref<Dispatch> links = Risk("T", "RiskLinks");
  ASSERT_EQ(Put(*links, "RiskFunction", Variant::Text("A[70]fs;B[30]ss")).hr, S_OK);
  // Building the plan and its risks may have marked it already, so the mark is cleared to show
  // what choosing a branch does.
  Document().SetModifiedFlag(false);
  ASSERT_EQ(PutObject(*branch, "ActiveBranch", Task("C").Get()).hr, S_OK);
  EXPECT_TRUE(Document().IsModified());
  EXPECT_TRUE(IsBranchCut(Record("B")));
  EXPECT_EQ(Record("B").RemainingDuration, 0);
  EXPECT_FALSE(IsBranchCut(Record("C")));
  EXPECT_EQ(Get(*Got(Get(*branch, "ActiveBranch")), "ID").value, Variant::Text("C"));
  // B's links are switched off, T hangs from A alone: it starts after A.
  ASSERT_EQ(Call(*plan_, "TimeAnalyse").hr, S_OK);
  EXPECT_GT(Record("T").Start, Record("A").Finish);
  // With its start-to-start link in force but A's ignored, T could start together with B. A
  // strictly later start shows that A drives it.
  EXPECT_GT(Record("T").Start, Record("B").Start);

  const Ref<Dispatch> fromB = Got(Get(*Got(Get(*links, "RiskLinks")), "Item", {Variant::Text("B,ss")}));
  ASSERT_EQ(PutObject(*links, "ActiveLink", Got(Get(*fromB, "Link")).Get()).hr, S_OK);
  ASSERT_EQ(Call(*plan_, "TimeAnalyse").hr, S_OK);
  // Choosing B's link also takes A's out of the schedule. Otherwise T would still have to wait for
  // A to finish.
  EXPECT_EQ(Record("T").Start, Record("B").Start) << "driven by the zero-length B";
  const Ref<Dispatch> active = Got(Get(*links, "ActiveLink"));
  EXPECT_EQ(Get(*Got(Get(*active, "Task")), "ID").value, Variant::Text("B"));

  ASSERT_EQ(PutObject(*branch, "ActiveBranch", Task("B").Get()).hr, S_OK);
  // The cut had set this duration to 0, so choosing B again brings back the 5 it had before.
  EXPECT_EQ(Record("B").RemainingDuration, 5);
  EXPECT_TRUE(IsBranchCut(Record("C")));
  EXPECT_EQ(PutObject(*branch, "ActiveBranch", nullptr).hr, MakeInterfaceError(6320));
}

TEST_F(TaskLogicRiskObjectTest, EntriesFailOnceTheirTargetMovesOrGoes) {
  const Ref<Dispatch> branch = Risk("R", "RiskBranch");
  const Ref<Dispatch> old = Got(Get(*branch, "RiskTasks"));
  const Ref<Dispatch> entry = Got(Get(*old, "Item", {Variant::Text("C")}));
  const Ref<Dispatch> links = Risk("T", "RiskLinks");
  const Ref<Dispatch> linkEntry = Got(Get(*Got(Get(*links, "RiskLinks")), "Item", {Variant::Text("B,ss")}));
  // No risk text was set here, so the entry shows the probability a new branch risk starts with.
  EXPECT_EQ(Get(*entry, "ProbabilityOfExistence").value, Variant::R8(100));

  CTask inserted = Document().GetRecords().GetDefaultTask();
  inserted.ID = "FIRST";
  // Inserting at position 0 moves every task down by one. The entries already handed out still
  // look for their targets at the old positions and fail, with one error for branch entries and
  // another for link entries.
  ASSERT_TRUE(Document().InsertTaskAt(inserted, 0));
  EXPECT_EQ(Get(*entry, "ProbabilityOfExistence").hr, MakeInterfaceError(6360));
  EXPECT_EQ(Get(*linkEntry, "ProbabilityOfExistence").hr, MakeInterfaceError(6440));
  // The same risk object gives a working entry once its collection is fetched again, so a script
  // must refetch after the plan's order changes.
  const Ref<Dispatch> fresh = Got(Get(*Got(Get(*branch, "RiskTasks")), "Item", {Variant::Text("C")}));
  EXPECT_EQ(Get(*Got(Get(*fresh, "Task")), "ID").value, Variant::Text("C"));

  const Ref<Dispatch> fromA = Got(Get(*Got(Get(*links, "RiskLinks")), "Item", {Variant::Text("A,fs")}));
  // Read once while the link exists, so that the later failure can only come from removing it.
  EXPECT_EQ(Get(*fromA, "ProbabilityOfExistence").hr, S_OK);
  ASSERT_EQ(Call(*Object(*Object(*Task("T"), "Links"), "Preceding"), "Remove", {Variant::Text("A,fs")}).hr, S_OK);
  EXPECT_EQ(Get(*fromA, "ProbabilityOfExistence").hr, MakeInterfaceError(6440)) << "its link is gone";

  ASSERT_TRUE(Document().DeleteTask(nullptr, Document().GetTaskIndexById("C"), true, false, false));
  const Ref<Dispatch> after = Got(Get(*branch, "RiskTasks"));
  EXPECT_EQ(Get(*after, "Count").value, Variant::I4(3)) << "the deleted target's entry is still listed";
  const Ref<Dispatch> lost = Got(Get(*after, "Item", {Variant::Text("C")}));
  // The entry can still be found by its key, but it no longer leads to a task.
  EXPECT_EQ(Get(*lost, "Task").hr, MakeInterfaceError(6360));
  EXPECT_EQ(Get(*Got(Get(*after, "Item", {Variant::Text("D")})), "ProbabilityOfExistence").value, Variant::R8(100));

  ASSERT_EQ(Call(*Task("R"), "RiskBranch", {Variant::I4(1)}).hr, S_OK);
  // The risk object asks the plan each time and so notices at once that its risk is gone, unlike
  // the collections fetched earlier.
  EXPECT_EQ(Get(*branch, "RiskTasks").hr, MakeInterfaceError(6301));
  EXPECT_EQ(Get(*old, "Count").value, Variant::I4(3)) << "the collection answers from its list";
  EXPECT_EQ(Get(*Got(Get(*after, "Item", {Variant::I4(1)})), "ProbabilityOfExistence").hr,
            MakeInterfaceError(6360));
}

}  // namespace
}  // namespace quel
