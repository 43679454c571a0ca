/*
 * Checks how a task's dates become the two ends of its bar, first as times, then as x positions on
 * the chart, and last as a point part of the way along the bar. A task's finish is the last unit
 * it covers, while a bar's finish is the unit after it, so most expected finishes are one higher
 * than the date. Tasks are built by a small helper and need no plan. The percent tests put a
 * simple calendar with a gap behind the working time interface, so that the counts can be followed
 * by hand.
 */
#include "views/barchart/geometry/bar_ends.h"

#include <gtest/gtest.h>

#include <set>

#include "model/records/task_record.h"
#include "platform/drawing/text_measurer.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/settings/barchart_settings.h"

namespace quel {
namespace {

// Both dates belong to the task, hence the + 1: 10 to 19 lasts 10 units, and a finish one before
// the start gives a duration of 0.
CTask Task(int type, int start, int finish) {
  CTask task;
  task.TaskType = type;
  task.Start = start;
  task.Finish = finish;
  task.RemainingDuration = finish - start + 1;
  return task;
}

TEST(BarEnds, CurrentActualAndBaselineDates) {
  const BarEndsMode current;
  const BarEndsMode baselineOnly{true, u'o'};
  CTask normal = Task(kTaskNormal, 10, 19);
  EXPECT_EQ(GetBarStartTime(normal, current), 10);
  EXPECT_EQ(GetBarFinishTime(normal, current), 20);
  // The dates are set one after another on the same task, so each check builds on the ones before.
  // An actual start moves only the start, and the finish stays at 20 until there is an actual
  // finish.
  normal.ActualStart = 8;
  EXPECT_EQ(GetBarStartTime(normal, current), 8);
  EXPECT_EQ(GetBarFinishTime(normal, current), 20);
  normal.ActualFinish = 17;
  EXPECT_EQ(GetBarFinishTime(normal, current), 18);
  normal.TargetStart = 30;
  normal.TargetFinish = 39;
  EXPECT_EQ(GetBarStartTime(normal, baselineOnly), 30);
  EXPECT_EQ(GetBarFinishTime(normal, baselineOnly), 40);
  // Shadow baselines leave the bar on its own dates.
  EXPECT_EQ(GetBarStartTime(normal, BarEndsMode{true, u's'}), 8);
  // The letter counts only when the flag is true; with false the bar keeps its actual start
  // although baseline dates are set.
  EXPECT_EQ(GetBarStartTime(normal, BarEndsMode{false, u'o'}), 8);
}

TEST(BarEnds, MilestonesAndZeroDurationTasks) {
  const BarEndsMode current;
  const CTask finishMilestone = Task(kTaskFinishMilestone, 25, 25);
  // A finish milestone stands at the end of its unit, 25 + 1, and a start milestone at the
  // beginning, 25. Both ends fall on the same time.
  EXPECT_EQ(GetBarStartTime(finishMilestone, current), 26);
  EXPECT_EQ(GetBarFinishTime(finishMilestone, current), 26);
  const CTask startMilestone = Task(kTaskStartMilestone, 25, 25);
  EXPECT_EQ(GetBarStartTime(startMilestone, current), 25);
  EXPECT_EQ(GetBarFinishTime(startMilestone, current), 25);
  CTask zero = Task(kTaskNormal, 40, 39);
  zero.RemainingDuration = 0;
  EXPECT_EQ(GetBarStartTime(zero, current), 40);
  EXPECT_EQ(GetBarFinishTime(zero, current), 40);
  // Started, it is drawn from its actual start.
  zero.ActualStart = 35;
  EXPECT_EQ(GetBarStartTime(zero, current), 35);
  CTask doneMilestone = Task(kTaskStartMilestone, 25, 25);
  doneMilestone.ActualStart = 22;
  doneMilestone.ActualFinish = 22;
  // A completed start milestone ends at its actual date itself, 22 and not 23, so it keeps no
  // width.
  EXPECT_EQ(GetBarFinishTime(doneMilestone, current), 22);
  CTask baselineMilestone = Task(kTaskFinishMilestone, 25, 25);
  baselineMilestone.TargetFinish = 50;
  EXPECT_EQ(GetBarStartTime(baselineMilestone, BarEndsMode{true, u'o'}), 51);
}

// A plan of four tasks drawn at every zoom level of a day plan, against
// x positions worked out by hand (7-pixel characters: 21, 21, 4, 1 and 0.5
// pixels a day; bar starts at 100 + truncated x + 3, finishes + 4).
TEST(BarEnds, FixturePlanAtEveryZoomLevel) {
  CTask normal = Task(kTaskNormal, 10, 14);
  CTask finishMilestone = Task(kTaskFinishMilestone, 20, 20);
  CTask startMilestone = Task(kTaskStartMilestone, 30, 30);
  // The actual dates 5 and 12 differ from the planned 7 and 16 on both sides, so its column of
  // results shows which pair was used.
  CTask progressed = Task(kTaskNormal, 7, 16);
  progressed.ActualStart = 5;
  progressed.ActualFinish = 12;
  const CTask* tasks[] = {&normal, &finishMilestone, &startMilestone, &progressed};
  struct Ends {
    int start;
    int finish;
  };
  // Rows are zoom levels 1 to 5, columns the tasks in the order of the array. At level 1 the
  // normal task starts at 100 + 10 * 21 + 3 = 313 and finishes at 100 + 15 * 21 + 4 = 419. At
  // level 5 its finish is 15 * 0.5 = 7.5, cut to 7, which gives 111.
  const Ends expected[5][4] = {
      {{313, 419}, {544, 545}, {733, 734}, {208, 377}},
      {{313, 419}, {544, 545}, {733, 734}, {208, 377}},
      {{143, 164}, {187, 188}, {223, 224}, {123, 156}},
      {{113, 119}, {124, 125}, {133, 134}, {108, 117}},
      {{108, 111}, {113, 114}, {118, 119}, {105, 110}},
  };
  for (int level = 1; level <= 5; ++level) {
    BarchartSettings settings;
    settings.m_zoomLevel = level;
    BarchartGeometry geometry;
    geometry.RecalcFonts(settings, FixedTextMeasurer(7, 14), true);
    // This is the 100 that each expected x starts from.
    geometry.m_leftSplitterX = 100;
    geometry.m_rightSplitterX = 1100;
    geometry.UpdateTimeScale(settings, 1);
    for (int i = 0; i < 4; ++i) {
      const Ends& e = expected[level - 1][i];
      EXPECT_EQ(geometry.GetBarStartX(GetBarStartTime(*tasks[i], {})), e.start) << level << " " << i;
      EXPECT_EQ(geometry.GetBarFinishX(GetBarFinishTime(*tasks[i], {})), e.finish) << level << " " << i;
    }
  }
}

// Every sub-unit works but those in the gap.
class GapCalendar final : public TaskWorkingTimeQuery {
 public:
  explicit GapCalendar(std::set<int> gap) : gap_(std::move(gap)) {}
  // Both a and b are counted: from 10 to 15 with the gap 12, 13 gives 4.
  int CountWorking(const CTask&, int a, int b) const override {
    int count = 0;
    for (int t = a; t <= b; ++t) count += gap_.count(t) == 0 ? 1 : 0;
    return count;
  }
  // Goes n working units on from a and jumps over the gap after each step, so the result is never
  // in the gap when n is above 0. From 10 three steps give 11, 14, 15.
  int AddWorking(const CTask&, int a, int n) const override {
    int t = a;
    for (int i = 0; i < n; ++i) {
      ++t;
      while (gap_.count(t) != 0) ++t;
    }
    return t;
  }

 private:
  std::set<int> gap_;
};

TEST(PercentPoint, WorkingUnitsFractionsAndGaps) {
  const CTask task;
  const GapCalendar plain({});
  // The finish is exclusive, so 100 to 103 is three units and half of them is 1.5.
  EXPECT_DOUBLE_EQ(GetPercentPoint(plain, 100, 103, task, 50.0), 101.5);
  EXPECT_DOUBLE_EQ(GetPercentPoint(plain, 100, 103, task, 100.0), 103.0);
  EXPECT_DOUBLE_EQ(GetPercentPoint(plain, 100, 103, task, 0.0), 100.0);
  EXPECT_DOUBLE_EQ(GetPercentPoint(plain, 100, 103, task, -5.0), 100.0);
  // Units 10, 11, 14 and 15 work: three of them end past the gap.
  const GapCalendar gap({12, 13});
  EXPECT_DOUBLE_EQ(GetPercentPoint(gap, 10, 16, task, 75.0), 15.0);
  EXPECT_DOUBLE_EQ(GetPercentPoint(plain, 10, 16, task, 75.0), 10 + 4.5);
  // 62.5 percent of four working units is 2.5: two whole units lead from 10 to 14, and the half is
  // added there.
  EXPECT_DOUBLE_EQ(GetPercentPoint(gap, 10, 16, task, 62.5), 14.5);
}

}  // namespace
}  // namespace quel
