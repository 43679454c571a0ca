// Once the projects are in, the imported early dates of the activities
// reach the summaries of the project structure (every summary holds the
// earliest start and the latest finish found below it) and the outline
// levels follow the structure, with both importers, through the real
// bridge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/string_ids.h"
#include "model/records/task_record.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"

namespace quel::enterprise {
namespace {

// One row for each importer generation. SetUp gives interfaceVersion to the installation and to
// the profile alike, so within a case the two places name the same version.
struct SummaryDatesCase {
  ImporterVersion version;
  const char* interfaceVersion;
};

class WbsSummaryDatesTest : public testing::EnterpriseImportTest,
                            public ::testing::WithParamInterface<SummaryDatesCase> {
 protected:
  void SetUp() override {
    EnterpriseImportTest::SetUp();
    SetInterfaceVersion(root_.path() / "vantry", GetParam().interfaceVersion);
    profile_->WriteProfileString("Varendel", "JavaAPIVersionNumber", GetParam().interfaceVersion);
  }
  std::string XerFixture() const override { return "tests/data/xer/resources_and_data_dates.xer"; }

  // Login and project id are scripted before Import, which asks for them as it runs. The importer
  // is a local, so the tests rely on the new plan outliving it. Null stands for an import that
  // returned anything but 1.
  CBrenmoDoc* ImportProject(const std::string& id) {
    ScriptLogin();
    prompt_->ScriptText(kTextPromptOk, id);
    CVantryJImport importer(GetParam().version, ImportSetup());
    if (importer.Import() != 1) return nullptr;
    return importer.NewPlan();
  }
  static int Imported(CBrenmoDoc& plan, int task, unsigned int name) {
    return plan.GetTaskUserDateByName(*plan.GetTask(task), LoadResString(name));
  }
  // Strictly below: the walk starts at the parent, so a task is not below itself, and it ends when
  // a parent index is negative.
  static bool IsBelow(CBrenmoDoc& plan, int task, int summary) {
    for (int parent = plan.GetParentTaskIndex(task); parent >= 0; parent = plan.GetParentTaskIndex(parent))
      if (parent == summary) return true;
    return false;
  }
  static int TaskNamed(CBrenmoDoc& plan, const std::string& id) {
    for (int t = 0; t < plan.GetTaskCount(); ++t)
      if (plan.GetTask(t)->ID == id) return t;
    return -1;
  }
};

TEST_P(WbsSummaryDatesTest, EverySummaryTakesTheEarliestStartAndLatestFinishBelowIt) {
  CBrenmoDoc* plan = ImportProject("102");
  ASSERT_NE(plan, nullptr);
  const int project = TaskNamed(*plan, "EAST");
  const int early = TaskNamed(*plan, "E1");
  const int late = TaskNamed(*plan, "E4");
  // TaskNamed gives -1 for an unknown id, and these indexes go straight into GetTask, so the test
  // has to stop here rather than go on.
  ASSERT_GE(project, 0);
  ASSERT_GE(early, 0);
  ASSERT_GE(late, 0);
  ASSERT_TRUE(IsBelow(*plan, early, project));
  // The project's first work starts it and its last work ends it.
  EXPECT_EQ(Imported(*plan, project, kStrImportedEarlyStart), Imported(*plan, early, kStrImportedEarlyStart));
  EXPECT_EQ(Imported(*plan, project, kStrImportedEarlyFinish), Imported(*plan, late, kStrImportedEarlyFinish));
  EXPECT_LT(Imported(*plan, project, kStrImportedEarlyStart), plan->GetTimeAxisLength()) << "no longer the axis end";

  int summaries = 0;
  // The expected dates are worked out afresh from the activities and then compared with what each
  // summary holds.
  for (int s = 0; s < plan->GetTaskCount(); ++s) {
    if (plan->GetTask(s)->TaskType != kTaskSummary) continue;
    ++summaries;
    int start = 0, finish = 0;
    for (int t = 0; t < plan->GetTaskCount(); ++t) {
      // Nested summaries are left out of the sum, so that a wrong date on an inner summary cannot
      // also become the expected date of the outer one.
      if (plan->GetTask(t)->TaskType == kTaskSummary || !IsBelow(*plan, t, s)) continue;
      const int taskStart = Imported(*plan, t, kStrImportedEarlyStart);
      const int taskFinish = Imported(*plan, t, kStrImportedEarlyFinish);
      // Here 0 means no date. Without the two checks std::min would stay at 0 for good; with them,
      // starts of 0, 12 and 5 take the value from 0 to 12 to 5. The finish needs no check, as 0
      // never wins std::max against a later date.
      if (taskStart != 0) start = start == 0 ? taskStart : std::min(start, taskStart);
      finish = std::max(finish, taskFinish);
    }
    EXPECT_EQ(Imported(*plan, s, kStrImportedEarlyStart), start) << plan->GetTask(s)->ID;
    EXPECT_EQ(Imported(*plan, s, kStrImportedEarlyFinish), finish) << plan->GetTask(s)->ID;
  }
  // A plan without summaries would pass the loop untested.
  EXPECT_GE(summaries, 1);

  // The outline levels follow the finished structure.
  for (int t = 0; t < plan->GetTaskCount(); ++t) {
    // The level equals the number of ancestors: 0 for a task at the top, 1 for one directly under
    // it.
    int depth = 0;
    for (int parent = plan->GetParentTaskIndex(t); parent >= 0; parent = plan->GetParentTaskIndex(parent)) ++depth;
    EXPECT_EQ(plan->GetTask(t)->SummaryLevel, depth) << plan->GetTask(t)->ID;
  }
}

INSTANTIATE_TEST_SUITE_P(BothImporters, WbsSummaryDatesTest,
                         ::testing::Values(SummaryDatesCase{ImporterVersion::V6, "7.0.1"},
                                           SummaryDatesCase{ImporterVersion::V4, "5.0"}),
                         [](const ::testing::TestParamInfo<SummaryDatesCase>& row) {
                           // Names the rows in the test list, where they would otherwise show as 0
                           // and 1.
                           return row.param.version == ImporterVersion::V6 ? std::string("Newer")
                                                                            : std::string("Older");
                         });

}  // namespace
}  // namespace quel::enterprise
