// The plan window's tabs and sheets, offscreen.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "document/task_edit/cell_editor_slot.h"
#include "document/task_edit/top_edit.h"
#include "tests/document/document_test_context.h"
#include "tests/document/task_edit/cell_edit_fakes.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/ui/plan_tab_widget.h"
#include "views/common/ui/sheet_widget.h"
#include "views/common/view_activation.h"
#include "views/common/view_base.h"

namespace quel {
namespace {

// Each pane shows a label naming its view type.
QWidget* Label(CViewBase& view, QWidget* parent) {
  return new QLabel(QString::number(view.GetViewType()), parent);
}

class PlanTabWidgetTest : public ::testing::Test {
 protected:
  PlanTabWidgetTest() {
    // The application object has to exist before a test creates its first widget.
    TestApp();
    plan_ = context_.MakeNewPlan();
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), ViewFactory()));
    // A plain pointer to a window reached through the plan's workspaces, which the plan was handed
    // just above. Tests create their tab widgets as locals, so those go before the plan does.
    window_ = GetPlanWorkspaces(*plan_)->Window(0);
  }

  // Members are destroyed in reverse order, so the plan goes before the context that made it.
  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  CQuelTabView* window_ = nullptr;
};

TEST_F(PlanTabWidgetTest, ShowsTheDefaultSheetsAsTabsAtTheBottomWithTheirPanes) {
  PlanTabWidget tabs(*window_, Label);
  tabs.resize(800, 600);
  tabs.show();
  EXPECT_EQ(tabs.tabPosition(), QTabWidget::South);
  EXPECT_FALSE(tabs.isMovable());
  EXPECT_FALSE(tabs.tabsClosable());
  ASSERT_EQ(tabs.count(), 2);
  EXPECT_EQ(tabs.tabText(0), "Default Gantt");
  EXPECT_EQ(tabs.tabText(1), "Default Gantt 2");
  QSplitter* splitter = tabs.SheetWindow(0)->Splitter();
  ASSERT_EQ(splitter->count(), 2);
  // Vertical orientation puts the panes one above the other, view type 0 on top and type 1 below.
  EXPECT_EQ(splitter->orientation(), Qt::Vertical);
  EXPECT_EQ(splitter->widget(0)->findChild<QLabel*>()->text(), "0");
  EXPECT_EQ(splitter->widget(1)->findChild<QLabel*>()->text(), "1");
  // The first resize shared the height out between the two panes.
  const CQuelSplitterView& sheet = *window_->GetTabWnd(0);
  EXPECT_TRUE(sheet.m_bSized);
  EXPECT_GT(sheet.GetRowHeight(0), 100);
  // The exact height depends on the style and the tab bar, so the test asks for equal shares and a
  // plausible minimum.
  EXPECT_EQ(sheet.GetRowHeight(0), sheet.GetRowHeight(1));
}

// A left click on a tab as the window delivers it.
void ClickTab(QTabBar& bar, int tab) {
  // sendEvent delivers at once, so the tab bar has handled press and release when this returns.
  // The release names Left as the button that changed but lists none as still held, as a real
  // release does.
  const QPoint at = bar.tabRect(tab).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&bar, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&bar, &release);
}

// A cell edit whose text the view refuses keeps the user on the tab; once
// the text is accepted the click goes through.
TEST_F(PlanTabWidgetTest, ATabClickCommitsTheOpenCellEditFirst) {
  // The fakes all write to this log, so it is declared first and outlives them.
  CallLog log;
  FakeDeferredCalls calls(log);
  FakeEditorHost host(log);
  FakeEditClient client(log);
  CellEditorSlot slot;
  // Brings the editor by hand into the state of a user typing in a cell: created, bound to its
  // view, opened, activated, focused. The text changes in the host first and is then announced
  // through OnEditorTextChanged.
  slot.current = std::make_shared<CTopEdit>(host, calls);
  slot.current->CreateTextEditor({0, 0, 80, 20}, false);
  slot.current->SetView(&client);
  slot.current->SetMaxLength(10);
  slot.current->SetOpen(true);
  slot.current->Activate();
  slot.current->OnEditorFocusIn();
  host.text = "abc";
  slot.current->OnEditorTextChanged();
  // The tab widget finds the open edit through this program-wide registration, not through a
  // parameter.
  ProgramViewActivation().SetCellEditorSlot(&slot);
  PlanTabWidget tabs(*window_, Label);
  tabs.resize(800, 600);
  tabs.show();

  // The view refuses "abc", so the click must change neither the shown tab nor the active sheet,
  // and the editor stays open.
  client.commitResult = CTopEdit::kRefused;
  ClickTab(*tabs.tabBar(), 1);
  EXPECT_EQ(tabs.currentIndex(), 0);
  EXPECT_EQ(window_->GetActiveTab(), 0);
  EXPECT_TRUE(slot.current->IsEditing());

  // With "5" accepted the same click commits the edit, closes it and then changes the sheet.
  client.commitResult = CTopEdit::kApplied;
  host.text = "5";
  slot.current->OnEditorTextChanged();
  ClickTab(*tabs.tabBar(), 1);
  EXPECT_EQ(window_->GetActiveTab(), 1);
  EXPECT_FALSE(slot.current->IsEditing());
  // The slot is a local, so the program-wide pointer to it is cleared before it goes; later tests
  // would otherwise find a dangling one.
  ProgramViewActivation().SetCellEditorSlot(nullptr);
}

TEST_F(PlanTabWidgetTest, TabsAndSheetsFollowEachOther) {
  PlanTabWidget tabs(*window_, Label);
  tabs.show();
  tabs.setCurrentIndex(1);
  EXPECT_EQ(window_->GetActiveTab(), 1);
  // Changing the tab also makes the first pane of the new sheet the frame's active view.
  EXPECT_EQ(window_->GetFrameActiveView(), window_->GetTabWnd(1)->GetPane(0));
  // The title is "Default Gantt"; the lookup ignores case.
  window_->ActivateSheet("default gantt");
  EXPECT_EQ(tabs.currentIndex(), 0);

  window_->GetTabWnd(1)->SetSheetTitle("Costs");
  EXPECT_EQ(tabs.tabText(1), "Costs");
  // Moving sheet 0 right swaps the two, so "Costs" comes first. Its single pane, against the two
  // of "Default Gantt", shows that the page moved along with the tab text.
  window_->MoveSheetRight(0);
  EXPECT_EQ(tabs.tabText(0), "Costs");
  EXPECT_EQ(tabs.SheetWindow(0)->Splitter()->count(), 1);
  window_->RemoveSheet(0);
  ASSERT_EQ(tabs.count(), 1);
  EXPECT_EQ(tabs.tabText(0), "Default Gantt");
  // "Default Gantt" had two panes; removing one in the document takes its widget out of the
  // splitter as well.
  window_->GetTabWnd(0)->RemoveView(window_->GetTabWnd(0)->GetPane(0));
  EXPECT_EQ(tabs.SheetWindow(0)->Splitter()->count(), 1);
}

TEST_F(PlanTabWidgetTest, ThePlacementIsTheSubWindowsGeometryAndState) {
  QMdiArea area;
  area.resize(1000, 800);
  area.show();
  // Not deleted here: the sub-window takes the widget over and belongs to the area.
  auto* tabs = new PlanTabWidget(*window_, Label);
  QMdiSubWindow* sub = area.addSubWindow(tabs);
  sub->showNormal();
  sub->setGeometry(20, 30, 400, 300);
  PlanWindowPlacement placement = tabs->GetPlacement();
  EXPECT_EQ(placement.showCommand, kShowNormal);
  EXPECT_EQ(placement.normalLeft, 20);
  EXPECT_EQ(placement.normalTop, 30);
  // Right and bottom are left plus width and top plus height: 20 + 400 = 420 and 30 + 300 = 330.
  // QRect::right() would give one less.
  EXPECT_EQ(placement.normalRight, 420);
  EXPECT_EQ(placement.normalBottom, 330);

  placement.normalLeft = 50;
  placement.normalRight = 550;
  tabs->SetPlacement(placement);
  // The way back subtracts: 550 - 50 = 500 wide, with the height still 330 - 30 = 300.
  EXPECT_EQ(sub->geometry(), QRect(50, 30, 500, 300));
  placement.showCommand = kShowMaximised;
  tabs->SetPlacement(placement);
  EXPECT_TRUE(sub->isMaximized());
  EXPECT_EQ(tabs->GetPlacement().showCommand, kShowMaximised);
}

TEST_F(PlanTabWidgetTest, ThePlanWindowIsSavedAsAPicture) {
  PlanTabWidget tabs(*window_, Label);
  tabs.resize(640, 480);
  tabs.show();
  TempDir folder;
  const QString file = QString::fromStdString((folder.path() / "plan-window.png").string());
  ASSERT_TRUE(tabs.grab().save(file));
  // Reads the file again from disk, so encoding and saving are checked along with the grab.
  QImage saved(file);
  EXPECT_EQ(saved.size(), QSize(640, 480));
}

}  // namespace
}  // namespace quel
