// costs_and_risks.xer imported with project NORTH in day planning (8 hours a
// day), its risk user fields mapped: assignments, expenses, project risks and
// the risk inputs of the mapped user fields, expected plan written out from
// the file by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/view_notification.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/xer_project_risks_text.h"
#include "exchange/xer/xer_profile.h"
#include "exchange/xer/xer_project_choice.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "model/dates/duration_text.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/exchange/xer/xer_test_import.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

const std::filesystem::path kCostsAndRisksData = SourceTreePath("tests/data/xer");

struct Triple {
  double minimum;
  double mostLikely;
  double maximum;
  bool operator==(const Triple&) const = default;
};

void PrintTo(const Triple& t, std::ostream* os) { *os << t.minimum << "/" << t.mostLikely << "/" << t.maximum; }

class XerCostsAndRisksTest : public ::testing::Test {
 protected:
  // The risk user fields of the file by "udf_type_id"; `days` 0: duration
  // values in hours.
  void Import(int days = 1, int planUnits = kXerPlanDays, const std::filesystem::path& file = kCostsAndRisksData / "costs_and_risks.xer") {
    auto prompt = std::make_shared<XerScriptedPrompt>();
    test_.Context().SetPrompt(prompt);
    prompt->ScriptChoice({0, planUnits}, {false, false}, {"", "8"});
    Profile& profile = test_.GetProfile();
    const std::pair<const char*, int> settings[] = {{"DurDistribution", 1}, {"DurMin", 100},    {"DurML", -1},
                                                    {"DurMax", 102},        {"TaskFunc", 103},  {"Correlation", 104},
                                                    {"Exists", 105},        {"ProbTasks", 106}, {"Days", days}};
    for (const auto& [key, value] : settings) profile.WriteProfileInt(kXerUdfSection, key, value);
    XerTestImport done = RunXerTestImport(test_, file);
    result_ = done.result;
    warnings_ = std::move(done.warnings);
  }

  CBrenmoDoc& Plan() { return *test_.Host().plans.at(0); }
  int TaskIndex(const std::string& id) {
    int index = -1;
    EXPECT_TRUE(Plan().FindTaskIndexById(id, index)) << id;
    return std::max(index, 0);
  }
  const CTask& Task(const std::string& id) { return *Plan().GetTask(TaskIndex(id)); }
  int Resource(const std::string& id) { return Plan().FindResourceById(id); }
  // The task's assignments in block order.
  std::vector<CAssignment> Assignments(const std::string& id) {
    const CTask& task = Task(id);
    std::vector<CAssignment> list;
    for (int a = task.FirstAssignment; a < task.FirstAssignment + task.AssignmentCount; ++a)
      list.push_back(*Plan().GetAssignment(a));
    return list;
  }
  const CRisk* RiskOf(int index) { return Plan().GetRiskList().GetRisk(index); }
  Triple DurationRisk(const std::string& id) {
    const CRisk* risk = RiskOf(Task(id).DurationRisk);
    if (risk == nullptr) return {-1, -1, -1};
    return {risk->Param(kRiskParamMin), risk->Param(kRiskParamMostLikely), risk->Param(kRiskParamMax)};
  }
  bool HasWarning(const std::string& text) const {
    return std::find(warnings_.begin(), warnings_.end(), text) != warnings_.end();
  }
  std::string AllWarnings() const {
    std::string all;
    for (const std::string& w : warnings_) all += w + "\n";
    return all;
  }

  ImportTestContext test_;
  int result_ = 0;
  std::vector<std::string> warnings_;
};

TEST_F(XerCostsAndRisksTest, AssignmentsTakeTheirQuantitiesByLoading) {
  Import();
  ASSERT_EQ(result_, 1);
  const int eng = Resource("ENG");
  const int conc = Resource("CONC");
  // ENG twice on T10 (80 and 40 remaining over 10 days): one assignment of
  // the sums, loading 12 a day; CONC (Spread) keeps its total.
  const std::vector<CAssignment> t10 = Assignments("T10");
  ASSERT_GE(t10.size(), 2u);
  EXPECT_EQ(t10[0].Resource, eng);
  EXPECT_DOUBLE_EQ(t10[0].Amount, 12.0);
  // Kept through the time analysis: the rate over the 10 days.
  EXPECT_DOUBLE_EQ(t10[0].Remaining, 120.0);
  EXPECT_DOUBLE_EQ(t10[0].Actual, 4.0);
  EXPECT_DOUBLE_EQ(t10[0].Budget, 120.0);
  EXPECT_EQ(t10[0].Loading, kLoadingNormal);
  EXPECT_EQ(t10[1].Resource, conc);
  EXPECT_DOUBLE_EQ(t10[1].Amount, 80.0);
  EXPECT_DOUBLE_EQ(t10[1].Remaining, 80.0);
  EXPECT_EQ(t10[1].Loading, kLoadingSpread);
  // The hammock: 1 per hour at 8 hours a day.
  const std::vector<CAssignment> h1 = Assignments("H1");
  ASSERT_EQ(h1.size(), 1u);
  EXPECT_DOUBLE_EQ(h1[0].Amount, 8.0);
  EXPECT_TRUE(HasWarning("WARNING: T10 The resource ENG is assigned to this task more than once in Varendel. These "
                         "resource assignments have been merged."))
      << AllWarnings();
  EXPECT_TRUE(HasWarning("WARNING: T10 The cost and units are not linked in Varendel for the resource CONC. This might "
                         "mean that the cost is different in Varendel Risk Analysis."));
  EXPECT_TRUE(HasWarning("Warning T8 CRANE"));
  EXPECT_TRUE(HasWarning("WARNING - Resource not found"));
}

TEST_F(XerCostsAndRisksTest, HammockQuantityPerQuarterHour) {
  Import(1, kXerPlanQuarterHours);
  ASSERT_EQ(result_, 1);
  const std::vector<CAssignment> h1 = Assignments("H1");
  ASSERT_EQ(h1.size(), 1u);
  EXPECT_DOUBLE_EQ(h1[0].Amount, 0.25);
}

TEST_F(XerCostsAndRisksTest, RolesCostTheirLargestAssignmentRate) {
  Import();
  ASSERT_EQ(result_, 1);
  const CResource& pm = *Plan().GetResource(Resource("ROLE - PM"));
  ASSERT_FALSE(pm.SubResources.empty());
  // Rows at 95 and 90 replace the rate table's 70: the largest wins.
  EXPECT_DOUBLE_EQ(pm.SubResources.front().Amount, 95.0);
  EXPECT_TRUE(HasWarning("WARNING: Role ROLE - PM is assigned at different rates, from 90.00 to 95.00; the largest "
                         "was kept as its rate."))
      << AllWarnings();
  // A role row without a rate leaves the rate table's.
  EXPECT_DOUBLE_EQ(Plan().GetResource(Resource("ROLE - QS"))->SubResources.front().Amount, 40.0);
  // A resource's rate is not changed by its rows.
  EXPECT_DOUBLE_EQ(Plan().GetResource(Resource("ENG"))->SubResources.front().Amount, 50.0);
  ASSERT_EQ(Assignments("C1").size(), 1u);
  EXPECT_EQ(Assignments("C1")[0].Resource, Resource("ROLE - QS"));
}

TEST_F(XerCostsAndRisksTest, BadRowsAreToldByLineAndTheRestIsKept) {
  Import();
  ASSERT_EQ(result_, 1);
  EXPECT_TRUE(HasWarning("WARNING: Line 91 of table TASKRSRC: \"1x\" is not a number; the row was skipped."))
      << AllWarnings();
  EXPECT_TRUE(HasWarning("WARNING: Line 101 of table PROJCOST: \"x\" is not a number; the row was skipped."));
  EXPECT_EQ(Resource("EXP_PERMITS"), -1);
  // T8: CRANE and the role; ENG's bad row and the unknown resource are gone.
  std::vector<int> resources;
  for (const CAssignment& a : Assignments("T8")) resources.push_back(a.Resource);
  EXPECT_EQ(resources, (std::vector<int>{Resource("ROLE - PM"), Resource("CRANE"), Resource("EXP_TRAVEL"),
                                         Resource("EXP_FEES-1")}));
}

TEST_F(XerCostsAndRisksTest, ExpensesBecomeOneSpreadResourcePerCostName) {
  Import();
  ASSERT_EQ(result_, 1);
  const int travel = Resource("EXP_TRAVEL");
  ASSERT_GE(travel, 0);
  const CResource& resource = *Plan().GetResource(travel);
  EXPECT_EQ(resource.Description, "TRAVEL");
  EXPECT_EQ(resource.DefaultLoading, kLoadingSpread);
  ASSERT_EQ(resource.SubResources.size(), 1u);
  EXPECT_EQ(resource.SubResources[0].Resource, Resource("_EXPENSES"));
  EXPECT_DOUBLE_EQ(resource.SubResources[0].Amount, 1.0);
  EXPECT_EQ(resource.SubResources[0].Code, kSubResourceConstant);
  // "Travel" and "travel" on T10: two assignments of the one resource.
  std::vector<std::pair<int, double>> t10;
  for (const CAssignment& a : Assignments("T10"))
    if (a.Resource == travel) t10.emplace_back(a.Resource, a.Remaining);
  EXPECT_EQ(t10, (std::vector<std::pair<int, double>>{{travel, 20.0}, {travel, 2.0}}));
  // Projects not chosen leave no expense resource.
  EXPECT_EQ(Resource("EXP_HOTEL"), -1);
  // The file's own EXP_FEES keeps its ID; the expense resource is renamed.
  EXPECT_EQ(Plan().GetResource(Resource("EXP_FEES"))->Description, "Fees desk");
  EXPECT_EQ(Plan().GetResource(Resource("EXP_FEES-1"))->Description, "FEES");
}

TEST_F(XerCostsAndRisksTest, ProjectRisksAreLinesOfThePlansTextField) {
  Import();
  ASSERT_EQ(result_, 1);
  EXPECT_EQ(Plan().GetPlanUserText(26),
            "R1|Flood|2500|100|100|0|0\r\nR2|Strike|1200|100|100|0|0\r\nR3|Delay|0|100|100|0|0\r\n");
}

TEST_F(XerCostsAndRisksTest, MappedDurationsGiveDistributions) {
  Import();
  ASSERT_EQ(result_, 1);
  // Minimum and maximum mapped, most likely the remaining duration.
  EXPECT_EQ(DurationRisk("T8"), (Triple{5, 8, 12}));
  // Only a maximum.
  EXPECT_EQ(DurationRisk("T10"), (Triple{0, 10, 15}));
  // A function: the distribution fields are not read.
  EXPECT_EQ(DurationRisk("TF"), (Triple{2, 5, 9}));
  // Kept as read, with a warning.
  EXPECT_EQ(DurationRisk("B1"), (Triple{10, 8, 12}));
  EXPECT_TRUE(HasWarning("WARNING: Task B1: the duration risk read from user fields (10, 8, 12) is not in the order "
                         "minimum, most likely, maximum; check it before a risk analysis."))
      << AllWarnings();
  EXPECT_EQ(DurationRisk("B3"), (Triple{0, 8, 9}));
  EXPECT_TRUE(HasWarning("WARNING: Task B3: \"soon\" is not a duration; the risk duration was read as 0."));
  // Hammocks and milestones take none; tasks without values none either.
  EXPECT_EQ(Task("H1").DurationRisk, -1);
  EXPECT_EQ(Task("M1").DurationRisk, -1);
  EXPECT_EQ(Task("B2").DurationRisk, -1);
}

TEST_F(XerCostsAndRisksTest, DurationValuesInHours) {
  Import(0);
  ASSERT_EQ(result_, 1);
  // 16 and 96 hours at 8 hours a day.
  EXPECT_EQ(DurationRisk("D0"), (Triple{2, 10, 12}));
}

// A function mapped in hours reads its bare numbers (Triangle(2;5;9)) as
// hours of the plan's periods, whatever the plan's own display unit.
TEST_F(XerCostsAndRisksTest, AFunctionInHoursReadsItsValuesAsHoursOfAnHourPlan) {
  Import(0, kXerPlanHours);
  ASSERT_EQ(result_, 1);
  EXPECT_EQ(DurationRisk("TF"), (Triple{2, 5, 9}));
}

TEST_F(XerCostsAndRisksTest, AFunctionInHoursReadsItsValuesAsHoursOfAQuarterHourPlan) {
  Import(0, kXerPlanQuarterHours);
  ASSERT_EQ(result_, 1);
  EXPECT_EQ(DurationRisk("TF"), (Triple{8, 20, 36}));
}

TEST_F(XerCostsAndRisksTest, ExistenceBranchesAndCorrelations) {
  Import();
  ASSERT_EQ(result_, 1);
  const CRisk* exists = RiskOf(Task("T8").ExistenceRisk);
  ASSERT_NE(exists, nullptr);
  EXPECT_EQ(FormatDistribution(*exists).rfind("80%", 0), 0u) << FormatDistribution(*exists);
  // The start milestone: its branch only.
  const CTask& m1 = Task("M1");
  EXPECT_EQ(m1.ExistenceRisk, -1);
  const CRisk* branch = RiskOf(m1.BranchRisk);
  ASSERT_NE(branch, nullptr);
  EXPECT_EQ(FormatDistribution(*branch), "B2[40%];B3[60%]");
  // C1 correlated with T8 on both sides.
  const CRisk* c1 = RiskOf(Task("C1").DurationRisk);
  const CRisk* t8 = RiskOf(Task("T8").DurationRisk);
  ASSERT_NE(c1, nullptr);
  ASSERT_NE(t8, nullptr);
  EXPECT_EQ(c1->m_mapCorrelations.size(), 1u);
  EXPECT_EQ(t8->m_mapCorrelations.size(), 1u);
  // C2 has no duration risk to correlate: refused and told.
  EXPECT_TRUE(HasWarning("Error importing duration correlation on task: C2")) << AllWarnings();
}

// A file cut anywhere, or with its lines in another order, is refused or
// read with every assignment and risk pointing inside the plan.
TEST_F(XerCostsAndRisksTest, CutAndShuffledCopiesKeepEveryIndexInRange) {
  std::ifstream in(kCostsAndRisksData / "costs_and_risks.xer", std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  const std::string whole = read.str();
  std::vector<std::string> copies;
  for (std::size_t cut = 200; cut < whole.size(); cut += 397) copies.push_back(whole.substr(0, cut));
  // Tables swapped: TASKRSRC before TASK.
  const std::size_t task = whole.find("%T\tTASK\r\n");
  const std::size_t rsrc = whole.find("%T\tTASKRSRC");
  const std::size_t cost = whole.find("%T\tPROJCOST");
  copies.push_back(whole.substr(0, task) + whole.substr(rsrc, cost - rsrc) + whole.substr(task, rsrc - task) +
                   whole.substr(cost));
  int n = 0;
  for (const std::string& copy : copies) {
    SCOPED_TRACE(n);
    const std::filesystem::path path = test_.Files() / ("copy" + std::to_string(n++) + ".xer");
    std::ofstream(path, std::ios::binary) << copy;
    ImportTestContext test;
    auto prompt = std::make_shared<XerScriptedPrompt>();
    test.Context().SetPrompt(prompt);
    prompt->ScriptChoice({0, kXerPlanDays}, {false, false}, {"", "8"});
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, int>>{{"DurMin", 100}, {"DurMax", 102}, {"Correlation", 104},
                                                            {"Exists", 105}, {"ProbTasks", 106}})
      test.GetProfile().WriteProfileInt(kXerUdfSection, key, value);
    const XerTestImport done = RunXerTestImport(test, path);
    if (done.result == 0 || test.Host().plans.empty()) continue;
    const CBrenmoDoc& plan = *test.Host().plans.at(0);
    const int resources = plan.GetRecords().GetResourceCount();
    for (int a = 0; a < plan.GetRecords().GetAssignmentCount(); ++a)
      ASSERT_TRUE(plan.GetAssignment(a)->Resource >= 0 && plan.GetAssignment(a)->Resource < resources);
    for (int t = 0; t < plan.GetTaskCount(); ++t) {
      const CTask& record = *plan.GetTask(t);
      ASSERT_LE(record.FirstAssignment + record.AssignmentCount, plan.GetRecords().GetAssignmentCount());
      for (const int risk : {record.DurationRisk, record.BranchRisk, record.ExistenceRisk})
        if (risk != -1) {
          ASSERT_NE(plan.GetRiskList().GetRisk(risk), nullptr);
        }
    }
  }
}

// A one-project file on an eight-hour "Office" calendar with the resource
// ENG, then the given tables, imported in days (by WBS when asked); null
// when the import failed.
const CBrenmoDoc* ImportOneProjectFile(ImportTestContext& test, const std::string& name, const std::string& tables,
                                       bool byWbs, XerTestImport& done) {
  const std::string office =
      "(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()((0||0(s|08:00|f|16:00)())))(0||3()((0||0(s|08:00|f|16:00)"
      "())))(0||4()((0||0(s|08:00|f|16:00)())))(0||5()((0||0(s|08:00|f|16:00)())))(0||6()((0||0(s|08:00|f|16:00)())))"
      "(0||7()())))))";
  const std::string file =
      "ERMHDR\t6.0.0\t2009-03-01\tProject\tADMIN\tAdmin\tdbA\tProject Management\tUSD\r\n"
      "%T\tPROJECT\r\n%F\tproj_id\tproj_short_name\texport_flag\tplan_start_date\tlast_recalc_date\tclndr_id\r\n"
      "%R\t101\tNORTH\tY\t2009-03-02 08:00\t2009-03-02 08:00\t1\r\n"
      "%T\tCALENDAR\r\n%F\tclndr_id\tproj_id\tclndr_name\tday_hr_cnt\tweek_hr_cnt\tclndr_data\r\n"
      "%R\t1\t\tOffice\t8\t40\t" + office + "\r\n"
      "%T\tRSRC\r\n%F\trsrc_id\trsrc_short_name\trsrc_name\trsrc_type\r\n%R\t1\tENG\tEngineer\tRT_Labor\r\n"
      + tables;
  const std::filesystem::path path = test.WriteFile(name, file);
  auto prompt = std::make_shared<XerScriptedPrompt>();
  test.Context().SetPrompt(prompt);
  prompt->ScriptChoice({0, kXerPlanDays}, {false, byWbs}, {"", "8"});
  done = RunXerTestImport(test, path);
  return done.result == 1 && !test.Host().plans.empty() ? test.Host().plans.at(0).get() : nullptr;
}

// Organised by WBS, an assignment of a WBS activity (not imported) lands on
// its WBS node's summary.
TEST(XerAssignmentsByWbs, AnAssignmentOfAWbsActivityGoesToItsSummary) {
  const std::string tables =
      "%T\tPROJWBS\r\n%F\twbs_id\tproj_id\tparent_wbs_id\tproj_node_flag\tseq_num\twbs_short_name\twbs_name\r\n"
      "%R\t10\t101\t1\tY\t0\tnorth\tNorth\r\n%R\t11\t101\t10\tN\t1\tdes\tDesign\r\n"
      "%T\tTASK\r\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_type\ttask_code\ttask_name\tremain_drtn_hr_cnt"
      "\ttarget_drtn_hr_cnt\r\n"
      "%R\t1\t101\t11\t1\tTT_Task\tA1\tWork\t16\t16\r\n%R\t2\t101\t11\t1\tTT_WBS\tW1\tSummary activity\t16\t16\r\n"
      "%T\tTASKRSRC\r\n%F\ttaskrsrc_id\ttask_id\tproj_id\trsrc_id\tremain_qty\tremain_qty_per_hr\ttarget_qty\r\n"
      "%R\t1\t2\t101\t1\t16\t0.5\t16\r\n%R\t2\t1\t101\t1\t16\t1\t16\r\n%E\r\n";
  ImportTestContext test;
  XerTestImport done;
  const CBrenmoDoc* imported = ImportOneProjectFile(test, "by_wbs.xer", tables, true, done);
  ASSERT_NE(imported, nullptr);
  const CBrenmoDoc& plan = *imported;
  int summary = -1;
  for (int t = 0; t < plan.GetTaskCount(); ++t)
    if (plan.GetTask(t)->Comment == "11") summary = t;
  ASSERT_GE(summary, 0);
  const CTask& node = *plan.GetTask(summary);
  ASSERT_EQ(node.AssignmentCount, 1);
  EXPECT_EQ(plan.GetAssignment(node.FirstAssignment)->Resource, plan.FindResourceById("ENG"));
  EXPECT_DOUBLE_EQ(plan.GetAssignment(node.FirstAssignment)->Budget, 16.0);
  int work = -1;
  ASSERT_TRUE(plan.FindTaskIndexById("NORTH.DES.A1", work) || plan.FindTaskIndexById("A1", work));
  EXPECT_EQ(plan.GetTask(work)->AssignmentCount, 1);
}

// Role and resource numbers are counted apart in the file: a role row must
// find the role even when a resource has the same number, and leave that
// resource's rate alone.
TEST(XerAssignmentsOfRoles, ARoleRowFindsTheRoleWhenAResourceSharesItsNumber) {
  const std::string tables =
      "%T\tRSRCRATE\r\n%F\trsrc_rate_id\trsrc_id\tcost_per_qty\r\n%R\t1\t1\t50\r\n"
      "%T\tROLES\r\n%F\trole_id\trole_short_name\tparent_role_id\trole_name\r\n%R\t1\tPM\t\tProject manager\r\n"
      "%T\tROLERATE\r\n%F\trole_rate_id\trole_id\tcost_per_qty\r\n%R\t1\t1\t70\r\n"
      "%T\tTASK\r\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_type\ttask_code\ttask_name\tremain_drtn_hr_cnt"
      "\ttarget_drtn_hr_cnt\r\n"
      "%R\t1\t101\t\t1\tTT_Task\tA1\tWork\t16\t16\r\n"
      "%T\tTASKRSRC\r\n%F\ttaskrsrc_id\ttask_id\tproj_id\trsrc_id\trole_id\tcost_per_qty\tremain_qty\tremain_qty_per_hr"
      "\ttarget_qty\r\n"
      "%R\t1\t1\t101\t\t1\t95\t16\t1\t16\r\n%E\r\n";
  ImportTestContext test;
  XerTestImport done;
  const CBrenmoDoc* imported = ImportOneProjectFile(test, "roles.xer", tables, false, done);
  ASSERT_NE(imported, nullptr);
  const CBrenmoDoc& plan = *imported;
  const int role = plan.FindResourceById("ROLE - PM");
  const int eng = plan.FindResourceById("ENG");
  ASSERT_GE(role, 0);
  ASSERT_GE(eng, 0);
  int work = -1;
  ASSERT_TRUE(plan.FindTaskIndexById("A1", work));
  const CTask& task = *plan.GetTask(work);
  ASSERT_EQ(task.AssignmentCount, 1);
  EXPECT_EQ(plan.GetAssignment(task.FirstAssignment)->Resource, role);
  EXPECT_DOUBLE_EQ(plan.GetResource(role)->SubResources.front().Amount, 95.0);
  EXPECT_DOUBLE_EQ(plan.GetResource(eng)->SubResources.front().Amount, 50.0);
}

// A rate per hour near the largest number overflows once turned into a rate
// per day: the row is told and skipped, no endless quantity enters the plan.
TEST(XerAssignmentsOfHugeRates, ARateThatOverflowsInThePlansUnitIsSkipped) {
  const std::string tables =
      "%T\tTASK\r\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_type\ttask_code\ttask_name\tremain_drtn_hr_cnt"
      "\ttarget_drtn_hr_cnt\r\n"
      "%R\t1\t101\t\t1\tTT_Task\tA1\tDone\t0\t16\r\n"
      "%T\tTASKRSRC\r\n%F\ttaskrsrc_id\ttask_id\tproj_id\trsrc_id\tremain_qty\tremain_qty_per_hr\ttarget_qty\r\n"
      "%R\t1\t1\t101\t1\t16\t1e308\t16\r\n%E\r\n";
  ImportTestContext test;
  XerTestImport done;
  const CBrenmoDoc* imported = ImportOneProjectFile(test, "huge.xer", tables, false, done);
  ASSERT_NE(imported, nullptr);
  const CBrenmoDoc& plan = *imported;
  int work = -1;
  ASSERT_TRUE(plan.FindTaskIndexById("A1", work));
  EXPECT_EQ(plan.GetTask(work)->AssignmentCount, 0);
  for (int a = 0; a < plan.GetRecords().GetAssignmentCount(); ++a) {
    EXPECT_TRUE(std::isfinite(plan.GetAssignment(a)->Amount));
    EXPECT_TRUE(std::isfinite(plan.GetAssignment(a)->Remaining));
  }
  EXPECT_NE(std::find(done.warnings.begin(), done.warnings.end(),
                      "WARNING: Line 16 of table TASKRSRC: \"1e308\" is not a number; the row was skipped."),
            done.warnings.end())
      << [&] {
           std::string all;
           for (const std::string& w : done.warnings) all += w + "\n";
           return all;
         }();
}

std::string XerWarningList(const std::vector<std::string>& warnings) {
  std::string all;
  for (const std::string& w : warnings) all += w + "\n";
  return all;
}

bool HasXerWarning(const std::vector<std::string>& warnings, const std::string& text) {
  return std::find(warnings.begin(), warnings.end(), text) != warnings.end();
}

// Rows repeating a task and resource are merged; a row whose quantities
// would take a sum past the largest number is told and left out, and the
// rows merged before and after it stay.
TEST(XerMergedAssignmentsThatOverflow, TheRowIsSkippedAndTheSumsKept) {
  struct OverflowingQuantity {
    const char* field;
    double CAssignment::*value;
  };
  const OverflowingQuantity cases[] = {
      {"act_reg_qty", &CAssignment::Actual},
      {"remain_qty", &CAssignment::Remaining},
      {"target_qty", &CAssignment::Budget},
  };
  for (const OverflowingQuantity& quantity : cases) {
    SCOPED_TRACE(quantity.field);
    const std::string columns[] = {"act_reg_qty", "remain_qty", "target_qty"};
    // Two rows holding 1e308 in the field, then a small one; 16 elsewhere.
    std::string rows;
    for (int row = 1; row <= 3; ++row) {
      rows += "%R\t" + std::to_string(row) + "\t1\t101\t1";
      for (const std::string& column : columns)
        rows += "\t" + std::string(row < 3 && column == quantity.field ? "1e308" : "16");
      rows += "\r\n";
    }
    const std::string tables =
        "%T\tTASK\r\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_type\ttask_code\ttask_name\tremain_drtn_hr_cnt"
        "\ttarget_drtn_hr_cnt\r\n"
        "%R\t1\t101\t\t1\tTT_Task\tA1\tWork\t16\t16\r\n"
        "%T\tTASKRSRC\r\n%F\ttaskrsrc_id\ttask_id\tproj_id\trsrc_id\tact_reg_qty\tremain_qty\ttarget_qty\r\n" +
        rows + "%E\r\n";
    ImportTestContext test;
    XerTestImport done;
    const CBrenmoDoc* imported = ImportOneProjectFile(test, "merged_overflow.xer", tables, false, done);
    ASSERT_NE(imported, nullptr);
    const CBrenmoDoc& plan = *imported;
    int work = -1;
    ASSERT_TRUE(plan.FindTaskIndexById("A1", work));
    const CTask& task = *plan.GetTask(work);
    ASSERT_EQ(task.AssignmentCount, 1);
    const CAssignment& merged = *plan.GetAssignment(task.FirstAssignment);
    for (const double CAssignment::*value :
         {&CAssignment::Actual, &CAssignment::Amount, &CAssignment::Budget, &CAssignment::Remaining})
      EXPECT_TRUE(std::isfinite(merged.*value));
    // The first row and the third: 1e308 + 16.
    EXPECT_DOUBLE_EQ(merged.*quantity.value, 1e308 + 16.0);
    EXPECT_TRUE(HasXerWarning(done.warnings,
                              "WARNING: Line 17 of table TASKRSRC: adding the quantities of resource ENG to those "
                              "already read for task A1 would pass the largest number; the row was skipped."))
        << XerWarningList(done.warnings);
    EXPECT_TRUE(HasXerWarning(done.warnings, "WARNING: A1 The resource ENG is assigned to this task more than once in "
                                             "Varendel. These resource assignments have been merged."));
  }
}

// Resources and roles are numbered apart: a resource row whose "rsrc_id"
// names no resource is skipped, even when a role has that number.
TEST(XerAssignmentsOfRoles, AnUnknownResourceNumberDoesNotTakeTheRoleOfThatNumber) {
  const std::string tables =
      "%T\tROLES\r\n%F\trole_id\trole_short_name\tparent_role_id\trole_name\r\n%R\t5\tPM\t\tProject manager\r\n"
      "%T\tTASK\r\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_type\ttask_code\ttask_name\tremain_drtn_hr_cnt"
      "\ttarget_drtn_hr_cnt\r\n"
      "%R\t1\t101\t\t1\tTT_Task\tA1\tWork\t16\t16\r\n%R\t2\t101\t\t1\tTT_Task\tA2\tMore work\t16\t16\r\n"
      "%T\tTASKRSRC\r\n%F\ttaskrsrc_id\ttask_id\tproj_id\trsrc_id\trole_id\tremain_qty\ttarget_qty\r\n"
      "%R\t1\t1\t101\t5\t\t16\t16\r\n%R\t2\t1\t101\t5\t5\t16\t16\r\n%R\t3\t2\t101\t\t5\t8\t8\r\n%E\r\n";
  ImportTestContext test;
  XerTestImport done;
  const CBrenmoDoc* imported = ImportOneProjectFile(test, "unknown_resource.xer", tables, false, done);
  ASSERT_NE(imported, nullptr);
  const CBrenmoDoc& plan = *imported;
  const int role = plan.FindResourceById("ROLE - PM");
  ASSERT_GE(role, 0);
  int first = -1;
  int second = -1;
  ASSERT_TRUE(plan.FindTaskIndexById("A1", first));
  ASSERT_TRUE(plan.FindTaskIndexById("A2", second));
  EXPECT_EQ(plan.GetTask(first)->AssignmentCount, 0);
  const CTask& roleTask = *plan.GetTask(second);
  ASSERT_EQ(roleTask.AssignmentCount, 1);
  EXPECT_EQ(plan.GetAssignment(roleTask.FirstAssignment)->Resource, role);
  EXPECT_DOUBLE_EQ(plan.GetAssignment(roleTask.FirstAssignment)->Budget, 8.0);
  EXPECT_TRUE(HasXerWarning(done.warnings, "WARNING - Resource not found")) << XerWarningList(done.warnings);
}

// The lines of a project risks text, each as its fields, read back by the
// quoting rule the import writes it with; a last line without its line end
// counts.
std::vector<std::vector<std::string>> ReadProjectRisksText(std::string_view text) {
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  // Whether the line holds anything yet (a field or a separator).
  bool started = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    if (c == '"' && field.empty()) {
      quoted = true;
      started = true;
    } else if (c == '|') {
      fields.push_back(std::move(field));
      field.clear();
      started = true;
    } else if (text.substr(i).starts_with("\r\n")) {
      fields.push_back(std::move(field));
      field.clear();
      lines.push_back(std::move(fields));
      fields.clear();
      started = false;
      ++i;
    } else {
      field += c;
      started = true;
    }
  }
  if (started) {
    fields.push_back(std::move(field));
    lines.push_back(std::move(fields));
  }
  return lines;
}


// A "|" in a project risk's number or name must not split it into fields
// of the plan's project risks text; other texts are written as they
// stand.
TEST(XerProjectRisksWithBars, EveryFieldReadsBackAsTheFileHoldsIt) {
  struct ProjectRiskRow {
    const char* id;
    const char* name;
    const char* nameInFile;  // the file quotes a value that begins with a quote
    const char* line;        // as the text holds it
  };
  const ProjectRiskRow rows[] = {
      {"R1", "Flood", "Flood", "R1|Flood|2500|100|100|0|0"},
      {"R2", "Flood|Storm", "Flood|Storm", "R2|\"Flood|Storm\"|2500|100|100|0|0"},
      {"R|3", "Delay", "Delay", "\"R|3\"|Delay|2500|100|100|0|0"},
      {"R4", "\"Big\" strike", "\"\"\"Big\"\" strike\"", "R4|\"\"\"Big\"\" strike\"|2500|100|100|0|0"},
      {"R5", "A \"quoted\" word", "A \"quoted\" word", "R5|A \"quoted\" word|2500|100|100|0|0"},
      {"R6", "||", "||", "R6|\"||\"|2500|100|100|0|0"},
      {"R7", "", "", "R7||2500|100|100|0|0"},
  };
  std::string table =
      "%T\tTASK\r\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_type\ttask_code\ttask_name\tremain_drtn_hr_cnt"
      "\ttarget_drtn_hr_cnt\r\n"
      "%R\t1\t101\t\t1\tTT_Task\tA1\tWork\t16\t16\r\n"
      "%T\tPROJRISK\r\n%F\trisk_id\tproj_id\trisk_name\tprbly_pct\r\n";
  std::string expected;
  for (const ProjectRiskRow& row : rows) {
    table += std::string("%R\t") + row.id + "\t101\t" + row.nameInFile + "\t25\r\n";
    expected += std::string(row.line) + "\r\n";
  }
  ImportTestContext test;
  XerTestImport done;
  const CBrenmoDoc* imported = ImportOneProjectFile(test, "risks_with_bars.xer", table + "%E\r\n", false, done);
  ASSERT_NE(imported, nullptr);
  const std::string text = imported->GetPlanUserText(26);
  EXPECT_EQ(text, expected);
  const std::vector<std::vector<std::string>> lines = ReadProjectRisksText(text);
  ASSERT_EQ(lines.size(), std::size(rows));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(rows[i].line);
    EXPECT_EQ(lines[i], (std::vector<std::string>{rows[i].id, rows[i].name, "2500", "100", "100", "0", "0"}));
  }
}

// Throws the first time it hears of a change while the plan shows its
// durations in another unit than days.
class XerDurationUnitWatchView final : public IDocumentView {
 public:
  void OnUpdate(IDocumentView* /*sender*/, int /*hint*/, const CUpdateHintObject* /*hintObject*/) override {
    if (plan == nullptr || thrown || plan->Settings().display.m_eDurFormat == kDurationDays) return;
    thrown = true;
    throw std::runtime_error("the view could not draw");
  }
  CBrenmoDoc* plan = nullptr;
  bool thrown = false;
};

// Duration functions are written in the mapping's unit (hours here); a
// write that fails gives the plan back its own display unit.
TEST_F(XerCostsAndRisksTest, AFunctionWriteThatThrowsGivesThePlanBackItsDurationUnit) {
  XerDurationUnitWatchView view;
  test_.Host().onCreate = [&view](CBrenmoDoc& plan) {
    view.plan = &plan;
    plan.AddView(&view);
  };
  Import(0);
  ASSERT_TRUE(view.thrown);
  EXPECT_EQ(result_, 0);
  EXPECT_TRUE(HasWarning("the view could not draw")) << AllWarnings();
  EXPECT_EQ(Plan().Settings().display.m_eDurFormat, kDurationDays);
  Plan().RemoveView(&view);
}

}  // namespace
}  // namespace quel
