/*
 * Saves sheets, views and whole workspaces to files in a temporary user folder and loads them back
 * into a plan's window through the selector, the recent views menu or a direct load request.
 * Scripted dialogs stand between the test and the real selection and save models, so folder lookup
 * and file naming run as they would for a user. A successful load is expected to add one undo step
 * and mark the plan modified. A cancelled or failed one must leave titles, panes, undo list and
 * modified flag as they were, which is why the tests check these together.
 */
#include "views/common/arrangement_definitions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/definitions/definition_dialogs.h"
#include "document/definitions/definition_save_model.h"
#include "document/definitions/definition_selector_model.h"
#include "document/editing/undo/undo_list.h"
#include "document/files/native/native_file_header.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/common/tab_titles.h"
#include "views/common/arrangement_undo.h"
#include "views/common/arrangement_files.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/recent_views.h"
#include "views/common/view_base.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

constexpr int kBarchart = static_cast<int>(StoredViewKind::Barchart);
constexpr int kResourceGraph = static_cast<int>(StoredViewKind::ResourceGraph);

// The dialogs answered as a user would: the selector picks the named entry
// (and ticks the box when asked), the save dialog takes the typed name.
// An empty name cancels.
class ScriptedDefinitionDialogs final : public IDefinitionDialogs {
 public:
  explicit ScriptedDefinitionDialogs(ApplicationContext& context) : context_(context) {}

  // The type is recorded before anything can cancel, so a test can check which selector was asked
  // for even when no choice comes back. The rows exist only after Open(), hence the search for the
  // name comes after it.
  std::optional<Choice> SelectDefinition(int type, bool offerNewSheet) override {
    selected.push_back(type);
    CDocFileSelectorModel model(context_, type);
    model.SetShowBox(offerNewSheet);
    model.Open();
    for (int row = 0; row < model.GetRowCount(); ++row)
      if (model.GetRow(row).GetName() == pick) model.SelectRow(row);
    // An empty pick returns before Ok() is called, as a cancelled dialog would. Otherwise Ok()
    // receives the state of the box and may still refuse, which also ends in no choice.
    if (pick.empty() || !model.Ok(tick)) return std::nullopt;
    return Choice{model.GetSelectedPath(), model.GetCheckResult()};
  }

  // Goes through the real save model, so the folder and extension of the returned path come from
  // the model: a sheet named "Phase" ends up as Phase.Sheet in the user folder. An empty name, or
  // a Save() that fails, counts as cancelled.
  std::optional<fs::path> NameDefinition(int type) override {
    named.push_back(type);
    CDocFileSaveModel model(context_, type);
    model.Open();
    model.SetName(name);
    if (name.empty() || !model.Save()) return std::nullopt;
    return model.GetDefinitionPath();
  }

  std::string pick;
  bool tick = false;
  std::string name;
  std::vector<int> selected;
  std::vector<int> named;

 private:
  ApplicationContext& context_;
};

std::vector<int> DefinedPaneKinds(const CQuelSplitterView& sheet) {
  std::vector<int> kinds;
  for (int row = 0; row < sheet.GetPaneCount(); ++row) kinds.push_back(sheet.GetPane(row)->GetViewType());
  return kinds;
}

const std::vector<std::string> kDefaultArrangementTitles{"Default Gantt", "Default Gantt 2"};

// A new plan with its default window and a user library folder.
class ArrangementDefinitionsTest : public ::testing::Test {
 protected:
  // The folders are created and entered in the options before the plan is made, so definitions are
  // saved and searched inside the temporary folder. Clearing the modified flag comes last, because
  // tests read it to see whether a load changed the plan.
  void SetUp() override {
    fs::create_directories(User());
    context_.Context().options.otherPath = User().string();
    context_.Context().options.globalOthersPath = (folders_.path() / "shared").string();
    fs::create_directories(folders_.path() / "shared");
    plan_ = context_.MakeNewPlan();
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), ViewFactory()));
    window_ = GetPlanWorkspaces(*plan_)->Window(0);
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(window_->SetActiveTab(0));
    plan_->SetModifiedFlag(false);
  }
  fs::path User() const { return folders_.path() / "user"; }
  CQuelSplitterView& Sheet(int tab) const { return *window_->GetTabWnd(tab); }
  // Works on the sheet that is active at the moment, so after a load that switched tabs the same
  // row number means a pane of the new sheet.
  void ActivatePane(int row) const { window_->SetFrameActiveView(window_->GetActiveSheet()->GetPane(row), false); }
  std::string UndoText() const { return plan_->OnUpdateUndo().text; }
  // Saves what the kind names under the name.
  void Save(int kind, const std::string& name) {
    dialogs_.name = name;
    SaveDefinition(*window_, kind, dialogs_);
  }
  // Sets both dialog answers on every call, so a tick from an earlier Open() does not carry over
  // into the next one.
  void Open(int kind, const std::string& pick, bool replace, bool tick = false) {
    dialogs_.pick = pick;
    dialogs_.tick = tick;
    OpenDefinition(*window_, kind, replace, dialogs_);
  }

  // The order of the members matters. dialogs_ keeps a reference to the context of context_ and is
  // initialised from it, so it must follow it. Destruction runs the other way round, so the plan
  // goes first and the temporary folder last.
  TempDir folders_;
  DocumentTestContext context_;
  ScriptedDefinitionDialogs dialogs_{context_.Context()};
  std::unique_ptr<CBrenmoDoc> plan_;
  CQuelTabView* window_ = nullptr;
};

TEST_F(ArrangementDefinitionsTest, ASavedSheetIsInsertedAsANewLastTabAndUndone) {
  Save(DocTypeSheet, "Phase");
  ASSERT_TRUE(fs::exists(User() / "Phase.Sheet"));
  EXPECT_EQ(dialogs_.named, std::vector<int>{DocTypeSheet});
  EXPECT_FALSE(plan_->OnUpdateUndo().enabled);  // saving changes nothing

  // The file was saved from tab 0, and tab 1 is active when it is loaded. The third title "Default
  // Gantt" therefore comes from the file and not from the sheet that happens to be active.
  window_->SetActiveTab(1);
  Open(DocTypeSheet, "Phase", false);
  EXPECT_EQ(Titles(*window_), (std::vector<std::string>{"Default Gantt", "Default Gantt 2", "Default Gantt"}));
  EXPECT_EQ(window_->GetActiveTab(), 2);
  EXPECT_EQ(DefinedPaneKinds(Sheet(2)), (std::vector<int>{kBarchart, kResourceGraph}));
  // The inserted sheet takes over the frame's active view too, so the next view command works on
  // its first pane and not on a pane of the tab left behind.
  EXPECT_EQ(window_->GetFrameActiveView(), Sheet(2).GetPane(0));
  EXPECT_TRUE(plan_->IsModified());
  EXPECT_EQ(UndoText(), "Undo Insert Sheet\tCtrl+Z");

  plan_->OnUndo();
  EXPECT_EQ(Titles(*window_), kDefaultArrangementTitles);
  plan_->OnRedo();
  EXPECT_EQ(Titles(*window_).size(), 3u);
}

TEST_F(ArrangementDefinitionsTest, ASavedViewReplacesTheActiveViewAndIsUndone) {
  ActivatePane(0);
  // The definition kind follows the active pane, here the barchart in row 0. The same call gives
  // the resource graph kind once row 1 is active, and Save() uses it to pick the extension.
  EXPECT_EQ(ActiveViewDefinitionKind(*window_), DocTypeGanttView);
  Save(ActiveViewDefinitionKind(*window_), "Phase 1");
  ASSERT_TRUE(fs::exists(User() / "Phase 1.gantt"));

  ActivatePane(1);
  EXPECT_EQ(ActiveViewDefinitionKind(*window_), DocTypeResGraphView);
  // The selector is opened for views of any kind, so a saved barchart can take the place of the
  // resource graph. The kind of the replaced pane puts no limit on the file.
  Open(DocTypeAnyView, "Phase 1", true);
  EXPECT_EQ(dialogs_.selected, std::vector<int>{DocTypeAnyView});
  EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kBarchart, kBarchart}));
  EXPECT_EQ(window_->GetFrameActiveView(), Sheet(0).GetPane(1));
  EXPECT_EQ(UndoText(), "Undo Replace View\tCtrl+Z");
  // Brings the resource graph back, so that the insertion below starts from two panes again and
  // has to end with three.
  plan_->OnUndo();
  EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kBarchart, kResourceGraph}));

  // Inserted below the last pane.
  Open(DocTypeAnyView, "Phase 1", false);
  EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kBarchart, kResourceGraph, kBarchart}));
  EXPECT_EQ(UndoText(), "Undo Insert View\tCtrl+Z");
}

TEST_F(ArrangementDefinitionsTest, AViewTickedAsNewSheetGetsATabNamedAfterItsFile) {
  ActivatePane(0);
  Save(DocTypeGanttView, "Phase 1");
  // The last argument ticks the box for a new sheet. A view file has no sheet around it, so the
  // tab takes its title from the file name without the extension: "Phase 1.gantt" gives "Phase 1".
  Open(DocTypeAnyView, "Phase 1", false, true);
  EXPECT_EQ(Titles(*window_), (std::vector<std::string>{"Default Gantt", "Default Gantt 2", "Phase 1"}));
  EXPECT_EQ(DefinedPaneKinds(Sheet(2)), std::vector<int>{kBarchart});
  EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kBarchart, kResourceGraph}));
  EXPECT_EQ(window_->GetActiveTab(), 2);
  // The step keeps the text of a view insertion although a whole tab was added, and a single undo
  // takes the tab away again.
  EXPECT_EQ(UndoText(), "Undo Insert View\tCtrl+Z");
  plan_->OnUndo();
  EXPECT_EQ(Titles(*window_), kDefaultArrangementTitles);
}

TEST_F(ArrangementDefinitionsTest, ASelectedWorkspaceReplacesTheSheetsAndIsUndone) {
  Save(DocTypeWorkspace, "Standard");
  ASSERT_TRUE(fs::exists(User() / "Standard.WkSpc"));
  // Changes the window directly, without a command, so no undo step is made. The window now holds
  // one sheet called "Only", clearly different from the two in the file, and the cleared flag
  // leaves IsModified() to report on the load alone.
  window_->RemoveSheet(1);
  Sheet(0).SetSheetTitle("Only");
  plan_->SetModifiedFlag(false);

  Open(DocTypeWorkspace, "Standard", true);
  EXPECT_EQ(Titles(*window_), kDefaultArrangementTitles);
  EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kBarchart, kResourceGraph}));
  EXPECT_TRUE(plan_->IsModified());
  EXPECT_EQ(UndoText(), "Undo Replace Workspace\tCtrl+Z");
  plan_->OnUndo();
  EXPECT_EQ(Titles(*window_), std::vector<std::string>{"Only"});
  plan_->OnRedo();
  EXPECT_EQ(Titles(*window_), kDefaultArrangementTitles);
}

// The workspace step restores the same window, so the steps before it
// still find their sheets.
TEST_F(ArrangementDefinitionsTest, EarlierStepsUndoAfterAnUndoneWorkspace) {
  Save(DocTypeWorkspace, "Standard");
  ActivatePane(0);
  // The record takes the state before the change when it is constructed and the state after it in
  // SaveAfterState(), so the move has to stand between the two. AddUndo() then takes ownership of
  // the finished record.
  auto record = std::make_unique<CUndoSheet>(Sheet(0), "Move View Down");
  Sheet(0).MovePaneDown(Sheet(0).GetPane(0));
  record->SaveAfterState();
  plan_->AddUndo(std::move(record));
  // The pane order of sheet 0 goes from barchart first to resource graph first by the move, and
  // back to barchart first by the workspace. The first undo must bring the moved order back, and
  // the second the original one.
  Open(DocTypeWorkspace, "Standard", true);
  EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kBarchart, kResourceGraph}));
  plan_->OnUndo();
  EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kResourceGraph, kBarchart}));
  EXPECT_EQ(UndoText(), "Undo Move View Down\tCtrl+Z");
  plan_->OnUndo();
  EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kBarchart, kResourceGraph}));
}

TEST_F(ArrangementDefinitionsTest, CancelInEitherDialogChangesNothing) {
  // An empty name makes the scripted dialogs cancel, once for saving and once for each kind of
  // opening. The user folder must stay empty as well, since a cancelled save may not leave a file
  // behind.
  Save(DocTypeSheet, "");
  Open(DocTypeSheet, "", false);
  Open(DocTypeWorkspace, "", true);
  EXPECT_TRUE(fs::is_empty(User()));
  EXPECT_EQ(Titles(*window_), kDefaultArrangementTitles);
  EXPECT_FALSE(plan_->OnUpdateUndo().enabled);
  EXPECT_FALSE(plan_->IsModified());
}

TEST_F(ArrangementDefinitionsTest, ADamagedOrWrongFileIsShownAndLeavesTheWindowAsItWas) {
  Save(DocTypeSheet, "Phase");
  Save(DocTypeWorkspace, "Standard");
  std::ostringstream read;
  // Read in binary mode, so the bytes that are cut and written back match the file exactly on
  // platforms that translate line ends.
  read << std::ifstream(User() / "Phase.Sheet", std::ios::binary).rdbuf();
  const std::string bytes = read.str();
  // Cut inside the second pane's settings.
  std::ofstream(User() / "Cut.Sheet", std::ios::binary) << bytes.substr(0, bytes.size() - 40);
  // A workspace file under a sheet's name.
  fs::copy_file(User() / "Standard.WkSpc", User() / "Wrong.Sheet");

  for (const char* name : {"Cut", "Wrong"}) {
    SCOPED_TRACE(name);
    // Counted anew for each file, because messages pile up in the prompt: each failed load has to
    // add exactly one to those already shown.
    const std::size_t shown = context_.Prompt().Shown().size();
    Open(DocTypeSheet, name, false);
    EXPECT_EQ(context_.Prompt().Shown().size(), shown + 1);
    EXPECT_EQ(Titles(*window_), kDefaultArrangementTitles);
    EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kBarchart, kResourceGraph}));
    EXPECT_FALSE(plan_->OnUpdateUndo().enabled);
    EXPECT_FALSE(plan_->IsModified());
  }
}

// Every file kind, cut at every length past its header, and loaded every
// way it can be: each cut is shown or read whole, never half-applied.
TEST_F(ArrangementDefinitionsTest, AFileCutAnywhereLeavesTheWindowAsItWas) {
  ActivatePane(0);
  Save(DocTypeGanttView, "View");
  Save(DocTypeSheet, "Phase");
  Save(DocTypeWorkspace, "Standard");
  // Returns the whole file as bytes, so every shortened copy is taken from the intact original and
  // not from the previous cut.
  const auto read = [this](const char* name) {
    std::ostringstream bytes;
    bytes << std::ifstream(User() / name, std::ios::binary).rdbuf();
    return bytes.str();
  };
  struct Case {
    const char* file;
    int type;
    bool replace;
  };
  // The same view file is loaded in three ways: in place of the active view, as an additional
  // pane, and as a sheet of its own. Sheets are inserted and the workspace replaces, so both kinds
  // of change are tried with incomplete input.
  for (const Case& c : {Case{"View.gantt", DocTypeGanttView, true}, Case{"View.gantt", DocTypeGanttView, false},
                        Case{"View.gantt", DocTypeSheet, false}, Case{"Phase.Sheet", DocTypeSheet, false},
                        Case{"Standard.WkSpc", DocTypeWorkspace, true}}) {
    const std::string bytes = read(c.file);
    // The shortened copy keeps the extension of its source, so its name and its contents still
    // agree and the missing bytes are the only fault.
    const fs::path cut = User() / ("Cut" + fs::path(c.file).extension().string());
    // Grows one byte at a time from 16 up to one byte less than the whole file, so the intact file
    // itself is not among the cases.
    for (std::size_t size = 16; size < bytes.size(); ++size) {
      SCOPED_TRACE(std::string(c.file) + " as " + std::to_string(c.type) + " cut to " + std::to_string(size));
      std::ofstream(cut, std::ios::binary | std::ios::trunc) << bytes.substr(0, size);
      // Done again for every size, since an earlier load that succeeded may have moved the active
      // view, and a replacing load acts on the active pane.
      ActivatePane(0);
      ArrangementLoadRequest request;
      request.path = cut;
      request.type = c.type;
      request.replace = c.replace;
      // A cut file may be refused or may still load. When it is refused, nothing at all may have
      // changed, including the second sheet, the undo list and the modified flag.
      if (!LoadArrangementFile(*window_, request)) {
        EXPECT_EQ(Titles(*window_), kDefaultArrangementTitles);
        EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kBarchart, kResourceGraph}));
        EXPECT_EQ(DefinedPaneKinds(Sheet(1)), std::vector<int>{kBarchart});
        EXPECT_FALSE(plan_->OnUpdateUndo().enabled);
        EXPECT_FALSE(plan_->IsModified());
        // Leaves at the first size that fails. The loop runs through nearly every length of five
        // files, and the later sizes would mostly repeat the same failure.
        if (HasFailure()) return;
        continue;
      }
      // Read whole: its undo step gives the window back.
      plan_->OnUndo();
      EXPECT_EQ(Titles(*window_), kDefaultArrangementTitles);
      EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kBarchart, kResourceGraph}));
      // Drops what the undone load left in the list and resets the flag after it, because the
      // checks for the next refused size expect an empty undo list and an unmodified plan.
      plan_->ClearUndoList();
      plan_->SetModifiedFlag(false);
      if (HasFailure()) return;
    }
  }
}

TEST_F(ArrangementDefinitionsTest, AFileOlderThanTheVersion7FormatIsRefusedWithItsMessage) {
  CArchive archive = CArchive::ForStoring();
  // The header names the right type for the extension, so only its version, 6, can be the reason
  // for the refusal.
  NativeFileHeader header{1, DocTypeSheet, 6};
  SerializeFileHeader(header, archive);
  std::ofstream(User() / "Old.Sheet", std::ios::binary) << archive.TakeBuffer();
  Open(DocTypeSheet, "Old", false);
  // rfind with position 0 returns 0 only if the message begins with this text, so whatever follows
  // the first sentence is left open.
  EXPECT_EQ(context_.Prompt().Shown().back().text.rfind("The file you are trying to open is earlier than version 4.2.", 0),
            0u);
  EXPECT_EQ(Titles(*window_), kDefaultArrangementTitles);
  EXPECT_FALSE(plan_->OnUpdateUndo().enabled);
}

TEST_F(ArrangementDefinitionsTest, ADamagedVersion7FileIsToldByNameAndChangesNothing) {
  for (const char* file : {"Old7.gantt", "Old7.Sheet", "Old7.WkSpc"}) {
    SCOPED_TRACE(file);
    // The type put in the header is derived from the file name, so the two agree and the failure
    // has to come from the contents after the header.
    const int type = ArrangementTypeOfExtension(file);
    CArchive archive = CArchive::ForStoring();
    NativeFileHeader header{1, type, 7};
    SerializeFileHeader(header, archive);
    // A well-formed version 7 header followed by 64 zero bytes: the load gets past the header and
    // fails in the data.
    std::ofstream(User() / file, std::ios::binary) << archive.TakeBuffer() << std::string(64, '\0');
    ArrangementLoadRequest request;
    request.path = User() / file;
    request.replace = true;
    // The request asks for an entry in the recent views. The check after the loop shows that a
    // load that fails does not get one.
    request.recent = true;
    EXPECT_FALSE(LoadArrangementFile(*window_, request));
    EXPECT_NE(context_.Prompt().Shown().back().text.find((User() / file).string()), std::string::npos);
    EXPECT_EQ(Titles(*window_), kDefaultArrangementTitles);
    EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kBarchart, kResourceGraph}));
    EXPECT_FALSE(plan_->OnUpdateUndo().enabled);
    EXPECT_FALSE(plan_->IsModified());
  }
  EXPECT_EQ(RecentViewMenuText(context_.Context(), kRecentViewFirstCommand), "");
}

TEST_F(ArrangementDefinitionsTest, SavedAndOpenedViewsGoToTheRecentViewsAndOneReplacesTheActiveView) {
  EXPECT_FALSE(HasStoredViewDefinitions(context_.Context()));
  ActivatePane(0);
  Save(DocTypeGanttView, "Phase 1");
  EXPECT_TRUE(HasStoredViewDefinitions(context_.Context()));
  Save(DocTypeSheet, "Whole");  // not a view: not listed
  ActivatePane(1);
  Save(DocTypeResGraphView, "Load");
  // The newest file stands first: "Load" was saved after "Phase 1", and the sheet saved between
  // them takes no place in the list.
  EXPECT_EQ(RecentViewMenuText(context_.Context(), kRecentViewFirstCommand), "Load.resGraph");
  EXPECT_EQ(RecentViewMenuText(context_.Context(), kRecentViewFirstCommand + 1), "Phase 1.gantt");
  EXPECT_EQ(RecentViewMenuText(context_.Context(), kRecentViewFirstCommand + 2), "");

  // Opening through the selector puts it first again, listed once.
  Open(DocTypeAnyView, "Phase 1", false);
  const std::vector<RecentViewEntry> entries = ReadRecentViews(context_.Context());
  EXPECT_EQ(entries[0], (RecentViewEntry{"Phase 1.gantt", User().string()}));
  EXPECT_EQ(entries[1], (RecentViewEntry{"Load.resGraph", User().string()}));
  EXPECT_EQ(entries[2], RecentViewEntry{});
  // Takes the inserted pane out again but leaves the recent list alone, so "Phase 1" is still
  // behind the first command in the steps that follow.
  plan_->OnUndo();

  // No: nothing changes.
  ActivatePane(1);
  // The answer must be waiting before the call, because OpenRecentView() asks before it replaces
  // anything. Each scripted answer serves one question, so the later calls script their own.
  context_.Prompt().Script(PromptResult::No);
  EXPECT_FALSE(OpenRecentView(*window_, kRecentViewFirstCommand));
  EXPECT_EQ(context_.Prompt().Shown().back().text, "Are you sure you want to replace the active view?");
  EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kBarchart, kResourceGraph}));

  // Yes: the barchart file replaces the active resource graph, one step.
  context_.Prompt().Script(PromptResult::Yes);
  EXPECT_TRUE(OpenRecentView(*window_, kRecentViewFirstCommand));
  EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kBarchart, kBarchart}));
  EXPECT_EQ(UndoText(), "Undo Replace View\tCtrl+Z");
  plan_->OnUndo();
  EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kBarchart, kResourceGraph}));

  // A file gone since: shown, nothing changed.
  fs::remove(User() / "Phase 1.gantt");
  const std::size_t shown = context_.Prompt().Shown().size();
  context_.Prompt().Script(PromptResult::Yes);
  EXPECT_FALSE(OpenRecentView(*window_, kRecentViewFirstCommand));
  // Two more messages: the question whether to replace the active view, answered with Yes, and
  // then the report that the file could not be loaded.
  EXPECT_EQ(context_.Prompt().Shown().size(), shown + 2);
  EXPECT_EQ(DefinedPaneKinds(Sheet(0)), (std::vector<int>{kBarchart, kResourceGraph}));
  // An entry without a file and a command of no entry do nothing.
  EXPECT_FALSE(OpenRecentView(*window_, kRecentViewFirstCommand + 5));
  EXPECT_FALSE(OpenRecentView(*window_, kRecentViewFirstCommand + kRecentViewMenuEntries));
  // The count has not moved since the missing file, so neither of the two calls above got as far
  // as asking.
  EXPECT_EQ(context_.Prompt().Shown().size(), shown + 2);
}

TEST_F(ArrangementDefinitionsTest, FileTypesFollowTheExtensionIgnoringCase) {
  struct Case {
    const char* file;
    int type;
  };
  // Case is ignored, but the dot is needed: "a.GANTT" is a barchart view, while "gantt" has no
  // extension and gives 0, as does an extension that belongs to no arrangement.
  for (const Case& c : {Case{"a.GANTT", DocTypeGanttView}, Case{"a.resgraph", DocTypeResGraphView},
                        Case{"a.resSheet", DocTypeResSheetView}, Case{"a.pertNetwork", DocTypePertView},
                        Case{"a.sheet", DocTypeSheet}, Case{"a.wkspc", DocTypeWorkspace}, Case{"a.flt", 0},
                        Case{"gantt", 0}})
    EXPECT_EQ(ArrangementTypeOfExtension(c.file), c.type) << c.file;
}

TEST_F(ArrangementDefinitionsTest, InsertViewIsRefusedOnAFullSheet) {
  EXPECT_TRUE(CanInsertView(*window_));
  ActivatePane(0);
  Save(DocTypeGanttView, "Phase 1");
  // The sheet starts with two panes, so three insertions bring it to five, the number at which
  // CanInsertView() turns false.
  for (int i = 0; i < 3; ++i) Open(DocTypeAnyView, "Phase 1", false);
  EXPECT_EQ(Sheet(0).GetPaneCount(), 5);
  EXPECT_FALSE(CanInsertView(*window_));
  // The selection itself goes through as before, yet the pane count stays at five: the limit also
  // holds when the command is called without asking CanInsertView() first.
  Open(DocTypeAnyView, "Phase 1", false);
  EXPECT_EQ(Sheet(0).GetPaneCount(), 5);
  // On a sheet of its own it still goes in.
  Open(DocTypeAnyView, "Phase 1", false, true);
  // The ticked box sends the view to a new sheet, so the full one is no obstacle: two tabs become
  // three.
  EXPECT_EQ(window_->GetTabsNum(), 3);
}

}  // namespace
}  // namespace quel
