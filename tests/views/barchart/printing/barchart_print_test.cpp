// The Gantt chart on paper: how its sheet parts and time units are cut into
// page columns, its rows into page rows, the fits that cannot be made, and
// what each printed page draws.
//
// The measurer's letters are half the font's height: the default 8-point
// sheet and timescale fonts print 28 high and 14 wide, so a page body of
// 1800 (the 2000 of the test printer less 10 mm margins) takes 128
// characters. The default sheets are 41 (ID 8, Description 25, Duration 8)
// and 39 characters wide; a day takes 3 timescale characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/print/page_setup.h"
#include "document/print/page_setup_owner.h"
#include "document/print/print_options.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"
#include "tests/views/barchart/printing/barchart_print_test_plan.h"
#include "tests/views/common/print_test_support.h"
#include "views/barchart/printing/barchart_print.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"
#include "views/common/view_print_driver.h"
#include "views/string_ids.h"
#include "views/styles/free_text_item.h"

namespace quel {
namespace {

// The cases fill a Gantt plan with tasks, write a page setup into the view's settings and run the
// page fit with a measurer of simple letter widths, so the expected numbers can be worked out by
// hand. Fit fills the grid and leaves the page columns and page rows in the view's print content,
// where the cases read them. Cases about drawing print to a recording printer and look through the
// result, and those that also need the layout call Fit afterwards.
constexpr int kBodyWidth = 1800;

class BarchartPrintTest : public ::testing::Test {
 protected:
  BarchartPrintTest() : plan(MakePrintedPlan(context)) {}
  CViewBarchart& View() { return PrintedGantt(*plan); }
  CPageSetupBarchart& PageSetup() { return View().Settings().m_pageSetup; }
  void AddTasks(int count, int span = 30) { AddPrintedTasks(*plan, count, span, 4); }
  // Lays the plan out on a sheet of 2000 by 2870 tenths of a millimetre, which leaves a body of
  // 1800 by 2670 inside the margins. On success `grid` holds the pages, on failure `error` holds
  // the message. It works from the settings as they stand, so a case calls it again after changing
  // them.
  bool Fit() {
    return ComputePrintPages(*View().PrintContent(), PageSetup(), {2000, 2870, &measurer}, false, grid, error);
  }
  const BarchartPrintContent& Content() { return *View().PrintContent(); }

  // Declared before `plan` because the constructor builds the plan from it: members are built in
  // the order they are declared and destroyed in reverse, so the context also outlives the plan.
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  ProportionalMeasurer measurer;
  PrintPageGrid grid;
  std::string error;
};

TEST_F(BarchartPrintTest, FitToOnePageWideShrinksTheLettersAndGrowsThePagesDown) {
  AddTasks(400);
  PageSetup().scalingMode = CPageSetup::kFitPagesWide;
  PageSetup().pagesWide = 1;
  ASSERT_TRUE(Fit()) << error;
  EXPECT_EQ(grid.across, 1);
  const BarchartPrintMetrics& metrics = Content().Metrics();
  const int total = 41 + 3 * metrics.chart.unitCount + 39;
  // The widest letters at which the sheets and the whole timescale fit.
  int expected = 14;
  while (kBodyWidth / expected < total) --expected;
  EXPECT_EQ(grid.charWidth, expected);
  // The agreed font is the first height whose letters are that wide.
  EXPECT_EQ(grid.lineHeight, 2 * expected);
  const BarchartPageColumn& page = Content().PageColumn(0);
  EXPECT_EQ(page.firstUnit, 0);
  EXPECT_EQ(page.lastUnit, (kBodyWidth / expected - 80) / 3 - 1) << "trunc(w / (B x scale x ratio)) units";
  EXPECT_GE(page.lastUnit + 1, metrics.chart.unitCount);
  ASSERT_GT(grid.down, 1);
  // Each page row must start at the number of rows placed so far, so no task is left out or
  // printed twice.
  int placed = 0;
  for (int row = 0; row < grid.down; ++row) {
    EXPECT_EQ(Content().PageRow(row).firstRow, placed);
    placed += Content().PageRow(row).rowCount;
  }
  EXPECT_EQ(placed, 400);
}

TEST_F(BarchartPrintTest, PageColumnsCarryTheLeftSheetFirstTheRightSheetLastAndTheRepeatedColumnsBetween) {
  AddTasks(5);
  PageSetup().scalingMode = CPageSetup::kScalePercent;
  PageSetup().scalePercent = 100;
  PageSetup().timeRange = CPageSetupTimeRange::kDateRange;
  PageSetup().rangeStart = 1;
  PageSetup().rangeFinish = 300;
  PageSetup().fixedColumns = 1;
  ASSERT_TRUE(Fit()) << error;
  ASSERT_GE(grid.across, 3);
  const int last = grid.across - 1;
  for (int k = 0; k < grid.across; ++k) {
    const BarchartPageColumn& page = Content().PageColumn(k);
    EXPECT_EQ(page.leftWidth, k == 0 ? 41 * 14 : 0) << k;
    EXPECT_EQ(page.repeatedWidth, k == 0 ? 0 : 8 * 14) << "the ID column repeats, page " << k;
    EXPECT_EQ(page.rightWidth, k == last ? 39 * 14 : 0) << k;
    if (k > 0) {
      EXPECT_EQ(page.firstUnit, Content().PageColumn(k - 1).lastUnit + 1) << k;
    }
  }
  // The left sheet leaves 87 of the 128 characters, which hold 29 whole days, indexes 0 to 28. The
  // next page loses only the 8 characters of the ID column and holds 40 days.
  EXPECT_EQ(Content().PageColumn(0).lastUnit, (128 - 41) / 3 - 1);
  EXPECT_EQ(Content().PageColumn(1).lastUnit - Content().PageColumn(1).firstUnit + 1, (128 - 8) / 3);
  // The chart also takes the width that whole letters cannot use: 87 x 14 = 1218, plus the
  // remainder 1800 - 128 x 14 = 8, makes 1226, so the sheet's 574 and the chart fill the body
  // exactly.
  EXPECT_EQ(Content().PageColumn(0).chartWidth, (128 - 41) * 14 + kBodyWidth % 14);
  EXPECT_EQ(PageSetup().pagesWide, grid.across) << "a scaled fit keeps the counts it found";
  EXPECT_EQ(PageSetup().pagesTall, grid.down);
}

// One way for a fit to fail. `name` is both the suffix of the test's name and the key by which the
// test body picks the setting to spoil. A `secondPart` of 0 means the message is a single string.
struct FitFailure {
  const char* name;
  unsigned expected;
  unsigned secondPart;
};

class BarchartPrintFailureTest : public BarchartPrintTest, public ::testing::WithParamInterface<FitFailure> {};

// A column of 200 characters passes the 128 of a page; 5000 days at 3 characters need more than
// 117 pages across; a header of 2600 leaves at most 70 of the 2670 body for the timescale and a
// row.
TEST_P(BarchartPrintFailureTest, APlanThatCannotBeFittedSaysWhy) {
  const std::string name = GetParam().name;
  AddTasks(name == "TooManyPagesDown" ? 800 : 5);
  PageSetup().scalingMode = CPageSetup::kScalePercent;
  if (name == "ScaleTooSmall") PageSetup().scalePercent = 30;
  if (name == "ColumnsWiderThanAPage") View().Settings().m_columns[1].m_nWidth = 200;
  if (name == "TooManyPagesAcross") {
    PageSetup().timeRange = CPageSetupTimeRange::kDateRange;
    PageSetup().rangeStart = 1;
    PageSetup().rangeFinish = 5000;
  }
  if (name == "TooManyPagesDown") View().Settings().m_rowSpacing = 40;
  if (name == "NoRowOnAPage") {
    PageSetup().header.showOn = CHeaderFooter::kAllPages;
    PageSetup().header.blockHeight = 2600;
  }
  // Read before the fit, because a successful scaled fit writes its counts into the page setup.
  const int wideBefore = PageSetup().pagesWide;
  EXPECT_FALSE(Fit());
  std::string expected = LoadResString(GetParam().expected);
  if (GetParam().secondPart != 0) expected += LoadResString(GetParam().secondPart);
  EXPECT_EQ(error, expected);
  EXPECT_EQ(PageSetup().pagesWide, wideBefore) << "a failed fit stores no page counts";
}

INSTANTIATE_TEST_SUITE_P(Cases, BarchartPrintFailureTest,
                         ::testing::Values(FitFailure{"ScaleTooSmall", kStrBarchartFontTooSmall, 0},
                                           FitFailure{"ColumnsWiderThanAPage", kStrLabelBlockTooWide, 0},
                                           FitFailure{"TooManyPagesAcross", kStrBarchartFontTooSmall, 0},
                                           FitFailure{"TooManyPagesDown", kStrResSheetTooManyPages, 0},
                                           FitFailure{"NoRowOnAPage", kStrNoSheetRowOnPage, kStrBarchartFontTooSmall}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BarchartPrintTest, ADamagedPageSetupIsKeptInItsRangesBeforeFitting) {
  AddTasks(5);
  PageSetup().scalingMode = CPageSetup::kFitPagesWide;
  PageSetup().pagesWide = 250;
  ASSERT_TRUE(Fit()) << error;
  EXPECT_LE(grid.across, kMaxPrintPages);
  PageSetup().scalingMode = CPageSetup::kScalePercent;
  PageSetup().scalePercent = 0;
  EXPECT_FALSE(Fit());
  EXPECT_EQ(error, LoadResString(kStrBarchartFontTooSmall));
}

TEST_F(BarchartPrintTest, AHeaderOnTheLastPageTakesRoomOnTheLastPageRowOnly) {
  AddTasks(300);
  PageSetup().scalingMode = CPageSetup::kScalePercent;
  PageSetup().header.showOn = CHeaderFooter::kLastPage;
  PageSetup().header.blockHeight = 300;
  PageSetup().footer.showOn = CHeaderFooter::kNoPages;
  ASSERT_TRUE(Fit()) << error;
  ASSERT_GE(grid.down, 2);
  for (int row = 0; row < grid.down; ++row)
    EXPECT_EQ(Content().PageRow(row).headerHeight, row == grid.down - 1 ? 300 : 0) << row;
  const BarchartPageRow& first = Content().PageRow(0);
  const BarchartPageRow& last = Content().PageRow(grid.down - 1);
  EXPECT_GE(first.rowCount, last.rowCount);
  const int rowHeight = Content().Metrics().rowHeight;
  EXPECT_LT(last.spareHeight, last.rowCount < 300 ? 2670 : rowHeight);
}

// The task IDs a printed page writes.
std::vector<std::string> IdsOn(const RecordingCanvas& canvas) {
  std::vector<std::string> ids;
  // A text counts as an ID when a digit follows the T, so "T12" is kept and the description "Task
  // number 12" is not. The IDs stay in drawing order, which the caller relies on to find the first
  // and last row.
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::text && command.text.size() > 1 && command.text[0] == 'T' &&
        std::isdigit(static_cast<unsigned char>(command.text[1])) != 0)
      ids.push_back(command.text);
  return ids;
}

// The range of 50 days needs 41 + 150 + 39 = 230 characters, which two pages of 128 can hold. With
// no repeated columns, finding no IDs on the second page shows that the left sheet was not drawn
// there again.
TEST_F(BarchartPrintTest, EachPrintedPageDrawsItsOwnRowsAndSheetParts) {
  AddTasks(150);
  PageSetup().scalingMode = CPageSetup::kScalePercent;
  PageSetup().timeRange = CPageSetupTimeRange::kDateRange;
  PageSetup().rangeStart = 1;
  PageSetup().rangeFinish = 50;
  PageSetup().fixedColumns = 0;
  PageSetup().header.showOn = CHeaderFooter::kNoPages;
  PageSetup().footer.showOn = CHeaderFooter::kNoPages;
  RecordingPrinter printer;
  PrintOptions options;
  const bool printed = PrintViewDirect(
      *View().PrintContent(), options, "Plan",
      [&printer](const CPageSetup&, const std::string&) { return std::make_unique<ForwardingPort>(printer); },
      printer.measurer, {});
  ASSERT_TRUE(printed);
  // PrintViewDirect returns only success or failure, so the fit is run again on the same settings
  // to get the grid and page rows that the printed pages are compared with.
  ASSERT_TRUE(Fit()) << error;
  ASSERT_EQ(grid.across, 2);
  ASSERT_GE(grid.down, 2);
  ASSERT_EQ(static_cast<int>(printer.pages.size()), grid.PageCount());
  const BarchartPageRow& second = Content().PageRow(1);
  // Page 1: the first page row's IDs in the left sheet; page 2: the chart
  // and right sheet only; page 3: the second page row's IDs.
  const std::vector<std::string> first = IdsOn(*printer.pages[0]);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), "T1");
  const int rows = Content().PageRow(0).rowCount;
  ASSERT_GE(first.size(), static_cast<std::size_t>(rows));
  EXPECT_EQ(first[static_cast<std::size_t>(rows - 1)], "T" + std::to_string(rows));
  EXPECT_TRUE(IdsOn(*printer.pages[1]).empty());
  const std::vector<std::string> third = IdsOn(*printer.pages[2]);
  ASSERT_FALSE(third.empty());
  EXPECT_EQ(third.front(), "T" + std::to_string(second.firstRow + 1));
}

TEST_F(BarchartPrintTest, TheLegendListsWhatThePrintedPageDrew) {
  AddTasks(5);
  // Called for its effect on the page setup: the print content must exist before `owner` is read.
  View().PrintContent();
  IPageSetupOwner* owner = PageSetup().owner;
  ASSERT_NE(owner, nullptr) << "the printing content owns the page setup's tokens and legend";
  EXPECT_TRUE(owner->PrintLegendEntries().empty()) << "nothing drawn yet";
  RecordingPrinter printer;
  PrintOptions options;
  ASSERT_TRUE(PrintViewDirect(
      *View().PrintContent(), options, "Plan",
      [&printer](const CPageSetup&, const std::string&) { return std::make_unique<ForwardingPort>(printer); },
      printer.measurer, {}));
  EXPECT_FALSE(owner->PrintLegendEntries().empty()) << "the bars of the page";
}

// Months and years count 31-day units: a page's chart reaches the first
// date of the next page at every zoom level, so no date falls between pages.
TEST_F(BarchartPrintTest, EveryPageColumnsChartReachesTheNextPagesFirstDate) {
  AddTasks(5);
  PageSetup().scalingMode = CPageSetup::kScalePercent;
  PageSetup().timeRange = CPageSetupTimeRange::kDateRange;
  PageSetup().rangeStart = 1;
  const std::pair<int, int> levels[] = {{2, 300}, {3, 1500}, {4, 4000}, {5, 8000}};
  for (const auto& [level, finish] : levels) {
    View().Settings().m_zoomLevel = level;
    PageSetup().rangeFinish = finish;
    ASSERT_TRUE(Fit()) << level << ": " << error;
    ASSERT_GE(grid.across, 2) << level;
    const BarchartChartUnits& chart = Content().Metrics().chart;
    for (int k = 0; k + 1 < grid.across; ++k) {
      // PageGeometry counts pages from 1 and PageColumn from 0, so column k is page k + 1 and its
      // neighbour is page k + 2.
      const BarchartGeometry page = Content().PageGeometry(grid, k + 1);
      const BarchartGeometry next = Content().PageGeometry(grid, k + 2);
      const int units = Content().PageColumn(k).lastUnit - Content().PageColumn(k).firstUnit + 1;
      EXPECT_EQ(next.m_firstVisibleTime, page.m_firstVisibleTime + units * chart.unitLength) << level << " " << k;
      // Dividing the width by the pixels per unit turns it into time. The chart also gets the
      // width left over from whole letters, so it may reach past the next page's first date but
      // must not stop short of it.
      const double reach = page.m_firstVisibleTime + Content().PageColumn(k).chartWidth / page.m_pixelsPerUnit;
      EXPECT_GE(reach, next.m_firstVisibleTime) << level << " " << k;
    }
    EXPECT_GE(grid.columns[static_cast<std::size_t>(grid.across - 1)].lastUnit + 1, chart.unitCount) << level;
  }
}

// A text box stands at its date and row on the page that shows them.
TEST_F(BarchartPrintTest, ATextBoxPrintsOnThePageOfItsRow) {
  AddTasks(150);
  PageSetup().scalingMode = CPageSetup::kScalePercent;
  PageSetup().timeRange = CPageSetupTimeRange::kDateRange;
  PageSetup().rangeStart = 1;
  PageSetup().rangeFinish = 10;
  CFreeTextItem box;
  box.text = "printed note";
  box.timePos = 5 * 6;
  // Five steps make one row, so 5 x 100 is the row with index 100, the 101st task.
  box.rowPos = 5 * 100;
  // A view never shown keeps page scales of 1: the box is sized for paper.
  box.extentRight = 1000;
  box.extentBottom = 300;
  box.logFont.lfHeight = -28;
  View().Settings().m_freeTextItems.push_back(box);
  RecordingPrinter printer;
  PrintOptions options;
  ASSERT_TRUE(PrintViewDirect(
      *View().PrintContent(), options, "Plan",
      [&printer](const CPageSetup&, const std::string&) { return std::make_unique<ForwardingPort>(printer); },
      printer.measurer, {}));
  ASSERT_TRUE(Fit()) << error;
  ASSERT_EQ(grid.across, 1);
  ASSERT_GE(grid.down, 2);
  // Ten days need 41 + 30 + 39 = 110 characters, so there is one page across and a page's number
  // less 1 is its page row. A page row that starts at 80 with 40 rows would hold row 100; one that
  // starts at 101 would not.
  for (int page = 1; page <= grid.PageCount(); ++page) {
    const BarchartPageRow& row = Content().PageRow(page - 1);
    const bool holdsRow = row.firstRow <= 100 && 100 < row.firstRow + row.rowCount;
    bool drawn = false;
    for (const CanvasCommand& command : printer.pages[static_cast<std::size_t>(page - 1)]->Commands())
      drawn = drawn || (command.kind == CanvasCommandKind::text && command.text == "printed note");
    EXPECT_EQ(drawn, holdsRow) << "page " << page;
  }
}

}  // namespace
}  // namespace quel
