// The task changes section read back from the report's grid: its frame,
// the groups' order and texts, links and lags, assignments and their
// risks, user fields and notes, parents, and the duration, existence and
// branch risks, on two plans saved and opened through the object model.
#include "modules/plan_comparer/task_changes.h"
#include "modules/common/report_texts.h"
#include "tests/modules/plan_comparer/comparer_fixture.h"

namespace quel::comparer {
namespace {

constexpr std::int32_t kCreateIfMissing = -1;
constexpr std::int32_t kFinishToStart = 2;
constexpr std::int32_t kStartToStart = 0;

class TaskChangesTest : public ComparerTest {
 protected:
  // Plans a and b (b active), each with the tasks.
  void MakePlans(const std::vector<PlanTask>& tasks) { MakePlans(tasks, tasks); }
  void MakePlans(const std::vector<PlanTask>& tasksA, const std::vector<PlanTask>& tasksB) {
    planA_ = MakeSavedPlan("a.plan", "Alpha", tasksA);
    planB_ = MakeSavedPlan("b.plan", "Beta", tasksB);
  }
  Ref<Dispatch> TaskA(const std::string& id) { return GetObjectValue(*GetObjectValue(*planA_, "Tasks"), "Item", {Variant::Text(id)}); }
  Ref<Dispatch> TaskB(const std::string& id) { return GetObjectValue(*GetObjectValue(*planB_, "Tasks"), "Item", {Variant::Text(id)}); }
  // Compares a (base) with b with these categories ticked; the section's
  // rows after its title.
  std::vector<std::string> Compare(std::vector<CompareCategory> categories) {
    const std::string a = Path("a.plan").string();
    windows_.onDialog = [categories, a](ComparePlansDialog& dialog) {
      dialog.ChooseBasePlan(a);
      for (std::size_t i = 0; i < kCategoryCount; ++i) dialog.SetChecked(i, false);
      for (CompareCategory category : categories) dialog.SetChecked(IndexOf(category), true);
      EXPECT_TRUE(dialog.Compare());
    };
    const InvokeResult result = Launch();
    EXPECT_EQ(result.hr, S_OK) << (result.error ? result.error->description : std::string());
    std::vector<std::string> rows = ReportRows();
    const int at = RowOf("Task Changes in Plan - Beta");
    if (at < 0) return {"<no section>"};
    // The grid keeps one empty row after the report's last.
    if (!rows.empty() && rows.back().empty()) rows.pop_back();
    return std::vector<std::string>(rows.begin() + at + 1, rows.end());
  }
  std::vector<std::string> CompareOne(CompareCategory category) { return Compare({category}); }
  static std::vector<std::string> Rows(std::vector<std::string> changes) {
    changes.insert(changes.begin(), "Name|Difference|Alpha|Beta");
    return changes;
  }
  void AddLink(Dispatch& task, const std::string& from, std::int32_t type, std::int32_t lag = 0) {
    GetObjectValue(*GetObjectValue(*GetObjectValue(task, "Links"), "Preceding"), "Add",
                   {Variant::Text(from), Variant::I4(type), Variant::I4(lag)});
  }
  Ref<Dispatch> Assign(Dispatch& plan, Dispatch& task, const std::string& resource, double amount) {
    const Ref<Dispatch> resources = GetObjectValue(plan, "Resources");
    if (!FindResource(*resources, resource)) GetObjectValue(*resources, "Add", {Variant::Text(resource)});
    const Ref<Dispatch> assignment = GetObjectValue(*GetObjectValue(task, "ResourceAssignments"), "Add", {Variant::Text(resource)});
    PutValue(*assignment, "Amount", {Variant::R8(amount)});
    return assignment;
  }
  static bool FindResource(Dispatch& resources, const std::string& name) {
    return !Failed(CallMember(resources, "Item", InvokeKind::PropertyGet, {Variant::Text(name)}).hr);
  }
  static void Triangle(Dispatch& distribution, double min, double mostLikely, double max) {
    PutValue(distribution, "DistributionType", {Variant::I4(0)});
    PutValue(distribution, "Max", {Variant::R8(max)});
    PutValue(distribution, "MostLikely", {Variant::R8(mostLikely)});
    PutValue(distribution, "Min", {Variant::R8(min)});
  }

  Ref<Dispatch> planA_;
  Ref<Dispatch> planB_;
};

const std::vector<CompareCategory> kAllTaskCategories = {
    CompareCategory::Description, CompareCategory::RemDur,       CompareCategory::Calendar,
    CompareCategory::Type,        CompareCategory::Constraints,  CompareCategory::Logic,
    CompareCategory::RiskDur,     CompareCategory::ResAss,       CompareCategory::ParentTask,
    CompareCategory::ScheduledDates, CompareCategory::TaskUserFields, CompareCategory::RiskExis,
    CompareCategory::RiskProbBranch, CompareCategory::RiskProbLinks, CompareCategory::RiskResources};

TEST_F(TaskChangesTest, IdenticalPlansGiveTheFrameAndNoChangesFound) {
  MakePlans({{"A1", "Dig"}, {"A2", "Pour"}});
  AddLink(*TaskA("A2"), "A1", kFinishToStart);
  AddLink(*TaskB("A2"), "A1", kFinishToStart);
  EXPECT_EQ(Compare(kAllTaskCategories), Rows({"No Changes Found"}));
  EXPECT_EQ(CompareOne(CompareCategory::RiskResources), Rows({"No Changes Found"})) << "the box alone writes it";
  EXPECT_EQ(Compare({CompareCategory::StartDate}), std::vector<std::string>{"<no section>"});
}

TEST_F(TaskChangesTest, GroupsComeInTheirOrderWithTheirTexts) {
  MakePlans({{"A1", "Dig"}, {"A2", "Pour"}}, {{"A1", "Dig deep"}, {"A2", "Pour"}});
  PutValue(*TaskB("A1"), "RemainingDuration", {Variant::I4(4)});
  PutValue(*TaskA("A2"), "TaskType", {Variant::I4(5)});
  PutValue(*TaskA("A2"), "RemainingDuration", {Variant::I4(0)});
  PutValue(*TaskB("A2"), "RemainingDuration", {Variant::I4(0)});
  const std::vector<std::string> rows =
      Compare({CompareCategory::Description, CompareCategory::Type, CompareCategory::ScheduledDates});
  // A2 keeps its finish: a milestone of no duration against a task of none.
  ASSERT_EQ(rows.size(), 4u) << ::testing::PrintToString(rows);
  EXPECT_EQ(rows[1], "A1|Description Changed|Dig|Dig deep");
  EXPECT_EQ(rows[2].rfind("A1|Finish Different|", 0), 0u) << rows[2];
  EXPECT_EQ(rows[3], "A2|Task Type Changed|Undefined|Normal");
  EXPECT_EQ(CompareOne(CompareCategory::RemDur), Rows({"A1|Remaining Duration Changed|1|4"}));
}

TEST_F(TaskChangesTest, CalendarsDifferingInCaseAndConstraintsToZero) {
  MakePlans({{"A1", "Dig"}});
  for (Dispatch* plan : {planA_.Get(), planB_.Get()}) {
    const Ref<Dispatch> calendar =
        GetObjectValue(*GetObjectValue(*plan, "Calendars"), "Add", {Variant::Text(plan == planA_.Get() ? "Night" : "NIGHT")});
    const Ref<Dispatch> task = GetObjectValue(*GetObjectValue(*plan, "Tasks"), "Item", {Variant::Text("A1")});
    ASSERT_EQ(CallMember(*task, "Calendar", InvokeKind::PropertyPutRef, {Variant::Object(calendar)}).hr, S_OK);
  }
  EXPECT_EQ(CompareOne(CompareCategory::Calendar), Rows({"A1|Calendar Changed|Night|NIGHT"}));
  const Ref<Dispatch> datesA = GetObjectValue(*TaskA("A1"), "Dates");
  PutValue(*datesA, "Constraint", {Variant::I4(8)});
  const double date = GetReal(*datesA, "Finish");
  PutValue(*datesA, "ConstraintDate", {Variant::Date(date)});
  const std::vector<std::string> rows = CompareOne(CompareCategory::Constraints);
  EXPECT_EQ(rows, Rows({"A1|Constraint type has changed|Must Finish On|None",
                        "A1|Constraint date has changed|" + LocaleDateText(GetReal(*datesA, "ConstraintDate"))}));
}

TEST_F(TaskChangesTest, ParentTasksAddedDeletedAndDifferent) {
  MakePlans({{"S", "Summary"}, {"T", "Other"}, {"A1", "Dig"}, {"A2", "Pour"}});
  const auto setParent = [](Dispatch& task, Dispatch& parent) {
    ASSERT_EQ(CallMember(task, "ParentTask", InvokeKind::PropertyPutRef, {Variant::Bool(false), Variant::Object(Ref<Dispatch>(&parent))}).hr, S_OK);
  };
  setParent(*TaskB("A1"), *TaskB("S"));
  setParent(*TaskA("A2"), *TaskA("S"));
  setParent(*TaskB("A2"), *TaskB("T"));
  EXPECT_EQ(CompareOne(CompareCategory::ParentTask),
            Rows({"A1|Parent Task Added||S", "A2|Parent Task Different|S|T"}));
  EXPECT_EQ(TaskTypeName(0), "Normal");
  EXPECT_EQ(TaskTypeName(2), "Milestone");
  EXPECT_EQ(TaskTypeName(4), "Hammock");
  EXPECT_EQ(TaskTypeName(7), "Undefined");
}

TEST_F(TaskChangesTest, LinksDeletedAndLagsChangedFromPlanAsSide) {
  MakePlans({{"A1000", "From"}, {"A2000", "Other"}, {"X", "Linked"}, {"Y", "Lagged"}, {"Z", "Only B"}});
  AddLink(*TaskA("X"), "A1000", kFinishToStart);
  AddLink(*TaskB("X"), "A1000", kStartToStart);
  AddLink(*TaskA("Y"), "A1000", kFinishToStart, 0);
  AddLink(*TaskB("Y"), "A1000", kFinishToStart, 5);
  AddLink(*TaskA("Y"), "A2000", kFinishToStart);
  AddLink(*TaskB("Z"), "A1000", kFinishToStart);
  EXPECT_EQ(CompareOne(CompareCategory::Logic),
            Rows({"X|Preceding Link Deleted|A1000,fs", "Y|Preceding Link A1000,fs Lag Changed|0|5",
                  "Y|Preceding Link Deleted|A2000,fs"}));
}

TEST_F(TaskChangesTest, LagPercentagesAreComparedWithoutTolerance) {
  MakePlans({{"A1000", "From"}, {"X", "Linked"}});
  for (auto [task, percent] : {std::pair{TaskA("X"), 50.0}, std::pair{TaskB("X"), 50.0000001}}) {
    const Ref<Dispatch> link = GetObjectValue(*GetObjectValue(*GetObjectValue(*task, "Links"), "Preceding"), "Add",
                                              {Variant::Text("A1000"), Variant::I4(kStartToStart), Variant::I4(0), Variant::I4(1)});
    PutValue(*link, "LagPercent", {Variant::R8(percent)});
  }
  const std::vector<std::string> rows = CompareOne(CompareCategory::Logic);
  ASSERT_EQ(rows.size(), 2u) << ::testing::PrintToString(rows);
  EXPECT_EQ(rows[1].rfind("X|Preceding Link A1000,ss Lag Percentage Changed|50|50.0000001", 0), 0u) << rows[1];
}

TEST_F(TaskChangesTest, AssignmentsDeletedChangedAddedAndTheirRisks) {
  MakePlans({{"A1", "Dig"}, {"A2", "Lift"}});
  Assign(*planA_, *TaskA("A1"), "Labour", 8);
  Assign(*planB_, *TaskB("A1"), "Labour", 0);
  Assign(*planA_, *TaskA("A1"), "Gone", 1);
  Assign(*planB_, *TaskB("A1"), "New", 2);
  const Ref<Dispatch> craneA = Assign(*planA_, *TaskA("A2"), "Crane", 3);
  const Ref<Dispatch> craneB = Assign(*planB_, *TaskB("A2"), "Crane", 3);
  Triangle(*GetObjectValue(*craneA, "RiskAmount", {Variant::I4(kCreateIfMissing)}), 2, 4, 9);
  Triangle(*GetObjectValue(*craneB, "RiskAmount", {Variant::I4(kCreateIfMissing)}), 2, 5, 9);
  const Ref<Dispatch> fuelA = Assign(*planA_, *TaskA("A2"), "Fuel", 1);
  Assign(*planB_, *TaskB("A2"), "Fuel", 1);
  Triangle(*GetObjectValue(*fuelA, "RiskAmount", {Variant::I4(kCreateIfMissing)}), 1, 2, 3);
  EXPECT_EQ(CompareOne(CompareCategory::ResAss),
            Rows({"A1|Resource LABOUR, Amount Changed|8|0", "A1|Resource Assignment Deleted|GONE",
                  "A1|Resource Assignment Added||NEW", "A2|Resource CRANE, Most Likely Value Changed|4|5",
                  "A2|Resource FUEL, Risk On changed|True|False"}));
}

TEST_F(TaskChangesTest, DurationUncertaintyOnOneSideAndDistributionsCompared) {
  MakePlans({{"A1", "B only"}, {"A2", "Kinds"}, {"A3", "Uniforms"}, {"A4", "Risk off"}});
  const auto distribution = [](Dispatch& task) {
    return GetObjectValue(task, "RiskRemainingDuration", {Variant::I4(kCreateIfMissing)});
  };
  Triangle(*distribution(*TaskB("A1")), 1, 2, 3);
  Triangle(*distribution(*TaskA("A2")), 1, 2, 3);
  PutValue(*distribution(*TaskB("A2")), "DistributionType", {Variant::I4(1)});
  for (auto [task, max] : {std::pair{TaskA("A3"), 6.0}, std::pair{TaskB("A3"), 7.0}}) {
    const Ref<Dispatch> uniform = distribution(*task);
    PutValue(*uniform, "DistributionType", {Variant::I4(1)});
    PutValue(*uniform, "Max", {Variant::R8(max)});
  }
  Triangle(*distribution(*TaskA("A4")), 1, 2, 3);
  const Ref<Dispatch> off = distribution(*TaskB("A4"));
  Triangle(*off, 1, 2, 4);
  PutValue(*off, "RiskOn", {Variant::Bool(false)});
  const std::vector<std::string> rows = CompareOne(CompareCategory::RiskDur);
  ASSERT_EQ(rows.size(), 6u) << ::testing::PrintToString(rows);
  EXPECT_EQ(rows[1], "A1|Has Duration Uncertainty|False|True");
  EXPECT_EQ(rows[2].rfind("A2|Duration Risk Changed|", 0), 0u) << rows[2];
  EXPECT_EQ(rows[3].rfind("A3|Duration Risk Changed|", 0), 0u) << "uniforms by their function texts alone";
  EXPECT_EQ(rows[4], "A4|Use Risk Changed|True|False");
  EXPECT_EQ(rows[5], "A4|Max Duration Changed|3|4");
}

TEST_F(TaskChangesTest, UserFieldsOfTheActivePlanAndNotes) {
  MakePlans({{"A1", "Dig"}});
  // Plan B is the active plan: its definitions are the ones compared.
  const Ref<Dispatch> definitionsA = GetObjectValue(*planA_, "TaskUserFieldDefinitions");
  const Ref<Dispatch> definitionsB = GetObjectValue(*planB_, "TaskUserFieldDefinitions");
  for (Dispatch* definitions : {definitionsA.Get(), definitionsB.Get()}) {
    GetObjectValue(*definitions, "Add", {Variant::Text("F1"), Variant::I4(1)});
    GetObjectValue(*definitions, "Add", {Variant::Text("D1"), Variant::I4(2)});
    GetObjectValue(*definitions, "Add", {Variant::Text("C1"), Variant::I4(8)});
  }
  GetObjectValue(*definitionsB, "Add", {Variant::Text("ONLYB"), Variant::I4(5)});
  GetObjectValue(*definitionsA, "Add", {Variant::Text("ONLYA"), Variant::I4(1)});
  const Ref<Dispatch> fieldsA = GetObjectValue(*TaskA("A1"), "UserFields");
  const Ref<Dispatch> fieldsB = GetObjectValue(*TaskB("A1"), "UserFields");
  PutValue(*fieldsA, "UserField", {Variant::Text("F1"), Variant::Text("abc")});
  PutValue(*fieldsB, "UserField", {Variant::Text("F1"), Variant::Text("ABC")});
  const double date = GetReal(*GetObjectValue(*TaskB("A1"), "Dates"), "Start");
  PutValue(*fieldsB, "UserField", {Variant::Text("D1"), Variant::Date(date)});
  PutValue(*fieldsA, "UserField", {Variant::Text("ONLYA"), Variant::Text("x")});
  PutValue(*fieldsB, "UserField", {Variant::Text("ONLYB"), Variant::I4(7)});
  PutValue(*fieldsA, "Notes", {Variant::I4(2), Variant::Text("old")});
  PutValue(*fieldsB, "Notes", {Variant::I4(2), Variant::Text("new")});
  const std::vector<std::string> rows = CompareOne(CompareCategory::TaskUserFields);
  EXPECT_EQ(rows, Rows({"A1|Text - F1 changed|abc|ABC", "A1|Start Date -D1 Changed||" + LocaleDateText(date),
                        "A1|Integer -ONLYB Changed|Doesn't exist|7", "A1|Notes - 2 changed|old|new"}));
}

TEST_F(TaskChangesTest, ExistenceAndBranchRisksCompareOnFirstThenTheirFunctions) {
  MakePlans({{"A1", "On differs"}, {"A2", "Parent"}, {"A3", "Only A"}, {"P", "Parent risk"}});
  const auto existence = [](Dispatch& task) { return GetObjectValue(task, "RiskExistence", {Variant::I4(kCreateIfMissing)}); };
  const Ref<Dispatch> onA = existence(*TaskA("A1"));
  const Ref<Dispatch> onB = existence(*TaskB("A1"));
  PutValue(*onA, "Probability", {Variant::R8(40)});
  PutValue(*onB, "RiskOn", {Variant::Bool(!GetBool(*onA, "RiskOn"))});
  const Ref<Dispatch> parent = existence(*TaskA("P"));
  existence(*TaskB("P"));
  const Ref<Dispatch> childA = existence(*TaskA("A2"));
  existence(*TaskB("A2"));
  ASSERT_EQ(CallMember(*childA, "CorrelationParentRisk", InvokeKind::PropertyPutRef, {Variant::Object(parent)}).hr, S_OK);
  existence(*TaskA("A3"));
  const std::vector<std::string> rows = CompareOne(CompareCategory::RiskExis);
  ASSERT_EQ(rows.size(), 5u) << ::testing::PrintToString(rows);
  EXPECT_EQ(rows[1].rfind("A1|Risk Existence On|", 0), 0u) << "and nothing more for A1: " << rows[1];
  EXPECT_EQ(rows[2], "A2|Risk Existence Correlation Parent Risk|" + GetText(*parent, "RiskFunction"));
  // The parent is part of the child's function text.
  EXPECT_EQ(rows[3], "A2|Risk Existence Changed|" + GetText(*childA, "RiskFunction") + "|" +
                         GetText(*existence(*TaskB("A2")), "RiskFunction"));
  EXPECT_EQ(rows[4], "A3|Risk Existence Exists|True|False");
}

TEST_F(TaskChangesTest, BranchRisksCompareOnBeforeTheirFunctions) {
  MakePlans({{"A1", "Branching"}, {"S1", "One way"}, {"S2", "Other way"}});
  for (Dispatch* plan : {planA_.Get(), planB_.Get()}) {
    const Ref<Dispatch> tasks = GetObjectValue(*plan, "Tasks");
    for (const char* successor : {"S1", "S2"})
      AddLink(*GetObjectValue(*tasks, "Item", {Variant::Text(successor)}), "A1", kFinishToStart);
  }
  const Ref<Dispatch> branchA = GetObjectValue(*TaskA("A1"), "RiskBranch", {Variant::I4(kCreateIfMissing)});
  const Ref<Dispatch> branchB = GetObjectValue(*TaskB("A1"), "RiskBranch", {Variant::I4(kCreateIfMissing)});
  ASSERT_TRUE(branchA && branchB);
  PutValue(*branchB, "RiskOn", {Variant::Bool(!GetBool(*branchA, "RiskOn"))});
  const std::vector<std::string> rows = CompareOne(CompareCategory::RiskProbBranch);
  ASSERT_EQ(rows.size(), 2u) << ::testing::PrintToString(rows);
  EXPECT_EQ(rows[1].rfind("A1|Probabilistic Branch On|", 0), 0u) << "and no Changed row: " << rows[1];
  PutValue(*branchB, "RiskOn", {Variant::Bool(GetBool(*branchA, "RiskOn"))});
  EXPECT_EQ(CompareOne(CompareCategory::RiskProbBranch), Rows({"No Changes Found"}));
  // Probabilistic links speak with the branch's texts.
  ASSERT_TRUE(GetObjectValue(*TaskA("A1"), "RiskLinks", {Variant::I4(kCreateIfMissing)}));
  EXPECT_EQ(CompareOne(CompareCategory::RiskProbLinks), Rows({"A1|Probabilistic Branch|True|False"}));
}

// The object model's metamorphic laws of the report: a plan against
// itself differs nowhere; swapping the plans swaps added and deleted; a
// renumbered task is one deleted and one added row and no change row.
TEST_F(TaskChangesTest, ComparingBothWaysAndWithItself) {
  MakePlans({{"A1", "Dig"}, {"A2", "Pour"}, {"A3", "Cure"}}, {{"A1", "Dig"}, {"A2", "Pour"}, {"A9", "Cure"}});
  AddLink(*TaskA("A2"), "A1", kFinishToStart);
  AddLink(*TaskB("A2"), "A1", kFinishToStart);
  std::vector<std::string> rows = Compare(kAllTaskCategories);
  EXPECT_EQ(rows, Rows({"No Changes Found"}));
  const std::vector<std::string> all = ReportRows();
  EXPECT_EQ(RowOf("Tasks Deleted from Beta") + 2, RowOf("A3"));
  const std::vector<std::string> forward = ReportRows();
  const std::string b = Path("b.plan").string();
  windows_.onDialog = [b](ComparePlansDialog& dialog) {
    dialog.ChooseBasePlan(b);
    EXPECT_TRUE(dialog.Compare());
  };
  ASSERT_EQ(Launch().hr, S_OK);
  EXPECT_EQ(RowOf("Tasks Added to Alpha") + 2, RowOf("A3"));
  EXPECT_EQ(RowOf("Tasks Deleted from Alpha") + 2, RowOf("A9"));
  // One plan twice.
  const std::string a = Path("a.plan").string();
  windows_.onDialog = [a](ComparePlansDialog& dialog) {
    dialog.ChooseBasePlan(a);
    dialog.SetComparePlanText(a);
    for (std::size_t i = 0; i < kCategoryCount; ++i) dialog.SetChecked(i, true);
    EXPECT_TRUE(dialog.Compare());
  };
  ASSERT_EQ(Launch().hr, S_OK);
  const int at = RowOf("Task Changes in Plan - Alpha(B)");
  ASSERT_GE(at, 0);
  EXPECT_EQ(ReportRows()[static_cast<std::size_t>(at) + 2], "No Changes Found");
}

}  // namespace
}  // namespace quel::comparer
