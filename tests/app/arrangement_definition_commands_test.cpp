// The plan menu's Save Sheet and Insert Sheet in the started program: each
// opens its library dialog over the main window, and the inserted sheet is
// one step of the Edit menu's Undo.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "document/definitions/ui/definition_save_dialog.h"
#include "document/definitions/ui/definition_selector_dialog.h"
#include "app/plans/plan_document_list.h"
#include "platform/commands/command_ids.h"
#include "platform/commands/command_state.h"
#include "tests/app/started_program_test.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/recent_views.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

namespace cmd = quel::commands;

// The tests hand these numbers straight to the router as the menu would send them. They are
// written out here and not taken from a header, so a command whose id changes in the program must
// be changed here too.
constexpr int kSaveSheet = 33489;
constexpr int kInsertSheet = 33486;
constexpr int kSaveWorkspace = 33483;
constexpr int kSelectWorkspace = 33498;
constexpr int kSaveView = 33476;
constexpr int kInsertView = 33478;

// Each test starts with its own library, shared and template folders below the fixture's folder,
// so the files that one test saves are the only ones its dialogs can list from there.
class ArrangementDefinitionCommandsTest : public StartedProgramTest {
 protected:
  // This runs after the base constructor, so app and folder can already be used. The options are
  // set here, before a test body executes its first command.
  ArrangementDefinitionCommandsTest() {
    fs::create_directories(Library());
    fs::create_directories(folder.path() / "shared");
    app->Context().options.otherPath = Library().string();
    app->Context().options.globalOthersPath = (folder.path() / "shared").string();
    // New plans come from this template.
    app->Context().options.templatesPath = (folder.path() / "templates").string();
    fs::create_directories(folder.path() / "templates");
    WritePlan(folder.path() / "templates" / "New Plan.plan");
  }
  fs::path Library() const { return folder.path() / "library"; }
};

// The plan window starts with two tabs. Saving leaves them alone, inserting adds a third at index
// 2, and one undo must bring the count back to 2.
TEST_F(ArrangementDefinitionCommandsTest, ASavedSheetIsInsertedThroughTheDialogsAndUndone) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  QTabWidget* tabs = ActivateOnlyPlanWindow();
  ASSERT_NE(tabs, nullptr);

  bool named = false;
  // The dialog runs its own event loop inside Execute, which does not return until it closes. The
  // callback must therefore be queued first, and it fires once that loop is running.
  QTimer::singleShot(0, [&named] {
    auto* dialog = dynamic_cast<CDocFileDlg*>(QApplication::activeModalWidget());
    // When another widget, or none, is modal, the flag stays false and the check after Execute
    // reports it.
    if (dialog == nullptr) return;
    dialog->NameEdit().setText("Phase");
    named = true;
    dialog->SaveButton().click();
  });
  app->Router().Execute(kSaveSheet);
  EXPECT_TRUE(named);
  // The name typed in the dialog becomes the file name, here Phase with the sheet extension added.
  EXPECT_TRUE(fs::exists(Library() / "Phase.Sheet"));

  bool picked = false;
  QTimer::singleShot(0, [&picked] {
    auto* dialog = dynamic_cast<CDocFileSelectorDlg*>(QApplication::activeModalWidget());
    // After one save the dialog's table is expected to hold two rows, while the row picked is row
    // 0 of the model. Rows of the table and rows of the model are therefore not to be mixed up.
    if (dialog == nullptr || dialog->List().rowCount() != 2) return;
    dialog->Model().SelectRow(0);
    picked = true;
    dialog->accept();
  });
  app->Router().Execute(kInsertSheet);
  EXPECT_TRUE(picked);
  // The later checks read tab 2, so a wrong count ends the test here. The new tab carries the
  // title of the saved sheet, not the file name Phase, and becomes the current one.
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(2), "Default Gantt");
  EXPECT_EQ(tabs->currentIndex(), 2);

  app->Router().Execute(cmd::kEditUndo);
  EXPECT_EQ(tabs->count(), 2);
}

// Select Workspace replaces the shown tabs with the saved ones.
TEST_F(ArrangementDefinitionCommandsTest, ASelectedWorkspaceRebuildsTheWindowsTabs) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  QTabWidget* tabs = ActivateOnlyPlanWindow();
  ASSERT_NE(tabs, nullptr);

  // No flag is kept here: if the save dialog did not come up, the file checked below would not
  // exist.
  QTimer::singleShot(0, [] {
    if (auto* dialog = dynamic_cast<CDocFileDlg*>(QApplication::activeModalWidget())) {
      dialog->NameEdit().setText("Standard");
      dialog->SaveButton().click();
    }
  });
  app->Router().Execute(kSaveWorkspace);
  ASSERT_TRUE(fs::exists(Library() / "Standard.WkSpc"));

  // Removing the second tab makes the window differ from the saved workspace. The two tabs counted
  // at the end can then only come from the file, and not from a command that did nothing.
  GetPlanWorkspaces(*app->Plans()->Plans().front())->Window(0)->RemoveSheet(1);
  ASSERT_EQ(tabs->count(), 1);

  QTimer::singleShot(0, [] {
    if (auto* dialog = dynamic_cast<CDocFileSelectorDlg*>(QApplication::activeModalWidget())) {
      dialog->Model().SelectRow(0);
      dialog->accept();
    }
  });
  app->Router().Execute(kSelectWorkspace);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "Default Gantt");
  EXPECT_EQ(tabs->tabText(1), "Default Gantt 2");
}

// A saved view shows in the plan menu's recent views, and Insert View
// picks it in the selector.
TEST_F(ArrangementDefinitionCommandsTest, ASavedViewIsARecentViewAndIsInsertedThroughTheSelector) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_NE(ActivateOnlyPlanWindow(), nullptr);
  CQuelTabView* window = GetPlanWorkspaces(*app->Plans()->Plans().front())->Window(0);
  ASSERT_NE(window, nullptr);
  // Every recent view entry must be hidden before the first save, or the visible entry found
  // afterwards would prove nothing.
  for (int id = kRecentViewFirstCommand; id < kRecentViewFirstCommand + kRecentViewMenuEntries; ++id)
    EXPECT_FALSE(app->Router().QueryState(id).visible) << id;
  // The first pane is made the active view of the window before Save View runs.
  window->SetFrameActiveView(window->GetActiveSheet()->GetPane(0), true);

  QTimer::singleShot(0, [] {
    if (auto* dialog = dynamic_cast<CDocFileDlg*>(QApplication::activeModalWidget())) {
      dialog->NameEdit().setText("Phase");
      dialog->SaveButton().click();
    }
  });
  app->Router().Execute(kSaveView);
  ASSERT_TRUE(fs::exists(Library() / "Phase.gantt"));
  // One saved view fills the first entry only. Its text is the file name with the extension, and
  // the entry after it stays hidden.
  const CommandState recent = app->Router().QueryState(kRecentViewFirstCommand);
  EXPECT_TRUE(recent.visible);
  EXPECT_TRUE(recent.enabled);
  EXPECT_EQ(recent.text.value_or(""), "Phase.gantt");
  EXPECT_FALSE(app->Router().QueryState(kRecentViewFirstCommand + 1).visible);

  // The count is taken before the insert, so the checks hold whatever number of panes the sheet
  // starts with: one more after the insert, the same again after the undo.
  const int panes = window->GetActiveSheet()->GetPaneCount();
  bool picked = false;
  std::string seen;
  QTimer::singleShot(0, [&picked, &seen] {
    QWidget* modal = QApplication::activeModalWidget();
    // What the callback found is kept as text, because the check that fails stands outside the
    // callback. It would read, for instance, as the dialog's class name followed by its number of
    // rows.
    seen = modal != nullptr ? modal->metaObject()->className() : "none";
    auto* dialog = dynamic_cast<CDocFileSelectorDlg*>(modal);
    if (dialog != nullptr) seen += " rows " + std::to_string(dialog->Model().GetRowCount());
    if (dialog == nullptr || dialog->Model().GetRowCount() != 1) {
      // An unexpected dialog is closed as well. Execute waits for it, so leaving it open would
      // hang the test instead of letting the check on picked fail.
      if (auto* other = dynamic_cast<QDialog*>(modal)) other->reject();
      return;
    }
    dialog->Model().SelectRow(0);
    picked = true;
    dialog->accept();
  });
  app->Router().Execute(kInsertView);
  EXPECT_TRUE(picked) << seen;
  EXPECT_EQ(window->GetActiveSheet()->GetPaneCount(), panes + 1);
  app->Router().Execute(cmd::kEditUndo);
  EXPECT_EQ(window->GetActiveSheet()->GetPaneCount(), panes);
}

}  // namespace
}  // namespace quel
