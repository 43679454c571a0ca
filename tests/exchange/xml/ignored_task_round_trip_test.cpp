// A task set to be ignored keeps its duration and nudge aside; saved and
// reopened, in the native file as in the XML plan file, it still gets them
// back when it is taken back into the plan.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "document/brenmo_doc.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "tests/exchange/xml/xml_plan_test_support.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

constexpr int kIgnoredDuration = 5;

class IgnoredTaskRoundTrip : public ::testing::Test {
 protected:
  IgnoredTaskRoundTrip() {
    AppendImportTestTask(*plan, "A");
    AppendImportTestTask(*plan, "B");
    plan->GetTask(0)->RemainingDuration = kIgnoredDuration;
    plan->RunTimeAnalysis(0, 0);
    nudge = plan->GetTask(0)->Start + 2;
    plan->GetTask(0)->NudgeDate = nudge;
    plan->SetTaskField(0, task_field::kIgnoreTask, plan->GetTask(0), "Yes", false);
    otherDuration = plan->GetTask(1)->RemainingDuration;
  }

  // The reopened plan's first task is still ignored, and comes back with
  // the duration and nudge it had when it is no longer.
  void ExpectTakenBackWhole(CBrenmoDoc& reopened) {
    ASSERT_EQ(reopened.GetTaskCount(), 2);
    CTask& task = *reopened.GetTask(0);
    ASSERT_TRUE(task.IgnoreTask);
    EXPECT_EQ(task.RemainingDuration, 0);
    EXPECT_EQ(task.NudgeDate, 0);
    reopened.SetTaskField(0, task_field::kIgnoreTask, &task, "No", false);
    EXPECT_FALSE(task.IgnoreTask);
    EXPECT_EQ(task.RemainingDuration, kIgnoredDuration);
    EXPECT_EQ(task.NudgeDate, nudge);
    // The task that was never ignored keeps its own.
    EXPECT_EQ(reopened.GetTask(1)->RemainingDuration, otherDuration);
  }

  ImportTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  int nudge = 0;
  int otherDuration = 0;
};

TEST_F(IgnoredTaskRoundTrip, TheNativeFileGivesBackTheDurationAndNudge) {
  ASSERT_EQ(plan->GetTask(0)->RemainingDuration, 0);
  const fs::path file = test.Files() / "ignored.plan";
  ASSERT_TRUE(plan->OnSaveDocument(file));
  plan.reset();  // lets go of the file
  auto reopened = std::make_unique<CBrenmoDoc>(test.Context());
  ASSERT_TRUE(reopened->OnOpenDocument(file));
  ExpectTakenBackWhole(*reopened);
}

TEST_F(IgnoredTaskRoundTrip, TheXmlPlanFileGivesBackTheDurationAndNudge) {
  const fs::path file = SavePlnx(test, *plan, "ignored.plnx");
  ASSERT_TRUE(ValidatesAgainstPlanSchema(file));
  ASSERT_NE(ImportXmlPlan(test, file), 0);
  ExpectTakenBackWhole(*test.Host().plans.back());
}

// A file written before the values were kept opens with the task ignored
// and nothing to give back.
TEST_F(IgnoredTaskRoundTrip, AnXmlPlanFileWithoutTheKeptValuesStillOpens) {
  const fs::path written = SavePlnx(test, *plan, "written.plnx");
  const std::string text = ReadImportTestFile(written);
  const std::string older = std::regex_replace(text, std::regex("<KeptWhileIgnored>.*?</KeptWhileIgnored>"), "");
  ASSERT_NE(older, text);
  const fs::path file = test.WriteFile("older.plnx", older);
  ASSERT_NE(ImportXmlPlan(test, file), 0);
  CBrenmoDoc& reopened = *test.Host().plans.back();
  ASSERT_EQ(reopened.GetTaskCount(), 2);
  CTask& task = *reopened.GetTask(0);
  EXPECT_TRUE(task.IgnoreTask);
  reopened.SetTaskField(0, task_field::kIgnoreTask, &task, "No", false);
  EXPECT_EQ(task.RemainingDuration, 0);
}

}  // namespace
}  // namespace quel
