// Tables a plot stacks above its data area: their order from the data area
// outward, column widths in digits of the cell font, cells addressed by
// column and row, and what reaches the display list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/drawing/fonts.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/plot/plot_layout.h"
#include "platform/plot/plot_model.h"
#include "platform/plot/plot_painter.h"

namespace quel {
namespace {

// Tables are tested at three levels: the cells of a single PlotTable, the geometry of one table
// laid out alone, and whole plots that LayoutPlot arranges and PlotPainter draws. ModelWithTables
// supplies the plot with three tables. The layout lists tables in the order they were added, while
// stackOrder decides only where they stand. A cell can be set only once its column and row exist,
// and changes to the model belong before the layout that is painted.
constexpr CanvasRect kTableBounds{0, 0, 800, 600};

PlotModel ModelWithTables() {
  PlotModel model;
  model.SetTitle("Stacked");
  model.XAxes()[model.AddXAxis("x")].SetRange(0, 10);
  model.YAxes()[model.AddYAxis("y")].SetRange(0, 10);
  // Added in this order; stacked by their order, 0 next to the data.
  for (int order : {1, 3, 0}) {
    PlotTable& table = model.Tables()[model.AddTable()];
    table.stackOrder = order;
    table.AddColumn("Name", 10);
    // A width of 0 leaves the column open, to be fitted to its widest text.
    table.AddColumn("", 0, kTextRight);
    // AddRow returns the index of the new row. As an argument it is evaluated before SetCell runs,
    // so the row exists by then.
    table.SetCell(0, table.AddRow(), "order " + std::to_string(order));
  }
  return model;
}

TEST(PlotTableTest, CellsOutsideTheTableChangeNothingAndReadEmpty) {
  PlotTable table;
  table.AddColumn("A", 5);
  // Cells are addressed by column, then row. The column exists here, but there is no row yet.
  EXPECT_FALSE(table.SetCell(0, 0, "no row yet"));
  table.AddRow();
  EXPECT_TRUE(table.SetCell(0, 0, "a"));
  EXPECT_FALSE(table.SetCell(1, 0, "no such column"));
  table.AddColumn("B", 5);
  EXPECT_TRUE(table.SetCell(1, 0, "b")) << "a column added later reaches the rows there are";
  EXPECT_EQ(table.Cell(0, 0), "a");
  EXPECT_EQ(table.Cell(1, 0), "b");
  // One column too far, then one row too far: reading outside gives an empty string instead of
  // failing.
  EXPECT_EQ(table.Cell(2, 0), "");
  EXPECT_EQ(table.Cell(0, 7), "");
}

TEST(PlotTableTest, TablesStandBetweenTheTitleAndTheDataAreaByTheirOrder) {
  const FixedTextMeasurer measurer;
  const PlotModel model = ModelWithTables();
  const PlotLayout layout = LayoutPlot(model, kTableBounds, measurer);
  ASSERT_EQ(layout.tables.size(), 3u);
  // The tables have orders 1, 3 and 0, so index 1 stands farthest from the data area and index 2
  // next to it.
  const CanvasRect& outermost = layout.tables[1].rect;
  const CanvasRect& middle = layout.tables[0].rect;
  const CanvasRect& nearest = layout.tables[2].rect;
  EXPECT_GE(outermost.top, layout.title.bottom);
  // Pixels count downward, so a table farther out ends before the next one begins; they may touch
  // but not overlap.
  EXPECT_LE(outermost.bottom, middle.top);
  EXPECT_LE(middle.bottom, nearest.top);
  EXPECT_LE(nearest.bottom, layout.data.top);
  for (const PlotTableLayout& table : layout.tables) {
    EXPECT_FALSE(table.rect.IsEmpty());
    EXPECT_GE(table.rect.left, layout.data.left - 100);
  }
}

TEST(PlotTableTest, AFixedWidthCountsDigitsAndAnOpenOneFitsItsWidestText) {
  const FixedTextMeasurer measurer(7, 14);
  PlotTable table;
  table.AddColumn("Title", 20);
  table.AddColumn("", 0);
  table.SetCell(1, table.AddRow(), "twelve chars");
  const std::vector<int> widths = PlotTableColumnWidths(table, measurer);
  ASSERT_EQ(widths.size(), 2u);
  // 20 digits of 7 pixels make 140, whatever the title needs.
  EXPECT_EQ(widths[0], 20 * 7);
  // Only a lower bound: the text takes 12 * 7 = 84 pixels and the column may add space around it.
  EXPECT_GE(widths[1], 12 * 7);
  const PlotTableLayout layout = LayoutPlotTable(table, 10, 20, measurer);
  EXPECT_EQ(layout.rect.left, 10);
  EXPECT_EQ(layout.rect.top, 20);
  EXPECT_GT(layout.titleHeight, 0) << "a titled column gives the table a title row";
  // The table has a single row, and its height is one pixel more than the title row and that row
  // together.
  EXPECT_EQ(layout.rect.Height(), layout.titleHeight + layout.rowHeight + 1);
}

TEST(PlotTableTest, PaintedCellsCarryTheirTextsFontsAndAlignment) {
  const FixedTextMeasurer measurer;
  PlotModel model = ModelWithTables();
  PlotTable& first = model.Tables()[0];
  // Set before the layout is made, since fonts and cell texts influence the sizes. The bold flag
  // is what gives the weight of 700 checked below.
  CreateSimpleFont(first.titleFont, -11, true, false, false, false, "Arial");
  first.SetCell(1, 0, "right");
  const PlotLayout layout = LayoutPlot(model, kTableBounds, measurer);
  RecordingCanvas canvas(measurer);
  PlotPainter().Paint(canvas, model, layout);
  std::vector<const CanvasCommand*> texts;
  for (const CanvasCommand& c : canvas.Commands())
    if (c.kind == CanvasCommandKind::text) texts.push_back(&c);
  // Returns the first match in drawing order, or null. All three tables have a column called
  // "Name", so only the first title drawn is looked at.
  const auto find = [&](const std::string& text) -> const CanvasCommand* {
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const CanvasCommand* c) { return c->text == text; });
    return found == texts.end() ? nullptr : *found;
  };
  const CanvasCommand* title = find("Name");
  ASSERT_NE(title, nullptr);
  // A command stores its font as a key into the canvas's list of fonts.
  EXPECT_EQ(canvas.Fonts().at(title->font).lfWeight, 700);
  const CanvasCommand* right = find("right");
  ASSERT_NE(right, nullptr);
  // The format is a set of flags, so only the alignment bit is tested and others may be set beside
  // it.
  EXPECT_NE(right->format & kTextRight, 0u);
  const CanvasRect& table = layout.tables[0].rect;
  EXPECT_GE(right->rect.left, table.left);
  EXPECT_LE(right->rect.right, table.right);
  EXPECT_GE(right->rect.top, table.top);
  EXPECT_LE(right->rect.bottom, table.bottom);
  EXPECT_NE(find("order 3"), nullptr);
  EXPECT_NE(find("order 0"), nullptr);
}

TEST(PlotTableTest, AHiddenTableTakesNoRoomAndIsNotDrawn) {
  const FixedTextMeasurer measurer;
  PlotModel model = ModelWithTables();
  // Taken while all tables are visible; the title stays in both layouts, so the difference comes
  // from the tables alone.
  const int dataTopWithAll = LayoutPlot(model, kTableBounds, measurer).data.top;
  for (PlotTable& table : model.Tables()) table.visible = false;
  const PlotLayout layout = LayoutPlot(model, kTableBounds, measurer);
  EXPECT_LT(layout.data.top, dataTopWithAll);
  RecordingCanvas canvas(measurer);
  PlotPainter().Paint(canvas, model, layout);
  for (const CanvasCommand& c : canvas.Commands()) EXPECT_NE(c.text, "order 3");
}

}  // namespace
}  // namespace quel
