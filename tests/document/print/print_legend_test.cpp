/*
 * Follows a printed legend from its stored settings to the commands it draws. The settings are
 * sections of key=value lines kept in one string, which also serves as the content of a legend
 * cell. The first tests write and read that string, the next compute the grid of columns and rows,
 * and the rest choose the entries and draw them on a recording canvas. The measurer's fixed
 * character sizes make the expected positions exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/print/page_setup.h"
#include "document/print/page_setup_owner.h"
#include "document/print/print_legend.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

TEST(LegendSettings, EmptySettingsGiveEightPointArialBlackAndGeneratedEntries) {
  EXPECT_EQ(ReadLegendFont(""), (LegendFont{0, "Arial", 8, 0}));
  EXPECT_EQ(ReadLegendAutoGenerate(""), 0);
  EXPECT_TRUE(ReadCustomLegend("").empty());
  // A key counts only under the [Legend] heading; the size 20 in another section is ignored and
  // the default 8 stays.
  EXPECT_EQ(ReadLegendFont("[Other]\r\nFontPointSize=20").pointSize, 8);
}

TEST(LegendSettings, WrittenSettingsReadBack) {
  std::string settings;
  const LegendFont font{kLegendBold | kLegendItalic, "Liberation Serif", 11, 0x0000FF};
  // The three writers share one string, so each must keep what the others have put there.
  WriteLegendFont(settings, font);
  WriteLegendAutoGenerate(settings, 1);
  ShapeStyle bar;
  bar.FromString("255|0|0|0|0|1|3|1|0|0|0");
  // The second entry has a style with nothing set, which must still be counted and read back.
  WriteCustomLegend(settings, {{bar, "Red bar"}, {ShapeStyle{}, "Nothing set"}});
  EXPECT_EQ(ReadLegendFont(settings), font);
  EXPECT_EQ(ReadLegendAutoGenerate(settings), 1);
  const std::vector<CustomLegendEntry> entries = ReadCustomLegend(settings);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Red bar");
  EXPECT_EQ(entries[0].style, bar);
  EXPECT_EQ(settings.find("[Legend]"), 0u);
  // Bold and italic are stored as flags in one number, which is 3 when both are set.
  EXPECT_NE(settings.find("FontDetail=3"), std::string::npos);
}

TEST(LegendSettings, ACountAboveFiftyReadsFiftyEntries) {
  std::string settings = "[Legend]\r\nCustomLegendCount=60";
  for (int i = 0; i < 60; ++i) settings += "\r\nCustomLegendText" + std::to_string(i) + "=E" + std::to_string(i);
  const std::vector<CustomLegendEntry> entries = ReadCustomLegend(settings);
  ASSERT_EQ(entries.size(), 50u);
  // Entries count from 0, so the fiftieth is E49. The ten above the limit are dropped, and a
  // negative count, as below, reads none.
  EXPECT_EQ(entries.back().name, "E49");
  EXPECT_TRUE(ReadCustomLegend("[Legend]\r\nCustomLegendCount=-3").empty());
}

TEST(LegendLayout, ColumnsAreThirtyOneDigitsAfterAFourDigitMargin) {
  // c = 10: (1000 - 40) / 310 = 3 columns.
  const LegendGrid bar = ComputeLegendGrid(1000, 100, 30, 10, LegendLayout::barchart);
  EXPECT_EQ(bar.columns, 3);
  EXPECT_EQ(bar.gap, 10);
  // A row takes the text height plus the gap, 30 + 10 = 40, so this is 90 / 40 = 2, plus 1, which
  // gives 3 rows. The resource graph below has a gap of 15 and adds no extra row: 85 / 45 = 1.
  EXPECT_EQ(bar.rows, (100 - 10) / 40 + 1);
  const LegendGrid graph = ComputeLegendGrid(1000, 100, 30, 10, LegendLayout::resourceGraph);
  EXPECT_EQ(graph.gap, 15);
  EXPECT_EQ(graph.rows, (100 - 15) / 45);
  const LegendGrid pert = ComputeLegendGrid(1000, 100, 30, 10, LegendLayout::pert, 200);
  // The last argument, 200, is taken off the width along with a margin of 80: 720 / 310 = 2
  // columns.
  EXPECT_EQ(pert.columns, (1000 - 80 - 200) / 310);
  EXPECT_EQ(pert.rows, 2);  // 85 / 45 rounded up
  // A width of 300 leaves 260 after the margin, less than one column of 310. The count is then 0
  // and is not raised to 1.
  EXPECT_EQ(ComputeLegendGrid(300, 100, 30, 10, LegendLayout::barchart).columns, 0);
}

// Supplies a single entry called "Generated", so a test can tell the owner's list from a custom
// one by its size and name.
class LegendOwnerStub final : public IPageSetupOwner {
 public:
  std::string PrintSortName() const override { return {}; }
  std::string PrintFilterName() const override { return {}; }
  std::string PrintViewTitle() const override { return {}; }
  std::vector<PrintLegendEntry> PrintLegendEntries() const override {
    PrintLegendEntry entry;
    entry.name = "Generated";
    return {entry};
  }
};

// Builds three custom entries in the order bar, symbol, bar. The symbol's style sets only kSymbol,
// so the missing bar style is what must make its sample a symbol. `autoGenerate` decides whether
// the list is used: 1 uses it, 0 takes the owner's entries.
std::string CustomLegendSettings(int autoGenerate) {
  std::string settings;
  WriteLegendAutoGenerate(settings, autoGenerate);
  ShapeStyle bar;
  bar.FromString("255|0|0|0|0|1|1|1|0|0|0");
  ShapeStyle symbol;
  symbol.Value(ShapeStyle::kSymbol) = 3;
  WriteCustomLegend(settings, {{bar, "One"}, {symbol, "Two"}, {bar, "Three"}});
  return settings;
}

TEST(BarchartLegend, CustomEntriesShowBarsOrSymbolsByTheirBarStyle) {
  LegendOwnerStub owner;
  const std::vector<PrintLegendEntry> custom = BarchartLegendEntries(CustomLegendSettings(1), &owner);
  ASSERT_EQ(custom.size(), 3u);
  EXPECT_EQ(custom[0].sample, PrintLegendEntry::Sample::bar);
  EXPECT_EQ(custom[1].sample, PrintLegendEntry::Sample::symbol);
  EXPECT_EQ(custom[2].sample, PrintLegendEntry::Sample::bar);
  EXPECT_EQ(custom[1].name, "Two");
  // Generated: the custom list is ignored.
  const std::vector<PrintLegendEntry> generated = BarchartLegendEntries(CustomLegendSettings(0), &owner);
  ASSERT_EQ(generated.size(), 1u);
  EXPECT_EQ(generated[0].name, "Generated");
}

TEST(BarchartLegend, DrawsEachNameInTheLegendFontAndColour) {
  const FixedTextMeasurer measurer(10, 30);
  RecordingCanvas canvas(measurer);
  std::string settings = CustomLegendSettings(1);
  WriteLegendFont(settings, {kLegendBold | kLegendItalic, "Arial", 10, 0x00FF00});
  CHeaderFooterCell cell;
  cell.contentKind = CHeaderFooterCell::kLegend;
  cell.content = settings;
  CPageSetupBarchart setup;
  setup.DrawCell(canvas, {0, 0, 1010, 200}, cell, 1, 1, false);
  // The pointers refer to commands held by the canvas, so nothing more may be drawn while they are
  // in use.
  std::vector<const CanvasCommand*> names;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::text) names.push_back(&command);
  ASSERT_EQ(names.size(), 3u);
  // Three columns of 31 digits after a margin of 4, names 7 digits in.
  EXPECT_EQ(names[0]->rect.left, 5 + 40 + 70);
  // With digits 10 wide the names start at 115, 425 and 735, one column of 310 apart. The leading
  // 5 is the offset from the cell's edge, which comes before the margin.
  EXPECT_EQ(names[1]->rect.left, 5 + 40 + 310 + 70);
  EXPECT_EQ(names[2]->rect.left, 5 + 40 + 620 + 70);
  for (const CanvasCommand* name : names) {
    EXPECT_EQ(name->textColour, 0x00FF00u);
    EXPECT_EQ(canvas.FontOf(*name).lfWeight, 700);
    EXPECT_NE(canvas.FontOf(*name).lfItalic, 0);
    // Ten points are 10 * 254 / 72 = 35.28 tenths of a millimetre, which gives 35.
    EXPECT_EQ(canvas.FontOf(*name).lfHeight, 35);
  }
}

TEST(ResSheetLegend, DrawsNothing) {
  const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  LegendOwnerStub owner;
  CPageSetupResSheet setup;
  // The owner does offer an entry, so the lack of text comes from the kind of setup and not from
  // an empty list.
  setup.owner = &owner;
  CHeaderFooterCell cell;
  cell.contentKind = CHeaderFooterCell::kLegend;
  setup.DrawCell(canvas, {0, 0, 1000, 200}, cell, 1, 1, false);
  for (const CanvasCommand& command : canvas.Commands()) EXPECT_NE(command.kind, CanvasCommandKind::text);
}

struct LegendSampleCase {
  const char* name;
  PrintLegendEntry::Sample sample;
  int pattern;
  CanvasCommandKind drawn;
};

class LegendSampleTest : public ::testing::TestWithParam<LegendSampleCase> {};

// Draws one entry straight into a rectangle that starts at 0, so there is no cell offset: the
// sample begins after the margin of four digits, at 40, and is five digits, 50, long. Line style 2
// must come out as a dashed pen for rectangles and lines alike.
TEST_P(LegendSampleTest, DrawsItsShapeFiveDigitsLong) {
  const FixedTextMeasurer measurer(10, 30);
  RecordingCanvas canvas(measurer);
  PrintLegendEntry entry;
  entry.sample = GetParam().sample;
  entry.pattern = GetParam().pattern;
  entry.lineStyle = 2;
  entry.colour = 0x0000FF;
  entry.name = "Entry";
  DrawPrintLegend(canvas, {0, 0, 1000, 100}, "", LegendLayout::resourceGraph, {entry}, nullptr, false);
  // Keeps the last rectangle or line drawn and stays null if there was none, which the assertion
  // below catches.
  const CanvasCommand* shape = nullptr;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::rectangle || command.kind == CanvasCommandKind::line) shape = &command;
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->kind, GetParam().drawn);
  EXPECT_EQ(canvas.PenOf(*shape).colour, 0x0000FFu);
  EXPECT_EQ(canvas.PenOf(*shape).style, PenStyle::dash);
  // A rectangle keeps its ends in `rect` and a line in its two points, so the ends are read by
  // kind.
  const int left = shape->kind == CanvasCommandKind::rectangle ? shape->rect.left : shape->points[0].x;
  const int right = shape->kind == CanvasCommandKind::rectangle ? shape->rect.right : shape->points[1].x;
  EXPECT_EQ(left, 40);
  EXPECT_EQ(right - left, 50);
}

// For a series the pattern picks the shape: 0 gives a line, 1 a rectangle. A pert box is a
// rectangle even with pattern 0.
INSTANTIATE_TEST_SUITE_P(
    Samples, LegendSampleTest,
    ::testing::Values(LegendSampleCase{"PertBoxOutline", PrintLegendEntry::Sample::pertBox, 0, CanvasCommandKind::rectangle},
                      LegendSampleCase{"PertLinkLine", PrintLegendEntry::Sample::pertLink, 0, CanvasCommandKind::line},
                      LegendSampleCase{"FilledSeries", PrintLegendEntry::Sample::series, 1, CanvasCommandKind::rectangle},
                      LegendSampleCase{"UnfilledSeries", PrintLegendEntry::Sample::series, 0, CanvasCommandKind::line}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quel
