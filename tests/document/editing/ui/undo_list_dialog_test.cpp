// The "Undo List" dialog and the undo commands as the menus and keys show
// them, offscreen.
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/editing/recorded_field_edit.h"
#include "document/editing/ui/undo_list_dialog.h"
#include "document/editing/undo/undo_commands.h"
#include "document/editing/undo/undo_list.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "platform/commands/command_ids.h"
#include "platform/commands/command_router.h"
#include "platform/commands/command_target.h"
#include "platform/commands/menu_definitions.h"
#include "platform/ui/commands/command_binder.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Checks the undo history from two sides: as the dialog lists it, and as the menu and keys act on
// it. The fixture's edits add records to the plan's history, the dialog reads that history when
// shown, and the command tests send real key presses through a window, binder and router to the
// handlers registered for the plan. List texts are compared in order from top to bottom.
std::vector<std::string> Items(const QListWidget& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.count(); ++i) items.push_back(list.item(i)->text().toStdString());
  return items;
}

class UndoListDialog : public ::testing::Test {
 protected:
  UndoListDialog() : plan(context.MakeNewPlan()) {
    TestApp();
    for (int i = 0; i < 3; ++i) {
      const int index = plan->AppendNewTask(false);
      plan->GetTask(index)->Calendar = 0;
    }
  }
  // One recorded edit per field, in this order.
  void Edit(int task, int field, const std::string& text) { EditTaskField(*plan, task, field, text, false); }

  // Declared before the plan because the plan is made from it; members are initialised in this
  // order and destroyed in reverse.
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
};

TEST_F(UndoListDialog, ShowsTheNewestRecordFirstAndTheUndoneOneOnTheRight) {
  // Three different fields give three different record names, so the lists show order as well as
  // count.
  Edit(0, task_field::kDescription, "one");
  Edit(1, task_field::kRemainingDuration, "4");
  Edit(2, task_field::kWbs, "1.2");
  CUndoList dialog;
  dialog.SetHistory(&plan->GetUndoHistory());
  dialog.show();
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Undo List");
  EXPECT_EQ(Items(*dialog.UndoListBox()), (std::vector<std::string>{"Work Breakdown Structure", "Remaining Duration", "Description"}));
  EXPECT_EQ(dialog.RedoListBox()->count(), 0);
  dialog.close();

  plan->OnUndo();
  // Showing the dialog again is enough to refill both lists; the history is not set a second time.
  dialog.show();
  EXPECT_EQ(Items(*dialog.UndoListBox()), (std::vector<std::string>{"Remaining Duration", "Description"}));
  EXPECT_EQ(Items(*dialog.RedoListBox()), (std::vector<std::string>{"Work Breakdown Structure"}));
  dialog.close();
}

TEST_F(UndoListDialog, TheEditMenuNamesTheStepAndAltSlashOpensTheList) {
  CommandTarget frame;
  CommandTarget application;
  CommandTarget document;
  CommandRouter router(frame, application);
  // Only the document target is supplied, and the undo commands are registered on it, so reaching
  // them proves the router consults the active plan.
  router.SetActivePlanTargets([&document] { return ActivePlanTargets{nullptr, &document, nullptr}; });
  int listsShown = 0;
  // The callback counts calls in place of opening the dialog, which lets the test check the key
  // alone.
  RegisterUndoCommands(document, *plan, [&listsShown] { ++listsShown; });

  QMainWindow window;
  CommandBinder binder(router);
  binder.BuildMenuBar(*window.menuBar(), PlanMenu());
  binder.InstallAccelerators(window, PlanWindowAccelerators());
  window.show();
  // An offscreen window may never become active, so being visible is accepted too.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window) || window.isVisible());

  QAction* undo = binder.FindAction(commands::kEditUndo);
  ASSERT_NE(undo, nullptr);
  binder.UpdateAll();
  // The tasks appended by the fixture left no undo record, so the history starts empty.
  EXPECT_EQ(undo->text().toStdString(), "Can't Undo");
  EXPECT_FALSE(undo->isEnabled());

  Edit(1, task_field::kRemainingDuration, "4");
  // The menu item is brought up to date by this call, so it follows each change before the text is
  // read.
  binder.UpdateAll();
  EXPECT_EQ(undo->text().toStdString(), "Undo Remaining Duration\tCtrl+Z");
  EXPECT_TRUE(undo->isEnabled());

  // The key table is checked before the key is pressed, so a wrong entry can be told from a key
  // press that does not arrive.
  EXPECT_EQ(PlanWindowAccelerators().Find("Alt+/"), commands::kUndoList);
  EXPECT_EQ(PlanWindowAccelerators().Find("Ctrl+Z"), commands::kUndoKey);
  QTest::keyClick(&window, Qt::Key_Slash, Qt::AltModifier);
  EXPECT_EQ(listsShown, 1);

  // Ctrl+Z in the plan window is the undo key.
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  // The single edit has moved to the redo side, which is why the menu returns to "Can't Undo".
  EXPECT_EQ(plan->GetUndoHistory().GetRedoCount(), 1);
  binder.UpdateAll();
  EXPECT_EQ(undo->text().toStdString(), "Can't Undo");
}

}  // namespace
}  // namespace quel
