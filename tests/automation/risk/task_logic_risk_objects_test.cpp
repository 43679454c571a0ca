// The TaskRiskExistence, TaskRiskBranch and TaskRiskLinks objects and their
// entries through late-bound calls on a plan built here (R branching into
// B, C and D; T after A by FS and B by SS): the run guard, entries that
// lose their target position, and the plan's cut seen by the scheduler.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_branch_cuts.h"
#include "tests/support/program_folder.h"

namespace quel {
namespace {

class TaskLogicRiskObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_logic_risk_objects_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    host_.EventHub().SetStartupComplete(true);
    app_ = CCOMApplication::Create(host_);
    const Ref<Dispatch> plans(Get(*app_, "Plans").value.ObjectValue());
    plan_ = Ref<Dispatch>(Call(*plans, "Add").value.ObjectValue());
    tasks_ = Ref<Dispatch>(Get(*plan_, "Tasks").value.ObjectValue());
    for (const char* id : {"A", "B", "C", "D", "R", "T"}) {
      const Ref<Dispatch> task(Call(*tasks_, "Add").value.ObjectValue());
      ASSERT_EQ(Put(*task, "ID", Variant::Text(id)).hr, S_OK);
      ASSERT_EQ(Put(*task, "RemainingDuration", Variant::I4(5)).hr, S_OK);
    }
    for (const char* target : {"B", "C", "D"}) AddLink("R", target, 2);
    AddLink("A", "T", 2);
    AddLink("B", "T", 0);
  }
  void TearDown() override {
    tasks_ = Ref<Dispatch>();
    plan_ = Ref<Dispatch>();
    app_ = Ref<CCOMApplication>();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  InvokeResult Get(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
    return CallMember(object, name, InvokeKind::PropertyGet, std::move(args));
  }
  InvokeResult Put(Dispatch& object, std::string_view name, Variant value) {
    return CallMember(object, name, InvokeKind::PropertyPut, {std::move(value)});
  }
  InvokeResult PutRef(Dispatch& object, std::string_view name, Dispatch* value) {
    return CallMember(object, name, InvokeKind::PropertyPutRef, {Variant::Object(Ref<Dispatch>(value))});
  }
  InvokeResult Call(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
    return CallMember(object, name, InvokeKind::Method, std::move(args));
  }
  Ref<Dispatch> Object(const InvokeResult& result) {
    EXPECT_EQ(result.hr, S_OK) << (result.error ? result.error->description : std::string());
    return Ref<Dispatch>(result.value.ObjectValue());
  }
  Ref<Dispatch> Task(const char* id) { return Object(Get(*tasks_, "Item", {Variant::Text(id)})); }
  void AddLink(const char* from, const char* to, int type) {
    const Ref<Dispatch> links = Object(Get(*Object(Get(*Task(from), "Links")), "Succeeding"));
    ASSERT_EQ(Call(*links, "Add", {Variant::Text(to), Variant::I4(type)}).hr, S_OK);
  }
  Ref<Dispatch> Risk(const char* id, const char* member, int action = -1) {
    return Object(Call(*Task(id), member, {Variant::I4(action)}));
  }
  CBrenmoDoc& Document() {
    CBrenmoDoc* document = dynamic_cast<CCOMPlan&>(*plan_).GetDocument();
    if (document == nullptr) throw std::logic_error("the plan closed");
    return *document;
  }
  const CTask& Record(const char* id) { return *Document().GetTask(Document().GetTaskIndexById(id)); }

  std::filesystem::path folder_;
  ApplicationContext context_;
  HeadlessHost host_{context_};
  Ref<CCOMApplication> app_;
  Ref<Dispatch> plan_;
  Ref<Dispatch> tasks_;
};

TEST_F(TaskLogicRiskObjectTest, DuringARunThePutsAndTheChoicesAreRefusedAndTheGetsWork) {
  const Ref<Dispatch> existence = Risk("A", "RiskExistence");
  const Ref<Dispatch> branch = Risk("R", "RiskBranch");
  ASSERT_EQ(Put(*branch, "RiskFunction", Variant::Text("B[60];C[40]")).hr, S_OK);
  const Ref<Dispatch> links = Risk("T", "RiskLinks");
  ASSERT_EQ(Put(*links, "RiskFunction", Variant::Text("A[70]fs;B[30]ss")).hr, S_OK);
  const Ref<Dispatch> entry = Object(Get(*Object(Get(*branch, "RiskTasks")), "Item", {Variant::Text("B")}));
  const Ref<Dispatch> linkEntry = Object(Get(*Object(Get(*links, "RiskLinks")), "Item", {Variant::Text("B,ss")}));
  const Ref<Dispatch> fromB = Object(Get(*linkEntry, "Link"));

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
  EXPECT_EQ(PutRef(*branch, "ActiveBranch", Task("C").Get()).hr, refused);
  EXPECT_EQ(PutRef(*links, "ActiveLink", fromB.Get()).hr, refused);
  EXPECT_EQ(Put(*linkEntry, "ProbabilityOfExistence", Variant::R8(35)).hr, S_OK) << "no run guard on link entries";
  EXPECT_EQ(Get(*entry, "ProbabilityOfExistence").value, Variant::R8(60));
  EXPECT_FALSE(IsBranchCut(Record("B")));
  Document().SetRiskRunning(false);
}

TEST_F(TaskLogicRiskObjectTest, TheActiveBranchAndLinkChangeThePlanAndItsSchedule) {
  const Ref<Dispatch> branch = Risk("R", "RiskBranch");
  ASSERT_EQ(Put(*branch, "RiskFunction", Variant::Text("B[60];C[40]")).hr, S_OK);
  const Ref<Dispatch> links = Risk("T", "RiskLinks");
  ASSERT_EQ(Put(*links, "RiskFunction", Variant::Text("A[70]fs;B[30]ss")).hr, S_OK);
  Document().SetModifiedFlag(false);
  ASSERT_EQ(PutRef(*branch, "ActiveBranch", Task("C").Get()).hr, S_OK);
  EXPECT_TRUE(Document().IsModified());
  EXPECT_TRUE(IsBranchCut(Record("B")));
  EXPECT_EQ(Record("B").RemainingDuration, 0);
  EXPECT_FALSE(IsBranchCut(Record("C")));
  EXPECT_EQ(Get(*Object(Get(*branch, "ActiveBranch")), "ID").value, Variant::Text("C"));
  // B's links are switched off, T hangs from A alone: it starts after A.
  ASSERT_EQ(Call(*plan_, "TimeAnalyse").hr, S_OK);
  EXPECT_GT(Record("T").Start, Record("A").Finish);
  EXPECT_GT(Record("T").Start, Record("B").Start);

  const Ref<Dispatch> fromB = Object(Get(*Object(Get(*links, "RiskLinks")), "Item", {Variant::Text("B,ss")}));
  ASSERT_EQ(PutRef(*links, "ActiveLink", Object(Get(*fromB, "Link")).Get()).hr, S_OK);
  ASSERT_EQ(Call(*plan_, "TimeAnalyse").hr, S_OK);
  EXPECT_EQ(Record("T").Start, Record("B").Start) << "driven by the zero-length B";
  const Ref<Dispatch> active = Object(Get(*links, "ActiveLink"));
  EXPECT_EQ(Get(*Object(Get(*active, "Task")), "ID").value, Variant::Text("B"));

  ASSERT_EQ(PutRef(*branch, "ActiveBranch", Task("B").Get()).hr, S_OK);
  EXPECT_EQ(Record("B").RemainingDuration, 5);
  EXPECT_TRUE(IsBranchCut(Record("C")));
  EXPECT_EQ(PutRef(*branch, "ActiveBranch", nullptr).hr, MakeInterfaceError(6320));
}

TEST_F(TaskLogicRiskObjectTest, EntriesFailOnceTheirTargetMovesOrGoes) {
  const Ref<Dispatch> branch = Risk("R", "RiskBranch");
  const Ref<Dispatch> old = Object(Get(*branch, "RiskTasks"));
  const Ref<Dispatch> entry = Object(Get(*old, "Item", {Variant::Text("C")}));
  const Ref<Dispatch> links = Risk("T", "RiskLinks");
  const Ref<Dispatch> linkEntry = Object(Get(*Object(Get(*links, "RiskLinks")), "Item", {Variant::Text("B,ss")}));
  EXPECT_EQ(Get(*entry, "ProbabilityOfExistence").value, Variant::R8(100));

  CTask inserted = Document().GetRecords().GetDefaultTask();
  inserted.ID = "FIRST";
  ASSERT_TRUE(Document().InsertTaskAt(inserted, 0));
  EXPECT_EQ(Get(*entry, "ProbabilityOfExistence").hr, MakeInterfaceError(6360));
  EXPECT_EQ(Get(*linkEntry, "ProbabilityOfExistence").hr, MakeInterfaceError(6440));
  const Ref<Dispatch> fresh = Object(Get(*Object(Get(*branch, "RiskTasks")), "Item", {Variant::Text("C")}));
  EXPECT_EQ(Get(*Object(Get(*fresh, "Task")), "ID").value, Variant::Text("C"));

  ASSERT_TRUE(Document().DeleteTask(nullptr, Document().GetTaskIndexById("C"), true, false, false));
  const Ref<Dispatch> after = Object(Get(*branch, "RiskTasks"));
  EXPECT_EQ(Get(*after, "Count").value, Variant::I4(3)) << "the deleted target's entry is still listed";
  const Ref<Dispatch> lost = Object(Get(*after, "Item", {Variant::Text("C")}));
  EXPECT_EQ(Get(*lost, "Task").hr, MakeInterfaceError(6360));
  EXPECT_EQ(Get(*Object(Get(*after, "Item", {Variant::Text("D")})), "ProbabilityOfExistence").value, Variant::R8(100));

  ASSERT_EQ(Call(*Task("R"), "RiskBranch", {Variant::I4(1)}).hr, S_OK);
  EXPECT_EQ(Get(*branch, "RiskTasks").hr, MakeInterfaceError(6301));
  EXPECT_EQ(Get(*old, "Count").value, Variant::I4(3)) << "the collection answers from its list";
  EXPECT_EQ(Get(*Object(Get(*after, "Item", {Variant::I4(1)})), "ProbabilityOfExistence").hr,
            MakeInterfaceError(6360));
}

}  // namespace
}  // namespace quel
