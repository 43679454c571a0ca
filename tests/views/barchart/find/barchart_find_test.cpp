// Find in Columns over a real Gantt view: a match makes its row current in
// the current column, a change of the view's rows or plan starts the
// search again, and a view that closes is forgotten.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/find/barchart_find.h"

namespace quel {
namespace {

class BarchartFindTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    ViewUndoPlanTest::SetUp();
    Task("A").Description = "Pour slab";
    Task("C").Description = "pour walls";
    Plan().UpdateViewBases(nullptr, kHintGeneral);
  }
  FindHistory history_;
};

TEST_F(BarchartFindTest, FindNextMakesTheMatchingRowsCurrentInTurn) {
  BarchartFind find(history_);
  find.SetView(&View());
  View().Selection().Select(1, 0);
  find.Search().SetSearchText("pour");
  ASSERT_TRUE(find.FindNext());
  EXPECT_EQ(View().CurrentRow(), RowOf("A"));
  EXPECT_EQ(View().CurrentColumn(), 1);
  ASSERT_TRUE(find.FindNext());
  EXPECT_EQ(View().CurrentRow(), RowOf("C"));
  EXPECT_EQ(find.Search().CounterText(), "Match 2 of 2");
  EXPECT_FALSE(find.FindNext());
  EXPECT_EQ(View().CurrentRow(), RowOf("C"));
  ASSERT_TRUE(find.FindPrevious());
  EXPECT_EQ(View().CurrentRow(), RowOf("A"));
}

TEST_F(BarchartFindTest, AChangeOfTheRowsStartsTheSearchAgain) {
  BarchartFind find(history_);
  int resets = 0;
  find.SetResetListener([&resets] { ++resets; });
  find.SetView(&View());
  find.Search().SetSearchText("pour");
  ASSERT_TRUE(find.FindNext());
  // Collapsing S3 hides C: the old row numbers no longer hold.
  View().ToggleExpand(Index("S3"));
  EXPECT_GE(resets, 1);
  EXPECT_EQ(find.Search().MatchCount(), 0);
  ASSERT_TRUE(find.FindNext());
  EXPECT_EQ(View().CurrentRow(), RowOf("A"));
  EXPECT_FALSE(find.FindNext());
  EXPECT_EQ(find.Search().CounterText(), "Match 1 of 1");
  // So does a change the plan tells its views about.
  Plan().UpdateViewBases(nullptr, kHintGeneral);
  EXPECT_EQ(find.Search().MatchCount(), 0);
}

TEST_F(BarchartFindTest, SteppingThroughTheMatchesKeepsThem) {
  BarchartFind find(history_);
  find.SetView(&View());
  find.Search().SetSearchText("s");
  ASSERT_TRUE(find.FindNext());
  const int count = find.Search().MatchCount();
  ASSERT_GT(count, 2);
  for (int i = 1; i < count; ++i) ASSERT_TRUE(find.FindNext()) << i;
  EXPECT_EQ(find.Search().MatchCount(), count);
}

TEST_F(BarchartFindTest, AViewThatClosesIsForgotten) {
  BarchartFind find(history_);
  auto second = std::make_unique<CViewBarchart>(&Plan());
  find.SetView(second.get());
  find.Search().SetSearchText("pour");
  ASSERT_TRUE(find.FindNext());
  second.reset();
  EXPECT_EQ(find.View(), nullptr);
  EXPECT_FALSE(find.FindNext());
  // Another view takes the search over; the closed one is not touched again.
  find.SetView(&View());
  EXPECT_EQ(View().Watcher(), &find);
  EXPECT_TRUE(find.FindNext());
}

TEST_F(BarchartFindTest, MovingToASecondViewLeavesTheFirstUnwatched) {
  auto second = std::make_unique<CViewBarchart>(&Plan());
  {
    BarchartFind find(history_);
    find.SetView(&View());
    find.SetView(second.get());
    EXPECT_EQ(View().Watcher(), nullptr);
    EXPECT_EQ(second->Watcher(), &find);
  }
  EXPECT_EQ(second->Watcher(), nullptr);
}

}  // namespace
}  // namespace quel
