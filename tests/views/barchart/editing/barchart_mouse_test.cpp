// The Gantt view's mouse on a real plan without a window: the cursor over
// bars, borders and the timescale, and the drops that move and stretch
// bars, draw links and resize columns and dividers, each as one undo step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/drawing/text_measurer.h"
#include "tests/document/document_test_context.h"
#include "tests/views/barchart/quiet_view_host.h"
#include "views/barchart/editing/bar_drops.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/geometry/free_text_placement.h"
#include "views/styles/free_text_item.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {
namespace {

// A window that records the cursors, the capture and the overlay updates.
class MouseHost final : public QuietViewHost {
 public:
  void SetCapture() override { captured = true; }
  void ReleaseCapture() override { captured = false; }
  bool HasCapture() const override { return captured; }
  void SetCursor(ViewCursor shown) override { cursor = shown; }
  void UpdateOverlay() override { ++overlays; }
  void PostCommand(int command) override { commands.push_back(command); }
  // Runs the test's hook while the view is still handling the click, so the hook can see state
  // that holds only during that call.
  void ShowTaskDetails() override {
    if (onDetails) onDetails();
  }

  std::function<void()> onDetails;
  ViewCursor cursor = ViewCursor::Arrow;
  std::vector<int> commands;
  bool captured = false;
  int overlays = 0;
};

// Four tasks of five days stand in rows 0 to 3, so a row number is also a task index at first and
// row 4 is the empty one. The helpers turn rows and times into pixels through the view's own
// geometry, and a position must be worked out again after anything that moves the bars or changes
// the layout.
class BarchartMouse : public ::testing::Test {
 protected:
  static constexpr int kStandard = 0;

  BarchartMouse() : plan(context.MakeNewPlan()) {
    context.Context().options.alignTaskBars = false;
    for (int i = 0; i < 4; ++i) AddTask(5);
    plan->RunTimeAnalysis(0, 0);
    view = std::make_unique<CViewBarchart>(plan.get());
    view->SetHost(&host);
    view->SetTextMeasurer(&measurer);
    view->OnUpdate(nullptr, kHintGeneral, nullptr);
    // Starting the chart 10 time units before the first bar leaves room for the link handle to the
    // left of it. The layout is then recalculated, since the geometry is derived from these
    // settings.
    view->Settings().m_firstVisibleTime = Task(0).Start - 10;
    view->RecalcLayout();
  }
  ~BarchartMouse() override {
    view->SetTextMeasurer(nullptr);
    view->SetHost(nullptr);
  }
  // A new task with its own ID on the Monday-to-Friday calendar.
  int AddTask(int remaining) {
    const int index = plan->AppendNewTask(false);
    CTask& task = *plan->GetTask(index);
    task.Calendar = kStandard;
    task.RemainingDuration = remaining;
    return index;
  }
  CTask& Task(int index) { return *plan->GetTask(index); }
  const BarchartGeometry& G() const { return view->Geometry(); }
  // The middle of a row's bar height.
  int BarY(int row) const {
    // Adds the heading, whole rows and the bar's offset within its row. Scrolled rows are not
    // taken into account, so this holds while row 0 is at the top. A row past the last task, such
    // as 6, gives a point in the empty area.
    return G().m_headerHeight + 1 + row * G().m_rowHeight + G().m_barOffset + G().m_lineHeight / 2;
  }
  int StartX(int task) { return G().GetBarStartX(Task(task).Start); }
  // Bars end after their finish period.
  int FinishX(int task) { return G().GetBarFinishX(Task(task).Finish + 1); }
  // x of a plan time on the chart.
  int TimeX(double time) const {
    // The chart begins 4 pixels right of the divider. With the first visible time at 100 and 10
    // pixels a unit, time 103 lies 34 pixels from the divider. Fractions of a pixel are cut off.
    return G().m_leftSplitterX + 4 + static_cast<int>((time - G().m_firstVisibleTime) * G().m_pixelsPerUnit);
  }
  // Plays a whole drag as a window would report it: hover, press, a move halfway, a move to the
  // end, release. Tests that must look at or change something before the release send these calls
  // themselves.
  void Drag(int fromX, int fromY, int toX, int toY) {
    view->OnMouseMove(fromX, fromY);
    view->OnLButtonDown(fromX, fromY, false, false);
    view->OnMouseMove((fromX + toX) / 2, (fromY + toY) / 2);
    view->OnMouseMove(toX, toY);
    view->OnLButtonUp(toX, toY);
  }
  int UndoCount() const { return plan->GetUndoHistory().GetUndoCount(); }
  std::string Successors(int task) { return plan->GetTaskFieldText(task_field::kSucceedingTasks, Task(task)); }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  FixedTextMeasurer measurer;
  MouseHost host;
  std::unique_ptr<CViewBarchart> view;
};

TEST_F(BarchartMouse, TheCursorShowsWhatAPressWouldDo) {
  ASSERT_GT(G().m_rowHeight, 0);
  // The bar has to be wide enough for its middle and its finish edge to be separate zones, or the
  // cases below would overlap.
  ASSERT_GT(FinishX(0) - StartX(0), 30);
  // Two pixels inside the finish stretches the bar, its middle moves it, and just outside either
  // end a link begins. The dividers are tried at row 6, below the tasks, where no bar can answer
  // instead.
  const struct {
    int x;
    int y;
    ViewCursor cursor;
  } cases[] = {
      {FinishX(0) - 2, BarY(0), ViewCursor::Stretch},
      {(StartX(0) + FinishX(0)) / 2, BarY(0), ViewCursor::SizeWestEast},
      {FinishX(0) + 5, BarY(0), ViewCursor::LinkFromFinish},
      {StartX(0) - 6, BarY(0), ViewCursor::LinkFromStart},
      {view->Settings().m_leftSplitterX + 50, 2, ViewCursor::Pan},
      {view->Settings().m_leftSplitterX + 50, G().m_headerHeight - 2, ViewCursor::Zoom},
      {view->Settings().m_leftSplitterX + 2, BarY(6), ViewCursor::Divider},
      {view->Settings().m_rightSplitterX + 2, BarY(6), ViewCursor::Divider},
      {5, G().m_headerHeight + G().m_rowHeight, ViewCursor::RowBorder},
  };
  for (const auto& c : cases) {
    // Put back before each move, so that a place which sets no cursor cannot pass with the one
    // left by the case before.
    host.cursor = ViewCursor::Arrow;
    view->OnMouseMove(c.x, c.y);
    EXPECT_EQ(host.cursor, c.cursor) << c.x << "," << c.y;
  }
  // A column border grips 3 pixels either side, not 4.
  const SheetColumnSpan first = view->SheetColumns().front();
  view->OnMouseMove(first.right + 3, BarY(1));
  EXPECT_EQ(host.cursor, ViewCursor::ColumnBorder);
  view->OnMouseMove(first.right + 4, BarY(1));
  EXPECT_EQ(host.cursor, ViewCursor::Arrow);
}

TEST_F(BarchartMouse, HitTestsFollowADividerMovedBeforeTheNextRepaint) {
  const int zone = static_cast<int>(view->HitTestBar(FinishX(0) - 2, BarY(0)));
  view->Settings().m_leftSplitterX += 40;
  // The new divider position so far stands only in the settings. The size message carries it into
  // the geometry, from which FinishX below then takes the bar's new place.
  view->OnSize(1200, 400);
  // The bar moved right with the divider; no repaint came in between.
  EXPECT_EQ(static_cast<int>(view->HitTestBar(FinishX(0) - 2, BarY(0))), zone);
  EXPECT_EQ(G().m_leftSplitterX, view->Settings().m_leftSplitterX);
}

TEST_F(BarchartMouse, AStretchSetsTheDurationInOneUndoStepAndShowsItsTip) {
  const int before = Task(0).RemainingDuration;
  const int f = FinishX(0);
  view->OnMouseMove(f - 2, BarY(0));
  view->OnLButtonDown(f - 2, BarY(0), false, false);
  EXPECT_TRUE(host.captured);
  // Three time units past the finish, turned into the pixel where the pointer has to go.
  const int to = TimeX(Task(0).Finish + 3.0);
  view->OnMouseMove(to, BarY(0));
  ASSERT_TRUE(view->Overlay().dragTip.has_value());
  EXPECT_FALSE(view->Overlay().dragTip->text.empty());
  ASSERT_TRUE(view->Overlay().focus.has_value());
  // Worked out before the release, because the drop changes the task and the same call would then
  // start from the new duration.
  const StretchDrop drop = ComputeStretchDrop(*plan, Task(0), G(), to);
  view->OnLButtonUp(to, BarY(0));
  EXPECT_FALSE(host.captured);
  EXPECT_FALSE(view->Overlay().dragTip.has_value());
  EXPECT_EQ(Task(0).RemainingDuration, drop.duration);
  EXPECT_GT(Task(0).RemainingDuration, before);
  EXPECT_EQ(UndoCount(), 1);
  plan->OnUndo();
  EXPECT_EQ(Task(0).RemainingDuration, before);
}

TEST_F(BarchartMouse, AStretchDroppedBeforeTheStartOfAnUnstartedTaskGivesOneDay) {
  // The calculation alone leaves the task as it was, so the drag after it starts from the same
  // bar. However far left of the start the pointer goes, the duration stops at 1 and does not
  // reach 0 or less.
  const StretchDrop drop = ComputeStretchDrop(*plan, Task(1), G(), StartX(1) - 30);
  EXPECT_EQ(drop.duration, 1);
  Drag(FinishX(1) - 2, BarY(1), StartX(1) - 30, BarY(1));
  EXPECT_EQ(Task(1).RemainingDuration, 1);
}

// One way of stretching a bar with a spread resource: whether the task has started, the scripted
// answer, and whether a question and a scaled quantity are expected. For the task not started, Yes
// is scripted as well, which shows that the answer has no effect when nothing is asked.
struct SpreadStretchCase {
  const char* name;
  bool started;
  PromptResult answer;
  bool asked;
  bool scaled;
};

class BarchartSpreadStretch : public BarchartMouse, public ::testing::WithParamInterface<SpreadStretchCase> {
 protected:
  // Task 0 with a spread-loaded crew of 8, started two days before the data
  // date when the case says so.
  void AssignSpreadCrew(bool started) {
    // The resource has to exist before the assignment text below can name it.
    ASSERT_TRUE(plan->AddResource("CREW", "", kLoadingSpread, 1.0, -1, false, true, false));
    if (started) {
      // An actual start with the data date two units after it puts the task in progress, the state
      // in which the question is asked.
      Task(0).ActualStart = Task(0).Start;
      plan->PlanInfo().TimeNow = Task(0).Start + 2;
    }
    plan->SetTaskField(0, task_field::kAssignedUnits, &Task(0), "CREW[8]", false);
    plan->RunTimeAnalysis(0, 0);
    // The view is updated and laid out again after the analysis, because the drag takes its pixels
    // from the bar's current place.
    view->OnUpdate(nullptr, kHintGeneral, nullptr);
    view->RecalcLayout();
    ASSERT_EQ(Task(0).AssignmentCount, 1);
    ASSERT_EQ(Crew().Loading, kLoadingSpread);
  }
  // Looks the assignment up on every call, so that reads after a drop, an undo or a redo see the
  // record the task has then.
  const CAssignment& Crew() { return *plan->GetRecords().GetAssignment(Task(0).FirstAssignment); }
};

// A stretch of a task in progress asks whether its spread resources follow
// the new duration; Yes scales their remaining quantity in proportion, No
// leaves it, and one Undo puts duration and quantity back.
TEST_P(BarchartSpreadStretch, AskedOnlyForATaskInProgressAndScaledOnYes) {
  const SpreadStretchCase& c = GetParam();
  AssignSpreadCrew(c.started);
  const int durationBefore = Task(0).RemainingDuration;
  const double amountBefore = Crew().Amount;
  ASSERT_GT(amountBefore, 0.0);
  // The answer must be waiting before the drag, since the question comes up within it.
  context.Prompt().Script(c.answer);
  const std::size_t shownBefore = context.Prompt().Shown().size();
  Drag(FinishX(0) - 2, BarY(0), TimeX(Task(0).Finish + 3.0), BarY(0));
  const int durationAfter = Task(0).RemainingDuration;
  ASSERT_GT(durationAfter, durationBefore);
  const bool asked = context.Prompt().Shown().size() > shownBefore;
  EXPECT_EQ(asked, c.asked);
  if (asked) {
    EXPECT_EQ(context.Prompt().Shown().back().buttons, PromptButtons::YesNo);
  }
  // The quantity grows in the ratio of the durations: going from 5 to 8 days would turn 40 into
  // 64. Without scaling it must stay exactly as it was.
  const double expected = c.scaled ? amountBefore * durationAfter / durationBefore : amountBefore;
  EXPECT_DOUBLE_EQ(Crew().Amount, expected);
  // Duration and quantity change together, so they must share one step for a single Undo to
  // restore both.
  ASSERT_EQ(UndoCount(), 1);
  plan->OnUndo();
  EXPECT_EQ(Task(0).RemainingDuration, durationBefore);
  EXPECT_DOUBLE_EQ(Crew().Amount, amountBefore);
  // Redo gives the scaled quantity itself, not its text rounded to the
  // plan's decimals.
  plan->OnRedo();
  EXPECT_EQ(Task(0).RemainingDuration, durationAfter);
  EXPECT_DOUBLE_EQ(Crew().Amount, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarchartSpreadStretch,
                         ::testing::Values(SpreadStretchCase{"StartedYes", true, PromptResult::Yes, true, true},
                                           SpreadStretchCase{"StartedNo", true, PromptResult::No, true, false},
                                           SpreadStretchCase{"NotStarted", false, PromptResult::Yes, false, false}),
                         [](const ::testing::TestParamInfo<SpreadStretchCase>& param) { return param.param.name; });

// A double click in the heading over the chart opens the Timescale dialog;
// over a sheet column's heading, away from its border, the column setup on
// that column.
TEST_F(BarchartMouse, ADoubleClickOnTheChartsTimescaleRunsTheTimescaleCommand) {
  const int headingY = G().m_headerHeight / 2;
  view->OnLButtonDblClk(G().m_leftSplitterX + 40, headingY);
  // Comparing the whole list also catches a second command posted by the same double click.
  EXPECT_EQ(host.commands, std::vector<int>{33063});
  host.commands.clear();
  const std::vector<SheetColumnSpan> spans = view->SheetColumns();
  ASSERT_GE(spans.size(), 2u);
  // The second column is used so that a heading column left at the first one could not pass by
  // chance.
  const SheetColumnSpan& second = spans[1];
  view->OnLButtonDblClk((second.left + second.right) / 2, headingY);
  EXPECT_EQ(host.commands, std::vector<int>{33177});
  EXPECT_EQ(view->HeadingMenuColumn(), second.column);
}

TEST_F(BarchartMouse, AMoveNudgesTheTaskAndAClickAloneOnlyMakesItsRowCurrent) {
  const int middle = (StartX(2) + FinishX(2)) / 2;
  // Pressed and released without moving: the row is current, nothing else.
  view->OnMouseMove(middle, BarY(2));
  // Sent by hand rather than through Drag, as a press and release on one spot must not count as a
  // move.
  view->OnLButtonDown(middle, BarY(2), false, false);
  view->OnLButtonUp(middle, BarY(2));
  EXPECT_EQ(view->CurrentRow(), 2);
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(Task(2).NudgeDate, 0);

  const int start = Task(2).Start;
  // The distance is the difference between two chart positions, so the chart's offset cancels out
  // and the bar is carried by seven time units wherever it was gripped.
  Drag(middle, BarY(2), middle + TimeX(start + 7.0) - TimeX(start), BarY(2));
  EXPECT_GT(Task(2).NudgeDate, start);
  EXPECT_EQ(UndoCount(), 1);
  plan->OnUndo();
  EXPECT_EQ(Task(2).NudgeDate, 0);
}

TEST_F(BarchartMouse, AMoveOfLessThanAPixelsWorthOfTimeChangesNothing) {
  const int middle = (StartX(2) + FinishX(2)) / 2;
  // The third-last argument is the pointer and the next one its distance from the bar's start.
  // Here the two cancel out, so the result must equal the start moved by zero working periods.
  const int date = ComputeMoveDrop(*plan, Task(2), G(), middle, middle - StartX(2), false);
  EXPECT_EQ(date, plan->AddWorkingPeriods(Task(2), Task(2).Start, 0, 0, false));
}

TEST_F(BarchartMouse, AMustStartOnTaskIsNotMoved) {
  // Set directly on the record without a new analysis, so the bar stays where it is and can still
  // be gripped by its middle.
  Task(2).ConstraintType = kConstraintMustStartOn;
  Task(2).ConstraintDate = Task(2).Start;
  const int middle = (StartX(2) + FinishX(2)) / 2;
  Drag(middle, BarY(2), middle + 60, BarY(2));
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text,
            "You cannot move a task with a 'Must Start On' or 'Must Finish On' constraint.");
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(Task(2).NudgeDate, 0);
}

TEST_F(BarchartMouse, ABarDroppedBeforeTheDataDateStartsTheTaskAndFarEnoughCompletesIt) {
  const int dataDate = plan->PlanInfo().TimeNow;
  ASSERT_GE(Task(3).Start, dataDate);
  const int middle = (StartX(3) + FinishX(3)) / 2;
  // The distance from the bar's start to the pointer. Adding it to a target position makes the
  // start, and not the gripped point, land there.
  const int grab = middle - StartX(3);
  // Its start two days before the data date: started, not finished.
  const int near = TimeX(dataDate - 2.0) + grab;
  Drag(middle, BarY(3), near, BarY(3));
  EXPECT_NE(Task(3).ActualStart, 0);
  EXPECT_LT(Task(3).ActualStart, dataDate);
  EXPECT_EQ(Task(3).ActualFinish, 0);
  // The task is put back to not started, so that the second drop below begins from the same state
  // as the first.
  plan->OnUndo();
  EXPECT_EQ(Task(3).ActualStart, 0);

  // Twenty days before: its end is before the data date too (on a chart
  // stretched to show both).
  view->Settings().ZoomScale(view->Settings().m_zoomLevel) = 0.2;
  view->Settings().m_firstVisibleTime = dataDate - 40;
  view->RecalcLayout();
  // The zoom and the first visible time have just changed, so the bar's middle has to be found
  // again.
  const int middle2 = (StartX(3) + FinishX(3)) / 2;
  const int far = TimeX(dataDate - 20.0) + (middle2 - StartX(3));
  Drag(middle2, BarY(3), far, BarY(3));
  EXPECT_NE(Task(3).ActualStart, 0);
  EXPECT_NE(Task(3).ActualFinish, 0);
  EXPECT_EQ(Task(3).RemainingDuration, 0);
}

TEST_F(BarchartMouse, ALinkFromAFinishHandleTakesItsTypeFromTheTargetsHalf) {
  // Left half: Finish to Start.
  Drag(FinishX(0) + 5, BarY(0), StartX(1) + 2, BarY(1));
  // A Finish to Start link shows as the plain ID of the successor, while other types add a suffix,
  // as in the [sf] case below.
  EXPECT_EQ(Successors(0), Task(1).ID);
  EXPECT_EQ(UndoCount(), 1);
  // The same link again is refused: no second record.
  Drag(FinishX(0) + 5, BarY(0), StartX(1) + 2, BarY(1));
  EXPECT_EQ(UndoCount(), 1);
  // Right half from the start handle: Start to Finish.
  // (The first link moved the second task after the first.)
  Drag(StartX(2) - 6, BarY(2), FinishX(1) - 2, BarY(1));
  EXPECT_EQ(Successors(2), Task(1).ID + "[sf]");
  EXPECT_EQ(UndoCount(), 2);
  plan->OnUndo();
  EXPECT_EQ(Successors(2), "");
}

TEST_F(BarchartMouse, ALinkDroppedBelowTheLastRowMakesTheTaskAndOneUndoRemovesBoth) {
  const int tasks = plan->GetTaskCount();
  Drag(FinishX(0) + 5, BarY(0), (StartX(0) + FinishX(0)) / 2, BarY(6));
  // The task and its link come from one drop, so the count of tasks and the successors are both
  // checked before and after the single Undo.
  EXPECT_EQ(plan->GetTaskCount(), tasks + 1);
  EXPECT_FALSE(Successors(0).empty());
  EXPECT_EQ(UndoCount(), 1);
  plan->OnUndo();
  EXPECT_EQ(plan->GetTaskCount(), tasks);
  EXPECT_EQ(Successors(0), "");
}

TEST_F(BarchartMouse, ALinkDropRefusedANewTaskLeavesNothing) {
  const int tasks = plan->GetTaskCount();
  // The steps are sent one by one because the risk analysis has to begin between the last move and
  // the release.
  view->OnMouseMove(FinishX(0) + 5, BarY(0));
  view->OnLButtonDown(FinishX(0) + 5, BarY(0), false, false);
  view->OnMouseMove(StartX(0), BarY(6));
  // A risk analysis started meanwhile: the plan takes no new task.
  plan->SetRiskRunning(true);
  view->OnLButtonUp(StartX(0), BarY(6));
  plan->SetRiskRunning(false);
  EXPECT_EQ(plan->GetTaskCount(), tasks);
  EXPECT_EQ(Successors(0), "");
  EXPECT_EQ(UndoCount(), 0);
  // Nor does a press on a bar start a drag while it runs.
  plan->SetRiskRunning(true);
  view->OnLButtonDown(FinishX(0) - 2, BarY(0), false, false);
  EXPECT_FALSE(view->HasMouseCapture());
  plan->SetRiskRunning(false);
}

TEST_F(BarchartMouse, NoLinkWhileOnlyBaselineBarsShow) {
  const int s = StartX(1);
  view->Settings().m_showBaseline = 1;
  view->Settings().m_baselineMode = u'o';
  // Bars answer no press in this mode; the drop itself refuses too.
  EXPECT_EQ(view->HitTestBarDrag(FinishX(0) - 2, BarY(0)), BarchartDrag::None);
  view->Settings().m_showBaseline = 0;
  view->OnMouseMove(FinishX(0) + 5, BarY(0));
  view->OnLButtonDown(FinishX(0) + 5, BarY(0), false, false);
  // Switched on in the middle of the drag, since a press in this mode would not begin one. This is
  // how the check at the drop itself is reached.
  view->Settings().m_showBaseline = 1;
  view->OnMouseMove(s + 2, BarY(1));
  view->OnLButtonUp(s + 2, BarY(1));
  EXPECT_EQ(Successors(0), "");
  EXPECT_EQ(UndoCount(), 0);
  // This refusal leaves its reason in the context's last error.
  EXPECT_EQ(context.Context().m_strLastError, "You cannot add a link when only baseline bars are being shown.");
}

TEST_F(BarchartMouse, AColumnBorderDraggedNearlyToItsLeftGivesWidthOne) {
  const SheetColumnSpan first = view->SheetColumns().front();
  Drag(first.right, BarY(1), first.left + 3, BarY(1));
  // The width stops at 1 and does not fall to 0, because a column of width 0 would take no room in
  // the sheet.
  EXPECT_EQ(view->Settings().m_columns[static_cast<std::size_t>(first.column)].m_nWidth, 1);
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(BarchartMouse, TheSheetDividerKeepsTheChartFortyPixelsWide) {
  const int x2 = view->Settings().m_rightSplitterX;
  const int w1 = view->Settings().m_leftSplitterX;
  // Aims 5 pixels short of the chart's right divider, but the sheet divider must stop 40 pixels
  // before it.
  Drag(w1 + 1, BarY(6), x2 - 5, BarY(6));
  EXPECT_EQ(view->Settings().m_leftSplitterX, x2 - 40);
  Drag(view->Settings().m_leftSplitterX + 1, BarY(6), 2, BarY(6));
  // Dragged nearly to the window's edge, the divider stops at 14, which is also where the first
  // sheet column begins.
  EXPECT_EQ(view->Settings().m_leftSplitterX, 14);
  // The chart divider stays 40 past the sheet divider.
  Drag(x2 + 1, BarY(6), 20, BarY(6));
  // The sheet divider now stands at 14, and 14 plus the 40 pixels of chart gives 54.
  EXPECT_EQ(view->Settings().m_rightSplitterX, 54);
}

TEST_F(BarchartMouse, TheTimescalesUpperHalfPansAndItsLowerHalfStretches) {
  const int x = view->Settings().m_leftSplitterX + 200;
  const int first = view->Settings().m_firstVisibleTime;
  // Pulling the timescale to the left brings later times into view, so the first visible time goes
  // up.
  Drag(x, 2, x - 100, 2);
  EXPECT_GT(view->Settings().m_firstVisibleTime, first);
  EXPECT_TRUE(plan->IsModified());
  const int level = view->Settings().m_zoomLevel;
  const double scale = view->Settings().ZoomScale(level);
  Drag(x, G().m_headerHeight - 2, x + 50, G().m_headerHeight - 2);
  // A drag of 50 pixels to the right multiplies the scale of the current zoom level by 1.5.
  EXPECT_DOUBLE_EQ(view->Settings().ZoomScale(level), scale * 1.5);
}

TEST_F(BarchartMouse, ADoubleClickBelowTheLastRowAddsATaskWithItsCellCurrent) {
  const int tasks = plan->GetTaskCount();
  const SheetColumnSpan first = view->SheetColumns().front();
  // The tasks fill rows 0 to 3, so row 4 is the first one below them, and the added task then
  // takes that row.
  view->OnLButtonDblClk((first.left + first.right) / 2, BarY(4));
  EXPECT_EQ(plan->GetTaskCount(), tasks + 1);
  EXPECT_EQ(view->CurrentRow(), 4);
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(BarchartMouse, ADoubleClickOnAChartRowOpensTheDetailsOfThatRowsTask) {
  // Neither a task index nor the -1 used for no task, so the comparison fails if the details were
  // never opened.
  int shown = -2;
  // Asks for the current task while the details are being opened, when it must be the clicked
  // row's task and not yet the anchor's.
  host.onDetails = [&] { view->GetCurrentTask(&shown); };
  const int chartX = (view->Settings().m_leftSplitterX + view->Settings().m_rightSplitterX) / 2;
  view->OnLButtonDblClk(chartX, BarY(2));
  EXPECT_EQ(shown, view->GetTaskAtRow(2));
  // Afterwards the current task is the anchor row's again.
  view->Selection().Select(0, 1);
  int current = -2;
  EXPECT_TRUE(view->GetCurrentTask(&current));
  EXPECT_EQ(current, view->GetTaskAtRow(1));
  // The empty row after the last task has none.
  view->Selection().Select(0, view->Rows().RowCount());
  // Rows count from 0, so the row count itself names the row just past the last task.
  EXPECT_FALSE(view->GetCurrentTask(&current));
}

TEST_F(BarchartMouse, EachPlaceOpensItsPopup) {
  const int w1 = view->Settings().m_leftSplitterX;
  const SheetColumnSpan first = view->SheetColumns().front();
  const int sheetX = (first.left + first.right) / 2;
  // The order of these presses matters: a right press can change the current cell, and what the
  // next one returns depends on the selection it finds.
  EXPECT_EQ(view->OnRButtonDown(w1 + 50, 3), CViewBarchart::kTimescalePopup);
  EXPECT_EQ(view->OnRButtonDown((StartX(1) + FinishX(1)) / 2, BarY(1)), CViewBarchart::kChartBarPopup);
  EXPECT_EQ(view->OnRButtonDown(FinishX(1) + 40, BarY(1)), CViewBarchart::kChartNoBarPopup);
  EXPECT_EQ(view->OnRButtonDown(sheetX, BarY(6)), 7);
  // Now the empty row is current; a task row outside the selection.
  EXPECT_EQ(view->OnRButtonDown(sheetX, BarY(2)), 0);
  // Inside the selection of the row buttons: one whole row, then several.
  view->OnLButtonDown(5, BarY(1), false, false);
  view->OnLButtonUp(5, BarY(1));
  EXPECT_EQ(view->OnRButtonDown(sheetX, BarY(1)), 9);
  // The first of the two flags extends the selection, so rows 1 and 2 are both selected and the
  // press in row 1 now falls within several rows.
  view->OnLButtonDown(5, BarY(2), true, false);
  view->OnLButtonUp(5, BarY(2));
  EXPECT_EQ(view->OnRButtonDown(sheetX, BarY(1)), 6);
}

TEST_F(BarchartMouse, TheTimescalePopupChecksTheZoomLevel) {
  view->Settings().m_zoomLevel = 3;
  const CViewBarchart::TimescaleMenuStates states = view->PrepareTimescaleMenu();
  // Weeks checked; this plan has one sub-unit a day, so no Hours.
  ASSERT_EQ(plan->GetDates().GetUnitsPerDay(), 1);
  EXPECT_EQ(states.checked, std::vector<int>{33300});
  EXPECT_EQ(states.hidden, std::vector<int>{33298});
}

TEST_F(BarchartMouse, AnEndedDragAppliesNothing) {
  const int before = Task(0).RemainingDuration;
  view->OnMouseMove(FinishX(0) - 2, BarY(0));
  view->OnLButtonDown(FinishX(0) - 2, BarY(0), false, false);
  view->OnMouseMove(FinishX(0) + 60, BarY(0));
  // Cancelling has to give up the mouse capture and clear the focus shown over the chart, since no
  // drop will follow to do it.
  view->CancelMouseDrag();
  EXPECT_FALSE(host.captured);
  EXPECT_FALSE(view->HasMouseCapture());
  EXPECT_FALSE(view->Overlay().focus.has_value());
  // The button is still released after a cancelled drag, and that release must not be taken for a
  // drop.
  view->OnLButtonUp(FinishX(0) + 60, BarY(0));
  EXPECT_EQ(Task(0).RemainingDuration, before);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(BarchartMouse, ABarDroppedOutsideTheViewIsNotApplied) {
  const int before = Task(0).RemainingDuration;
  // The 30 pixels to the right would be a valid stretch on their own. It is the height of 1000,
  // below the view, that makes the drop count for nothing.
  Drag(FinishX(0) - 2, BarY(0), FinishX(0) + 30, 1000);
  EXPECT_EQ(Task(0).RemainingDuration, before);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(BarchartMouse, AConstraintTipNamesTheConstraintAndItsDate) {
  Task(1).ConstraintType = kConstraintMustStartOn;
  Task(1).ConstraintDate = Task(1).Start;
  view->OnMouseMove(StartX(1) + 2, BarY(1));
  ASSERT_TRUE(view->Overlay().constraintTip.has_value());
  EXPECT_EQ(view->Overlay().constraintTip->text, "Must start on " + plan->FormatDate(Task(1).Start, false));
  EXPECT_TRUE(context.Context().hoverTips.constraintShown);
  // Well past the bar's finish there is nothing to explain, so the tip must go away by the move
  // alone.
  view->OnMouseMove(FinishX(1) + 60, BarY(1));
  EXPECT_FALSE(view->Overlay().constraintTip.has_value());
  // The Must Start On constraint is still in place here, so the test also shows that a nudge date
  // takes precedence in the tip.
  Task(1).NudgeDate = Task(1).Start + 1;
  view->OnMouseMove(StartX(1) + 2, BarY(1));
  ASSERT_TRUE(view->Overlay().constraintTip.has_value());
  EXPECT_EQ(view->Overlay().constraintTip->text, "Nudge date: " + plan->FormatDate(Task(1).NudgeDate, false));
}

TEST_F(BarchartMouse, ATextBoxIsMovedByItsBodyAndSizedByItsHandles) {
  CFreeTextItem box;
  // A box's place is kept in fifths, of a time unit across and of a row down, so both are
  // multiplied by 5. Row 6 lies below the tasks, away from their bars.
  box.timePos = 5 * (G().m_firstVisibleTime + 2);
  box.rowPos = 5 * 6;
  box.extentRight = 80;
  box.extentBottom = 40;
  view->Settings().m_freeTextItems = {box};
  const CanvasRect rect = PlaceFreeTextItem(box, G());
  const int dx = static_cast<int>(3 * G().m_pixelsPerUnit);
  Drag((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, (rect.left + rect.right) / 2 + dx,
       (rect.top + rect.bottom) / 2 + G().m_rowHeight);
  const CFreeTextItem& moved = view->Settings().m_freeTextItems.front();
  EXPECT_EQ(view->SelectedFreeText(), 0);
  // Three time units are 15 fifths. One either way is allowed because the distance was cut to
  // whole pixels.
  EXPECT_NEAR(moved.timePos, box.timePos + 15, 1);
  // One row down adds 5 fifths.
  EXPECT_EQ(moved.rowPos, box.rowPos + 5);
  EXPECT_EQ(moved.extentRight - moved.extentLeft, 80);
  EXPECT_TRUE(plan->IsModified());
  // The middle handle of the right edge widens it.
  const CanvasRect at = PlaceFreeTextItem(moved, G());
  const int grip = at.right - 3;
  const int middle = (at.top + at.bottom) / 2;
  // The pointer also goes 7 pixels down, but a handle in the middle of an edge follows only the
  // direction across it: 80 grows to 105 and the height stays 40.
  Drag(grip, middle, grip + 25, middle + 7);
  EXPECT_EQ(view->Settings().m_freeTextItems.front().extentRight, 105);
  EXPECT_EQ(view->Settings().m_freeTextItems.front().extentBottom, 40);
}

TEST_F(BarchartMouse, AMovedBoxScrollsTheChartAtItsEdgesButASizedOneNever) {
  // Moves the chart on by 20 units, so that there is earlier time left to scroll back to.
  view->Settings().m_firstVisibleTime += 20;
  view->RecalcLayout();
  CFreeTextItem box;
  box.timePos = 5 * (G().m_firstVisibleTime + 2);
  box.rowPos = 5 * 2;
  box.extentRight = 80;
  box.extentBottom = 40;
  // Puts the box back at its first place and clears the selection, so that no case starts from
  // what the one before it moved.
  const auto place = [&] {
    view->Settings().m_freeTextItems = {box};
    view->SelectFreeText(-1);
    return PlaceFreeTextItem(box, G());
  };
  struct Case {
    bool moveByBody;
    int toX;  // where the centre (or the left handle) is taken
    int shift;  // -1 one line left, 0 none, 1 one line right
  };
  const int left = G().m_leftSplitterX;
  // The chart ends at the right divider or at its own width, whichever comes first.
  const int right = std::min(view->Settings().m_rightSplitterX, G().m_chartWidth);
  // Taken by its body to 2 pixels inside the left edge the box scrolls the chart, while at 8
  // pixels it does not. The last case pulls a handle 30 pixels past the edge, and the chart must
  // still stand.
  for (const Case& c : {Case{true, left + 2, -1}, Case{true, left + 8, 0}, Case{true, right + 3, 1},
                        Case{false, left - 30, 0}}) {
    const CanvasRect rect = place();
    const int first = view->Settings().m_firstVisibleTime;
    const int y = (rect.top + rect.bottom) / 2;
    // The body's centre, or the middle handle of the left edge.
    const int fromX = c.moveByBody ? (rect.left + rect.right) / 2 : rect.left + 2;
    view->OnMouseMove(fromX, y);
    view->OnLButtonDown(fromX, y, false, false);
    view->OnMouseMove(c.toX, y);
    // Read before the release, because the scrolling belongs to the move and not to the drop.
    const int after = view->Settings().m_firstVisibleTime;
    view->OnLButtonUp(c.toX, y);
    EXPECT_EQ(after < first ? -1 : after > first ? 1 : 0, c.shift) << c.toX;
  }
}

TEST_F(BarchartMouse, AMovedBoxScrollsTheRowsAboveAndBelowThem) {
  struct Case {
    int firstRow;
    bool up;
    int firstAfter;
  };
  // From row 2 an upward move scrolls to 1, from row 0 it has nowhere to go and stays, and a
  // downward move from 0 gives 1.
  for (const Case& c : {Case{2, true, 1}, Case{0, true, 0}, Case{0, false, 1}}) {
    view->ScrollRowsTo(c.firstRow);
    CFreeTextItem box;
    box.timePos = 5 * (G().m_firstVisibleTime + 2);
    // One row below the first visible row, so the box can be gripped whatever row the case starts
    // from.
    box.rowPos = 5 * (c.firstRow + 1);
    box.extentRight = 80;
    box.extentBottom = 30;
    view->Settings().m_freeTextItems = {box};
    view->SelectFreeText(-1);
    const CanvasRect rect = PlaceFreeTextItem(box, G());
    const int x = (rect.left + rect.right) / 2;
    const int y = (rect.top + rect.bottom) / 2;
    // The centre taken above the rows, or below the chart's last whole row.
    const int toY = c.up ? G().m_headerHeight - 5 : G().m_chartHeight + 5;
    view->OnMouseMove(x, y);
    view->OnLButtonDown(x, y, false, false);
    // If the press had missed the box, the rows would not scroll for that reason, and the case
    // with no change would pass without testing anything.
    ASSERT_EQ(view->SelectedFreeText(), 0);
    view->OnMouseMove(x, toY);
    EXPECT_EQ(G().m_firstVisibleRow, c.firstAfter) << c.firstRow << c.up;
    view->OnLButtonUp(x, toY);
  }
}

TEST_F(BarchartMouse, AMovedTextBoxIsOneUndoStep) {
  CFreeTextItem box;
  box.isText = 1;
  box.timePos = 5 * (G().m_firstVisibleTime + 2);
  box.rowPos = 5 * 6;
  box.extentRight = 80;
  box.extentBottom = 40;
  view->Settings().m_freeTextItems = {box};
  const CanvasRect rect = PlaceFreeTextItem(box, G());
  const int x = (rect.left + rect.right) / 2;
  const int y = (rect.top + rect.bottom) / 2;
  // Straight down by one row: the position goes from 30 to 35 fifths, Undo brings back 30 and Redo
  // gives 35 again.
  Drag(x, y, x, y + G().m_rowHeight);
  ASSERT_EQ(view->Settings().m_freeTextItems.front().rowPos, box.rowPos + 5);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(plan->GetUndoHistory().GetUndoDescriptions().front(), "modify text box");
  plan->OnUndo();
  EXPECT_EQ(view->Settings().m_freeTextItems.front().rowPos, box.rowPos);
  plan->OnRedo();
  EXPECT_EQ(view->Settings().m_freeTextItems.front().rowPos, box.rowPos + 5);
}

TEST_F(BarchartMouse, ADraggedRowBorderAndItsDoubleClickAreEachOneUndoStep) {
  const int spacing = view->Settings().m_rowSpacing;
  // The lower border of row 0: the heading, one pixel, then one row height.
  const int border = G().m_headerHeight + 1 + G().m_rowHeight;
  view->OnMouseMove(3, border);
  // Checked first, so that a missed border is reported here and not as an unchanged spacing later.
  ASSERT_EQ(view->HoverKind(), BarchartDrag::RowHeight);
  Drag(3, border, 3, border + 3 * G().m_lineHeight);
  const int dragged = view->Settings().m_rowSpacing;
  ASSERT_NE(dragged, spacing);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(plan->GetUndoHistory().GetUndoDescriptions().front(), "row height");

  // A double click on the border puts the spacing back to none.
  const int at = G().m_headerHeight + 1 + G().m_rowHeight;
  // The rows have become higher, so the border was worked out again for the double click.
  view->OnMouseMove(3, at);
  ASSERT_EQ(view->HoverKind(), BarchartDrag::RowHeight);
  view->OnLButtonDblClk(3, at);
  EXPECT_EQ(view->Settings().m_rowSpacing, 0);
  EXPECT_EQ(UndoCount(), 2);
  // The steps come back in reverse: first the spacing the drag had set, then the one from before
  // the drag.
  plan->OnUndo();
  EXPECT_EQ(view->Settings().m_rowSpacing, dragged);
  plan->OnUndo();
  EXPECT_EQ(view->Settings().m_rowSpacing, spacing);
}

TEST_F(BarchartMouse, ASelectionDraggedIntoTheChartReachesTheLastLeftColumn) {
  const std::vector<SheetColumnSpan> spans = view->SheetColumns();
  const SheetColumnSpan first = spans.front();
  // Columns numbered below the left count belong to the left sheet. The last such column shown is
  // where a selection dragged into the chart must stop.
  int lastLeft = 0;
  for (const SheetColumnSpan& span : spans)
    if (span.column < view->Settings().m_leftColumnCount) lastLeft = span.column;
  ASSERT_GT(lastLeft, first.column);
  const int chartX = (view->Settings().m_leftSplitterX + view->Settings().m_rightSplitterX) / 2;
  Drag((first.left + first.right) / 2, BarY(0), chartX, BarY(2));
  EXPECT_FALSE(view->Selection().IsRowMode());
  // The block runs from the first column to the last left one and over rows 0 to 2. The drag began
  // in a cell, so it stays a block of cells and does not become whole rows.
  EXPECT_EQ(view->Selection().GetBounds(), (CellBlock{first.column, 0, lastLeft, 2}));

  // With the left sheet scrolled, the row buttons scroll it back a column.
  view->OnHScrollBar(kThumbTrack, 1, 0);
  ASSERT_EQ(view->FirstLeftColumn(), 1);
  const SheetColumnSpan shown = view->SheetColumns().front();
  view->OnMouseMove((shown.left + shown.right) / 2, BarY(1));
  view->OnLButtonDown((shown.left + shown.right) / 2, BarY(1), false, false);
  // An x of 5 lies on the row buttons, left of the sheet's columns, which is what makes the sheet
  // scroll back.
  view->OnMouseMove(5, BarY(1));
  EXPECT_EQ(view->FirstLeftColumn(), 0);
  view->OnLButtonUp(5, BarY(1));
  EXPECT_FALSE(view->Selection().IsRowMode());
}

// The size calculations behind the drops are called with plain numbers, so their limits and
// rounding can be tested without a plan or a view.
TEST(BarDropSizes, ColumnsDividersRowsAndTheTimescale) {
  // Three pixels at 7 a unit would round down to 0, so the lower limit of 1 applies. In the last
  // of these cases 28 pixels make exactly 4 units.
  EXPECT_EQ(DroppedColumnWidth(103, 100, 7), 1);
  EXPECT_EQ(DroppedColumnWidth(100, 100, 7), 1);
  EXPECT_EQ(DroppedColumnWidth(128, 100, 7), 4);
  // Snapping: 5 right of a border and 20 left of the next gives it + 1.
  const std::vector<int> borders{14, 64, 89};
  EXPECT_EQ(SnapToColumn(69, borders), 65);
  EXPECT_EQ(SnapToColumn(84, borders), 90);
  EXPECT_EQ(SnapToColumn(64, borders), 65);
  // A point left of all borders takes the first one and a point right of them takes the last, each
  // plus 1.
  EXPECT_EQ(SnapToColumn(5, borders), 15);
  EXPECT_EQ(SnapToColumn(500, borders), 90);
  // At 10 pixels a unit the first column runs from 14 to 64, the one of width 0 ends at 64 as
  // well, and the third ends at 94.
  EXPECT_EQ(LeftSheetBorders(std::vector<int>{5, 0, 3}, 10), (std::vector<int>{14, 64, 64, 94}));
  // With the flag set the divider stops 40 before 700. Without it 700 is no limit, and only the
  // window's width less 4 counts, so 999 becomes 996.
  EXPECT_EQ(DroppedSheetDivider(690, true, 700, 1000, {}), 660);
  EXPECT_EQ(DroppedSheetDivider(3, true, 700, 1000, {}), 14);
  EXPECT_EQ(DroppedSheetDivider(990, false, 700, 1000, {}), 990);
  EXPECT_EQ(DroppedSheetDivider(999, false, 700, 1000, {}), 996);
  // The sheet divider at 200 plus 40 is the least value, and the width of 1000 less 4 is the
  // greatest.
  EXPECT_EQ(DroppedChartDivider(210, 200, 1000), 240);
  EXPECT_EQ(DroppedChartDivider(999, 200, 1000), 996);
  EXPECT_EQ(FittedSheetDivider(100, std::vector<int>{64, 99, 150}), 151);
  // Eighths: bar 16 (eighth 2), extent 8: a 20 pixel row gives (2 + 1) / 2.
  EXPECT_EQ(DroppedRowSpacing(20, 16, 8), 1);
  EXPECT_EQ(DroppedRowSpacing(5, 16, 8), 0);
  EXPECT_EQ(DroppedRowSpacing(30, 16, 8), 4);
  EXPECT_EQ(DroppedRowSpacing(30, 4, 8), 11);
  // Thirty pixels at 2 a unit are 15 units, taken off for a drag to the right and added for one to
  // the left. The result is kept between 1 and the last time given.
  EXPECT_EQ(PannedFirstTime(100, 30, 2.0, 1000), 85);
  EXPECT_EQ(PannedFirstTime(100, -30, 2.0, 1000), 115);
  EXPECT_EQ(PannedFirstTime(10, 300, 2.0, 1000), 1);
  EXPECT_EQ(PannedFirstTime(990, -300, 2.0, 1000), 1000);
  // The factor is 1 plus a hundredth for each pixel: 50 pixels turn 2.0 into 3.0. At -150 it would
  // be negative, so the scale stops at 0.1.
  EXPECT_DOUBLE_EQ(ZoomedScale(2.0, 50), 3.0);
  EXPECT_DOUBLE_EQ(ZoomedScale(1.0, -150), 0.1);
}

}  // namespace
}  // namespace quel
