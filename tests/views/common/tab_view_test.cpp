/*
 * Checks the tab window that holds a plan's sheets: its default sheets, finding, moving, removing
 * and renaming them, and storing and loading the whole workspace. A recording host stands in for
 * the surrounding window and keeps the calls in order, because loading has to restore the
 * placement first and activate the stored tab last. The fixture begins with the default sheets,
 * while the loading tests begin with an empty window and fill it from an archive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/archive.h"
#include "tests/support/archive_test_support.h"
#include "tests/views/common/tab_titles.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_base.h"
#include "views/common/view_factory.h"

namespace quel {
namespace {

// Records what the tab view asks of its window, in order.
class RecordingTabHost final : public ITabViewHost {
 public:
  explicit RecordingTabHost(const CQuelTabView& window) : window_(window) {}
  // The count is read from the window at the moment of the call, so the record shows how many tabs
  // existed then. The window must therefore outlive any use of the host.
  void TabsChanged() override { calls.push_back("tabs " + std::to_string(window_.GetTabsNum())); }
  void ActiveTabChanged(int tab) override { calls.push_back("active " + std::to_string(tab)); }
  PlanWindowPlacement GetPlacement() const override { return placement; }
  void SetPlacement(const PlanWindowPlacement& value) override {
    placement = value;
    calls.push_back("placement");
  }
  std::vector<std::string> calls;
  PlanWindowPlacement placement;

 private:
  const CQuelTabView& window_;
};

class TabViewTest : public ::testing::Test {
 protected:
  // Each fixture test starts with two sheets, the first of them active.
  void SetUp() override { window_.CreateDefaultSheets(); }
  ViewFactory factory_;
  CQuelTabView window_{nullptr, factory_};
};

TEST_F(TabViewTest, ANewPlanHasTheTwoDefaultSheets) {
  EXPECT_EQ(Titles(window_), (std::vector<std::string>{"Default Gantt", "Default Gantt 2"}));
  const CQuelSplitterView* gantt = window_.GetTabWnd(0);
  ASSERT_EQ(gantt->GetPaneCount(), 2);
  EXPECT_EQ(gantt->GetPane(0)->GetViewType(), 0);
  EXPECT_EQ(gantt->GetPane(1)->GetViewType(), 1);
  // No resize has happened yet, so the first one can still share the height evenly.
  EXPECT_FALSE(gantt->m_bSized);
  ASSERT_EQ(window_.GetTabWnd(1)->GetPaneCount(), 1);
  EXPECT_EQ(window_.GetTabWnd(1)->GetPane(0)->GetViewType(), 0);
  EXPECT_EQ(window_.GetActiveTab(), 0);
  EXPECT_EQ(window_.GetFrameActiveView(), gantt->GetPane(0));
  EXPECT_EQ(window_.GetActivePaneView(), gantt->GetPane(0));
}

TEST_F(TabViewTest, SheetsAreFoundByTitleWhateverTheCase) {
  EXPECT_TRUE(window_.ActivateSheet("default gantt 2"));
  EXPECT_EQ(window_.GetActiveTab(), 1);
  EXPECT_EQ(window_.GetFrameActiveView(), window_.GetTabWnd(1)->GetPane(0));
  EXPECT_TRUE(window_.ActivateSheet("default gantt"));
  EXPECT_EQ(window_.GetActiveTab(), 0);
  // The whole title has to match: a part of it or an empty string finds nothing, and a failed
  // search leaves the active tab alone.
  EXPECT_FALSE(window_.ActivateSheet("Gantt"));
  EXPECT_FALSE(window_.ActivateSheet(""));
  EXPECT_EQ(window_.GetActiveTab(), 0);
}

TEST_F(TabViewTest, SheetsMoveWithinTheTabsOnly) {
  // Moving the first sheet left or the last one right is ignored and does not wrap round.
  window_.MoveSheetLeft(0);
  window_.MoveSheetRight(1);
  EXPECT_EQ(Titles(window_), (std::vector<std::string>{"Default Gantt", "Default Gantt 2"}));
  window_.MoveSheetRight(0);
  EXPECT_EQ(Titles(window_), (std::vector<std::string>{"Default Gantt 2", "Default Gantt"}));
  EXPECT_EQ(window_.GetActiveTab(), 1) << "the active sheet keeps being active";
  window_.MoveSheetLeft(1);
  EXPECT_EQ(Titles(window_), (std::vector<std::string>{"Default Gantt", "Default Gantt 2"}));
}

TEST_F(TabViewTest, RemovingTheActiveSheetLeavesAnotherActiveAndNoStaleView) {
  // Index 0 now belongs to the sheet that followed. The frame's view is cleared and not handed on,
  // since the old one went with its sheet.
  EXPECT_TRUE(window_.RemoveSheet(0));
  EXPECT_EQ(Titles(window_), std::vector<std::string>{"Default Gantt 2"});
  EXPECT_EQ(window_.GetActiveTab(), 0);
  EXPECT_EQ(window_.GetFrameActiveView(), nullptr);
  // An index beyond the last tab is refused; removing the final sheet then leaves -1 as the active
  // tab.
  EXPECT_FALSE(window_.RemoveSheet(3));
  EXPECT_TRUE(window_.RemoveSheet(0));
  EXPECT_EQ(window_.GetActiveTab(), -1);
  EXPECT_EQ(window_.GetActivePaneView(), nullptr);
}

TEST_F(TabViewTest, ARenamedSheetShowsItsTitleOnItsTab) {
  // The title is set on the sheet but read from the tab label, so the sheet has to pass the change
  // on to its window.
  window_.GetTabWnd(1)->SetSheetTitle("Costs");
  EXPECT_EQ(Titles(window_), (std::vector<std::string>{"Default Gantt", "Costs"}));
}

// Loading restores the placement before any sheet is made, and activates
// the stored tab after the last sheet.
TEST_F(TabViewTest, AWorkspaceRoundTripsAndLoadsInOrder) {
  // The second sheet is activated and the heights are set by hand so that the stored values differ
  // from those of a new window. Otherwise a loader that ignored them could pass.
  window_.ActivateSheet("Default Gantt 2");
  window_.GetTabWnd(0)->SetRowHeight(0, 240);
  window_.GetTabWnd(0)->SetRowHeight(1, 120);
  RecordingTabHost host(window_);
  host.placement.normalLeft = 12;
  host.placement.normalBottom = 480;
  host.placement.showCommand = kShowNormal;
  window_.SetHost(&host);
  CArchive out = CArchive::ForStoring("w.test");
  window_.SerializeWorkspace(out, 0);
  // The window belongs to the fixture and outlives this local host, so the pointer is taken back
  // before the host goes.
  window_.SetHost(nullptr);

  CQuelTabView loaded(nullptr, factory_);
  RecordingTabHost loadedHost(loaded);
  loaded.SetHost(&loadedHost);
  PromptedContext prompted;
  CArchive in = CArchive::ForLoading(out.GetBuffer(), "w.test");
  in.SetContext(&prompted.Context());
  loaded.SerializeWorkspace(in, 0);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_TRUE(prompted.ShownTexts().empty());
  EXPECT_EQ(loadedHost.placement, host.placement);
  ASSERT_FALSE(loadedHost.calls.empty());
  // The first recorded call must be the placement, before any tab is announced, and the last must
  // be the activation of tab 1.
  EXPECT_EQ(loadedHost.calls.front(), "placement");
  EXPECT_EQ(loadedHost.calls.back(), "active 1");
  EXPECT_EQ(Titles(loaded), Titles(window_));
  EXPECT_EQ(loaded.GetActiveTab(), 1);
  EXPECT_EQ(loaded.GetTabWnd(0)->GetRowHeight(0), 240);
  EXPECT_EQ(loaded.GetTabWnd(0)->GetRowHeight(1), 120);
  EXPECT_EQ(loaded.GetFrameActiveView(), loaded.GetTabWnd(1)->GetPane(0));

  // Storing the loaded window again and comparing the bytes covers whatever was written but not
  // checked one by one above. The loaded window's host supplies the restored placement for this.
  CArchive again = CArchive::ForStoring("w.test");
  loaded.SerializeWorkspace(again, 0);
  EXPECT_EQ(again.GetBuffer(), out.GetBuffer());
}

TEST(TabViewLoad, AWorkspaceWithoutTabElementsLoadsNoSheets) {
  // The placement list has a single element and the tab list has none, not even a count. Neither
  // is an error: there are no sheets, and the placement members without an element stay as they
  // were.
  const std::string bytes = ArchiveText("abcdef") + ArchiveList({"Window Placement", "0"}) +
                            ArchiveList({"Window Tabs"});
  ViewFactory factory;
  CQuelTabView window(nullptr, factory);
  CArchive in = CArchive::ForLoading(bytes, "w.test");
  window.SerializeWorkspace(in, 0);
  EXPECT_EQ(window.GetTabsNum(), 0);
  EXPECT_EQ(window.GetPlacement().maximisedX, -1) << "missing elements keep their values";
}

TEST(TabViewLoad, AWrongCheckMarkerIsReportedWithItsPlace) {
  // The marker is wrong and both lists are empty, so the one expected message can only come from
  // the marker.
  const std::string bytes = ArchiveText("wrong!") + ArchiveList({"Window Placement"}) + ArchiveList({"Window Tabs"});
  ViewFactory factory;
  CQuelTabView window(nullptr, factory);
  PromptedContext prompted;
  CArchive in = CArchive::ForLoading(bytes, "w.test");
  in.SetContext(&prompted.Context());
  window.SerializeWorkspace(in, 0);
  EXPECT_EQ(prompted.ShownTexts(), std::vector<std::string>{"Check failed whilst loading in file queltabview, line 496"});
}

}  // namespace
}  // namespace quel
