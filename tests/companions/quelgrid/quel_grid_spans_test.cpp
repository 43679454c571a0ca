/*
 * Checks cells merged across columns and rows, and the hiding of columns and rows. The first cell
 * of a span, its master, holds the count, while covered cells hold 0 and name the master as their
 * parent. A cell outside a span also has count 0 but is its own parent, so the tests look at both
 * values. Spans are set one at a time or by SpanRows, which merges neighbouring rows with equal
 * text or key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

class QuelGridSpans : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetRows(6);
    grid.SetCols(6);
  }
  // Writes the values down column 0 from row 0, as keys or as texts, because SpanRows can compare
  // either.
  void FillSpanColumn(const std::vector<std::string>& values, bool keys) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (keys) {
        grid.SetKey(static_cast<std::int16_t>(i), 0, values[i]);
      } else {
        grid.SetText(static_cast<std::int16_t>(i), 0, values[i]);
      }
    }
  }
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridSpans, AColumnSpanPointsItsCoveredCellsBackToTheMaster) {
  grid.SetColSpan(1, 1, 3);
  EXPECT_EQ(grid.ColSpan(1, 1), 3);
  EXPECT_EQ(grid.ColSpan(1, 2), 0);
  EXPECT_EQ(grid.ParentCol(1, 2), 1);
  EXPECT_EQ(grid.ParentRow(1, 2), 1);
  EXPECT_TRUE(grid.IsParent(1, 3, 1, 1));
  EXPECT_FALSE(grid.IsParent(1, 4, 1, 1));
  // A cell outside the table gives false here and no error.
  EXPECT_FALSE(grid.IsParent(100, 1, 1, 1));
  grid.SetColSpan(1, 2, 0);  // a covered cell's stored count is already 0
  EXPECT_EQ(grid.ColSpan(1, 1), 3);
  grid.SetColSpan(1, 2, 1);  // frees it: the covering span goes
  EXPECT_EQ(grid.ColSpan(1, 1), 0);
  EXPECT_EQ(grid.ParentCol(1, 3), 3);
  // A count of 1 on a single cell means no span and is stored as 0.
  grid.SetColSpan(0, 0, 1);
  EXPECT_EQ(grid.ColSpan(0, 0), 0);
}

TEST_F(QuelGridSpans, ASpanInsideAnotherRemovesItFirst) {
  grid.SetColSpan(0, 0, 3);
  // Column 1 was covered by the span over columns 0 to 2. That span goes as a whole, and the new
  // one covers columns 1 and 2.
  grid.SetColSpan(0, 1, 2);
  EXPECT_EQ(grid.ColSpan(0, 0), 0);
  EXPECT_EQ(grid.ParentCol(0, 0), 0);
  EXPECT_EQ(grid.ColSpan(0, 1), 2);
  EXPECT_EQ(grid.ParentCol(0, 2), 1);
  EXPECT_EQ(grid.ParentCol(0, 3), 3);
}

TEST_F(QuelGridSpans, SpanRowsMergesRunsIgnoringCase) {
  FillSpanColumn({"A", "a", "A", "B", "C", "C"}, false);
  host.Forget();
  grid.SpanRows(0);
  // The runs are rows 0 to 2, row 3 alone and rows 4 to 5. A run of one row gets no span.
  EXPECT_EQ(grid.RowSpan(0, 0), 3);
  EXPECT_EQ(grid.ParentRow(2, 0), 0);
  EXPECT_EQ(grid.RowSpan(3, 0), 0);
  EXPECT_EQ(grid.ParentRow(3, 0), 3);
  EXPECT_EQ(grid.RowSpan(4, 0), 2);
  EXPECT_EQ(host.gridRepaints, 1);
}

TEST_F(QuelGridSpans, SpanRowsByKeyKeepsAnEarlierSpanOfASingleRowRun) {
  FillSpanColumn({"x", "y", "z", "z", "w", "w"}, true);
  grid.SetRowSpan(0, 0, 2);
  grid.SpanRows(0, true);
  EXPECT_EQ(grid.RowSpan(0, 0), 2);  // the run of row 0 has one row: left alone
  EXPECT_EQ(grid.RowSpan(2, 0), 2);
  FillSpanColumn({"x", "y", "z", "z", "w", "w"}, false);
  grid.SpanRows(0, false);
  EXPECT_EQ(grid.RowSpan(0, 0), 0);
  EXPECT_EQ(grid.ParentRow(1, 0), 1);
}

TEST_F(QuelGridSpans, RemoveSpanRowsRemovesTheWholeRectangle) {
  grid.SetRowSpan(1, 0, 3);
  // Together with the row span this makes a rectangle of rows 1 to 3 and columns 0 to 2, so cell
  // (3, 2) has its master at (1, 0).
  grid.SetColSpan(1, 0, 3);
  EXPECT_EQ(grid.ParentCol(3, 2), 0);
  grid.RemoveSpanRows(0);
  EXPECT_EQ(grid.RowSpan(1, 0), 0);
  EXPECT_EQ(grid.ColSpan(1, 0), 0);
  EXPECT_EQ(grid.ParentCol(3, 2), 2);
  EXPECT_EQ(grid.ParentRow(3, 2), 3);
}

TEST_F(QuelGridSpans, AFailingBulkSpanChangeStillRestoresPainting) {
  EXPECT_THROW(grid.RemoveSpanRows(6, 3), GridError);  // column 7 lies past the filler
  EXPECT_THROW(grid.SpanRows(40), GridError);
  host.Forget();
  // Bulk changes hold back painting. If the errors above had left it off, this text would not
  // produce its one cell repaint.
  grid.SetText(0, 0, "painted");
  EXPECT_EQ(host.cellRepaints.size(), 1u);
}

TEST_F(QuelGridSpans, ShrinkingClipsSpansSoRegrowingLeavesNoStaleMaster) {
  grid.SetColSpan(0, 3, 3);  // columns 3..5
  grid.SetRowSpan(4, 0, 2);  // rows 4..5
  grid.SetCols(4);
  grid.SetRows(5);
  // Four columns leave the span over columns 3 to 5 with its master alone, and five rows do the
  // same to the row span, so both counts fall to 0.
  EXPECT_EQ(grid.ColSpan(0, 3), 0);
  EXPECT_EQ(grid.RowSpan(4, 0), 0);
  EXPECT_EQ(grid.ParentCol(0, 4), 4);  // the filler is no span's part
  grid.SetCols(6);
  grid.SetRows(6);
  EXPECT_EQ(grid.ColSpan(0, 3), 0);
  EXPECT_EQ(grid.ParentCol(0, 5), 5);
  EXPECT_EQ(grid.ParentRow(5, 0), 5);
}

TEST_F(QuelGridSpans, ACountPastTheTableIsClamped) {
  grid.SetColSpan(0, 4, 10);
  // From column 4 two columns are left, so 10 becomes 2. Column 6 is the filler and stays outside.
  EXPECT_EQ(grid.ColSpan(0, 4), 2);
  EXPECT_EQ(grid.ParentCol(0, 5), 4);
  EXPECT_EQ(grid.ParentCol(0, 6), 6);
}

TEST_F(QuelGridSpans, HidingTwiceThenShowingGivesBackTheFirstWidth) {
  grid.HideCol(2);
  // The second call must not store the current width of 0 as the one to restore.
  grid.HideCol(2);
  EXPECT_EQ(grid.ColWidth(2), 0);
  grid.ShowCol(2);
  EXPECT_EQ(grid.ColWidth(2), grid.DefaultWidth());
  grid.ShowCol(3);
  EXPECT_EQ(grid.ColWidth(3), grid.DefaultWidth());
  grid.HideRow(1, 2);
  EXPECT_EQ(grid.RowHeight(1), 0);
  EXPECT_EQ(grid.RowHeight(2), 0);
  grid.ShowRow(1, 2);
  EXPECT_EQ(grid.RowHeight(2), grid.DefaultHeight());
  host.Forget();
  // A count of 0 hides nothing but still causes one layout.
  grid.HideRow(0, 0);
  EXPECT_EQ(host.layouts, 1);
  EXPECT_EQ(grid.RowHeight(0), grid.DefaultHeight());
}

TEST_F(QuelGridSpans, ResetGridClearsSpans) {
  grid.SetColSpan(0, 0, 2);
  grid.ResetGrid();
  EXPECT_EQ(grid.ColSpan(0, 0), 0);
  EXPECT_EQ(grid.ParentCol(0, 1), 1);
}

}  // namespace
}  // namespace quel
