// The progress wizard from the add-in's tool bar offscreen: the window's
// pages one after the other over a real project, its buttons' texts, and
// its close box taken as Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>

#include <fstream>

#include "companions/msp_addin/ui/frm_open_quelly_opt.h"
#include "companions/msp_addin/ui/frm_quick_risk.h"
#include "companions/msp_addin/ui/frm_wizard.h"
#include "companions/quelgrid/quel_grid.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "companions/msp_addin/ui/msp_host_window.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"
#include "tests/companions/msp_addin/ui/addin_qt_application.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Runs the progress wizard and Quick Risk from the add-in's tool bar, and the wizard's unattended
// run from the checks dialog, over a copy of a sample project. Triggering an action blocks while
// its modal window is up, so each test first starts a 20 ms timer whose callback finds that
// window, notes what it shows and posts the next click to the event loop. When the trigger
// returns, the test compares the notes and looks at the project, the report file and the messages
// shown. A scripted prompt and a recording shell stand in for message boxes and for opening files.
class ProgressWizardWindowTest : public ::testing::Test, private AddinQtFirst {
 protected:
  ProgressWizardWindowTest() {
    std::ofstream(folder.path() / "quellarion.ini") << "[RegPath]\nWorkingKey=quellarion8x\n[ApplicationDataFolder]\nFolderName=Q\n";
    std::filesystem::copy_file(SourceTreePath("tests/data/msp_addin/Deck.xml"), project);
    window.Addin().AddinInstance_OnConnection(window.Bars());
    window.ShowCommandBars();
    // Set before a test runs a command, so that files the add-in opens are recorded from the
    // start.
    window.SetShell(&shell);
  }
  // Compares the whole text and gives nullptr when no action has it. The bar's actions must exist
  // by then, which is why the constructor connects the add-in and shows the command bars.
  QAction* ToolBarButton(const QString& text) {
    for (QAction* action : window.AddinToolBar()->actions())
      if (action->text() == text) return action;
    return nullptr;
  }

  // `window` is last because it is given the folder's path and pointers to `prompt` and `shell`;
  // being destroyed first, it does not outlive them.
  ScopedConfigHome config;
  TempDir folder;
  std::filesystem::path project = folder.path() / "Deck.xml";
  ScriptedPrompt prompt;
  RecordingShell shell;
  MspHostWindow window{folder.path(), &prompt};
};

TEST_F(ProgressWizardWindowTest, TheToolBarsButtonRunsTheWizardThroughItsPages) {
  ASSERT_TRUE(window.OpenProject(project));
  window.show();
  QStringList seen;
  QString caption;
  QStringList buttons;
  QStringList gridNames;
  // True from posting a click until it runs. Without it, a tick in between would note the same
  // page twice and post a second click.
  bool clickPending = false;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* wizard = dynamic_cast<frmWizardWindow*>(QApplication::activeModalWidget());
    if (!wizard || !wizard->isVisible() || clickPending) return;
    // The page index, with "+grid" when the task grid is up beside the wizard: a question on page
    // 2 gives "2+grid".
    const QString page = QString::number(wizard->findChild<QStackedWidget*>()->currentIndex()) +
                         (wizard->TaskGrid()->isVisible() ? "+grid" : "");
    seen << page;
    // The companion grid shows the task the question is about.
    if (wizard->TaskGrid()->isVisible())
      gridNames << QString::fromStdString(wizard->TaskGrid()->Grid().Text(-1, 1) + ":" +
                                          wizard->TaskGrid()->Grid().Text(0, 1));
    caption = wizard->windowTitle();
    // Emptied on every display, so that after the run the list holds the five texts of the last
    // one.
    buttons.clear();
    for (int i = 0; i < 5; ++i) buttons << wizard->NavButton(i)->text();
    // Next until the finished page, then Finish; from the event loop, since
    // a click may open the next display.
    QPushButton* button = wizard->NavButton(wizard->NavButton(3)->isEnabled() ? 3 : 4);
    clickPending = true;
    QTimer::singleShot(0, button, [button, &clickPending] {
      // Cleared before the click, because the click may open the next display in an event loop of
      // its own, and the driver must be free to answer there before click() returns.
      clickPending = false;
      button->click();
    });
  });
  driver.start(20);
  ToolBarButton("Progress Wizard")->trigger();
  driver.stop();
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  ASSERT_TRUE(prompt.Shown().empty()) << prompt.Shown().front().text;
  EXPECT_EQ(caption, "Progress Wizard");
  EXPECT_EQ(buttons, (QStringList{"Help", "Cancel", "< &Back", "&Next >", "&Finish"}));
  // Introduction, status date, the three questions with the grid, finished.
  EXPECT_EQ(seen, (QStringList{"0", "1", "2+grid", "2+grid", "2+grid", "3"}));
  // One entry for each question: the heading of column 1, then the task in the first row. It also
  // fixes the order in which the tasks are asked about.
  EXPECT_EQ(gridNames, (QStringList{"Name:Pour", "Name:Dig", "Name:Sign"}));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Deck - Progress Report.txt"));
  EXPECT_TRUE(window.Modified());
}

TEST_F(ProgressWizardWindowTest, TheCloseBoxIsCancelAndPutsTheFileBack) {
  ASSERT_TRUE(window.OpenProject(project));
  window.show();
  QTimer driver;
  int displays = 0;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* wizard = dynamic_cast<frmWizardWindow*>(QApplication::activeModalWidget());
    if (!wizard || !wizard->isVisible()) return;
    ++displays;
    if (wizard->findChild<QStackedWidget*>()->currentIndex() == 0) {
      // Next leaves the introduction; the status date page is then met by a later tick.
      QTimer::singleShot(0, wizard, [wizard] { wizard->NavButton(3)->click(); });
      return;
    }
    // On the status date page: a day picked, then the close box.
    QTimer::singleShot(0, wizard, [wizard] {
      // The calendar's signal is emitted directly in place of a mouse click. The day picked, the
      // 16th, differs from the one in the file, so a change that was not undone would show.
      emit wizard->Calendar()->clicked(QDate(2026, 1, 16));
      wizard->close();
    });
  });
  driver.start(20);
  ToolBarButton("Progress Wizard")->trigger();
  driver.stop();
  // Ticks are counted, not pages, so the number may be higher than two; fewer would mean the
  // status date page was not reached.
  EXPECT_GE(displays, 2);
  EXPECT_FALSE(window.Modified());
  std::ifstream in(project);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file on disk has the status date of 9 January, not the 16th that was picked.
  EXPECT_NE(text.find("<StatusDate>2026-01-09T17:00:00</StatusDate>"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Deck - Progress Report.txt"));
}

TEST_F(ProgressWizardWindowTest, QuickRiskRefusesEqualPercentagesThenWritesTheEstimates) {
  ASSERT_TRUE(window.OpenProject(project));
  window.show();
  int step = 0;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* dialog = dynamic_cast<frmQ4PQuickRisk*>(QApplication::activeModalWidget());
    // At the first tick `step` goes from 0 to 1 and the refused value is tried. If the dialog is
    // still up at the next tick, it goes to 2 and OK is posted once more; after that the driver
    // does nothing.
    if (!dialog || step > 1) return;
    if (step++ == 0) {
      dialog->MostLikelyBox()->setText("90");
      // Called directly, so the refusal can be seen while the dialog stays open. The accepted
      // value is then put back for the real OK.
      EXPECT_FALSE(dialog->ApplyEstimates());
      dialog->MostLikelyBox()->setText("100");
    }
    QTimer::singleShot(0, dialog, [dialog] { dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); });
  });
  driver.start(20);
  ToolBarButton("Quick Risk")->trigger();
  driver.stop();
  // One message, from the direct call; the OK that followed added none. The size is asserted first
  // because the next line indexes the list.
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "The Minimum is greater than the Most Likely");
  EXPECT_TRUE(window.Modified());
  ASSERT_TRUE(window.Save());
  std::ifstream in(project);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Rail's estimates: 4, 5 and 6 days as Duration1 to Duration3.
  EXPECT_NE(text.find("<FieldID>188743783</FieldID><Value>PT32H0M0S</Value>"), std::string::npos) << text;
}

TEST_F(ProgressWizardWindowTest, TheChecksDialogsUnattendedRunShowsNoWizard) {
  ASSERT_TRUE(window.OpenProject(project));
  window.show();
  bool answered = false;
  bool wizardShown = false;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* checks = dynamic_cast<frmOpenQuellyOpt*>(modal); checks && !answered) {
      answered = true;
      // Ticks these two boxes and clears the others, so no other check runs and the result does
      // not depend on how the dialog opened.
      for (QCheckBox* box : checks->findChildren<QCheckBox*>())
        box->setChecked(box->text() == "Progress Wizard" || box == checks->UnattendedBox());
      QTimer::singleShot(0, checks, [checks] {
        checks->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      });
    } else if (dynamic_cast<frmWizardWindow*>(modal)) {
      wizardShown = true;
      // Closed at once if it does appear, so that the run can end and the expectation below
      // reports it.
      modal->close();
    }
  });
  driver.start(20);
  window.ShowOpenChecks();
  driver.stop();
  EXPECT_TRUE(answered);
  EXPECT_FALSE(wizardShown);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Deck - Progress Report.txt"));
  EXPECT_TRUE(window.Modified());
  // The unattended run writes its report but does not open it.
  EXPECT_TRUE(shell.OpenedFiles().empty());
}

}  // namespace
}  // namespace quel
