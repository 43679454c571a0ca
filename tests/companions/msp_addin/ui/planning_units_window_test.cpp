// "Planning Units" from the host's checks dialog offscreen, over a real
// project: the dialog's grid and options, a ticked row changed on OK, the
// choice kept with the saved file (read back by Python's XML reader), and
// the unattended run that shows no window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

#include <fstream>
#include <sstream>

#include "companions/msp_addin/project_option.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "companions/msp_addin/ui/frm_open_quelly_opt.h"
#include "companions/msp_addin/ui/frm_planning_units.h"
#include "companions/msp_addin/ui/msp_host_window.h"
#include "companions/quelgrid/quel_grid.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "tests/companions/msp_addin/ui/addin_qt_application.h"
#include "tests/support/program_output.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Each test opens a copy of a sample project in a real host window and sets off a command that
// blocks while its modal dialogs are up. A repeating 20 ms timer, started beforehand, does the
// user's part: on every tick it looks at the active modal widget and answers it. Once the command
// has returned, the test reads the outcome from the host's objects, the saved file and the folder.
// AddinQtFirst is a base class so that its constructor runs before the window member is built, as
// Qt needs its application object before a widget.
class PlanningUnitsWindowTest : public ::testing::Test, private AddinQtFirst {
 protected:
  // The members are built before this body runs, so the window has already been given the folder
  // when the ini file and the project are put there. Both are in place before the add-in is
  // connected.
  PlanningUnitsWindowTest() {
    // The temporary stream is destroyed at the end of the statement, which writes the file out and
    // closes it before the next step.
    std::ofstream(folder.path() / "quellarion.ini") << "[RegPath]\nWorkingKey=quellarion8x\n[ApplicationDataFolder]\nFolderName=Q\n";
    std::filesystem::copy_file(SourceTreePath("tests/data/msp_addin/Units.xml"), project);
    window.Addin().AddinInstance_OnConnection(window.Bars());
    window.ShowCommandBars();
  }
  // Answers the checks dialog: ticks "Planning Units" (and the unattended
  // box) and presses OK; then `planning` runs on the planning units window.
  void RunChecks(bool unattended, const std::function<void(frmPlanningUnitsWindow&)>& planning) {
    // Set at the first answer, because the timer may tick again before the posted click has closed
    // the dialog.
    bool checksAnswered = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* checks = dynamic_cast<frmOpenQuellyOpt*>(modal); checks && !checksAnswered) {
        checksAnswered = true;
        EXPECT_TRUE(checks->PlanningUnitsBox()->isEnabled());
        checks->PlanningUnitsBox()->setChecked(true);
        checks->UnattendedBox()->setChecked(unattended);
        // Posted, not clicked here: OK leads to the next modal window, and this callback must have
        // returned for the timer to fire in that window's loop.
        QTimer::singleShot(0, checks, [checks] {
          checks->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
      } else if (auto* units = dynamic_cast<frmPlanningUnitsWindow*>(modal); units && units->isVisible()) {
        // Counts ticks that find the window up. A `planning` that leaves it open is called again
        // at the next tick.
        ++planningShown;
        planning(*units);
      }
    });
    // The driver must be running first, since ShowOpenChecks does not return until the dialogs
    // have been dealt with.
    driver.start(20);
    window.ShowOpenChecks();
    driver.stop();
    // Without this, a run in which no dialog came up would pass for one that rightly showed no
    // planning window.
    EXPECT_TRUE(checksAnswered);
  }
  // Asks the host's object model, so it sees the open project and not the file. The values are
  // minutes: 480 is eight hours.
  double Remaining(long row) {
    const Ref<Dispatch> tasks = MspObjectOf(*window.Application().Host().InvokeByName("ActiveProject", InvokeKind::PropertyGet,
                                                                                        noArguments).value.ObjectValue(),
                                            "Tasks");
    return MspNumber(*MspItem(*tasks, row), "RemainingDuration");
  }
  // A separate program parses the file on disk, so the result shows what Save wrote. "(none)"
  // means there is no Keywords element, "(unreadable)" that no output came back.
  std::string SavedKeywords() {
    const std::optional<std::string> out = ProgramOutput(
        "python3", {"-c",
                    "import sys, xml.etree.ElementTree as E\n"
                    "k = E.parse(sys.argv[1]).getroot().find('{urn:quellarion:msproject-addin}Keywords')\n"
                    "print('(none)' if k is None else k.text, end='')\n",
                    project.string()});
    return out.value_or("(unreadable)");
  }

  // The order matters: `dataHome` and `project` are derived from `folder`, and `window` takes the
  // folder's path and a pointer to `prompt`. Destruction runs in reverse, so the window goes
  // before them.
  ScopedConfigHome config;
  TempDir folder;
  ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", (folder.path() / "data").c_str()};
  std::filesystem::path project = folder.path() / "Units.xml";
  ScriptedPrompt prompt;
  MspHostWindow window{folder.path(), &prompt};
  CallArguments noArguments;
  int planningShown = 0;
};

TEST_F(PlanningUnitsWindowTest, TheTickedRowIsChangedAndTheUnitGoesWithTheSavedFile) {
  ASSERT_TRUE(window.OpenProject(project));
  window.show();
  RunChecks(false, [](frmPlanningUnitsWindow& units) {
    EXPECT_EQ(units.windowTitle(), "Planning Units");
    EXPECT_TRUE(units.DayOption()->isChecked());
    QuelGrid& grid = units.Grid()->Grid();
    EXPECT_EQ(grid.Rows(), 4);
    // Row -1 is the heading; the data rows count from 0.
    EXPECT_EQ(grid.Text(-1, 3), "Rem Dur (days)");
    EXPECT_EQ(grid.Text(0, 2), "Pour");
    // The hour option lists other rows; back to days.
    units.HourOption()->click();
    EXPECT_EQ(grid.Rows(), 2);
    units.DayOption()->click();
    EXPECT_EQ(grid.Rows(), 4);
    grid.SetText(0, 0, "True");
    // The tick is the cell's text, set without a mouse, so the form's handler is called directly
    // once the new text is in place.
    units.Form().TextChange(0, 0);
    EXPECT_FALSE(units.Grid()->Render().isNull());
    for (QPushButton* button : units.findChildren<QPushButton*>())
      if (button->text() == "&OK") QTimer::singleShot(0, button, [button] { button->click(); });
  });
  EXPECT_EQ(planningShown, 1);
  // Task 2 goes to one eight-hour day; the Hour run in the next test leaves it at 600, ten whole
  // hours. Task 3 was not ticked and stays at 1200, which is two and a half days.
  EXPECT_DOUBLE_EQ(Remaining(2), 480);
  EXPECT_DOUBLE_EQ(Remaining(3), 1200);
  EXPECT_TRUE(prompt.Shown().empty());
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Units - Planning Units Report.txt"));
  EXPECT_TRUE(window.Modified());
  ASSERT_TRUE(window.Save());
  EXPECT_EQ(SavedKeywords(), "QuellarionUnit=Day.");
  // Opened again, the project still has its unit.
  ASSERT_TRUE(window.OpenProject(project));
  // Opening reads the file again, so the unit comes from the stored keywords and not from the
  // earlier session.
  EXPECT_EQ(ReadProjectOption(window, kQuellarionUnitOption, ""), "Day");
}

TEST_F(PlanningUnitsWindowTest, UnattendedChecksChangeEveryRowWithoutTheWindow) {
  ASSERT_TRUE(window.OpenProject(project));
  ASSERT_TRUE(window.SetProjectKeywords("QuellarionUnit=Hour."));
  ASSERT_TRUE(window.Save());
  RunChecks(true, [](frmPlanningUnitsWindow&) { ADD_FAILURE() << "the window was shown"; });
  EXPECT_EQ(planningShown, 0);
  // Tasks 5 and 7 come to one whole hour with no row ticked by hand.
  EXPECT_DOUBLE_EQ(Remaining(5), 60);
  EXPECT_DOUBLE_EQ(Remaining(7), 60);
  EXPECT_DOUBLE_EQ(Remaining(2), 600);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Units - Planning Units Report.txt"));
}

TEST_F(PlanningUnitsWindowTest, QuickRiskKeepsItsUnitAsTheProjectOption) {
  ASSERT_TRUE(window.OpenProject(project));
  ASSERT_TRUE(window.SetProjectKeywords("QuellarionUnit=Hour."));
  bool answered = false;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* dialog = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
    // The object name singles out the Quick Risk dialog, and `answered` stops a second tick from
    // choosing again.
    if (!dialog || answered || dialog->objectName() != "frmQ4PQuickRisk") return;
    answered = true;
    // No stored unit: the project's option is chosen.
    auto* rounding = dialog->findChild<QComboBox*>();
    EXPECT_EQ(rounding->currentText(), "Hour");
    rounding->setCurrentText("15 Minute");
    QTimer::singleShot(0, dialog, [dialog] { dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); });
  });
  driver.start(20);
  for (QAction* action : window.AddinToolBar()->actions())
    if (action->text() == "Quick Risk") action->trigger();
  driver.stop();
  // Also fails when the tool bar has no "Quick Risk" action, since the loop above then triggers
  // nothing.
  EXPECT_TRUE(answered);
  // Read from the open project without a save, so the dialog's choice must have replaced the Hour
  // set at the start.
  EXPECT_EQ(ReadProjectOption(window, kQuellarionUnitOption, ""), "15 Minute");
}

}  // namespace
}  // namespace quel
