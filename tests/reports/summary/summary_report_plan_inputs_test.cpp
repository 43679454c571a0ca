// The summary report's plan-wide inputs: correlations in both forms and the
// resources' cost uncertainty and escalation, written into the report
// document and through the style sheet into the HTML report.
#include "reports/summary/summary_report_plan_inputs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/risk/document_risk_plan.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "model/resources/sub_resource_profiles.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "reports/summary/risk_summary_options.h"
#include "reports/summary/summary_report_document.h"
#include "reports/summary/summary_report_progress.h"
#include "reports/summary/summary_report_writer.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "tests/document/document_test_context.h"
#include "tests/reports/summary/html_report_reader.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Tasks A, B, C with duration inputs, A and B correlated 0.5 and A with the
// crew's cost input -0.3; E's existence is "same as" D's at 75 %. TEAM
// holds a worker with a cost input and an escalating crane; SOLO only a
// worker with a cost input; PLAIN a constant worker.
class PlanInputsFixture : public ::testing::Test {
 protected:
  PlanInputsFixture() : plan(context.MakeNewPlan()) {
    for (const char* id : {"A", "B", "C", "D", "E"}) AddPlanInputsTask(id);
    for (const char* id : {"A", "B", "C"}) DurationInput(id);
    for (const char* id : {"WORKER", "CRANE", "TEAM", "SOLO", "PLAIN"})
      EXPECT_TRUE(plan->AddResource(id, std::string(id) + " text", kLoadingNormal, 10.0, -1, false, false, false));
    const int worker = Resource("WORKER");
    const int crane = Resource("CRANE");
    EXPECT_TRUE(plan->AddSubResource(Resource("TEAM"), worker, 2.0, kSubResourceConstant));
    EXPECT_TRUE(plan->AddSubResource(Resource("TEAM"), crane, 1.0, kSubResourceConstant));
    EXPECT_TRUE(plan->AddSubResource(Resource("SOLO"), worker, 1.0, kSubResourceConstant));
    EXPECT_TRUE(plan->AddSubResource(Resource("PLAIN"), worker, 3.0, kSubResourceConstant));
    EXPECT_EQ(plan->AddQuickResourceRisk(Resource("TEAM"), 0), 1);
    EXPECT_EQ(plan->AddQuickResourceRisk(Resource("SOLO"), 0), 1);
    const std::vector<int> periodStarts = {0, 40, 90};
    plan->GetProfiles().SetPeriodStarts(periodStarts, plan->GetTimeAxisLength());
    plan->AddSubResourceProfile(plan->GetResource(Resource("TEAM"))->SubResources[1]);
    SetCorrelation(Duration("A"), Duration("B"), 0.5);
    SetCorrelation(Duration("A"), CostInput("TEAM"), -0.3);
    EXPECT_NE(plan->AddExistenceRisk(TaskIndex("D")), nullptr);
    EXPECT_NE(plan->AddExistenceRisk(TaskIndex("E")), nullptr);
    const int parent = Task("D").ExistenceRisk;
    const int child = Task("E").ExistenceRisk;
    EXPECT_TRUE(plan->GetRiskList().SetSameAsParent(child, parent));
    plan->GetRisk(child)->m_dCorrelCoef = 0.75;
    options.checks.fill(true);
  }

  void AddPlanInputsTask(const std::string& id) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    task.Description = "Task " + id;
    EXPECT_TRUE(plan->AppendTask(task, false));
  }
  int TaskIndex(const std::string& id) const { return plan->GetRecords().GetTaskIndexById(id); }
  CTask& Task(const std::string& id) { return *plan->GetRecords().GetTask(TaskIndex(id)); }
  int Resource(const std::string& id) const { return plan->FindResourceById(id); }
  void DurationInput(const std::string& id) {
    Task(id).DurationRisk =
        plan->AddRisk(std::make_unique<CRisk>(&plan->GetRiskPlan(), kRiskKindDuration, kRiskTypeTriangle));
    plan->UpdateRiskCache();
  }
  CRisk& Duration(const std::string& id) { return *plan->GetRisk(Task(id).DurationRisk); }
  CRisk& CostInput(const std::string& resource) {
    return *plan->GetRisk(plan->GetResource(Resource(resource))->SubResources[0].Code);
  }

  CXmlNodeWrapper Build(std::vector<int> reportTasks = {}) {
    SummaryReportInputs inputs;
    inputs.options = options;
    inputs.reportTasks = std::move(reportTasks);
    if (inputs.reportTasks.empty())
      for (int i = 0; i < plan->GetRecords().GetTaskCount(); ++i) inputs.reportTasks.push_back(i);
    BuildSummaryReportDocument(*plan, inputs, report);
    return report.GetRoot();
  }
  std::vector<std::string> Texts(const std::string& xpath) {
    std::vector<std::string> texts;
    const CXmlNodeListWrapper nodes = report.GetRoot().SelectNodes(xpath);
    for (int i = 0; i < nodes.GetCount(); ++i) texts.push_back(nodes.GetItem(i).GetText());
    return texts;
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  RiskSummaryOptions options;
  CXmlDocumentWrapper report;
};

TEST_F(PlanInputsFixture, CorrelatedTasksGiveOneElementFromEachSide) {
  Build();
  EXPECT_EQ(Texts("Correlations/Correlation[@TaskID='A' and CorrelatedToID='B']/CorrelatedToCoeffiecient"),
            std::vector<std::string>{"50"});
  EXPECT_EQ(Texts("Correlations/Correlation[@TaskID='B' and CorrelatedToID='A']/CorrelatedToCoeffiecient"),
            std::vector<std::string>{"50"});
  EXPECT_EQ(Texts("Correlations/Correlation[@TaskID='B']/@Type"), std::vector<std::string>{"0"});
  EXPECT_EQ(Texts("Correlations/Correlation[@TaskID='B']/CorrelatedToDescr"), std::vector<std::string>{"Task A"});
  EXPECT_EQ(Texts("Correlations/Correlation[@TaskID='B']/CorrelatedToType"), std::vector<std::string>{"0"});
  EXPECT_EQ(Texts("Correlations/Correlation[@TaskID='B']/CorrelatedToDescrString"),
            std::vector<std::string>{"A - Task A"});
}

TEST_F(PlanInputsFixture, AResourceCostInputIsNamedByItsResource) {
  Build();
  // From the task's side: the partner is the team's cost input.
  EXPECT_EQ(Texts("Correlations/Correlation[@TaskID='A' and CorrelatedToType='2']/CorrelatedToID"),
            std::vector<std::string>{"TEAM"});
  EXPECT_EQ(Texts("Correlations/Correlation[@TaskID='A' and CorrelatedToType='2']/CorrelatedToCoeffiecient"),
            std::vector<std::string>{"-30"});
  // From the resource's side, after every task's.
  EXPECT_EQ(Texts("Correlations/Correlation[@ResID='TEAM']/@Type"), std::vector<std::string>{"2"});
  EXPECT_EQ(Texts("Correlations/Correlation[@ResID='TEAM']/CorrelatedToID"), std::vector<std::string>{"A"});
  EXPECT_EQ(Texts("Correlations/Correlation[last()]/Type"), std::vector<std::string>{"9"});
  EXPECT_EQ(Texts("Correlations/Correlation[last()-1]/@ResID"), std::vector<std::string>{"TEAM"});
}

TEST_F(PlanInputsFixture, ExistenceParentsGiveTheirOwnForm) {
  Build();
  EXPECT_EQ(Texts("Correlations/Correlation[Type='9']/ParentID"), std::vector<std::string>{"D"});
  EXPECT_EQ(Texts("Correlations/Correlation[Type='9']/ParentDescription"), std::vector<std::string>{"Task D"});
  EXPECT_EQ(Texts("Correlations/Correlation[Type='9']/ParentType"), std::vector<std::string>{"9"});
  EXPECT_EQ(Texts("Correlations/Correlation[Type='9']/TaskID"), std::vector<std::string>{"E"});
  EXPECT_EQ(Texts("Correlations/Correlation[Type='9']/TaskDescription"), std::vector<std::string>{"Task E"});
  EXPECT_EQ(Texts("Correlations/Correlation[Type='9']/Percentage"), std::vector<std::string>{"75"});
  // D's own input has no parent: one element only.
  EXPECT_EQ(Texts("Correlations/Correlation/ParentID").size(), 1u);
}

TEST_F(PlanInputsFixture, WithCorrelationsOffTheSectionIsEmpty) {
  options.checks[kChkRiCor] = false;
  EXPECT_EQ(Build().FindNode("Correlations").GetChildCount(), 0);
}

TEST_F(PlanInputsFixture, OnlyTheReportTasksGiveTaskCorrelations) {
  Build({TaskIndex("B")});
  EXPECT_EQ(Texts("Correlations/Correlation/@TaskID"), std::vector<std::string>{"B"});
  // The resources' and the existence inputs' are plan-wide.
  EXPECT_EQ(Texts("Correlations/Correlation/@ResID"), std::vector<std::string>{"TEAM"});
  EXPECT_EQ(Texts("Correlations/Correlation/ParentID"), std::vector<std::string>{"D"});
}

TEST_F(PlanInputsFixture, APartnerThePlanNoLongerHoldsIsSkipped) {
  Duration("C").m_mapCorrelations.Set("{00000000-0000-0000-0000-000000000000}", 0.4);
  Duration("C").m_mapCorrelations.Set(Duration("B").m_strKey, 0.2);
  Build({TaskIndex("C")});
  EXPECT_EQ(Texts("Correlations/Correlation[@TaskID='C']/CorrelatedToID"), std::vector<std::string>{"B"});
}

TEST_F(PlanInputsFixture, ATeamWithACostInputAndAnEscalatingMember) {
  Build();
  CXmlNodeWrapper team = report.GetRoot().FindNode("Resources/Resource[ID='TEAM']");
  ASSERT_TRUE(team.IsValid());
  EXPECT_EQ(team.GetChildText("Description"), "TEAM text");
  EXPECT_EQ(team.GetChildText("Type"), "TEAM");
  // The cost per unit as a raw number.
  EXPECT_EQ(team.GetChildText("Cost"), "10.000000");
  EXPECT_EQ(Texts("Resources/Resource[ID='TEAM']/CostUncertainty/Distribution").size(), 1u);
  ASSERT_EQ(Texts("Resources/Resource[ID='TEAM']/Escalating").size(), 1u);
  const std::vector<std::string> dates = Texts("Resources/Resource[ID='TEAM']/Escalating/Values/ProfileChangeDate");
  ASSERT_EQ(dates.size(), static_cast<std::size_t>(plan->GetProfiles().GetPeriodCount()));
  EXPECT_EQ(dates[0], "initial value");
  EXPECT_EQ(dates[1], plan->FormatDate(40, false));
  EXPECT_EQ(Texts("Resources/Resource[ID='TEAM']/Escalating/Values/Value"),
            (std::vector<std::string>{"1", "1", "1"}));
  // One member: the member's description; a constant amount alone gives no
  // element.
  EXPECT_EQ(Texts("Resources/Resource[ID='SOLO']/Type"), std::vector<std::string>{"WORKER text"});
  EXPECT_EQ(Texts("Resources/Resource/ID"), (std::vector<std::string>{"TEAM", "SOLO"}));
  EXPECT_EQ(Texts("Resources/Checked"), std::vector<std::string>{"1"});
}

struct ResourceOptionsCase {
  const char* name;
  bool costs;
  bool escalation;
  const char* checked;
  std::vector<std::string> ids;
  std::vector<std::string> teamChildren;  // the TEAM element's risk children
};

class ResourceOptionsTest : public PlanInputsFixture, public ::testing::WithParamInterface<ResourceOptionsCase> {};

TEST_P(ResourceOptionsTest, WritesTheResourcesTheOptionsReport) {
  options.checks[kChkRiRc] = GetParam().costs;
  options.checks[kChkRiRe] = GetParam().escalation;
  Build();
  EXPECT_EQ(Texts("Resources/Checked"), std::vector<std::string>{GetParam().checked});
  EXPECT_EQ(Texts("Resources/Resource/ID"), GetParam().ids);
  std::vector<std::string> children;
  CXmlNodeWrapper team = report.GetRoot().FindNode("Resources/Resource[ID='TEAM']");
  for (int i = 0; team.IsValid() && i < team.GetChildCount(); ++i) {
    const std::string name = team.GetChildAt(i).GetBaseName();
    if (name == "CostUncertainty" || name == "Escalating") children.push_back(name);
  }
  EXPECT_EQ(children, GetParam().teamChildren);
}

INSTANTIATE_TEST_SUITE_P(
    SummaryReport, ResourceOptionsTest,
    ::testing::Values(
        ResourceOptionsCase{"Both", true, true, "1", {"TEAM", "SOLO"}, {"CostUncertainty", "Escalating"}},
        ResourceOptionsCase{"EscalationOnly", false, true, "1", {"TEAM"}, {"Escalating"}},
        ResourceOptionsCase{"CostsOnly", true, false, "1", {"TEAM", "SOLO"}, {"CostUncertainty"}},
        ResourceOptionsCase{"Neither", false, false, "0", {}, {}}),
    [](const ::testing::TestParamInfo<ResourceOptionsCase>& param) { return std::string(param.param.name); });

TEST_F(PlanInputsFixture, ASystemResourceIsLeftOut) {
  plan->GetResource(Resource("TEAM"))->IsSystemResource = true;
  Build();
  EXPECT_EQ(Texts("Resources/Resource/ID"), std::vector<std::string>{"SOLO"});
}

TEST_F(PlanInputsFixture, EachRiskInputAndEachResourceMovesTheDetailBar) {
  RecordingProgressWindow window;
  CRiskSummaryDlgProgress progress(window, 1, 100);
  report.LoadXml("<Report><Correlations/><Resources/></Report>");
  CXmlNodeWrapper correlations = report.GetRoot().FindNode("Correlations");
  CXmlNodeWrapper resources = report.GetRoot().FindNode("Resources");
  WriteSummaryCorrelations(*plan, {0, 1}, correlations, &progress);
  EXPECT_EQ(progress.DetailCount(), plan->GetRiskList().GetCount());
  WriteSummaryResourceRisks(*plan, options, resources, &progress);
  EXPECT_EQ(progress.DetailCount(), plan->GetRiskList().GetCount() + plan->GetRecords().GetResourceCount());
}

TEST_F(PlanInputsFixture, TheDocumentMatchesTheSchema) {
  Build();
  TempDir dir;
  const std::filesystem::path file = dir.path() / "report.xml";
  ASSERT_TRUE(report.Save(file));
  const std::string command = "xmllint --noout --schema '" +
                              SourceTreePath("tests/reports/summary/summary_report.xsd").string() + "' '" +
                              file.string() + "' 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << report.GetXml();
}

TEST_F(PlanInputsFixture, TheHtmlReportHasARowPerCorrelationAndATablePerResource) {
  SummaryReportInputs inputs;
  inputs.options = options;
  for (int i = 0; i < plan->GetRecords().GetTaskCount(); ++i) inputs.reportTasks.push_back(i);
  TempDir reports;
  const std::filesystem::path file = WriteSummaryRiskReport(*plan, context.Context(), inputs, reports.path(),
                                                            SourceTreePath("resources/Others/SummaryRiskReport.xsl"));
  ASSERT_FALSE(file.empty());
  HtmlReportReader html(file);
  ASSERT_TRUE(html.Loaded());
  BuildSummaryReportDocument(*plan, inputs, report);
  const std::size_t correlations = Texts("Correlations/Correlation/*[1]").size();
  // A with B and with the team from both sides, and the existence parent.
  ASSERT_EQ(correlations, 5u);
  EXPECT_EQ(html.Count("//table[@id='Correlations']/tr[@class='Correlation']"), static_cast<int>(correlations));
  EXPECT_EQ(html.Text("//table[@id='Correlations']/tr[@class='Correlation'][td[1]='B']/td[5]"), "50");
  EXPECT_EQ(html.Text("//table[@id='Correlations']/tr[@class='Correlation'][td[2]='Existence']/td[3]"), "D - Task D");
  EXPECT_EQ(html.Count("//table[starts-with(@id, 'Resource-')]"), 2);
  EXPECT_EQ(html.Count("//table[@id='Resource-TEAM']/tr[@class='CostUncertainty']"), 1);
  EXPECT_EQ(html.Count("//table[@id='Resource-TEAM']/tr[@class='Values']"), plan->GetProfiles().GetPeriodCount());
  EXPECT_EQ(html.Text("//table[@id='Resource-TEAM']/tr[@class='Values'][1]/th"), "initial value");
  EXPECT_EQ(html.Count("//table[@id='Resource-SOLO']/tr[@class='Values']"), 0);
}

}  // namespace
}  // namespace quel
