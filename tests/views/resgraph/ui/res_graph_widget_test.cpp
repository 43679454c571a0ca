// The resource graph through Qt: a PNG of a real plan's graph with the
// Liberation fonts, and the widget in its window under mouse and wheel.
#include "views/resgraph/ui/res_graph_widget.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "document/editing/undo/undo_list.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/resgraph/res_graph_test_plan.h"
#include "views/common/ui/view_widget.h"
#include "views/resgraph/ui/res_graph_style_dialogs.h"

namespace quel {
namespace {

class ResGraphWidgetTest : public ResGraphTestPlan {
 protected:
  ResGraphWidgetTest() { TestApp(); }
  // The view's graph in the window a plan sheet gives it, shown.
  std::unique_ptr<ViewWidget> ShowGraphWindow() {
    auto window = std::make_unique<ViewWidget>(*view, [](CViewBase& shown, QWidget* parent) -> QWidget* {
      return new ResGraphWidget(static_cast<CViewResGraph&>(shown), parent);
    }, nullptr);
    window->resize(kClientWidth, 300);
    window->show();
    return window;
  }
  static bool Near(QRgb pixel, ColourRef colour) {
    const QColor c(pixel);
    return c.red() == static_cast<int>(colour & 0xFF) && c.green() == static_cast<int>((colour >> 8) & 0xFF) &&
           c.blue() == static_cast<int>((colour >> 16) & 0xFF);
  }
};

TEST_F(ResGraphWidgetTest, TheGraphOfAPlanGoesToAPng) {
  MakeThreeTasks(true);
  view = std::make_unique<CViewResGraph>(document.get());
  view->Settings().currentResourceId = "R1";
  ResGraphWidget widget(*view, nullptr);
  widget.setFont(QFont("Liberation Sans"));
  view->Settings().minorFont.face = "Liberation Sans";
  view->Settings().majorFont.face = "Liberation Sans";
  const QImage image = widget.Render(kClientWidth, 400);
  TempDir folder;
  const std::filesystem::path file = folder.path() / "resource_graph.png";
  ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
  if (const char* keep = std::getenv("QUEL_KEEP_PNG"))
    std::filesystem::copy_file(file, std::filesystem::path(keep) / "resource_graph.png",
                               std::filesystem::copy_options::overwrite_existing);
  const QImage read(QString::fromStdString(file.string()));
  ASSERT_EQ(read.size(), QSize(kClientWidth, 400));
  // The over-demand of the first day shows red near the top of its bar and
  // the remaining work its colour under the supply line.
  const int start = Task(Index("A")).Start;
  const int x = static_cast<int>(261 + 3 + (start - view->Settings().firstVisibleDate) * view->PixelsPerSubUnit() +
                                 0.5) + 8;
  const int baseline = view->GraphBottom() - view->Metrics().minorLineHeight;
  bool red = false;
  bool remaining = false;
  for (int y = view->Metrics().headerHeight; y < baseline; ++y) {
    red = red || Near(read.pixel(x, y), 0x0000FF);
    remaining = remaining || Near(read.pixel(x, y), 0x808000);
  }
  EXPECT_TRUE(red);
  EXPECT_TRUE(remaining);
  // The left pane is white and the divider is drawn.
  EXPECT_TRUE(Near(read.pixel(100, 300), 0xFFFFFF));
}

TEST_F(ResGraphWidgetTest, WheelStepsResourcesAndControlWheelScrollsTime) {
  AddResource("R1", false);
  AddResource("R2", false);
  view = std::make_unique<CViewResGraph>(document.get());
  view->Settings().currentResourceId = "R1";
  const std::unique_ptr<ViewWidget> graphWindow = ShowGraphWindow();
  ViewWidget& window = *graphWindow;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* widget = window.findChild<ResGraphWidget*>();
  ASSERT_NE(widget, nullptr);
  widget->repaint();
  EXPECT_GT(view->PaintCount(), 0);
  EXPECT_EQ(view->Settings().currentResourceId, "R1");

  QWheelEvent towards(QPointF(100, 150), widget->mapToGlobal(QPointF(100, 150)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &towards);
  EXPECT_EQ(view->Settings().currentResourceId, "R2");
  const int first = view->Settings().firstVisibleDate;
  QWheelEvent later(QPointF(500, 150), widget->mapToGlobal(QPointF(500, 150)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &later);
  EXPECT_EQ(view->Settings().firstVisibleDate, first + 1);

  // The divider dragged with the mouse.
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(262, 150));
  QTest::mouseMove(widget, QPoint(300, 150));
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
  EXPECT_EQ(view->Settings().leftPaneWidth, 300);

  // The time bar's arrow steps a day.
  QScrollBar* timeBar = nullptr;
  for (QScrollBar* bar : window.findChildren<QScrollBar*>())
    if (bar->maximum() > 100) timeBar = bar;
  ASSERT_NE(timeBar, nullptr);
  const int before = view->Settings().firstVisibleDate;
  timeBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(view->Settings().firstVisibleDate, before + 1);
  EXPECT_EQ(timeBar->value(), before + 1);
}

// The graph in its window, pressed through the window as the platform
// delivers a user's mouse: the graph itself holds the mouse while a drag
// lasts, so the release reaches it wherever the button comes up.
TEST_F(ResGraphWidgetTest, ADragOnTheGraphLeavesTheMouseFreeHoweverItEnds) {
  MakeThreeTasks(true);
  view = std::make_unique<CViewResGraph>(document.get());
  view->Settings().currentResourceId = "R1";
  const std::unique_ptr<ViewWidget> graphWindow = ShowGraphWindow();
  ViewWidget& window = *graphWindow;
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QWidget* widget = window.Content();
  ASSERT_NE(widget, nullptr);
  widget->repaint();
  QWindow* shown = window.windowHandle();

  // The dates row of the timescale dragged, released below the window.
  const QPoint dates = widget->mapTo(&window, QPoint(view->Settings().leftPaneWidth + 60, 2));
  const int first = view->Settings().firstVisibleDate;
  QTest::mousePress(shown, Qt::LeftButton, Qt::NoModifier, dates);
  EXPECT_EQ(QWidget::mouseGrabber(), widget);
  QTest::mouseMove(shown, dates + QPoint(-150, 0));
  QTest::mouseRelease(shown, Qt::LeftButton, Qt::NoModifier, QPoint(40, window.height() + 60));
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(view->DragMode(), CViewResGraph::kDragNone);
  EXPECT_GT(view->Settings().firstVisibleDate, first);

  // The divider dragged, then Escape: the divider stays where it was.
  const int divider = view->Settings().leftPaneWidth;
  const QPoint splitter = widget->mapTo(&window, QPoint(divider + 1, 150));
  QTest::mousePress(shown, Qt::LeftButton, Qt::NoModifier, splitter);
  ASSERT_EQ(view->DragMode(), CViewResGraph::kDragSplitter);
  QTest::mouseMove(shown, splitter + QPoint(60, 0));
  EXPECT_EQ(view->TrackingPosition(), splitter.x() + 60);
  QTest::keyClick(shown, Qt::Key_Escape);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(view->DragMode(), CViewResGraph::kDragNone);
  EXPECT_EQ(view->TrackingPosition(), -1);
  QTest::mouseRelease(shown, Qt::LeftButton, Qt::NoModifier, splitter + QPoint(60, 0));
  EXPECT_EQ(view->Settings().leftPaneWidth, divider);
}

// A zoom repaints the graph at once, without waiting for a resize.
TEST_F(ResGraphWidgetTest, AZoomRepaintsTheGraphInItsWindow) {
  MakeThreeTasks(true);
  view = std::make_unique<CViewResGraph>(document.get());
  view->Settings().currentResourceId = "R1";
  const std::unique_ptr<ViewWidget> graphWindow = ShowGraphWindow();
  ViewWidget& window = *graphWindow;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();
  const int painted = view->PaintCount();
  ASSERT_GT(painted, 0);
  const int level = view->Settings().zoomLevel;
  view->Zoom(level < ResGraphSettings::kZoomLevels ? level + 1 : level - 1);
  ASSERT_NE(view->Settings().zoomLevel, level);
  QApplication::processEvents();
  EXPECT_GT(view->PaintCount(), painted);
}

// A double click in the header opens the Timescale dialog; OK changes the
// graph as one undo step, Cancel changes nothing.
TEST_F(ResGraphWidgetTest, AHeaderDoubleClickOpensTheTimescaleDialog) {
  MakeThreeTasks(true);
  view = std::make_unique<CViewResGraph>(document.get());
  view->Settings().currentResourceId = "R1";
  const std::unique_ptr<ViewWidget> graphWindow = ShowGraphWindow();
  ViewWidget& window = *graphWindow;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The widget class has no meta object of its own: find it by its C++ type.
  ResGraphWidget* widget = nullptr;
  for (QWidget* child : window.findChildren<QWidget*>())
    if (widget == nullptr) widget = dynamic_cast<ResGraphWidget*>(child);
  ASSERT_NE(widget, nullptr);
  widget->repaint();
  const QPoint header(view->Settings().leftPaneWidth + 60, 2);

  int opened = 0;
  bool ok = false;
  widget->SetTimescaleDialogExec([&](CTimeScale& dialog) {
    ++opened;
    dialog.show();
    EXPECT_TRUE(dialog.Fields().resourceView);
    EXPECT_FALSE(dialog.findChild<QComboBox*>("dataDateKind")->isEnabled());
    dialog.findChild<QRadioButton*>("zoom4")->setChecked(true);
    dialog.findChild<QComboBox*>("minorSize")->setEditText("10");
    if (ok) dialog.accept(); else dialog.reject();
    return dialog.result();
  });
  const ResGraphSettings before = view->Settings();
  const int steps = document->GetUndoHistory().GetUndoCount();
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, header);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(view->Settings(), before);
  EXPECT_EQ(document->GetUndoHistory().GetUndoCount(), steps);

  ok = true;
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, header);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(view->Settings().zoomLevel, 4);
  EXPECT_EQ(view->Settings().minorFont.size, 10);
  EXPECT_EQ(document->GetUndoHistory().GetUndoCount(), steps + 1);
  document->OnUndo();
  EXPECT_EQ(view->Settings().zoomLevel, before.zoomLevel);
  EXPECT_EQ(view->Settings().minorFont.size, 8);
  widget->repaint();

  // Below the header a double click opens the graph styles instead.
  int styles = 0;
  widget->Dialogs().SetRunner([&styles](QDialog&) {
    ++styles;
    return static_cast<int>(QDialog::Rejected);
  });
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(header.x(), 200));
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(styles, 1);
}

// A double click in the left pane asks for the plan's resources on the
// shown resource; one in the graph does not.
TEST_F(ResGraphWidgetTest, ADoubleClickInTheLeftPaneAsksForTheResources) {
  AddResource("R1", false);
  view = std::make_unique<CViewResGraph>(document.get());
  view->Settings().currentResourceId = "R1";
  std::vector<int> asked;
  view->SetResourcesCommand([&asked](int shown) { asked.push_back(shown); });
  ResGraphWidget widget(*view, nullptr);
  widget.resize(kClientWidth, 300);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  // The graph body opens the graph styles instead: answered with Cancel.
  widget.Dialogs().SetRunner([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
  QTest::mouseDClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(500, 150));
  EXPECT_TRUE(asked.empty());
  QTest::mouseDClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(100, 150));
  EXPECT_EQ(asked, std::vector<int>{document->FindResourceById("R1")});
}

}  // namespace
}  // namespace quel
