// The resource sheet through Qt: the widget in its window, its three bars,
// the wheel and the divider under the mouse.
#include "views/ressheet/ui/res_sheet_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <memory>

#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/ressheet/res_sheet_test_plan.h"
#include "views/common/ui/view_widget.h"
#include "views/ressheet/ui/res_sheet_setup_dialog.h"

namespace quel {
namespace {

// The view is a member of the fixture and the widgets are locals of each test, so the widgets are
// destroyed first and never outlive the view they draw.
class ResSheetWidgetTest : public ResSheetTestPlan {
 protected:
  // Qt needs its application object before the first widget is made, so it is set up before any
  // test body runs.
  ResSheetWidgetTest() { TestApp(); }
  // The window makes its inner widget through the callback. The downcast there holds because the
  // view handed in is the fixture's sheet, and the parent given to the new widget owns it.
  std::unique_ptr<ViewWidget> ShowSheetWindow() {
    auto window = std::make_unique<ViewWidget>(*sheet, [](CViewBase& shown, QWidget* parent) -> QWidget* {
      return new ResSheetWidget(static_cast<CViewResSheet&>(shown), parent);
    }, nullptr);
    window->resize(kClientWidth, 300);
    window->show();
    return window;
  }
  // Sends one wheel notch towards the user: Qt counts 120 units a notch, negative in this
  // direction. sendEvent delivers before it returns, so the event can live on the stack and the
  // sheet can be checked at once.
  void Wheel(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers) {
    QWheelEvent towards(QPointF(at), widget->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                        modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &towards);
  }
};

TEST_F(ResSheetWidgetTest, TheWindowPaintsAndItsBarsWheelAndDividerMoveTheSheet) {
  MakeThreeTasks(true);
  // The extra resources give the row bar a range to step through.
  for (const char* id : {"R2", "R3", "R4", "R5", "R6"}) AddResource(id, true);
  sheet = std::make_unique<CViewResSheet>(document.get());
  // With no ids listed the sheet shows every resource; the layout must be recalculated before the
  // rows are counted.
  sheet->Settings().displayList.clear();
  sheet->RecalcLayout();
  const std::unique_ptr<ViewWidget> sheetWindow = ShowSheetWindow();
  ViewWidget& window = *sheetWindow;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* widget = window.findChild<ResSheetWidget*>();
  ASSERT_NE(widget, nullptr);
  // repaint() paints at once, where update() would only queue it, so the paint count can be read
  // on the next line.
  widget->repaint();
  EXPECT_GT(sheet->PaintCount(), 0);
  // H1, H2 and V1.
  QScrollBar* rowBar = nullptr;
  QScrollBar* timeBar = nullptr;
  int horizontal = 0;
  for (QScrollBar* bar : window.findChildren<QScrollBar*>()) {
    if (bar->orientation() == Qt::Vertical) rowBar = bar;
    if (bar->orientation() == Qt::Horizontal) ++horizontal;
    // Both the column bar and the time bar are horizontal; only the time bar has a range above
    // 100, and that tells them apart whatever order Qt returns them in.
    if (bar->orientation() == Qt::Horizontal && bar->maximum() > 100) timeBar = bar;
  }
  ASSERT_NE(rowBar, nullptr);
  ASSERT_NE(timeBar, nullptr);
  EXPECT_EQ(horizontal, 2);
  // The bar's value is the index of the top row, so its maximum is the last row and not the row
  // count.
  EXPECT_EQ(rowBar->maximum(), sheet->RowCount() - 1);

  // The wheel steps the rows, with Control the time.
  Wheel(widget, QPoint(100, 150), Qt::NoModifier);
  EXPECT_EQ(sheet->FirstVisibleRow(), 1);
  EXPECT_EQ(rowBar->value(), 1);
  const int first = sheet->Settings().firstVisibleDate;
  Wheel(widget, QPoint(500, 150), Qt::ControlModifier);
  EXPECT_EQ(sheet->Settings().firstVisibleDate, first + 1);
  // triggerAction behaves like a click on the bar's arrow, so the step takes the same route as a
  // user's.
  rowBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(sheet->FirstVisibleRow(), 2);
  timeBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  // One day from the wheel and one from the bar.
  EXPECT_EQ(sheet->Settings().firstVisibleDate, first + 2);

  // The divider dragged with the mouse.
  const int divider = sheet->Settings().fixedAreaWidth;
  // The move comes first so that the sheet notices the divider under the mouse; the press then
  // picks it up.
  QTest::mouseMove(widget, QPoint(divider + 2, 150));
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(divider + 2, 150));
  QTest::mouseMove(widget, QPoint(320, 150));
  EXPECT_EQ(sheet->TrackingPosition(), 320);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(320, 150));
  // The divider lands on the release position itself: grabbed 2 pixels to its right, it still ends
  // at 320, not 318.
  EXPECT_EQ(sheet->Settings().fixedAreaWidth, 320);
  // -1 stands for no drag in progress.
  EXPECT_EQ(sheet->TrackingPosition(), -1);
}

TEST_F(ResSheetWidgetTest, AWindowMadeAgainKeepsTheExportAndTimescaleCommands) {
  MakeThreeTasks(true);
  sheet = std::make_unique<CViewResSheet>(document.get());
  // Asks the view's command table, as a menu would, whether a command can be chosen now.
  const auto offered = [this](int command) {
    CommandState state(command);
    sheet->Commands().RunUpdate(state);
    return state.enabled;
  };
  auto first = std::make_unique<ResSheetWidget>(*sheet, nullptr);
  auto second = std::make_unique<ResSheetWidget>(*sheet, nullptr);
  // The older widget goes while the newer one still serves the same view. Its destruction must not
  // take away the handlers the newer one has set.
  first.reset();
  EXPECT_TRUE(offered(33027));
  EXPECT_TRUE(offered(33063));
  // With every window gone the commands run into nothing.
  second.reset();
  sheet->OnExportContents();
  sheet->OnFormatTimescale();
  // The zoom level is unchanged, so neither call reached a widget that no longer exists.
  EXPECT_EQ(sheet->Settings().zoomLevel, 2);
}

TEST_F(ResSheetWidgetTest, TheSetupDialogKeepsABadWidthAndRemoveAllShowsEveryResource) {
  MakeThreeTasks(true);
  AddResource("R2", true);
  sheet = std::make_unique<CViewResSheet>(document.get());
  sheet->Settings().displayList = "R2";
  sheet->RecalcLayout();
  ResSheetWidget widget(*sheet, nullptr);
  int runs = 0;
  // The runner takes the place of showing the dialog modally, so the test can drive it without a
  // nested event loop. It runs inside OnFormatSheet, which is why capturing the locals by
  // reference works.
  widget.SetSetupRunner([&](QDialog& shown) {
    ++runs;
    auto& dialog = static_cast<ResSheetSetupDialog&>(shown);
    EXPECT_EQ(dialog.Displayed()->count(), 1);
    // "abcd" is no width: the dialog stays open with the error shown.
    dialog.Width()->setText(QStringLiteral("abcd"));
    // Counted beforehand so that only the message caused by this accept is measured.
    const std::size_t shownBefore = context.Prompt().Shown().size();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(context.Prompt().Shown().size(), shownBefore + 1);
    dialog.Width()->setText(QStringLiteral("0"));
    // The button is found by its label, where & marks the shortcut letter and is part of the text.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("<< Re&move All")) button->click();
    EXPECT_EQ(dialog.Displayed()->count(), 0);
    // The Insert key adds a Spacer Column before the selected one.
    dialog.Columns()->setCurrentRow(0);
    QTest::keyClick(dialog.Columns(), Qt::Key_Insert);
    EXPECT_TRUE(dialog.Columns()->item(0)->text().contains(QStringLiteral("Spacer Column")));
    dialog.accept();
    return dialog.result();
  });
  sheet->OnFormatSheet(0);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(sheet->RowCount(), document->GetRecords().GetResourceCount());
  EXPECT_EQ(sheet->Settings().columnCount, 3);
  // The width 0 was typed for the first column. The spacer inserted before it moved that column to
  // index 1, and its width went with it; the two columns became three.
  EXPECT_EQ(sheet->Settings().columns[1].m_nWidth, 0);
}

}  // namespace
}  // namespace quel
