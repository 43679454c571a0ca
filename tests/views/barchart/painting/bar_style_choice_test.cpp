/*
 * Checks which numbered bar style a task's bar takes and how the task's own style is laid over it.
 * BarStyleNumber picks the number from task type, criticality and bar part; GetBarStyle looks it
 * up in the settings and fails where the part has no style.
 */
#include "views/barchart/painting/bar_style_choice.h"

#include <gtest/gtest.h>

#include "core/shape_style.h"
#include "model/records/task_record.h"
#include "views/barchart/settings/barchart_settings.h"

namespace quel {
namespace {

TEST(BarStyleChoice, NumbersByTypeCriticalityAndPart) {
  struct Case {
    int type;
    int critical;
    int main;
    int actual;
    int baseline;
    int percent;
  };
  // Criticality is added to the main number only: normal tasks take 3 for 0 and 5 for 2, while the
  // other parts keep theirs. Milestones have no percent complete bar, hence -1.
  const Case cases[] = {
      {kTaskNormal, 0, 3, 7, 6, 8},         {kTaskNormal, 2, 5, 7, 6, 8},
      {kTaskSummary, 1, 11, 14, 13, 15},    {kTaskStartMilestone, 1, 17, 20, 19, -1},
      {kTaskMonitor, 2, 26, 28, 27, 29},    {kTaskHammock, 1, 30, 32, 31, 33},
      {kTaskFinishMilestone, 2, 23, 25, 24, -1},
  };
  for (const Case& c : cases) {
    CTask task;
    task.TaskType = c.type;
    task.Critical = c.critical;
    // Equal durations keep the task from counting as stretched, which has a number of its own.
    task.CalculatedDuration = task.RemainingDuration;
    EXPECT_EQ(BarStyleNumber(task, BarPart::main), c.main) << c.type;
    EXPECT_EQ(BarStyleNumber(task, BarPart::actual), c.actual) << c.type;
    EXPECT_EQ(BarStyleNumber(task, BarPart::baseline), c.baseline) << c.type;
    EXPECT_EQ(BarStyleNumber(task, BarPart::percentComplete), c.percent) << c.type;
  }
  CTask stretched;
  stretched.Critical = 1;
  stretched.RemainingDuration = 5;
  stretched.CalculatedDuration = 7;
  EXPECT_EQ(BarStyleNumber(stretched, BarPart::main), 9);
  CTask summary;
  summary.TaskType = kTaskSummary;
  summary.ActualStart = 3;
  // Once started, a summary shows its actual style, 14, as its main bar.
  EXPECT_EQ(BarStyleNumber(summary, BarPart::main), 14);
}

TEST(BarStyleChoice, TaskStyleOverTheMainBarOnly) {
  BarchartSettings settings;
  settings.m_barStyles[3].Value(ShapeStyle::kColor1) = 0x112233;
  settings.m_barStyles[3].Value(ShapeStyle::kBarStyle) = 4;
  settings.m_barStyles[7].Value(ShapeStyle::kColor1) = 0x445566;
  CTask task;
  task.CalculatedDuration = task.RemainingDuration;
  task.ShapeStyles[0].Value(ShapeStyle::kColor1) = 0x0000FF;
  ShapeStyle style;
  ASSERT_TRUE(GetBarStyle(settings, task, style, BarPart::main));
  EXPECT_EQ(style.Value(ShapeStyle::kColor1), 0x0000FF);
  // The task sets only a colour, so the bar style still comes from settings entry 3.
  EXPECT_EQ(style.Value(ShapeStyle::kBarStyle), 4);
  ASSERT_TRUE(GetBarStyle(settings, task, style, BarPart::actual));
  EXPECT_EQ(style.Value(ShapeStyle::kColor1), 0x445566);
  task.TaskType = kTaskFinishMilestone;
  EXPECT_FALSE(GetBarStyle(settings, task, style, BarPart::percentComplete));
}

}  // namespace
}  // namespace quel
