// What a percentile output adds to a Gantt view: its columns and bars, once.
#include <gtest/gtest.h>

#include <vector>

#include "document/plan_settings.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/format/percentile_decorations.h"
#include "views/barchart/view_barchart.h"

namespace quel {

namespace {

// The tests need the percentiles in the plan's own table and their fields in the plan before
// anything is added to the view, and Entries() does both.
class PercentileDecorationsTest : public ViewUndoPlanTest {
 protected:
  // P50 and P80 of start and finish with a bar each, and their fields.
  std::vector<CRiskPercentileEntry> Entries() {
    RiskPercentileTable& table = Plan().RiskPercentiles();
    table.entries = {{kPercentileStart, 50.0, 1}, {kPercentileFinish, 50.0, 2}, {kPercentileStart, 80.0, 3},
                     {kPercentileFinish, 80.0, 4}};
    // The loop goes by reference so that the bar is set in the plan's table; the fields are made
    // after that, and the caller gets a copy of the entries.
    for (CRiskPercentileEntry& entry : table.entries) entry.customBar = kPercentileBar;
    Plan().EnsurePercentileFields();
    return table.entries;
  }
};

TEST_F(PercentileDecorationsTest, StartAndFinishBarsAreAddedOnceEachThreeRowsBelowTheLowest) {
  const std::vector<CRiskPercentileEntry> entries = Entries();
  auto& bars = View().Settings().m_customBars;
  const auto before = bars.size();
  int highest = 0;
  // The rows are measured before the call, since the new bars are placed from the highest row in
  // use. With a highest row of 2 they would land on 5 and 8.
  for (const CCustomBars& bar : bars) highest = std::max(highest, bar.row);
  const int columns = View().Settings().ColumnCount();
  AddPercentileDecorations(View(), entries);
  // The four entries make four columns but only two bars, as the start and finish of one
  // percentile share a bar. `bars` refers to the view's own list, so its size is current after
  // each call.
  ASSERT_EQ(bars.size(), before + 2);
  EXPECT_EQ(bars[before].row, highest + 3);
  EXPECT_EQ(bars[before + 1].row, highest + 6);
  EXPECT_EQ(View().Settings().ColumnCount(), columns + 4);
  // A second call with the same entries must find its columns and bars in place and add nothing.
  AddPercentileDecorations(View(), entries);
  EXPECT_EQ(bars.size(), before + 2);
  EXPECT_EQ(View().Settings().ColumnCount(), columns + 4);
}

TEST_F(PercentileDecorationsTest, BarRowsStayInTheDialogsRange) {
  const std::vector<CRiskPercentileEntry> entries = Entries();
  CCustomBars low;
  // Three rows below 99 would be 102, so the row of the last bar is held at the limit instead.
  low.row = 99;
  View().Settings().m_customBars.push_back(low);
  AddPercentileBars(View(), entries, 0);
  EXPECT_EQ(View().Settings().m_customBars.back().row, kCustomBarRowLimit);
}

TEST_F(PercentileDecorationsTest, AViewOfOneHundredColumnsGetsNoPercentileColumn) {
  const std::vector<CRiskPercentileEntry> entries = Entries();
  // Raises the right count until both sheets together reach the capacity, which leaves no room for
  // even one of the four columns.
  View().Settings().m_rightColumnCount = BarchartSettings::kColumnCapacity - View().Settings().m_leftColumnCount;
  AddPercentileDecorations(View(), entries);
  EXPECT_EQ(View().Settings().ColumnCount(), BarchartSettings::kColumnCapacity);
}

}  // namespace

}  // namespace quel
