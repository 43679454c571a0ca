// The criticality path report's windows offscreen over a headless
// program's plan: the options dialog's controls and Show Report, the report
// window's layout, menu and bookmark entry, and the bookmarking window
// running its loop and closing itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "core/application_context.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/critical_path_report/ui/frm_bk.h"
#include "modules/critical_path_report/ui/frm_crit_paths_report.h"
#include "modules/critical_path_report/ui/frm_quel_grid_report.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/scripted_prompt.h"

namespace quel::critpath {
namespace {

// Runs the report's dialog and windows against a two-task plan in which A precedes B. SetUp builds
// that plan through the same by-name automation calls a module makes, then publishes the scripted
// prompt through the module host. Each test creates a rules or form object from the live
// Application and wraps it in its window. It then checks both what the widgets show and what
// reached the options or the plan. The module host is registered by address, so TearDown
// unregisters it before the fixture's members are destroyed.
class PathReportWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    context_.SetPrompt(prompt_);
    host_.EventHub().SetStartupComplete(true);
    app_ = Ref<Dispatch>(CCOMApplication::Create(host_));
    plan_ = GetObjectValue(*GetObjectValue(*app_, "Plans"), "Add");
    const Ref<Dispatch> tasks = GetObjectValue(*plan_, "Tasks");
    for (const char* id : {"A", "B"}) {
      const Ref<Dispatch> task = GetObjectValue(*tasks, "Add");
      PutValue(*task, "ID", {Variant::Text(id)});
      PutValue(*task, "Description", {Variant::Text(std::string("Task ") + id)});
    }
    const Ref<Dispatch> preceding =
        GetObjectValue(*GetObjectValue(*GetObjectValue(*tasks, "Item", {Variant::Text("B")}), "Links"), "Preceding");
    // Added to B's Preceding collection, so the link runs from A to B. The path tests that start
    // from B rely on this direction.
    GetObjectValue(*preceding, "Add", {Variant::Text("A"), Variant::I4(2)});
    moduleHost_.prompt = prompt_.get();
    SetModuleHost(&moduleHost_);
  }
  void TearDown() override {
    SetModuleHost(nullptr);
    plan_ = Ref<Dispatch>();
    app_ = Ref<Dispatch>();
  }

  // Must stay declared before host_, which is constructed from it.
  ApplicationContext context_;
  HeadlessHost host_{context_};
  Ref<Dispatch> app_;
  Ref<Dispatch> plan_;
  std::shared_ptr<ScriptedPrompt> prompt_ = std::make_shared<ScriptedPrompt>();
  ModuleHost moduleHost_;
};

TEST_F(PathReportWindowsTest, TheDialogOffersTheTasksAndStoresTheChoices) {
  CriticalPathOptions options;
  CritPathsReportDialog rules(*app_, options);
  frmCritPathsReport dialog(rules);
  EXPECT_EQ(dialog.windowTitle(), "Criticality Path Report");
  EXPECT_EQ(dialog.size(), QSize(493, 183));
  // Of the plan's two tasks only B is offered; A, which has no predecessor, is not in the list.
  ASSERT_EQ(dialog.TaskList().count(), 1);
  EXPECT_TRUE(dialog.TaskList().itemText(0).startsWith("B"));
  EXPECT_TRUE(dialog.Predecessors().isChecked());
  EXPECT_FALSE(dialog.OnlyCritical().isChecked());
  EXPECT_TRUE(dialog.Colours().isChecked());
  dialog.show();
  // A radio button reacts only to clicks on its indicator or text, so the click is aimed near the
  // left edge instead of the widget's centre, which can fall on empty space.
  QTest::mouseClick(&dialog.Successors(), Qt::LeftButton, {}, QPoint(6, 8));
  QTest::mouseClick(&dialog.ShowReportButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(rules.Accepted());
  EXPECT_EQ(options.SelectedTaskID, "B");
  EXPECT_TRUE(options.ShowSuccessors);
}

TEST_F(PathReportWindowsTest, TheReportWindowLaysOutItsGridAndFollowsThePath) {
  CriticalPathOptions options;
  options.SelectedTaskID = "B";
  PathReportForm form(*app_, options);
  frmQuelGridReport window(form);
  EXPECT_EQ(window.windowTitle(), "Criticality Path Report");
  EXPECT_EQ(window.Heading().text(), "Criticality Path Report");
  EXPECT_EQ(window.ExcelButton().text(), "   View in Excel");
  // Build fills the grid and reports through the callback whether the grid is to be visible.
  // ReportBuilt comes after it, because the state of the bookmark entry depends on the path found.
  form.Build(window.Grid().Grid(), [&window](bool visible) { window.Grid().setVisible(visible); });
  window.ReportBuilt();
  EXPECT_TRUE(window.BookmarkItem().isEnabled());
  EXPECT_EQ(window.Grid().Grid().Rows(), 3);
  window.show();
  QApplication::processEvents();
  // The height above the content area varies with the widget style, so it is measured after the
  // first layout and added to the new size. The content is then 1000 by 700 everywhere, and the
  // grid's 8 + 985 and 72 + 620 leave 7 pixels at the right and 8 at the bottom.
  const int menuHeight = window.height() - window.Grid().parentWidget()->height();
  window.resize(1000, 700 + menuHeight);
  QApplication::processEvents();
  EXPECT_EQ(window.Grid().geometry(), QRect(8, 72, 985, 620));
  EXPECT_EQ(window.ExcelButton().geometry().left(), 855);
  // exec() blocks in its own event loop, so the close action is queued beforehand and fires once
  // that loop runs.
  QTimer::singleShot(0, [&] { window.CloseItem().trigger(); });
  EXPECT_EQ(window.exec(), QDialog::Accepted);
}

TEST_F(PathReportWindowsTest, AnEmptyPathDisablesBookmarking) {
  CriticalPathOptions options;
  // No task is selected in the options, which makes the path empty. Build is also given an empty
  // visibility callback here.
  PathReportForm form(*app_, options);
  frmQuelGridReport window(form);
  form.Build(window.Grid().Grid(), {});
  window.ReportBuilt();
  EXPECT_FALSE(window.BookmarkItem().isEnabled());
}

TEST_F(PathReportWindowsTest, TheBookmarkingWindowRunsTheLoopAndClosesItself) {
  BookmarkTasksForm form(*app_);
  form.Initialize({"A", "B"});
  frmBK window(form);
  EXPECT_EQ(window.windowTitle(), "Bookmarking Tasks...");
  EXPECT_EQ(window.Progress().maximum(), 2);
  // Nothing in the test closes the window. exec() returns only because the window finishes by
  // itself after the last task; otherwise the test would hang here.
  EXPECT_EQ(window.exec(), QDialog::Accepted);
  EXPECT_EQ(window.TaskLabel().text(), "B - Task B (2 of 2)");
  EXPECT_EQ(window.Progress().value(), 2);
  const Ref<Dispatch> tasks = GetObjectValue(*plan_, "Tasks");
  // Read back through the plan and not from the form, to prove that the bookmarks were stored on
  // the tasks.
  EXPECT_TRUE(GetBool(*GetObjectValue(*tasks, "Item", {Variant::Text("A")}), "BookMark"));
  EXPECT_TRUE(GetBool(*GetObjectValue(*tasks, "Item", {Variant::Text("B")}), "BookMark"));
}

}  // namespace
}  // namespace quel::critpath
