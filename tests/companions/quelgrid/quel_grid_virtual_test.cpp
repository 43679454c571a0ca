/*
 * Exercises the virtual mode, in which the grid holds one page of a longer record list and asks
 * its host to fill page rows as the view moves. The fixture's handler writes each record's number
 * into column 0, so a row is right when its text equals the page offset plus its row number. Tests
 * move by current row, first visible row, keys or scroll bar, then compare the recorded
 * PopulateGrid calls and the offset. The current row is a record number here, while the first row
 * and the cell indexes count rows of the page.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

constexpr std::int16_t kDownKey = 40;
constexpr std::int16_t kUpKey = 38;

// A host that writes each record's number into column 0 of the row showing it.
class QuelGridVirtual : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetCols(3);
    // The handler writes into the grid while the grid is still waiting for PopulateGrid to return,
    // so SetText has to work during that call.
    host.onPopulateGrid = [this](std::int32_t offset, std::int16_t startRow, std::int16_t endRow) {
      // Both ends are inclusive: offset 100 for rows 75 to 99 is logged as records 100 to 124.
      asked.push_back({offset, offset + (endRow - startRow)});
      for (std::int16_t r = startRow; r <= endRow; ++r) grid.SetText(r, 0, std::to_string(offset + (r - startRow)));
    };
  }
  // The record count is set before the page size, so that the first fill already knows the list's
  // length; with 0 the list runs to 1000000 records. The record is emptied last, which keeps that
  // first fill out of a test's counts.
  void StartPage(std::int16_t size, std::int32_t records = 0) {
    grid.SetVirtualMax(records);
    grid.SetVirtualPageSize(size);
    host.Forget();
    asked.clear();
  }
  std::vector<std::string> Populates() const { return host.Only({"PopulateGrid"}); }
  // Every page row shows the record the offset puts there.
  void ExpectPageInStep() const {
    // A failed ASSERT leaves only this helper, so the calling test carries on after it.
    for (std::int16_t r = 0; r < grid.Rows(); ++r) {
      ASSERT_EQ(grid.Text(r, 0), std::to_string(grid.VirtualOffset() + r)) << "page row " << r;
    }
  }
  struct Asked {
    std::int32_t first, last;
  };
  RecordingGridHost host;
  QuelGrid grid{host};
  std::vector<Asked> asked;
};

TEST_F(QuelGridVirtual, APageSizeStartsTheModeAndFillsThePageOnce) {
  grid.SetVirtualPageSize(100);
  EXPECT_EQ(grid.VirtualMax(), 1000000);
  EXPECT_EQ(grid.Rows(), 100);
  // The marks lie at a quarter and three quarters of the page; the view passing one of them makes
  // the page slide.
  EXPECT_EQ(grid.VirtualLowMark(), 25);
  EXPECT_EQ(grid.VirtualHighMark(), 75);
  EXPECT_EQ(Populates(), (std::vector<std::string>{"PopulateGrid 0 0 99"}));
  EXPECT_TRUE(grid.LivePainting());
  ExpectPageInStep();
}

TEST_F(QuelGridVirtual, TheMarksRoundHalvesToEven) {
  struct Case {
    std::int16_t size, low, high;
  };
  // Size 10 gives 2.5 and 7.5, rounded to 2 and 8; size 50 gives 12.5 and 37.5, rounded to 12 and
  // 38; size 6 gives 1.5 and 4.5, rounded to 2 and 4. Size 1 has no half: 0.25 and 0.75 become 0
  // and 1.
  for (const Case& c : std::vector<Case>{{10, 2, 8}, {50, 12, 38}, {6, 2, 4}, {1, 0, 1}}) {
    grid.SetVirtualPageSize(c.size);
    EXPECT_EQ(grid.VirtualLowMark(), c.low) << c.size;
    EXPECT_EQ(grid.VirtualHighMark(), c.high) << c.size;
  }
}

TEST_F(QuelGridVirtual, ANegativeSizeIsOffAndDesignTimeAsksForNothing) {
  grid.SetVirtualPageSize(-5);
  EXPECT_EQ(grid.VirtualPageSize(), 0);
  // At design time the page still gets its 20 rows, but the host is not asked for data.
  host.designTime = true;
  grid.SetVirtualPageSize(20);
  EXPECT_EQ(grid.Rows(), 20);
  EXPECT_TRUE(Populates().empty());
}

TEST_F(QuelGridVirtual, SettingRowsToAnotherCountLeavesTheMode) {
  StartPage(100);
  // Asking for the count the page already has keeps the mode; only a different count ends it.
  // After that, row 39 is an ordinary row and selecting it asks for nothing.
  grid.SetRows(100);
  EXPECT_EQ(grid.VirtualPageSize(), 100);
  grid.SetRows(40);
  EXPECT_EQ(grid.VirtualPageSize(), 0);
  grid.SetCurrentRow(39);
  EXPECT_EQ(grid.CurrentRow(), 39);
  EXPECT_TRUE(Populates().empty());
}

TEST_F(QuelGridVirtual, TheTrackedThumbBecomesNormalScrolling) {
  grid.SetScrollVBar(2);
  grid.SetVirtualPageSize(50);
  EXPECT_EQ(grid.ScrollVBar(), 1);
  // The value is replaced both when the mode starts and when it is set while the mode is on.
  grid.SetScrollVBar(2);
  EXPECT_EQ(grid.ScrollVBar(), 1);
}

TEST_F(QuelGridVirtual, ARecordFarAwayCentresThePageAndOneNearItDoesNot) {
  StartPage(100);
  struct Step {
    std::int32_t record;
    std::vector<std::string> populates;
  };
  // Half a page before 5000 is 4950. For 30 that would be -20, so the page stops at 0. Record 60
  // is already well inside that page and needs no fill. For 999990 the start would be 999940, but
  // the last full page begins at 999900.
  const std::vector<Step> steps{{5000, {"PopulateGrid 4950 0 99"}},
                                {30, {"PopulateGrid 0 0 99"}},
                                {60, {}},
                                {999990, {"PopulateGrid 999900 0 99"}}};
  for (const Step& step : steps) {
    host.Forget();
    grid.SetCurrentRow(step.record);
    EXPECT_EQ(Populates(), step.populates) << step.record;
    EXPECT_EQ(grid.CurrentRow(), step.record);
    ExpectPageInStep();
  }
  EXPECT_EQ(grid.VirtualOffset(), 1000000 - 100);
}

TEST_F(QuelGridVirtual, AShortListIsLoadedOnceAroundTheRecord) {
  StartPage(100, 5000);
  grid.SetCurrentRow(4000);
  EXPECT_EQ(Populates().size(), 1u);
  EXPECT_EQ(grid.CurrentRow(), 4000);
  // Records run from 0 to 4999, so 5000 is refused and the current record stays.
  grid.SetCurrentRow(5000);  // past the last record
  EXPECT_EQ(grid.CurrentRow(), 4000);
}

TEST_F(QuelGridVirtual, TheViewPassingTheHighMarkSlidesThePageAQuarter) {
  StartPage(100);
  // Row 76 is past the mark at 75, so the offset grows by 25. Rows that stay on the page are kept
  // and only the last 25 are asked for, as records 100 to 124. The first row becomes 76 - 25 = 51,
  // which leaves the same record at the top of the view.
  grid.SetFirstRow(76);
  EXPECT_EQ(Populates(), (std::vector<std::string>{"PopulateGrid 100 75 99"}));
  EXPECT_EQ(grid.VirtualOffset(), 25);
  EXPECT_EQ(grid.FirstRow(), 51);
  ExpectPageInStep();
  host.Forget();
  grid.SetFirstRow(10);  // below the low mark: back by a quarter, no further than record 0
  EXPECT_EQ(Populates(), (std::vector<std::string>{"PopulateGrid 0 0 24"}));
  EXPECT_EQ(grid.VirtualOffset(), 0);
  ExpectPageInStep();
}

TEST_F(QuelGridVirtual, RefreshRefillsThePage) {
  StartPage(100);
  grid.SetCurrentRow(5000);
  host.Forget();
  grid.Refresh();
  EXPECT_EQ(Populates(), (std::vector<std::string>{"PopulateGrid 4950 0 99"}));
}

TEST_F(QuelGridVirtual, FewerRecordsThanRowsNeverAskForANegativeRecord) {
  StartPage(100, 50);
  grid.SetCurrentRow(40);
  grid.SetFirstRow(90);
  // The last full page would begin at 50 - 100 = -50, so the offset has to be held at 0 in
  // centring and sliding alike.
  for (const Asked& a : asked) EXPECT_GE(a.first, 0);
  EXPECT_GE(grid.VirtualOffset(), 0);
}

TEST_F(QuelGridVirtual, AHostThatFailsLeavesItsRowsEmptyAndTheGridPainting) {
  StartPage(100);
  grid.SetText(80, 1, "old");
  host.onPopulateGrid = [](std::int32_t, std::int16_t, std::int16_t) { throw std::runtime_error("no data"); };
  // The exception must not leave this call. The page has moved by then, so row 99 has to be blank
  // instead of still showing the record it held before, and painting must be on again.
  grid.SetFirstRow(76);
  EXPECT_EQ(grid.VirtualOffset(), 25);
  EXPECT_EQ(grid.Text(99, 0), "");
  EXPECT_TRUE(grid.LivePainting());
}

// In a view of 22 rows and in one of 37 under a fixed row: the taller one's
// first visible row never passes the high mark, so the page slides on once
// the view shows its last row, for the keys and the bar alike.
TEST_F(QuelGridVirtual, DownKeysAndTheBarAskForAtMostAQuarterPageAtATime) {
  for (const std::int32_t height : {480, 800}) {
    host.clientHeight = height;
    grid.SetFixedRows(height == 800 ? 1 : 0);
    StartPage(100);
    grid.CurrentPos(0, 0);  // record 0 lies outside the page's middle: the page is filled again
    // The refill of the whole page asks for 100 records at once and would break the limit of 25
    // checked below.
    asked.clear();
    for (int i = 0; i < 1000; ++i) {
      // The code is set anew on each turn, because the host's key event receives it by reference
      // and may change it.
      std::int16_t key = kDownKey;
      grid.KeyDown(key, 0);
    }
    EXPECT_EQ(grid.CurrentRow(), 1000) << height;
    for (const Asked& a : asked) EXPECT_LE(a.last - a.first + 1, 25) << height;
    ExpectPageInStep();
    // The page holds cell records for its own rows only.
    EXPECT_LE(grid.CellRecordCount(), 101u * 4u) << height;
    for (int i = 0; i < 200; ++i) grid.VBarAction(GridBarAction::PageForward);
    EXPECT_GT(grid.VirtualOffset(), 3000) << height;
    ExpectPageInStep();
  }
}

TEST_F(QuelGridVirtual, AKeyAfterTheViewWasScrolledAwayGoesBackToTheCurrentRecord) {
  StartPage(100);
  grid.CurrentPos(10, 0);
  grid.SetFirstRow(76);   // the page slides; record 10 is off it
  grid.SetFirstRow(74);
  grid.SetFirstRow(76);   // and again
  host.Forget();
  std::int16_t key = kDownKey;
  // The step counts from record 10, not from the rows in view, so the page has to come back before
  // the key moves on to 11.
  grid.KeyDown(key, 0);
  EXPECT_EQ(grid.CurrentRow(), 11);
  ExpectPageInStep();
}

TEST_F(QuelGridVirtual, RandomScrollsKeysAndJumpsKeepEveryRowOnItsRecord) {
  StartPage(100, 20000);
  grid.CurrentPos(0, 0);
  // The seed is fixed and the standard defines this generator's output, so a failing sequence can
  // be repeated on any platform.
  std::mt19937 random(1231);
  for (int step = 0; step < 400; ++step) {
    switch (random() % 6) {
      // This case takes a record number from the whole list, the next one a row within the page of
      // 100.
      case 0: grid.SetCurrentRow(static_cast<std::int32_t>(random() % 20000)); break;
      case 1: grid.SetFirstRow(static_cast<std::int16_t>(random() % 100)); break;
      case 2: grid.VBarAction(GridBarAction::PageForward); break;
      case 3: grid.VBarAction(GridBarAction::LineBack); break;
      case 4: {
        std::int16_t key = kUpKey;
        grid.KeyDown(key, 0);
        break;
      }
      default: {
        std::int16_t key = kDownKey;
        grid.KeyDown(key, 0);
        break;
      }
    }
    ExpectPageInStep();
    ASSERT_GE(grid.CurrentRow(), 0);
    ASSERT_LT(grid.CurrentRow(), 20000);
  }
  // The upper limit matters at the end of the list, where a filled page must stop at record 19999.
  for (const Asked& a : asked) {
    EXPECT_GE(a.first, 0);
    EXPECT_LT(a.last, 20000);
  }
}

TEST_F(QuelGridVirtual, ASortedPageKeepsTheCurrentRecordOnItsNewRow) {
  StartPage(10, 1000);
  grid.CurrentPos(0, 0);  // record 0 holds "0"
  grid.SetSortOrder(0, 1);
  grid.SetSortType(0, 1);
  grid.SetSortCriteria(0, 2);  // descending
  grid.Sort();
  // The page holds the single digits 0 to 9, which sort alike as texts and as numbers. Descending
  // order puts "0" on row 9, the current row follows it there, and the up key then continues from
  // 9 to 8.
  EXPECT_EQ(grid.Text(9, 0), "0");
  EXPECT_EQ(grid.CurrentRow(), 9);
  std::int16_t key = kUpKey;
  grid.KeyDown(key, 0);
  EXPECT_EQ(grid.CurrentRow(), 8);
}

}  // namespace
}  // namespace quel
