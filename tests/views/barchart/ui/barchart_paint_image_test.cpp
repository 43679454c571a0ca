// The Gantt painter through the Qt canvas: a generated 200-task plan drawn
// to a PNG offscreen, probed at a few interior points of rectangles the
// engine's formulas give.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/drawing/text_measurer.h"
#include "platform/ui/qt_chart_canvas.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/barchart/barchart_test_paint_plan.h"
#include "views/barchart/painting/barchart_free_texts.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/geometry/free_text_placement.h"
#include "views/barchart/settings/barchart_settings.h"

namespace quel {
namespace {

// Paints a generated plan into an image, saves it as a PNG, reads that file back and compares
// single pixels with expected colours. The bars, links, curtain, custom bar and note box get plain
// colours of their own, so a probed pixel tells which item was drawn on top there. Data runs from
// the settings to the geometry, then to the rows and placed texts, and from there into the
// painter. The probe points are worked out from the same geometry, so settings that affect the
// layout have to be final before it is computed.
constexpr ColourRef kNormalBlue = MakeRgb(0x57, 0x57, 0xFF);
constexpr ColourRef kCriticalRed = MakeRgb(0xFF, 0, 0);
constexpr ColourRef kDrivingGreen = MakeRgb(0, 0xA0, 0);
constexpr ColourRef kCurtainGrey = MakeRgb(0xB0, 0xB0, 0xB0);
constexpr ColourRef kCustomMark = MakeRgb(0xE0, 0x80, 0x10);
constexpr ColourRef kNoteFill = MakeRgb(0x30, 0xD0, 0x90);

// Text boxes here sit on the page: no task is looked up.
class NoTasks final : public FreeTextTasks {
 public:
  // Keeps a reference, so the plan must outlive this object.
  explicit NoTasks(const TestPaintPlan& plan) : plan_(plan) {}
  int TaskCount() const override { return plan_.TaskCount(); }
  const CTask& Task(int index) const override { return plan_.Task(index); }
  // The index argument is left untouched when the lookup fails.
  bool FindTaskIndexById(std::string_view, int&) const override { return false; }

 private:
  const TestPaintPlan& plan_;
};

// The two types order their bytes differently: ColourRef has red in the low byte, so kCustomMark
// is 0x1080E0, while QRgb has red above green and blue. Channels are therefore compared one by
// one, and a difference equal to the tolerance still passes.
bool Near(QRgb pixel, ColourRef colour, int tolerance) {
  const QColor c(pixel);
  return std::abs(c.red() - static_cast<int>(colour & 0xFF)) <= tolerance &&
         std::abs(c.green() - static_cast<int>((colour >> 8) & 0xFF)) <= tolerance &&
         std::abs(c.blue() - static_cast<int>((colour >> 16) & 0xFF)) <= tolerance;
}

// Shadow and transparency are turned off so that a pixel inside the shape has the plain colour.
// The bar style is not touched; a caller starting from a blank style sets it separately.
void Solid(ShapeStyle& style, ColourRef colour) {
  style.Value(ShapeStyle::kColor1) = static_cast<int>(colour);
  style.Value(ShapeStyle::kFillStyle) = 1;
  style.Value(ShapeStyle::kShadow) = 0;
  style.Value(ShapeStyle::kTransparency) = 0;
}

TEST(BarchartPaintImage, AGeneratedPlanDrawsItsBarsLinksAndRowColoursIntoAPng) {
  TestApp();
  TestPaintPlan plan;
  GeneratePaintPlan(plan, 200);
  AddGeneratedLinks(plan);
  AddGeneratedCalendars(plan, 1, 400);
  BarchartSettings settings;
  settings.m_showTotals = 1;
  settings.m_showBaseline = 1;
  settings.m_percentCompleteDisplay = 1;
  settings.m_showCriticalityAtStart = 1;
  Solid(settings.m_barStyles[3], kNormalBlue);
  Solid(settings.m_barStyles[4], kCriticalRed);
  settings.m_drivingLinkColour = kDrivingGreen;
  // Weekends as a curtain behind everything.
  settings.m_curtainMode = 1;
  settings.m_curtainCalendarIndex = 0;
  // Blanked before the values are set, so that nothing of the default style shows through.
  settings.m_downtimeStyleB.SetBlank();
  settings.m_downtimeStyleB.Value(ShapeStyle::kBarStyle) = 1;
  Solid(settings.m_downtimeStyleB, kCurtainGrey);
  // Task "3" gets a custom bar over its own; a note box sits on the chart.
  CCustomBars customMark;
  customMark.taskKind = 1;
  customMark.conditionField = task_field::kId;  // the test plan's fields read as the ID
  customMark.conditionOperator = 0;
  customMark.conditionValue = "3";
  customMark.inFront = 1;
  customMark.row = 0;
  customMark.bar.Value(ShapeStyle::kBarStyle) = 1;
  Solid(customMark.bar, kCustomMark);
  // The list takes a copy, so the mark must be complete by now.
  settings.m_customBars = {customMark};
  CFreeTextItem note;
  note.timePos = 5 * 15;
  note.rowPos = 5 * 10;
  note.extentRight = 60;
  note.extentBottom = 30;
  note.text.clear();
  note.boxBackColor = kNoteFill;
  settings.m_freeTextItems = {note};
  // A fixed character size keeps the layout, and with it the probe points, independent of the
  // fonts installed.
  FixedTextMeasurer measurer(7, 14);
  BarchartGeometry geometry;
  LayOutPaintScreen(geometry, settings, measurer, 1014, 614);
  BarchartRows rows;
  std::vector<int> visibleRows(200);
  // Row i shows task i, which lets the probes below use a row number as an index into the plan's
  // tasks.
  for (int i = 0; i < 200; ++i) visibleRows[static_cast<std::size_t>(i)] = i;
  rows.Rebuild(visibleRows, 200);
  BarchartFreeTexts texts;
  // The NoTasks temporary lasts until the end of this statement.
  texts.Resolve(settings.m_freeTextItems, NoTasks(plan), rows);

  QImage image(geometry.m_chartWidth, geometry.m_fullHeight, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so it is filled before painting.
  image.fill(Qt::white);
  BarchartUsedStyles used;
  {
    // The block ends the painter before the image is saved.
    QPainter painter(&image);
    QtChartCanvas canvas(painter, measurer);
    BarchartPainter barchart(settings, geometry, plan, used, false);
    barchart.SetFreeTexts(&texts);
    BarchartDrawState state;
    state.initialised = true;
    state.planLoaded = true;
    state.planLast = 60;
    ASSERT_TRUE(DrawBarchart(geometry, settings, state, canvas, barchart).drawn);
  }
  QTemporaryDir folder;
  const QString file = folder.filePath("barchart-200.png");
  ASSERT_TRUE(image.save(file));
  // An extra copy for a person to look at; whether it could be written does not affect the test.
  if (const char* keep = std::getenv("QUEL_KEEP_PNG"))
    image.save(QString::fromStdString((std::filesystem::path(keep) / "barchart-200.png").string()));
  // Probing the reloaded file covers the saving as well as the drawing.
  const QImage png(file);
  ASSERT_EQ(png.size(), image.size());

  const int left = geometry.m_leftSplitterX + 4;
  const double scale = geometry.m_pixelsPerUnit;
  // Finish is inclusive, hence the + 1. At 10 pixels per unit a task from 2 to 4 spans left + 20
  // to left + 49, and its centre is at left + 34.
  const auto barCentre = [&](int row) {
    const CTask& task = plan.tasks[static_cast<std::size_t>(row)];
    const int x1 = left + static_cast<int>(task.Start * scale);
    const int x2 = left + static_cast<int>((task.Finish + 1) * scale) - 1;
    const int u = geometry.m_headerHeight + row * geometry.m_rowHeight + geometry.m_barOffset + 1;
    return QPoint((x1 + x2) / 2, u + geometry.m_lineHeight / 2);
  };
  // Unstarted whole tasks inside the chart, normal and critical.
  int normal = -1;
  int critical = -1;
  // The division drops a partly visible last row.
  const int visible = (geometry.m_chartHeight - geometry.m_headerHeight) / geometry.m_rowHeight;
  for (int row = 0; row < visible; ++row) {
    const CTask& task = plan.tasks[static_cast<std::size_t>(row)];
    // Started or split bars may have another colour or a gap at their centre, and later ones may
    // run out of the chart.
    if (task.TaskType != kTaskNormal || task.ActualStart != 0 || task.SplitCount != 0 || task.Finish > 14) continue;
    // The test for a negative index keeps the first match.
    if (task.Critical == 0 && task.RemainingDuration == task.CalculatedDuration && normal < 0) normal = row;
    if (task.Critical == 1 && critical < 0) critical = row;
  }
  // Stops here if no task fits, as -1 would be used as a row below.
  ASSERT_GE(normal, 0);
  ASSERT_GE(critical, 0);
  EXPECT_TRUE(Near(png.pixel(barCentre(normal)), kNormalBlue, 8)) << normal;
  EXPECT_TRUE(Near(png.pixel(barCentre(critical)), kCriticalRed, 8)) << critical;
  // The row's cell background in the left sheet, away from its text.
  const int cellX = 14 + settings.m_columns[0].m_nWidth * geometry.m_rowCharWidth - 3;
  // Three pixels in from the cell's right and bottom edges. Odd rows, counted from 0, take the
  // second alternate colour.
  const int cellY = geometry.m_headerHeight + normal * geometry.m_rowHeight + geometry.m_rowHeight - 3;
  EXPECT_TRUE(Near(png.pixel(cellX, cellY),
                   normal % 2 == 1 ? settings.m_alternateRowColour2 : settings.m_alternateRowColour1, 8));
  EXPECT_TRUE(used.barStyles[3] && used.barStyles[4]);

  // A driving finish-to-start link's arrowhead just before its successor's
  // bar: the tip is one pixel before the start x, the head 6 pixels long.
  int arrowRow = -1;
  // Starts at 2 and stops at the first fit. Row 5 is passed over, for example, because 4 % 4 is 0.
  // The start must lie after the earlier finish to leave room for the arrowhead.
  for (int row = 2; row < visible && arrowRow < 0; ++row) {
    const CTask& before = plan.tasks[static_cast<std::size_t>(row - 1)];
    const CTask& task = plan.tasks[static_cast<std::size_t>(row)];
    if ((row - 1) % 4 != 0 && (row - 1) % 25 != 0 && before.TaskType == kTaskNormal &&
        task.TaskType == kTaskNormal && task.Start > before.Finish && task.Start < 14)
      arrowRow = row;
  }
  ASSERT_GE(arrowRow, 0);
  const CTask& successor = plan.tasks[static_cast<std::size_t>(arrowRow)];
  const int tipX = left + static_cast<int>(successor.Start * scale) - 1;
  // Integer arithmetic: a line height of 14 gives 490 / 100 = 4 pixels below the bar's top.
  const int tipY = geometry.m_headerHeight + arrowRow * geometry.m_rowHeight + geometry.m_barOffset +
                   geometry.m_lineHeight * 35 / 100;
  // Four pixels behind the tip is still inside the head.
  EXPECT_TRUE(Near(png.pixel(tipX - 4, tipY), kDrivingGreen, 8)) << arrowRow;

  // The weekend curtain (days 5 and 6) below the bars of the first row.
  const int weekendX = left + static_cast<int>(5.5 * scale);
  EXPECT_TRUE(Near(png.pixel(weekendX, geometry.m_headerHeight + geometry.m_rowHeight - 2), kCurtainGrey, 8));
  EXPECT_TRUE(used.curtain);

  // Task "3" under its custom bar (no other task has one), and the note box.
  EXPECT_TRUE(Near(png.pixel(barCentre(2)), kCustomMark, 8));
  // The neighbouring row shows that the condition picks out one task rather than marking them all.
  EXPECT_FALSE(Near(png.pixel(barCentre(3)), kCustomMark, 8));
  // One flag per custom bar, set when the bar was really used.
  ASSERT_EQ(used.customBars.size(), 1u);
  EXPECT_TRUE(used.customBars[0]);
  const CanvasRect box = PlaceFreeTextItem(note, geometry);
  EXPECT_TRUE(Near(png.pixel((box.left + box.right) / 2, (box.top + box.bottom) / 2), kNoteFill, 8));
}

}  // namespace
}  // namespace quel
