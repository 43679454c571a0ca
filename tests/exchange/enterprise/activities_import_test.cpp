// Activities of an enterprise project as plan tasks, through the real
// bridge over a database filled from tasks_and_links.xer: IDs, types,
// durations, calendars, dates, constraints and places under the project.
#include <gtest/gtest.h>

#include "document/brenmo_doc.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "model/plan_texts.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_hierarchy.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"

namespace quel::enterprise {
namespace {

// Each test imports a project into a new plan and looks its tasks up by description, because the
// import may rename their ids. The helpers are members, so that the same comparison can run on
// another database through a derived fixture.
class EnterpriseActivitiesTest : public testing::EnterpriseImportTest {
 protected:
  void SetUp() override {
    // The base sets up the folder and the profile used here, so it must run before the interface
    // version is written under root_.
    EnterpriseImportTest::SetUp();
    SetInterfaceVersion(root_.path() / "vantry", "7.0.1");
  }
  // The prompts are answered from a script: the login first, then the project ids. Both must be
  // queued before Import(), which asks while it runs. A result other than 1 gives null, so callers
  // assert on the plan before using it. The importer ends with this function, while the plan it
  // returns is used afterwards.
  CBrenmoDoc* ImportProject(const std::string& ids) {
    ScriptLogin();
    prompt_->ScriptText(kTextPromptOk, ids);
    CVantryJImport importer(ImporterVersion::V6, ImportSetup());
    if (importer.Import() != 1) return nullptr;
    return importer.NewPlan();
  }
  // Returns the first task with exactly this description, or null. Descriptions survive the import
  // unchanged, unlike ids.
  static const CTask* Named(CBrenmoDoc& plan, const std::string& description) {
    for (int t = 0; t < plan.GetTaskCount(); ++t)
      if (plan.GetTask(t)->Description == description) return plan.GetTask(t);
    return nullptr;
  }
  // Compares addresses, not contents, so the task must come from this same plan; otherwise the
  // result is -1.
  static int IndexOf(CBrenmoDoc& plan, const CTask* task) {
    for (int t = 0; t < plan.GetTaskCount(); ++t)
      if (plan.GetTask(t) == task) return t;
    return -1;
  }
  // The tasks of project 101 are those the XER import of the file gives, but for the accepted differences.
  void ExpectTheTasksOfTheXerImport();
};

TEST_F(EnterpriseActivitiesTest, ActivitiesBecomeTasksWithTheirIdsTypesAndDurations) {
  CBrenmoDoc* plan = ImportProject("101");
  ASSERT_NE(plan, nullptr);
  const CTask* survey = Named(*plan, "Survey");
  const CTask* design = Named(*plan, "Design");
  const CTask* build = Named(*plan, "Build");
  ASSERT_TRUE(survey && design && build);
  // Ids upper-cased; repeated ones renamed.
  EXPECT_EQ(survey->ID, "A100");
  // The first activity keeps the id and later ones with the same id get -1, -2 and so on.
  EXPECT_EQ(design->ID, "A100-1");
  EXPECT_EQ(build->ID, "A100-2");
  EXPECT_EQ(survey->ExternalUnique, 1);
  EXPECT_EQ(survey->ProjectNumber, 101);
  // 16 hours of an 8-hour day: 2 days; 7.5 hours round to 1; 0.2 hours are
  // at least one period.
  EXPECT_EQ(survey->RemainingDuration, 2);
  EXPECT_EQ(survey->OriginalDuration, 2);
  EXPECT_EQ(design->RemainingDuration, 1);
  EXPECT_EQ(build->RemainingDuration, 1);
  // The minimum of one period is expected of the remaining duration; the original duration of
  // Build stays 0.
  EXPECT_EQ(build->OriginalDuration, 0);
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(*survey, "Varendel Task Type"), "Task Dependent");
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(*survey, "Varendel Project ID"), "NORTH");

  const CTask* start = Named(*plan, "Start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->TaskType, kTaskStartMilestone);
  EXPECT_GT(start->ActualStart, 0);
  // A milestone takes no time. Its finish is stored as the period before its start, so the two are
  // one apart and not equal.
  EXPECT_EQ(start->ActualFinish, start->ActualStart - 1);
  const CTask* support = Named(*plan, "Support");
  ASSERT_NE(support, nullptr);
  EXPECT_EQ(support->TaskType, kTaskHammock);
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(*support, "Varendel Task Type"), "Level of effort");

  const CTask* fixed = Named(*plan, "Fixed finish");
  const CTask* late = Named(*plan, "Late");
  ASSERT_TRUE(fixed && late);
  EXPECT_EQ(fixed->ConstraintType, kConstraintFinishOn);
  EXPECT_GT(fixed->ConstraintDate, 0);
  EXPECT_EQ(late->ConstraintType, kConstraintAsLateAsPossible);
  // As late as possible needs no date, so the date stays 0, in contrast to the finish-on
  // constraint above.
  EXPECT_EQ(late->ConstraintDate, 0) << "no date read";

  // A calendar the database does not have: the plan's first, with one warning.
  const CTask* lost = Named(*plan, "Lost calendar");
  ASSERT_NE(lost, nullptr);
  // Index 0 is the plan's first calendar, which stands in for the one that was not found.
  EXPECT_EQ(lost->Calendar, 0);
  EXPECT_GE(survey->Calendar, 0);

  const std::string warnings = plan->GetPlanTexts().GetPlanData("ImportWarnings");
  EXPECT_NE(warnings.find("WARNING: A100 Name changed to A100-1 since more than one task"), std::string::npos);
  // 7.5 hours of an 8-hour day are 0.9375 days, printed as 0.94 and raised to 1.00. The warning
  // names the task by its new id, A100-1.
  EXPECT_NE(warnings.find("WARNING: A100-1 Duration changed from 0.94 days to 1.00 days"), std::string::npos)
      << warnings;
  EXPECT_NE(warnings.find("WARNING - Calendar not found"), std::string::npos);
  // The first and the last occurrence are at the same place, so the text appears once; the check
  // before it has made sure that it appears at all.
  EXPECT_EQ(warnings.find("Calendar not found"), warnings.rfind("Calendar not found")) << "told once";
  // The login ends while the plan is saved, and before the warnings are
  // read: the bridge's own line of it is among them.
  EXPECT_NE(warnings.find("Logged out"), std::string::npos) << warnings;
  // Activities of the other project are not imported.
  EXPECT_EQ(Named(*plan, "West one"), nullptr);
}

TEST_F(EnterpriseActivitiesTest, ActivitiesWithoutTheirWbsElementGoUnderTheirProject) {
  CBrenmoDoc* plan = ImportProject("101");
  ASSERT_NE(plan, nullptr);
  const CTask* survey = Named(*plan, "Survey");
  ASSERT_NE(survey, nullptr);
  // The hierarchy works with task indexes, so the task's pointer is turned into its index first.
  const int parent = plan->GetSummaryHierarchy().GetParentTaskIndex(IndexOf(*plan, survey));
  // A negative index would mean that the task has no parent, and it must not reach GetTask().
  ASSERT_GE(parent, 0);
  EXPECT_EQ(plan->GetTask(parent)->ID, "NORTH");
  EXPECT_EQ(survey->WBS, "NORTH");
}

TEST_F(EnterpriseActivitiesTest, ThePrefixPutsTheProjectIdBeforeEachActivityId) {
  // The setting is read during the import, so it has to be in the profile before ImportProject()
  // runs.
  profile_->WriteProfileInt("Varendel", "Prefix", 1);
  CBrenmoDoc* plan = ImportProject("101");
  ASSERT_NE(plan, nullptr);
  const CTask* survey = Named(*plan, "Survey");
  ASSERT_NE(survey, nullptr);
  // The project id and the activity id are joined with a hyphen: NORTH and A100 give NORTH-A100.
  EXPECT_EQ(survey->ID, "NORTH-A100");
}

// The XER import of the file that filled the database gives the same tasks.
// Accepted differences, with their causes:
const char* const kAcceptedTaskDifferences[] = {
    "calendar indexes: each plan holds its own set of calendars (the enterprise import only those named); "
    "calendars are compared by name",
    "placement: the enterprise import puts a project's activities under its project's summary task when their "
    "WBS element is not in the database; the XER import keeps them at the top without a WBS table",
};
// Single fields of single tasks that may differ, with their causes.
struct AcceptedTaskField {
  // The id as it is after the import, with any suffix: A100 and A100-2 are separate entries.
  const char* taskId;
  // Must be spelled exactly as in the calls to IsAcceptedDifference(), "actual start" or
  // "constraint"; any other text would match nothing.
  const char* field;
  // Tells the reader why the difference is accepted. The comparison does not use it.
  const char* cause;
};
// An entry excuses one field of one task and nothing more. For H1 the actual start may differ,
// while its actual finish, dates and durations are still compared.
const AcceptedTaskField kAcceptedTaskFields[] = {
    {"H1", "actual start",
     "a level-of-effort task without links of its own spans its summary: under the project's summary task "
     "(the enterprise import) it starts with the project's started milestone before the data date and so "
     "has begun; at the top (the XER import, without a WBS table) it spans nothing"},
    {"A100-2", "constraint",
     "its predecessors in project 102 lie outside the import: the XER import constrains it at the file's \"aref\" "
     "date, the enterprise import at the outside activities' early dates (none in this file)"},
    {"A100", "constraint",
     "its predecessor 999 is no activity of the file: the XER import passes over the damaged row, the enterprise "
     "import takes it as an outside predecessor the database does not return and constrains it at its lag"},
};
// Both the id and the field must match in the same entry; H1 with "constraint" is therefore still
// compared.
bool IsAcceptedDifference(const std::string& taskId, std::string_view field) {
  for (const AcceptedTaskField& accepted : kAcceptedTaskFields)
    if (taskId == accepted.taskId && field == accepted.field) return true;
  return false;
}

// Walks the enterprise plan and finds each task's partner in the XER plan by ExternalUnique.
// Indexes cannot be used for this, since the enterprise plan has a summary task on top.
void EnterpriseActivitiesTest::ExpectTheTasksOfTheXerImport() {
  CBrenmoDoc* enterprise = ImportProject("101");
  ASSERT_NE(enterprise, nullptr);
  CBrenmoDoc* xerPlan = ImportFixtureAsXer();
  ASSERT_NE(xerPlan, nullptr);
  CBrenmoDoc& xer = *xerPlan;
  int compared = 0;
  for (int t = 0; t < enterprise->GetTaskCount(); ++t) {
    const CTask& mine = *enterprise->GetTask(t);
    // The summary made for the project carries no activity number, so it has no partner to look
    // for and is not counted.
    if (mine.ExternalUnique <= 0) continue;  // the project's summary
    const CTask* theirs = nullptr;
    for (int x = 0; x < xer.GetTaskCount() && theirs == nullptr; ++x)
      if (xer.GetTask(x)->ExternalUnique == mine.ExternalUnique) theirs = xer.GetTask(x);
    // A missing partner ends the comparison at once, as the lines below read from it.
    ASSERT_NE(theirs, nullptr) << mine.ID;
    EXPECT_EQ(mine.ID, theirs->ID);
    EXPECT_EQ(mine.Description, theirs->Description) << mine.ID;
    EXPECT_EQ(mine.TaskType, theirs->TaskType) << mine.ID;
    EXPECT_EQ(mine.RemainingDuration, theirs->RemainingDuration) << mine.ID;
    EXPECT_EQ(mine.OriginalDuration, theirs->OriginalDuration) << mine.ID;
    if (!IsAcceptedDifference(mine.ID, "actual start")) {
      EXPECT_EQ(mine.ActualStart, theirs->ActualStart) << mine.ID;
    }
    EXPECT_EQ(mine.ActualFinish, theirs->ActualFinish) << mine.ID;
    EXPECT_EQ(mine.TargetStart, theirs->TargetStart) << mine.ID;
    EXPECT_EQ(mine.TargetFinish, theirs->TargetFinish) << mine.ID;
    // The one label "constraint" covers both the type and the date, so an accepted task skips the
    // two together.
    if (!IsAcceptedDifference(mine.ID, "constraint")) {
      EXPECT_EQ(mine.ConstraintType, theirs->ConstraintType) << mine.ID;
      EXPECT_EQ(mine.ConstraintDate, theirs->ConstraintDate) << mine.ID;
    }
    EXPECT_EQ(mine.ProjectNumber, theirs->ProjectNumber) << mine.ID;
    EXPECT_EQ(mine.SplitCount, theirs->SplitCount) << mine.ID;
    EXPECT_EQ(enterprise->GetTaskUserFieldTextByName(mine, "Varendel Task Type"),
              xer.GetTaskUserFieldTextByName(*theirs, "Varendel Task Type"))
        << mine.ID;
    const CalendarRecord* myCalendar = enterprise->GetCalendars().GetCalendar(mine.Calendar);
    const CalendarRecord* theirCalendar = xer.GetCalendars().GetCalendar(theirs->Calendar);
    // Names are compared because each plan numbers its own calendars. Index 0 is left out: it is
    // also where a task with an unknown calendar lands, and the first calendar need not be the
    // same in both plans.
    if (myCalendar != nullptr && theirCalendar != nullptr && mine.Calendar != 0) {
      EXPECT_EQ(myCalendar->Name, theirCalendar->Name) << mine.ID << "; " << kAcceptedTaskDifferences[0];
    }
    ++compared;
  }
  // The count keeps the test from passing when the loop has skipped tasks: nine activities must
  // have been compared, not counting the summary.
  EXPECT_EQ(compared, 9);
  (void)kAcceptedTaskDifferences[1];
}

// The comparison itself is in the fixture, so this test and the one on the cluster hold both
// databases to the same expectations.
TEST_F(EnterpriseActivitiesTest, TasksMatchTheXerImportOfTheSameFile) { ExpectTheTasksOfTheXerImport(); }

// The same import, the database on the throwaway PostgreSQL cluster.
using EnterpriseActivitiesPostgresTest = testing::OnTheCluster<EnterpriseActivitiesTest>;

// The fixture is the same class wrapped for the cluster. The accepted differences are unchanged,
// so one that came from the database alone would fail here.
TEST_F(EnterpriseActivitiesPostgresTest, TasksMatchTheXerImportOfTheSameFile) { ExpectTheTasksOfTheXerImport(); }

}  // namespace
}  // namespace quel::enterprise
