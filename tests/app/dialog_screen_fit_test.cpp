// Every dialog of the program, opened by its command on the sample plan with
// risks as a user would, fits a 1366 x 768 screen as it opens, and those the
// user may resize are resizable. The dialogs are those of the user guide's
// picture table, which lists each with the command that opens it.
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/frame/splash_window.h"
#include "tests/app/started_program_test.h"
#include "tests/platform/ui/small_screen_fit.h"
#include "tests/support/program_folder.h"
#include "tools/guide_pictures/guide_shots.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

void TurnEvents(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

QSet<QWidget*> ShownWindows() {
  QSet<QWidget*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) windows.insert(widget);
  return windows;
}

// What a window that does not fit, or does not resize as it should, is
// reported with.
std::string Fault(QWidget& window, bool resizable) {
  const ::testing::AssertionResult fits = resizable ? FitsTheSmallScreenAndResizes(window) : FitsTheSmallScreen(window);
  return fits ? std::string() : std::string(fits.message());
}

class DialogScreenFitTest : public StartedProgramTest {
 protected:
  DialogScreenFitTest() {
    fs::copy(BuildProgramFolder() / "Samples", programFolder.path() / "Samples", fs::copy_options::recursive);
  }

  // Each modal dialog that the running command shows, checked and closed
  // with Cancel, and the questions after it.
  void TakeModals(const GuideShot& shot) {
    int taken = 0;
    int idle = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      ++taken;
      const bool last = shot.then == nullptr || taken > 1;
      const std::string fault = Fault(*modal, shot.resizable && last);
      if (!fault.empty())
        faults.push_back(std::to_string(shot.command) + " \"" + modal->windowTitle().toStdString() + "\": " + fault);
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
      else
        modal->close();
    });
    timer.start(10);
    app->Router().Execute(shot.command);
    // The command may return before its dialog shows, or show another after.
    while (idle < 10) {
      const int before = taken;
      TurnEvents(20);
      idle = taken == before && QApplication::activeModalWidget() == nullptr ? idle + 1 : 0;
    }
    if (taken == 0) faults.push_back(std::to_string(shot.command) + ": opened no dialog");
  }

  // The top-level window the command opened, checked and closed.
  void TakeWindow(const GuideShot& shot) {
    const QSet<QWidget*> before = ShownWindows();
    app->Router().Execute(shot.command);
    TurnEvents(100);
    QWidget* opened = nullptr;
    for (QWidget* window : ShownWindows())
      if (!before.contains(window)) opened = window;
    if (opened == nullptr) {
      faults.push_back(std::to_string(shot.command) + ": opened no window");
      return;
    }
    const std::string fault = Fault(*opened, shot.resizable);
    if (!fault.empty())
      faults.push_back(std::to_string(shot.command) + " \"" + opened->windowTitle().toStdString() + "\": " + fault);
    opened->close();
    TurnEvents(20);
  }

  // The chart rows the command works on, selected as a user would.
  void SelectRows(CBrenmoDoc& plan, const GuideShot& shot) {
    if (shot.row < 0) return;
    auto* chart = dynamic_cast<CViewBarchart*>(GetActivePlanView(plan));
    if (chart == nullptr) {
      faults.push_back(std::to_string(shot.command) + ": no chart to choose tasks on");
      return;
    }
    chart->Selection().Select(0, shot.row);
    if (shot.lastRow > shot.row) chart->Selection().ExtendTo(0, shot.lastRow);
  }

  // The pane whose dialogs the command opens made the active view.
  void ActivatePane(CBrenmoDoc& plan, const GuideShot& shot) {
    if (shot.pane < 0) return;
    CQuelTabView* window = GetPlanWorkspaces(plan)->ActiveWindow();
    CQuelSplitterView* sheet = window != nullptr ? window->GetTabWnd(window->GetActiveTab()) : nullptr;
    if (sheet == nullptr || shot.pane >= sheet->GetPaneCount()) {
      faults.push_back(std::to_string(shot.command) + ": no such pane");
      return;
    }
    window->SetFrameActiveView(sheet->GetPane(shot.pane), true);
    TurnEvents(20);
  }

  std::vector<std::string> faults;
};

TEST_F(DialogScreenFitTest, EveryDialogFitsASmallScreenAndTheResizableOnesResize) {
  ASSERT_TRUE(started);
  if (CHalvexSplash* splash = app->Splash()) splash->hide();
  app->MainFrame()->showNormal();
  app->MainFrame()->resize(1280, 720);
  CBrenmoDoc* plan = app->OpenDocumentFile(programFolder.path() / "Samples" / "Building Plan with Risks.plan");
  ASSERT_NE(plan, nullptr);
  if (QMdiSubWindow* window = Area().activeSubWindow()) window->showMaximized();
  TurnEvents(100);
  int checked = 0;
  for (const GuideShot& shot : GuideShots()) {
    if (shot.command == 0) continue;
    // What the guide's last picture inserts changes the window; its dialog
    // is checked and cancelled like the others.
    ++checked;
    ActivatePane(*plan, shot);
    SelectRows(*plan, shot);
    if (shot.modal)
      TakeModals(shot);
    else
      TakeWindow(shot);
  }
  EXPECT_GT(checked, 60);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace quel
