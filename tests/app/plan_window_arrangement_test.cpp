// Plan windows as the Window menu arranges them: tiled windows closed through
// their own title-bar close box.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "app/plan_windows.h"
#include "app/plans/plan_document_list.h"
#include "document/brenmo_doc.h"
#include "platform/commands/command_ids.h"
#include "tests/app/started_program_test.h"
#include "tests/document/scripted_choice_prompt.h"

namespace quel {
namespace {

namespace cmd = quel::commands;

class PlanWindowArrangementTest : public StartedProgramTest {
 protected:
  PlanWindowArrangementTest() {
    app->Context().options.templatesPath = (folder.path() / "templates").string();
    std::filesystem::create_directories(folder.path() / "templates");
    WritePlan(folder.path() / "templates" / "New Plan.plan");
    app->Context().SetPrompt(prompt);
    app->MainFrame()->resize(1200, 800);
    app->MainFrame()->show();
  }
  // `count` new unmodified plans, each in a window of its own.
  void OpenUnmodifiedPlans(int count) {
    for (int index = 0; index < count; ++index) {
      app->Router().Execute(cmd::kFileNewFromTemplate);
      app->Plans()->Plans().back()->SetModifiedFlag(false);
    }
  }
  // Where the close box of a normal (not maximised) sub-window is drawn.
  static QPoint CloseBoxCentre(QMdiSubWindow& window) {
    QStyleOptionTitleBar option;
    option.initFrom(&window);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = window.windowFlags();
    option.titleBarState = static_cast<int>(window.windowState().toInt());
    option.rect = QRect(0, 0, window.width(), window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window));
    const QRect box =
        window.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &window);
    return box.center();
  }

  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
};

// The close box's click ends inside the sub-window's own mouse handler: the
// window must outlive that handler, and the plan goes with its window.
TEST_F(PlanWindowArrangementTest, TiledPlanWindowClosesThroughItsCloseBox) {
  ASSERT_TRUE(started);
  OpenUnmodifiedPlans(2);
  ASSERT_EQ(Area().subWindowList().size(), 2);
  app->Router().Execute(cmd::kWindowTileHorizontal);
  QApplication::processEvents();
  QMdiSubWindow* window = Area().subWindowList().front();
  ASSERT_FALSE(window->isMaximized());
  QPointer<QMdiSubWindow> watched(window);
  const QPoint box = CloseBoxCentre(*window);
  // The window marks the box under the mouse as it moves; the click acts on it.
  QMouseEvent move(QEvent::MouseMove, box, window->mapToGlobal(box), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(window, &move);
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, box);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(app->Plans()->Plans().size(), 1u);
  EXPECT_EQ(Area().subWindowList().size(), 1);
}

// Cascade leaves every window at a usable size, each offset from the one
// before, all inside the area.
TEST_F(PlanWindowArrangementTest, CascadeKeepsTheWindowsUsableAndInsideTheArea) {
  ASSERT_TRUE(started);
  OpenUnmodifiedPlans(3);
  app->Router().Execute(cmd::kWindowCascade);
  QApplication::processEvents();
  const QSize area = Area().viewport()->size();
  const QList<QMdiSubWindow*> windows = Area().subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(windows.size(), 3);
  for (int index = 0; index < windows.size(); ++index) {
    QMdiSubWindow* window = windows[index];
    EXPECT_FALSE(window->isMaximized()) << index;
    EXPECT_GE(window->width(), area.width() / 2) << index;
    EXPECT_GE(window->height(), area.height() / 2) << index;
    EXPECT_LE(window->geometry().right(), area.width()) << index;
    EXPECT_LE(window->geometry().bottom(), area.height()) << index;
    if (index > 0) {
      EXPECT_GT(window->y(), windows[index - 1]->y()) << index;
    }
  }
}

// New plan windows open maximised; when the maximised one closes the others
// come back to normal places inside the area, not to a grid past its edge.
TEST_F(PlanWindowArrangementTest, ClosingTheMaximisedWindowLeavesTheOthersInsideTheArea) {
  ASSERT_TRUE(started);
  OpenUnmodifiedPlans(4);
  QApplication::processEvents();
  ASSERT_TRUE(Area().activeSubWindow() != nullptr && Area().activeSubWindow()->isMaximized());
  app->Router().Execute(cmd::kFileClose);
  QApplication::processEvents();
  const QList<QMdiSubWindow*> windows = Area().subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(windows.size(), 3);
  const QSize area = Area().viewport()->size();
  for (int index = 0; index < windows.size(); ++index) {
    QMdiSubWindow* window = windows[index];
    window->showNormal();
    EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(window->geometry()))
        << index << ": " << window->x() << "," << window->y() << " " << window->width() << "x" << window->height();
    EXPECT_GE(window->width(), area.width() / 2) << index;
  }
}

// The Window menu lists the open plan windows; choosing one activates it.
TEST_F(PlanWindowArrangementTest, TheWindowMenuListsThePlanWindows) {
  ASSERT_TRUE(started);
  OpenUnmodifiedPlans(2);
  QMenu* windowMenu = nullptr;
  for (QAction* popup : app->MainFrame()->menuBar()->actions())
    if (popup->text() == "&Window") windowMenu = popup->menu();
  ASSERT_NE(windowMenu, nullptr);
  emit windowMenu->aboutToShow();
  QStringList listed;
  QAction* first = nullptr;
  for (QAction* action : windowMenu->actions()) {
    if (!action->property("planWindow").isValid() || action->isSeparator()) continue;
    listed << action->text();
    if (first == nullptr) first = action;
  }
  EXPECT_EQ(listed, (QStringList{"&1 Untitled Plan 1 - Default Gantt", "&2 Untitled Plan 2 - Default Gantt"}));
  ASSERT_NE(first, nullptr);
  first->trigger();
  EXPECT_EQ(Area().activeSubWindow(), Area().subWindowList(QMdiArea::CreationOrder).front());
  // Shown again, the list is not repeated.
  emit windowMenu->aboutToShow();
  int entries = 0;
  for (QAction* action : windowMenu->actions()) entries += action->property("planWindow").isValid() ? 1 : 0;
  EXPECT_EQ(entries, 3);
}

// Opening a plan this program has open already shows its window instead of
// asking whether to open a copy.
TEST_F(PlanWindowArrangementTest, ReopeningAnOpenPlanShowsItsWindow) {
  ASSERT_TRUE(started);
  const std::filesystem::path path = folder.path() / "Bridge.plan";
  WritePlan(path);
  CBrenmoDoc* plan = app->OpenDocumentFile(path);
  ASSERT_NE(plan, nullptr);
  OpenUnmodifiedPlans(1);
  ASSERT_EQ(Area().subWindowList().size(), 2);
  const std::size_t asked = prompt->Messages().size();
  EXPECT_EQ(app->OpenDocumentFile(folder.path() / "." / "Bridge.plan"), plan);
  EXPECT_EQ(prompt->Messages().size(), asked) << "no question";
  EXPECT_EQ(app->Plans()->Plans().size(), 2u);
  EXPECT_EQ(Area().subWindowList().size(), 2);
  EXPECT_EQ(app->GetPlanWindows()->ActivePlan(), plan);
}

}  // namespace
}  // namespace quel
