// A script's duration put on the sample plan takes the value its text reads
// as without building the text: for every display form, kind of task and
// value, the outcome (result, error text, the task's durations and dates,
// the plan's modified flag) is the one the text gives.
#include <gtest/gtest.h>

#include <string>

#include "automation/binding/ccom_helper.h"
#include "document/plan_settings.h"
#include "model/dates/duration_text.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/automation/tasks/sample_plan_fixture.h"

namespace quel {
namespace {

using DurationPutTest = SamplePlanAutomationTest;

// All that a put can be seen to change, gathered so that two ways of putting can be compared at
// once. The defaulted equality covers every member, so one added here is compared without further
// work, but it must be added to the printing below too.
struct PutOutcome {
  int result = 0;
  std::string error;
  int original = 0;
  int remaining = 0;
  int start = 0;
  int finish = 0;
  bool modified = false;
  bool operator==(const PutOutcome&) const = default;
};

// GoogleTest prints both sides of a failed comparison through this operator, which it finds
// because it stands in the same namespace as the struct.
std::ostream& operator<<(std::ostream& out, const PutOutcome& o) {
  return out << "result " << o.result << " '" << o.error << "' original " << o.original << " remaining "
             << o.remaining << " start " << o.start << " finish " << o.finish << " modified " << o.modified;
}

TEST_F(DurationPutTest, APutGivesWhatItsTextGivesForEveryFormAndTask) {
  CBrenmoDoc& plan = Document();
  // A normal task, a milestone, a finished task and a summary.
  int normal = -1;
  int milestone = -1;
  int summary = -1;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    if (normal < 0 && task.TaskType == kTaskNormal && task.RemainingDuration > 0) normal = t;
    if (milestone < 0 && IsMilestoneTaskType(task.TaskType)) milestone = t;
    if (summary < 0 && task.TaskType == kTaskSummary) summary = t;
  }
  ASSERT_GE(normal, 0);
  ASSERT_GE(milestone, 0);
  ASSERT_GE(summary, 0);
  int finished = -1;
  // No finished task has to exist in the sample. The next normal task after the first is given its
  // planned dates as actual ones, which makes it finished.
  for (int t = normal + 1; t < plan.GetTaskCount() && finished < 0; ++t)
    if (plan.GetTask(t)->TaskType == kTaskNormal) finished = t;
  ASSERT_GE(finished, 0);
  plan.GetTask(finished)->ActualStart = plan.GetTask(finished)->Start;
  plan.GetTask(finished)->ActualFinish = plan.GetTask(finished)->Finish;

  // Reads the task and the modified flag as they are at the moment of the call, so it has to run
  // before the record is restored and the flag cleared.
  const auto outcome = [&](int task, int result, const std::string& error) {
    const CTask& record = *plan.GetTask(task);
    return PutOutcome{result,          error,        record.OriginalDuration, record.RemainingDuration,
                      record.Start,    record.Finish, plan.IsModified()};
  };
  PlanDisplaySettings& display = plan.Settings().display;
  int compared = 0;
  for (const int unit : {1, 2, 3}) {
    // Bit 1 switches the label on and bit 2 the sub-unit: 0 shows neither, 1 the label, 3 both.
    for (const int form : {0, 1, 3}) {
      for (const int decimals : {0, 2}) {
        display.m_eDurFormat = unit;
        display.m_bDurShowLabel = (form & 1) != 0;
        display.m_bDurShowSubUnit = (form & 2) != 0;
        display.m_nDurDecimals = decimals;
        for (const int task : {normal, milestone, finished, summary}) {
          for (const int field : {task_field::kOriginalDuration, task_field::kRemainingDuration}) {
            // A copy of the whole record, written back after each put, so that both ways start
            // from the same task.
            const CTask before = *plan.GetTask(task);
            // The task's own two durations are among the values, which covers puts that change
            // nothing.
            for (const int value : {0, 1, 3, 7, before.RemainingDuration, before.OriginalDuration, 250}) {
              SCOPED_TRACE(testing::Message() << "unit " << unit << " form " << form << " decimals " << decimals
                                              << " task " << task << " field " << field << " value " << value);
              plan.SetModifiedFlag(false);
              std::string numberError;
              const int byNumber = CCOMHelper::SetFieldDuration(plan, task, field, value, numberError);
              const PutOutcome number = outcome(task, byNumber, numberError);
              *plan.GetTask(task) = before;
              plan.SetModifiedFlag(false);
              std::string textError;
              const int byText =
                  CCOMHelper::SetFieldText(plan, task, field, plan.FormatDuration(value, false), textError);
              // A text in a coarse unit without decimals may not read back as the value it was
              // made from. The numeric put must give the same outcome even then.
              EXPECT_EQ(number, outcome(task, byText, textError));
              *plan.GetTask(task) = before;
              DurationPeriods calendar;
              plan.GetCalendars().GetCalendarHoursAndDays(before.Calendar, calendar.hoursPerDay, calendar.daysPerWeek);
              // Counts the values for which the direct way yields a number, using the hours and
              // days of the task's calendar.
              compared += plan.GetDurationText().WrittenAndReadBack(value, calendar).has_value() ? 1 : 0;
            }
          }
        }
      }
    }
  }
  // The loops make 3 x 3 x 2 x 4 x 2 x 7 = 1008 comparisons. They would also pass if the direct
  // way never gave a value, so at least one must have.
  EXPECT_GT(compared, 0) << "the puts took the number, not the text";
}

}  // namespace
}  // namespace quel
