#include "views/resgraph/view_res_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "document/editing/undo/undo_list.h"
#include "document/view_notification.h"
#include "model/filters/filter.h"
#include "model/sorting/task_list.h"
#include "platform/commands/context_menus.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/timescale/timescale_header.h"
#include "views/common/view_factory.h"
#include "views/common/view_sync_hints.h"
#include "views/resgraph/res_graph_painter.h"
#include "views/resgraph/res_graph_series.h"
#include "views/resgraph/res_graph_settings.h"
#include "tests/views/pert/recording_view_host.h"
#include "tests/views/resgraph/res_graph_test_plan.h"

namespace quel {
namespace {

class ViewResGraphTest : public ResGraphTestPlan {
 protected:
  int RoundedMonth(int time) const {
    const TimescalePlan plan = MakeTimescalePlan(*document);
    return RoundToUnit(plan, time, 4, u'd');
  }
  int CalendarEnd() const { return document->GetTimeAxisLength() - 1; }
};

TEST_F(ViewResGraphTest, TimeLinesLeftStopAtTheAxisStartAndRightAtTheCalendarEnd) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  graph.Zoom(4);
  graph.Settings().displayCode = u'd';
  // A month start well inside the plan: a line left is 30 days back, then
  // rounded to its month.
  const int march = RoundedMonth(document->PlanInfo().TimeNow);
  graph.Settings().firstVisibleDate = march;
  graph.OnHScroll(kBarTime, ResGraphScroll::LineLeft);
  EXPECT_EQ(graph.Settings().firstVisibleDate, RoundedMonth(march - 30));
  // Below 0 the first date stays.
  const int first = RoundedMonth(10);
  graph.Settings().firstVisibleDate = first;
  graph.OnHScroll(kBarTime, ResGraphScroll::LineLeft);
  EXPECT_EQ(graph.Settings().firstVisibleDate, first);
  // A page right past the calendar's end leaves the date where it was.
  const int last = RoundedMonth(CalendarEnd() - 5);
  graph.Settings().firstVisibleDate = last;
  graph.OnHScroll(kBarTime, ResGraphScroll::PageRight);
  EXPECT_EQ(graph.Settings().firstVisibleDate, last);
}

// Every rectangle of the last paint, in order.
std::vector<CanvasRect> PaintedRectangles(const RecordingCanvas& canvas) {
  std::vector<CanvasRect> rects;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::rectangle) rects.push_back(command.rect);
  return rects;
}

// A repaint reuses the series it computed; a change of the plan's data
// reaches the graph through the views' hint and the next paint shows it.
TEST_F(ViewResGraphTest, APlanChangeShowsAtTheNextPaintAfterItsHint) {
  MakeThreeTasks(true);
  MakeView();
  Paint();
  const std::vector<CanvasRect> before = PaintedRectangles(canvas);
  Paint();
  EXPECT_EQ(PaintedRectangles(canvas), before);

  // A lasts twice as long.
  Task(0).RemainingDuration *= 2;
  Task(0).OriginalDuration = Task(0).RemainingDuration;
  document->RunTimeAnalysis(0, 0);
  document->UpdateViewBases(nullptr, kHintRescheduled);
  Paint();
  EXPECT_NE(PaintedRectangles(canvas), before);
}

// The kept series answer equal inputs without reading the plan again, and
// are computed anew for other inputs or once dropped.
TEST_F(ViewResGraphTest, TheSeriesCacheKeepsItsSeriesUntilTheInputsChangeOrItIsDropped) {
  MakeThreeTasks(true);
  const std::vector<int> tasks{0, 1, 2};
  ResGraphSettings settings;
  const ResGraphRange range{0, document->PlanInfo().StartDate + 60};
  ResGraphSeriesCache cache;
  const std::vector<double> first = cache.Get(*document, settings, resource, range, 2, tasks, 3).remaining;
  ASSERT_FALSE(first.empty());

  Assign(AddTask("D", 4), resource, 3.0);
  document->RunTimeAnalysis(0, 0);
  EXPECT_EQ(cache.Get(*document, settings, resource, range, 2, tasks, 3).remaining, first);
  const std::vector<int> withD{0, 1, 2, 3};
  EXPECT_NE(cache.Get(*document, settings, resource, range, 2, withD, 4).remaining, first);
  const std::vector<double> withDRemaining = cache.Get(*document, settings, resource, range, 2, withD, 4).remaining;
  settings.showRemaining = 0;
  EXPECT_TRUE(cache.Get(*document, settings, resource, range, 2, withD, 4).remaining.empty());
  settings.showRemaining = 1;
  cache.Invalidate();
  EXPECT_EQ(cache.Get(*document, settings, resource, range, 2, withD, 4).remaining, withDRemaining);
}

// A right click in the header offers the timescale menu with the shown
// zoom level checked (no Hours in a plan of whole days), and a level chosen
// there zooms the graph.
TEST_F(ViewResGraphTest, TheHeaderMenuChecksTheZoomLevelAndZoomsToTheChosenOne) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  RecordingViewHost host;
  graph.SetHost(&host);
  Paint();
  graph.Zoom(2);
  host.menuCommand = 33301;  // Months
  graph.OnRButtonDown(graph.Settings().leftPaneWidth + 40, 2);
  ASSERT_EQ(host.menus.size(), 1u);
  EXPECT_EQ(host.menus[0][0], kContextMenus);
  EXPECT_EQ(host.menus[0][1], 4);
  EXPECT_EQ(host.hidden, std::vector<int>{33298});
  EXPECT_NE(std::find(host.checked.begin(), host.checked.end(), 33299), host.checked.end());
  EXPECT_EQ(graph.Settings().zoomLevel, 4);

  // Below the header no menu opens.
  graph.OnRButtonDown(graph.Settings().leftPaneWidth + 40, kClientHeight - 20);
  EXPECT_EQ(host.menus.size(), 1u);
  graph.SetHost(nullptr);
}

// A zoom is one undo step that puts back the level and the first date of
// the moment of the zoom, not of the undo.
TEST_F(ViewResGraphTest, UndoOfAZoomRestoresTheLevelAndTheFirstDateOfThatMoment) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  graph.Zoom(2);
  const int firstAtZoom = graph.Settings().firstVisibleDate;
  const int undoSteps = document->GetUndoHistory().GetUndoCount();
  graph.Zoom(4);
  EXPECT_EQ(document->GetUndoHistory().GetUndoCount(), undoSteps + 1);
  EXPECT_EQ(document->OnUpdateUndo().text, "Undo zoom\tCtrl+Z");
  graph.Zoom(4);  // no change, no step
  EXPECT_EQ(document->GetUndoHistory().GetUndoCount(), undoSteps + 1);
  graph.Settings().firstVisibleDate += 400;
  document->OnUndo();
  EXPECT_EQ(graph.Settings().zoomLevel, 2);
  EXPECT_EQ(graph.Settings().firstVisibleDate, firstAtZoom);
  document->OnRedo();
  EXPECT_EQ(graph.Settings().zoomLevel, 4);
}

TEST_F(ViewResGraphTest, IgnoringTheFilterIsOneUndoStepAndRedoAfterTheViewClosedSaysSo) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  graph.ToggleIgnoreFilter();
  EXPECT_TRUE(graph.GetTaskList()->GetFilter().GetIgnoreFilter());
  EXPECT_EQ(document->OnUpdateUndo().text, "Undo ignore filter\tCtrl+Z");
  document->OnUndo();
  EXPECT_FALSE(graph.GetTaskList()->GetFilter().GetIgnoreFilter());
  document->OnRedo();
  EXPECT_TRUE(graph.GetTaskList()->GetFilter().GetIgnoreFilter());
  document->OnUndo();

  view.reset();
  document->OnRedo();
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text,
            "Varendel Risk Analysis could not redo the filter because the view has been closed.");
}

TEST_F(ViewResGraphTest, TheResourceBarStepsInIdOrderWithinTheList) {
  AddResource("R2", false);
  AddResource("R1", false);
  AddResource("R3", false);
  CViewResGraph& graph = MakeView();
  graph.Settings().currentResourceId = "R2";
  Paint();
  graph.OnHScroll(kBarResources, ResGraphScroll::LineLeft);
  EXPECT_EQ(graph.Settings().currentResourceId, "R1");
  graph.OnHScroll(kBarResources, ResGraphScroll::PageLeft);  // R1 is the first by ID
  EXPECT_EQ(graph.Settings().currentResourceId, "R1");
  graph.OnHScroll(kBarResources, ResGraphScroll::ThumbTrack, 2);
  EXPECT_EQ(graph.Settings().currentResourceId, "R3");
  graph.OnMouseWheel(120, false, 10, 200);  // away from the user: previous
  EXPECT_EQ(graph.Settings().currentResourceId, "R2");
  graph.OnMouseWheel(-120, false, 10, 200);
  EXPECT_EQ(graph.Settings().currentResourceId, "R3");
}

TEST_F(ViewResGraphTest, ADeletedShownResourceGivesWayToTheFirstAtTheNextPaint) {
  AddResource("R1", false);
  AddResource("R2", false);
  CViewResGraph& graph = MakeView();
  graph.Settings().currentResourceId = "R2";
  Paint();
  const int shown = document->FindResourceById("R2");
  EXPECT_EQ(graph.CurrentResource(), shown);
  document->DeleteResource(shown, false, false, true);
  Paint();
  EXPECT_EQ(graph.CurrentResource(), 0);
  EXPECT_EQ(graph.Settings().currentResourceId, document->GetResource(0)->ID);
}

TEST_F(ViewResGraphTest, StretchingStopsAtATenthAndTheDividerStaysInTheWindow) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  Paint();
  graph.OnLButtonDown(500, 30);  // lower half of the 48-pixel header
  EXPECT_EQ(graph.DragMode(), CViewResGraph::kDragStretch);
  graph.OnMouseMove(-1000, 30);
  EXPECT_DOUBLE_EQ(graph.Settings().widthFactors[1], 0.1);
  graph.OnLButtonUp(-1000, 30);
  EXPECT_EQ(graph.DragMode(), CViewResGraph::kDragNone);

  graph.OnLButtonDown(262, 200);
  EXPECT_EQ(graph.DragMode(), CViewResGraph::kDragSplitter);
  graph.OnLButtonUp(-5, 200);
  EXPECT_EQ(graph.Settings().leftPaneWidth, 1);
  graph.OnLButtonDown(3, 200);
  graph.OnLButtonUp(5000, 200);
  EXPECT_EQ(graph.Settings().leftPaneWidth, kClientWidth + 1 - 4);
}

TEST_F(ViewResGraphTest, ADateDragMovesTheFirstDateByWholeSubUnits) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  Paint();
  const int first = graph.Settings().firstVisibleDate;
  graph.OnLButtonDown(600, 5);  // upper half
  EXPECT_EQ(graph.DragMode(), CViewResGraph::kDragDates);
  graph.OnMouseMove(600 - 3 * 21 - 4, 5);  // three days and a bit to the left
  graph.OnLButtonUp(600 - 3 * 21 - 4, 5);
  EXPECT_EQ(graph.Settings().firstVisibleDate, first + 3);
}

TEST_F(ViewResGraphTest, ZoomInStopsAtDaysInADayPlanAndHoursIsNotOffered) {
  MakeView();
  ASSERT_EQ(document->GetSubUnitsPerDay(), 1);
  EXPECT_FALSE(view->CanZoomIn());
  view->Zoom(1);
  EXPECT_EQ(view->Settings().zoomLevel, 2);
  EXPECT_EQ(view->HeaderMenuZoomLevels(), (std::vector<int>{2, 3, 4, 5}));
  view->Zoom(3);
  EXPECT_TRUE(view->CanZoomIn());
  view->Zoom(6);
  EXPECT_EQ(view->Settings().zoomLevel, 3);
  EXPECT_TRUE(view->CanZoomOut());
}

TEST_F(ViewResGraphTest, SynchronisationHintsPassOnlyBetweenSynchronisedPanes) {
  MakeThreeTasks(true);
  ViewFactory factory;
  CQuelSplitterView sheet(document.get(), factory);
  auto* leader = static_cast<CViewResGraph*>(sheet.AddPane(std::make_unique<CViewResGraph>(document.get()), -1, true));
  auto* follower =
      static_cast<CViewResGraph*>(sheet.AddPane(std::make_unique<CViewResGraph>(document.get()), -1, true));
  for (CViewResGraph* graph : {leader, follower}) {
    graph->OnSize(kClientWidth, kClientHeight);
    graph->OnInitialUpdate();
  }
  const int followerFirst = follower->Settings().firstVisibleDate;

  // Not synchronised: the synchronisation hints from another view are ignored.
  CViewSynchronizeTimescale timescale;
  timescale.m_nUnit = 3;
  timescale.m_dScale = 1.5;
  timescale.m_nPosition = followerFirst + 70;
  follower->OnUpdate(leader, kHintTimescaleSync, &timescale);
  CViewSynchronizeSplitters splitter;
  splitter.m_nPosition = 150;
  splitter.m_bFinal = true;
  follower->OnUpdate(leader, kHintSplitterSync, &splitter);
  EXPECT_EQ(follower->Settings().firstVisibleDate, followerFirst);
  EXPECT_EQ(follower->Settings().zoomLevel, 2);
  EXPECT_EQ(follower->Settings().leftPaneWidth, 261);
  // Without a sender the timescale hint is always taken.
  follower->OnUpdate(nullptr, kHintTimescaleSync, &timescale);
  EXPECT_EQ(follower->Settings().zoomLevel, 3);
  EXPECT_DOUBLE_EQ(follower->Settings().widthFactors[2], 1.5);

  // Turning synchronisation on makes the panes already synchronised send
  // theirs: the view turned on lines up with them.
  follower->ToggleSynchronise();
  leader->Settings().leftPaneWidth = 180;
  leader->ToggleSynchronise();
  EXPECT_EQ(leader->Settings().leftPaneWidth, 261);
  EXPECT_EQ(leader->Settings().zoomLevel, follower->Settings().zoomLevel);
  EXPECT_EQ(leader->Settings().firstVisibleDate, follower->Settings().firstVisibleDate);
  // A drag in the leader moves the follower's outline, then its divider.
  leader->OnLButtonDown(262, 200);
  leader->OnMouseMove(220, 200);
  EXPECT_EQ(follower->TrackingPosition(), 220);
  leader->OnLButtonUp(230, 200);
  EXPECT_EQ(follower->Settings().leftPaneWidth, 230);
  EXPECT_EQ(follower->TrackingPosition(), -1);
}

}  // namespace
}  // namespace quel
