// The final checks of a Microsoft Project import: the repairs, the three
// scheduling-problem lists, what each option does and what it logs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_services/data_date/data_date_rules.h"
#include "document/plan_settings.h"
#include "exchange/msproject/msp_import_checks.h"
#include "exchange/msproject/msp_sanity_checks.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"

namespace quel {
namespace {

// The tests count in plain day numbers around this one: 99 is the last day before the data date.
constexpr int kSanityDataDate = 100;
constexpr int kSanityTextType = 1;
constexpr int kSanityStartType = 2;
constexpr int kSanityFinishType = 3;
// The rule line that opens the first check's log entries. The second check's line is one dash
// shorter, so the two can't share a constant.
const std::string kDashes61(61, '-');

// Gives each test a plan with a fixed data date and a scripted prompt. Checks are called directly
// as List then Apply, or through RunMspSanityDialogs, which takes its answers from the script.
class MspSanity : public ::testing::Test {
 protected:
  MspSanity() : prompt_(std::make_shared<XerScriptedPrompt>()), plan_(test_.MakeNewPlan()) {
    test_.Context().SetPrompt(prompt_);
    SetPlanDataDate(*plan_, kSanityDataDate);
  }
  // Starts from the plan's default task and returns the stored record, not the local copy, so what
  // a test sets on the result reaches the plan.
  CTask& Add(const std::string& id, const std::string& description, int duration = 5) {
    CTask task = plan_->GetRecords().GetDefaultTask();
    task.ID = id;
    task.Description = description;
    task.OriginalDuration = task.RemainingDuration = duration;
    EXPECT_TRUE(plan_->AppendTask(task, false));
    return *plan_->GetTask(plan_->GetTaskCount() - 1);
  }
  // Stores a date in the user field that an import would have filled. The field is found by its
  // resource string, and its type has to fit a start or a finish.
  void Imported(CTask& task, unsigned int nameId, int date) {
    const bool finish = nameId == kStrImportedEarlyFinish || nameId == kStrImportedLateFinish;
    plan_->SetTaskUserFieldIntByName(task, LoadResString(nameId), finish ? kSanityFinishType : kSanityStartType, date);
  }
  std::string Date(int date) const { return plan_->FormatDate(date, false); }
  std::string Duration(int units) const { return plan_->FormatDuration(units, false); }
  int DataDate() const { return plan_->PlanInfo().TimeNow; }

  // Has to stay declared before plan_: members are built in this order, and the plan is made from
  // this context.
  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::vector<std::string> log_;
};

TEST_F(MspSanity, ActualsOnOrAfterTheDataDateAreListedWithTheirDates) {
  // A start of 90 lies before the data date of 100, so this task must not be listed.
  Add("B", "Beta").ActualStart = 90;
  CTask& alpha = Add("A", "Alpha");
  // A date equal to the data date counts as too late, which is the edge this value tests.
  alpha.ActualStart = kSanityDataDate;
  alpha.ActualFinish = kSanityDataDate + 3;
  Add("C", "Gamma").ActualFinish = kSanityDataDate + 1;
  const MspSanityList list = MspSanityCheck1::List(*plan_);
  ASSERT_EQ(list.size(), 2U);
  // One line per task, with every offending date in it; Gamma has only a finish and shows no
  // start.
  EXPECT_EQ(list[0].text, "A - Alpha  " + Date(100) + "AS  " + Date(103) + "AF");
  // The entry keeps the task's plan index. Alpha was added second, so its index is 1 although it
  // comes first in the list.
  EXPECT_EQ(list[0].task, 1);
  EXPECT_EQ(list[1].text, "C - Gamma  " + Date(101) + "AF");
}

TEST_F(MspSanity, OptionOneMovesBothActualsBeforeTheDataDate) {
  CTask& alpha = Add("A", "Alpha");
  alpha.ActualStart = 102;
  alpha.ActualFinish = 104;
  // The option is an index from 0, while the log speaks of option 1. Apply works on the list it is
  // given, so List has to run first.
  MspSanityCheck1::Apply(*plan_, MspSanityCheck1::List(*plan_), 0, log_);
  // Both dates land on 100 - 1 = 99. The two days between start and finish are not kept.
  EXPECT_EQ(plan_->GetTask(0)->ActualStart, 99);
  EXPECT_EQ(plan_->GetTask(0)->ActualFinish, 99);
  const std::vector<std::string> expected{
      kDashes61, "Task(s) found that have been marked as complete after the Data Date",
      "Option 1 selected - Move task actual dates back before the Data Date",
      "A - Alpha, AS adjusted from " + Date(102) + " to " + Date(99),
      "A - Alpha, AF adjusted from " + Date(104) + " to " + Date(99)};
  EXPECT_EQ(log_, expected);
}

TEST_F(MspSanity, OptionTwoRemovesTheActuals) {
  CTask& alpha = Add("A", "Alpha");
  alpha.ActualStart = 102;
  MspSanityCheck1::Apply(*plan_, MspSanityCheck1::List(*plan_), 1, log_);
  EXPECT_EQ(plan_->GetTask(0)->ActualStart, 0);
  // Three heading lines come before the first change, so the entry for the task is at index 3.
  ASSERT_EQ(log_.size(), 4U);
  EXPECT_EQ(log_[3], "A - Alpha, AS[" + Date(102) + "] removed");
}

TEST_F(MspSanity, OptionThreeMovesTheDataDatePastTheLatestActual) {
  // The latest date is sought over starts and finishes of all listed tasks: 110 here against
  // Beta's finish of 120, so the data date becomes 120 + 1 = 121.
  Add("A", "Alpha").ActualStart = kSanityDataDate + 10;
  CTask& beta = Add("B", "Beta");
  beta.ActualStart = 50;
  beta.ActualFinish = kSanityDataDate + 20;
  MspSanityCheck1::Apply(*plan_, MspSanityCheck1::List(*plan_), 2, log_);
  EXPECT_EQ(DataDate(), kSanityDataDate + 21);
  ASSERT_GE(log_.size(), 2U);
  EXPECT_EQ(log_[log_.size() - 2], "Latest actual date is B - Beta, AF[" + Date(120) + "]");
  EXPECT_EQ(log_.back(), "Data Date adjusted to " + Date(121));
}

// The imported late dates decide which tasks are listed and are the dates shown, while the early
// dates become the actuals.
TEST_F(MspSanity, PastTasksWithoutActualsTakeTheImportedEarlyDates) {
  CTask& a = Add("A", "Alpha");
  Imported(a, kStrImportedLateStart, 96);
  Imported(a, kStrImportedLateFinish, 98);
  Imported(a, kStrImportedEarlyStart, 94);
  Imported(a, kStrImportedEarlyFinish, 97);
  // Its early start is not before the data date: the finish is its start.
  CTask& b = Add("B", "Beta");
  // The late start of 95 puts Beta in the list. Its early start of 100 is not before the data
  // date, so the early finish of 99 serves as both start and finish.
  Imported(b, kStrImportedLateStart, 95);
  Imported(b, kStrImportedEarlyStart, 100);
  Imported(b, kStrImportedEarlyFinish, 99);
  CTask& future = Add("F", "Future");
  // A late start after the data date means the task is not yet due, so it stays off the list.
  Imported(future, kStrImportedLateStart, 110);
  const MspSanityList list = MspSanityCheck2::List(*plan_);
  ASSERT_EQ(list.size(), 2U);
  // The list shows 96 and 98, the late dates, although applying the option stores 94 and 97.
  EXPECT_EQ(list[0].text, "A - Alpha  " + Date(96) + "AS  " + Date(98) + "AF");
  MspSanityCheck2::Apply(*plan_, list, 0, log_);
  EXPECT_EQ(plan_->GetTask(0)->ActualStart, 94);
  EXPECT_EQ(plan_->GetTask(0)->ActualFinish, 97);
  // A task that received an actual finish has no work left.
  EXPECT_EQ(plan_->GetTask(0)->RemainingDuration, 0);
  EXPECT_EQ(plan_->GetTask(1)->ActualStart, 99);
  EXPECT_EQ(plan_->GetTask(1)->ActualFinish, 99);
  EXPECT_EQ(log_[0], std::string(60, '-'));
  EXPECT_EQ(log_[3], "A - Alpha, AS set to " + Date(94));
  EXPECT_EQ(log_[4], "A - Alpha, AF set to " + Date(97));
}

// A task without an imported early finish is started but not finished, so its remaining duration
// must not drop to zero.
TEST_F(MspSanity, AnImportedEarlyFinishOfNoDateSetsNothing) {
  CTask& a = Add("A", "Alpha", 7);
  Imported(a, kStrImportedLateStart, 96);
  Imported(a, kStrImportedEarlyStart, 95);
  MspSanityCheck2::Apply(*plan_, MspSanityCheck2::List(*plan_), 0, log_);
  EXPECT_EQ(plan_->GetTask(0)->ActualStart, 95);
  EXPECT_EQ(plan_->GetTask(0)->ActualFinish, 0);
  EXPECT_EQ(plan_->GetTask(0)->RemainingDuration, 7) << "the remaining duration stays";
}

TEST_F(MspSanity, OptionTwoOfTheSecondCheckChangesNothing) {
  CTask& a = Add("A", "Alpha");
  Imported(a, kStrImportedLateStart, 96);
  Imported(a, kStrImportedEarlyStart, 95);
  MspSanityCheck2::Apply(*plan_, MspSanityCheck2::List(*plan_), 1, log_);
  EXPECT_EQ(plan_->GetTask(0)->ActualStart, 0);
  // The three heading lines are logged even when the option leaves the tasks alone, so the log
  // still shows the user's choice.
  EXPECT_EQ(log_.size(), 3U);
}

TEST_F(MspSanity, ImportedDatesThatAreNotDatesReadAsNone) {
  CTask& a = Add("A", "Alpha");
  // Puts text under the names that normally hold dates. Reading it must give no date, not an error
  // or a listed task.
  plan_->SetTaskUserFieldTextByName(a, LoadResString(kStrImportedLateStart), kSanityTextType, "soon", false);
  plan_->SetTaskUserFieldTextByName(a, LoadResString(kStrImportedLateFinish), kSanityTextType, "later", false);
  EXPECT_TRUE(MspSanityCheck2::List(*plan_).empty());
}

TEST_F(MspSanity, StartedTasksWhoseFinishDiffersHaveTheirRemainingDurationsAdjusted) {
  CTask& a = Add("A", "Alpha", 10);
  a.ActualStart = 95;
  a.RemainingDuration = 3;
  // A finished task and a milestone are added beside the started one; neither has a remaining
  // duration to adjust, so both must stay off the list.
  CTask& done = Add("D", "Done", 4);
  done.ActualStart = 90;
  done.ActualFinish = 93;
  CTask& milestone = Add("M", "Mark", 0);
  milestone.TaskType = kTaskStartMilestone;
  milestone.ActualStart = 95;
  // Every task gets the same early finish, so the two left out are left out for their state and
  // not for a missing date.
  for (int t = 0; t < plan_->GetTaskCount(); ++t) Imported(*plan_->GetTask(t), kStrImportedEarlyFinish, 130);
  const MspSanityList list = MspSanityCheck3::List(*plan_);
  ASSERT_EQ(list.size(), 1U);
  EXPECT_EQ(list[0].text, "A - Alpha   MSP Remaining Duration = " + Duration(3));
  // The expected value is the working time from the data date to the imported finish on the task's
  // own calendar, worked out before Apply so the change can't influence it.
  const int expected = plan_->CountTaskWorkingSubUnits(*plan_->GetTask(0), kSanityDataDate, 130, true);
  MspSanityCheck3::Apply(*plan_, list, 0, log_);
  EXPECT_EQ(plan_->GetTask(0)->RemainingDuration, expected);
  EXPECT_EQ(log_.back(), "A - Alpha, RDUR adjusted from " + Duration(3) + " to " + Duration(expected));
  EXPECT_EQ(log_[1], "Task(s) found that may need their remaining durations altered");
}

TEST_F(MspSanity, DialogsComeInOrderAndAnEmptyOneIsNotShown) {
  Add("A", "Alpha").ActualStart = 105;
  CTask& b = Add("B", "Beta");
  Imported(b, kStrImportedLateStart, 96);
  Imported(b, kStrImportedEarlyStart, 95);
  // Answers are used in the order they are scripted: the first option for the first dialog, then
  // the second option for the second.
  prompt_->ScriptChoice({0});
  prompt_->ScriptChoice({1});
  RunMspSanityDialogs(test_.Context(), *plan_, log_);
  // Only two dialogs appear for three checks. Neither task has an imported early finish, so the
  // third list is empty and asks nothing.
  ASSERT_EQ(prompt_->Choices().size(), 2U);
  EXPECT_EQ(prompt_->Choices()[0].dialogId, kMspSanityDialog1);
  EXPECT_EQ(prompt_->Choices()[0].caption, "Scheduling problems");
  EXPECT_EQ(prompt_->Choices()[1].dialogId, kMspSanityDialog2);
  EXPECT_EQ(plan_->GetTask(0)->ActualStart, 99);
}

TEST_F(MspSanity, OkWithoutAnOptionAsksAgainAndCancelChangesNothing) {
  Add("A", "Alpha").ActualStart = 105;
  // An index of -1 stands for OK with nothing chosen. The message follows and the same dialog
  // comes up again, which is then cancelled.
  prompt_->ScriptChoice({-1});
  prompt_->ScriptCancel();
  RunMspSanityDialogs(test_.Context(), *plan_, log_);
  ASSERT_EQ(prompt_->Messages().size(), 1U);
  EXPECT_EQ(prompt_->Messages()[0].text, "Please select an option.");
  EXPECT_EQ(prompt_->Choices().size(), 2U);
  EXPECT_EQ(plan_->GetTask(0)->ActualStart, 105);
  // A cancelled dialog writes no heading lines either, unlike an option that changes nothing.
  EXPECT_TRUE(log_.empty());
}

TEST_F(MspSanity, MilestonesWithLogicPredecessorsFinishAndLagsFollowTheSuccessor) {
  // The tasks get the indices 0 to 3 in this order, which the link calls below rely on.
  Add("P", "Parent").TaskType = kTaskSummary;
  Add("S", "Start", 0).TaskType = kTaskStartMilestone;
  Add("W", "Work");
  Add("F", "Linked", 0).TaskType = kTaskStartMilestone;
  ASSERT_TRUE(plan_->AddParentChildLinks(0, 1));
  // Links the work task to the second milestone, the only logic link in the plan. The first
  // milestone has just its summary link and must keep its type.
  ASSERT_TRUE(plan_->AddLink(2, 3, 0, 0, false));
  RepairMspImportedPlan(*plan_, log_);
  EXPECT_EQ(plan_->GetTask(1)->TaskType, kTaskStartMilestone) << "only a summary link";
  EXPECT_EQ(plan_->GetTask(3)->TaskType, kTaskFinishMilestone);
  const PlanScheduleOptions& options = plan_->Settings().options;
  for (int code : {options.SSLinkCalType, options.SFLinkCalType, options.FSLinkCalType, options.FFLinkCalType})
    EXPECT_EQ(code, -2);
  EXPECT_TRUE(log_.empty()) << "no loop, no warning";
}

TEST_F(MspSanity, TwoSeparateLoopsLoseOneLinkEachWithOneWarning) {
  for (const char* id : {"A", "B", "C", "D"}) Add(id, id);
  for (const auto& [from, to] : {std::pair{0, 1}, {1, 0}, {2, 3}, {3, 2}}) {
    plan_->AddImportedLinkHalf(to, from, 0, 2, false, 0.0);
    plan_->AddImportedLinkHalf(from, to, 0, 2, true, 0.0);
  }
  ASSERT_TRUE(plan_->FinishImportedLinks(false));
  int before = 0;
  for (int t = 0; t < 4; ++t) before += plan_->GetTask(t)->PredecessorCount;
  // Makes sure all four links are in place, so the two counted afterwards are the result of the
  // repair.
  ASSERT_EQ(before, 4);
  RepairMspImportedPlan(*plan_, log_);
  int after = 0;
  for (int t = 0; t < 4; ++t) after += plan_->GetTask(t)->PredecessorCount;
  EXPECT_EQ(after, 2);
  // One warning covers both loops. Its wording differs from the entry FinalChecks logs, so the two
  // texts can't be swapped.
  EXPECT_EQ(log_, std::vector<std::string>{"WARNING: A logical loop was detected and deleted"});
}

}  // namespace
}  // namespace quel
