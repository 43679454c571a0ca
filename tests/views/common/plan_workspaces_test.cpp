/*
 * Runs plans with their windows through saving, opening, adding, closing and undo, and checks what
 * is left in the windows, the plan's view list and the file bytes. A document gets its windows
 * when a PlanWorkspaces is attached to it, and default sheets appear at that moment. A test
 * therefore sets up the program folder, the prompt and a default views file before the window that
 * should use them is made. Damaged input is built by cutting or splicing the bytes of a saved plan
 * at its view list. The fixture's context and temporary folder are shared by the documents of one
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/document_hooks.h"
#include "document/editing/undo/undo_list.h"
#include "document/files/native/native_file_header.h"
#include "document/files/native/native_plan_blocks.h"
#include "document/files/native/native_plan_writer.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"
#include "tests/support/archive_test_support.h"
#include "tests/support/scripted_text_prompt.h"
#include "tests/views/common/tab_titles.h"
#include "tests/views/common/workspace_file_writer.h"
#include "tests/support/temp_config_dir.h"
#include "views/common/arrangement_files.h"
#include "views/common/arrangement_undo.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_base.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file, so a failed save
// shows up in the comparison that follows.
std::string FileBytes(const fs::path& file) {
  CFileException error;
  std::optional<CArchive> archive = CArchive::OpenForLoading(file, error);
  return archive ? archive->GetBuffer() : std::string();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  // The stream is a temporary that closes at the end of the statement, so the bytes are written
  // before the caller opens the file. Binary mode keeps line ends unchanged, and an existing file
  // is overwritten.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Where the view list starts in a plan file.
std::size_t ViewListOffset(const std::string& bytes) {
  // The offset comes from the table in the file itself, so it stays right when the blocks ahead of
  // the list change length. Callers use it as an index into the same string: substr(0, offset) is
  // what precedes the list, substr(offset) the list and its end marker.
  CArchive raw = CArchive::ForLoading(bytes);
  raw.Seek(73);
  return static_cast<std::size_t>(ReadPlanOffsetsTable(raw)[kOffsetViews]);
}

// Documents are locals of the tests, so they are destroyed before the context and the folder they
// were made with.
class PlanWorkspacesTest : public ::testing::Test {
 protected:
  // A document holding its windows in the view layer (`withViews`) or not.
  std::unique_ptr<CBrenmoDoc> MakePlan(bool withViews, bool newPlan = true) {
    // A new plan stands for one the user starts, while MakeDocument gives the document that a file
    // is opened into. The view layer is attached here, before any open, so that the load finds it
    // and hands it the stored windows.
    auto plan = newPlan ? context_.MakeNewPlan() : context_.MakeDocument();
    if (withViews) plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), ViewFactory()));
    return plan;
  }
  std::string Save(CBrenmoDoc& plan, const std::string& name) {
    const fs::path file = folder_.path() / name;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failed save the test goes on with the bytes FileBytes finds.
    EXPECT_TRUE(plan.OnSaveDocument(file));
    return FileBytes(file);
  }
  // Opens the bytes in a fresh document; null when the open failed.
  std::unique_ptr<CBrenmoDoc> Open(const std::string& bytes, bool withViews, const std::string& name = "open.plan") {
    const fs::path file = folder_.path() / name;
    WriteFile(file, bytes);
    auto plan = MakePlan(withViews, false);
    // A failure can show in either of two ways, as a refused open or as the document's load-failed
    // flag, and both end as null.
    if (!plan->OnOpenDocument(file) || plan->IsLoadFailed()) return nullptr;
    return plan;
  }
  // The plan file with its view list replaced by one window's workspace.
  std::string WithWorkspace(const std::string& plan, const std::string& workspace) {
    // A view list is the window count, the windows, then the end marker; with no windows it is
    // just "0" and the marker. The count here is fixed at "1", so `workspace` has to hold exactly
    // one window.
    return plan.substr(0, ViewListOffset(plan)) + ArchiveText("1") + workspace + ArchiveText("abcdef");
  }
  // The prompt collects messages over the whole test, so a check for one new message has to
  // compare with the count taken before.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : const_cast<DocumentTestContext&>(context_).Prompt().Shown())
      texts.push_back(request.text);
    return texts;
  }

  DocumentTestContext context_;
  TempDir folder_;
};

TEST_F(PlanWorkspacesTest, ANewPlansWindowsSurviveSaveAndOpenByteForByte) {
  auto plan = MakePlan(true);
  CQuelTabView* window = GetPlanWorkspaces(*plan)->Window(0);
  window->GetTabWnd(0)->SetRowHeight(0, 310);
  window->GetTabWnd(0)->SetRowHeight(1, 140);
  window->GetTabWnd(1)->m_strTitle = "Second";
  // The title was set on the sheet directly, so the tab label has to be brought up to date by
  // hand.
  window->RefreshTabLabels();
  window->SetActiveTab(1);
  const std::string first = Save(*plan, "first.plan");

  auto reopened = Open(first, true);
  ASSERT_NE(reopened, nullptr);
  const CQuelTabView* loaded = GetPlanWorkspaces(*reopened)->Window(0);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Titles(*loaded), (std::vector<std::string>{"Default Gantt", "Second"}));
  EXPECT_EQ(loaded->GetActiveTab(), 1);
  EXPECT_EQ(loaded->GetTabWnd(0)->GetRowHeight(0), 310);
  EXPECT_EQ(loaded->GetTabWnd(0)->GetRowHeight(1), 140);
  EXPECT_EQ(loaded->GetTabWnd(0)->GetPane(1)->GetViewType(), 1);

  const std::string second = Save(*reopened, "second.plan");
  // Just the part from the view list on is compared; the blocks ahead of it are not covered by
  // this test.
  EXPECT_EQ(second.substr(ViewListOffset(second)), first.substr(ViewListOffset(first)));
}

TEST_F(PlanWorkspacesTest, APlanSavedWithoutWindowsOpensWithTheDefaultSheets) {
  auto headless = MakePlan(false);
  const std::string bytes = Save(*headless, "headless.plan");
  // Without a view layer the document still writes a well-formed list: a count of 0 and the end
  // marker.
  EXPECT_EQ(bytes.substr(ViewListOffset(bytes)), ArchiveText("0") + ArchiveText("abcdef"));
  auto reopened = Open(bytes, true);
  ASSERT_NE(reopened, nullptr);
  const PlanWorkspaces* windows = GetPlanWorkspaces(*reopened);
  // A count of 0 does not leave the plan without a window: the view layer makes one with the
  // default sheets.
  ASSERT_EQ(windows->CountWindows(), 1);
  EXPECT_EQ(Titles(*windows->Window(0)), (std::vector<std::string>{"Default Gantt", "Default Gantt 2"}));
}

// A "DefaultViews.views" in the program folder is a saved workspace whose
// sheets a new window starts with, quietly: no undo step, no change mark.
TEST_F(PlanWorkspacesTest, ANewWindowStartsWithTheSheetsOfTheDefaultViewsFile) {
  // Has to be set before MakePlan, since attaching the view layer already creates the first window
  // and looks for the file.
  context_.Context().m_strProgramFolder = folder_.path();
  ASSERT_TRUE(WriteTitledWorkspace(context_.Context(), folder_.path() / "DefaultViews.views", "From the file"));
  auto plan = MakePlan(true);
  const CQuelTabView& window = *GetPlanWorkspaces(*plan)->Window(0);
  EXPECT_EQ(Titles(window), (std::vector<std::string>{"From the file", "Default Gantt 2"}));
  ASSERT_NE(window.GetFrameActiveView(), nullptr);
  EXPECT_EQ(window.GetTabWnd(0)->GetPaneCount(), 2);
  // Two panes on the first sheet and one on the second. Views of default sheets that were built
  // first and then replaced by the file's would push the count above 3.
  EXPECT_EQ(plan->GetViews().size(), 3u);
  EXPECT_FALSE(plan->IsModified());
  EXPECT_FALSE(plan->OnUpdateUndo().enabled);
  EXPECT_TRUE(Shown().empty());
}

// A default views file that cannot be read is named in a message, and the
// window gets the standard sheets with nothing of the file left behind.
TEST_F(PlanWorkspacesTest, AnUnreadableDefaultViewsFileIsReportedAndTheStandardSheetsShow) {
  context_.Context().m_strProgramFolder = folder_.path();
  const fs::path file = folder_.path() / "DefaultViews.views";
  ASSERT_TRUE(WriteTitledWorkspace(context_.Context(), file, "From the file"));
  const std::string workspace = FileBytes(file);
  {
    // In a scope of its own, so this plan is gone before the cases run. Its first sheet is saved
    // as a sheet file: readable, but the wrong kind for default views.
    auto plan = MakePlan(true);
    ASSERT_TRUE(SaveArrangementFile(*GetPlanWorkspaces(*plan)->Window(0), folder_.path() / "one.Sheet", DocTypeSheet,
                                    false));
  }
  const std::string sheet = FileBytes(folder_.path() / "one.Sheet");
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The cases fail at different depths. The last keeps two thirds of a good workspace, so reading
  // can get well into it before the data ends.
  const std::vector<Case> cases{{"empty", ""},
                                {"not a plan file", "just some text, long enough for a header"},
                                {"a sheet file", sheet},
                                {"cut short", workspace.substr(0, workspace.size() * 2 / 3)}};
  for (const Case& c : cases) {
    WriteFile(file, c.bytes);
    const std::size_t shownBefore = Shown().size();
    auto plan = MakePlan(true);
    EXPECT_EQ(Titles(*GetPlanWorkspaces(*plan)->Window(0)),
              (std::vector<std::string>{"Default Gantt", "Default Gantt 2"}))
        << c.what;
    // Catches views of a partly read workspace that stay registered with the plan although their
    // sheets were dropped.
    EXPECT_EQ(plan->GetViews().size(), 3u) << c.what;
    const auto shown = Shown();
    // Exactly one message per unreadable file, however far the reading got.
    ASSERT_EQ(shown.size(), shownBefore + 1) << c.what;
    EXPECT_NE(shown.back().find(file.string()), std::string::npos) << shown.back();
    EXPECT_NE(shown.back().find("could not be read"), std::string::npos) << shown.back();
  }
  // A folder of that name is no file to open: the standard sheets, quietly.
  fs::remove(file);
  // The file has to be removed first, as a folder cannot be created under a name that is taken.
  fs::create_directory(file);
  const std::size_t shownBefore = Shown().size();
  // The plan is a temporary that lives until the end of this full expression, long enough for
  // Titles to read its window.
  EXPECT_EQ(Titles(*GetPlanWorkspaces(*MakePlan(true))->Window(0)).size(), 2u);
  EXPECT_EQ(Shown().size(), shownBefore);
}

TEST_F(PlanWorkspacesTest, ADocumentWithoutTheViewLayerWritesTheViewListBackUnchanged) {
  auto plan = MakePlan(true);
  // The extra sheet makes the list differ from the default one, so a document that wrote fresh
  // defaults would not pass.
  GetPlanWorkspaces(*plan)->Window(0)->NewSheet("Third");
  const std::string first = Save(*plan, "first.plan");
  auto headless = Open(first, false);
  ASSERT_NE(headless, nullptr);
  const std::string second = Save(*headless, "second.plan");
  EXPECT_EQ(second.substr(ViewListOffset(second)), first.substr(ViewListOffset(first)));
}

TEST_F(PlanWorkspacesTest, AnUnknownViewIsSkippedWithItsMessageAndTheRestLoads) {
  // One sheet, "Only", with two panes. The first has view kind 7 and is followed by a length of 4
  // and four bytes; the second has kind 0, a length of 2 and "bc". The length lets the reader step
  // over the data of a kind it does not know and meet the next pane at the right place.
  const std::string workspace =
      ArchiveText("abcdef") + ArchiveList({"Window Placement", "0", "-1", "-1", "-1", "-1", "0", "0", "0", "0", "3"}) +
      ArchiveList({"Window Tabs", "1", "0"}) + ArchiveText("abcdef") + ArchiveList({"Tab Contents", "Only", "2"}) +
      ArchiveList({"Pane details", "Only", "300", "90"}) + ArchiveText("7") + ArchiveText("4") + "\x01\x02\x03\x04" +
      ArchiveList({"Pane details", "Only", "300", "80"}) + ArchiveText("0") + ArchiveText("2") + "bc";
  auto headless = MakePlan(false);
  auto reopened = Open(WithWorkspace(Save(*headless, "plain.plan"), workspace), true);
  ASSERT_NE(reopened, nullptr);
  const auto shown = Shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "A view is being retrieved that is unknown. It will be ignored."),
            shown.end());
  const CQuelTabView* window = GetPlanWorkspaces(*reopened)->Window(0);
  ASSERT_EQ(window->GetTabsNum(), 1);
  const CQuelSplitterView* sheet = window->GetTabWnd(0);
  ASSERT_EQ(sheet->GetPaneCount(), 1);
  EXPECT_EQ(sheet->GetPane(0)->GetViewType(), 0);
  // The height of 80 comes from the second pane's details, not the 90 of the skipped one, so the
  // remaining pane moved up to index 0 with its own values.
  EXPECT_EQ(sheet->GetRowHeight(0), 80);
}

TEST_F(PlanWorkspacesTest, AWorkspaceCutInsideASectionIsAReadErrorThatChangesNoWindows) {
  auto plan = MakePlan(true);
  const std::string bytes = Save(*plan, "whole.plan");
  const std::size_t views = ViewListOffset(bytes);
  // Cut inside "Window Placement" and inside the last "Pane details", with
  // the file's last check marker after the cut.
  const std::string list = bytes.substr(views, bytes.size() - views - ArchiveText("abcdef").size());
  const std::size_t lastPane = list.rfind(ArchiveText("Pane details"));
  ASSERT_NE(lastPane, std::string::npos);
  // The first cut skips the count and one marker and goes 12 bytes further. The second counts from
  // the start of the last "Pane details", after most of the window has been read.
  for (const std::size_t cut : {ArchiveText("1").size() + ArchiveText("abcdef").size() + 12, lastPane + 20}) {
    const std::string damaged = bytes.substr(0, views) + list.substr(0, cut) + ArchiveText("abcdef");
    // Opened into a document of its own, so `plan` and its window are untouched when the second
    // half of the loop uses them.
    EXPECT_EQ(Open(damaged, true, "cut.plan"), nullptr) << cut;

    // Read into windows already shown, the same list leaves them as they were.
    PlanWorkspaces* windows = GetPlanWorkspaces(*plan);
    const CQuelTabView* before = windows->Window(0);
    // LoadWindows gets the window count as an argument, so the stored "1" is left off the front.
    // The length shrinks by the same amount, which keeps the cut at the same place as in the file.
    CArchive in = CArchive::ForLoading(list.substr(ArchiveText("1").size(), cut - ArchiveText("1").size()), "cut");
    EXPECT_THROW(windows->LoadWindows(1, in, 0), CArchiveException);
    // Comparing the address shows that the old window was kept, not rebuilt with equal contents.
    EXPECT_EQ(windows->Window(0), before);
    EXPECT_EQ(windows->CountWindows(), 1);
  }
}

// However the workspace ends early, reading it stops with a read error and
// the windows stay as they were.
TEST_F(PlanWorkspacesTest, EveryShortenedWorkspaceIsAReadError) {
  auto plan = MakePlan(true);
  PlanWorkspaces* windows = GetPlanWorkspaces(*plan);
  CArchive out = CArchive::ForStoring("whole");
  // StoreWindow writes one window without a count, which matches LoadWindows(1, ...) below.
  windows->StoreWindow(0, out, 0);
  const std::string whole = out.GetBuffer();
  const CQuelTabView* before = windows->Window(0);
  // Runs from no bytes at all up to one byte short of the whole.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    CArchive in = CArchive::ForLoading(whole.substr(0, cut), "cut");
    EXPECT_THROW(windows->LoadWindows(1, in, 0), CArchiveException) << cut;
    // ASSERT, because once a window has been replaced `before` is out of date and every later cut
    // would fail as well.
    ASSERT_EQ(windows->Window(0), before) << cut;
  }
  CArchive in = CArchive::ForLoading(whole, "whole");
  windows->LoadWindows(1, in, 0);
  // Loading the whole succeeds and uses up every byte. Without this check the loop could be
  // passing for some other reason than missing bytes, and data that is stored but not read would
  // go unnoticed.
  EXPECT_TRUE(in.AtEnd());
}

TEST_F(PlanWorkspacesTest, ViewsJoinTheirPlanAndLeaveItWhenTheWindowsAreReplaced) {
  auto plan = MakePlan(false);
  EXPECT_TRUE(plan->GetViews().empty());
  plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), ViewFactory()));
  EXPECT_EQ(plan->GetViews().size(), 3u) << "three panes of the default sheets";
  CArchive none = CArchive::ForLoading({});
  // With a count of 0 nothing is read from the empty archive; a default window takes the place of
  // the old one. The count stays 3 and not 6, so the old window's views have left the plan.
  GetPlanWorkspaces(*plan)->LoadWindows(0, none, 0);
  EXPECT_EQ(plan->GetViews().size(), 3u);
}

// "Set View Title" asks for the sheet's title: OK renames the sheet and
// marks the plan modified; Cancel leaves both alone.
TEST_F(PlanWorkspacesTest, SetViewTitleAsksForTheSheetsTitle) {
  auto prompt = std::make_shared<ScriptedTextPrompt>();
  context_.Context().SetPrompt(prompt);
  auto plan = MakePlan(true);
  // Starts from an unmodified plan so that the mark checked below can come from the rename alone.
  plan->SetModifiedFlag(false);
  CQuelTabView* window = GetPlanWorkspaces(*plan)->Window(0);
  CQuelSplitterView& sheet = *window->GetTabWnd(1);

  // Cancel comes with a text on purpose: code that took the text without looking at the answer
  // would rename the sheet to "Ignored".
  prompt->ScriptText(kTextPromptCancel, "Ignored");
  sheet.RenameSheet();
  ASSERT_EQ(prompt->TextRequests().size(), 1U);
  EXPECT_EQ(prompt->TextRequests()[0].caption, "Sheet Title");
  EXPECT_EQ(prompt->TextRequests()[0].initialText, "Default Gantt 2");
  EXPECT_EQ(window->GetTabLabel(1), "Default Gantt 2");
  EXPECT_FALSE(plan->IsModified());

  prompt->ScriptText(kTextPromptOk, "Costs");
  sheet.RenameSheet();
  EXPECT_EQ(window->GetTabLabel(1), "Costs");
  EXPECT_TRUE(plan->IsModified());
  // Sheets are found by title without regard to case: "costs" finds "Costs".
  EXPECT_TRUE(window->ActivateSheet("costs"));
}

// An empty title is a title like any other: stored, shown, and the plan
// modified.
TEST_F(PlanWorkspacesTest, AnEmptySheetTitleIsAcceptedAndStored) {
  auto prompt = std::make_shared<ScriptedTextPrompt>();
  context_.Context().SetPrompt(prompt);
  auto plan = MakePlan(true);
  plan->SetModifiedFlag(false);
  CQuelTabView* window = GetPlanWorkspaces(*plan)->Window(0);
  CQuelSplitterView& sheet = *window->GetTabWnd(1);
  prompt->ScriptText(kTextPromptOk, "");
  sheet.RenameSheet();
  EXPECT_EQ(sheet.m_strTitle, "");
  EXPECT_EQ(window->GetTabLabel(1), "");
  EXPECT_TRUE(plan->IsModified());
}

// The frame caption shows the active sheet's title: a rename tells the
// frame once the new title is in place, also when the plan was already
// modified; Cancel tells it nothing.
class SheetTitleWatcher final : public IDocumentFrameHost {
 public:
  explicit SheetTitleWatcher(const CQuelSplitterView& sheet) : sheet_(sheet) {}
  // Stores the title as it is at the moment of the call, so a notification sent before the new
  // title is in place would record the old one.
  void UpdateFrameTitle(CBrenmoDoc&) override { seen.push_back(sheet_.m_strTitle); }
  std::vector<std::string> seen;

 private:
  // A reference, so the sheet has to outlive the watcher. In the test the plan that owns the sheet
  // is created first and so destroyed last.
  const CQuelSplitterView& sheet_;
};

TEST_F(PlanWorkspacesTest, ARenameShowsTheNewTitleOnTheFrame) {
  auto prompt = std::make_shared<ScriptedTextPrompt>();
  context_.Context().SetPrompt(prompt);
  auto plan = MakePlan(true);
  // The plan is already modified, so a notification cannot be a side effect of the modified mark
  // changing.
  plan->SetModifiedFlag(true);
  CQuelSplitterView& sheet = *GetPlanWorkspaces(*plan)->Window(0)->GetTabWnd(1);
  SheetTitleWatcher watcher(sheet);
  plan->SetFrameHost(&watcher);
  prompt->ScriptText(kTextPromptCancel, "Ignored");
  sheet.RenameSheet();
  EXPECT_TRUE(watcher.seen.empty());
  prompt->ScriptText(kTextPromptOk, "Costs");
  sheet.RenameSheet();
  ASSERT_FALSE(watcher.seen.empty());
  // The last call is what counts: the frame may be told more than once, as long as it ends with
  // the new title.
  EXPECT_EQ(watcher.seen.back(), "Costs");
  // The watcher is destroyed before the plan, since it was declared later, so the plan must let go
  // of the pointer first.
  plan->SetFrameHost(nullptr);
}

// Pane kinds of each sheet of the window, in tab order.
std::vector<std::vector<int>> WindowPaneKinds(const CQuelTabView& window) {
  std::vector<std::vector<int>> kinds;
  for (int tab = 0; tab < window.GetTabsNum(); ++tab) {
    // The reference is good until the next emplace_back, which may move the inner lists, so it is
    // taken anew for each tab. A sheet without panes leaves an empty list.
    std::vector<int>& sheet = kinds.emplace_back();
    for (int pane = 0; pane < window.GetTabWnd(tab)->GetPaneCount(); ++pane)
      sheet.push_back(window.GetTabWnd(tab)->GetPane(pane)->GetViewType());
  }
  return kinds;
}

TEST_F(PlanWorkspacesTest, ANewWindowHasTheStartingSheetsAndMarksThePlanModified) {
  auto plan = MakePlan(true);
  ASSERT_FALSE(plan->IsModified());
  PlanWorkspaces& windows = *GetPlanWorkspaces(*plan);
  CQuelTabView* first = windows.Window(0);
  // Makes the first window differ from the defaults, so that a new window copied from it would
  // show "Renamed".
  first->GetTabWnd(0)->m_strTitle = "Renamed";
  CQuelTabView* added = OpenNewWindow(*plan);
  ASSERT_NE(added, nullptr);
  ASSERT_EQ(windows.CountWindows(), 2);
  EXPECT_EQ(windows.Window(0), first);
  EXPECT_EQ(windows.Window(1), added);
  EXPECT_EQ(windows.IndexOf(added), 1);
  EXPECT_TRUE(plan->IsModified());
  // Its own sheets, not copies of the first window's.
  EXPECT_EQ(Titles(*added), (std::vector<std::string>{"Default Gantt", "Default Gantt 2"}));
  EXPECT_EQ(WindowPaneKinds(*added), (std::vector<std::vector<int>>{{0, 1}, {0}}));
  EXPECT_NE(added->GetFrameActiveView(), nullptr);
  // Three views for each of the two windows.
  EXPECT_EQ(plan->GetViews().size(), 6u);
  // No undo step: a window is no edit of the plan.
  EXPECT_FALSE(plan->OnUpdateUndo().enabled);

  // The active window is the one last made active; the active view is its.
  EXPECT_EQ(windows.ActiveWindow(), first);
  windows.SetActiveWindow(added);
  EXPECT_EQ(GetActivePlanView(*plan), added->GetFrameActiveView());
  // A window of another plan is never made active.
  auto other = MakePlan(true);
  // A window that does not belong to this plan is ignored, and the previous choice stands.
  windows.SetActiveWindow(GetPlanWorkspaces(*other)->Window(0));
  EXPECT_EQ(windows.ActiveWindow(), added);
}

TEST_F(PlanWorkspacesTest, ANewWindowTakesTheDefaultViewsFileWhenThereIsOne) {
  context_.Context().m_strProgramFolder = folder_.path();
  auto plan = MakePlan(true);
  // Written after the first window was made. The file is looked up for each new window, so the
  // second gets its sheets while the first keeps the standard ones.
  ASSERT_TRUE(WriteTitledWorkspace(context_.Context(), folder_.path() / "DefaultViews.views", "From the file"));
  CQuelTabView* added = OpenNewWindow(*plan);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Titles(*added), (std::vector<std::string>{"From the file", "Default Gantt 2"}));
  EXPECT_EQ(Titles(*GetPlanWorkspaces(*plan)->Window(0)), (std::vector<std::string>{"Default Gantt", "Default Gantt 2"}));
}

TEST_F(PlanWorkspacesTest, BothWindowsAreSavedWithThePlanAndOpenAgainInOrder) {
  auto plan = MakePlan(true);
  CQuelTabView* added = OpenNewWindow(*plan);
  added->GetTabWnd(1)->m_strTitle = "Second window";
  // The other window's tab is left alone. The active tab is stored with its window, so window 1
  // has to come back with tab 1.
  added->SetActiveTab(1);
  auto reopened = Open(Save(*plan, "two.plan"), true);
  ASSERT_NE(reopened, nullptr);
  const PlanWorkspaces& windows = *GetPlanWorkspaces(*reopened);
  ASSERT_EQ(windows.CountWindows(), 2);
  EXPECT_EQ(Titles(*windows.Window(0)), (std::vector<std::string>{"Default Gantt", "Default Gantt 2"}));
  EXPECT_EQ(Titles(*windows.Window(1)), (std::vector<std::string>{"Default Gantt", "Second window"}));
  EXPECT_EQ(windows.Window(1)->GetActiveTab(), 1);
}

TEST_F(PlanWorkspacesTest, OneOfSeveralWindowsClosesAloneAndTheLastOneStays) {
  auto plan = MakePlan(true);
  PlanWorkspaces& windows = *GetPlanWorkspaces(*plan);
  CQuelTabView* first = windows.Window(0);
  CQuelTabView* added = OpenNewWindow(*plan);
  std::vector<const CQuelTabView*> told;
  // Records the address of a window about to go. The list is used for comparing addresses, not for
  // reaching the window afterwards.
  windows.SetRemovingCallback([&](CQuelTabView& going) { told.push_back(&going); });
  windows.SetActiveWindow(added);
  auto other = MakePlan(true);
  // Refused because the window belongs to another plan; null is refused in the same way, and
  // neither reaches the callback.
  EXPECT_FALSE(windows.RemoveWindow(GetPlanWorkspaces(*other)->Window(0)));
  EXPECT_FALSE(windows.RemoveWindow(nullptr));
  EXPECT_TRUE(windows.RemoveWindow(added));
  EXPECT_EQ(told, (std::vector<const CQuelTabView*>{added}));
  ASSERT_EQ(windows.CountWindows(), 1);
  // The closed window was the active one, so the choice falls back to the remaining window and not
  // to a pointer that is gone.
  EXPECT_EQ(windows.ActiveWindow(), first);
  EXPECT_EQ(plan->GetViews().size(), 3u);
  // The last window is refused before the callback runs, which is why `told` still has one entry.
  EXPECT_FALSE(windows.RemoveWindow(first));
  EXPECT_EQ(windows.CountWindows(), 1);
  EXPECT_EQ(told.size(), 1u);
}

TEST_F(PlanWorkspacesTest, AWorkspaceOpenedWithoutReplaceComesInAWindowOfItsOwnAndUndoTakesItAway) {
  auto plan = MakePlan(true);
  PlanWorkspaces& windows = *GetPlanWorkspaces(*plan);
  const fs::path file = folder_.path() / "Mine.WKSPC";
  ASSERT_TRUE(WriteTitledWorkspace(context_.Context(), file, "From the file"));
  std::vector<const CQuelTabView*> added;
  windows.SetAddedCallback([&](CQuelTabView& window) { added.push_back(&window); });
  // Nothing but the path is set, so the request keeps its default of not replacing the window it
  // was started from.
  ArrangementLoadRequest request;
  request.path = file;
  ASSERT_TRUE(LoadArrangementFile(*windows.Window(0), request));
  ASSERT_EQ(windows.CountWindows(), 2);
  EXPECT_EQ(added, (std::vector<const CQuelTabView*>{windows.Window(1)}));
  EXPECT_EQ(Titles(*windows.Window(0)), (std::vector<std::string>{"Default Gantt", "Default Gantt 2"}));
  EXPECT_EQ(Titles(*windows.Window(1)), (std::vector<std::string>{"From the file", "Default Gantt 2"}));
  EXPECT_TRUE(plan->IsModified());
  EXPECT_EQ(plan->OnUpdateUndo().text, "Undo Open Workspace\tCtrl+Z");
  // Undo takes the whole window away, and redo builds it again from the recorded state. The checks
  // therefore compare titles rather than window pointers.
  plan->OnUndo();
  ASSERT_EQ(windows.CountWindows(), 1);
  EXPECT_EQ(Titles(*windows.Window(0)), (std::vector<std::string>{"Default Gantt", "Default Gantt 2"}));
  plan->OnRedo();
  ASSERT_EQ(windows.CountWindows(), 2);
  EXPECT_EQ(Titles(*windows.Window(1)), (std::vector<std::string>{"From the file", "Default Gantt 2"}));
}

// A store that holds no windows and counts what is asked of it.
class NoWindowsStore final : public IPlanViewsStore {
 public:
  int CountWindows() const override { return 0; }
  void StoreWindow(int, CArchive&, int) override {}
  // Counting the calls shows whether a replay reached the store at all, not just what it returned.
  void LoadWindows(int, CArchive&, int) override { ++loads; }
  int loads = 0;
};

TEST_F(PlanWorkspacesTest, AWorkspacesRecordReplayedAfterThePlansWindowsWentFailsAndChangesNothing) {
  auto plan = MakePlan(true);
  // Created before the window is opened, so it holds the state with one window; SaveAfterState
  // then adds the state with two. Called in another order, undo and redo would have nothing to
  // tell apart.
  CUndoWorkspaces record(*plan);
  OpenNewWindow(*plan);
  record.SaveAfterState();
  EXPECT_TRUE(record.Undo());
  EXPECT_EQ(GetPlanWorkspaces(*plan)->CountWindows(), 1);
  auto store = std::make_unique<NoWindowsStore>();
  // Taken before the move, because the plan owns the store afterwards and `store` is then empty.
  NoWindowsStore& held = *store;
  plan->SetPlanViews(std::move(store));
  EXPECT_FALSE(record.Redo());
  EXPECT_FALSE(record.Undo());
  // Both replays have to give up before loading: the store now in the plan is no PlanWorkspaces,
  // so there are no windows the recorded state could go back into.
  EXPECT_EQ(held.loads, 0);
}

}  // namespace
}  // namespace quel
