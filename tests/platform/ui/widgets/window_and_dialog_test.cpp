/*
 * Checks the helpers for window places, tree items, tab windows, scroll bars and font lists
 * directly on Qt widgets. The tree tests share a fixture of seven items whose data values partly
 * repeat, so that both the number of items and the order of a search can be checked. Copying,
 * moving and searching go through the same item data.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "platform/profile/profile.h"
#include "platform/ui/widgets/dialog_helpers.h"
#include "platform/ui/widgets/tab_window.h"
#include "platform/ui/widgets/window_settings.h"
#include "tests/support/temp_config_dir.h"
#include "tests/platform/ui/widgets/widgets_test_support.h"

namespace quel {
namespace {

TEST_F(WidgetsTest, ATooWideStoredPlaceIsCentredAtNinetyPercent) {
  ScopedConfigHome home;
  Profile profile(home.path() / "p.ini");
  QWidget window;
  window.setGeometry(10, 10, 50, 50);
  const QRect screen = window.screen()->geometry();
  profile.WriteProfileInt("WindowPositions\\Wide", "WndPosLeft", 0);
  profile.WriteProfileInt("WindowPositions\\Wide", "WndPosTop", 0);
  // The profile keeps edges, not a size: from 0 to the screen's width plus 100 makes the place
  // wider than the screen. On a screen 1000 wide the window then gets 900.
  profile.WriteProfileInt("WindowPositions\\Wide", "WndPosRight", screen.width() + 100);
  profile.WriteProfileInt("WindowPositions\\Wide", "WndPosBottom", 100);
  RestoreWindowPosition(window, profile, "Wide", true);
  EXPECT_EQ(window.size(), QSize(screen.width() * 9 / 10, screen.height() * 9 / 10));
}

class TreeHelpersTest : public WidgetsTest {
 protected:
  // Builds two roots with data 10 and 20, each with a child (11, 21) and a grandchild, then a lone
  // last root: 2 * 3 + 1 = 7 items. The value 99 is there three times on purpose, to show which
  // item a search meets first.
  TreeHelpersTest() {
    for (int root = 1; root <= 2; ++root) {
      auto* top = new QTreeWidgetItem(&tree, {QString("root %1").arg(root)});
      SetTreeItemData(*top, root * 10);
      auto* child = new QTreeWidgetItem(top, {"child"});
      SetTreeItemData(*child, root * 10 + 1);
      auto* grandchild = new QTreeWidgetItem(child, {"grandchild"});
      SetTreeItemData(*grandchild, 99);
    }
    auto* later = new QTreeWidgetItem(&tree, {"later"});
    SetTreeItemData(*later, 99);
  }
  int Count() {
    std::vector<QTreeWidgetItem*> items;
    CollectTreeItems(tree, items, nullptr);
    return static_cast<int>(items.size());
  }
  QTreeWidget tree;
};

TEST_F(TreeHelpersTest, CopyOntoItsOwnParentOrUnderItsDescendantChangesNothing) {
  QTreeWidgetItem* root = tree.topLevelItem(0);
  QTreeWidgetItem* child = root->child(0);
  // The child already sits under this parent, so the same item comes back and nothing is moved.
  EXPECT_EQ(CopyTreeBranch(tree, child, root, false), child);
  // Moving a root below its own grandchild would cut the branch off from the tree, so the answer
  // is null.
  EXPECT_EQ(CopyTreeBranch(tree, root, child->child(0), false), nullptr);
  EXPECT_EQ(Count(), 7);
  EXPECT_EQ(root->child(0), child);
}

TEST_F(TreeHelpersTest, MovingTakesTheChildrenAndCopyingKeepsTheOriginal) {
  QTreeWidgetItem* second = tree.topLevelItem(1);
  QTreeWidgetItem* firstChild = tree.topLevelItem(0)->child(0);
  // With true the original stays and the callback supplies the copy's data: 11 becomes 111, which
  // tells the two apart.
  QTreeWidgetItem* copied = CopyTreeBranch(tree, firstChild, second, true,
                                           [](QTreeWidget&, QTreeWidgetItem&, std::int64_t data) { return data + 100; });
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(TreeItemData(*copied), 111);
  EXPECT_EQ(copied->childCount(), 1);
  // The child and its grandchild were copied, so 7 + 2 = 9.
  EXPECT_EQ(Count(), 9);
  QTreeWidgetItem* moved = CopyTreeBranch(tree, firstChild, second, false);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
  // Still 9, as a move takes the branch away from the first root; the test goes on with the
  // returned item only.
  EXPECT_EQ(Count(), 9);
  EXPECT_EQ(tree.currentItem(), moved);
  EXPECT_TRUE(second->isExpanded());
}

TEST_F(TreeHelpersTest, FindByDataFindsTheSecondRootsGrandchildBeforeALaterSibling) {
  QTreeWidgetItem* second = tree.topLevelItem(1);
  ASSERT_NE(second, nullptr);
  QTreeWidgetItem* child = second->child(0);
  ASSERT_NE(child, nullptr);
  // Starting from the second root, the search goes down into its branch before it looks at the
  // last root, which also holds 99.
  EXPECT_EQ(FindTreeItemByData(tree, second, 99), child->child(0));
  // With null as the start the search covers the whole tree.
  EXPECT_EQ(FindTreeItemByData(tree, nullptr, 21), child);
  EXPECT_EQ(FindTreeItemByData(tree, nullptr, 12345), nullptr);
}

TEST_F(WidgetsTest, TabsScrollRangesAndFontSizes) {
  QWidget dialog;
  auto* placeholder = new QWidget(&dialog);
  placeholder->setGeometry(10, 20, 300, 200);
  QTabWidget* tabs = CreateTabWndOverControl(*placeholder);
  EXPECT_EQ(tabs->geometry(), QRect(10, 20, 300, 200));
  EXPECT_FALSE(tabs->tabsClosable());

  QScrollBar bar(Qt::Vertical);
  bar.resize(16, 300);
  SetScrollRangeMinThumb(bar, 0, 1000, 10);
  // The page step asked for was 10; it is raised to 83 so that the thumb does not get too small on
  // a bar 300 pixels long.
  EXPECT_EQ(bar.pageStep(), 83);
  // The maximum is 1000 - 10 = 990, reckoned from the page asked for; adding the raised page step
  // gives 1073.
  EXPECT_EQ(bar.maximum() + bar.pageStep(), 1073);
  int position = 5000;
  // The limit is the maximum plus the page step, not the maximum alone, so 5000 comes down to
  // 1073; true tells that the position was changed.
  EXPECT_TRUE(ClampToScrollRange(bar, position));
  EXPECT_EQ(position, 1073);

  QComboBox sizes;
  FillFontSizeCombo(sizes);
  ASSERT_EQ(sizes.count(), 13);
  EXPECT_EQ(sizes.itemText(0), "6");
  EXPECT_EQ(sizes.itemText(12), "72");
}

}  // namespace
}  // namespace quel
