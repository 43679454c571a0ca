// The Gantt view's window offscreen: its four scroll bars, a repaint of the
// sheets, the date header and the bars, and keys and clicks on the sheet.
#include <QColor>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/records/task_record.h"
#include "platform/drawing/dib.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/geometry/free_text_placement.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/styles/free_text_item.h"
#include "views/barchart/ui/barchart_widget.h"
#include "views/barchart/view_barchart.h"

namespace quel {
namespace {

QRect Rect(const ScrollBarPlace& place) { return {place.x, place.y, place.width, place.height}; }

bool NearColour(QRgb pixel, ColourRef colour, int tolerance) {
  const QColor c(pixel);
  return std::abs(c.red() - static_cast<int>(colour & 0xFF)) <= tolerance &&
         std::abs(c.green() - static_cast<int>((colour >> 8) & 0xFF)) <= tolerance &&
         std::abs(c.blue() - static_cast<int>((colour >> 16) & 0xFF)) <= tolerance;
}

// The file bytes of a 1 x 1 bitmap of 24 bits per pixel in that colour.
std::string OnePixelBitmap(ColourRef colour) {
  std::string packed(40, '\0');
  for (const auto& [offset, value] : {std::pair{0, 40}, std::pair{4, 1}, std::pair{8, 1}, std::pair{12, 1},
                                      std::pair{14, 24}, std::pair{20, 4}})
    packed[static_cast<std::size_t>(offset)] = static_cast<char>(value);
  // Blue, green, red, then the row's padding.
  for (const int shift : {16, 8, 0}) packed.push_back(static_cast<char>((colour >> shift) & 0xFF));
  packed.push_back('\0');
  std::string file;
  EXPECT_TRUE(WriteDibFile(packed, file));
  return file;
}

class BarchartWidgetTest : public ::testing::Test {
 protected:
  BarchartWidgetTest() {
    TestApp();
    plan_ = context_.MakeNewPlan();
    for (int i = 0; i < 5; ++i) {
      CTask task;
      task.ID = std::to_string(i + 1);
      task.Description = "Task " + std::to_string(i + 1);
      task.Start = i;
      task.Finish = i + 3;
      task.RemainingDuration = 3;
      task.CalculatedDuration = 3;
      plan_->AppendTask(task, false);
    }
    view_ = std::make_unique<CViewBarchart>(plan_.get());
    view_->Settings().m_firstVisibleTime = 0;
    view_->OnUpdate(nullptr, kHintGeneral, nullptr);
  }

  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::unique_ptr<CViewBarchart> view_;
};

TEST_F(BarchartWidgetTest, TheFourScrollBarsSitUnderTheSheetsTheChartAndAlongTheRightEdge) {
  BarchartWidget widget(*view_, nullptr);
  widget.resize(1000, 400);
  widget.show();
  EXPECT_EQ(view_->GetHost(), static_cast<IViewHost*>(&widget));
  const BarchartScrollBars expected = LayoutScrollBars(1000, 400, 261, 674);
  EXPECT_EQ(widget.H1()->geometry(), Rect(expected.h1));
  EXPECT_EQ(widget.H2()->geometry(), Rect(expected.h2));
  EXPECT_EQ(widget.H3()->geometry(), Rect(expected.h3));
  EXPECT_EQ(widget.V1()->geometry(), Rect(expected.v1));
  EXPECT_EQ(widget.H1()->geometry(), QRect(0, 386, 263, 15));
  EXPECT_EQ(widget.V1()->geometry(), QRect(986, 0, 15, 387));
  // H1 and H3 run over the sheets' columns, V1 over the rows.
  EXPECT_EQ(widget.H1()->maximum(), 2);
  EXPECT_EQ(widget.H3()->maximum(), 3);
  EXPECT_EQ(widget.H1()->pageStep(), 2);
  EXPECT_EQ(widget.V1()->maximum(), 4);

  // Moving a divider moves the bars with it.
  view_->Settings().m_leftSplitterX = 400;
  widget.resize(1001, 400);
  EXPECT_EQ(widget.H1()->geometry(), QRect(0, 386, 402, 15));

  // The chart's bar scrolls the chart.
  const QImage before = widget.grab().toImage();
  widget.H2()->setValue(widget.H2()->value() + 2);
  EXPECT_EQ(view_->Settings().m_firstVisibleTime, widget.H2()->value());
}

TEST_F(BarchartWidgetTest, ARepaintShowsTheHeadingsTheDateHeaderAndTheBars) {
  plan_->PlanInfo().TimeNow = 10;
  BarchartWidget widget(*view_, nullptr);
  widget.resize(1000, 300);
  widget.show();
  const QImage image = widget.grab().toImage();
  // QUEL_KEEP_PNG names a folder to keep the picture in for a look.
  if (const char* keep = std::getenv("QUEL_KEEP_PNG"))
    image.save(QString::fromStdString((std::filesystem::path(keep) / "barchart-widget.png").string()));
  const BarchartGeometry& geometry = view_->Geometry();
  const BarchartSettings& settings = view_->Settings();
  ASSERT_GT(geometry.m_headerHeight, 0);
  // The date header's gradient starts at the top of the chart area.
  EXPECT_TRUE(NearColour(image.pixel(geometry.m_leftSplitterX + 20, 0), settings.m_timescaleColour1, 24));
  // The chart background below it, shaded before the data date.
  const int belowRows = geometry.m_headerHeight + 6 * geometry.m_rowHeight + 3;
  EXPECT_TRUE(NearColour(image.pixel(geometry.m_rightSplitterX - 10, belowRows), settings.m_colourAfterDataDate, 4));
  EXPECT_TRUE(NearColour(image.pixel(geometry.m_leftSplitterX + 20, belowRows), settings.m_colourBeforeDataDate, 4));
  // Each row has a bar: pixels neither background nor white across its span.
  for (int row = 0; row < 5; ++row) {
    const int y = geometry.m_headerHeight + row * geometry.m_rowHeight + geometry.m_barOffset +
                  geometry.m_lineHeight / 2;
    const int x = (geometry.GetBarStartX(row) + geometry.GetBarFinishX(row + 3)) / 2;
    const QRgb pixel = image.pixel(x, y);
    EXPECT_FALSE(NearColour(pixel, settings.m_colourAfterDataDate, 4)) << row;
    EXPECT_NE(pixel, qRgb(255, 255, 255)) << row;
  }
  // Sheet texts: dark pixels in the first row of the left sheet.
  int dark = 0;
  for (int x = 0; x < geometry.m_leftSplitterX; ++x)
    for (int y = geometry.m_headerHeight; y < geometry.m_headerHeight + geometry.m_rowHeight; ++y)
      dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  EXPECT_GT(dark, 10);
}

TEST_F(BarchartWidgetTest, KeysAndClicksMoveTheCurrentCell) {
  plan_->Context().options.alignTaskBars = false;
  BarchartWidget widget(*view_, nullptr);
  widget.resize(1000, 400);
  widget.show();
  widget.setFocus();
  QTest::keyClick(&widget, Qt::Key_Down);
  QTest::keyClick(&widget, Qt::Key_Tab);
  EXPECT_EQ(view_->CurrentRow(), 1);
  EXPECT_EQ(view_->CurrentColumn(), 1);
  QTest::keyClick(&widget, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(view_->Selection().GetSelectedRows(), (std::vector<int>{1, 2}));

  CanvasRect cell;
  ASSERT_TRUE(view_->GetCellRect(2, 3, cell));
  QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
  EXPECT_EQ(view_->CurrentRow(), 3);
  EXPECT_EQ(view_->CurrentColumn(), 2);
  EXPECT_EQ(view_->Selection().Blocks().size(), 1U);
  // The right sheet's bar scrolls its columns.
  widget.H3()->setValue(2);
  EXPECT_EQ(view_->FirstRightColumn(), 2);
}

TEST_F(BarchartWidgetTest, TheChartGlidesOnTheWidgetsTimerAndAKeyStopsIt) {
  CTask far;
  far.ID = "FAR";
  far.Start = 400 * plan_->GetDates().GetUnitsPerDay();
  far.Finish = far.Start + 3;
  plan_->AppendTask(far, false);
  view_->OnUpdate(nullptr, kHintGeneral, nullptr);
  plan_->Context().options.alignTaskBars = true;
  BarchartWidget widget(*view_, nullptr);
  widget.resize(1000, 400);
  widget.show();
  widget.setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  const int last = plan_->GetTaskCount() - 1;
  view_->GoToTask(last, false);
  ASSERT_TRUE(view_->IsChartGliding());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !view_->IsChartGliding(); }, 2000));
  const int arrived = view_->Settings().m_firstVisibleTime;

  view_->GoToTask(0, false);
  ASSERT_TRUE(view_->IsChartGliding());
  QTest::keyClick(&widget, Qt::Key_Shift);
  EXPECT_FALSE(view_->IsChartGliding());
  const int reached = view_->Settings().m_firstVisibleTime;
  QTest::qWait(100);
  EXPECT_EQ(view_->Settings().m_firstVisibleTime, reached);
  EXPECT_LT(reached, arrived);
  EXPECT_GT(reached, 0);
}

TEST_F(BarchartWidgetTest, ATextBoxShowsOnTheChartAndAClickSelectsItWithATracker) {
  CFreeTextItem box;
  box.timePos = 5 * 6;
  box.rowPos = 5 * 2;
  box.extentRight = 120;
  box.extentBottom = 50;
  box.text = "";
  box.boxBackColor = MakeRgb(20, 200, 40);
  view_->Settings().m_freeTextItems = {box};
  BarchartWidget widget(*view_, nullptr);
  widget.resize(1000, 400);
  widget.show();
  const QImage shown = widget.grab().toImage();
  CanvasRect rect = PlaceFreeTextItem(box, view_->Geometry());
  const QPoint inside((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  EXPECT_TRUE(NearColour(shown.pixel(inside), box.boxBackColor, 4)) << rect.left << "," << rect.top;
  EXPECT_EQ(view_->SelectedFreeText(), -1);

  QTest::mouseClick(&widget, Qt::LeftButton, {}, inside);
  EXPECT_EQ(view_->SelectedFreeText(), 0);
  ASSERT_TRUE(view_->GetSelectedFreeTextRect(rect));
  // The tracker's handles are drawn over the box, in black.
  const QImage tracked = widget.grab().toImage();
  for (const CanvasRect& handle : FreeTextTrackerHandles(rect))
    EXPECT_EQ(qGray(tracked.pixel((handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2)), 0);
  EXPECT_TRUE(NearColour(tracked.pixel(inside), box.boxBackColor, 4));

  // A press on the chart away from the box drops the selection.
  QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(rect.right + 40, rect.bottom + 20));
  EXPECT_EQ(view_->SelectedFreeText(), -1);
  EXPECT_FALSE(view_->GetSelectedFreeTextRect(rect));
}

// A picture is made a Qt image once and kept through repaints while its
// bitmap is unchanged; a new bitmap replaces it rather than adding to it.
TEST_F(BarchartWidgetTest, APictureIsConvertedOnceAcrossRepaintsAndAgainOnlyWhenItChanges) {
  CFreeTextItem picture;
  picture.isText = 0;
  picture.timePos = 5 * 6;
  picture.rowPos = 5 * 2;
  picture.extentRight = 120;
  picture.extentBottom = 50;
  picture.image = OnePixelBitmap(MakeRgb(200, 30, 30));
  view_->Settings().m_freeTextItems = {picture};
  BarchartWidget widget(*view_, nullptr);
  widget.resize(1000, 400);
  widget.show();
  QImage shown;
  for (int paint = 0; paint < 3; ++paint) shown = widget.grab().toImage();
  const CanvasRect rect = PlaceFreeTextItem(picture, view_->Geometry());
  const QPoint inside((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  EXPECT_TRUE(NearColour(shown.pixel(inside), MakeRgb(200, 30, 30), 4));
  EXPECT_EQ(widget.Pictures().ImagesMade(), 1);
  EXPECT_EQ(widget.Pictures().Size(), 1u);

  view_->Settings().m_freeTextItems[0].image = OnePixelBitmap(MakeRgb(30, 30, 200));
  for (int paint = 0; paint < 2; ++paint) shown = widget.grab().toImage();
  EXPECT_TRUE(NearColour(shown.pixel(inside), MakeRgb(30, 30, 200), 4));
  EXPECT_EQ(widget.Pictures().ImagesMade(), 2);
  EXPECT_EQ(widget.Pictures().Size(), 1u) << "the old picture's image is not kept";
}

// On a wide window the chart takes the width the sheets leave: the right
// sheet's last column ends at the window's edge, with no empty filler.
TEST_F(BarchartWidgetTest, TheChartTakesTheFreeWidthOfAWideWindow) {
  BarchartWidget widget(*view_, nullptr);
  widget.resize(1600, 400);
  widget.show();
  const BarchartSettings& settings = view_->Settings();
  int rightSheet = 0;
  for (int c = settings.m_leftColumnCount; c < settings.m_leftColumnCount + settings.m_rightColumnCount; ++c)
    rightSheet += settings.m_columns[static_cast<std::size_t>(c)].m_nWidth * view_->Geometry().m_rowCharWidth;
  ASSERT_GT(rightSheet, 0);
  EXPECT_GT(settings.m_rightSplitterX, 1000);
  EXPECT_EQ(settings.m_rightSplitterX + BarchartPainter::kScreenDivider - 1 + rightSheet, view_->Geometry().m_chartWidth);
  // A narrower window: the right sheet still ends at the edge; narrower
  // still, the divider is back where it was.
  widget.resize(1200, 400);
  EXPECT_EQ(settings.m_rightSplitterX + BarchartPainter::kScreenDivider - 1 + rightSheet, view_->Geometry().m_chartWidth);
  widget.resize(700, 400);
  EXPECT_EQ(settings.m_rightSplitterX, 674);
}

}  // namespace
}  // namespace quel
