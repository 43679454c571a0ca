/*
 * Exercises a sheet, which stacks panes in the rows of a splitter, through sizing, loading,
 * replacing, moving, removing and painting. Most tests add placeholder views with no plan behind
 * them and then read back row heights, pane order and the active pane. Loading tests build archive
 * bytes by hand and read them under a prompting context that records the messages shown. Tests
 * that look at the frame's active view make their sheet through a tab window, and the one that
 * checks the modified flag uses a real plan.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "platform/archive.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/document/document_test_context.h"
#include "tests/support/archive_test_support.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/stored_view_placeholder.h"
#include "views/common/view_factory.h"

namespace quel {
namespace {

std::unique_ptr<CViewBase> Pane(StoredViewKind kind = StoredViewKind::Barchart) {
  return std::make_unique<CStoredViewPlaceholder>(nullptr, kind);
}

// A stored pane: its "Pane details" and its view block.
std::string StoredPane(const std::string& title, int height, int kind, const std::string& settings) {
  // The settings follow their own length, so a reader can step over them without understanding
  // them. StoredPane("Sheet", 170, 1, "abc") gives the list with 400 and 170, then 1, then 3, then
  // the raw bytes abc.
  return ArchiveList({"Pane details", title, "400", std::to_string(height)}) + ArchiveText(std::to_string(kind)) +
         ArchiveText(std::to_string(settings.size())) + settings;
}

// The archive is given the address of the caller's context, so the prompted object must outlive
// the archive. Messages shown while loading are then read from it.
CArchive Loading(const std::string& bytes, PromptedContext& prompted) {
  CArchive archive = CArchive::ForLoading(bytes, "sheet.test");
  archive.SetContext(&prompted.Context());
  return archive;
}

class SheetTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so the factory must stay above the sheet
  // that is constructed with it.
  ViewFactory factory_;
  CQuelSplitterView sheet_{nullptr, factory_};
};

TEST_F(SheetTest, ThreePanesFirstSizedShareTheHeight) {
  for (int i = 0; i < 3; ++i) sheet_.AddPane(Pane(), -1, true);
  sheet_.Size(500, 300);
  // The first resize ignores earlier heights and divides evenly: 300 over three panes is 100 each.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(sheet_.GetRowHeight(row), 100) << row;
  EXPECT_TRUE(sheet_.m_bSized);
}

// The change is divided by the splitter's five rows, not by the two panes. 11 / 5 = 2.2 rounds up
// to 3 and -2.2 rounds up to -2, so row 0 goes 150, 153, 151 and does not return to 150.
TEST_F(SheetTest, LaterResizesSpreadTheChangeOverEveryRowRoundedUp) {
  for (int i = 0; i < 2; ++i) sheet_.AddPane(Pane(), -1, true);
  sheet_.Size(500, 300);
  sheet_.Size(500, 311);  // 11 over 5 rows: 3 each
  EXPECT_EQ(sheet_.GetRowHeight(0), 153);
  sheet_.Size(500, 300);  // -11 over 5 rows: -2 each
  EXPECT_EQ(sheet_.GetRowHeight(0), 151);
}

// The height seen by the last resize belongs to each sheet: resizing one
// sheet does not change how another spreads its next resize.
TEST_F(SheetTest, EachSheetKeepsItsOwnLastHeight) {
  CQuelSplitterView other(nullptr, factory_);
  for (int i = 0; i < 2; ++i) {
    sheet_.AddPane(Pane(), -1, true);
    other.AddPane(Pane(), -1, true);
  }
  sheet_.Size(500, 300);
  other.Size(500, 800);
  // The change is 310 - 300 = 10, or 2 for each of five rows, hence 152. Measured against the
  // other sheet's 800 it would be -490, or -98 a row.
  sheet_.Size(500, 310);
  EXPECT_EQ(sheet_.GetRowHeight(0), 152);
}

TEST_F(SheetTest, APaneAppendedFromAFileShrinksTheOneAboveAndTakesItsStoredHeight) {
  const struct {
    int above;
    int expectedAbove;
  } cases[] = {{300, 200}, {120, 50}, {40, 50}};
  // The expected heights fit 100 taken from the pane above with a floor of 50: 300 gives 200, 120
  // would give 20 and is held at 50, and 40 is raised to 50. The stored 170 plays no part in that
  // reduction.
  for (const auto& c : cases) {
    CQuelSplitterView sheet(nullptr, factory_);
    sheet.AddPane(Pane(), -1, true);
    sheet.SetRowHeight(0, c.above);
    PromptedContext prompted;
    CArchive in = Loading(StoredPane("Sheet", 170, 1, "abc"), prompted);
    // A third argument of 0 appends the pane; the replacing tests pass 1.
    sheet.SerializePane(in, -1, 0, 0);
    ASSERT_EQ(sheet.GetPaneCount(), 2);
    EXPECT_EQ(sheet.GetRowHeight(0), c.expectedAbove) << c.above;
    EXPECT_EQ(sheet.GetRowHeight(1), 170);
    EXPECT_EQ(sheet.GetPane(1)->GetViewType(), 1);
    // Reaching the end shows that the settings block was consumed in full, which the next pane in
    // a longer archive depends on.
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST_F(SheetTest, AReplacedPaneKeepsTheHeightOfThePaneItReplaces) {
  CQuelTabView window(nullptr, factory_);
  CQuelSplitterView* sheet = window.NewSheet("Sheet");
  sheet->AddPane(Pane(), -1, true);
  sheet->AddPane(Pane(), -1, true);
  sheet->SetRowHeight(0, 210);
  sheet->SetRowHeight(1, 90);
  // The active pane is the one that a loaded pane replaces.
  sheet->m_nActivePane = 1;
  PromptedContext prompted;
  CArchive in = Loading(StoredPane("Other", 333, 3, "xyz"), prompted);
  sheet->SerializePane(in, -1, 1, 0);
  EXPECT_EQ(sheet->GetPaneCount(), 2);
  EXPECT_EQ(sheet->GetPane(1)->GetViewType(), 3);
  // The stored height of 333 is dropped, as the new view fits into the row already there.
  EXPECT_EQ(sheet->GetRowHeight(1), 90);
  EXPECT_EQ(sheet->GetRowHeight(0), 210);
  // The old view has left the sheet, so the frame must now refer to its successor.
  EXPECT_EQ(window.GetFrameActiveView(), sheet->GetPane(1));
}

// A view that cannot be made leaves the pane it would have replaced, and
// a pane it would have added is not counted.
TEST_F(SheetTest, AViewThatCannotBeMadeLeavesThePaneItWouldReplace) {
  CQuelTabView window(nullptr, factory_);
  CQuelSplitterView* sheet = window.NewSheet("Sheet");
  CViewBase* first = sheet->AddPane(Pane(), -1, true);
  sheet->SetRowHeight(0, 150);
  // A maker that returns null stands for a view that cannot be created. The factory belongs to the
  // fixture, which is built anew for each test, so this registration does not reach the others.
  factory_.Register(StoredViewKind::Pert, [](CBrenmoDoc*) { return std::unique_ptr<CViewBase>(); });
  PromptedContext prompted;
  CArchive in = Loading(StoredPane("Other", 333, 3, "xyz"), prompted);
  sheet->SerializePane(in, -1, 1, 0);
  EXPECT_EQ(sheet->GetPane(0), first);
  EXPECT_EQ(sheet->GetRowHeight(0), 150);
  EXPECT_EQ(sheet->AddPane(nullptr, -1, true), nullptr);
  EXPECT_EQ(sheet->GetPaneCount(), 1);
  // The row of the failed pane still holds a placeholder, so the splitter has no view entry there.
  EXPECT_TRUE(sheet->Splitter().IsPlaceholder(1, 0));
}

// Moving panes moves their views in the splitter's register: each view
// keeps its own entry, and the sixth row keeps the heights of the others.
TEST_F(SheetTest, MovedPanesKeepTheirViewsAndAGrownSplitterKeepsTheHeights) {
  std::vector<CViewBase*> views;
  for (int i = 0; i < 5; ++i) {
    views.push_back(sheet_.AddPane(Pane(), -1, true));
    // Distinct heights, 40 to 44, make a mixed-up row visible.
    sheet_.SetRowHeight(i, 40 + i);
  }
  sheet_.MovePaneDown(views[0]);
  int column = -1;
  int row = -1;
  // This asks the splitter's own register, not the sheet, because the two must agree after a move.
  ASSERT_TRUE(sheet_.Splitter().FindView(views[0], column, row));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(sheet_.GetPane(0), views[1]);
  sheet_.AddPane(Pane(), -1, true);
  // Rows 0 and 1 are left out since the move exchanged their panes; rows 2 to 4 must still hold
  // 42, 43 and 44 after the sixth row is added.
  for (int i = 2; i < 5; ++i) EXPECT_EQ(sheet_.GetRowHeight(i), 40 + i) << i;
  EXPECT_EQ(sheet_.GetPane(1), views[0]);
  sheet_.RemoveView(views[0]);
  EXPECT_FALSE(sheet_.Splitter().FindView(views[0], column, row));
  // The removed view was in row 1, so the pane from row 2 moves up into its place.
  EXPECT_EQ(sheet_.GetPane(1), views[2]);
}

TEST_F(SheetTest, ASixthPaneGrowsTheSplitter) {
  for (int i = 0; i < 5; ++i) sheet_.AddPane(Pane(), -1, true);
  // A sheet's splitter has five rows here, and only the sixth pane makes it add one.
  EXPECT_EQ(sheet_.GetRowCount(), 5);
  sheet_.AddPane(Pane(), -1, true);
  EXPECT_EQ(sheet_.GetRowCount(), 6);
  EXPECT_EQ(sheet_.GetPaneCount(), 6);
  EXPECT_NE(sheet_.GetPane(5), nullptr);
}

TEST_F(SheetTest, RemovingPanesMovesTheRestUpAndTheLastLeavesNoActiveView) {
  CQuelTabView window(nullptr, factory_);
  CQuelSplitterView* sheet = window.NewSheet("Sheet");
  CViewBase* top = sheet->AddPane(Pane(), -1, true);
  CViewBase* bottom = sheet->AddPane(Pane(StoredViewKind::Pert), -1, true);
  sheet->SetRowHeight(0, 100);
  sheet->SetRowHeight(1, 60);
  sheet->RemoveView(top);
  EXPECT_EQ(sheet->GetPaneCount(), 1);
  EXPECT_EQ(sheet->GetPane(0), bottom);
  // The pane moved up takes its own height and the freed one's share.
  EXPECT_EQ(sheet->GetRowHeight(0), 120);
  // The frame's active view passes to the remaining pane and, once that goes too, becomes null
  // instead of pointing at a removed view.
  EXPECT_EQ(window.GetFrameActiveView(), bottom);
  sheet->RemoveView(bottom);
  EXPECT_EQ(sheet->GetPaneCount(), 0);
  EXPECT_EQ(sheet->GetPane(0), nullptr);
  EXPECT_EQ(window.GetFrameActiveView(), nullptr);
}

// A real plan is needed because the modified flag lives in the document. The moves past the ends
// come first: after a successful move the flag is set and could no longer show that they changed
// nothing.
TEST(SheetMoves, MovingPastTheEndsChangesNothingAndLeavesThePlanUnmodified) {
  DocumentTestContext context;
  auto plan = context.MakeNewPlan();
  ViewFactory factory;
  CQuelSplitterView sheet(plan.get(), factory);
  CViewBase* top = sheet.AddPane(factory.Make(StoredViewKind::Barchart, plan.get()), -1, true);
  CViewBase* bottom = sheet.AddPane(factory.Make(StoredViewKind::ResourceGraph, plan.get()), -1, true);
  sheet.SetRowHeight(0, 100);
  sheet.SetRowHeight(1, 50);
  sheet.MovePaneUp(top);
  sheet.MovePaneDown(bottom);
  EXPECT_EQ(sheet.GetPane(0), top);
  EXPECT_EQ(sheet.GetPane(1), bottom);
  EXPECT_FALSE(plan->IsModified());
  EXPECT_FALSE(sheet.CanMovePaneUp(top));
  EXPECT_FALSE(sheet.CanMovePaneDown(bottom));

  sheet.MovePaneDown(top);
  EXPECT_EQ(sheet.GetPane(0), bottom);
  EXPECT_EQ(sheet.GetPane(1), top);
  // Each height travels with its pane, so 100 and 50 become 50 and 100, and the moved pane ends up
  // as the active one in row 1.
  EXPECT_EQ(sheet.GetRowHeight(0), 50);
  EXPECT_EQ(sheet.GetRowHeight(1), 100);
  EXPECT_EQ(sheet.m_nActivePane, 1);
  EXPECT_TRUE(plan->IsModified());
}

TEST_F(SheetTest, AnUnknownViewIsReportedAndSkippedAndTheNextPaneLoads) {
  // Kind 7 is unknown, but its block states a length of 9, so the loader can skip nine bytes and
  // find the pane of kind 2 behind it. The list announces two panes and the sheet ends with one.
  const std::string bytes = ArchiveText("abcdef") + ArchiveList({"Tab Contents", "Mine", "2"}) +
                            StoredPane("Mine", 100, 7, std::string(9, 'x')) + StoredPane("Mine", 80, 2, "rs");
  PromptedContext prompted;
  CArchive in = Loading(bytes, prompted);
  sheet_.SerializeContents(in, 0);
  EXPECT_EQ(prompted.ShownTexts(), std::vector<std::string>{"A view is being retrieved that is unknown. It will be ignored."});
  ASSERT_EQ(sheet_.GetPaneCount(), 1);
  EXPECT_EQ(sheet_.GetPane(0)->GetViewType(), 2);
  EXPECT_EQ(sheet_.m_strTitle, "Mine");
  EXPECT_TRUE(in.AtEnd());
}

TEST_F(SheetTest, AWrongCheckMarkerIsReportedAndLoadingGoesOn) {
  // The marker differs from the abcdef used by the other sheets. The mismatch is only reported,
  // and the pane after it is still read.
  const std::string bytes = ArchiveText("abcxyz") + ArchiveList({"Tab Contents", "Mine", "1"}) +
                            StoredPane("Mine", 100, 0, "b");
  PromptedContext prompted;
  CArchive in = Loading(bytes, prompted);
  sheet_.SerializeContents(in, 0);
  EXPECT_EQ(prompted.ShownTexts(),
            std::vector<std::string>{"Check failed whilst loading in file quelsplitterview, line 410"});
  EXPECT_EQ(sheet_.GetPaneCount(), 1);
}

TEST_F(SheetTest, ASheetCutInsideASectionIsAReadError) {
  const std::string whole = ArchiveText("abcdef") + ArchiveList({"Tab Contents", "Mine", "1"}) +
                            StoredPane("Mine", 100, 0, "b");
  const std::size_t paneStart = ArchiveText("abcdef").size() + ArchiveList({"Tab Contents", "Mine", "1"}).size();
  // The cuts fall at byte 9, five bytes into the pane and one byte before the end, which removes
  // the single settings byte. Each must throw, and each gets a new sheet so that a half-loaded one
  // does not affect the next.
  for (const std::size_t cut : {std::size_t{9}, paneStart + 5, whole.size() - 1}) {
    CQuelSplitterView sheet(nullptr, factory_);
    PromptedContext prompted;
    CArchive in = Loading(whole.substr(0, cut), prompted);
    EXPECT_THROW(sheet.SerializeContents(in, 0), CArchiveException) << cut;
  }
}

TEST_F(SheetTest, TheActivePaneStripCoversTheActiveRowWithItsGaps) {
  for (int i = 0; i < 3; ++i) sheet_.AddPane(Pane(), -1, true);
  sheet_.Size(500, 300);
  sheet_.m_nActivePane = 2;
  // Rows of 100 are 8 apart, so row 2 starts at 216 and the strip starts half a gap higher, at
  // 212. Row 0 has no gap above it and starts at 0, not at -4.
  EXPECT_EQ(sheet_.ActivePaneTop(), 2 * (100 + 8) - 4);
  sheet_.m_nActivePane = 0;
  EXPECT_EQ(sheet_.ActivePaneTop(), 0);
  // Row 1 spans 108 to 208 and contains 150, while 100 lies in the gap below row 0. The three rows
  // end at 316, so 400 is in no row.
  EXPECT_EQ(sheet_.RowAtMarginPoint(150), 1);
  EXPECT_EQ(sheet_.RowAtMarginPoint(100), -1) << "on a border";
  EXPECT_EQ(sheet_.RowAtMarginPoint(400), -1);
}

TEST_F(SheetTest, TheStripMarksTheActivePaneBlackOnlyWhileItIsActive) {
  for (int i = 0; i < 2; ++i) sheet_.AddPane(Pane(), -1, true);
  sheet_.Size(500, 200);
  sheet_.SetActivePane(sheet_.GetPane(1), true);
  FixedTextMeasurer measurer;
  // The same band is drawn both times, and only its colour depends on whether the sheet is active:
  // black when it is, grey when it is not.
  for (const bool active : {true, false}) {
    sheet_.m_bActive = active;
    RecordingCanvas canvas(measurer);
    sheet_.DrawMargin(canvas, 200);
    // The order is fixed: the margin's background, its edge line, then the band on top.
    ASSERT_EQ(canvas.Commands().size(), 3u);
    EXPECT_EQ(canvas.Commands()[0].rect, (CanvasRect{0, 0, 8, 201}));
    EXPECT_EQ(canvas.Commands()[1].points.front(), (CanvasPoint{7, 0}));
    const CanvasCommand& band = canvas.Commands()[2];
    // Two panes share 200, so row 1 covers 108 to 208. The band adds half a gap at each end, which
    // gives 104 to 212.
    EXPECT_EQ(band.rect, (CanvasRect{0, 104, 9, 212}));
    EXPECT_EQ(canvas.BrushOf(band).colour, active ? MakeRgb(0, 0, 0) : MakeRgb(128, 128, 128));
  }
}

}  // namespace
}  // namespace quel
