// The distribution graph window's panes and chart events offscreen: the
// panes where the shares put them, a splitter dragged with the mouse and
// kept when the window is opened again, and the chart's context menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "platform/plot/plot_layout.h"
#include "platform/ui/plot/plot_widget.h"
#include "platform/ui/qt_text_measurer.h"
#include "outputs/common/ui/graph_format_dialog.h"
#include "outputs/common/ui/highlighters_dialog.h"
#include "outputs/distribution_graph/ui/histogram_dialog.h"
#include "outputs/distribution_graph/ui/histogram_pane_area.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/outputs/distribution_graph/histogram_window_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Two full rounds of the twenty finish days; these tests look at the panes and not at the figures.
constexpr int kPanesIterations = 40;

// QRect takes a width and a height where CanvasRect has right and bottom edges. QRect's own
// right() and bottom() name the last pixel inside, hence the + 1 and - 1 in the checks below.
QRect RectOf(const CanvasRect& rect) { return {rect.left, rect.top, rect.Width(), rect.Height()}; }

class HistogramPanesUiTest : public ::testing::Test {
 protected:
  HistogramPanesUiTest() : plan(dir.path() / "site.rsk") {
    TestApp();
    plan.results.AddTask("A10", "Foundations");
    plan.results.options.iterations = kPanesIterations;
    // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed write is
    // recorded with EXPECT_TRUE. Writing here gives each test a results file before it builds its
    // model.
    EXPECT_TRUE(WriteResultsRun(plan.results, kPanesIterations, [&](int i) {
      plan.results.dates = {1, 1, 100 + (i * 7) % 20, 1};
      plan.results.Task(0).Finish = 50 + i % 5;
    }));
  }

  // Shows the window at 1000 x 650 and waits until it is on screen.
  static void Show(HistogramDialog& dialog) {
    ASSERT_TRUE(dialog.Initialise());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }

  TempDir dir;
  FixtureGraphPlan plan;
  QtTextMeasurer measurer;
};

TEST_F(HistogramPanesUiTest, PanesSitWhereTheSharesPutThem) {
  CHistogramDlg model(plan, measurer);
  HistogramDialog dialog(model, nullptr);
  Show(dialog);
  const HistogramPaneArea& area = dialog.PaneArea();
  const HistogramPanes& panes = model.Panes();
  EXPECT_EQ(panes.tabs.right, area.width());
  EXPECT_EQ(dialog.TreeTabs().geometry(), RectOf(panes.tree));
  EXPECT_EQ(dialog.Plot().geometry(), RectOf(panes.chart));
  EXPECT_EQ(dialog.StatisticsTable().geometry(), RectOf(panes.grid));
  EXPECT_EQ(dialog.PlotTabs().geometry().bottom(), area.height() - 1);
  // The plot share of the area, the grid share of the plot.
  EXPECT_NEAR(panes.tabs.Width(), area.width() * kHistogramDesignPlotProportion, 1.0);
  EXPECT_NEAR(panes.grid.Width(), panes.tabs.Width() * kHistogramDesignGridProportion, 1.0);
  // The plot draws at its own size.
  EXPECT_EQ(dialog.Plot().Interaction().Layout().bounds.Width(), dialog.Plot().width());
}

TEST_F(HistogramPanesUiTest, DraggedSplitterIsKeptWhenTheWindowIsOpenedAgain) {
  int gridWidth = 0;
  {
    CHistogramDlg model(plan, measurer);
    HistogramDialog dialog(model, nullptr);
    Show(dialog);
    HistogramPaneArea& area = dialog.PaneArea();
    // A copy, because the drag moves the panes and the checks afterwards need the positions from
    // before it.
    const HistogramPanes panes = model.Panes();
    const int y = (panes.chart.top + panes.chart.bottom) / 2;
    // Two pixels past the chart's right edge lies in the gap between chart and grid. The events go
    // to the pane area itself, so the points are in its coordinates.
    const QPoint gap(panes.chart.right + 2, y);
    QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, gap);
    ASSERT_TRUE(area.SplitterBar().isVisible());
    // Half of the plot's width from the chart's left edge: with a plot 600 wide the pointer stops
    // 300 in, leaving about 300 for the grid. The tolerance of 8 below takes up the splitter and
    // the grab offset.
    const QPoint to(panes.chart.left + panes.tabs.Width() / 2, y);
    QTest::mouseMove(&area, to);
    EXPECT_EQ(area.SplitterBar().geometry().left(), to.x() - 2);
    QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_FALSE(area.SplitterBar().isVisible());
    // The grid now takes about half of the plot.
    gridWidth = dialog.StatisticsTable().width();
    EXPECT_NEAR(gridWidth, panes.tabs.Width() / 2, 8);
    EXPECT_EQ(dialog.Plot().geometry().right() + 1 + kHistogramSplitterWidth, dialog.StatisticsTable().x());
    // Saves into the plan's stored settings, from which the second model, built on the same plan,
    // takes the share. The block then ends, so the first window is gone before the second opens.
    model.OnSaveAndClose();
  }
  CHistogramDlg reopened(plan, measurer);
  HistogramDialog dialog(reopened, nullptr);
  Show(dialog);
  // An exact match is fair because both windows are shown at the same size.
  EXPECT_EQ(dialog.StatisticsTable().width(), gridWidth);
}

TEST_F(HistogramPanesUiTest, TreeDraggedToTheLeftEdgeDisappears) {
  CHistogramDlg model(plan, measurer);
  HistogramDialog dialog(model, nullptr);
  Show(dialog);
  HistogramPaneArea& area = dialog.PaneArea();
  const HistogramPanes panes = model.Panes();
  const int y = (panes.chart.top + panes.chart.bottom) / 2;
  // This gap is the one between the tree and the chart, so the drag resizes the tree and not the
  // grid.
  QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, QPoint(panes.tree.right + 2, y));
  QTest::mouseMove(&area, QPoint(0, y));
  QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, QPoint(0, y));
  EXPECT_FALSE(dialog.TreeTabs().isVisibleTo(&dialog));
  // The pane is hidden by switching its setting off, not just squeezed to no width.
  EXPECT_FALSE(model.Settings().Window().GetBool(CHistogramSettings::kShowTree));
  EXPECT_GT(dialog.Plot().width(), RectOf(panes.chart).width());
}

TEST_F(HistogramPanesUiTest, RightClickOnTheChartOffersTheGraphCommands) {
  CHistogramDlg model(plan, measurer);
  HistogramDialog dialog(model, nullptr);
  Show(dialog);
  // The layout is read after the window is shown, when the plot has its real size. The middle of
  // the data area keeps the click clear of axes and titles.
  const CanvasRect data = dialog.Plot().Interaction().Layout().data;
  const CanvasPoint middle{(data.left + data.right) / 2, (data.top + data.bottom) / 2};
  // The window's menu replaces the plot's own.
  EXPECT_TRUE(dialog.Plot().Interaction().ContextMenu(middle));
  QMenu& menu = dialog.ContextMenu();
  EXPECT_TRUE(menu.isVisible());
  // QMenu::actions() also returns separators, so the positions checked below shift if anything is
  // inserted.
  const QList<QAction*> actions = menu.actions();
  ASSERT_EQ(actions.size(), 8);
  EXPECT_EQ(actions[0]->text(), "Format Graph...");
  EXPECT_EQ(actions[4]->text(), "Copy Graph");
  EXPECT_EQ(actions[7]->text(), "Advanced Graph Settings...");
  EXPECT_TRUE(actions[0]->isEnabled());
  EXPECT_EQ(actions[2]->text(), "Format Highlighters...");
  EXPECT_TRUE(actions[2]->isEnabled());
  EXPECT_TRUE(actions[4]->isEnabled());
  EXPECT_TRUE(actions[7]->isEnabled());
  menu.hide();
  // A double click on the data area opens the graph page.
  int shownPage = -1;
  // The command opens a modal dialog and does not return until it closes, so the timer is set
  // first and fires inside the dialog's own event loop. There it notes the page and rejects the
  // dialog, which lets the test go on. If another window were active, shownPage would stay at -1
  // and the check would fail.
  QTimer::singleShot(0, [&shownPage] {
    if (auto* format = dynamic_cast<GraphFormatDialog*>(QApplication::activeModalWidget())) {
      shownPage = format->Pages()->currentIndex();
      format->reject();
    }
  });
  EXPECT_TRUE(dialog.RunCommand(CHistogramDlg::DoubleClickCommand({PlotHitKind::dataArea, 0, 0})));
  EXPECT_EQ(shownPage, 0);
  // The same arrangement for the highlighter editor. Copying the graph afterwards is run without a
  // timer.
  QTimer::singleShot(0, [] {
    if (auto* editor = dynamic_cast<HistHighlightersDialog*>(QApplication::activeModalWidget())) editor->reject();
  });
  EXPECT_TRUE(dialog.RunCommand(kHistogramFormatHighlightersCommand));
  EXPECT_TRUE(dialog.RunCommand(kHistogramCopyGraphCommand));
}

}  // namespace
}  // namespace quel
