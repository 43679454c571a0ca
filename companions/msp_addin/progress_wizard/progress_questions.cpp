/*
 * Holds the wizard's question table and the conditions that decide whether a question applies to a
 * task. The test number in a table row selects the case in the switch, so the two must change
 * together. The conditions read only the values and callbacks handed to them, and an unknown test
 * number never holds.
 */
#include "companions/msp_addin/progress_wizard/progress_questions.h"

namespace quel {

// The table is static, so the span stays valid for the whole run. Option indexes run on from page
// to page, and the default is an index, not a place in the row: the last question defaults to 28,
// its second option. On the two milestone pages index and code differ, and the code is what picks
// the correction.
std::span<const ProgressQuestion> ProgressQuestions() {
  static const ProgressQuestion kQuestions[] = {
      {1, 8, "The task has an actual start after the status date",
       {{{18, "Remove actual start", 18}, {19, "Move actual start to before the status date", 19}, {20, "Ignore", 20}}},
       18, TaskGridLayout::A},
      {2, 9, "The task has an actual start and finish date after the status date",
       {{{21, "Remove actual dates", 21}, {22, "Move actual dates to before status date", 22}, {23, "Ignore", 23}}},
       21, TaskGridLayout::A},
      {3, 10, "The milestone is complete but after the status date",
       {{{24, "Remove progress on milestone", 27}, {25, "Move milestone to before status date", 28}, {26, "Ignore", 29}}},
       24, TaskGridLayout::A},
      {4, 4, "The start of this task is before the status date but has no actual start",
       {{{6, "Move the task after the status date", 6},
         {7, "Add an actual start date and progress up to the status date", 7},
         {8, "Ignore", 8}}},
       6, TaskGridLayout::B},
      {5, 5, "The task has an actual finish after the status date",
       {{{9, "Remove the actual finish", 9},
         {10, "Complete task by moving the actual finish to before the status date", 10},
         {11, "Ignore", 11}}},
       9, TaskGridLayout::B},
      {6, 6, "The task has remaining duration before the status date",
       {{{12, "Move the remaining duration to after the status date", 12},
         {13, "Progress task up to the status date", 13},
         {14, "Ignore", 14}}},
       12, TaskGridLayout::B},
      {7, 7, "The task has progress after the status date",
       {{{15, "Reduce the actual duration and increase remaining duration to leave total duration unchanged", 15},
         {16, "Reduce the actual duration and leave remaining duration unchanged", 16},
         {17, "Ignore", 17}}},
       15, TaskGridLayout::B},
      {8, 2, "The task is before the status date but has not finished",
       {{{0, "Move the remaining duration to after the status date", 0}, {1, "Complete the task", 1}, {2, "Ignore", 2}}},
       0, TaskGridLayout::C},
      {9, 3, "The task is before the status date but has not finished",
       {{{3, "Move the task after the status date", 3}, {4, "Complete the task", 4}, {5, "Ignore", 5}}},
       3, TaskGridLayout::C},
      {10, 11, "The milestone is incomplete but is before the status date",
       {{{27, "Complete milestone", 24}, {28, "Move milestone to after status date", 25}, {29, "Ignore", 26}}},
       28, TaskGridLayout::C},
  };
  return kQuestions;
}

bool ProgressTestHolds(int test, const ProgressTaskValues& task, double statusDate) {
  const double sd = statusDate;
  const double percent = task.percentComplete;
  const bool partly = percent > 0 && percent < 100;
  // Both comparisons are strict and fail on a missing date. With a status date of 45000, a date of
  // 45000 is neither before nor after it.
  const auto before = [sd](const std::optional<double>& date) { return date && *date < sd; };
  const auto after = [sd](const std::optional<double>& date) { return date && *date > sd; };
  // Without a callback the dates count as different, so the test can still hold. The
  // complete-through callbacks work the other way: tests 6 and 7 fail without theirs.
  const auto differs = [&task] { return !task.adjustedStatusDateDiffers || task.adjustedStatusDateDiffers(); };
  switch (test) {
    // Tests 1 and 2 include a start exactly on the status date and are told apart by whether the
    // task is complete. Tests 5 to 7 need an actual start strictly before it, so they cannot
    // overlap with these two.
    case 1: return task.actualStart && percent < 100 && *task.actualStart >= sd && !task.milestone;
    case 2: return percent == 100 && task.actualStart && *task.actualStart >= sd && !task.milestone;
    case 3: return after(task.actualStart) && task.milestone && percent > 0;
    case 4: return before(task.start) && after(task.finish) && percent == 0 && !task.milestone && differs();
    case 5:
      return before(task.actualStart) && after(task.actualFinish) && percent == 100 && !task.milestone && differs();
    case 6:
      // The callbacks come last, so they run only for a partly done task that spans the status
      // date. The complete-through side separates this test from test 7.
      return before(task.actualStart) && after(task.finish) && partly && !task.milestone &&
             task.completeThroughBeforeStatusDate && task.completeThroughBeforeStatusDate() && differs();
    case 7:
      return before(task.actualStart) && after(task.finish) && partly && !task.milestone &&
             task.completeThroughAfterStatusDate && task.completeThroughAfterStatusDate() && differs();
    // A finish on the status date counts here, while tests 4, 6 and 7 need a later one. At 40
    // percent test 8 holds, at 0 percent test 9.
    case 8: return task.finish && *task.finish <= sd && partly && !task.milestone;
    case 9: return task.finish && *task.finish <= sd && percent == 0 && !task.milestone;
    // Strict, unlike tests 8 and 9: a milestone that falls exactly on the status date raises no
    // question.
    case 10: return before(task.finish) && task.milestone && percent == 0;
    default: return false;
  }
}

}  // namespace quel
