// The application's "Show milestone start and finish dates" option: a new
// plan takes it from the profile, the Options dialog hands a change to the
// open plans, and a start milestone's finish dates read or stay empty.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "document/fields/task_field_reader.h"
#include "document/show_milestone_dates_option.h"
#include "model/fields/task_schedule_fields.h"
#include "tests/document/document_test_context.h"
#include "tests/document/editing/task_edit_test_support.h"

namespace quel {

namespace {

// Follows the option from its text in the profile through a new plan's field reader to the finish
// date that a start milestone shows. The plan reads the profile when it is made, so a test writes
// the value first and creates the plan afterwards. A plan that is already open gets a change
// through SetShowMilestoneDates instead, which also has to refresh its views without marking the
// plan as modified.
constexpr int kEarlyStartField = 16;
constexpr int kEarlyFinishField = 17;
// The option matters in this mode. With mode 0 the finish reads even when the option is off, and
// the first test uses that as its reference.
constexpr int kMilestoneMode = 1;

// A start milestone at the plan's data date.
int AddStartMilestone(CBrenmoDoc& document) {
  // A negative index means that no task was added. EXPECT reports it, as ASSERT cannot be used in
  // a function returning int.
  const int index = document.AppendNewTask(false);
  EXPECT_GE(index, 0);
  CTask& task = *document.GetTask(index);
  task.TaskType = kTaskStartMilestone;
  // The finish lies one below the start, so 3999 in a result can only have come from the finish.
  task.EarlyStart = task.Start = 4000;
  task.EarlyFinish = task.Finish = 3999;
  return index;
}

std::string Text(const CBrenmoDoc& document, int field, int task, int milestoneMode = kMilestoneMode) {
  return document.GetTaskFieldText(field, *document.GetTask(task), -1, -1, false, 0, milestoneMode);
}

TEST(ShowMilestoneDatesOption, ANewPlanTakesTheProfileValue) {
  struct Case {
    std::optional<std::string> stored;  // none: no value
    bool shown;
  };
  // Only the word TRUE turns the option on, here in three spellings of upper and lower case. A
  // leading space, "1" and "yes" leave it off, as does a missing value.
  const Case cases[] = {
      {"TRUE", true}, {"true", true}, {"True", true}, {"FALSE", false}, {"", false},
      {"1", false},   {"yes", false}, {" TRUE", false}, {std::nullopt, false},
  };
  for (const Case& c : cases) {
    const std::string name = c.stored.value_or("(none)");
    DocumentTestContext context;
    if (c.stored) {
      ASSERT_TRUE(context.GetProfile().WriteProfileString("Options", "ShowMilestoneDates", *c.stored));
    }
    EXPECT_EQ(ReadShowMilestoneDatesOption(&context.GetProfile()), c.shown) << name;
    auto document = context.MakeNewPlan();
    EXPECT_EQ(document->GetFieldReader().GetShowMilestoneDates(), c.shown) << name;

    const int task = AddStartMilestone(*document);
    // Reads the finish in mode 0 first and requires it to be non-empty. Otherwise a hidden and a
    // shown date could both be empty and compare equal.
    const std::string finish = Text(*document, kEarlyFinishField, task, 0);
    ASSERT_FALSE(finish.empty()) << name;
    EXPECT_EQ(Text(*document, kEarlyFinishField, task), c.shown ? finish : std::string()) << name;
    EXPECT_EQ(document->GetTaskDateField(kEarlyFinishField, *document->GetTask(task), false, kMilestoneMode),
              c.shown ? 3999 : 0)
        << name;
    // The milestone's own date reads either way.
    EXPECT_FALSE(Text(*document, kEarlyStartField, task).empty()) << name;
  }
}

TEST(ShowMilestoneDatesOption, AnIntegerValueOrNoProfileLeavesItOff) {
  DocumentTestContext context;
  // The number 1 is not the word TRUE, so a value written as an integer leaves the option off.
  ASSERT_TRUE(context.GetProfile().WriteProfileInt("Options", "ShowMilestoneDates", 1));
  EXPECT_FALSE(ReadShowMilestoneDatesOption(&context.GetProfile()));
  EXPECT_FALSE(context.MakeNewPlan()->GetFieldReader().GetShowMilestoneDates());

  // Without a profile, reading gives false and writing reports failure.
  EXPECT_FALSE(ReadShowMilestoneDatesOption(nullptr));
  EXPECT_FALSE(WriteShowMilestoneDatesOption(nullptr, true));
  context.DropProfile();
  EXPECT_FALSE(context.MakeNewPlan()->GetFieldReader().GetShowMilestoneDates());
}

TEST(ShowMilestoneDatesOption, WrittenAsTheDialogsYesNoText) {
  DocumentTestContext context;
  // The second round has to overwrite the TRUE stored by the first, so both directions of the
  // change are covered.
  for (const bool show : {true, false}) {
    ASSERT_TRUE(WriteShowMilestoneDatesOption(&context.GetProfile(), show));
    EXPECT_EQ(context.GetProfile().GetProfileString("Options", "ShowMilestoneDates"), show ? "TRUE" : "FALSE");
    EXPECT_EQ(ReadShowMilestoneDatesOption(&context.GetProfile()), show);
    EXPECT_EQ(context.MakeNewPlan()->GetFieldReader().GetShowMilestoneDates(), show);
  }
}

TEST(ShowMilestoneDatesOption, AChangeReachesAnOpenPlanAndRefreshesItsViews) {
  DocumentTestContext context;
  auto document = context.MakeNewPlan();
  const int task = AddStartMilestone(*document);
  RecordingTaskListView view;
  document->AddView(&view);

  ASSERT_TRUE(Text(*document, kEarlyFinishField, task).empty());
  // Taken before the first change and compared after the last, so it does not matter whether
  // adding the milestone already marked the plan as modified.
  const bool modified = document->IsModified();
  document->SetShowMilestoneDates(true);
  EXPECT_FALSE(Text(*document, kEarlyFinishField, task).empty());
  EXPECT_EQ(view.hints, std::vector<int>{kHintGeneral});
  // The same value again changes nothing and repaints nothing.
  document->SetShowMilestoneDates(true);
  EXPECT_EQ(view.hints.size(), 1U);
  document->SetShowMilestoneDates(false);
  EXPECT_TRUE(Text(*document, kEarlyFinishField, task).empty());
  EXPECT_EQ(view.hints.size(), 2U);
  // The plan was given a plain pointer to the view, and the view is destroyed first at the end of
  // the test, so it is taken out here.
  document->RemoveView(&view);
  // A program-wide option, not a change of the plan.
  EXPECT_EQ(document->IsModified(), modified);
}

}  // namespace

}  // namespace quel
