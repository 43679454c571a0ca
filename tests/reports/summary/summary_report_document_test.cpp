/*
 * Builds the report's XML from a small plan and checks it section by section. A test adds tasks,
 * sets the inputs and calls Build, which fills the report member and returns its root; the
 * sections are then found by name under that root. No risk run takes place here, so the graph
 * sections stay empty. One test also validates whole documents against a schema with an outside
 * tool, which fixes the order and presence of the elements.
 */
#include "reports/summary/summary_report_document.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "document/brenmo_doc.h"
#include "document/risk/document_risk_plan.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/document/document_test_context.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

class SummaryReportDocumentFixture : public ::testing::Test {
 protected:
  SummaryReportDocumentFixture() : plan(context.MakeNewPlan()) {}

  // Appends a copy of the plan's default task and returns its index, which is the last one because
  // tasks are added at the end. An actual date left at 0 means that the task has not started or
  // not finished.
  int AddSummaryTask(const std::string& id, int type, int actualStart = 0, int actualFinish = 0) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    task.Description = "Task " + id;
    task.TaskType = type;
    task.ActualStart = actualStart;
    task.ActualFinish = actualFinish;
    EXPECT_TRUE(plan->AppendTask(task, false));
    return plan->GetRecords().GetTaskCount() - 1;
  }

  CXmlNodeWrapper Build() {
    // Each call fills the same report member again, so a test that builds twice should take its
    // nodes from the latest call.
    BuildSummaryReportDocument(*plan, inputs, report);
    return report.GetRoot();
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  SummaryReportInputs inputs;
  CXmlDocumentWrapper report;
};

std::vector<std::string> SummaryChildNames(const CXmlNodeWrapper& node) {
  std::vector<std::string> names;
  for (int i = 0; i < node.GetChildCount(); ++i) names.push_back(node.GetChildAt(i).GetBaseName());
  return names;
}

TEST_F(SummaryReportDocumentFixture, PlanWithoutResultsOrRegisterHasTheWholeFrame) {
  const CXmlNodeWrapper root = Build();
  EXPECT_EQ(root.GetBaseName(), "RiskSummaryReport");
  // The names are compared in document order. Every section is there even when it has nothing to
  // say, so a reader of the report finds the same frame for any plan.
  EXPECT_EQ(SummaryChildNames(root),
            (std::vector<std::string>{"QuellyInstallPath", "IncludeRiskOuts", "IncludeRiskRegisterOuts", "PlanData",
                                      "TaskSummary", "Tasks", "Calendars", "Resources", "DistributionGraph",
                                      "TornadoGraph", "Correlations", "TemplatedQuickRisk", "RiskRegister",
                                      "RiskRegisterChecks", "SingleTaskGraphs"}));
  EXPECT_EQ(root.GetChildText("IncludeRiskOuts"), "0");
  EXPECT_EQ(root.GetChildText("IncludeRiskRegisterOuts"), "0");
  EXPECT_EQ(root.FindNode("RiskRegister").GetChildCount(), 0);
  EXPECT_EQ(root.FindNode("RiskRegisterChecks").GetChildCount(), 0);
  EXPECT_EQ(root.FindNode("DistributionGraph").GetChildCount(), 0);
}

TEST_F(SummaryReportDocumentFixture, RegisterTextThatDoesNotParseStillFillsTheChecks) {
  // Both elements are left open, so the text cannot be parsed. The flag and the nine checks depend
  // only on there being some text; the register's own content stays empty.
  inputs.registerXml = "<Register><RiskRegister>";
  const CXmlNodeWrapper root = Build();
  EXPECT_EQ(root.GetChildText("IncludeRiskRegisterOuts"), "1");
  EXPECT_EQ(root.FindNode("RiskRegister").GetChildCount(), 0);
  EXPECT_EQ(root.FindNode("RiskRegisterChecks").GetChildCount(), 9);
}

TEST_F(SummaryReportDocumentFixture, IndentedRegisterCopiesItsRiskRegisterElement) {
  // The declaration, the comment and the line breaks put other nodes ahead of RiskRegister, so it
  // has to be found by name and not taken as the first child.
  inputs.registerXml =
      "<?xml version='1.0'?>\n<RR2>\n  <!-- written by the register -->\n  <RiskRegister>\n    <Risk><ID>R1</ID></Risk>\n"
      "  </RiskRegister>\n</RR2>\n";
  const CXmlNodeWrapper root = Build();
  // Index 12 is the place RiskRegister has in the frame of an empty plan: the copied content does
  // not move the section to the end.
  ASSERT_EQ(root.GetChildAt(12).GetBaseName(), "RiskRegister");
  EXPECT_EQ(root.FindNode("RiskRegister/Risk/ID").GetText(), "R1");
}

TEST_F(SummaryReportDocumentFixture, RegisterChecksFollowTheTakenOptions) {
  inputs.registerXml = "<RR2><RiskRegister/></RR2>";
  // Everything is turned on first, so the two zeros below can only come from the two options
  // cleared next.
  inputs.options.checks.fill(true);
  inputs.options.checks[kChkRrMa] = false;
  inputs.options.checks[kChkRrRtCs] = false;
  const CXmlNodeWrapper checks = Build().FindNode("RiskRegisterChecks");
  EXPECT_EQ(checks.GetChildText("IncludeRiskMitActions"), "0");
  EXPECT_EQ(checks.GetChildText("IncludeRiskTornadoCost"), "0");
  EXPECT_EQ(checks.GetChildText("IncludeRiskTornadoDur"), "1");
  EXPECT_EQ(checks.GetChildText("IncludeRiskScoring"), "1");
}

// N1 has both dates and is completed, N2 has only a start and is in progress. M1 also has only a
// start, but as a milestone it is counted with M2, H1 and W1 as not started: 1 + 1 + 4 = 6.
TEST_F(SummaryReportDocumentFixture, TaskCountsByTypeAndProgress) {
  AddSummaryTask("N1", kTaskNormal, 10, 20);
  AddSummaryTask("N2", kTaskNormal, 10, 0);
  AddSummaryTask("M1", kTaskStartMilestone, 10, 0);
  AddSummaryTask("M2", kTaskFinishMilestone);
  AddSummaryTask("H1", kTaskHammock);
  AddSummaryTask("W1", kTaskMonitor);
  const CXmlNodeWrapper summary = Build().FindNode("TaskSummary");
  // Start and finish milestones share one count, so four elements cover the five task types used
  // here.
  EXPECT_EQ(summary.GetChildText("Normal"), "2");
  EXPECT_EQ(summary.GetChildText("Milestone"), "2");
  EXPECT_EQ(summary.GetChildText("Hammock"), "1");
  EXPECT_EQ(summary.GetChildText("Monitor"), "1");
  EXPECT_EQ(summary.GetChildText("TaskTotal"), "6");
  EXPECT_EQ(summary.GetChildText("CompletedTasks"), "1");
  EXPECT_EQ(summary.GetChildText("InprogressTasks"), "1");
  EXPECT_EQ(summary.GetChildText("NonStartTasks"), "4");
}

TEST_F(SummaryReportDocumentFixture, OneLinkCountsOnce) {
  const int a = AddSummaryTask("A", kTaskNormal);
  const int b = AddSummaryTask("B", kTaskNormal);
  ASSERT_TRUE(plan->AddLink(a, b, 0, 0, false));
  // The link touches two tasks but is counted once, not once at each end.
  EXPECT_EQ(Build().FindNode("PlanData").GetChildText("Links"), "1");
}

struct CurrencyPlacementCase {
  const char* name;
  int position;
  const char* present;
  const char* absent;
};

class SummaryReportCurrency : public SummaryReportDocumentFixture,
                              public ::testing::WithParamInterface<CurrencyPlacementCase> {};

TEST_P(SummaryReportCurrency, OneSymbolElementByPlacement) {
  // Position 0 puts the symbol before the amount and 1 after it. Just one of the two elements is
  // written, and which one it is tells the reader the placement.
  plan->GetNumberFormat().SetCurrencyPosition(GetParam().position);
  const CXmlNodeWrapper data = Build().FindNode("PlanData");
  EXPECT_TRUE(data.FindNode(GetParam().present).IsValid());
  EXPECT_FALSE(data.FindNode(GetParam().absent).IsValid());
}

INSTANTIATE_TEST_SUITE_P(Cases, SummaryReportCurrency,
                         ::testing::Values(CurrencyPlacementCase{"Before", 0, "PrefCurrencySymbol", "SuffCurrencySymbol"},
                                           CurrencyPlacementCase{"After", 1, "SuffCurrencySymbol", "PrefCurrencySymbol"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SummaryReportDocumentFixture, MonitorAndNestedTasksAddNoCost) {
  const int top = AddSummaryTask("T", kTaskNormal);
  const int nested = AddSummaryTask("S", kTaskNormal);
  const int monitor = AddSummaryTask("W", kTaskMonitor);
  // The costs 10, 100 and 1000 differ in size, so a wrongly added task would show in the sum.
  plan->GetRecords().GetTask(top)->ActualCost = 10.0;
  plan->GetRecords().GetTask(nested)->ActualCost = 100.0;
  // Level 1 places S below a top-level task; its cost is left out of the plan's total.
  plan->GetRecords().GetTask(nested)->SummaryLevel = 1;
  plan->GetRecords().GetTask(monitor)->ActualCost = 1000.0;
  const SummaryPlanCounts counts = CountSummaryPlan(*plan);
  // Only T is left to count, so the plan's actual cost equals the cost of that single task.
  EXPECT_DOUBLE_EQ(counts.actual, plan->GetTaskCost('a', top));
  const CXmlNodeWrapper data = Build().FindNode("PlanData");
  // The two amounts are written differently: the actual cost as a plain number, the budget through
  // the plan's cost format.
  EXPECT_EQ(data.GetChildText("ActualCost"), CBrenmoDoc::DoubleToText(counts.actual));
  EXPECT_EQ(data.GetChildText("BudgetCost"), plan->FormatCost(counts.budget));
}

TEST_F(SummaryReportDocumentFixture, ReportTasksListedInGivenOrder) {
  AddSummaryTask("A", kTaskNormal);
  AddSummaryTask("B", kTaskNormal);
  // Indexes into the plan's tasks. There is no task 7, so it is skipped, and B comes before A
  // because the given order wins over plan order.
  inputs.reportTasks = {1, 0, 7};
  const CXmlNodeWrapper tasks = Build().FindNode("Tasks");
  ASSERT_EQ(tasks.GetChildCount(), 2);
  EXPECT_EQ(tasks.GetChildAt(0).GetChildText("ID"), "B");
  EXPECT_EQ(tasks.GetChildAt(1).GetChildText("ID"), "A");
}

TEST_F(SummaryReportDocumentFixture, DocumentMatchesTheSchemaWithAndWithoutRegister) {
  AddSummaryTask("A", kTaskNormal, 10, 20);
  AddSummaryTask("B", kTaskFinishMilestone);
  inputs.reportTasks = {0, 1};
  TempDir dir;
  // No register, a register that parses and a text that does not: the three ways the register
  // sections can be filled.
  for (const char* registerXml : {"", "<RR2><RiskRegister><Risk/></RiskRegister></RR2>", "not xml"}) {
    inputs.registerXml = registerXml;
    Build();
    const std::filesystem::path file = dir.path() / "report.xml";
    // Saved because the validator reads a file; each round overwrites the one before.
    ASSERT_TRUE(report.Save(file));
    // Needs xmllint on the search path, and a machine without it fails the test, since the shell
    // then returns a non-zero status. The quotes keep paths with spaces in one piece.
    const std::string command = "xmllint --noout --schema '" +
                                SourceTreePath("tests/reports/summary/summary_report.xsd").string() + "' '" +
                                file.string() + "' 2>/dev/null";
    // The validator's own messages are thrown away, so the failure text carries the register and
    // the whole document instead.
    EXPECT_EQ(std::system(command.c_str()), 0) << registerXml << "\n" << report.GetXml();
  }
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

TEST_F(SummaryReportDocumentFixture, ProbabilisticCalendarsListTheirEntriesAsStored) {
  // The risk below refers to calendar 0, which therefore has to exist.
  ASSERT_GT(plan->GetCalendars().GetCalendarCount(), 0);
  auto input = std::make_unique<CRisk>(&plan->GetRiskPlan(), kRiskKindCalendar, 0);
  input->m_nCalendarIndex = 0;
  // The two entries differ in every field, so mixed-up columns would show. The fourth value, 1 or
  // 0, becomes "Every year" or "Current year", and the fifth is the block size.
  input->m_lstCalendar = {CRiskCalendar("01/02/2025", "28/02/2025", 0.25, 1, 3),
                          CRiskCalendar("01/07/2025", "31/07/2025", 0.5, 0, 1)};
  plan->AddRisk(std::move(input));
  inputs.options.checks[kChkRiPc] = false;
  // With the option off only the flag remains, although the plan does have a calendar risk.
  EXPECT_EQ(SummaryChildNames(Build().FindNode("Calendars")), (std::vector<std::string>{"Checked"}));

  inputs.options.checks[kChkRiPc] = true;
  const CXmlNodeWrapper calendars = Build().FindNode("Calendars");
  EXPECT_EQ(calendars.SelectNodes("Calendar").GetCount(), 1);
  EXPECT_EQ(calendars.FindNode("Calendar/Name").GetText(), plan->GetCalendars().GetCalendar(0)->Name);
  // XPath positions start at 1, so this is the entry for February.
  const CXmlNodeWrapper first = calendars.FindNode("Calendar/Values/Value[1]");
  EXPECT_EQ(first.GetChildText("From"), "01/02/2025");
  EXPECT_EQ(first.GetChildText("To"), "28/02/2025");
  EXPECT_EQ(first.GetChildText("ApplyTo"), "Every year");
  EXPECT_EQ(first.GetChildText("BlockSize"), "3");
  // The stored fraction 0.25 is written as a percentage. It is compared as a number, so 25 and
  // 25.00 would both pass.
  EXPECT_DOUBLE_EQ(std::atof(first.GetChildText("NonWrkProb").c_str()), 25.0);
  EXPECT_EQ(calendars.FindNode("Calendar/Values/Value[2]/ApplyTo").GetText(), "Current year");
}

}  // namespace
}  // namespace quel
