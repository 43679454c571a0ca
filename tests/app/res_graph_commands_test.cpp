// The started program: with the resource graph pane active, the graph's own
// commands and the saved-filter picks reach it through the command route.
#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/plans/plan_document_list.h"
#include "core/file_exception.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_files.h"
#include "document/definitions/definition_menus.h"
#include "document/definitions/ui/definition_selector_dialog.h"
#include "model/filters/filter.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "platform/commands/command_ids.h"
#include "tests/app/started_program_test.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/ui/view_widget.h"
#include "views/common/definition_picks/view_filter_picks.h"
#include "views/common/view_host.h"
#include "views/resgraph/res_graph_commands.h"
#include "views/resgraph/ui/res_graph_style_dialogs.h"
#include "views/resgraph/ui/res_graph_widget.h"
#include "views/resgraph/view_res_graph.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

class ResGraphCommandRouteTest : public StartedProgramTest {
 protected:
  ResGraphCommandRouteTest() {
    app->Context().options.templatesPath = (folder.path() / "templates").string();
    app->Context().options.otherPath = (folder.path() / "user").string();
    for (const char* sub : {"templates", "user"}) fs::create_directories(folder.path() / sub);
    WritePlan(folder.path() / "templates" / "New Plan.plan");
  }

  // A new plan of three tasks, a saved filter "Only B", and its graph pane
  // clicked so that it is the active view.
  CViewResGraph* OpenPlanWithActiveGraph() {
    app->Router().Execute(commands::kFileNewFromTemplate);
    QTabWidget* tabs = ActivateOnlyPlanWindow();
    if (tabs == nullptr) return nullptr;
    plan = app->Plans()->Plans().front().get();
    for (const char* id : {"A", "B", "C"}) {
      CTask task;
      task.ID = id;
      EXPECT_TRUE(plan->AppendTask(task, false));
    }
    CFilter filter(&plan->GetTaskFields());
    filter.SetDescription("Only B");
    filter.GetCriterion(filter.AppendCriterion()).Selection = "B";
    CFileException error;
    EXPECT_TRUE(WriteFilterFile(folder.path() / "user" / "only_b.flt", filter, error));
    plan->RebuildDefinitionMenus();
    plan->UpdateViewBases(nullptr, kHintPlanRebuilt);
    auto* graph = dynamic_cast<CViewResGraph*>(GetPlanWorkspaces(*plan)->Window(0)->GetTabWnd(0)->GetPane(1));
    if (graph == nullptr) return nullptr;
    app->MainFrame()->resize(1400, 1000);
    app->MainFrame()->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(app->MainFrame()));
    QApplication::processEvents();
    // The widget class has no meta object of its own: find it by its type.
    for (QWidget* child : tabs->findChildren<QWidget*>()) {
      auto* widget = dynamic_cast<ResGraphWidget*>(child);
      if (widget == nullptr) continue;
      // No dialog may wait for a user here.
      widget->Dialogs().SetRunner([](QDialog&) { return int{QDialog::Rejected}; });
      if (auto* host = dynamic_cast<ViewWidget*>(widget->parentWidget());
          host != nullptr && static_cast<IViewHost*>(host) == graph->GetHost())
        graphWidget = widget;
    }
    if (graphWidget == nullptr) return nullptr;
    const QPoint centre = graphWidget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, graphWidget->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(graphWidget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, graphWidget->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(graphWidget, &release);
    QApplication::processEvents();
    EXPECT_EQ(GetPlanWorkspaces(*plan)->Window(0)->GetFrameActiveView(), graph);
    return graph;
  }

  CBrenmoDoc* plan = nullptr;
  ResGraphWidget* graphWidget = nullptr;
};

TEST_F(ResGraphCommandRouteTest, TheStylesCommandOfTheActiveGraphRunsItsDialog) {
  ASSERT_TRUE(started);
  CViewResGraph* graph = OpenPlanWithActiveGraph();
  ASSERT_NE(graph, nullptr);
  int opened = 0;
  graphWidget->Dialogs().SetRunner([&opened](QDialog& dialog) {
    ++opened;
    dialog.accept();
    return dialog.result();
  });
  plan->SetModifiedFlag(false);
  EXPECT_TRUE(app->Router().QueryState(kResGraphStylesCommand).enabled);
  EXPECT_TRUE(app->Router().Execute(kResGraphStylesCommand));
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(plan->IsModified());
}

TEST_F(ResGraphCommandRouteTest, AFilterPickNarrowsTheActiveGraphAndUndoRestoresIt) {
  ASSERT_TRUE(started);
  CViewResGraph* graph = OpenPlanWithActiveGraph();
  ASSERT_NE(graph, nullptr);
  ASSERT_EQ(plan->GetDefinitionMenus().filters.Entries().size(), 1U);
  const int all = graph->GetTaskList()->GetCount();
  ASSERT_EQ(all, 3);
  app->Router().Execute(plan->GetDefinitionMenus().filters.Entries().front().id);
  EXPECT_EQ(graph->GetTaskList()->GetCount(), 1);
  app->Router().Execute(commands::kEditUndo);
  EXPECT_EQ(graph->GetTaskList()->GetCount(), all);
}

// A click on the graph gives it the keyboard, and Ctrl+Z and Ctrl+Y there
// undo and redo the plan's last step as in every other view (the keys no
// longer go to the pane that had them before).
TEST_F(ResGraphCommandRouteTest, TheUndoKeysOverTheGraphUndoAndRedoThePlansLastStep) {
  ASSERT_TRUE(started);
  CViewResGraph* graph = OpenPlanWithActiveGraph();
  ASSERT_NE(graph, nullptr);
  ASSERT_EQ(plan->GetDefinitionMenus().filters.Entries().size(), 1U);
  app->Router().Execute(plan->GetDefinitionMenus().filters.Entries().front().id);
  ASSERT_EQ(graph->GetTaskList()->GetCount(), 1);
  app->MainFrame()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(app->MainFrame()));
  QTest::mouseClick(graphWidget, Qt::LeftButton, {}, graphWidget->rect().center());
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), graphWidget);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(graph->GetTaskList()->GetCount(), 3);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(graph->GetTaskList()->GetCount(), 1);
}

TEST_F(ResGraphCommandRouteTest, AFilterChosenInTheSelectorNarrowsTheActiveGraph) {
  ASSERT_TRUE(started);
  CViewResGraph* graph = OpenPlanWithActiveGraph();
  ASSERT_NE(graph, nullptr);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<CDocFileSelectorDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    shown = true;
    QTableWidget& list = dialog->List();
    ASSERT_EQ(list.rowCount(), 2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1, 1)).center());
    dialog->accept();
  });
  plan->SetModifiedFlag(false);
  app->Router().Execute(kChooseFilterCommand);
  EXPECT_TRUE(shown);
  EXPECT_EQ(graph->GetTaskList()->GetCount(), 1);
  EXPECT_TRUE(plan->IsModified());
}

}  // namespace
}  // namespace quel
