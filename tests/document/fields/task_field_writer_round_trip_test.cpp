// Writing back the text the field reader shows changes nothing: the plan
// after a time analysis, every task's field text written back with
// messages on, each write returning 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/fields/task_field_ids.h"
#include "tests/document/fields/task_field_writer_fixture.h"

namespace quel {

namespace {

// The text the percent complete method field shows for PercentCompleteDefinition 1. SetUp asserts
// it, so a changed title stops each test of this fixture before its body runs.
constexpr const char* kCalculated1Title = "Calculated1 (remaining duration/original duration)";

// A plan of four tasks with differing settings: summary s over a and b, a linked finish to start
// to b, and c on its own without a parent. A failed assertion in SetUp skips the test body, so the
// round trips run only on a plan that was built and analysed as expected.
class FieldRoundTrip : public TaskFieldWriterTest {
 protected:
  void SetUp() override {
    s = Add("S100", 0);
    a = Add("A100", 5);
    b = Add("B100", 3);
    c = Add("C100", 2);
    ASSERT_TRUE(document->AddParentChildLinks(s, a));
    ASSERT_TRUE(document->AddParentChildLinks(s, b));
    ASSERT_TRUE(document->AddLink(a, b, 0, kLinkFinishToStart, false));
    document->UpdateSummaryType(s);
    CTask& dig = Task(a);
    dig.Description = "Dig";
    // The durations agree with the percentage set below: 3 of 5 remaining is 40 percent done,
    // which is what method 1 calculates.
    dig.OriginalDuration = 5;
    dig.RemainingDuration = 3;
    dig.ActualStart = Day("04/03/2024");
    dig.InterimActStart = dig.ActualStart;
    dig.PercentCompleteDefinition = 1;
    dig.PercentComplete = 40.0;
    dig.EnteredPercentComplete = 40.0;
    dig.Priority = 70;
    CTask& pour = Task(b);
    pour.Description = "Pour";
    pour.OriginalDuration = 3;
    pour.PercentCompleteDefinition = 0;
    pour.CanStretch = 0;
    CTask& clean = Task(c);
    // No calendar, so the calendar field is also written back for a task that has none.
    clean.Calendar = -1;
    clean.OriginalDuration = 4;
    clean.PercentCompleteDefinition = 0;
    clean.PercentComplete = 25.0;
    clean.EnteredPercentComplete = 25.0;
    clean.CanStretch = 2;
    clean.AlwaysCritical = true;
    ASSERT_EQ(document->RunTimeAnalysis(0, 0), 0);
    ASSERT_EQ(Read(task_field::kPercentComplete, a), "40.00%");
    ASSERT_EQ(Read(task_field::kPercentCompleteMethod, a), kCalculated1Title);
  }

  // Handles one field at a time: copies the plan's tasks, reads the text, writes it back and
  // compares each task with its copy. With the four tasks of SetUp and eleven fields that is 44
  // comparisons. Fresh copies for each field pin a change to the write that made it, and comparing
  // the other tasks catches side effects on parents or successors.
  void ExpectRoundTrip(int task, const std::vector<int>& fields) {
    for (const int field : fields) {
      std::vector<CTask> before;
      for (int t = 0; t < document->GetTaskCount(); ++t) before.push_back(Task(t));
      const int links = document->GetRecords().GetLinkCount();
      const std::string text = Read(field, task);
      EXPECT_EQ(Write(task, field, text, true), 0) << Task(task).ID << " field " << field << " \"" << text << '"';
      EXPECT_EQ(Read(field, task), text) << Task(task).ID << " field " << field;
      for (int t = 0; t < document->GetTaskCount(); ++t)
        EXPECT_TRUE(Task(t).Equals(before[static_cast<std::size_t>(t)]))
            << "task " << Task(t).ID << " after " << Task(task).ID << " field " << field;
      EXPECT_EQ(document->GetRecords().GetLinkCount(), links);
    }
    // The writes ran with messages on, so a question or warning raised by one of them would be
    // recorded here.
    EXPECT_TRUE(test.Prompt().Shown().empty());
  }

  int s = -1;
  int a = -1;
  int b = -1;
  int c = -1;
};

TEST_F(FieldRoundTrip, TasksTakeBackTheirOwnTexts) {
  const std::vector<int> fields = {task_field::kId, task_field::kDescription, task_field::kTaskType,
                                   task_field::kCalendar, task_field::kParentTask, task_field::kPercentComplete,
                                   task_field::kActualStart, task_field::kActualFinish, task_field::kPriority,
                                   task_field::kPercentCompleteMethod, task_field::kCanStretch};
  ExpectRoundTrip(a, fields);
  ExpectRoundTrip(b, fields);
  ExpectRoundTrip(c, fields);
}

// A summary's type, progress dates and stretch setting cannot be written
// at all; the fields a summary takes come back unchanged.
TEST_F(FieldRoundTrip, SummaryTakesBackTheFieldsItAccepts) {
  ExpectRoundTrip(s, {task_field::kId, task_field::kDescription, task_field::kCalendar,
                      task_field::kParentTask, task_field::kPriority, task_field::kPercentCompleteMethod});
}

}  // namespace

}  // namespace quel
