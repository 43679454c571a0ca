// Resources, roles and their assignments of enterprise projects as plan
// resources and assignments, through the real bridge over a database filled
// from resources_and_data_dates.xer: costs through the built-in cost
// resources, loadings and amounts, the role path, the WBS-summary fallback
// and the warnings of what the plan models otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "exchange/enterprise/access/enterprise_schema.h"
#include "exchange/enterprise/import/import_folders.h"
#include "exchange/enterprise/session/bootstrap_file.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "model/plan_texts.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/widgets/progress_window.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"
#include "tests/exchange/enterprise/enterprise_test_databases.h"

namespace quel::enterprise {
namespace {

class EnterpriseResourcesTest : public testing::EnterpriseImportTest {
 protected:
  void SetUp() override {
    EnterpriseImportTest::SetUp();
    SetInterfaceVersion(root_.path() / "vantry", "7.0.1");
    profile_->WriteProfileInt(GlobalFieldsSectionOf("PMDB"), "ResourceCosts", 1);
  }
  std::string XerFixture() const override { return "tests/data/xer/resources_and_data_dates.xer"; }

  CBrenmoDoc* ImportProjects(const std::string& ids, ImporterVersion version = ImporterVersion::V6) {
    ChoicePromptAnswer login;
    login.result = kChoicePromptOk;
    login.selections = {0};
    login.texts = {user_};
    prompt_->ScriptChoice(login);
    prompt_->ScriptText(kTextPromptOk, testing::kImportPassword);
    prompt_->ScriptText(kTextPromptOk, ids);
    CVantryJImport importer(version, ImportSetup());
    if (importer.Import() != 1) return nullptr;
    return importer.NewPlan();
  }
  static int TaskIndex(const CBrenmoDoc& plan, const std::string& id) {
    for (int t = 0; t < plan.GetTaskCount(); ++t)
      if (plan.GetTask(t)->ID == id) return t;
    return -1;
  }
  static const CResource* Resource(const CBrenmoDoc& plan, const std::string& id) {
    const int index = plan.FindResourceById(id);
    return index < 0 ? nullptr : plan.GetResource(index);
  }
  // The resource's one cost entry: the cost resource's ID and the amount.
  static std::pair<std::string, double> CostOf(const CBrenmoDoc& plan, const std::string& id) {
    const CResource* resource = Resource(plan, id);
    if (resource == nullptr || resource->SubResources.size() != 1) return {"(none)", 0.0};
    const CSubResourceEntry& entry = resource->SubResources.front();
    EXPECT_EQ(entry.Code, kSubResourceConstant);
    return {plan.GetResource(entry.Resource)->ID, entry.Amount};
  }
  static const CAssignment* AssignmentOf(CBrenmoDoc& plan, const std::string& task, const std::string& resource) {
    const int t = TaskIndex(plan, task);
    return t < 0 ? nullptr : plan.FindTaskAssignmentById(*plan.GetTask(t), resource);
  }
  // Who logs in: the installation's user, or on the cluster the database's own.
  std::string user_ = "planner";
  // Both imports of the fixture's projects, compared (accepted differences below).
  void CompareWithTheXerImport();
  std::string StatementLog() const {
    std::ifstream in(root_.path() / "run" / "Quellarion" / "Log Files" / "QuellarionVantryStdout.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(EnterpriseResourcesTest, AssignedResourcesAndRolesBecomePlanResourcesWithTheirCosts) {
  CBrenmoDoc* plan = ImportProjects("101,102");
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(CostOf(*plan, "ENG"), (std::pair<std::string, double>{"_LABOR", 45.5}));
  EXPECT_EQ(Resource(*plan, "ENG")->Description, "Engineer");
  EXPECT_EQ(Resource(*plan, "ENG")->DefaultLoading, kLoadingNormal);
  EXPECT_EQ(CostOf(*plan, "CONC"), (std::pair<std::string, double>{"_MATERIALS", 120.0}));
  EXPECT_EQ(Resource(*plan, "CONC")->DefaultLoading, 3) << "material";
  // No rate in the database: the absent number becomes 0.
  EXPECT_EQ(CostOf(*plan, "CRANE"), (std::pair<std::string, double>{"_NONLABOR", 0.0}));
  // No resource type: no cost entry at all.
  ASSERT_NE(Resource(*plan, "ODD"), nullptr);
  EXPECT_TRUE(Resource(*plan, "ODD")->SubResources.empty());
  // "eng" would take the ID of ENG: told apart as the XER import does.
  EXPECT_EQ(CostOf(*plan, "ENG-1"), (std::pair<std::string, double>{"_LABOR", 30.0}));
  // A role: its path from the top role down, the role's name, and the rate
  // of the first assignment naming it (remaining cost / remaining units).
  ASSERT_NE(Resource(*plan, "ROLE - ALL.TECH.ENG"), nullptr);
  EXPECT_EQ(Resource(*plan, "ROLE - ALL.TECH.ENG")->Description, "Engineering");
  EXPECT_EQ(CostOf(*plan, "ROLE - ALL.TECH.ENG"), (std::pair<std::string, double>{"_LABOR", 100.0}));
  // Only assigned resources and roles are made.
  EXPECT_EQ(Resource(*plan, "ROLE - PM"), nullptr);
  EXPECT_NE(StatementLog().find("TASKRSRC.taskrsrc_id"), std::string::npos) << "the assignments were read";

  const std::string warnings = plan->GetPlanTexts().GetPlanData("ImportWarnings");
  EXPECT_NE(warnings.find("WARNING: eng name has changed to ENG-1"), std::string::npos) << warnings;
}

TEST_F(EnterpriseResourcesTest, AssignmentsTakeTheirLoadingAndAmountFromTheCostTypes) {
  CBrenmoDoc* plan = ImportProjects("101,102");
  ASSERT_NE(plan, nullptr);
  // 80 remaining units over a remaining 10 days, duration dependent: 8 a day.
  const CAssignment* engineer = AssignmentOf(*plan, "NORTH-N1", "ENG");
  ASSERT_NE(engineer, nullptr);
  EXPECT_EQ(engineer->Loading, kLoadingNormal);
  EXPECT_DOUBLE_EQ(engineer->Amount, 8.0);
  EXPECT_DOUBLE_EQ(engineer->Actual, 2.0);
  EXPECT_DOUBLE_EQ(engineer->Budget, 82.0);
  // A hammock: 1 unit an hour over an 8-hour day.
  const CAssignment* support = AssignmentOf(*plan, "NORTH-N2", "ENG");
  ASSERT_NE(support, nullptr);
  EXPECT_DOUBLE_EQ(support->Amount, 8.0);
  // Two assignments of one resource on one activity: one, summed, told.
  const CAssignment* merged = AssignmentOf(*plan, "NORTH-N3", "ENG");
  ASSERT_NE(merged, nullptr);
  EXPECT_DOUBLE_EQ(merged->Amount, 8.0);
  // A role-only assignment goes to the role's resource.
  const CAssignment* role = AssignmentOf(*plan, "NORTH-N4", "ROLE - ALL.TECH.ENG");
  ASSERT_NE(role, nullptr);
  EXPECT_DOUBLE_EQ(role->Amount, 1.0);
  // The WBS summary activity was no task: its assignment lands on the
  // summary task of its WBS element.
  const int summary = TaskIndex(*plan, "NORTH.phase");
  ASSERT_GE(summary, 0);
  EXPECT_NE(plan->FindTaskAssignmentById(*plan->GetTask(summary), "ENG-1"), nullptr);

  const std::string warnings = plan->GetPlanTexts().GetPlanData("ImportWarnings");
  EXPECT_NE(warnings.find("WARNING: NORTH-N3 The resource ENG is assigned to this task more than once"), std::string::npos)
      << warnings;
  EXPECT_NE(warnings.find("WARNING: NORTH-N4 The cost and units are not linked in Varendel for the resource CRANE."),
            std::string::npos);
  EXPECT_NE(warnings.find("WARNING: NORTH-N4 The CRANE resource assignment is assigned with a resource curve"),
            std::string::npos);
  EXPECT_NE(warnings.find("WARNING - Resource not found"), std::string::npos);
  EXPECT_NE(warnings.find("WARNING - Role not found"), std::string::npos);
  // Both ids given, neither found.
  EXPECT_NE(warnings.find("Task ID: 4, Res ID 998"), std::string::npos);
  EXPECT_EQ(warnings.find("Res ID 999"), std::string::npos) << "no role given";
}

TEST_F(EnterpriseResourcesTest, TheOlderInterfaceTakesThePriceFromTheResourceList) {
  CBrenmoDoc* plan = ImportProjects("101,102", ImporterVersion::V4);
  // Two projects: their activity IDs carry the project's.
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(CostOf(*plan, "ENG"), (std::pair<std::string, double>{"_LABOR", 45.5}));
  EXPECT_EQ(CostOf(*plan, "CRANE"), (std::pair<std::string, double>{"_NONLABOR", 0.0}));
  const CAssignment* engineer = AssignmentOf(*plan, "NORTH-N1", "ENG");
  ASSERT_NE(engineer, nullptr);
  EXPECT_DOUBLE_EQ(engineer->Amount, 8.0);
}

TEST_F(EnterpriseResourcesTest, WithoutResourceCostsNoResourceOrRoleIsFetched) {
  for (const int resourceCosts : {0, 2}) {
    SCOPED_TRACE(resourceCosts);
    profile_->WriteProfileInt(GlobalFieldsSectionOf("PMDB"), "ResourceCosts", resourceCosts);
    CBrenmoDoc* plan = ImportProjects("101");
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->FindResourceById("ENG"), -1);
    const std::string statements = StatementLog();
    EXPECT_NE(statements.find("FROM TASK"), std::string::npos) << "the log is the bridge's: " << statements;
    EXPECT_EQ(statements.find("FROM RSRC"), std::string::npos);
    EXPECT_EQ(statements.find("FROM ROLES"), std::string::npos);
    // The activities sum their assignments' costs; the assignments themselves are not read.
    EXPECT_EQ(statements.find("TASKRSRC.taskrsrc_id"), std::string::npos);
  }
}

// The resources and roles go to the bridge ahead with the structure and the
// activities; a failed one still ends the import at its own step, before any
// task goes in, with its own message.
TEST_F(EnterpriseResourcesTest, AFailedResourceOrRoleExportEndsTheImportAtItsStep) {
  const struct {
    const char* prefix;
    const char* method;
  } cases[] = {{"RES", "Method CVantryJLink::GetResources("}, {"ROL", "Method CVantryJLink::GetRoles("}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    prompt_->shownMessages.clear();
    ScriptLogin();
    prompt_->ScriptText(kTextPromptOk, "101");
    const std::size_t before = host_.plans.size();
    {
      CVantryJImport importer(ImporterVersion::V6, ImportSetup());
      // The answer's file cannot be written: a folder stands at each name
      // (the importer has emptied its working folder by now).
      for (int n = 1; n <= 40; ++n)
        std::filesystem::create_directories(ImportSetup().folders.working / (c.prefix + std::to_string(n) + ".xml"));
      EXPECT_EQ(importer.Import(), 0);
    }
    ASSERT_EQ(host_.plans.size(), before + 1);
    CBrenmoDoc* made = host_.plans.back().get();
    EXPECT_NE(std::find(host_.closed.begin(), host_.closed.end(), made), host_.closed.end()) << "the plan is closed";
    for (int t = 0; t < made->GetTaskCount(); ++t) EXPECT_EQ(made->GetTask(t)->ExternalUnique, 0) << "no activity went in";
    const auto shown = std::find_if(prompt_->shownMessages.begin(), prompt_->shownMessages.end(), [&](const std::string& m) {
      return m.find(c.method) != std::string::npos && m.find(c.prefix) != std::string::npos &&
             m.find("Is a directory") != std::string::npos;
    });
    EXPECT_NE(shown, prompt_->shownMessages.end());
    for (int n = 1; n <= 40; ++n)
      std::filesystem::remove(ImportSetup().folders.working / (c.prefix + std::to_string(n) + ".xml"));
  }
}

// Does what a failing database would do to the rate query in the middle of
// the assignments: the rate table goes once the assignments step starts.
class RateTableDroppingWindow final : public IProgressWindow {
 public:
  explicit RateTableDroppingWindow(std::string database) : database_(std::move(database)) {}
  void SetTitle(std::string_view) override {}
  void SetRange(int, int) override {}
  int SetProgress(int, std::string_view format, std::string_view) override {
    if (format == "Assigning resources" && !dropped_) {
      OpenTargetDatabase(database_)->ExecuteScript("DROP TABLE RSRCRATE;");
      dropped_ = true;
    }
    return 1;
  }
  void Close() override {}
  bool IsClosed() const override { return false; }
  bool PumpProgressMessages() override { return false; }

 private:
  std::string database_;
  bool dropped_ = false;
};

TEST_F(EnterpriseResourcesTest, ARateQueryFailingMidStepEndsTheImportAndTheLogin) {
  ScriptLogin();
  prompt_->ScriptText(kTextPromptOk, "101");
  VantryImportSetup setup = ImportSetup();
  const std::string database = database_.string();
  setup.makeProgressWindow = [database] { return std::make_unique<RateTableDroppingWindow>(database); };
  {
    CVantryJImport importer(ImporterVersion::V6, std::move(setup));
    EXPECT_EQ(importer.Import(), 0);
    EXPECT_EQ(importer.NewPlan(), nullptr);
  }
  ASSERT_EQ(host_.closed.size(), 1u) << "the half-built plan is closed";
  const auto shown = std::find_if(prompt_->shownMessages.begin(), prompt_->shownMessages.end(), [](const std::string& m) {
    return m.find("Method CVantryJLink::GetResourceRate(1) Failed") != std::string::npos;
  });
  EXPECT_NE(shown, prompt_->shownMessages.end());
  std::ifstream in(WarningsFile());
  std::stringstream warnings;
  warnings << in.rdbuf();
  EXPECT_NE(warnings.str().find("Failed to Import Project..."), std::string::npos) << warnings.str();
  EXPECT_NE(warnings.str().find("Logged out"), std::string::npos) << "the login was ended";
}

// The XER import of the file that filled the database gives the same plan:
// resources, assignments, and with them every task as scheduled. Material costs are duration independent here,
// as the XER import loads its material resources. Accepted differences, with
// their causes:
const char* const kAcceptedResourceDifferences[] = {
    "the XER import makes every resource and role of the file; the enterprise import only those an "
    "assignment names, so resources are compared by ID for those the enterprise import made",
    "a resource without a rate costs 1 per unit in the XER import and 0 here, where the bridge answers the "
    "absent rate (CRANE)",
    "the XER import upper-cases the IDs of WBS summaries and puts every summary first: tasks are compared by "
    "ID without regard to case, not by position",
};

// A task's assignments as text: resource, loading, amount, budget, actual.
std::string AssignmentsText(CBrenmoDoc& plan, const CTask& task) {
  std::vector<std::string> lines;
  for (int r = 0; r < plan.GetRecords().GetResourceCount(); ++r)
    if (const CAssignment* a = plan.FindTaskAssignment(task, r))
      lines.push_back(Format("%s L%d A%g B%g X%g", plan.GetResource(r)->ID, a->Loading, a->Amount, a->Budget,
                             a->Actual));
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "; ";
  return text;
}

std::string ResourceText(const CBrenmoDoc& plan, const CResource& resource) {
  std::string text = Format("%s|%s|L%d|", resource.ID, resource.Description, resource.DefaultLoading);
  for (const CSubResourceEntry& entry : resource.SubResources)
    text += Format("%s %g;", plan.GetResource(entry.Resource)->ID, entry.Amount);
  return text;
}

// The plan's task IDs, upper case, sorted.
std::vector<std::string> TaskIds(const CBrenmoDoc& plan) {
  std::vector<std::string> ids;
  for (int t = 0; t < plan.GetTaskCount(); ++t) ids.push_back(MakeUpper(plan.GetTask(t)->ID));
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The task of the ID without regard to case; -1 when none.
int TaskIndexNoCase(const CBrenmoDoc& plan, const std::string& id) {
  for (int t = 0; t < plan.GetTaskCount(); ++t)
    if (MakeUpper(plan.GetTask(t)->ID) == MakeUpper(id)) return t;
  return -1;
}

// Calendars compared by name: each plan holds its own set.
std::string CalendarName(const CBrenmoDoc& plan, int calendar) {
  const CalendarRecord* record = calendar >= 0 ? plan.GetCalendars().GetCalendar(calendar) : nullptr;
  return record == nullptr ? std::string("(none)") : record->Name;
}

// What the time analysis made of a task, with what it was given.
std::string ScheduleText(const CBrenmoDoc& plan, const CTask& task) {
  return Format("type %d, remaining %d, original %d, early %d-%d, late %d-%d, actual %d-%d, calendar %s",
                task.TaskType, task.RemainingDuration, task.OriginalDuration, task.EarlyStart, task.EarlyFinish,
                task.LateStart, task.LateFinish, task.ActualStart, task.ActualFinish,
                CalendarName(plan, task.Calendar));
}

void EnterpriseResourcesTest::CompareWithTheXerImport() {
  const std::string global = GlobalFieldsSectionOf("PMDB");
  profile_->WriteProfileInt(global, "MaterialsCostType", 1);
  CBrenmoDoc* enterprise = ImportProjects("101,102");
  ASSERT_NE(enterprise, nullptr);
  ChoicePromptAnswer options;
  options.result = kChoicePromptOk;
  options.selections = {-1, 0};
  // All projects, organised by their WBS as the enterprise import is.
  options.checks = {true, true};
  options.texts = {"Both", "8"};
  prompt_->ScriptChoice(options);
  ChoicePromptAnswer mappings;
  mappings.result = kChoicePromptOk;
  prompt_->ScriptChoice(mappings);
  CBrenmoDoc* xer = ImportFixtureAsXer();
  ASSERT_NE(xer, nullptr);
  SCOPED_TRACE(kAcceptedResourceDifferences[0]);

  int compared = 0;
  for (int r = 0; r < enterprise->GetRecords().GetResourceCount(); ++r) {
    const CResource& ours = *enterprise->GetResource(r);
    // The built-in cost resources and the import's own "Expenses".
    if (ours.ID.starts_with("_") || ours.ID == "Expenses") continue;
    const CResource* theirs = Resource(*xer, ours.ID);
    ASSERT_NE(theirs, nullptr) << ours.ID;
    if (ours.ID == "CRANE") {
      SCOPED_TRACE(kAcceptedResourceDifferences[1]);
      EXPECT_EQ(CostOf(*enterprise, "CRANE").second, 0.0);
      EXPECT_EQ(CostOf(*xer, "CRANE").second, 1.0);
      continue;
    }
    EXPECT_EQ(ResourceText(*enterprise, ours), ResourceText(*xer, *theirs));
    ++compared;
  }
  EXPECT_GE(compared, 5) << "ENG, CONC, ODD, ENG-1 and the role";
  SCOPED_TRACE(kAcceptedResourceDifferences[2]);
  EXPECT_EQ(TaskIds(*enterprise), TaskIds(*xer));
  for (int t = 0; t < enterprise->GetTaskCount(); ++t) {
    const CTask& task = *enterprise->GetTask(t);
    const int other = TaskIndexNoCase(*xer, task.ID);
    ASSERT_GE(other, 0) << task.ID;
    EXPECT_EQ(AssignmentsText(*enterprise, task), AssignmentsText(*xer, *xer->GetTask(other))) << task.ID;
  }
  EXPECT_FALSE(AssignmentsText(*enterprise, *enterprise->GetTask(TaskIndex(*enterprise, "NORTH-N1"))).empty());

  // With them the whole plan: the same tasks, scheduled alike.
  for (int t = 0; t < enterprise->GetTaskCount(); ++t) {
    const CTask& task = *enterprise->GetTask(t);
    const int other = TaskIndexNoCase(*xer, task.ID);
    EXPECT_EQ(ScheduleText(*enterprise, task), ScheduleText(*xer, *xer->GetTask(other))) << task.ID;
  }
}

TEST_F(EnterpriseResourcesTest, ThePlanMatchesTheXerImportOfTheSameFile) { CompareWithTheXerImport(); }

// The same import from a database of the throwaway PostgreSQL cluster, which
// the bridge reaches as a remote database.
class EnterpriseResourcesPostgresTest : public EnterpriseResourcesTest {
 protected:
  void SetUp() override {
    QUEL_REQUIRE_TEST_CLUSTER();
    if (IsSkipped()) return;
    EnterpriseResourcesTest::SetUp();
    if (HasFatalFailure()) return;
    const PostgresTarget target = testing::NewClusterDatabase();
    PostgresConnection connection(target);
    CreateEnterpriseSchema(connection);
    LoadXerIntoDatabase(SourceTreePath(XerFixture()), connection);
    // Cluster logins are shared by every database on it.
    user_ = "planner_" + target.database;
    AddDatabaseUser(connection, user_, testing::kImportPassword);
    testing::PointInstallationAtCluster(database_, target);
    // What the import finds can only come from the cluster.
    OpenTargetDatabase(database_.string())->ExecuteScript("DELETE FROM RSRC; DELETE FROM TASKRSRC; DELETE FROM PROJRISK;");
    profile_->WriteProfileString("Varendel", "JavaServerName", "localhost");
    profile_->WriteProfileString("Varendel", "JavaPortNumber", "9099");
  }
  void TearDown() override {
    if (profile_) EnterpriseResourcesTest::TearDown();
  }
};

TEST_F(EnterpriseResourcesPostgresTest, ThePlanMatchesTheXerImportOfTheSameFile) {
  // The enterprise import reads the cluster, the XER import the file.
  CompareWithTheXerImport();
}

TEST_F(EnterpriseResourcesPostgresTest, ResourcesAssignmentsAndRisksComeFromPostgreSql) {
  CBrenmoDoc* plan = ImportProjects("101,102");
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(CostOf(*plan, "ENG"), (std::pair<std::string, double>{"_LABOR", 45.5}));
  EXPECT_EQ(CostOf(*plan, "ROLE - ALL.TECH.ENG"), (std::pair<std::string, double>{"_LABOR", 100.0}));
  const CAssignment* engineer = AssignmentOf(*plan, "NORTH-N1", "ENG");
  ASSERT_NE(engineer, nullptr);
  EXPECT_DOUBLE_EQ(engineer->Amount, 8.0);
  EXPECT_EQ(plan->GetPlanTexts().GetPlanDataValue("RR2", "S1Mitigations", "1", ""), "501\t35.000000");
  const std::string warnings = plan->GetPlanTexts().GetPlanData("ImportWarnings");
  EXPECT_NE(warnings.find("WARNING: NORTH-N4 The cost and units are not linked"), std::string::npos);
}

}  // namespace
}  // namespace quel::enterprise
