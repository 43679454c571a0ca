/*
 * Tests grid printing in two layers: PaginateGrid, which cuts row heights and column widths into
 * pages, and PrintGrid, which draws a GridCellModel through a PrinterPort. RecordingPrinter plays
 * the printer, keeps one canvas per page and can refuse at a chosen page. A job runs from
 * BeginDocument through NewPage for each further page to EndDocument, or to Abort when a later
 * page fails.
 */
#include "platform/grid/grid_print.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/clock.h"
#include "core/app/printer_port.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/grid/grid_cell_model.h"

namespace quel {
namespace {

GridPrintSheet Sheet(std::vector<int> widths, std::vector<int> heights, int fixedRows = 0, int fixedColumns = 0) {
  GridPrintSheet sheet;
  sheet.columnWidths = std::move(widths);
  sheet.rowHeights = std::move(heights);
  sheet.fixedRows = fixedRows;
  sheet.fixedColumns = fixedColumns;
  return sheet;
}

struct PaginateCase {
  const char* name;
  GridPrintSheet sheet;
  int bodyWidth;
  int bodyHeight;
  // Each page is first row, end row, first column, end column, with the ends excluded: {0, 3, 0,
  // 2} is rows 0 to 2 and columns 0 and 1. Repeated fixed rows and columns are not part of the
  // ranges.
  std::vector<GridPrintPage> pages;
};

class PaginateGridTest : public ::testing::TestWithParam<PaginateCase> {};

TEST_P(PaginateGridTest, CutsRowsDownThenColumnsAcross) {
  const PaginateCase& c = GetParam();
  // In DownThenAcross the fixed column takes 60 of 130, which leaves room for one more column of
  // 60, and two rows of 30 fill the height of 60. That makes two row ranges for each of two
  // columns, and the rows run out before the next column starts.
  EXPECT_EQ(PaginateGrid(c.sheet, c.bodyWidth, c.bodyHeight), c.pages);
}

// The edge cases must still give pages: a row of 500 in a body of 60 is neither dropped nor split,
// and fixed counts of 5 are cut to the one row and column there are, which leaves one page with
// empty ranges.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaginateGridTest,
    ::testing::Values(
        PaginateCase{"AllOnOnePage", Sheet({50, 50}, {20, 20, 20}), 100, 60, {{0, 3, 0, 2}}},
        // The title row is repeated, so each page holds two more rows.
        PaginateCase{"FixedRowRepeated", Sheet({50}, {20, 20, 20, 20, 20, 20}, 1), 100, 60,
                     {{1, 3, 0, 1}, {3, 5, 0, 1}, {5, 6, 0, 1}}},
        PaginateCase{"DownThenAcross", Sheet({60, 60, 60}, {30, 30, 30}, 0, 1), 130, 60,
                     {{0, 2, 1, 2}, {2, 3, 1, 2}, {0, 2, 2, 3}, {2, 3, 2, 3}}},
        PaginateCase{"OversizedRowGetsItsOwnPage", Sheet({10}, {20, 500, 20}), 100, 60,
                     {{0, 1, 0, 1}, {1, 2, 0, 1}, {2, 3, 0, 1}}},
        PaginateCase{"HiddenRowsTakeNoRoom", Sheet({10}, {30, 0, 0, 30, 30}), 100, 60, {{0, 4, 0, 1}, {4, 5, 0, 1}}},
        PaginateCase{"OnlyFixedParts", Sheet({40}, {20}, 1, 1), 100, 60, {{1, 1, 1, 1}}},
        PaginateCase{"FixedCountsBeyondTheGrid", Sheet({40}, {20}, 5, 5), 100, 60, {{1, 1, 1, 1}}}),
    [](const auto& param) { return std::string(param.param.name); });

// A printer whose pages are display lists.
class RecordingPrinter final : public PrinterPort {
 public:
  // Opens the first page itself, so NewPage is needed only from the second on. A refuseAtPage_ of
  // 0 refuses the whole document.
  bool BeginDocument(const std::string& title) override {
    title_ = title;
    if (refuseAtPage_ == 0) return false;
    pages_.push_back(std::make_unique<RecordingCanvas>(measurer_));
    return true;
  }
  bool NewPage() override {
    // Compares with the pages already open: 1 allows the first page and refuses the second, while
    // the default of -1 never matches.
    if (static_cast<int>(pages_.size()) == refuseAtPage_) return false;
    pages_.push_back(std::make_unique<RecordingCanvas>(measurer_));
    return true;
  }
  bool EndDocument() override {
    ended_ = true;
    return true;
  }
  void Abort() override { aborted_ = true; }
  ChartCanvas* PageCanvas() override { return pages_.empty() ? nullptr : pages_.back().get(); }
  // At 192 dots per inch, the printable 1600 by 1624 dots are 800 by 812 screen pixels. Less 28
  // for the footer and 28 for the title row, 756 remain, which is 27 rows of 28.
  PrinterPage Page() const override { return {1700, 2200, 50, 50, 1600, 1624, 192}; }
  std::string PrinterName() const override { return "recording"; }
  const std::string& LastError() const override { return error_; }

  // Gives the texts of a page, counted from 0, in the order they were drawn.
  std::vector<std::string> Texts(std::size_t page) const {
    std::vector<std::string> texts;
    for (const CanvasCommand& command : pages_[page]->Commands()) {
      if (command.kind == CanvasCommandKind::text) texts.push_back(command.text);
    }
    return texts;
  }

  // Declared before pages_, so it is destroyed after the canvases that were built with it.
  FixedTextMeasurer measurer_{7, 14};
  std::vector<std::unique_ptr<RecordingCanvas>> pages_;
  std::string title_;
  std::string error_;
  int refuseAtPage_ = -1;
  bool ended_ = false;
  bool aborted_ = false;
};

// 30 task rows under a title row; 800 by 812 screen pixels of body less
// the footer (28) and the title hold 27 rows of 28 pixels.
class PrintGridTest : public ::testing::Test {
 protected:
  PrintGridTest() : cells_(31, 2) {
    sheet_ = Sheet({300, 120}, std::vector<int>(31, 28), 1);
    cells_.SetItemText(0, 0, "Task");
    cells_.SetItemText(0, 1, "Done");
    for (int row = 1; row < 31; ++row) {
      cells_.SetItemText(row, 0, "Task " + std::to_string(row));
      cells_.SetCellClass(row, 1, "CGridCellCheckBox");
      // Even rows are checked, so each page has boxes in both states.
      cells_.SetCheck(row, 1, row % 2 == 0);
    }
  }

  GridCellModel cells_;
  GridPrintSheet sheet_;
  RecordingPrinter printer_;
  FixedClock clock_{std::chrono::system_clock::from_time_t(1'700'000'000)};
};

TEST_F(PrintGridTest, EveryPageRepeatsTheTitlesAndEndsWithItsFooter) {
  ASSERT_TRUE(PrintGrid(printer_, cells_, sheet_, "Links", clock_));
  EXPECT_TRUE(printer_.ended_);
  EXPECT_EQ(printer_.title_, "Links");
  ASSERT_EQ(printer_.pages_.size(), 2u);
  const std::vector<std::string> first = printer_.Texts(0);
  const std::vector<std::string> second = printer_.Texts(1);
  EXPECT_EQ(first.front(), "Task");
  EXPECT_EQ(second.front(), "Task");
  EXPECT_EQ(first[1], "Done");
  EXPECT_EQ(first[2], "Task 1");
  // A page's texts end with the last task, the page number and the printing time, hence the
  // offsets of 3 and 2 from the end. The check cells add no text in between.
  EXPECT_EQ(first[first.size() - 3], "Task 27");
  EXPECT_EQ(second[2], "Task 28");
  EXPECT_EQ(first[first.size() - 2], "Page 1 of 2");
  EXPECT_EQ(second[second.size() - 2], "Page 2 of 2");
  // The screen's pixels become the printer's: 192 dots per inch doubles them.
  EXPECT_EQ(printer_.pages_[0]->Mapping().ToDeviceLength(300), 600);
}

TEST_F(PrintGridTest, CheckCellsPrintTheirPicturesNotTheirTexts) {
  ASSERT_TRUE(PrintGrid(printer_, cells_, sheet_, "Links", clock_));
  for (const std::string& text : printer_.Texts(0)) {
    EXPECT_NE(text, "TRUE");
    EXPECT_NE(text, "FALSE");
  }
  int frames = 0;
  for (const CanvasCommand& command : printer_.pages_[0]->Commands()) {
    if (command.kind == CanvasCommandKind::rectangle) {
      ++frames;
      EXPECT_GE(command.rect.left, 300);
    }
  }
  // One frame for each of the 27 task rows on the first page; the title cell "Done" has none.
  EXPECT_EQ(frames, 27);
}

TEST_F(PrintGridTest, APrinterThatFailsMidwayAbortsTheJob) {
  // The first page opens and the second is refused, so the job has begun and must be aborted, not
  // ended.
  printer_.refuseAtPage_ = 1;
  EXPECT_FALSE(PrintGrid(printer_, cells_, sheet_, "Links", clock_));
  EXPECT_TRUE(printer_.aborted_);
  EXPECT_FALSE(printer_.ended_);

  RecordingPrinter refusing;
  refusing.refuseAtPage_ = 0;
  EXPECT_FALSE(PrintGrid(refusing, cells_, sheet_, "Links", clock_));
  EXPECT_FALSE(refusing.ended_);
}

}  // namespace
}  // namespace quel
