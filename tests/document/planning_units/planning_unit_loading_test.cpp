// Opening a plan whose planning units cannot be kept: the question is asked,
// the answer converts the plan, and Cancel ends the open with the file named.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/files/native/native_plan_loader.h"
#include "document/planning_units/planning_unit_question.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/document_test_context.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

// Each test saves a plan, scripts an answer and opens the file. The answer must be in place before
// Open, because the question comes up while the file is loading.
class PlanningUnitLoading : public ::testing::Test {
 protected:
  // An hourly plan whose day starts at 08:00, written by the native writer.
  std::filesystem::path SaveHourlyPlan(int subUnitsPerDay = 24) {
    // Profile values are written before the plan is made. The unit size is set again on the plan
    // itself, because a test may ask for a size other than 24.
    test.GetProfile().WriteProfileInt("DayHourFormat", "numOfSubUnits", 24);
    test.GetProfile().WriteProfileInt("DayHourFormat", "nStartTimeMinutes", 8 * 60);
    auto plan = test.MakeNewPlan();
    plan->GetDates().Settings().m_eDateTimeFormat = edtf24h;
    plan->GetDates().Settings().numOfSubUnits = subUnitsPerDay;
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = "H1";
    task.Calendar = plan->GetStandardCalendar();
    // Counted in periods of the plan, so the same 30 means 30 hours at 24 periods a day but two
    // and a half working days at 12.
    task.RemainingDuration = 30;
    EXPECT_TRUE(plan->AppendTask(task, false));
    const std::filesystem::path file = folder.path() / "hourly.plan";
    plan->SetDocumentShell(&shell);
    EXPECT_TRUE(plan->OnSaveDocument(file));
    return file;
  }
  // Hands back the document even when opening fails, so that a test can read its load result;
  // success is kept in the opened member. The prompt is installed before the document is made.
  std::unique_ptr<CBrenmoDoc> Open(const std::filesystem::path& file) {
    test.Context().SetPrompt(prompt);
    auto document = test.MakeDocument();
    document->SetDocumentShell(&shell);
    document->SetOpenedAsCopy(true);
    opened = document->OnOpenDocument(file);
    return document;
  }

  DocumentTestContext test;
  FakeDocumentShell shell;
  TempDir folder;
  // Shared between the fixture and the context, so the tests can read what was asked after the
  // document has used it.
  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
  bool opened = false;
};

// Choice 1 is hours, the unit the file already has. The duration therefore stays at 30, and only
// the 08:00 start of the day is reset to midnight.
TEST_F(PlanningUnitLoading, AnsweredHoursOpensWithItsPeriodsAndDurationsAsSaved) {
  const auto file = SaveHourlyPlan();
  prompt->ScriptChoice({1});
  auto plan = Open(file);
  ASSERT_TRUE(opened) << plan->GetLastLoadResult().failure;
  // Stops the test here if no question came, since the next lines index the first one.
  ASSERT_EQ(prompt->Choices().size(), 1U);
  EXPECT_EQ(prompt->Choices()[0].dialogId, kPlanningUnitConversionDialog);
  EXPECT_EQ(prompt->Choices()[0].groups[0].selected, 0) << "the question opens on Days";
  EXPECT_EQ(plan->GetSubUnitsPerDay(), 24);
  EXPECT_EQ(plan->GetDates().Settings().nStartTimeMinutes, 0);
  EXPECT_EQ(plan->GetTask(0)->RemainingDuration, 30);
}

// Choice 0 is days. 30 / 8 gives 3, and the remaining 6 hours are dropped, not rounded up.
TEST_F(PlanningUnitLoading, AnsweredDaysConvertsTheDurations) {
  const auto file = SaveHourlyPlan();
  prompt->ScriptChoice({0});
  auto plan = Open(file);
  ASSERT_TRUE(opened) << plan->GetLastLoadResult().failure;
  EXPECT_EQ(plan->GetSubUnitsPerDay(), 1);
  EXPECT_EQ(plan->GetTask(0)->RemainingDuration, 3) << "30 hours of 8-hour days";
}

// Cancel must not leave a half-converted plan looking open: the open returns false, the document
// is marked as failed, and both the stored failure and the last message shown contain the path.
TEST_F(PlanningUnitLoading, CancelEndsTheOpenNamingTheFile) {
  const auto file = SaveHourlyPlan();
  prompt->ScriptCancel();
  auto plan = Open(file);
  EXPECT_FALSE(opened);
  EXPECT_TRUE(plan->IsLoadFailed());
  const std::string failure = plan->GetLastLoadResult().failure;
  EXPECT_NE(failure.find("were not converted"), std::string::npos) << failure;
  EXPECT_NE(failure.find(file.string()), std::string::npos) << failure;
  ASSERT_FALSE(prompt->Messages().empty());
  EXPECT_NE(prompt->Messages().back().text.find(file.string()), std::string::npos);
}

// 12 is not a size that can be kept, and its periods divide the working day: 30 is 2 x 12 with 6
// left over. Only a rest above 6 would add a third day.
TEST_F(PlanningUnitLoading, TwelvePeriodsADayAnsweredDaysOpensConverted) {
  const auto file = SaveHourlyPlan(12);
  prompt->ScriptChoice({0});
  auto plan = Open(file);
  ASSERT_TRUE(opened) << plan->GetLastLoadResult().failure;
  EXPECT_EQ(plan->GetSubUnitsPerDay(), 1);
  EXPECT_EQ(plan->GetTask(0)->RemainingDuration, 2) << "2 days; 6 of 12 periods is not more than half a day";
}

// The default answer differs from the preselected button, which is Days even for an hourly plan.
// It keeps hours for 24 and quarter hours for 96, falls back to days for other sizes, and answers
// OK so that the open goes on.
TEST_F(PlanningUnitLoading, WithoutAUserThePlanKeepsItsOwnUnitElseDays) {
  EXPECT_EQ(DefaultChoiceAnswer(MakePlanningUnitQuestion(24)).selections[0], 1);
  EXPECT_EQ(DefaultChoiceAnswer(MakePlanningUnitQuestion(96)).selections[0], 2);
  EXPECT_EQ(DefaultChoiceAnswer(MakePlanningUnitQuestion(12)).selections[0], 0);
  EXPECT_EQ(DefaultChoiceAnswer(MakePlanningUnitQuestion(12)).result, kChoicePromptOk);
}

}  // namespace

}  // namespace quel
