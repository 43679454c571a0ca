// The Gantt view's rows, current cell and selection: collapsing summaries,
// moving the current cell by MoveToCell, keys and clicks, the sheets'
// column scrolling and the texts of calculated columns in an opened plan.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/filters/filter.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"
#include "views/barchart/geometry/bar_ends.h"
#include "views/barchart/barchart_cells.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/settings/column_def.h"
#include "views/barchart/painting/document_paint_plan.h"
#include "views/barchart/geometry/free_text_placement.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/timescale/timescale_header.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"
#include "views/common/view_host.h"

namespace quel {
namespace {

// A window that keeps the scroll bar positions the view sets.
class NavigationHost final : public IViewHost {
 public:
  void Invalidate(bool) override { ++invalidated; }
  void SetScrollRange(ViewScrollBar bar, int id, int minimum, int maximum, int page) override {
    if (bar == ViewScrollBar::Horizontal && id == 1) chartRange = {minimum, maximum, page};
  }
  void SetScrollPosition(ViewScrollBar bar, int id, int position) override {
    if (bar == ViewScrollBar::Vertical) rowPosition = position;
    if (bar == ViewScrollBar::Horizontal && id == 0) leftPosition = position;
    if (bar == ViewScrollBar::Horizontal && id == 1) chartPosition = position;
  }
  void SetCapture() override { captured = true; }
  void ReleaseCapture() override { captured = false; }
  void SetCursor(ViewCursor) override {}
  void SetTimer(int id, int milliseconds) override { timers[id] = milliseconds; }
  void KillTimer(int id) override { timers.erase(id); }
  int ClientWidth() const override { return 1000; }
  int ClientHeight() const override { return 214; }
  int ScreenWidth() const override { return 1920; }

  int invalidated = 0;
  int rowPosition = 0;
  int leftPosition = 0;
  int chartPosition = 0;
  ScrollRange chartRange;
  bool captured = false;
  std::map<int, int> timers;
};

class BarchartNavigation : public ::testing::Test {
 protected:
  BarchartNavigation() : plan(context.MakeNewPlan()) {
    context.Context().options.alignTaskBars = false;
    for (int i = 0; i < 30; ++i) AddTask("T" + std::to_string(i + 1), i);
    view = std::make_unique<CViewBarchart>(plan.get());
    view->SetHost(&host);
    view->SetTextMeasurer(&measurer);
    view->OnUpdate(nullptr, kHintGeneral, nullptr);
  }
  ~BarchartNavigation() override {
    view->SetTextMeasurer(nullptr);
    view->SetHost(nullptr);
  }
  int AddTask(const std::string& id, int start) {
    CTask task;
    task.ID = id;
    task.Description = "Task " + id;
    task.Start = start;
    task.Finish = start + 2;
    EXPECT_TRUE(plan->AppendTask(task, false));
    return plan->GetTaskCount() - 1;
  }
  // Runs the chart's glide to its end; the ticks it took.
  int Glide() {
    int ticks = 0;
    while (host.timers.contains(CViewBarchart::kGlideTimer) && ticks < 1000) {
      view->OnTimer(CViewBarchart::kGlideTimer);
      ++ticks;
    }
    return ticks;
  }
  // The anchor cell as (column, row).
  std::pair<int, int> Current() const { return {view->CurrentColumn(), view->CurrentRow()}; }
  // The centre of a cell on screen.
  CanvasPoint CentreOf(int column, int row) const {
    CanvasRect rect;
    EXPECT_TRUE(view->GetCellRect(column, row, rect)) << column << "," << row;
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  FixedTextMeasurer measurer;
  NavigationHost host;
  std::unique_ptr<CViewBarchart> view;
};

TEST_F(BarchartNavigation, CollapsingASummaryHidesItsDescendantsUntilItIsExpanded) {
  const int summary = 2;
  plan->GetTask(summary)->TaskType = kTaskSummary;
  for (const int child : {3, 4}) ASSERT_TRUE(plan->AttachChildTask(summary, child));
  plan->GetTask(4)->TaskType = kTaskSummary;
  ASSERT_TRUE(plan->AttachChildTask(4, 5));
  plan->RecalcOutlineLevels();
  view->OnUpdate(nullptr, kHintGeneral, nullptr);
  ASSERT_EQ(view->Rows().RowCount(), 30);

  view->ToggleExpand(summary);
  EXPECT_EQ(view->Rows().RowCount(), 27);
  EXPECT_EQ(view->GetTaskAtRow(2), summary);
  EXPECT_EQ(view->GetTaskAtRow(3), 6);
  EXPECT_EQ(view->FindRowOfTask("T4", false), -1);
  // A refilter after an edit keeps the summary collapsed.
  view->OnUpdate(nullptr, kHintGeneral, nullptr);
  EXPECT_EQ(view->Rows().RowCount(), 27);

  view->ToggleExpand(summary);
  EXPECT_EQ(view->Rows().RowCount(), 30);
  EXPECT_EQ(view->FindRowOfTask("T6", false), 5);
  // A double click on the row button of a summary collapses it.
  const CanvasPoint cell = CentreOf(0, 2);
  view->OnLButtonDblClk(5, cell.y);
  EXPECT_EQ(view->Rows().RowCount(), 27);
  // Other tasks and rows without a task are left alone.
  view->ToggleExpand(1);
  view->ToggleExpand(-1);
  EXPECT_EQ(view->Rows().RowCount(), 27);
}

TEST_F(BarchartNavigation, RevealTaskShowsATaskUnderAContractedSummaryWithItsSummaries) {
  const int summary = 2;
  plan->GetTask(summary)->TaskType = kTaskSummary;
  ASSERT_TRUE(plan->AttachChildTask(summary, 3));
  plan->GetTask(3)->TaskType = kTaskSummary;
  ASSERT_TRUE(plan->AttachChildTask(3, 4));
  plan->RecalcOutlineLevels();
  view->OnUpdate(nullptr, kHintGeneral, nullptr);
  view->GetTaskList()->GetFilter().SetShowParentTasks(true);
  view->ToggleExpand(summary);
  ASSERT_EQ(view->FindRowOfTask("T5", false), -1);
  view->RevealTask(4);
  EXPECT_EQ(view->FindRowOfTask("T3", false), 2);
  EXPECT_EQ(view->FindRowOfTask("T4", false), 3);
  EXPECT_EQ(view->FindRowOfTask("T5", false), 4);
  EXPECT_EQ(view->Rows().RowCount(), 30);
  // A task index outside the plan changes nothing.
  view->RevealTask(99);
  EXPECT_EQ(view->Rows().RowCount(), 30);
  // Going to a hidden task shows it and makes its row current.
  view->ToggleExpand(summary);
  ASSERT_EQ(view->FindRowOfTask("T5", false), -1);
  EXPECT_TRUE(view->RevealAndGoToTask(4));
  EXPECT_EQ(view->Selection().GetAnchorRow(), view->FindRowOfTask("T5", false));
}

TEST_F(BarchartNavigation, MoveToCellSelectsExtendsAndScrollsTheRowsIntoView) {
  const int fit = RowsThatFit(view->Geometry());
  ASSERT_GT(fit, 2);
  ASSERT_LT(fit, 20);
  struct Case {
    int column;
    int row;
    CellMove move;
    std::pair<int, int> anchor;
    int firstRow;
    int currentRow;
  };
  constexpr int keep = CCellSelection::kKeep;
  const std::vector<Case> cases = {
      {1, 3, CellMove::New, {1, 3}, 0, 3},
      {keep, 20, CellMove::New, {1, 20}, 20 - fit + 1, 20},
      {2, 23, CellMove::Extend, {1, 20}, 23 - fit + 1, 23},
      {keep, 2, CellMove::New, {1, 2}, 2, 2},
      // The empty row after the last task may be current; not beyond it.
      {0, 30, CellMove::New, {0, 30}, 30 - fit + 1, 30},
      {0, 31, CellMove::New, {0, 30}, 30 - fit + 1, 30},
      {5, -4, CellMove::New, {5, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(view->MoveToCell(0, 0, c.column, c.row, true, c.move));
    EXPECT_EQ(Current(), c.anchor) << c.column << "," << c.row;
    EXPECT_EQ(view->Geometry().m_firstVisibleRow, std::min(c.firstRow, 29)) << c.row;
    EXPECT_EQ(view->Selection().GetCurrentRow(), c.currentRow) << c.row;
  }
  EXPECT_EQ(host.rowPosition, 0);
  // Extending from the empty last row does nothing.
  view->MoveToCell(0, 0, 0, 30, false, CellMove::New);
  EXPECT_FALSE(view->MoveToCell(0, 0, 1, 5, false, CellMove::Extend));
}

TEST_F(BarchartNavigation, KeysMoveTheCurrentCellOverColumnsWithAWidth) {
  BarchartSettings& settings = view->Settings();
  // The last right column has no width (a weighting column).
  settings.m_columns[6].m_nWidth = 0;
  const int last = settings.ColumnCount() - 2;
  const int fit = RowsThatFit(view->Geometry());
  struct Case {
    BarchartKey key;
    bool shift;
    bool control;
    std::pair<int, int> anchor;
  };
  const std::vector<Case> cases = {
      {BarchartKey::Right, false, false, {1, 0}},
      {BarchartKey::Tab, false, false, {2, 0}},
      {BarchartKey::Down, false, false, {2, 1}},
      {BarchartKey::Enter, false, false, {2, 2}},
      {BarchartKey::End, false, false, {last, 2}},
      {BarchartKey::Right, false, false, {last, 2}},
      {BarchartKey::Tab, true, false, {last - 1, 2}},
      {BarchartKey::PageDown, false, false, {last - 1, 2 + fit}},
      {BarchartKey::Up, false, false, {last - 1, 1 + fit}},
      {BarchartKey::Home, false, false, {0, 1 + fit}},
      {BarchartKey::Down, false, true, {0, 29}},
      {BarchartKey::Down, false, false, {0, 30}},
      {BarchartKey::Down, false, false, {0, 30}},
      {BarchartKey::End, false, true, {last, 29}},
      {BarchartKey::Home, false, true, {0, 0}},
      {BarchartKey::Up, false, false, {0, 0}},
      {BarchartKey::Left, false, false, {0, 0}},
  };
  for (const Case& c : cases) {
    view->OnKeyDown(c.key, c.shift, c.control);
    EXPECT_EQ(Current(), c.anchor) << static_cast<int>(c.key) << " shift " << c.shift << " ctrl " << c.control;
  }
  // Shift extends from the anchor, which stays.
  view->OnKeyDown(BarchartKey::Down, true, false);
  view->OnKeyDown(BarchartKey::Down, true, false);
  view->OnKeyDown(BarchartKey::Right, true, false);
  EXPECT_EQ(Current(), std::make_pair(0, 0));
  EXPECT_EQ(view->Selection().GetSelectedRows(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(view->Selection().Contains(1, 2));
  EXPECT_FALSE(view->Selection().Contains(2, 2));
  // An unshifted key selects the current cell alone first.
  view->OnKeyDown(BarchartKey::Down, false, false);
  EXPECT_EQ(Current(), std::make_pair(0, 1));
  EXPECT_EQ(view->Selection().Blocks().size(), 1U);

  // Enter does not move with the Cursor option off; Down still does.
  context.Context().options.cursor = 0;
  view->OnKeyDown(BarchartKey::Enter, false, false);
  EXPECT_EQ(Current(), std::make_pair(0, 1));
  view->OnKeyDown(BarchartKey::Down, false, false);
  EXPECT_EQ(Current(), std::make_pair(0, 2));
}

TEST_F(BarchartNavigation, NextAndPreviousTaskStopAtTheEnds) {
  int task = 28;
  EXPECT_EQ(view->NextTask(&task), 29);
  EXPECT_EQ(view->NextTask(&task), 29);
  task = 1;
  EXPECT_EQ(view->PreviousTask(&task), 0);
  EXPECT_EQ(view->PreviousTask(&task), 0);
  EXPECT_TRUE(view->GoToTask(12, false));
  EXPECT_EQ(view->CurrentRow(), 12);
  int current = -1;
  EXPECT_TRUE(view->GetCurrentTask(&current));
  EXPECT_EQ(current, 12);
}

TEST_F(BarchartNavigation, ClicksSelectCellsRowsAndColumnsAndADragExtends) {
  RecordingCanvas canvas(measurer);
  view->Draw(canvas, true);
  const CanvasPoint b3 = CentreOf(0, 3);
  view->OnLButtonDown(b3.x, b3.y, false, false);
  EXPECT_EQ(Current(), std::make_pair(0, 3));
  EXPECT_TRUE(host.captured);
  const CanvasPoint c5 = CentreOf(1, 5);
  view->OnMouseMove(c5.x, c5.y);
  view->OnLButtonUp(c5.x, c5.y);
  EXPECT_FALSE(host.captured);
  EXPECT_EQ(view->Selection().GetBounds(), (CellBlock{0, 3, 1, 5}));

  // The row button selects the whole row; a shift-click extends by rows.
  view->OnLButtonDown(5, b3.y, false, false);
  view->OnLButtonUp(5, b3.y);
  EXPECT_TRUE(view->Selection().IsRowMode());
  view->OnLButtonDown(c5.x, c5.y, true, false);
  view->OnLButtonUp(c5.x, c5.y);
  EXPECT_EQ(view->Selection().GetSelectedRows(), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(view->Selection().GetCurrentColumn(), -1);

  // A heading selects its column without scrolling the rows.
  view->MoveToCell(0, 0, 0, 25, false, CellMove::New);
  const int firstRow = view->Geometry().m_firstVisibleRow;
  view->OnLButtonDown(b3.x, 3, false, false);
  view->OnLButtonUp(b3.x, 3);
  EXPECT_TRUE(view->Selection().IsColumnMode());
  EXPECT_EQ(view->Geometry().m_firstVisibleRow, firstRow);

  // A click on a chart row makes its row current.
  view->ScrollRows(kThumbTrack, 0, false);
  const int chartX = (view->Settings().m_leftSplitterX + view->Settings().m_rightSplitterX) / 2;
  view->OnLButtonDown(chartX, c5.y, false, false);
  EXPECT_EQ(view->CurrentRow(), 5);
  EXPECT_FALSE(host.captured);
}

// A right click in the chart makes its row current and picks the popup by
// whether the click lies on (or within 20 pixels of) the row's bar; the
// heading and the sheets have popups of their own.
TEST_F(BarchartNavigation, ARightClickInTheChartPicksThePopupByTheBarUnderIt) {
  const BarchartGeometry& geometry = view->Geometry();
  const int row = 4;
  view->ScrollChartTo(0);
  RecordingCanvas painted(measurer);
  view->Draw(painted, true);
  const int y = CentreOf(1, row).y;
  const CTask& task = *plan->GetTask(row);
  const int start = geometry.GetBarStartX(GetBarStartTime(task, BarEndsMode{}));
  const int finish = geometry.GetBarFinishX(GetBarFinishTime(task, BarEndsMode{}));
  const int left = view->Settings().m_leftSplitterX;
  const int right = view->Settings().m_rightSplitterX;
  ASSERT_GT(start - 25, left);
  ASSERT_LT(finish + 25, right);
  struct Case {
    int x;
    int y;
    int popup;
    int currentRow;
  };
  // The chart's heading has the timescale's popup and leaves the current
  // cell; a sheet's task row has the sheet's, and the divider (row
  // selected whole there) the row button's.
  const Case cases[] = {
      {(start + finish) / 2, y, CViewBarchart::kChartBarPopup, row},
      {start - 19, y, CViewBarchart::kChartBarPopup, row},
      {finish + 19, y, CViewBarchart::kChartBarPopup, row},
      {start - 21, y, CViewBarchart::kChartNoBarPopup, row},
      {finish + 21, y, CViewBarchart::kChartNoBarPopup, row},
      {(start + finish) / 2, 2, CViewBarchart::kTimescalePopup, 0},
      {CentreOf(1, row).x, y, 0, row},
      {left, y, 9, row},
  };
  for (const Case& c : cases) {
    view->MoveToCell(0, 0, 1, 0, false, CellMove::New);
    EXPECT_EQ(view->OnRButtonDown(c.x, c.y), c.popup) << c.x << "," << c.y;
    EXPECT_EQ(view->CurrentRow(), c.currentRow) << c.x << "," << c.y;
  }
  // Below the last task the empty row has no bar.
  view->ScrollRows(kThumbTrack, 25, false);
  const int lastY = CentreOf(1, 30).y;
  EXPECT_EQ(view->OnRButtonDown((start + finish) / 2, lastY), CViewBarchart::kChartNoBarPopup);
}

// The current row is shaded lightly, other selected cells more, and the
// anchor cell gets its double frame.
TEST_F(BarchartNavigation, TheSelectionShadesItsCellsAndFramesTheAnchor) {
  view->MoveToCell(0, 0, 1, 2, false, CellMove::New);
  view->MoveToCell(0, 0, 2, 3, false, CellMove::Extend);
  RecordingCanvas canvas(measurer);
  view->Draw(canvas, true);
  CanvasRect anchor;
  ASSERT_TRUE(view->GetCellRect(1, 2, anchor));
  CanvasRect selected;
  ASSERT_TRUE(view->GetCellRect(2, 3, selected));
  CanvasRect rowCell;
  ASSERT_TRUE(view->GetCellRect(0, 2, rowCell));
  int light = 0;
  int strong = 0;
  int frames = 0;
  for (const CanvasCommand& command : canvas.Commands()) {
    if (command.kind == CanvasCommandKind::fillRect && canvas.BrushOf(command).colour == MakeRgb(0, 20, 180)) {
      const int alpha = canvas.BrushOf(command).alpha;
      if (command.rect.left == rowCell.left && command.rect.top == rowCell.top && alpha == 40) ++light;
      if (command.rect.left == selected.left && command.rect.top == selected.top && alpha == 100) ++strong;
      EXPECT_FALSE(command.rect.left == anchor.left && command.rect.top == anchor.top) << "the anchor stays clear";
    }
    if (command.kind == CanvasCommandKind::rectangle && command.rect.left >= anchor.left - 1 &&
        command.rect.left <= anchor.left + 1 && command.rect.top >= anchor.top - 1 && command.rect.top <= anchor.top + 1)
      ++frames;
  }
  EXPECT_EQ(light, 1);
  EXPECT_EQ(strong, 1);
  EXPECT_GE(frames, 2);
}

// In a logic view the row of the traced task is shaded in the highlighter
// colour instead of the current row's blue.
TEST_F(BarchartNavigation, TheLogicViewShadesTheTracedTasksRowInTheHighlighter) {
  view->Settings().m_logicView = 1;
  view->Settings().m_logicHighlightColour = MakeRgb(255, 255, 0);
  view->FollowTaskInLogicView(2);
  ASSERT_EQ(view->LogicTask(), 2);
  RecordingCanvas canvas(measurer);
  view->Draw(canvas, true);
  int highlighted = 0;
  int blueRow = 0;
  for (const CanvasCommand& command : canvas.Commands()) {
    if (command.kind != CanvasCommandKind::fillRect) continue;
    const CanvasBrush brush = canvas.BrushOf(command);
    if (brush.colour == MakeRgb(255, 255, 0) && brush.alpha == 120) ++highlighted;
    if (brush.colour == MakeRgb(0, 20, 180) && brush.alpha == 40) ++blueRow;
  }
  EXPECT_GT(highlighted, 0);
  EXPECT_EQ(blueRow, 0);
}

TEST_F(BarchartNavigation, TheSheetsScrollByColumnsToShowTheCurrentCell) {
  BarchartSettings& settings = view->Settings();
  // The left sheet shows the ID and part of Description only.
  settings.m_leftSplitterX = 14 + 7 * (8 + 10);
  view->RecalcLayout();
  view->MoveToCell(0, 0, 2, 0, true, CellMove::New);
  EXPECT_EQ(view->FirstLeftColumn(), 2);
  EXPECT_EQ(host.leftPosition, 2);
  view->MoveToCell(0, 0, 0, 0, true, CellMove::New);
  EXPECT_EQ(view->FirstLeftColumn(), 0);
  view->OnHScrollBar(kLineDown, 0, 0);
  EXPECT_EQ(view->FirstLeftColumn(), 1);
  view->OnHScrollBar(kThumbTrack, 9, 0);
  EXPECT_EQ(view->FirstLeftColumn(), 2);
  RecordingCanvas canvas(measurer);
  view->Draw(canvas, false);
  bool remaining = false;
  bool description = false;
  for (const CanvasCommand& command : canvas.Commands()) {
    remaining |= command.kind == CanvasCommandKind::text && command.text == "Rem";
    description |= command.kind == CanvasCommandKind::text && command.text == "Description";
  }
  EXPECT_TRUE(remaining);
  EXPECT_FALSE(description) << "the scrolled left sheet starts at its third column";
}

TEST_F(BarchartNavigation, TheChartScrollsByTheZoomLevelsSteps) {
  const int day = plan->GetDates().GetUnitsPerDay();
  view->Settings().m_zoomLevel = 3;
  // The thumb's position snaps to the start of its week.
  view->OnHScrollBar(kThumbTrack, 200 * day, 1);
  const int start = view->Settings().m_firstVisibleTime;
  EXPECT_LE(start, 200 * day);
  EXPECT_GT(start, 193 * day);
  view->OnHScrollBar(kLineDown, 0, 1);
  EXPECT_EQ(view->Settings().m_firstVisibleTime, start + 7 * day);
  EXPECT_EQ(host.chartPosition, start + 7 * day);
  view->OnHScrollBar(kPageUp, 0, 1);
  EXPECT_EQ(view->Settings().m_firstVisibleTime, start - 21 * day);
  view->OnHScrollBar(kThumbTrack, 0, 1);
  const int first = view->Settings().m_firstVisibleTime;
  view->OnHScrollBar(kLineUp, 0, 1);
  EXPECT_EQ(view->Settings().m_firstVisibleTime, first) << "never before the plan's first unit";
}

TEST_F(BarchartNavigation, TheChartFollowsTheCurrentTaskWhenAsked) {
  const int day = plan->GetDates().GetUnitsPerDay();
  const int far = AddTask("FAR", 400 * day);
  view->OnUpdate(nullptr, kHintGeneral, nullptr);
  RecordingCanvas canvas(measurer);
  view->Draw(canvas, false);
  view->GoToTask(far, false);
  EXPECT_LT(view->Settings().m_firstVisibleTime, 100 * day) << "AlignTaskBars is off";
  context.Context().options.alignTaskBars = true;
  view->GoToTask(0, false);
  view->GoToTask(far, false);
  Glide();
  EXPECT_GT(view->Settings().m_firstVisibleTime, 390 * day);
  EXPECT_LE(view->Settings().m_firstVisibleTime, 396 * day);
}

TEST_F(BarchartNavigation, TheChartGlidesToAFarBarInAboutSixStepsAndAKeyStopsIt) {
  const int day = plan->GetDates().GetUnitsPerDay();
  const int far = AddTask("FAR", 400 * day);
  view->OnUpdate(nullptr, kHintGeneral, nullptr);
  RecordingCanvas canvas(measurer);
  view->Draw(canvas, false);
  context.Context().options.alignTaskBars = true;
  const int from = view->Settings().m_firstVisibleTime;
  view->GoToTask(far, false);
  ASSERT_TRUE(view->IsChartGliding());
  EXPECT_EQ(host.timers.at(CViewBarchart::kGlideTimer), CViewBarchart::kGlideIntervalMs);
  // The first step is taken at once: about a sixth of the way.
  const int first = view->Settings().m_firstVisibleTime;
  EXPECT_GT(first, from + 50 * day);
  EXPECT_LT(first, from + 90 * day);
  const int ticks = Glide();
  EXPECT_GE(ticks, 4);
  EXPECT_LE(ticks, 7);
  EXPECT_FALSE(view->IsChartGliding());
  const int arrived = view->Settings().m_firstVisibleTime;
  EXPECT_GT(arrived, 390 * day);

  // Back to the first task: a key after two ticks leaves the chart there.
  view->GoToTask(0, false);
  view->OnTimer(CViewBarchart::kGlideTimer);
  const int reached = view->Settings().m_firstVisibleTime;
  view->StopChartGlide();
  EXPECT_FALSE(host.timers.contains(CViewBarchart::kGlideTimer));
  view->OnTimer(CViewBarchart::kGlideTimer);
  EXPECT_EQ(view->Settings().m_firstVisibleTime, reached);
  EXPECT_LT(reached, arrived);
  EXPECT_GT(reached, 100 * day);
}

TEST_F(BarchartNavigation, WithoutAlignTaskBarsTheChartStaysPut) {
  const int day = plan->GetDates().GetUnitsPerDay();
  const int far = AddTask("FAR", 400 * day);
  view->OnUpdate(nullptr, kHintGeneral, nullptr);
  RecordingCanvas canvas(measurer);
  view->Draw(canvas, false);
  const int from = view->Settings().m_firstVisibleTime;
  view->GoToTask(far, false);
  EXPECT_FALSE(view->IsChartGliding());
  EXPECT_EQ(view->Settings().m_firstVisibleTime, from);
  EXPECT_TRUE(host.timers.empty());
}

// The chart's range over the plan's dates is worked out once and again
// only after an update that may have moved them.
TEST_F(BarchartNavigation, TheChartsRangeIsKeptUntilAnUpdateMayHaveMovedTheDates) {
  RecordingCanvas canvas(measurer);
  view->Draw(canvas, false);
  const ScrollRange before = host.chartRange;
  EXPECT_EQ(before.maximum, 31 + 5);
  plan->GetTask(29)->Finish = 5000;
  view->Draw(canvas, false);
  EXPECT_EQ(host.chartRange, before) << "no update yet";
  view->OnUpdate(nullptr, kHintTimescaleSync, nullptr);
  view->Draw(canvas, false);
  EXPECT_EQ(host.chartRange, before) << "the panes' own hints move no dates";
  view->OnUpdate(nullptr, kHintRescheduled, nullptr);
  view->Draw(canvas, false);
  EXPECT_EQ(host.chartRange.maximum, 5000 + 5);

  // Without a start date the weeks count from the first task.
  plan->GetTask(0)->Start = -70;
  plan->PlanInfo().StartDate = 0;
  view->OnUpdate(nullptr, kHintPlanInformation, nullptr);
  EXPECT_EQ(view->MakeTimescalePlan().planStart, -70);
  plan->PlanInfo().StartDate = 35;
  EXPECT_EQ(view->MakeTimescalePlan().planStart, 35);
}

// A summary whose individual style rolls its children up draws their bars
// on its own row; a split task's summary words ask for whole rows, no
// outline colour and its children's links.
TEST_F(BarchartNavigation, ASummaryRollsUpItsChildrensBarsFromItsStyleWords) {
  const int summary = 2;
  plan->GetTask(summary)->TaskType = kTaskSummary;
  for (const int child : {3, 4}) ASSERT_TRUE(plan->AttachChildTask(summary, child));
  plan->GetTask(4)->Start = 9;
  plan->GetTask(4)->Finish = 12;
  plan->RecalcOutlineLevels();
  view->Settings().m_firstVisibleTime = 0;
  view->OnUpdate(nullptr, kHintGeneral, nullptr);
  const auto barsOnSummaryRow = [&] {
    RecordingCanvas canvas(measurer);
    view->Draw(canvas, false);
    const BarchartGeometry& geometry = view->Geometry();
    const int top = geometry.m_headerHeight + summary * geometry.m_rowHeight;
    const int x = geometry.GetBarStartX(9);
    int found = 0;
    for (const CanvasCommand& command : canvas.Commands())
      found += command.kind == CanvasCommandKind::fillRect && command.rect.top >= top &&
                       command.rect.bottom <= top + geometry.m_rowHeight && command.rect.left >= x - 1 &&
                       command.rect.left <= x + 1
                   ? 1
                   : 0;
    return found;
  };
  EXPECT_EQ(barsOnSummaryRow(), 0);
  plan->GetTask(summary)->RowStyle[2] = 1;
  EXPECT_GT(barsOnSummaryRow(), 0);

  const DocumentPaintPlan paintPlan(*plan, view->Rows(), view->GetTaskList());
  EXPECT_EQ(paintPlan.RollUpMode(*plan->GetTask(summary)), 1);
  EXPECT_EQ(paintPlan.ShowsChildLinks(*plan->GetTask(summary)), -1);
  EXPECT_FALSE(paintPlan.SheetColours(*plan->GetTask(summary)).noOutlineColour);
  CTask split = *plan->GetTask(summary);
  split.RowStyle[2] = 3;
  split.IndividualStyleValue2 = 1;
  split.IndividualStyleValue3 = 1;
  EXPECT_EQ(paintPlan.RollUpMode(split), 3);
  EXPECT_EQ(paintPlan.ShowsChildLinks(split), 1);
  EXPECT_TRUE(paintPlan.SheetColours(split).noOutlineColour);
  // Damaged words roll nothing up and leave the links to the view.
  split.RowStyle[2] = 7;
  split.IndividualStyleValue3 = 5;
  EXPECT_EQ(paintPlan.RollUpMode(split), 0);
  EXPECT_EQ(paintPlan.ShowsChildLinks(split), -1);
}

TEST(CellSelection, ModesExtendAndToggleAsTheSheetExpects) {
  struct View final : CellSelectionView {
    int SelectionRowCount() const override { return 10; }
    int SelectionColumnCount() const override { return 7; }
    void InvalidateSelection() override { ++invalidated; }
    int invalidated = 0;
  } view;
  CCellSelection selection(view);
  // A row button then a cell in another row: whole rows from the anchor row.
  selection.Select(-1, 2);
  selection.ExtendTo(4, 6);
  EXPECT_TRUE(selection.IsRowMode());
  EXPECT_EQ(selection.GetSelectedRows(), (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(selection.GetCurrentColumn(), -1);
  // A heading while cells are selected extends to row 0 of that column.
  selection.Select(3, 5);
  selection.ExtendTo(1, -1);
  EXPECT_EQ(selection.Blocks().back(), (CellBlock{3, 5, 1, 0}));
  EXPECT_EQ(selection.GetBounds(), (CellBlock{1, 0, 3, 5}));
  // The only cell toggled stays selected.
  selection.Select(2, 2);
  selection.ToggleCell(2, 2);
  EXPECT_EQ(selection.Blocks().size(), 1U);
  EXPECT_TRUE(selection.Contains(2, 2));
  // Rows drawn upwards, and overlapping blocks, give each row once.
  selection.Select(0, 7);
  selection.ExtendTo(0, 3);
  selection.AddCell(1, 5);
  EXPECT_EQ(selection.GetSelectedRows(), (std::vector<int>{3, 4, 5, 6, 7}));
  EXPECT_TRUE(selection.HasMultipleRows(true));
  // Uniform columns: columns 2-4 of rows 5 and 6; a stray cell breaks it.
  selection.Select(2, 5);
  selection.ExtendTo(4, 6);
  EXPECT_TRUE(selection.IsUniformColumns());
  selection.AddCell(3, 8);
  EXPECT_FALSE(selection.IsUniformColumns());
  // Everything.
  selection.Select(-1, -1);
  EXPECT_TRUE(selection.IsAllMode());
  EXPECT_EQ(selection.GetBounds(), (CellBlock{0, 0, 6, 9}));
  EXPECT_GT(view.invalidated, 0);
  const int before = view.invalidated;
  selection.Select(-1, -1);
  EXPECT_EQ(view.invalidated, before) << "the same selection again";
}

TEST_F(BarchartNavigation, ASelectedTextBoxHoldsTheKeysUntilAPressElsewhereDropsIt) {
  view->OnSize(1000, 400);
  CFreeTextItem box;
  box.timePos = 5 * view->Settings().m_firstVisibleTime;
  box.rowPos = 5 * 3;
  box.extentRight = 80;
  box.extentBottom = 30;
  view->Settings().m_freeTextItems = {box};
  // The window shows the view before anything is clicked.
  RecordingCanvas canvas(measurer);
  view->Draw(canvas, true);
  const CanvasRect rect = PlaceFreeTextItem(box, view->Geometry());
  view->OnLButtonDown((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, false, false);
  view->OnLButtonUp((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  EXPECT_EQ(view->SelectedFreeText(), 0);
  const std::pair<int, int> before = Current();
  for (const BarchartKey key : {BarchartKey::Down, BarchartKey::Right, BarchartKey::PageDown}) {
    view->OnKeyDown(key, false, false);
    view->OnKeyUp(key);
  }
  EXPECT_EQ(Current(), before);
  // A press on the chart's row 6, below the box: the box lets go and the
  // press goes on to that row.
  const int y = view->Geometry().m_headerHeight + 6 * view->Geometry().m_rowHeight + 2;
  view->OnLButtonDown(rect.left + 5, y, false, false);
  view->OnLButtonUp(rect.left + 5, y);
  EXPECT_EQ(view->SelectedFreeText(), -1);
  EXPECT_EQ(view->CurrentRow(), 6);
  view->OnKeyDown(BarchartKey::Down, false, false);
  EXPECT_EQ(view->CurrentRow(), 7);
}

}  // namespace
}  // namespace quel
