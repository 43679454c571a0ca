// Activity costs and risk inputs of an enterprise import, through the real
// bridge over a database filled from costs_and_risks.xer plus the cost
// figures and user fields each test adds: cost user fields and cost
// assignments by loading, the mapped duration, existence, branch,
// correlation and cost inputs of both importer generations, and a risk
// analysis of the imported plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/text_format.h"

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/enterprise/import/activity_links/risk_input_rules.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "tests/exchange/enterprise/kept_import_fixture.h"

namespace quel::enterprise {
namespace {

// Labor costs 1000 (remaining), 700 (baseline) on T10; equipment 400 on T8
// and 200 on TF; user fields for the cost ranges and the cost function.
constexpr const char* kCostFigures =
    "UPDATE TASKRSRC SET remain_cost = '600', target_cost = '700' WHERE taskrsrc_id = '1';"
    "UPDATE TASKRSRC SET remain_cost = '400' WHERE taskrsrc_id = '2';"
    "UPDATE TASKRSRC SET remain_cost = '0' WHERE taskrsrc_id = '4';"
    "UPDATE TASKRSRC SET remain_cost = '400' WHERE taskrsrc_id = '7';"
    "INSERT INTO TASKRSRC (taskrsrc_id, task_id, proj_id, rsrc_id, remain_cost) VALUES ('13','5','101','3','200');"
    "UPDATE TASK SET duration_type = '3' WHERE task_id = '4';"
    "UPDATE TASK SET duration_type = '1' WHERE task_id = '5';"
    "UPDATE UDFTYPE SET udf_type_name = 'user_field_' || udf_type_id;"
    "INSERT INTO UDFTYPE VALUES ('110','TASK','user_field_110','Labor Min','FT_MONEY');"
    "INSERT INTO UDFTYPE VALUES ('111','TASK','user_field_111','Labor Max','FT_MONEY');"
    "INSERT INTO UDFTYPE VALUES ('112','TASK','user_field_112','Cost Function','FT_TEXT');"
    "INSERT INTO UDFTYPE VALUES ('113','TASK','user_field_113','Expense Min','FT_TEXT');"
    "INSERT INTO UDFTYPE VALUES ('114','TASK','user_field_114','Expense Max','FT_TEXT');"
    "INSERT INTO UDFVALUE VALUES ('110','1','101',NULL,NULL,'800');"
    "INSERT INTO UDFVALUE VALUES ('111','1','101',NULL,NULL,'1200');"
    "INSERT INTO UDFVALUE VALUES ('110','4','101',NULL,NULL,'50');"
    "INSERT INTO UDFVALUE VALUES ('111','4','101',NULL,NULL,'70');"
    "INSERT INTO UDFVALUE VALUES ('113','1','101',NULL,'10',NULL);"
    "INSERT INTO UDFVALUE VALUES ('114','1','101',NULL,'30',NULL);"
    "INSERT INTO UDFVALUE VALUES ('112','9','101',NULL,'Labor[Uniform(1;3)]',NULL);";

class EnterpriseCostsTest : public testing::EnterpriseKeptImportTest {
 protected:
  std::string XerFixture() const override { return "tests/data/xer/costs_and_risks.xer"; }
  void SetUp() override {
    EnterpriseKeptImportTest::SetUp();
    Sql(kCostFigures);
  }
  void Map(const std::string& name, const std::string& key) {
    profile_->WriteProfileString(GlobalFieldsSectionOf("PMDB"), name, key);
  }
  void MapNumber(const std::string& name, int value) {
    profile_->WriteProfileInt(GlobalFieldsSectionOf("PMDB"), name, value);
  }
  // The duration risk fields of the file's own user fields.
  void MapDurationRisks() {
    MapNumber("DurDistribution", 1);
    Map("DurMin", "ActivityField100");
    Map("DurML", "QLRemDurField");
    Map("DurMax", "ActivityField102");
    Map("TaskFunc", "ActivityField103");
    Map("Correlation", "ActivityField104");
    Map("Exists", "ActivityField105");
    Map("ProbTasks", "ActivityField106");
  }
  void MapCostRisks() {
    MapNumber("LabDistribution", 1);
    Map("LabCostMin", "ActivityField110");
    Map("LabCostML", "QLRemLabCostField");
    Map("LabCostMax", "ActivityField111");
    MapNumber("ExpDistribution", 1);
    Map("ExpCostMin", "ActivityField113");
    Map("ExpCostML", "QLRemExpCostField");
    Map("ExpCostMax", "ActivityField114");
    Map("CostFunc", "ActivityField112");
  }
  CBrenmoDoc* Import(ImporterVersion version = ImporterVersion::V6) {
    return EnterpriseKeptImportTest::Import("101", version);
  }
  int Index(const std::string& id) const {
    CBrenmoDoc& plan = *importer_->NewPlan();
    for (int t = 0; t < plan.GetTaskCount(); ++t)
      if (plan.GetTask(t)->ID == id) return t;
    return -1;
  }
  const CTask& Task(const std::string& id) const { return *importer_->NewPlan()->GetTask(Index(id)); }
  std::string Field(const std::string& id, int fieldId) const {
    return importer_->NewPlan()->GetTaskFieldText(fieldId, Task(id));
  }
  std::string UserField(const std::string& id, const std::string& name) const {
    return importer_->NewPlan()->GetTaskUserFieldTextByName(Task(id), name);
  }
  const CAssignment* Cost(const std::string& id, std::size_t slot) const {
    const int resource = importer_->CostResourceIndexes()[slot];
    return resource < 0 ? nullptr : importer_->NewPlan()->FindTaskAssignment(Index(id), resource);
  }
  const CRisk* DurationRisk(const std::string& id) const {
    return importer_->NewPlan()->GetRisk(Task(id).DurationRisk);
  }
};

TEST_F(EnterpriseCostsTest, NoResourceCostsBringNoCostFieldsOrAssignments) {
  MapNumber("ResourceCosts", 0);
  ASSERT_NE(Import(), nullptr);
  EXPECT_EQ(UserField("T10", "Varendel Remaining Labor Cost"), "");
  EXPECT_EQ(UserField("T10", "Varendel Remaining Expense Cost"), "");
  EXPECT_EQ(Cost("T10", CVantryJImport::kExpensesSlot), nullptr);
}

TEST_F(EnterpriseCostsTest, ResourceCostsOneBringTheExpensesOnly) {
  MapNumber("ResourceCosts", 1);
  ASSERT_NE(Import(), nullptr);
  EXPECT_EQ(UserField("T10", "Varendel Remaining Labor Cost"), "");
  EXPECT_NE(UserField("T10", "Varendel Remaining Expense Cost"), "");
  const CAssignment* expenses = Cost("T10", CVantryJImport::kExpensesSlot);
  ASSERT_NE(expenses, nullptr);
  // "ExpenseCostType" 1 by default: the whole remaining cost at once.
  EXPECT_EQ(expenses->Loading, kLoadingSpread);
  EXPECT_DOUBLE_EQ(expenses->Amount, 22.0);
  EXPECT_DOUBLE_EQ(expenses->Actual, 11.0);
  EXPECT_DOUBLE_EQ(expenses->Budget, 33.0);
  EXPECT_EQ(Cost("M1", CVantryJImport::kExpensesSlot), nullptr) << "no expenses on the activity";
}

TEST_F(EnterpriseCostsTest, CostsBecomeAssignmentsLoadedByTheirCostTypes) {
  MapNumber("ResourceCosts", 2);
  MapNumber("LabourCostType", 0);
  MapNumber("NonLabourCostType", 2);
  MapNumber("ExpenseCostType", 0);
  ASSERT_NE(Import(), nullptr);
  // Labor 1000 over ten days, duration dependent: 100 a day.
  const CAssignment* labor = Cost("T10", CVantryJImport::kLaborSlot);
  ASSERT_NE(labor, nullptr);
  EXPECT_EQ(labor->Loading, kLoadingNormal);
  EXPECT_DOUBLE_EQ(labor->Amount, 100.0);
  EXPECT_DOUBLE_EQ(labor->Budget, 700.0);
  EXPECT_NE(UserField("T10", "Varendel Remaining Labor Cost"), "");
  EXPECT_EQ(UserField("T10", "Varendel Actual Labor Cost"), "") << "no actual cost: no value";
  EXPECT_NE(UserField("T10", "Varendel Baseline Labor Cost").find("700"), std::string::npos);
  // Expenses 22 over ten days, duration dependent.
  ASSERT_NE(Cost("T10", CVantryJImport::kExpensesSlot), nullptr);
  EXPECT_DOUBLE_EQ(Cost("T10", CVantryJImport::kExpensesSlot)->Amount, 2.2);
  // A materials cost of 0 with nothing else makes no assignment.
  EXPECT_EQ(Cost("T10", CVantryJImport::kMaterialsSlot), nullptr);
  // "Use the activity's duration type": 3 spreads the sum, 1 is per day.
  const CAssignment* spread = Cost("T8", CVantryJImport::kNonLaborSlot);
  ASSERT_NE(spread, nullptr);
  EXPECT_EQ(spread->Loading, kLoadingSpread);
  EXPECT_DOUBLE_EQ(spread->Amount, 400.0);
  const CAssignment* perDay = Cost("TF", CVantryJImport::kNonLaborSlot);
  ASSERT_NE(perDay, nullptr);
  EXPECT_EQ(perDay->Loading, kLoadingNormal);
  EXPECT_DOUBLE_EQ(perDay->Amount, 40.0);
}

TEST_F(EnterpriseCostsTest, MappedFieldsBecomeDurationExistenceBranchAndCorrelationInputs) {
  MapDurationRisks();
  ASSERT_NE(Import(), nullptr);
  const std::string warnings = Warnings();
  // T8: 5 to 12 days around its remaining 8, and an 80% existence.
  const CRisk* t8 = DurationRisk("T8");
  ASSERT_NE(t8, nullptr);
  EXPECT_EQ(Task("T8").RemainingDuration, 8);
  EXPECT_EQ(Field("T8", task_field::kTaskExistence), "80.00");
  // A duration function wins over the distribution.
  EXPECT_EQ(Field("TF", task_field::kDurationFunction), "Triangle(2;5;9)");
  // A milestone takes only its branch.
  EXPECT_EQ(DurationRisk("M1"), nullptr);
  EXPECT_EQ(Field("M1", task_field::kTaskExistence), Field("T10", task_field::kTaskExistence));
  EXPECT_NE(Field("M1", task_field::kProbabilisticBranch).find("B2"), std::string::npos);
  // A correlation to a task with a duration risk is taken.
  EXPECT_NE(Field("C1", task_field::kDurationCorrelation).find("T8"), std::string::npos);
  // An unordered triple is kept and told.
  const CRisk* unordered = DurationRisk("B1");
  ASSERT_NE(unordered, nullptr);
  EXPECT_NE(warnings.find("WARNING: Task B1: the duration risk read from user fields (10, 8, 12) is not in the "
                          "order"),
            std::string::npos)
      << warnings;
  EXPECT_NE(warnings.find("WARNING: Task D0: the duration risk read from user fields"), std::string::npos);
  EXPECT_EQ(warnings.find("WARNING: Task T8: the duration risk"), std::string::npos);
  // A correlation the plan refuses is left out and logged with the reason.
  const std::size_t refused = warnings.find("Error importing duration correlation on task: C2\n");
  ASSERT_NE(refused, std::string::npos);
  EXPECT_NE(warnings.substr(refused).find('\n'), warnings.size() - refused - 1) << "the reason follows";
  EXPECT_EQ(Field("C2", task_field::kDurationCorrelation), "");
  // A text that is no duration reads as 0, with a warning.
  EXPECT_NE(warnings.find("WARNING: Task B3: \"soon\" is not a duration"), std::string::npos);
  EXPECT_NE(DurationRisk("B3"), nullptr) << "its maximum still makes a risk";
}

TEST_F(EnterpriseCostsTest, MappedCostRangesBecomeResourceFunctions) {
  MapNumber("ResourceCosts", 2);
  MapNumber("LabourCostType", 0);
  MapCostRisks();
  ASSERT_NE(Import(), nullptr);
  // Labor 800 to 1200 per ten days around the assignment's 100 a day;
  // expenses spread: 10 to 30 around the 22 of the assignment.
  EXPECT_EQ(Field("T10", task_field::kResourceFunctions), "Labor[Triangle(80;100;120)];Expenses[Triangle(10;22;30)]")
      << Warnings();
  // T8 had no labor cost: the function brings the assignment, with no cost of its own.
  const CAssignment* labor = Cost("T8", CVantryJImport::kLaborSlot);
  ASSERT_NE(labor, nullptr);
  EXPECT_DOUBLE_EQ(labor->Amount, 0.0);
  // A cost function is taken upper-cased; the plan shows it in its own spelling.
  EXPECT_EQ(Field("C1", task_field::kResourceFunctions), "Labor[Uniform(1;3)]");
}

TEST_F(EnterpriseCostsTest, TheOlderImporterReadsTheActivityAndKeepsEmptyCosts) {
  SetInterfaceVersion(root_.path() / "vantry", "4.1");
  profile_->WriteProfileString("Varendel", "JavaAPIVersionNumber", "4.1");
  MapNumber("ResourceCosts", 2);
  MapNumber("LabourCostType", 0);
  MapDurationRisks();
  MapCostRisks();
  Sql("UPDATE UDFTYPE SET logical_data_type = 'FT_TEXT' WHERE udf_type_id = '111';"
      "UPDATE UDFVALUE SET udf_number = '16' WHERE udf_type_id = '110' AND fk_id = '4';"
      "UPDATE UDFVALUE SET udf_number = NULL, udf_text = '24,5' WHERE udf_type_id = '111' AND fk_id = '4';"
      "UPDATE UDFVALUE SET udf_number = NULL, udf_text = '1200' WHERE udf_type_id = '111' AND fk_id = '1';");
  ASSERT_NE(Import(ImporterVersion::V4), nullptr);
  // Baselines of the older interface come from "BaselinePlannedLaborCost".
  const CAssignment* labor = Cost("T10", CVantryJImport::kLaborSlot);
  ASSERT_NE(labor, nullptr);
  EXPECT_DOUBLE_EQ(labor->Budget, 700.0);
  // A materials cost of 0 is kept.
  const CAssignment* materials = Cost("T10", CVantryJImport::kMaterialsSlot);
  ASSERT_NE(materials, nullptr);
  EXPECT_DOUBLE_EQ(materials->Amount, 0.0);
  EXPECT_EQ(Field("T10", task_field::kResourceFunctions), "Labor[Triangle(80;100;120)];Expenses[Triangle(10;22;30)]")
      << Warnings();
  // "24,5" reads 24: 16 and 24 over eight days; no labor cost on T8, so
  // the most likely value is 0.
  EXPECT_EQ(Field("T8", task_field::kResourceFunctions), "Labor[Triangle(2;0;3)]");
  EXPECT_NE(DurationRisk("T8"), nullptr);
  EXPECT_EQ(Field("T8", task_field::kTaskExistence), "80.00");
}

TEST_F(EnterpriseCostsTest, AnImportWithMappedRisksCanBeRiskAnalysed) {
  MapDurationRisks();
  // The two triples out of order (told by the import) are mended first, as
  // the planner would: the analysis refuses them.
  Sql("DELETE FROM UDFVALUE WHERE fk_id IN ('6', '11');");
  CBrenmoDoc* plan = Import();
  ASSERT_NE(plan, nullptr);
  // No outside relationship: the bridge was still asked, with an empty list.
  bool askedForOutsideActivities = false;
  for (const auto& entry : std::filesystem::directory_iterator(ImportSetup().folders.working))
    askedForOutsideActivities |= entry.path().filename().string().starts_with("EXT");
  EXPECT_TRUE(askedForOutsideActivities);

  plan->Settings().risk.m_nRiskIterations = 200;
  const bool ran = plan->RunRiskAnalysis(&plan->Settings().risk.m_nRiskIterations, false, false);
  ASSERT_TRUE(ran);
  plan->SetRiskRunning(false);
  ASSERT_TRUE(std::filesystem::exists(plan->GetRiskFilePath())) << plan->GetRiskFilePath();
  std::string status;
  EXPECT_TRUE(plan->CheckRiskResults(status)) << status;
}

// The XER import of the same file with the same user fields mapped gives
// the same risk inputs and the same expenses. Accepted differences, with
// their causes:
const char* const kAcceptedCostAndRiskDifferences[] = {
    "cost assignments: the XER import assigns each resource and each expense item of the file, the enterprise "
    "import sums an activity's costs by category on the four cost resources; compared: each task's remaining "
    "expenses",
    "T8's expenses: its item \"Permits\" has an actual cost that is no number; the XER import passes over the "
    "whole item, the database keeps its remaining cost of 1",
    "branch texts: the plan lists the branch's tasks in its own task order, which differs between the two plans; "
    "compared as sets",
};

// The risk inputs of a task as one text, to compare plans.
std::string RiskInputsOf(CBrenmoDoc& plan, const CTask& task) {
  std::string text;
  if (const CRisk* risk = plan.GetRisk(task.DurationRisk))
    text += Format("duration %g/%g/%g; ", risk->Param(kRiskParamMin), risk->Param(kRiskParamMostLikely),
                   risk->Param(kRiskParamMax));
  for (const int field : {task_field::kDurationFunction, task_field::kTaskExistence,
                          task_field::kProbabilisticBranch, task_field::kDurationCorrelation}) {
    std::string value = plan.GetTaskFieldText(field, task);
    if (field == task_field::kProbabilisticBranch) {
      std::vector<std::string> items;
      std::stringstream list(value);
      for (std::string item; std::getline(list, item, ';');) items.push_back(item);
      std::sort(items.begin(), items.end());
      value.clear();
      for (const std::string& item : items) value += item + ";";
    }
    text += std::to_string(field) + " " + value + "; ";
  }
  return text;
}

// A task's remaining expenses: its assignments of the expense resources.
double RemainingExpensesOf(CBrenmoDoc& plan, const CTask& task, const std::function<bool(int)>& isExpense) {
  double total = 0.0;
  for (int a = task.FirstAssignment; a < task.FirstAssignment + task.AssignmentCount; ++a) {
    const CAssignment& assignment = *plan.GetAssignment(a);
    if (isExpense(assignment.Resource)) total += assignment.Remaining;
  }
  return total;
}

// The comparison, on whichever engine the fixture leaves the database.
class EnterpriseCostsComparisonTest : public EnterpriseCostsTest {
 protected:
  void ExpectTheRiskInputsAndExpensesOfTheXerImport();
};

void EnterpriseCostsComparisonTest::ExpectTheRiskInputsAndExpensesOfTheXerImport() {
  MapDurationRisks();
  MapNumber("ResourceCosts", 1);
  const std::pair<const char*, int> xerMappings[] = {{"DurDistribution", 1}, {"DurMin", 100},    {"DurML", -1},
                                                     {"DurMax", 102},        {"TaskFunc", 103},  {"Correlation", 104},
                                                     {"Exists", 105},        {"ProbTasks", 106}, {"Days", 1}};
  for (const auto& [key, value] : xerMappings) profile_->WriteProfileInt("Varendel XER UDF", key, value);
  CBrenmoDoc* enterprise = Import();
  ASSERT_NE(enterprise, nullptr);
  CBrenmoDoc* xer = ImportFixtureAsXer();
  ASSERT_NE(xer, nullptr);
  const int expenses = importer_->CostResourceIndexes()[CVantryJImport::kExpensesSlot];
  int compared = 0;
  for (int t = 0; t < enterprise->GetTaskCount(); ++t) {
    const CTask& mine = *enterprise->GetTask(t);
    if (mine.ExternalUnique <= 0) continue;
    const CTask* theirs = nullptr;
    for (int x = 0; x < xer->GetTaskCount() && theirs == nullptr; ++x)
      if (xer->GetTask(x)->ExternalUnique == mine.ExternalUnique) theirs = xer->GetTask(x);
    ASSERT_NE(theirs, nullptr) << mine.ID;
    EXPECT_EQ(RiskInputsOf(*enterprise, mine), RiskInputsOf(*xer, *theirs))
        << mine.ID << "; " << kAcceptedCostAndRiskDifferences[2];
    const double myExpenses = RemainingExpensesOf(*enterprise, mine, [&](int r) { return r == expenses; });
    const double theirExpenses = RemainingExpensesOf(*xer, *theirs, [&](int r) {
      const CResource* resource = xer->GetResource(r);
      return resource != nullptr && resource->ID.starts_with("EXP_") && resource->SubResources.size() == 1;
    });
    EXPECT_DOUBLE_EQ(myExpenses, theirExpenses + (mine.ID == "T8" ? 1.0 : 0.0))
        << mine.ID << "; " << kAcceptedCostAndRiskDifferences[0] << "; " << kAcceptedCostAndRiskDifferences[1];
    ++compared;
  }
  EXPECT_EQ(compared, 11);
}

TEST_F(EnterpriseCostsComparisonTest, RiskInputsAndExpensesMatchTheXerImportOfTheSameFile) {
  ExpectTheRiskInputsAndExpensesOfTheXerImport();
}

// The same import, the database on the throwaway PostgreSQL cluster: the
// expense item whose actual cost is no number counts as none there too.
using EnterpriseCostsPostgresTest = testing::OnTheCluster<EnterpriseCostsComparisonTest>;

TEST_F(EnterpriseCostsPostgresTest, RiskInputsAndExpensesMatchTheXerImportOfTheSameFile) {
  ExpectTheRiskInputsAndExpensesOfTheXerImport();
}

// The loading rule and the texts of the cost functions.
TEST(EnterpriseCostRules, LoadingFollowsTheCostTypeOrTheActivityDurationType) {
  struct Case {
    int costType;
    std::optional<int> durationType;
    int loading;
  };
  const Case cases[] = {{0, std::nullopt, 2}, {1, std::nullopt, 3}, {2, 3, 3},         {2, std::nullopt, 2},
                        {2, 0, 2},            {2, 1, 2},            {0, 3, 2},         {1, 0, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(CostDurationKind(c.costType, c.durationType), c.loading)
        << c.costType << " " << c.durationType.value_or(-1);
}

TEST(EnterpriseCostRules, TheOlderInterfaceReadsTheLeadingNumberOnly) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {{"1,200", 1.0}, {"12.5 USD", 12.5}, {"", 0.0},    {"USD 5", 0.0},
                        {"-3", -3.0},   {"inf", 0.0},       {"nan", 0.0}, {"2e3", 2.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingDecimalNumber(c.text), c.value) << c.text;
}

TEST(EnterpriseCostRules, ResourceFunctionsJoinWithSemicolons) {
  std::string text = AppendResourceFunction({}, "Labor", "Triangle", 10, 20, 30);
  EXPECT_EQ(text, "Labor[Triangle(10.000000;20.000000;30.000000)]");
  text = AppendResourceFunction(text, "Expenses", "Triangle", 0.5, 1, 2);
  EXPECT_EQ(text, "Labor[Triangle(10.000000;20.000000;30.000000)];Expenses[Triangle(0.500000;1.000000;2.000000)]");
}

}  // namespace
}  // namespace quel::enterprise
