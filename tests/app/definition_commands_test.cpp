/*
 * Runs the sort, filter and user field commands of a started program and checks the result by the
 * task rows that the active Gantt chart shows. A test first calls OpenPlan, which makes the plan,
 * its tasks and a saved sort, then acts through the router, a dialog or a toolbar menu. Dialogs
 * and menus block their caller in an event loop of their own, so what is to happen in them is
 * queued on a timer beforehand. Filter and sort menus list what the last rebuild found, so a
 * rebuild must follow each newly written file.
 */
#include "app/definition_commands.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QMenu>
#include <QPointer>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "app/plans/plan_document_list.h"
#include "core/file_exception.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_files.h"
#include "document/definitions/definition_menus.h"
#include "document/definitions/ui/definition_manager_dialog.h"
#include "document/user_fields/ui/user_fields_dialog.h"
#include "model/fields/task_fields.h"
#include "model/filters/filter.h"
#include "platform/ui/commands/command_binder.h"
#include "model/records/task_record.h"
#include "model/sorting/sort_spec.h"
#include "platform/commands/accelerator_table.h"
#include "platform/commands/command_ids.h"
#include "platform/commands/menu_definitions.h"
#include "tests/app/app_test_support.h"
#include "tests/app/started_program_test.h"
#include "tests/support/temp_config_dir.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_tab_view.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

namespace cmd = quel::commands;

// A started program with a plan window of three tasks and a sort file
// "Backwards" (by ID, descending) in the user library.
class DefinitionCommandsTest : public StartedProgramTest {
 protected:
  // The user's own and the shared definitions get separate folders, because the filter menu treats
  // the two differently. The template is what OpenPlan makes its plan from.
  DefinitionCommandsTest() {
    app->Context().options.templatesPath = (folder.path() / "templates").string();
    app->Context().options.otherPath = (folder.path() / "user").string();
    app->Context().options.globalOthersPath = (folder.path() / "shared").string();
    for (const char* sub : {"templates", "user", "shared"}) fs::create_directories(folder.path() / sub);
    WritePlan(folder.path() / "templates" / "New Plan.plan");
  }

  // Call it once and before the other helpers, which take the first plan of the list. Its window
  // is made active, so that the commands executed later have a plan to act on.
  CBrenmoDoc& OpenPlan() {
    app->Router().Execute(cmd::kFileNewFromTemplate);
    QMdiArea& area = *app->MainFrame()->PlanArea();
    area.setActiveSubWindow(area.subWindowList().front());
    CBrenmoDoc& plan = *app->Plans()->Plans().front();
    for (const char* id : {"A", "B", "C"}) {
      CTask task;
      task.ID = id;
      EXPECT_TRUE(plan.AppendTask(task, false));
    }
    plan.UpdateViewBases(nullptr, kHintGeneral);
    CSortSpec sort(&plan.GetTaskFields());
    sort.SetName("Backwards");
    CSortKey& key = sort.GetKey(sort.AddKey());
    // Field 0 is the task ID. With the descending key, the rows A, B, C become C, B, A once the
    // sort is applied.
    key.Field = CFieldName(plan.GetTaskFields(), 0);
    key.Descending = true;
    CFileException error;
    // The file is called backwards.srt but the sort in it "Backwards", and it is this inner name
    // that the dialog and the menu show.
    EXPECT_TRUE(WriteSortFile(folder.path() / "user" / "backwards.srt", sort, error));
    plan.RebuildSortMenu();
    return plan;
  }
  // The cast is to a reference, so an active pane that is no Gantt chart throws instead of giving
  // a null view.
  CViewBarchart& ActiveBarchart() {
    CBrenmoDoc& plan = *app->Plans()->Plans().front();
    return dynamic_cast<CViewBarchart&>(*GetPlanWorkspaces(plan)->Window(0)->GetActivePaneView());
  }
  // The IDs of the tasks in the order shown, from top to bottom. Rows that stand for no task give
  // a negative index and are left out, and so are tasks that a filter hides.
  std::vector<std::string> Rows(CBrenmoDoc& plan) {
    std::vector<std::string> ids;
    CViewBarchart& view = ActiveBarchart();
    for (int row = 0; row < view.Rows().RowCount(); ++row)
      if (const int task = view.GetTaskAtRow(row); task >= 0) ids.push_back(plan.GetTask(task)->ID);
    return ids;
  }

};

using Ids = std::vector<std::string>;

// A filter file whose filter passes the task of that ID.
void WriteIdFilter(CBrenmoDoc& plan, const fs::path& path, const std::string& description, const std::string& id) {
  // The description is what the drop-down menu shows, whatever the file is called. Only the field
  // and the value are set in the criterion, and its other settings keep their defaults.
  CFilter filter(&plan.GetTaskFields());
  filter.SetDescription(description);
  FilterCriterion& criterion = filter.GetCriterion(filter.AppendCriterion());
  criterion.FieldName = CFieldName(plan.GetTaskFields(), 0);
  criterion.Selection = id;
  CFileException error;
  // A failure here ends this helper only, not the test that called it.
  ASSERT_TRUE(WriteFilterFile(path, filter, error));
}

// The entries the Gantt toolbar's button of the command drops down, as it
// opens them: (command id, text).
std::vector<std::pair<int, std::string>> DropDownEntries(CBrenmoApp& app, int command, QAction** first = nullptr) {
  // The button is found by its command and not by its place, so the toolbar can be rearranged
  // without breaking the tests. If there is none, the check below fails and the result is empty.
  QToolBar* bar = app.MainFrame()->Toolbar(cmd::kGanttToolbar);
  QToolButton* button = nullptr;
  for (QAction* action : bar->actions())
    if (CommandBinder::CommandIdOf(*action) == command) button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
  EXPECT_NE(button, nullptr);
  if (button == nullptr || button->menu() == nullptr) return {};
  // In this mode the arrow opens the menu, while a click on the button itself runs the command.
  EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
  // An empty menu does not open: the answer is kept apart so that a timer
  // firing later writes nowhere it should not.
  auto entries = std::make_shared<std::vector<std::pair<int, std::string>>>();
  // A QPointer turns null when its action is destroyed, so a caller gets null and no dangling
  // pointer if the menu has dropped the entry by then.
  auto firstAction = std::make_shared<QPointer<QAction>>();
  QMenu* menu = button->menu();
  // The menu is the timer's context object, so the callback is dropped if the menu is destroyed
  // first. The entries are read while the menu is open, and hiding it lets showMenu return.
  QTimer::singleShot(0, menu, [menu, entries, firstAction] {
    for (QAction* action : menu->actions())
      entries->emplace_back(CommandBinder::CommandIdOf(*action), action->text().toStdString());
    if (!menu->actions().isEmpty()) *firstAction = menu->actions().front();
    menu->hide();
  });
  button->showMenu();
  if (first != nullptr) *first = firstAction->data();
  return *entries;
}

// F4 is only looked up in the accelerator table. The command it maps to is then executed through
// the router, so no key press is sent.
TEST_F(DefinitionCommandsTest, F4OpensTheSortManagerWhoseApplySortsTheViewAndUndoPutsTheOrderBack) {
  ASSERT_TRUE(started);
  EXPECT_EQ(PlanWindowAccelerators().Find("F4"), std::optional<int>(kSortCommand));
  CBrenmoDoc& plan = OpenPlan();
  ASSERT_EQ(Rows(plan), (Ids{"A", "B", "C"}));
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<CDocFileManagerDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    shown = true;
    QTableWidget& list = dialog->List();
    // One saved sort gives two rows, with "Backwards" in row 1.
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.item(1, 1)->text(), "Backwards");
    // The click goes to the viewport, which receives the mouse events of an item view, at the
    // middle of the cell. Apply sorts the chart, and accept then closes the dialog so that Execute
    // can return.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1, 1)).center());
    QTest::mouseClick(&dialog->ApplyButton(), Qt::LeftButton);
    dialog->accept();
  });
  app->Router().Execute(kSortCommand);
  EXPECT_TRUE(shown);
  EXPECT_EQ(Rows(plan), (Ids{"C", "B", "A"}));

  // Undo and redo are both checked by the rows shown, so the view has to follow the change and not
  // just the stored sort.
  app->Router().Execute(cmd::kEditUndo);
  EXPECT_EQ(Rows(plan), (Ids{"A", "B", "C"}));
  app->Router().Execute(cmd::kEditRedo);
  EXPECT_EQ(Rows(plan), (Ids{"C", "B", "A"}));
}

TEST_F(DefinitionCommandsTest, ASavedSortChosenFromItsMenuSortsTheView) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = OpenPlan();
  ASSERT_EQ(plan.GetDefinitionMenus().sorts.Entries().size(), 1U);
  // The command id comes from the menu entry itself, as a click on it would send it.
  app->Router().Execute(plan.GetDefinitionMenus().sorts.Entries().front().id);
  EXPECT_EQ(Rows(plan), (Ids{"C", "B", "A"}));
  EXPECT_TRUE(plan.IsModified());
}

TEST_F(DefinitionCommandsTest, TheFilterButtonDropsDownFiftyOfSixtyUserFiltersInOrder) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = OpenPlan();
  char name[8];
  // The numbers have two digits, F00 to F59, so that sorting by name gives the same order as
  // counting.
  for (int i = 0; i < 60; ++i) {
    std::snprintf(name, sizeof name, "F%02d", i);
    WriteIdFilter(plan, folder.path() / "user" / (std::string(name) + ".flt"), name, "A");
  }
  WriteIdFilter(plan, folder.path() / "shared" / "late.flt", "Late tasks", "B");
  plan.RebuildFilterMenu();
  const auto entries = DropDownEntries(*app, kFilterCommand);
  // Sixty user filters and a shared one are on disk, but the menu stops at 50. The user's own come
  // first, so the shared filter is among those left out.
  ASSERT_EQ(entries.size(), 50U);
  for (int i = 0; i < 50; ++i) {
    std::snprintf(name, sizeof name, "F%02d", i);
    // The ids follow the order of the entries: F00 has 1125 and F49, the last one shown, has 1174.
    EXPECT_EQ(entries[static_cast<std::size_t>(i)], std::make_pair(1125 + i, std::string(name)));
  }
}

TEST_F(DefinitionCommandsTest, APickFromTheFilterDropDownFiltersTheViewAndSharedOnesFollowTheUsersOwn) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = OpenPlan();
  WriteIdFilter(plan, folder.path() / "user" / "only_c.flt", "Only C", "C");
  WriteIdFilter(plan, folder.path() / "shared" / "late.flt", "Late tasks", "B");
  // The button lists what the plan's last rebuild found.
  EXPECT_TRUE(DropDownEntries(*app, kFilterCommand).empty());
  // The same two files that were missing from the menu a moment ago appear after the rebuild, the
  // user's own first and the shared one marked with "Global: ".
  plan.RebuildFilterMenu();
  QAction* first = nullptr;
  const auto entries = DropDownEntries(*app, kFilterCommand, &first);
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_EQ(entries[0].second, "Only C");
  EXPECT_EQ(entries[1].second, "Global: Late tasks");
  ASSERT_NE(first, nullptr);
  // The menu is closed by now. Triggering the action still runs its command, and only task C
  // passes the filter.
  first->trigger();
  EXPECT_EQ(Rows(plan), (Ids{"C"}));
  // The sort button drops down the saved sorts.
  const auto sorts = DropDownEntries(*app, kSortCommand);
  ASSERT_EQ(sorts.size(), 1U);
  EXPECT_EQ(sorts[0], std::make_pair(1176, std::string("Backwards")));
}

TEST_F(DefinitionCommandsTest, TaskUserFieldsOpensItsDialogOnTheActivePlan) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = OpenPlan();
  // The number of fields is taken before the dialog opens. The dialog's table must hold that
  // number less the built-in fields, so only the user fields are offered.
  const int fields = plan.GetTaskFields().GetCount();
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<CUserFieldsDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    shown = true;
    EXPECT_EQ(dialog->windowTitle(), "Task User Fields");
    EXPECT_EQ(dialog->Table().GetFieldCount(), fields - kBuiltInFieldCount);
    // The reject ends the modal loop, so that Execute returns and the check on shown is reached.
    dialog->reject();
  });
  app->Router().Execute(kTaskUserFieldsCommand);
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace quel
