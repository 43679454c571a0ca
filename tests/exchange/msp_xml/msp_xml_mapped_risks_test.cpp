// Risk inputs a Project XML import reads from mapped custom fields: cost
// distributions and cost functions, probabilistic branches and duration
// correlations, and the remaining costs of "import only the resource costs".
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/msp_xml/msp_mapping_pages.h"
#include "exchange/msp_xml/msp_task_risk_texts.h"
#include "exchange/msproject/msp_import_checks.h"
#include "exchange/string_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_probabilistic_texts.h"
#include "tests/exchange/msp_xml/msp_xml_generator.h"
#include "tests/exchange/msp_xml/msp_xml_import_fixture.h"

namespace quel {
namespace {

// Field codes of the default mapping rows.
constexpr const char* kMspCost1 = "188743786";
constexpr const char* kMspCost2 = "188743787";
constexpr const char* kMspCost3 = "188743788";
constexpr const char* kMspText6 = "188743746";  // cost function
constexpr const char* kMspText8 = "188743748";  // probabilistic branch
constexpr const char* kMspText9 = "188743749";  // duration correlation
// The import puts mapped task costs on a resource with this ID. The tests look it up to reach a
// cost risk, and take its absence as proof that no costs were read.
constexpr const char* kMspCostResourceId = "MSP COST DISTRIBUTIONS";

// Runs an import with a changed set of mapping answers and then looks up what the plan holds. The
// lookups read the plan of the latest import, so a test that imports in a loop has to check each
// result before the next run.
class MspMappedRisksImport : public MspXmlImportRun {
 protected:
  // Imports at 1 day with the opening mappings changed by `change`.
  template <typename Change>
  int ImportWithMappings(const MspGeneratedProject& project, Change change, const std::string& name = "project.xml") {
    // The import asks two choices in this order, so both answers are queued before Import starts:
    // selection 0 for the first, the field mappings for the second.
    prompt_->ScriptChoice({0});
    // `change` receives the default answer, so a test states just the selection or check in which
    // it differs.
    ChoicePromptAnswer answer = OpeningMappingsAnswer();
    change(answer);
    prompt_->ScriptChoice(answer.selections, answer.checks);
    return Import(WriteMspProjectXml(project), name);
  }
  // The task must be in the plan, because its pointer is dereferenced here. A null result then
  // means that the resource is not assigned to it.
  const CAssignment* AssignmentOf(const std::string& task, const std::string& resource) {
    return Plan().FindTaskAssignmentById(*Plan().GetTask(TaskIndex(task)), resource);
  }
  // A negative Risk index means an assignment without a risk. Null therefore covers both a missing
  // assignment and one that has no risk; a test that cares about the difference checks the
  // assignment itself.
  const CRisk* RiskOf(const CAssignment* assignment) {
    return assignment != nullptr && assignment->Risk >= 0 ? Plan().GetRisk(assignment->Risk) : nullptr;
  }
  bool Warned(const std::string& text) const { return WarningCount(text) > 0; }
};

// One row of cost texts, written to the three cost fields as they stand. `risk` tells whether they
// should end up as a triangle on the task.
struct MspCostTriangleCase {
  const char* low;
  const char* likely;
  const char* high;
  bool risk;
};

// Runs one whole import per row. 100/110/120 rises, so it becomes a triangle with 110 as the
// amount; 100/90/120 is out of order and 100/100/100 has no spread, so neither gives a risk.
TEST_F(MspMappedRisksImport, ThreeCostFieldsInOrderGiveACostTriangle) {
  const MspCostTriangleCase cases[] = {
      {"100", "110", "120", true},
      {"100", "90", "120", false},  // most likely below the minimum
      {"100", "100", "100", false},
      {"100", "", "120", false},
  };
  int run = 0;
  for (const MspCostTriangleCase& c : cases) {
    SCOPED_TRACE(std::string(c.low) + "/" + c.likely + "/" + c.high);
    MspGeneratedProject project = MakeSmallMspProject();
    // The generated tasks have IDs one above their index, so tasks[3] is the task looked up as "4"
    // below, and tasks[0] is the summary "1".
    project.tasks[3].attributes = {{kMspCost1, c.low}, {kMspCost2, c.likely}, {kMspCost3, c.high}};
    // The cost distribution check is off in the default answer and has to be set here. The run
    // counter gives each import its own file name, from cost0.xml to cost3.xml.
    ASSERT_NE(ImportWithMappings(project, [](ChoicePromptAnswer& a) { a.checks[kMspCheckCostDistribution] = true; },
                                 "cost" + std::to_string(run++) + ".xml"),
              0);
    // This holds for the rows without a risk too: the resource comes with the option, not with a
    // valid triangle.
    const int resource = Plan().FindResourceById(kMspCostResourceId);
    ASSERT_GE(resource, 0) << "the cost resource comes with cost distributions";
    const CRisk* risk = RiskOf(AssignmentOf("4", kMspCostResourceId));
    EXPECT_EQ(risk != nullptr, c.risk);
    // The checks below dereference the risk, so rows that expect none end here.
    if (risk == nullptr) continue;
    EXPECT_EQ(risk->m_nType, kRiskTypeTriangle);
    EXPECT_DOUBLE_EQ(risk->Param(kRiskParamMin), 100);
    EXPECT_DOUBLE_EQ(risk->Param(kRiskParamMostLikely), 110);
    EXPECT_DOUBLE_EQ(risk->Param(kRiskParamMax), 120);
    EXPECT_DOUBLE_EQ(AssignmentOf("4", kMspCostResourceId)->Amount, 110) << "the most likely cost, spread";
    EXPECT_EQ(AssignmentOf("1", kMspCostResourceId), nullptr) << "summary tasks get no cost risk";
  }
}

// Uses the same values as the valid triangle row above, so the check left off is the only reason
// for the missing risk. Even the cost resource must be absent.
TEST_F(MspMappedRisksImport, CostFieldsAreNotReadWithoutCostDistributions) {
  MspGeneratedProject project = MakeSmallMspProject();
  project.tasks[3].attributes = {{kMspCost1, "100"}, {kMspCost2, "110"}, {kMspCost3, "120"}};
  ASSERT_NE(ImportWithMappings(project, [](ChoicePromptAnswer&) {}), 0);
  EXPECT_LT(Plan().FindResourceById(kMspCostResourceId), 0);
  EXPECT_EQ(AssignmentOf("4", kMspCostResourceId), nullptr);
}

TEST_F(MspMappedRisksImport, ACostFunctionTextGivesItsDistribution) {
  MspGeneratedProject project = MakeSmallMspProject();
  // The function text is read although the cost distribution check stays off. The name picks the
  // type and the semicolon separates the arguments, so this gives a minimum of 500 and a maximum
  // of 700.
  project.tasks[3].attributes = {{kMspText6, "Uniform(500;700)"}};
  project.tasks[5].attributes = {{kMspText6, "500-700"}};
  ASSERT_NE(ImportWithMappings(project, [](ChoicePromptAnswer&) {}), 0);
  const CRisk* risk = RiskOf(AssignmentOf("4", kMspCostResourceId));
  ASSERT_NE(risk, nullptr);
  EXPECT_EQ(risk->m_nType, kRiskTypeUniform);
  EXPECT_DOUBLE_EQ(risk->Param(kRiskParamMin), 500);
  EXPECT_DOUBLE_EQ(risk->Param(kRiskParamMax), 700);
  EXPECT_EQ(AssignmentOf("6", kMspCostResourceId), nullptr) << "a text that is no function";
}

// The text is split into a task name and a percentage per entry. Entries with a known name are
// kept even when another one in the same text fails.
TEST_F(MspMappedRisksImport, BranchTextsNameTheFinalIdsAndUnknownNamesAreReported) {
  MspGeneratedProject project = MakeSmallMspProject();
  // Dig (ID 3) is followed by Pour (4) and Cure (5); 9 is no task.
  project.tasks[2].attributes.push_back({kMspText8, "4[30%];5[70%];9[10%]"});
  ASSERT_NE(ImportWithMappings(project, [](ChoicePromptAnswer&) {}), 0);
  const CTask& dig = *Plan().GetTask(TaskIndex("3"));
  ASSERT_GE(dig.BranchRisk, 0);
  const CRisk& branch = *Plan().GetRisk(dig.BranchRisk);
  std::vector<std::pair<int, double>> entries;
  // Entries hold plan indexes, not ID texts, and keep the percentage as written: 30% is 30.0, not
  // 0.3. Copying them into pairs lets one comparison check order, tasks and values.
  for (const CRiskTaskExist& entry : branch.m_lstTaskExist) entries.emplace_back(entry.m_nTask, entry.m_dProbability);
  EXPECT_EQ(entries, (std::vector<std::pair<int, double>>{{TaskIndex("4"), 30.0}, {TaskIndex("5"), 70.0}}));
  // The first argument is the task that holds the text, the second the name that was not found.
  EXPECT_TRUE(Warned(Format(LoadResString(kStrMspUnknownTaskName), "3", "9")));
}

TEST_F(MspMappedRisksImport, BranchTextsFollowUniqueIdsWhenTheyAreTheTaskNames) {
  MspGeneratedProject project = MakeSmallMspProject();
  project.tasks[2].attributes.push_back({kMspText8, "13[40%];14[60%]"});
  // Selection 1 makes the unique IDs the task names. Dig is then "12" instead of "3", and the
  // names in its text are matched against 13 and 14.
  ASSERT_NE(ImportWithMappings(project, [](ChoicePromptAnswer& a) { a.selections[kMspGroupTaskIds] = 1; }), 0);
  const CTask& dig = *Plan().GetTask(TaskIndex("12"));
  ASSERT_GE(dig.BranchRisk, 0);
  EXPECT_EQ(Plan().GetRisk(dig.BranchRisk)->m_lstTaskExist.size(), 2U);
  EXPECT_FALSE(Warned(Format(LoadResString(kStrMspUnknownTaskName), "12", "13")));
}

// The text stands on Pour alone, yet both risks must list the correlation: Pour shows "3[50%]" and
// Dig shows "4[50%]". Dig's own duration risk comes from its generated fields.
TEST_F(MspMappedRisksImport, CorrelationTextsCorrelateBothDurationRisks) {
  MspGeneratedProject project = MakeSmallMspProject();
  // The three durations, 16, 24 and 40 hours, give Pour the duration risk without which its
  // correlation text would be refused, as it is for task 6.
  project.tasks[3].attributes = {
      {"188743783", "PT16H0M0S"}, {"188743784", "PT24H0M0S"}, {"188743785", "PT40H0M0S"}, {kMspText9, "3[50%]"}};
  // Sign has no duration risk to correlate.
  project.tasks[5].attributes = {{kMspText9, "3[40%]"}};
  ASSERT_NE(ImportWithMappings(project, [](ChoicePromptAnswer&) {}), 0);
  const CTask& pour = *Plan().GetTask(TaskIndex("4"));
  const CTask& dig = *Plan().GetTask(TaskIndex("3"));
  ASSERT_GE(pour.DurationRisk, 0);
  ASSERT_GE(dig.DurationRisk, 0);
  EXPECT_EQ(FormatCorrelations(*Plan().GetRisk(pour.DurationRisk)), "3[50%]");
  EXPECT_EQ(FormatCorrelations(*Plan().GetRisk(dig.DurationRisk)), "4[50%]");
  EXPECT_TRUE(Warned(Format(LoadResString(kStrCorrelationRefused), "6")));
}

TEST_F(MspMappedRisksImport, UnmappedBranchFieldsAreNotRead) {
  MspGeneratedProject project = MakeSmallMspProject();
  project.tasks[2].attributes.push_back({kMspText8, "4[30%];5[70%]"});
  // Selection 0 leaves the branch list without a field. The same two entries do give a branch
  // under the default mapping, so the mapping alone decides here.
  ASSERT_NE(ImportWithMappings(project, [](ChoicePromptAnswer& a) { a.selections[kMspListProbBranch] = 0; }), 0);
  EXPECT_LT(Plan().GetTask(TaskIndex("3"))->BranchRisk, 0);
}

// One loading choice with the resource that receives the cost and the amount expected on task 3.
// `summaryKeepsIt` refers to task 1.
struct MspRemainingCostCase {
  int loading;  // the "CostDefType" selection
  const char* resource;
  double amount;
  bool summaryKeepsIt;
};

// Task 3 has 300 remaining of which 50 is fixed, so 250 is imported. As material it becomes 125
// for each of two days; as nonlabor the amount stays 250. With -1 the cost still goes to the
// material resource, but the summary keeps its assignment.
TEST_F(MspMappedRisksImport, OnlyResourceCostsGiveRemainingCostsThatSummariesLose) {
  const MspRemainingCostCase cases[] = {
      {0, "_MATERIALS", 125.0, false},  // 250 over two days
      {1, "_NONLABOR", 250.0, false},
      {-1, "_MATERIALS", 125.0, true},  // neither: the summaries keep theirs
  };
  int run = 0;
  for (const MspRemainingCostCase& c : cases) {
    SCOPED_TRACE(c.loading);
    MspGeneratedProject project = MakeSmallMspProject();
    project.tasks[0].remainingCost = "400";
    project.tasks[2].remainingCost = "300";
    project.tasks[2].fixedCost = "50";
    project.tasks[3].fixedCost = "20";  // no remaining cost given: nothing, not -20
    ASSERT_NE(ImportWithMappings(project,
                                 [&](ChoicePromptAnswer& a) {
                                   // Selection 1 asks for resource costs without the resources,
                                   // which is why CREW must be missing afterwards.
                                   a.selections[kMspGroupResources] = 1;
                                   a.selections[kMspGroupLoading] = c.loading;
                                 },
                                 "costs" + std::to_string(run++) + ".xml"),
              0);
    EXPECT_LT(Plan().FindResourceById("CREW"), 0) << "only the costs";
    const CAssignment* work = AssignmentOf("3", c.resource);
    ASSERT_NE(work, nullptr);
    EXPECT_DOUBLE_EQ(work->Amount, c.amount);
    EXPECT_EQ(AssignmentOf("1", c.resource) != nullptr, c.summaryKeepsIt);
    EXPECT_EQ(AssignmentOf("4", c.resource), nullptr) << "no remaining cost";
  }
}

// The three calls work on one plan in turn, so the two that must change nothing come before the
// one that removes the assignment. Removal needs both the flag and the index of the resource that
// is assigned.
TEST(MspSummaryCosts, AllCostsImportedLeavesSummaryAssignments) {
  ImportTestContext test;
  auto plan = test.MakeNewPlan();
  CTask summary = plan->GetRecords().GetDefaultTask();
  summary.ID = "S";
  summary.TaskType = kTaskSummary;
  ASSERT_TRUE(plan->AppendTask(summary, false));
  CAssignment assignment;
  plan->NewAssignmentFromDefaults(assignment, 3);
  plan->InsertAssignment(0, assignment, kAssignmentGroupResources);
  RemoveMspSummaryCosts(*plan, false, 0);
  EXPECT_EQ(plan->GetTask(0)->AssignmentCount, 1);
  RemoveMspSummaryCosts(*plan, true, 1);
  EXPECT_EQ(plan->GetTask(0)->AssignmentCount, 1) << "resource 2 is not assigned";
  RemoveMspSummaryCosts(*plan, true, 0);
  EXPECT_EQ(plan->GetTask(0)->AssignmentCount, 0);
}

// An entry's name is what stands before its bracket, round or square, with the blanks around it
// dropped. "A1(50);X9(20);;" thus yields A1, which exists, and X9, which is reported; the empty
// pieces between semicolons are skipped.
TEST(MspTaskRiskTexts, UnknownNamesOfBranchAndCorrelationTexts) {
  ImportTestContext test;
  auto plan = test.MakeNewPlan();
  for (const char* id : {"A1", "b2"}) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    ASSERT_TRUE(plan->AppendTask(task, false));
  }
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"A1[30%];B2[70%]", {}},  // case does not matter
      {"A1(50);X9(20);;", {"X9"}},
      {" Z [10%] ", {"Z"}},
      {"", {}},
  };
  for (const auto& [text, unknown] : cases) EXPECT_EQ(UnknownMspTaskNames(*plan, text), unknown) << text;
}

}  // namespace
}  // namespace quel
