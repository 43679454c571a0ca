// The program's template plan: a plan made from it gives new tasks its
// "Standard" calendar, so they do not work at weekends.
#include <gtest/gtest.h>

#include <memory>

#include "document/brenmo_doc.h"
#include "document/files/new_plan_template.h"
#include "document/plan_settings.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

TEST(NewPlanTemplate, APlanFromTheTemplateSchedulesNewTasksOnTheStandardWeek) {
  DocumentTestContext test;
  TempDir folder;
  const std::filesystem::path path = folder.path() / "New Plan.plan";
  ASSERT_TRUE(WriteNewPlanTemplate(test.Context(), path)) << test.Context().m_strLastError;

  CBrenmoDoc plan(test.Context());
  ASSERT_TRUE(plan.OnOpenDocument(path));
  const int standard = plan.GetStandardCalendar();
  ASSERT_GE(standard, 0);
  EXPECT_EQ(plan.Settings().defaultTask.Calendar, standard);
  const int index = plan.AppendNewTask(false);
  ASSERT_GE(index, 0);
  CTask& task = *plan.GetTask(index);
  EXPECT_EQ(task.Calendar, standard);
  // Ten working days always take in a weekend.
  task.RemainingDuration = 10 * plan.SubUnitsPerDay();
  plan.RunTimeAnalysis(0, 0);
  EXPECT_GE(task.Finish - task.Start + 1, 12 * plan.SubUnitsPerDay());
  for (int period = task.Start; period <= task.Finish; ++period)
    if (!plan.IsWorkingPeriod(standard, period)) return;
  ADD_FAILURE() << "the task works through the weekend";
}

// A blank plan, made without the template, keeps the record's own default:
// no calendar.
TEST(NewPlanTemplate, ABlankPlanKeepsNoCalendarForNewTasks) {
  DocumentTestContext test;
  const auto plan = test.MakeNewPlan();
  EXPECT_EQ(plan->Settings().defaultTask.Calendar, -1);
}

}  // namespace
}  // namespace quel
