// The task stream byte for byte (a golden two-task copy), read back whole,
// and refused whole when it is cut short or its counts pass its bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_paste.h"
#include "document/editing/tasks/task_stream.h"
#include "document/editing/undo/undo_list.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "platform/archive.h"
#include "risk/inputs/plan_branch_cuts.h"
#include "tests/document/document_test_context.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// A and B, A linked to B, B with an assignment of resource R1; the axis
// starts in January 2000 and the plan is titled "Golden plan".
std::unique_ptr<CBrenmoDoc> BuildStreamPlan(DocumentTestContext& context) {
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  plan->SetTitle("Golden plan");
  plan->GetDates().Settings().timeAxisStartYear = 2000;
  plan->GetDates().Settings().timeAxisStartMonth = 1;
  for (const char* id : {"A", "B"}) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    task.Description = std::string("Task ") + id;
    task.RemainingDuration = 3;
    EXPECT_TRUE(plan->AppendTask(task, false));
  }
  EXPECT_TRUE(plan->AddLink(0, 1, 2, kLinkFinishToStart, false));
  EXPECT_TRUE(plan->AddResource("R1", "Crane", 1, 10.0, 0, false, false, false));
  CAssignment assignment;
  EXPECT_TRUE(plan->FindResourceIndexById("R1", assignment.Resource));
  assignment.Amount = 2.5;
  EXPECT_TRUE(plan->InsertAssignment(1, assignment, 0));
  return plan;
}

std::string ReadStreamGolden() {
  CFileException error;
  std::optional<CArchive> archive =
      CArchive::OpenForLoading(SourceTreePath("tests/data/clipboard/two_task_copy.bin"), error);
  return archive ? archive->ReadBytes(archive->GetLength()) : std::string();
}

// Pastes `set` of `source` into a fresh plan of BuildStreamPlan's twice: by
// the clipboard's bytes and by a copy straight from its plan (merge and
// de-merge); `check` gets each target and the index of its first pasted task.
template <typename Check>
void PasteThroughStreamBothWays(CBrenmoDoc& source, const std::vector<int>& set, Check check) {
  for (const bool bytes : {true, false}) {
    SCOPED_TRACE(bytes);
    DocumentTestContext context;
    std::unique_ptr<CBrenmoDoc> target = BuildStreamPlan(context);
    TaskStream stream;
    if (bytes)
      ASSERT_TRUE(ReadTaskStream(*target, WriteTaskStream(source, set, false), stream));
    else
      ASSERT_TRUE(CopyTaskStream(*target, source, set, stream));
    const int first = target->GetTaskCount();
    ASSERT_EQ(PasteTaskStream(*target, nullptr, nullptr, first, stream, PlanRecords::kMaxTasks),
              static_cast<int>(set.size()));
    check(*target, first);
  }
}

class TaskStreamTest : public ::testing::Test {
 protected:
  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_ = BuildStreamPlan(context_);
  const std::vector<int> both_{0, 1};
};

TEST_F(TaskStreamTest, TextLengthsBelow255TakeOneByteAndLongerOnesThree) {
  struct LengthCase {
    std::size_t units;
    std::string prefix;  // after the wide marker FF FE FF
  };
  for (const LengthCase& c : {LengthCase{254, std::string("\xFE", 1)}, LengthCase{255, std::string("\xFF\xFF\x00", 3)}}) {
    CArchive archive = CArchive::ForStoring();
    archive.WriteString(std::string(c.units, 'x'));
    const std::string bytes = archive.TakeBuffer();
    EXPECT_EQ(bytes.substr(0, 3), "\xFF\xFE\xFF") << c.units;
    EXPECT_EQ(bytes.substr(3, c.prefix.size()), c.prefix) << c.units;
    EXPECT_EQ(bytes.size(), 3 + c.prefix.size() + 2 * c.units) << c.units;
  }
}

// The stream's planning units after its last item, in the same archive form.
std::string PlanningUnitsTrailer(int unitsPerDay, int minutesPerUnit) {
  CArchive archive = CArchive::ForStoring();
  archive.WriteString(kPlanningUnitsMark);
  archive.WriteInt32(unitsPerDay);
  archive.WriteInt32(minutesPerUnit);
  return archive.TakeBuffer();
}

// The golden bytes end with the link mode and title; the planning units
// follow them, so a reader that stops there reads the same stream.
TEST_F(TaskStreamTest, ACopyOfTwoTasksGivesTheGoldenBytesAndThenThePlanningUnits) {
  const std::string golden = ReadStreamGolden();
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(WriteTaskStream(*plan_, both_, false),
            golden + PlanningUnitsTrailer(1, plan_->GetDates().GetMinutesPerSubUnit()));
}

TEST_F(TaskStreamTest, AStreamReadsBackWithPositionsAndResourceIds) {
  TaskStream stream;
  ASSERT_TRUE(ReadTaskStream(*plan_, WriteTaskStream(*plan_, both_, true), stream));
  EXPECT_EQ(stream.calendars, plan_->GetCalendarNames());
  EXPECT_EQ(stream.originYear, 2000);
  EXPECT_EQ(stream.originMonth, 1);
  ASSERT_EQ(stream.tasks.size(), 2U);
  EXPECT_EQ(stream.tasks[0].record.ID, "A");
  EXPECT_EQ(stream.tasks[1].record.Description, "Task B");
  ASSERT_EQ(stream.tasks[0].links.size(), 1U);
  EXPECT_EQ(stream.tasks[0].links[0].Task, 1) << "a link names its task by position";
  EXPECT_EQ(stream.tasks[0].links[0].Lag, 2);
  EXPECT_TRUE(stream.tasks[1].links.empty());
  ASSERT_EQ(stream.tasks[1].assignments.size(), 1U);
  EXPECT_EQ(stream.tasks[1].assignments[0].resourceId, "R1");
  EXPECT_EQ(stream.tasks[1].assignments[0].record.Amount, 2.5);
  EXPECT_EQ(stream.linkMode, kAllLinksMode);
  EXPECT_EQ(stream.title, "Golden plan");
  ASSERT_EQ(stream.linkTexts.size(), 2U);
  EXPECT_EQ(stream.linkTexts[1].second, plan_->GetTaskFieldText(51, *plan_->GetTask(1)));
}

// Cut before its planning units the stream is one of an older writer:
// read, naming no units. Cut anywhere else it is refused whole.
TEST_F(TaskStreamTest, AStreamCutShortAnywhereIsRefusedWhole) {
  const std::size_t trailer = PlanningUnitsTrailer(1, 0).size();
  for (const bool allLinks : {false, true}) {
    const std::string bytes = WriteTaskStream(*plan_, both_, allLinks);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      TaskStream stream;
      const bool older = length == bytes.size() - trailer;
      EXPECT_EQ(ReadTaskStream(*plan_, std::string_view(bytes).substr(0, length), stream), older) << length;
      EXPECT_EQ(stream.tasks.size(), older ? 2U : 0U);
      EXPECT_EQ(stream.subUnitsPerDay, 0);
    }
    // Zeros after the last item, as clipboard memory holds them, say the same.
    TaskStream padded;
    ASSERT_TRUE(ReadTaskStream(*plan_, bytes.substr(0, bytes.size() - trailer) + std::string(64, '\0'), padded));
    EXPECT_EQ(padded.subUnitsPerDay, 0);
    TaskStream whole;
    ASSERT_TRUE(ReadTaskStream(*plan_, bytes, whole));
    EXPECT_EQ(whole.subUnitsPerDay, 1);
  }
}

TEST_F(TaskStreamTest, CountsPastTheBytesAreRefused) {
  const std::string bytes = WriteTaskStream(*plan_, both_, false);
  // The task count follows the calendar count and names.
  CArchive names = CArchive::ForStoring();
  for (const std::string& name : plan_->GetCalendarNames()) names.WriteString(name);
  const std::size_t taskCountAt = 4 + names.GetLength();
  for (const std::size_t at : {std::size_t{0}, taskCountAt}) {
    for (const std::uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu, 100000u}) {
      std::string patched = bytes;
      for (std::size_t i = 0; i < 4; ++i) patched[at + i] = static_cast<char>(count >> (8 * i));
      TaskStream stream;
      EXPECT_FALSE(ReadTaskStream(*plan_, patched, stream)) << at << " " << count;
    }
  }
}

TEST_F(TaskStreamTest, APastePastTheTaskLimitIsRefusedBeforeAnyInsert) {
  TaskStream stream;
  ASSERT_TRUE(ReadTaskStream(*plan_, WriteTaskStream(*plan_, both_, false), stream));
  const int tasks = plan_->GetTaskCount();
  EXPECT_EQ(PasteTaskStream(*plan_, nullptr, nullptr, 0, stream, tasks + 1), 0);
  EXPECT_EQ(plan_->GetTaskCount(), tasks);
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 0);
  ASSERT_EQ(context_.Prompt().Shown().size(), 1U);
  EXPECT_EQ(context_.Prompt().Shown()[0].text, Format(LoadResString(kStrPasteTaskLimit), tasks + 1));
  // At the limit it goes.
  EXPECT_EQ(PasteTaskStream(*plan_, nullptr, nullptr, 0, stream, tasks + 2), 2);
  EXPECT_EQ(plan_->GetTaskCount(), tasks + 2);
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 1);
}

TEST_F(TaskStreamTest, APasteWithoutUndoLeavesTheUndoListAsItWas) {
  TaskStream stream;
  ASSERT_TRUE(ReadTaskStream(*plan_, WriteTaskStream(*plan_, both_, false), stream));
  const int tasks = plan_->GetTaskCount();
  EXPECT_EQ(PasteTaskStream(*plan_, nullptr, nullptr, 0, stream, PlanRecords::kMaxTasks, PasteUndo::kNone), 2);
  EXPECT_EQ(plan_->GetTaskCount(), tasks + 2);
  EXPECT_EQ(plan_->GetUndoHistory().GetUndoCount(), 0);
}

// A task the user set to be ignored arrives not ignored, with the duration
// and nudge it kept aside, by the clipboard's bytes as by a copy straight
// from its plan (merge and de-merge).
TEST_F(TaskStreamTest, AnIgnoredTaskArrivesWithTheDurationAndNudgeItKeptAside) {
  plan_->GetTask(0)->NudgeDate = 40;
  plan_->SetTaskField(0, task_field::kIgnoreTask, plan_->GetTask(0), "Yes", false);
  ASSERT_TRUE(plan_->GetTask(0)->IgnoreTask);
  ASSERT_EQ(plan_->GetTask(0)->RemainingDuration, 0);
  PasteThroughStreamBothWays(*plan_, both_, [](CBrenmoDoc& target, int first) {
    const CTask& pasted = *target.GetTask(first);
    EXPECT_FALSE(pasted.IgnoreTask);
    EXPECT_EQ(pasted.RemainingDuration, 3);
    EXPECT_EQ(pasted.NudgeDate, 40);
  });
  // The plan's own task stays ignored.
  EXPECT_TRUE(plan_->GetTask(0)->IgnoreTask);
}

// A task cut out of the plan by its branch's chosen alternative, and its
// switched-off link, arrive whole: the plan's choice stays with the plan.
TEST_F(TaskStreamTest, ACutBranchTargetArrivesUncutWithItsLinksOn) {
  ASSERT_TRUE(CutBranchTarget(plan_->GetRecords(), 0, 1));
  ASSERT_TRUE(IsBranchCut(*plan_->GetTask(1)));
  ASSERT_EQ(plan_->GetTask(1)->RemainingDuration, 0);
  PasteThroughStreamBothWays(*plan_, both_, [](CBrenmoDoc& target, int first) {
    const CTask& pasted = *target.GetTask(first + 1);
    EXPECT_FALSE(IsBranchCut(pasted));
    EXPECT_EQ(pasted.RemainingDuration, 3);
    const PlanRecords& records = target.GetRecords();
    for (int i = pasted.FirstLink; i < pasted.FirstLink + pasted.PredecessorCount; ++i)
      EXPECT_FALSE(IsLinkSwitchedOff(*records.GetLink(i))) << "the pasted link drives again";
  });
  EXPECT_TRUE(IsBranchCut(*plan_->GetTask(1))) << "the plan's own cut stays";
}

// Two tasks `<prefix>1` -> `<prefix>2`, both on a calendar of the plan's own
// named `calendar` (its last).
std::unique_ptr<CBrenmoDoc> BuildCalendarStreamPlan(DocumentTestContext& context, const std::string& prefix,
                                                    const std::string& calendar) {
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  EXPECT_TRUE(plan->AddCalendar(calendar));
  const int last = static_cast<int>(plan->GetCalendarNames().size()) - 1;
  for (const char* n : {"1", "2"}) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = prefix + n;
    task.RemainingDuration = 2;
    task.Calendar = last;
    EXPECT_TRUE(plan->AppendTask(task, false));
  }
  EXPECT_TRUE(plan->AddLink(0, 1, 0, kLinkFinishToStart, false));
  return plan;
}

// Streams pasted together each keep their own calendars by name and their
// links among their own tasks.
TEST(TaskStreamsPaste, EachStreamKeepsItsCalendarsAndItsLinks) {
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> night = BuildCalendarStreamPlan(context, "N", "Night");
  std::unique_ptr<CBrenmoDoc> day = BuildCalendarStreamPlan(context, "D", "Day");
  std::unique_ptr<CBrenmoDoc> target = context.MakeNewPlan();
  ASSERT_TRUE(target->AddCalendar("Day"));
  ASSERT_TRUE(target->AddCalendar("Night"));
  const std::vector<int> both{0, 1};
  std::vector<TaskStream> streams(2);
  ASSERT_TRUE(ReadTaskStream(*target, WriteTaskStream(*night, both, false), streams[0]));
  ASSERT_TRUE(ReadTaskStream(*target, WriteTaskStream(*day, both, false), streams[1]));
  ASSERT_EQ(PasteTaskStreams(*target, nullptr, nullptr, 0, streams, PlanRecords::kMaxTasks), 4);
  const std::vector<std::string> names = target->GetCalendarNames();
  struct Expected {
    const char* id;
    const char* calendar;
    const char* preceding;
  };
  for (const Expected& e : {Expected{"N1", "Night", ""}, Expected{"N2", "Night", "N1"}, Expected{"D1", "Day", ""},
                            Expected{"D2", "Day", "D1"}}) {
    int index = -1;
    ASSERT_TRUE(target->FindTaskIndexById(e.id, index)) << e.id;
    const CTask& task = *target->GetTask(index);
    EXPECT_EQ(names.at(static_cast<std::size_t>(task.Calendar)), e.calendar) << e.id;
    EXPECT_EQ(target->GetTaskFieldText(task_field::kPrecedingTasks, task), e.preceding) << e.id;
  }
  EXPECT_EQ(target->GetUndoHistory().GetUndoCount(), 1);
}

}  // namespace
}  // namespace quel
