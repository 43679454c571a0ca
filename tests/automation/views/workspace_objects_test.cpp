// The plan's windows, their sheets and the sheets' panes from a script,
// over the view layer's windows of the sample plan: lookups, removals of the
// last one, tab moves, sheet, view and workspace files and the automatic
// refresh.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "document/files/native/native_file_header.h"
#include "platform/automation/enum_variant.h"
#include "tests/automation/views/view_plan_fixture.h"
#include "views/common/arrangement_files.h"

namespace quel {
namespace {

// Counts the update notices of its plan, as a view hears them.
class HintCounter final : public IDocumentView {
 public:
  // Counts by hint number. Indexing the map creates a missing entry as 0, so a test can read a
  // hint that was never sent.
  void OnUpdate(IDocumentView*, int hint, const CUpdateHintObject*) override { ++hints[hint]; }
  std::map<int, int> hints;
};

// The tests change windows, sheets and panes through script objects and check the result on the
// view layer's own window. Script positions count from 1, tabs and panes from 0, so Sheet(2) is
// tab 1.
class WorkspaceObjectsTest : public ViewPlanAutomationTest {
 protected:
  void SetUp() override {
    ViewPlanAutomationTest::SetUp();
    workspaces_ = Object(*plan_, "Workspaces");
    sheets_ = Object(*Object(*workspaces_, "Item", {Variant::I4(1)}), "Sheets");
    // The tests rely on this layout: a first sheet with two panes and a second with one. It is
    // asserted here so that a changed default window fails at once and not in the middle of a
    // test.
    ASSERT_EQ(Window().GetTabsNum(), 2) << "the default window's two sheets";
  }
  void TearDown() override {
    // One assignment releases both collections, before the base takes the plan and its windows
    // down.
    sheets_ = workspaces_ = Ref<Dispatch>();
    ViewPlanAutomationTest::TearDown();
  }
  int Count(Dispatch& collection) { return static_cast<int>(Get(collection, "Count").value.IntValue()); }
  // The sheet is fetched by its present position on each call. A test that wants to follow one
  // sheet through a move keeps the returned object instead.
  Ref<Dispatch> Sheet(int position) { return Object(*sheets_, "Item", {Variant::I4(position)}); }
  std::string Name(Dispatch& sheet) { return Get(sheet, "Name").value.TextValue(); }
  std::string Path(const std::string& name) { return (folder_ / name).string(); }
  // A view file of the kind of the window's active view, as the program's
  // own command writes it.
  std::string SavedView(int tab, int pane, int type, const std::string& name) {
    // The file is written from the window's active view, so the tab and then the pane are made
    // active first; without that, another view would be saved. The tab stays active afterwards,
    // which later steps of a test have to expect.
    Window().SetActiveTab(tab);
    Window().SetFrameActiveView(Window().GetTabWnd(tab)->GetPane(pane), false);
    // A check that does not stop the test, because the fatal form cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(SaveArrangementFile(Window(), Path(name), type, false));
    return Path(name);
  }

  Ref<Dispatch> workspaces_;
  Ref<Dispatch> sheets_;
};

TEST_F(WorkspaceObjectsTest, SheetsAreFoundByExactNameOrPositionAndWorkspacesByPositionOnly) {
  const std::string first = Window().GetTabLabel(0);
  const Ref<Dispatch> byName = Object(*sheets_, "Item", {Variant::Text(first)});
  EXPECT_EQ(Name(*byName), first);
  std::string otherCase = first;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold.
  for (char& c : otherCase) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A label without small letters would stay the same in capitals, and the lookup below would
  // rightly find it; this keeps the check meaningful.
  ASSERT_NE(otherCase, first);
  EXPECT_EQ(ErrorNumber(Get(*sheets_, "Item", {Variant::Text(otherCase)})), 5000);
  // The text "1" is not taken as position 1, although there is a first workspace.
  EXPECT_EQ(ErrorNumber(Get(*workspaces_, "Item", {Variant::Text("1")})), 5000);
  EXPECT_EQ(ErrorNumber(Get(*workspaces_, "Item", {Variant::I4(2)})), 5000);
  EXPECT_EQ(Count(*workspaces_), 1);
}

TEST_F(WorkspaceObjectsTest, TheLastSheetAndTheLastWindowStay) {
  const Ref<Dispatch> workspace = Object(*workspaces_, "Item", {Variant::I4(1)});
  const InvokeResult lastWindow = Call(*workspaces_, "Remove", {Variant::I4(1)});
  EXPECT_EQ(ErrorNumber(lastWindow), 6661);
  EXPECT_EQ(Description(lastWindow), "Error - There must be one or more Workspaces open.");
  EXPECT_EQ(Windows().CountWindows(), 1);
  // With two sheets the first removal is allowed, and it makes the remaining sheet the last one,
  // which the next call may not remove.
  ASSERT_EQ(Call(*sheets_, "Remove", {Variant::I4(2)}).hr, S_OK);
  EXPECT_TRUE(Document().IsModified()) << "the plan file keeps its sheets";
  const InvokeResult lastSheet = Call(*sheets_, "Remove", {Variant::I4(1)});
  EXPECT_EQ(ErrorNumber(lastSheet), 7001);
  EXPECT_EQ(Description(lastSheet), "Error - There must be one or more Sheets open.");
  EXPECT_EQ(Window().GetTabsNum(), 1);
  EXPECT_EQ(Count(*sheets_), 1);
}

TEST_F(WorkspaceObjectsTest, TabMovesAtTheEndsChangeNothingAndAMoveMarksThePlan) {
  const std::string first = Window().GetTabLabel(0);
  const std::string second = Window().GetTabLabel(1);
  // Cleared so that the moves at the two ends can be seen to leave the plan unmarked.
  Document().SetModifiedFlag(false);
  ASSERT_EQ(Call(*Sheet(1), "MoveLeft").hr, S_OK);
  ASSERT_EQ(Call(*Sheet(2), "MoveRight").hr, S_OK);
  EXPECT_EQ(Window().GetTabLabel(0), first);
  EXPECT_FALSE(Document().IsModified());
  // The object is taken before the move and asked for its name afterwards, when its sheet is at
  // position 2. It is bound to the sheet and not to the position.
  const Ref<Dispatch> moving = Sheet(1);
  ASSERT_EQ(Call(*moving, "MoveRight").hr, S_OK);
  EXPECT_EQ(Window().GetTabLabel(0), second);
  EXPECT_EQ(Window().GetTabLabel(1), first);
  EXPECT_TRUE(Document().IsModified()) << "the plan file keeps the tab order";
  EXPECT_EQ(Name(*moving), first) << "a Sheet follows its sheet";
}

TEST_F(WorkspaceObjectsTest, ASheetSavedAsANameWithoutExtensionWritesExactlyThatFile) {
  EXPECT_EQ(ErrorNumber(Call(*Sheet(1), "SaveAs", {Variant::Text("")})), 6700);
  ASSERT_EQ(Call(*Sheet(1), "SaveAs", {Variant::Text(Path("x"))}).hr, S_OK);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "x"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "x.Sheet"));
  // A folder that does not exist gives 6703, a failure to write.
  EXPECT_EQ(ErrorNumber(Call(*Sheet(1), "SaveAs", {Variant::Text(Path("no/such/folder/x"))})), 6703);
  // Read back as a sheet file in other letter case: a new last sheet.
  std::filesystem::copy_file(folder_ / "x", folder_ / "copy.SHEET");
  // The file gets an extension before it is loaded, since the extension decides how it is read;
  // capitals are accepted.
  const Ref<Dispatch> loaded = Object(*sheets_, "Load", {Variant::Text(Path("copy.SHEET"))});
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Window().GetTabsNum(), 3);
  // The sheet keeps the name it was saved with and not that of the file, "copy", even though the
  // window then shows two tabs with the same name.
  EXPECT_EQ(Name(*loaded), Window().GetTabLabel(0));
  // The new sheet is added at the end and becomes the active one: tab index 2 of three.
  EXPECT_EQ(Window().GetActiveTab(), 2);
}

TEST_F(WorkspaceObjectsTest, AViewFileBecomesASheetNamedAfterItWhateverItsFolders) {
  // The view saved is the single pane of the second sheet, a Gantt chart.
  const std::string gantt = SavedView(1, 0, DocTypeGanttView, "saved.gantt");
  std::filesystem::create_directories(folder_ / "plans" / "a.b");
  // The folder has a dot in its name and the extension is in capitals, so a title or extension cut
  // at the wrong dot would show in the checks below.
  std::filesystem::copy_file(gantt, folder_ / "plans" / "a.b" / "view.GANTT");
  const Ref<Dispatch> sheet = Object(*sheets_, "Load", {Variant::Text(Path("plans/a.b/view.GANTT"))});
  ASSERT_TRUE(sheet);
  // A view file carries no sheet name to restore, so the sheet is called after the file, without
  // folders and extension.
  EXPECT_EQ(Name(*sheet), "view");
  const Ref<Dispatch> views = Object(*sheet, "Views");
  ASSERT_EQ(Count(*views), 1);
  EXPECT_EQ(InterfaceName(*Object(*views, "Item", {Variant::I4(1)})), "_GanttChart");
  // The same rules hold for paths with backslashes, whatever platform the test runs on.
  EXPECT_EQ(ArrangementFileTitle("C:\\plans\\a.b\\view.GANTT"), "view");
  EXPECT_EQ(ArrangementTypeOfExtension("C:\\plans\\a.b\\view.GANTT"), DocTypeGanttView);
  EXPECT_EQ(ArrangementTypeOfExtension("plans/a.b/view"), 0) << "a dotted folder lends no extension";
}

TEST_F(WorkspaceObjectsTest, WrongKindsAndDamagedFilesLeaveTheWindowAsItWas) {
  const std::string workspace = Path("whole.WkSpc");
  // The workspace file serves twice: as a sound file of a kind that the Sheets collection does not
  // load, and as the source of a damaged one.
  ASSERT_EQ(Call(*Object(*workspaces_, "Item", {Variant::I4(1)}), "SaveAs", {Variant::Text(workspace)}).hr, S_OK);
  std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(workspace)), '\0');
  {
    // The stream is closed at the end of the block, before the file is used again; the writing
    // block below needs this even more, as its bytes must be on disk before the load.
    std::ifstream in(workspace, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // More than 64 bytes are demanded so that the first 40 are certain to be a cut file and not a
  // whole one.
  ASSERT_GT(bytes.size(), 64u);
  {
    std::ofstream out(folder_ / "cut.gantt", std::ios::binary);
    out.write(bytes.data(), 40);
  }
  // A wrong kind, a damaged file and a missing one give the same number and text, and none of them
  // leaves a half-made sheet in the window.
  for (const std::string& file : {workspace, Path("cut.gantt"), Path("missing.Sheet")}) {
    const InvokeResult refused = Call(*sheets_, "Load", {Variant::Text(file)});
    EXPECT_EQ(ErrorNumber(refused), 6702) << file;
    EXPECT_EQ(Description(refused), "Error - There is a problem loading the sheet.");
    EXPECT_EQ(Window().GetTabsNum(), 2) << file;
  }
  EXPECT_FALSE(context_.m_strLastError.empty()) << "the document's message became the last error";
  // The same damaged file fails with a different number here, because the Workspaces collection
  // reports its own loading error.
  const InvokeResult damaged = Call(*workspaces_, "Load", {Variant::Text(Path("cut.gantt"))});
  EXPECT_EQ(ErrorNumber(damaged), 5629);
  EXPECT_EQ(Description(damaged), "Error - There was an error loading the Workspace.");
  EXPECT_EQ(ErrorNumber(Call(*workspaces_, "Load", {Variant::Text("")})), 5629);
  EXPECT_EQ(Windows().CountWindows(), 1);
}

TEST_F(WorkspaceObjectsTest, AWorkspaceOpensAWindowAndAHeldOneFailsOnceItsWindowClosed) {
  const std::string file = Path("Review.WkSpc");
  ASSERT_EQ(Call(*Object(*workspaces_, "Item", {Variant::I4(1)}), "SaveAs", {Variant::Text(file)}).hr, S_OK);
  EXPECT_EQ(ErrorNumber(Call(*Object(*workspaces_, "Item", {Variant::I4(1)}), "SaveAs", {Variant::Text("")})), 6700);
  // Loading opens a second window beside the first and does not replace it.
  const Ref<Dispatch> opened = Object(*workspaces_, "Load", {Variant::Text(file)});
  ASSERT_TRUE(opened);
  EXPECT_EQ(Count(*workspaces_), 2);
  EXPECT_EQ(Windows().CountWindows(), 2);
  EXPECT_EQ(Count(*Object(*opened, "Sheets")), Window(1).GetTabsNum());
  const Ref<Dispatch> heldSheets = Object(*opened, "Sheets");
  // The objects are taken at each level, workspace, sheets and view, while the window is open, so
  // that each can be asked after it has closed.
  const Ref<Dispatch> heldChart = Object(*Object(*Object(*heldSheets, "Item", {Variant::I4(1)}), "Views"), "Item",
                                         {Variant::I4(1)});
  ASSERT_EQ(InterfaceName(*heldChart), "_GanttChart");
  ASSERT_EQ(Call(*workspaces_, "Remove", {Variant::I4(2)}).hr, S_OK);
  EXPECT_EQ(ErrorNumber(Call(*heldChart, "GetTaskRow", {Variant::Text("A1000")})), 6720)
      << "its view went with its window";
  EXPECT_EQ(Windows().CountWindows(), 1);
  // The workspace object answers 6680, its sheets 7000 and the view 6720: each class reports the
  // closed window with its own number. The refused save must not create a file, which is checked
  // last.
  const InvokeResult gone = Call(*opened, "SaveAs", {Variant::Text(Path("after.WkSpc"))});
  EXPECT_EQ(ErrorNumber(gone), 6680);
  EXPECT_EQ(Description(gone), "Error - This object doesn't belong to a valid Workspace.");
  EXPECT_EQ(ErrorNumber(Get(*heldSheets, "Count")), 7000);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "after.WkSpc"));
}

TEST_F(WorkspaceObjectsTest, PanesAreFoundByNumberAndTheLastPaneStays) {
  const Ref<Dispatch> views = Object(*Sheet(1), "Views");
  ASSERT_EQ(Count(*views), 2) << "a Gantt chart above a resource graph";
  EXPECT_EQ(ErrorNumber(Get(*views, "Item", {Variant::Text("1")})), 5000);
  const InvokeResult top = Get(*views, "Item", {Variant::I4(1)});
  ASSERT_EQ(top.hr, S_OK);
  EXPECT_EQ(top.value.Type(), VT_UNKNOWN);
  EXPECT_EQ(InterfaceName(*Object(*views, "Item", {Variant::I4(2)})), "_ResourceGraph");
  const Ref<Dispatch> walker(Get(*views, "_NewEnum").value.ObjectValue());
  std::vector<Variant> entries;
  // Five entries are asked for and two come back, so the enumerator ends with the panes. They are
  // VT_UNKNOWN, as Item gives them, and not VT_DISPATCH like the rows of a chart.
  dynamic_cast<EnumVariant&>(*walker).Next(5, entries);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Type(), VT_UNKNOWN);
  EXPECT_EQ(entries[1].Type(), VT_UNKNOWN);

  // The second sheet has one pane to begin with, so its removal is refused without any
  // preparation.
  const Ref<Dispatch> single = Object(*Sheet(2), "Views");
  ASSERT_EQ(Count(*single), 1);
  const InvokeResult last = Call(*single, "Remove", {Variant::I4(1)});
  EXPECT_EQ(ErrorNumber(last), 5981);
  EXPECT_EQ(Description(last), "Error - There must be one or more view in the sheet.");
  EXPECT_EQ(Window().GetTabWnd(1)->GetPaneCount(), 1);
}

TEST_F(WorkspaceObjectsTest, AViewFileLoadsAsTheBottomPaneAndARemovedPanesObjectFails) {
  // Both files come from the first sheet, its lower pane and then its upper one, which leaves the
  // first tab active when the views are loaded into the second sheet.
  const std::string graph = SavedView(0, 1, DocTypeResGraphView, "load.resGraph");
  const std::string gantt = SavedView(0, 0, DocTypeGanttView, "load.gantt");
  const Ref<Dispatch> views = Object(*Sheet(2), "Views");
  // The second sheet's collection refuses the resource graph file but takes the Gantt chart file,
  // and the refusal leaves its pane count at 1.
  EXPECT_EQ(ErrorNumber(Call(*views, "Load", {Variant::Text(graph)})), 6702);
  EXPECT_EQ(ErrorNumber(Call(*views, "Load", {Variant::Text("")})), 6700);
  EXPECT_EQ(Count(*views), 1);
  const InvokeResult loaded = Call(*views, "Load", {Variant::Text(gantt)});
  ASSERT_EQ(loaded.hr, S_OK);
  EXPECT_EQ(loaded.value.Type(), VT_UNKNOWN);
  EXPECT_EQ(Count(*views), 2);
  EXPECT_EQ(Window().GetTabWnd(1)->GetPaneCount(), 2);
  // The new pane is the lower one, index 1, and it becomes active although its sheet was not the
  // active tab before.
  EXPECT_EQ(Window().GetFrameActiveView(), Window().GetTabWnd(1)->GetPane(1)) << "the new pane is active";
  const Ref<Dispatch> bottom(loaded.value.ObjectValue());
  EXPECT_EQ(Call(*bottom, "GetCellText", {Variant::I4(1), Variant::I4(1)}).hr, S_OK);
  // Removing the pane leaves the held view object without a view, so its next call fails with 6720
  // while the upper pane stays.
  ASSERT_EQ(Call(*views, "Remove", {Variant::I4(2)}).hr, S_OK);
  EXPECT_EQ(Count(*views), 1);
  const InvokeResult gone = Call(*bottom, "GetCellText", {Variant::I4(1), Variant::I4(1)});
  EXPECT_EQ(ErrorNumber(gone), 6720);
  EXPECT_EQ(Description(gone), "Error - This object doesn't belong to a valid view.");
}

TEST_F(WorkspaceObjectsTest, ARemovedSheetsObjectsFailAndItsPanesToo) {
  const Ref<Dispatch> second = Sheet(2);
  const Ref<Dispatch> pane = Object(*Object(*second, "Views"), "Item", {Variant::I4(1)});
  // Removal works by name as well as by position. The sheet and its pane are held from before, and
  // both then fail, with 7020 for the sheet and 6720 for the view.
  ASSERT_EQ(Call(*sheets_, "Remove", {Variant::Text(Name(*second))}).hr, S_OK);
  EXPECT_EQ(ErrorNumber(Get(*second, "Name")), 7020);
  EXPECT_EQ(ErrorNumber(Call(*pane, "GetTaskRow", {Variant::Text("A1000")})), 6720);
}

TEST_F(WorkspaceObjectsTest, ARenameMarksThePlanAndTheTabShowsIt) {
  Document().SetModifiedFlag(false);
  // The new name is visible on the tab at once and is the one that later lookups by text have to
  // use.
  ASSERT_EQ(Put(*Sheet(1), "Name", Variant::Text("Review")).hr, S_OK);
  EXPECT_EQ(Window().GetTabLabel(0), "Review");
  EXPECT_TRUE(Document().IsModified());
  EXPECT_EQ(Name(*Object(*sheets_, "Item", {Variant::Text("Review")})), "Review");
}

TEST_F(WorkspaceObjectsTest, WithTheRefreshOffAParentChangeWaitsForTheRefreshToBeOnAgain) {
  HintCounter views;
  // The document is given the address of a local object, so the test must remove the view again
  // before it ends.
  Document().AddView(&views);
  ASSERT_EQ(Put(*workspaces_, "AutoRefresh", Variant::Bool(false)).hr, S_OK);
  // The flag is read through a second Workspaces object, so it cannot be stored in the one that
  // was written to.
  EXPECT_EQ(Get(*Object(*plan_, "Workspaces"), "AutoRefresh").value.IntValue(), 0) << "the plan's own flag";
  const Ref<Dispatch> task = Object(*tasks_, "Item", {Variant::Text("A1020")});
  const Ref<Dispatch> parent = Object(*tasks_, "Item", {Variant::Text("A2000")});
  // Notices from before this point are dropped, so the counts below belong to the parent change.
  views.hints.clear();
  // The parent is an object and is therefore set by reference. With the refresh off the change is
  // made but its notice is held back and marked as pending.
  ASSERT_EQ(PutRef(*task, "ParentTask", Variant::Object(parent)).hr, S_OK);
  EXPECT_EQ(views.hints[kHintTaskFieldValues], 0) << "the views keep their picture";
  EXPECT_TRUE(Document().IsViewRefreshPending());
  host_.SetModalFormShowing(true);
  ASSERT_EQ(Put(*workspaces_, "AutoRefresh", Variant::Bool(true)).hr, S_OK) << "no guard, even with a form open";
  // A true flag reads as VARIANT_TRUE, which is -1 and not 1.
  EXPECT_EQ(Get(*workspaces_, "AutoRefresh").value.IntValue(), VARIANT_TRUE);
  // The form is still showing, and Count is refused with 5004, so AutoRefresh is free of a guard
  // that other members of the same object have.
  EXPECT_EQ(ErrorNumber(Get(*workspaces_, "Count")), 5004);
  host_.SetModalFormShowing(false);
  // Switching the refresh on sends the held-back notice once, and the pending mark is then
  // cleared.
  EXPECT_EQ(views.hints[kHintTaskFieldValues], 1) << "the pending update";
  EXPECT_FALSE(Document().IsViewRefreshPending());
  Document().RemoveView(&views);
}

TEST_F(WorkspaceObjectsTest, TheWindowsOfAClosedPlanAreNoLongerValid) {
  // The chart is fetched before the plan closes; like the two collections from the set-up it is
  // still held afterwards.
  const Ref<Dispatch> chart = Object(*plan_, "ActiveGanttChart");
  ASSERT_EQ(Call(*plan_, "Close", {Variant::Bool(false)}).hr, S_OK);
  // The objects outlive their plan and can still be called. They answer with the numbers of their
  // classes: 6660 for the workspaces, 6720 for the view and 7000 for the sheets.
  const InvokeResult closed = Get(*workspaces_, "Count");
  EXPECT_EQ(ErrorNumber(closed), 6660);
  EXPECT_EQ(Description(closed), "Error - This object is no longer valid.");
  EXPECT_EQ(ErrorNumber(Call(*chart, "GetTaskRow", {Variant::Text("A1000")})), 6720);
  EXPECT_EQ(ErrorNumber(Get(*sheets_, "Count")), 7000);
}

}  // namespace
}  // namespace quel
