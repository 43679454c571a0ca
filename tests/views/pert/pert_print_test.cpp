// The PERT chart on paper: page columns of whole layout columns, page rows
// of whole layout rows with the header and footer where they print, the
// font shrunk for "Fit to", the errors, and each page's boxes.
//
// The measurer's letters are half the font's height: the chart's 8 points
// print 28 high and 14 wide. Boxes of ID and description are 20 characters
// by 3 lines with 50 % gaps: a layout column takes 30 characters, a row 4
// lines. A4 less the printer's edges and 10 mm margins leaves 1800 x 2670.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/print/page_setup.h"
#include "tests/views/common/print_test_support.h"
#include "tests/views/pert/pert_test_plan.h"
#include "views/common/view_print_driver.h"
#include "views/pert/pert_geometry.h"
#include "views/pert/print/pert_print.h"
#include "views/string_ids.h"

namespace quel {
namespace {

class PertPrintTest : public PertTestPlan {
 protected:
  // `columns` x `rows` layout with one task per cell of the first row.
  void Chart(int columns, int rows) {
    for (int c = 0; c < columns; ++c) Add("T" + std::to_string(c));
    Grid(columns, rows);
    for (int c = 0; c < columns; ++c) layout.Place(c, c, 0);
  }
  bool Fit(bool quiet = false) {
    PertPrintContent content(*plan, layout, settings, pageSetup);
    return ComputePrintPages(content, pageSetup, {2000, 2870, &printMeasurer}, quiet, grid, error);
  }
  std::string TooSmall() const { return LoadResString(kStrPertFontTooSmall); }

  ProportionalMeasurer printMeasurer;
  CPageSetupPERT pageSetup;
  PrintPageGrid grid;
  std::string error;
};

TEST_F(PertPrintTest, PageColumnsTakeWholeLayoutColumnsAndRowsWholeLayoutRows) {
  // 10 columns need 10 x 20 + 11 x 10 = 310 characters; a page holds
  // 1800 / 14 = 128, which is 4 layout columns.
  Chart(10, 30);
  pageSetup.scalingMode = CPageSetup::kScalePercent;
  ASSERT_TRUE(Fit()) << error;
  EXPECT_EQ(grid.charWidth, 14);
  EXPECT_EQ(grid.lineHeight, 28);
  ASSERT_EQ(grid.across, 3);
  EXPECT_EQ(grid.columns[0].firstUnit, 0);
  EXPECT_EQ(grid.columns[0].lastUnit, 3);
  EXPECT_EQ(grid.columns[1].firstUnit, 4);
  EXPECT_EQ(grid.columns[2].lastUnit, 11);
  EXPECT_EQ(grid.columns[0].usableWidth, 128 * 14);
  // A layout row is 4 x 28 = 112: 23 rows on 2670, then the other 7.
  ASSERT_EQ(grid.down, 2);
  EXPECT_EQ(grid.rows[0].unitCount, 23);
  EXPECT_EQ(grid.rows[1].firstUnit, 23);
  EXPECT_EQ(grid.rows[1].unitCount, 7);
  EXPECT_EQ(pageSetup.pagesWide, 3);
  EXPECT_EQ(pageSetup.pagesTall, 2);
}

TEST_F(PertPrintTest, FitToTwoPagesWideShrinksTheWidthThenDerivesTheLineHeightFromIt) {
  // 310 characters on 2 pages need 6 columns a page: 180 characters, so a
  // width of 10; the font whose letters are narrower is 19 high, 9 wide.
  Chart(10, 30);
  pageSetup.scalingMode = CPageSetup::kFitPagesWide;
  pageSetup.pagesWide = 2;
  ASSERT_TRUE(Fit()) << error;
  EXPECT_EQ(grid.across, 2);
  EXPECT_EQ(grid.charWidth, 9);
  EXPECT_EQ(grid.lineHeight, 19);
  // Rows of 4 x 19 = 76: 35 on a page, all 30 on one row of pages.
  EXPECT_EQ(grid.down, 1);
  EXPECT_EQ(grid.rows[0].unitCount, 30);
  // Counting the pages keeps the chart's own font and grows instead.
  ASSERT_TRUE(Fit(true));
  EXPECT_EQ(grid.across, 3);
  EXPECT_EQ(grid.charWidth, 14);
}

TEST_F(PertPrintTest, AChartThatFitsOneRowOnlyWithoutTheFooterPrintsOneRowWithoutIt) {
  // 23 rows fit on 2670 but only 22 beside a footer of 200.
  Chart(2, 23);
  pageSetup.footer.showOn = CHeaderFooter::kLastPage;
  pageSetup.footer.blockHeight = 200;
  ASSERT_TRUE(Fit()) << error;
  EXPECT_EQ(grid.down, 1);
  EXPECT_EQ(grid.rows[0].footerHeight, 0);
  EXPECT_EQ(grid.rows[0].unitCount, 23);
}

TEST_F(PertPrintTest, HeaderAndFooterTakeTheirRoomOnTheRowsThatCarryThem) {
  Chart(2, 30);
  pageSetup.header.showOn = CHeaderFooter::kLastPage;
  pageSetup.header.blockHeight = 150;
  ASSERT_TRUE(Fit()) << error;
  ASSERT_EQ(grid.down, 2);
  EXPECT_EQ(grid.rows[0].headerHeight, 0);
  EXPECT_EQ(grid.rows[1].headerHeight, 150);
  EXPECT_EQ(grid.rows[1].bodyHeight, 2670 - 150);
  // A printout of one row carries a header on the last page.
  layout.Reset(2, 3, plan->GetTaskCount());
  ASSERT_TRUE(Fit()) << error;
  EXPECT_EQ(grid.down, 1);
  EXPECT_EQ(grid.rows[0].headerHeight, 150);
}

TEST_F(PertPrintTest, ChartsThatCannotBeFittedSayWhy) {
  // 500 columns need 15,010 characters: 99 pages of 4 columns are not
  // enough, which is told as a font too small.
  Chart(500, 1);
  pageSetup.scalingMode = CPageSetup::kScalePercent;
  EXPECT_FALSE(Fit());
  EXPECT_EQ(error, TooSmall());
  // Scaled below the smallest legible width at once.
  pageSetup.scalePercent = 30;
  EXPECT_FALSE(Fit());
  EXPECT_EQ(error, TooSmall());
  // No row of boxes fits between margins of 270 mm.
  layout.Reset(2, 1, plan->GetTaskCount());
  pageSetup.scalePercent = 100;
  pageSetup.topMargin = 270;
  EXPECT_FALSE(Fit());
  EXPECT_EQ(error, "Can't fit any tasks on the page./n" + TooSmall());
  // 99 rows of pages of 23 rows are too few for 3,000 rows.
  pageSetup.topMargin = 10;
  layout.Reset(2, 3000, plan->GetTaskCount());
  EXPECT_FALSE(Fit());
  EXPECT_EQ(error, LoadResString(kStrTooManyPages));
}

TEST_F(PertPrintTest, APageDrawsItsOwnColumnsFromItsFirstLayoutColumn) {
  Chart(10, 1);
  pageSetup.scalingMode = CPageSetup::kScalePercent;
  pageSetup.header.showOn = CHeaderFooter::kAllPages;
  pageSetup.header.blockHeight = 100;
  PertPrintContent content(*plan, layout, settings, pageSetup);
  ASSERT_TRUE(ComputePrintPages(content, pageSetup, {2000, 2870, &printMeasurer}, false, grid, error));
  RecordingCanvas page(printMeasurer);
  PaintPrintPage(page, content, grid, 2, false, 254);
  // The clip ends after the page's fourth column.
  const CanvasCommand* clip = nullptr;
  for (const CanvasCommand& command : page.Commands())
    if (command.kind == CanvasCommandKind::pushClip && clip == nullptr) clip = &command;
  ASSERT_NE(clip, nullptr);
  const auto textAt = [&page](const std::string& text) -> const CanvasCommand* {
    for (const CanvasCommand& command : page.Commands())
      if (command.kind == CanvasCommandKind::text && command.text == text) return &command;
    return nullptr;
  };
  for (const char* id : {"T4", "T5", "T6", "T7"}) {
    const CanvasCommand* text = textAt(id);
    ASSERT_NE(text, nullptr) << id;
    EXPECT_LT(text->rect.left, clip->rect.right) << id;
  }
  for (const char* id : {"T0", "T3"}) EXPECT_EQ(textAt(id), nullptr) << id;
  if (const CanvasCommand* next = textAt("T8")) {
    EXPECT_GE(next->rect.left, clip->rect.right);
  }
  // The outline of the drawing area, under the header's room.
  bool outlined = false;
  for (const CanvasCommand& command : page.Commands())
    outlined |= command.kind == CanvasCommandKind::rectangle && command.rect == CanvasRect{0, 0, 1800, 2571};
  EXPECT_TRUE(outlined);
}

CHeaderFooter PertTextBlock(const std::string& rtf, int showOn) {
  CHeaderFooter block;
  block.showOn = showOn;
  block.blockHeight = 150;
  block.rowCount = 1;
  block.columnCount = 1;
  block.columnWidths = "1";
  block.rowHeights = "1";
  block.cells.resize(1);
  block.cells[0].content = rtf;
  return block;
}

std::vector<std::string> PertPageTexts(const RecordingCanvas& page) {
  std::vector<std::string> texts;
  for (const CanvasCommand& command : page.Commands())
    if (command.kind == CanvasCommandKind::text) texts.push_back(command.text);
  return texts;
}

TEST_F(PertPrintTest, PagesPrintTheirHeaderAndFooterWithTheTokensReplaced) {
  Chart(10, 1);
  pageSetup.scalingMode = CPageSetup::kScalePercent;
  pageSetup.document = plan.get();
  pageSetup.header = PertTextBlock(R"({\rtf1\qc Page \{page\} of \{numPages\}\par})", CHeaderFooter::kAllPages);
  pageSetup.footer = PertTextBlock(R"({\rtf1 Footer\par})", CHeaderFooter::kLastPage);
  PertPrintContent content(*plan, layout, settings, pageSetup);
  ASSERT_TRUE(ComputePrintPages(content, pageSetup, {2000, 2870, &printMeasurer}, false, grid, error));
  ASSERT_EQ(grid.PageCount(), 3);
  RecordingCanvas page(printMeasurer);
  PaintPrintPage(page, content, grid, 2, false, 254);
  const std::vector<std::string> texts = PertPageTexts(page);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Page 2 of 3 "), texts.end());
  // One row of pages: the footer on the last page is on every page.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Footer"), texts.end());
}

TEST_F(PertPrintTest, AOneRowPrintoutPrintsAHeaderSetToTheLastPage) {
  Chart(2, 3);
  pageSetup.header = PertTextBlock(R"({\rtf1 Last\par})", CHeaderFooter::kLastPage);
  PertPrintContent content(*plan, layout, settings, pageSetup);
  ASSERT_TRUE(ComputePrintPages(content, pageSetup, {2000, 2870, &printMeasurer}, false, grid, error));
  ASSERT_EQ(grid.down, 1);
  RecordingCanvas page(printMeasurer);
  PaintPrintPage(page, content, grid, 1, false, 254);
  const std::vector<std::string> texts = PertPageTexts(page);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Last"), texts.end());
}

TEST_F(PertPrintTest, LegendEntriesAreTheUsedStylesLinksAsLines) {
  std::array<bool, kPertStyleUsedCount> used{};
  used[2] = used[10] = used[21] = used[24] = true;
  const std::vector<PrintLegendEntry> entries = PertLegendEntries(settings, used);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].name, "Normal, Critical");
  EXPECT_EQ(entries[1].name, "Summary, Frame");
  EXPECT_EQ(entries[2].name, "Link, Complete");
  EXPECT_EQ(entries[3].name, "Link, Very Critical");
  EXPECT_EQ(entries[0].sample, PrintLegendEntry::Sample::pertBox);
  EXPECT_EQ(entries[1].sample, PrintLegendEntry::Sample::pertBox);
  EXPECT_EQ(entries[2].sample, PrintLegendEntry::Sample::pertLink);
  EXPECT_EQ(entries[3].sample, PrintLegendEntry::Sample::pertLink);
  EXPECT_EQ(entries[3].colour, settings.styles[24].colour);
}

TEST_F(PertPrintTest, TheLegendKeyBoxNamesTheBoxFields) {
  settings.contentsKind = kPertBoxIdAndDescription;
  const PertLegendKey key = PertLegendKeyBox(*plan, settings);
  ASSERT_EQ(key.lines.size(), 3u);
  EXPECT_FALSE(key.lines[0].left.empty());
  EXPECT_TRUE(key.lines[2].continued);
  EXPECT_GE(key.widthCharacters, static_cast<int>(key.lines[0].left.size()));
}

}  // namespace
}  // namespace quel
