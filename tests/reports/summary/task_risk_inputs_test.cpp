/*
 * Builds a small plan of seven linked tasks, puts risk inputs on it and checks how they come out
 * in the summary report: mostly as Task elements, then as a whole XML document and as an HTML
 * page. The fixture's constructor makes the plan; a test adds inputs through the helpers, edits
 * the returned CRisk in place and then calls Write or Written, which run WriteSummaryReportTasks.
 * These calls share one report document and load it anew, so a test that changes the plan has to
 * write again and fetch its nodes again. Two parameterised suites reuse the fixture, one for the
 * distribution types and one for the report options.
 */
#include "reports/summary/task_risk_inputs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "document/brenmo_doc.h"
#include "document/risk/document_risk_plan.h"
#include "model/dates/plan_number_format.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "reports/summary/risk_summary_options.h"
#include "reports/summary/summary_report_document.h"
#include "reports/summary/summary_report_writer.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/document/document_test_context.h"
#include "tests/reports/summary/html_report_reader.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// A plan with each kind of task risk input: A has a duration input and
// branches to B, C and D; E has probabilistic links from B (finish to
// start) and C (start to start); D may not exist; W is a monitor; R carries
// two assignments, only the second with a risk.
class TaskRiskInputsFixture : public ::testing::Test {
 protected:
  // The plan is made from context in the initialiser list, which works because context is
  // declared, and so constructed, before plan.
  TaskRiskInputsFixture() : plan(context.MakeNewPlan()) {
    for (const char* id : {"A", "B", "C", "D", "E", "W", "R"}) Add(id);
    plan->GetRecords().GetTask(Index("W"))->TaskType = kTaskMonitor;
    // These three links give A's branch risk its successors. One test later removes the link to C
    // to show that its branch disappears.
    for (const char* successor : {"B", "C", "D"})
      EXPECT_TRUE(plan->AddLink(Index("A"), Index(successor), 0, kLinkFinishToStart, false));
    EXPECT_TRUE(plan->AddLink(Index("B"), Index("E"), 0, kLinkFinishToStart, false));
    // This link differs in type from the one between B and E, so a link entry can name the right
    // task and still not match.
    EXPECT_TRUE(plan->AddLink(Index("C"), Index("E"), 0, kLinkStartToStart, false));
    for (const char* resource : {"CREW", "CRANE"})
      EXPECT_TRUE(plan->AddResource(resource, std::string(resource) + " team", kLoadingNormal, 1.0, -1, false, false,
                                    false));
    // The insertion order matters: CREW becomes R's first assignment and CRANE the second, and the
    // tests rely on these positions.
    for (const char* resource : {"CREW", "CRANE"}) {
      CAssignment assignment;
      plan->NewAssignmentFromDefaults(assignment, plan->FindResourceById(resource));
      assignment.Amount = 2.0;
      EXPECT_TRUE(plan->InsertAssignment(Index("R"), assignment, kAssignmentGroupResources));
    }
    // With every option on, an element that a test finds missing is missing because of the plan's
    // data. Only the option suite switches one off.
    options.checks.fill(true);
  }

  // The new task starts as a copy of the plan's default task, so only its ID and description
  // differ from the defaults. The description follows the ID, for example "Task B", and the tests
  // expect that text in the report.
  void Add(const std::string& id) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    task.Description = "Task " + id;
    EXPECT_TRUE(plan->AppendTask(task, false));
  }
  int Index(const std::string& id) const { return plan->GetRecords().GetTaskIndexById(id); }
  // The ID must belong to a task of the plan, as the pointer is dereferenced without a check. The
  // reference leads into the plan's own record, so a change made through it shows in the next
  // Write.
  CTask& Task(const std::string& id) { return *plan->GetRecords().GetTask(Index(id)); }

  // The plan takes ownership of the new risk and the task keeps only its index. The reference
  // returned is to the plan's object, so parameters set through it afterwards are seen by the next
  // Write.
  CRisk& AddDurationInput(const std::string& id, int type) {
    auto input = std::make_unique<CRisk>(&plan->GetRiskPlan(), kRiskKindDuration, type);
    const int index = plan->AddRisk(std::move(input));
    Task(id).DurationRisk = index;
    // The cache is updated only once the task holds the index of its risk, so that it is built
    // from the finished connection.
    plan->UpdateRiskCache();
    return *plan->GetRisk(index);
  }
  // The risk of R's assignment at `position`, made with the quick risk.
  CRisk& AssignmentInput(int position) {
    // Position 0 is the CREW assignment and position 1 the CRANE one, counted from the index of
    // R's first assignment.
    const int assignment = Task("R").FirstAssignment + position;
    EXPECT_EQ(plan->AddQuickAssignmentRisk("R", assignment), 1);
    return *plan->GetRisk(plan->GetRecords().GetAssignment(assignment)->Risk);
  }

  // A gets a duration, a branch and an existence input, E the link input, and R a risk on its CREW
  // assignment. The option table looks for its elements on these same tasks. A failed ASSERT here
  // leaves only this helper, so the calling test would carry on with the inputs added so far.
  void AddEveryInput() {
    AddDurationInput("A", kRiskTypeTriangle);
    ASSERT_NE(plan->AddBranchRisk(Index("A")), nullptr);
    ASSERT_NE(plan->AddExistenceRisk(Index("A")), nullptr);
    ASSERT_NE(plan->AddLinkRisk(Index("E")), nullptr);
    AssignmentInput(0);
  }

  // An empty list stands for the whole plan in index order, so this helper cannot write a report
  // of no tasks. The list is taken by value because it may be filled here.
  CXmlNodeWrapper Write(std::vector<int> tasks = {}) {
    if (tasks.empty())
      for (int i = 0; i < plan->GetRecords().GetTaskCount(); ++i) tasks.push_back(i);
    // Loading a bare root discards the tasks of the previous call; otherwise a second Write in the
    // same test would add to them.
    report.LoadXml("<Tasks/>");
    CXmlNodeWrapper root = report.GetRoot();
    WriteSummaryReportTasks(*plan, options, tasks, root);
    return root;
  }
  // Writes the whole plan again on each call and picks one task by its ID attribute. A comparison
  // of two states of the plan therefore needs two calls, one after each change.
  CXmlNodeWrapper Written(const std::string& id) { return Write().FindNode("Task[@ID='" + id + "']"); }

  DocumentTestContext context;
  // Declared after context, so it is also destroyed before it.
  std::unique_ptr<CBrenmoDoc> plan;
  RiskSummaryOptions options;
  CXmlDocumentWrapper report;
};

// Names come in document order. Comparing the whole vector therefore checks that the children are
// there, that they are in the right order and that there are no others.
std::vector<std::string> TaskInputChildNames(const CXmlNodeWrapper& node) {
  std::vector<std::string> names;
  for (int i = 0; i < node.GetChildCount(); ++i) names.push_back(node.GetChildAt(i).GetBaseName());
  return names;
}

// An uncertainty block has these thirteen children in this order whatever its distribution. A
// value that the type does not use stays as an empty element and is not left out.
const std::vector<std::string> kSummaryBlockNames = {"DistributionValue", "Distribution", "Min",   "Likely", "Max",
                                              "StdDev",            "Mean",         "Shape", "LPert",  "UPert",
                                              "MLPert",            "Notes",        "Points"};

TEST_F(TaskRiskInputsFixture, TaskWithoutInputsHasItsPlainChildrenAndBareResources) {
  const CXmlNodeWrapper task = Written("R");
  EXPECT_EQ(task.GetAttribute("ID"), "R");
  // The second assignment has no risk yet either.
  EXPECT_EQ(TaskInputChildNames(task),
            (std::vector<std::string>{"ID", "Description", "RemainingDuration", "RemainingCost", "Resources"}));
  EXPECT_EQ(task.GetChildText("Description"), "Task R");
  // The remaining duration is the record's number as it stands, while the values inside a duration
  // uncertainty are formatted texts.
  EXPECT_EQ(task.GetChildText("RemainingDuration"), std::to_string(Task("R").RemainingDuration));
  const CXmlNodeListWrapper resources = task.SelectNodes("Resources/Resource");
  ASSERT_EQ(resources.GetCount(), 2);
  // Without a risk a resource has only its ID and description; there is no empty
  // ResourceUncertainty element.
  EXPECT_EQ(TaskInputChildNames(resources.GetItem(0)), (std::vector<std::string>{"ID", "Description"}));
  EXPECT_EQ(resources.GetItem(0).GetChildText("ID"), "CREW");
  EXPECT_EQ(resources.GetItem(1).GetChildText("Description"), "CRANE team");
  // A task without assignments has no Resources at all.
  EXPECT_FALSE(Written("B").FindNode("Resources").IsValid());
}

TEST_F(TaskRiskInputsFixture, NormalDurationGivesDurationTextsAndEmptyOtherValues) {
  CRisk& input = AddDurationInput("A", kRiskTypeNormal);
  // The fraction is there on purpose: 20.5 has to come out as the text for 20. Rounding the half
  // up would give the text for 21 and fail below.
  input.SetParam(kRiskParamMean, 20.5);
  input.SetParam(kRiskParamStdDeviation, 4.0);
  // A normal distribution uses no points, so this entry must not reach the report although the
  // risk still holds it.
  input.m_lstPoints = {CRiskPoints(1.0, 50.0)};  // left from an earlier type
  input.SetNotes("weather");
  const CXmlNodeWrapper block = Written("A").FindNode("DurationUncertainty");
  ASSERT_TRUE(block.IsValid());
  EXPECT_EQ(TaskInputChildNames(block), kSummaryBlockNames);
  // The number is written out here, so giving the distribution types new numbers fails this test
  // even if the constants still agree with each other.
  EXPECT_EQ(block.GetChildText("DistributionValue"), "2");
  EXPECT_EQ(block.GetChildText("Distribution"), DistributionTypeName(kRiskTypeNormal));
  // The second argument is what a missing element would give. Expecting an empty text thus proves
  // that the element is present and has no content.
  for (const char* empty : {"Min", "Likely", "Max", "Shape", "LPert", "UPert", "MLPert"})
    EXPECT_EQ(block.GetChildText(empty, "absent"), "") << empty;
  EXPECT_EQ(block.GetChildText("Mean"), plan->FormatDuration(20, false));
  EXPECT_EQ(block.GetChildText("StdDev"), plan->FormatDuration(4, false));
  // A duration text of whole sub-units, not a decimal number.
  EXPECT_NE(block.GetChildText("Mean"), "20.5");
  EXPECT_EQ(block.GetChildText("Notes"), "weather");
  EXPECT_EQ(block.FindNode("Points").GetChildCount(), 0);
}

TEST_F(TaskRiskInputsFixture, CumulativePointsCarryPercentSignsGeneralOnesDoNot) {
  CRisk& input = AddDurationInput("A", kRiskTypeCumulative);
  input.SetParam(kRiskParamMin, 5.0);
  input.SetParam(kRiskParamMax, 30.0);
  // The second probability has a fraction, to show that 62.5 keeps its decimal both with the
  // percent sign and without it.
  input.m_lstPoints = {CRiskPoints(10.0, 25.0), CRiskPoints(20.0, 62.5)};
  CXmlNodeWrapper points = Written("A").FindNode("DurationUncertainty/Points");
  ASSERT_EQ(points.GetChildCount(), 2);
  EXPECT_EQ(points.GetChildAt(0).GetChildText("Value"), plan->FormatDuration(10, false));
  EXPECT_EQ(points.GetChildAt(0).GetChildText("Prob"), "25%");
  EXPECT_EQ(points.GetChildAt(1).GetChildText("Prob"), "62.5%");
  // The parent of Points is the uncertainty block, so this reads the block's minimum without
  // another Write.
  EXPECT_EQ(points.GetParent().GetChildText("Min"), plan->FormatDuration(5, false));

  // Only the type changes; the points stay as they were. Any difference in the second report must
  // come from the type, and 62.5 now has no percent sign.
  input.m_nType = kRiskTypeGeneral;
  points = Written("A").FindNode("DurationUncertainty/Points");
  ASSERT_EQ(points.GetChildCount(), 2);
  EXPECT_EQ(points.GetChildAt(1).GetChildText("Prob"), "62.5");
}

// Which values each distribution type writes, on an assignment input
// (decimal numbers).
struct BlockCase {
  // Used as the suffix of the generated test name, so it has to be unique and made of letters,
  // digits or underscores.
  const char* name;
  int type;
  // Holds element names as in kSummaryBlockNames. "Points" may be among them but is checked by its
  // number of children, since it has no text of its own.
  std::set<std::string> filled;
};

// Adds the parameter to the plan fixture, so every case starts with a plan of its own.
class TaskRiskInputsBlock : public TaskRiskInputsFixture, public ::testing::WithParamInterface<BlockCase> {};

// Every parameter and two points are set whatever the type, so a value that does not belong to the
// type would show up in the report instead of being empty by chance.
TEST_P(TaskRiskInputsBlock, ValuesTheTypeHasAreFilledTheOthersEmpty) {
  CRisk& input = AssignmentInput(1);
  // The quick risk comes with a type of its own, which is replaced before the parameters are set.
  input.m_nType = GetParam().type;
  input.SetParam(kRiskParamMin, 1.5);
  input.SetParam(kRiskParamMostLikely, 2.0);
  input.SetParam(kRiskParamMax, 4.25);
  input.SetParam(kRiskParamShape, 3.5);
  input.SetParam(kRiskParamMean, 2.75);
  input.SetParam(kRiskParamStdDeviation, 0.5);
  input.SetParam(kRiskParamLowerPcent, 10.0);
  input.SetParam(kRiskParamUpperPcent, 90.0);
  input.SetParam(kRiskParamMostLikelyPcent, 60.0);
  input.m_lstPoints = {CRiskPoints(1.25, 40.0), CRiskPoints(3.0, 60.0)};
  // XPath counts from 1, so Resource[2] is the assignment at position 1, the one for CRANE.
  const CXmlNodeWrapper block = Written("R").FindNode("Resources/Resource[2]/ResourceUncertainty");
  ASSERT_TRUE(block.IsValid());
  EXPECT_EQ(TaskInputChildNames(block), kSummaryBlockNames);
  EXPECT_EQ(block.GetChildText("DistributionValue"), std::to_string(GetParam().type));
  EXPECT_EQ(block.GetChildText("Distribution"), DistributionTypeName(GetParam().type));
  // The expected texts have no trailing zeros: 2.0 becomes "2" and 4.25 stays "4.25". They carry
  // no unit, unlike the values of a duration input.
  const std::map<std::string, std::string> values = {
      {"Min", "1.5"},   {"Likely", "2"},  {"Max", "4.25"},  {"StdDev", "0.5"}, {"Mean", "2.75"},
      {"Shape", "3.5"}, {"LPert", "10"},  {"UPert", "90"},  {"MLPert", "60"}};
  for (const auto& [name, text] : values) {
    // For Uniform only Min and Max are filled, so Min must read "1.5" while Likely must be empty
    // although the risk holds 2.0.
    const bool filled = GetParam().filled.count(name) > 0;
    EXPECT_EQ(block.GetChildText(name, "absent"), filled ? text : "") << name;
  }
  const bool points = GetParam().filled.count("Points") > 0;
  // A type without points still has the Points element, only without children.
  EXPECT_EQ(block.FindNode("Points").GetChildCount(), points ? 2 : 0);
}

// The discrete type is not in this table because its minimum and maximum do not come from the
// parameters; the next test covers it.
INSTANTIATE_TEST_SUITE_P(
    Types, TaskRiskInputsBlock,
    ::testing::Values(BlockCase{"Triangle", kRiskTypeTriangle, {"Min", "Likely", "Max"}},
                      BlockCase{"Uniform", kRiskTypeUniform, {"Min", "Max"}},
                      BlockCase{"Normal", kRiskTypeNormal, {"StdDev", "Mean"}},
                      BlockCase{"BetaPert", kRiskTypeBetaPert, {"Min", "Likely", "Max"}},
                      BlockCase{"ModifiedBetaPert", kRiskTypeModifiedBetaPert, {"Min", "Likely", "Max", "Shape"}},
                      BlockCase{"General", kRiskTypeGeneral, {"Min", "Max", "Points"}},
                      BlockCase{"Trigen", kRiskTypeTrigen, {"Min", "Likely", "Max", "LPert", "UPert"}},
                      BlockCase{"Lognormal", kRiskTypeLognormal, {"StdDev", "Mean"}},
                      BlockCase{"Cumulative", kRiskTypeCumulative, {"Min", "Max", "Points"}},
                      BlockCase{"Enhanced", kRiskTypeEnhanced, {"Min", "Likely", "Max", "LPert", "UPert", "MLPert"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(TaskRiskInputsFixture, DiscreteTakesItsRangeFromThePoints) {
  CRisk& input = AssignmentInput(1);
  input.m_nType = kRiskTypeDiscrete;
  // A decoy: if the stored parameter were used, the minimum would read 100 and not 1.25.
  input.SetParam(kRiskParamMin, 100.0);
  // The points are out of order, with the largest value first and the smallest in the middle.
  // Taking the first and last point as the range would give 3 and 2, so the writer has to look
  // through all of them.
  input.m_lstPoints = {CRiskPoints(3.0, 1.0), CRiskPoints(1.25, 2.0), CRiskPoints(2.0, 1.0)};
  CXmlNodeWrapper block = Written("R").FindNode("Resources/Resource[2]/ResourceUncertainty");
  EXPECT_EQ(block.GetChildText("Min"), "1.25");
  EXPECT_EQ(block.GetChildText("Max"), "3");
  EXPECT_EQ(block.GetChildText("Likely"), "");
  EXPECT_EQ(block.FindNode("Points").GetChildCount(), 3);
  // Without points there is no range to show.
  input.m_lstPoints.clear();
  // The report is written again because the earlier block still shows the three points.
  block = Written("R").FindNode("Resources/Resource[2]/ResourceUncertainty");
  EXPECT_EQ(block.GetChildText("Min", "absent"), "");
  EXPECT_EQ(block.GetChildText("Max", "absent"), "");
}

TEST_F(TaskRiskInputsFixture, OnlyTheAssignmentWithARiskHasResourceUncertainty) {
  AssignmentInput(1);
  const CXmlNodeListWrapper resources = Written("R").SelectNodes("Resources/Resource");
  ASSERT_EQ(resources.GetCount(), 2);
  EXPECT_FALSE(resources.GetItem(0).FindNode("ResourceUncertainty").IsValid());
  EXPECT_TRUE(resources.GetItem(1).FindNode("ResourceUncertainty").IsValid());
  // The position alone could mislead, so the ID confirms that the uncertainty sits with CRANE.
  EXPECT_EQ(resources.GetItem(1).GetChildText("ID"), "CRANE");
}

TEST_F(TaskRiskInputsFixture, MonitorRemainingCostIsZeroOthersTheRawRemainingCost) {
  // The monitor gets a cost of its own, so that the zero in the report is a result of its task
  // type and not of an empty record.
  Task("W").RemainingCost = 500.0;
  Task("B").RemainingCost = 1234.5;
  // Used only in the failure message, to show what the plan itself reports for the monitor.
  const double monitorCost = plan->GetTaskCost('r', Index("W"));
  const double cost = plan->GetTaskCost('r', Index("B"));
  // With a cost of zero the comparison for B could not tell the raw cost from the fixed zero of a
  // monitor.
  ASSERT_NE(cost, 0.0);
  const CXmlNodeWrapper tasks = Write();
  EXPECT_EQ(tasks.FindNode("Task[@ID='W']").GetChildText("RemainingCost"), "0") << monitorCost;
  EXPECT_EQ(tasks.FindNode("Task[@ID='B']").GetChildText("RemainingCost"), CBrenmoDoc::DoubleToText(cost));
  // The "%f" form: six decimals after a point, whatever the plan's symbols.
  const std::string text = tasks.FindNode("Task[@ID='B']").GetChildText("RemainingCost");
  // The point must be found first, or the subtraction below would work on npos. In a text such as
  // "1234.500000" the point is at 4 and the size is 11, which leaves 11 - 4 - 1 = 6 decimals.
  ASSERT_NE(text.find('.'), std::string::npos);
  EXPECT_EQ(text.size() - text.find('.') - 1, 6U);
}

TEST_F(TaskRiskInputsFixture, BranchesWhoseLinkWentAreLeftOutAndOnesAbove100AreEmpty) {
  CRisk* input = plan->AddBranchRisk(Index("A"));
  ASSERT_NE(input, nullptr);
  // One entry for each outcome: B is written in full, C loses its link below, and D has a
  // probability above 100.
  input->m_lstTaskExist = {CRiskTaskExist(Index("B"), 40.0), CRiskTaskExist(Index("C"), 60.0),
                           CRiskTaskExist(Index("D"), 150.0)};
  input->SetNotes("either way");
  ASSERT_TRUE(plan->RemoveLink(Index("A"), Index("C"), 0, kLinkFinishToStart));
  const CXmlNodeWrapper branching = Written("A").FindNode("ProbBranching");
  ASSERT_TRUE(branching.IsValid());
  EXPECT_EQ(TaskInputChildNames(branching), (std::vector<std::string>{"Branches", "Notes"}));
  EXPECT_EQ(branching.GetChildText("Notes"), "either way");
  const CXmlNodeListWrapper branches = branching.SelectNodes("Branches/Branch");
  // C gives no Branch at all, while D still gives one. The count of two is therefore B's branch
  // and D's empty one.
  ASSERT_EQ(branches.GetCount(), 2);
  EXPECT_EQ(TaskInputChildNames(branches.GetItem(0)),
            (std::vector<std::string>{"TaskToId", "TaskToDescription", "Probability"}));
  EXPECT_EQ(branches.GetItem(0).GetChildText("TaskToId"), "B");
  EXPECT_EQ(branches.GetItem(0).GetChildText("TaskToDescription"), "Task B");
  EXPECT_EQ(branches.GetItem(0).GetChildText("Probability"), "40");
  EXPECT_EQ(branches.GetItem(1).GetChildCount(), 0);
}

TEST_F(TaskRiskInputsFixture, LinkEntriesNeedTheirLinkWithItsType) {
  CRisk* input = plan->AddLinkRisk(Index("E"));
  ASSERT_NE(input, nullptr);
  // A decimal comma is set to show that probabilities follow the plan's number format, so 37.5 is
  // expected as "37,5".
  plan->GetNumberFormat().SetRegional(true);
  plan->GetNumberFormat().SetDecimalSymbol(",");
  plan->GetNumberFormat().SetThousandsSeparator(".");
  // Of the four entries two are written. B matches its link; the first C entry has the wrong link
  // type and is dropped; the second C entry matches but lies above 100, so its Branch is empty;
  // the entry with index -1 names no task and is dropped.
  input->m_lstLinkExist = {CRiskLinkExist(Index("B"), kRiskLinkFinishToStart, 37.5),
                           CRiskLinkExist(Index("C"), kRiskLinkFinishToStart, 50.0),  // the link is start to start
                           CRiskLinkExist(Index("C"), kRiskLinkStartToStart, 120.0),
                           CRiskLinkExist(-1, kRiskLinkStartToStart, 10.0)};
  const CXmlNodeListWrapper branches = Written("E").SelectNodes("ProbLinks/Branches/Branch");
  ASSERT_EQ(branches.GetCount(), 2);
  // For a link input TaskToId holds the predecessor of the task, here B, and not a successor as in
  // a branch input.
  EXPECT_EQ(branches.GetItem(0).GetChildText("TaskToId"), "B");
  EXPECT_EQ(branches.GetItem(0).GetChildText("Probability"), "37,5");
  EXPECT_EQ(branches.GetItem(1).GetChildCount(), 0);
}

TEST_F(TaskRiskInputsFixture, ExistenceGivesProbabilityStyleAndNotesAndFollowsItsParent) {
  CRisk* parent = plan->AddExistenceRisk(Index("B"));
  CRisk* input = plan->AddExistenceRisk(Index("D"));
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(input, nullptr);
  // The parent's probability differs from the 80 given to D below, so the test can tell which of
  // the two was written.
  parent->m_lstTaskExist = {CRiskTaskExist(Index("B"), 62.5)};
  input->m_lstTaskExist = {CRiskTaskExist(Index("D"), 80.0)};
  input->m_nProbabilityType = kRiskRemoveLinksToOtherTasks;
  input->SetNotes("permit");
  CXmlNodeWrapper existence = Written("D").FindNode("TaskExistence");
  EXPECT_EQ(TaskInputChildNames(existence), (std::vector<std::string>{"Probability", "Style", "Notes"}));
  EXPECT_EQ(existence.GetChildText("Probability"), "80");
  EXPECT_EQ(existence.GetChildText("Style"), std::to_string(kRiskRemoveLinksToOtherTasks));
  EXPECT_EQ(existence.GetChildText("Notes"), "permit");

  // The parent is given by the index of its risk, not of its task. Once it is set, D's own 80
  // gives way to B's 62.5.
  input->m_nCorrelParent = Task("B").ExistenceRisk;
  EXPECT_EQ(Written("D").FindNode("TaskExistence").GetChildText("Probability"), "62.5");
}

// Each option keeps its input out when it is off; the others stay.
struct InputOptionCase {
  const char* name;
  // An index into the checks array of the options.
  int check;
  // The task on which AddEveryInput puts this input, so that the path leads to an element that is
  // really written.
  const char* task;
  const char* element;
};

class TaskRiskInputsOption : public TaskRiskInputsFixture, public ::testing::WithParamInterface<InputOptionCase> {};

TEST_P(TaskRiskInputsOption, OffLeavesOnlyThatInputOut) {
  AddEveryInput();
  const std::string path = std::string("Task[@ID='") + GetParam().task + "']/" + GetParam().element;
  // The element has to be there while the option is on; without this check the test would also
  // pass for a path that never matches.
  EXPECT_TRUE(Write().FindNode(path).IsValid());
  options.checks[static_cast<std::size_t>(GetParam().check)] = false;
  const CXmlNodeWrapper tasks = Write();
  EXPECT_FALSE(tasks.FindNode(path).IsValid());
  // Counts the kinds of element found on any task, not the elements themselves. Five kinds less
  // the one switched off leaves four.
  int written = 0;
  for (const char* other : {"DurationUncertainty", "TaskExistence", "ProbBranching", "ProbLinks", "Resources"})
    written += tasks.SelectNodes(std::string("Task/") + other).GetCount() > 0 ? 1 : 0;
  EXPECT_EQ(written, 4);
}

// The resource option removes the whole Resources element, so the plain resources without a risk
// go too.
INSTANTIATE_TEST_SUITE_P(Options, TaskRiskInputsOption,
                         ::testing::Values(InputOptionCase{"Duration", kChkRiTu, "A", "DurationUncertainty"},
                                           InputOptionCase{"Existence", kChkRiTe, "A", "TaskExistence"},
                                           InputOptionCase{"Branching", kChkRiPb, "A", "ProbBranching"},
                                           InputOptionCase{"Links", kChkRiPl, "E", "ProbLinks"},
                                           InputOptionCase{"Resources", kChkRiRu, "R", "Resources"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(TaskRiskInputsFixture, TasksInReportOrderAndMissingIndexesSkipped) {
  // E comes before A although the plan holds A first, so the order must be that of the list. Index
  // 99 lies beyond the seven tasks and is passed over without leaving an empty element.
  const CXmlNodeWrapper tasks = Write({Index("E"), 99, Index("A")});
  ASSERT_EQ(tasks.GetChildCount(), 2);
  EXPECT_EQ(tasks.GetChildAt(0).GetAttribute("ID"), "E");
  EXPECT_EQ(tasks.GetChildAt(1).GetAttribute("ID"), "A");
}

// The whole document with every kind of input, against the test schema of
// the report, and through the style sheet.
TEST_F(TaskRiskInputsFixture, DocumentWithEveryInputMatchesTheSchema) {
  AddEveryInput();
  SummaryReportInputs inputs;
  inputs.options = options;
  // The document builder gets its tasks as an explicit list, so the indexes are filled in here as
  // Write does for an empty list.
  for (int i = 0; i < plan->GetRecords().GetTaskCount(); ++i) inputs.reportTasks.push_back(i);
  CXmlDocumentWrapper document;
  BuildSummaryReportDocument(*plan, inputs, document);
  TempDir dir;
  const std::filesystem::path file = dir.path() / "report.xml";
  ASSERT_TRUE(document.Save(file));
  // Validation needs xmllint on the search path; without it the command fails and so does the
  // test. The quotes keep paths with spaces whole. Error output is discarded, so a failure prints
  // the document itself.
  const std::string command = "xmllint --noout --schema '" +
                              SourceTreePath("tests/reports/summary/summary_report.xsd").string() + "' '" +
                              file.string() + "' 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << document.GetXml();
}

TEST_F(TaskRiskInputsFixture, PageShowsEachInputInItsTasksTable) {
  AddEveryInput();
  // The branch risk has an entry for each successor of A, and the last is D's. Putting it above
  // 100 gives an empty Branch element, which must not become a row on the page.
  plan->GetRisk(Task("A").BranchRisk)->m_lstTaskExist.back().m_dProbability = 150.0;
  SummaryReportInputs inputs;
  inputs.options = options;
  inputs.reportTasks = {Index("A"), Index("E"), Index("R")};
  TempDir reports;
  const std::filesystem::path page = WriteSummaryRiskReport(*plan, context.Context(), inputs, reports.path(),
                                                            SourceTreePath("resources/Others/SummaryRiskReport.xsl"));
  // An empty path means that no page was written, and the reader below would have nothing to open.
  ASSERT_FALSE(page.empty());
  HtmlReportReader html(page);
  EXPECT_EQ(html.Count("//table[starts-with(@id,'Task-')]"), 3);
  const CRisk& duration = *plan->GetRisk(Task("A").DurationRisk);
  EXPECT_EQ(html.Count("//table[@id='Task-A']//tr[@class='DurationUncertainty']"), 1);
  EXPECT_EQ(html.Text("//table[@id='Task-A']//tr[@class='Min']/td"), duration.FormatMinimum());
  // The triangle has no standard deviation; its element is empty in the XML and gets no row on the
  // page.
  EXPECT_EQ(html.Count("//table[@id='Task-A']//tr[@class='StdDev']"), 0);
  EXPECT_EQ(html.Count("//table[@id='Task-A']//tr[@class='TaskExistence']"), 1);
  // B and C are shown; D's entry above 100 % is not.
  EXPECT_EQ(html.Count("//table[@id='Task-A']//tr[@class='Branch']"), 2);
  EXPECT_EQ(html.Count("//table[@id='Task-E']//tr[@class='ProbLinks']"), 1);
  EXPECT_EQ(html.Count("//table[@id='Task-R']//tr[@class='Resource']"), 2);
  const CRisk& crew = *plan->GetRisk(plan->GetRecords().GetAssignment(Task("R").FirstAssignment)->Risk);
  // The row's text is searched in parts, since the cell joins the distribution name with values
  // such as the minimum.
  const std::string withRisk = html.Text("//table[@id='Task-R']//tr[@class='Resource'][1]/td");
  EXPECT_NE(withRisk.find(GetDistributionName(crew)), std::string::npos) << withRisk;
  EXPECT_NE(withRisk.find("Minimum: " + crew.FormatMinimum()), std::string::npos) << withRisk;
  EXPECT_EQ(html.Text("//table[@id='Task-R']//tr[@class='Resource'][2]/td").find("Minimum"), std::string::npos);
  // E has only a link input, so its table must not show a duration row taken over from A.
  EXPECT_EQ(html.Count("//table[@id='Task-E']//tr[@class='DurationUncertainty']"), 0);
}

}  // namespace
}  // namespace quel
