#include "app/definition_commands.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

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
  DefinitionCommandsTest() {
    app->Context().options.templatesPath = (folder.path() / "templates").string();
    app->Context().options.otherPath = (folder.path() / "user").string();
    app->Context().options.globalOthersPath = (folder.path() / "shared").string();
    for (const char* sub : {"templates", "user", "shared"}) fs::create_directories(folder.path() / sub);
    WritePlan(folder.path() / "templates" / "New Plan.plan");
  }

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
    key.Field = CFieldName(plan.GetTaskFields(), 0);
    key.Descending = true;
    CFileException error;
    EXPECT_TRUE(WriteSortFile(folder.path() / "user" / "backwards.srt", sort, error));
    plan.RebuildSortMenu();
    return plan;
  }
  CViewBarchart& ActiveBarchart() {
    CBrenmoDoc& plan = *app->Plans()->Plans().front();
    return dynamic_cast<CViewBarchart&>(*GetPlanWorkspaces(plan)->Window(0)->GetActivePaneView());
  }
  std::vector<std::string> Rows(CBrenmoDoc& plan) {
    std::vector<std::string> ids;
    CViewBarchart& view = ActiveBarchart();
    for (int row = 0; row < view.Rows().RowCount(); ++row)
      if (const int task = view.GetTaskAtRow(row); task >= 0) ids.push_back(plan.GetTask(task)->ID);
    return ids;
  }

};

using Ids = std::vector<std::string>;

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
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.item(1, 1)->text(), "Backwards");
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1, 1)).center());
    QTest::mouseClick(&dialog->ApplyButton(), Qt::LeftButton);
    dialog->accept();
  });
  app->Router().Execute(kSortCommand);
  EXPECT_TRUE(shown);
  EXPECT_EQ(Rows(plan), (Ids{"C", "B", "A"}));

  app->Router().Execute(cmd::kEditUndo);
  EXPECT_EQ(Rows(plan), (Ids{"A", "B", "C"}));
  app->Router().Execute(cmd::kEditRedo);
  EXPECT_EQ(Rows(plan), (Ids{"C", "B", "A"}));
}

TEST_F(DefinitionCommandsTest, ASavedSortChosenFromItsMenuSortsTheView) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = OpenPlan();
  ASSERT_EQ(plan.GetDefinitionMenus().sorts.Entries().size(), 1U);
  app->Router().Execute(plan.GetDefinitionMenus().sorts.Entries().front().id);
  EXPECT_EQ(Rows(plan), (Ids{"C", "B", "A"}));
  EXPECT_TRUE(plan.IsModified());
}

}  // namespace
}  // namespace quel
