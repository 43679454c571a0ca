/*
 * Checks how a splitter keeps two things apart: which view a pane shows, and which pane a view is
 * registered for. The fixture helpers Shown and RegisteredRow read one side each, so a test can
 * tell a hidden view from a removed one. The operations under test swap, hide, replace and remove
 * views or change the row count. The SplitterLayout tests need no views and check the arithmetic
 * that shares a size among rows and columns.
 */
#include "views/common/panes/multiple_splitter.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "views/common/stored_view_placeholder.h"

namespace quel {
namespace {

// Three views and a splitter of three rows with the first two in rows 0
// and 1; row 2 shows its placeholder.
class MultipleSplitterTest : public ::testing::Test {
 protected:
  MultipleSplitterTest() {
    // The third view is created but not handed to the splitter, so the tests have a view without
    // an entry.
    for (auto& view : views_) view = std::make_unique<CStoredViewPlaceholder>(nullptr, StoredViewKind::Barchart);
    splitter_.ReplaceView(0, 0, View(0));
    splitter_.ReplaceView(1, 0, View(1));
  }
  CViewBase* View(int n) const { return views_[static_cast<std::size_t>(n)].get(); }
  // Gives one entry per current row, so the list gets shorter after ChangeRowsCols. A pane showing
  // its placeholder counts as nullptr.
  std::vector<CViewBase*> Shown() const {
    std::vector<CViewBase*> shown;
    for (int row = 0; row < splitter_.GetRowCount(); ++row) shown.push_back(splitter_.GetViewAt(row, 0));
    return shown;
  }
  // Asks for the entry, not for what is on screen: a hidden view still has its row, and -1 means
  // it has no entry at all.
  int RegisteredRow(const CViewBase* view) const {
    int column = -1;
    int row = -1;
    return splitter_.FindView(view, column, row) ? row : -1;
  }

  // The splitter gets raw pointers into this array. Members are destroyed in reverse order, so
  // declaring it first keeps the views alive until splitter_ is gone.
  std::array<std::unique_ptr<CViewBase>, 3> views_;
  CMultipleSplitter splitter_{3, 1};
};

TEST_F(MultipleSplitterTest, SwappingMovesTheViewsAndTheirEntriesAndAPaneWithItselfChangesNothing) {
  splitter_.SwapViews(1, 0, 1, 0);
  EXPECT_EQ(Shown(), (std::vector<CViewBase*>{View(0), View(1), nullptr}));
  EXPECT_EQ(RegisteredRow(View(1)), 1);

  splitter_.SwapViews(0, 0, 1, 0);
  EXPECT_EQ(Shown(), (std::vector<CViewBase*>{View(1), View(0), nullptr}));
  EXPECT_EQ(RegisteredRow(View(0)), 1);
  EXPECT_EQ(RegisteredRow(View(1)), 0);

  // With an empty pane: the view moves and its old pane shows the placeholder.
  splitter_.SwapViews(1, 0, 2, 0);
  EXPECT_EQ(Shown(), (std::vector<CViewBase*>{View(1), nullptr, View(0)}));
  EXPECT_TRUE(splitter_.IsPlaceholder(1, 0));
  // The view moved here is itself a CStoredViewPlaceholder. IsPlaceholder means the splitter's own
  // filler, so the view's class does not matter.
  EXPECT_FALSE(splitter_.IsPlaceholder(2, 0));
  EXPECT_EQ(RegisteredRow(View(0)), 2);
}

TEST_F(MultipleSplitterTest, FewerRowsRegisterARemovedRowsViewInRowZeroAndTheOtherPanesShowPlaceholders) {
  splitter_.SwapViews(1, 0, 2, 0);  // view 1 in row 2
  splitter_.ChangeRowsCols(2, 1);
  EXPECT_EQ(splitter_.GetRowCount(), 2);
  // Row 2 is gone, so the entry of view 1 falls back to row 0. View 0 is already shown there,
  // which is why view 1 stays hidden.
  EXPECT_EQ(RegisteredRow(View(1)), 0);
  EXPECT_FALSE(splitter_.IsShown(View(1)));
  EXPECT_EQ(splitter_.GetViewAt(0, 0), View(0));
  EXPECT_TRUE(splitter_.IsPlaceholder(1, 0));

  // Without a target pane the view goes to its registered one, here row 0, and pushes out view 0.
  ASSERT_TRUE(splitter_.ShowView(View(1)));
  EXPECT_EQ(Shown(), (std::vector<CViewBase*>{View(1), nullptr}));
  EXPECT_FALSE(splitter_.IsShown(View(0)));
  EXPECT_EQ(RegisteredRow(View(0)), 0);  // still registered, hidden
}

TEST_F(MultipleSplitterTest, RemovingAnUnregisteredViewFailsAndChangesNothing) {
  EXPECT_FALSE(splitter_.RemoveView(View(2)));
  EXPECT_FALSE(splitter_.ShowView(View(2), 2, 0));
  EXPECT_EQ(Shown(), (std::vector<CViewBase*>{View(0), View(1), nullptr}));

  ASSERT_TRUE(splitter_.RemoveView(View(0)));
  EXPECT_EQ(Shown(), (std::vector<CViewBase*>{nullptr, View(1), nullptr}));
  EXPECT_TRUE(splitter_.IsPlaceholder(0, 0));
  EXPECT_EQ(RegisteredRow(View(0)), -1);
  // Removing drops the entry as well as the view on screen, so a second removal finds nothing.
  EXPECT_FALSE(splitter_.RemoveView(View(0)));
}

TEST_F(MultipleSplitterTest, AFailedReplaceShowsThePreviousViewAgain) {
  EXPECT_EQ(splitter_.ReplaceView(1, 0, nullptr), nullptr);
  EXPECT_EQ(splitter_.GetViewAt(1, 0), View(1));

  // A success takes the previous view out but keeps it registered.
  EXPECT_EQ(splitter_.ReplaceView(1, 0, View(2)), View(2));
  EXPECT_EQ(Shown(), (std::vector<CViewBase*>{View(0), View(2), nullptr}));
  EXPECT_FALSE(splitter_.IsShown(View(1)));
  // Views 1 and 2 are now both registered for row 1; several entries may share a pane that shows
  // one of them.
  EXPECT_EQ(RegisteredRow(View(1)), 1);

  // A failure in an empty pane leaves its placeholder.
  EXPECT_EQ(splitter_.ReplaceView(2, 0, nullptr), nullptr);
  EXPECT_TRUE(splitter_.IsPlaceholder(2, 0));
}

TEST_F(MultipleSplitterTest, ShowingAViewElsewhereTakesOutTheTargetsViewAndLeavesAPlaceholder) {
  ASSERT_TRUE(splitter_.ShowView(View(0), 1, 0));
  EXPECT_EQ(Shown(), (std::vector<CViewBase*>{nullptr, View(0), nullptr}));
  EXPECT_TRUE(splitter_.IsPlaceholder(0, 0));
  EXPECT_EQ(RegisteredRow(View(0)), 1);
  EXPECT_FALSE(splitter_.IsShown(View(1)));

  splitter_.HideViewAt(1, 0);
  EXPECT_TRUE(splitter_.IsPlaceholder(1, 0));
  EXPECT_EQ(RegisteredRow(View(0)), 1);
  // Hiding kept the entry that the move to row 1 had written, so the view returns to row 1 and not
  // to row 0 where it began.
  ASSERT_TRUE(splitter_.ShowView(View(0)));
  EXPECT_EQ(splitter_.GetViewAt(1, 0), View(0));
}

TEST(SplitterLayout, RowsAndColumnsShareTheRoomWithTheirBars) {
  struct Case {
    std::vector<int> ideal;
    std::vector<int> minimum;
    int size;
    std::vector<int> expected;
  };
  // The first case shows a bar to be 7: 300 - 100 - 50 - 136 leaves 14 for two bars. In the
  // second, 200 - 100 - 7 leaves 93 for the middle entry, which ends at 88 because the last has no
  // room. In the third, 140 - 100 - 7 leaves 33, under the minimum of 50, so the first entry grows
  // to 135.
  const Case cases[] = {
      {{100, 50, 0}, {0, 0, 0}, 300, {100, 50, 136}},   // the last takes the rest
      {{100, 150, 0}, {0, 0, 0}, 200, {100, 88, 0}},    // cut to the room, no room for the bar
      {{100, 0}, {0, 50}, 140, {135, 0}},               // below its minimum: the room goes up
      {{10, 0}, {20, 0}, 100, {0, 93}},                 // an ideal below the minimum is not seen
      {{100, 50, 0}, {0, 0, 0}, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<SplitterRowCol> entries;
    for (std::size_t n = 0; n < c.ideal.size(); ++n) entries.push_back({c.ideal[n], c.minimum[n], 0});
    LayoutRowCol(entries, static_cast<int>(entries.size()), c.size, CMultipleSplitter::kGap);
    std::vector<int> sizes;
    for (const SplitterRowCol& entry : entries) sizes.push_back(entry.current);
    // The size serves as the label of a failing case, so it should differ from case to case.
    EXPECT_EQ(sizes, c.expected) << c.size;
  }
}

TEST(SplitterLayout, OnlyTheLayoutRowsTakePartAndTheIdealHeightIsKeptUntilTheSizeIsKnown) {
  CMultipleSplitter splitter(3, 1);
  // SetRowHeight returns the ideal height it replaces: 0 at first, then 100 for the second call on
  // row 1.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(splitter.SetRowHeight(row, 100), 0);
  EXPECT_EQ(splitter.GetRowHeight(1), 100);
  EXPECT_EQ(splitter.SetRowHeight(1, 120), 100);
  splitter.SetLayoutRowCount(2);
  splitter.SetClientSize(400, 302);  // 300 inside the borders
  EXPECT_EQ(splitter.GetRowHeight(0), 100);
  // Row 1 is the last of the two layout rows and takes the rest, 300 - 100 - 7 = 193, whatever its
  // ideal of 120 says. Row 2 is outside the layout and keeps its 100.
  EXPECT_EQ(splitter.GetRowHeight(1), 193);
  EXPECT_EQ(splitter.GetRowHeight(2), 100);
  EXPECT_EQ(splitter.GetColumnWidth(0), 400);
}

}  // namespace
}  // namespace quel
