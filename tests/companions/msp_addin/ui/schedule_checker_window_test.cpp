// The schedule checker from the add-in's host window offscreen: Tools >
// "Checks before opening..." with "Schedule Checker" ticked, the options
// dialog, the checklist window and the bookmarking over a real project.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <fstream>

#include "companions/common/application_settings.h"
#include "companions/common/registry_access.h"
#include "companions/common/ui/frm_text_progress.h"
#include "companions/msp_addin/schedule_checker/checker_options.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "companions/msp_addin/ui/frm_open_quelly_opt.h"
#include "companions/msp_addin/ui/frm_schedule_checker.h"
#include "companions/msp_addin/ui/msp_host_window.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"
#include "tests/companions/msp_addin/ui/addin_qt_application.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Later, from the event loop: the dialog's OK opens the next modal window,
// whose loop must see the driver's timer again.
void ClickOk(QWidget* dialog) {
  // The dialog is also the timer's context object, so Qt drops the click if the dialog is
  // destroyed before it is due.
  QTimer::singleShot(0, dialog, [dialog] {
    // A window without a button box is left alone.
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) buttons->button(QDialogButtonBox::Ok)->click();
  });
}

// Sets up a host window over a temporary folder with its own configuration home, ini file and copy
// of the sample project. Messages go to `prompt` and opened files to `shell`, where the tests read
// them back.
class ScheduleCheckerWindowTest : public ::testing::Test, private AddinQtFirst {
 protected:
  ScheduleCheckerWindowTest() {
    std::ofstream(folder.path() / "quellarion.ini") << "[RegPath]\nWorkingKey=quellarion8x\n[ApplicationDataFolder]\nFolderName=Q\n";
    std::filesystem::copy_file(SourceTreePath("tests/data/msp_addin/Bridge.xml"), project);
    // Written before the add-in is connected. The key carries the same quellarion8x as WorkingKey
    // in the ini file, and the value points at the source tree's resources folder.
    SetRegValue(RegistryRoot::CurrentUser, "SOFTWARE\\Quellarion Software\\quellarion8x\\Network", "Exe_Path", kRegSz,
                SourceTreePath("resources").string());
    window.Addin().AddinInstance_OnConnection(window.Bars());
    window.ShowCommandBars();
    window.SetShell(&shell);
  }

  // `window` comes last, as it is given the folder's path and pointers to `prompt` and `shell`; it
  // is destroyed before them.
  ScopedConfigHome config;
  TempDir folder;
  std::filesystem::path project = folder.path() / "Bridge.xml";
  ScriptedPrompt prompt;
  RecordingShell shell;
  MspHostWindow window{folder.path(), &prompt};
};

TEST_F(ScheduleCheckerWindowTest, TheChecksDialogRunsTheCheckerAndBookmarksTheTasks) {
  ASSERT_TRUE(window.OpenProject(project));
  window.show();
  QStringList seen;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // A window still up from the last tick is skipped, so its OK is posted once. The progress
    // window needs no answer and is noted at every tick that finds it. The isEmpty() test comes
    // first, since back() needs a non-empty list.
    if (!modal || (!seen.isEmpty() && seen.back() == modal->objectName() && modal->objectName() != "frmTextProgress"))
      return;
    seen << modal->objectName();
    if (modal->objectName() == "frmOpenQuellyOpt") {
      // The cast is unchecked and relies on the object name just compared.
      static_cast<frmOpenQuellyOpt*>(modal)->ScheduleCheckerBox()->setChecked(true);
      ClickOk(modal);
    } else if (modal->objectName() == "frmScheduleChecker") {
      auto* options = static_cast<frmScheduleChecker*>(modal);
      options->LongLagBox()->setText("5");
      // Goes through all ten boxes, ticking two and clearing the rest, so the outcome does not
      // depend on the options the dialog started with.
      for (const long bit : {kCheckConstraints, kCheckOpenEnds, kCheckBrokenLogic, kCheckLongLags, kCheckNegativeLags,
                             kCheckPositiveFsLags, kCheckStartToFinish, kCheckTaskProgress,
                             kCheckDistributionVariance, kCheckBookmark})
        options->CheckBox(bit)->setChecked(bit == kCheckConstraints || bit == kCheckBookmark);
      ClickOk(modal);
    }
  });
  driver.start(20);
  window.ShowOpenChecks();
  driver.stop();
  // Looks for the names and does not compare the whole list, because the number of progress
  // entries depends on how long the check takes.
  EXPECT_TRUE(seen.contains("frmOpenQuellyOpt"));
  EXPECT_TRUE(seen.contains("frmScheduleChecker"));
  ASSERT_TRUE(prompt.Shown().empty()) << prompt.Shown().front().text;
  const std::filesystem::path report = folder.path() / "Bridge-ScheduleCheckReport.html";
  // Exactly one file was opened, and it was the report.
  ASSERT_EQ(shell.OpenedFiles(), std::vector<std::filesystem::path>{report});
  EXPECT_TRUE(std::filesystem::exists(report));
  // Only the constraints were checked: Wall (12) alone has one to report.
  // Saved and read back: Flag19 marks the reported tasks.
  ASSERT_TRUE(window.Save());
  // A second application object opens the saved file, so the flags below come from disk and not
  // from the window's memory.
  Ref<MspApplication> reader = MakeRef<MspApplication>();
  std::string error;
  ASSERT_TRUE(reader->OpenFile(project, error)) << error;
  const Ref<Dispatch> tasks = MspObjectOf(*reader->ProjectObject(reader->ActiveProject()), "Tasks");
  // Tasks count from 1. Each of the 13 is compared with `row == 12`, so a flag too many fails as
  // well as a missing one.
  for (long row = 1; row <= 13; ++row) EXPECT_EQ(MspBool(*MspItem(*tasks, row), "Flag19"), row == 12) << row;
  // The options chosen are kept for the next run.
  ApplicationSettings settings;
  // Read through a new settings object: the 5 typed into the long lag box was stored.
  EXPECT_EQ(LoadScheduleCheckerOptions(settings).longLagDays, 5);
}

TEST_F(ScheduleCheckerWindowTest, AVarianceThatIsNoWholeNumberIsRefusedAndReset) {
  ApplicationSettings settings;
  // The dialog is not shown here; its options are applied by a direct call, so no driver is
  // needed.
  frmScheduleChecker dialog(settings, prompt);
  EXPECT_EQ(dialog.VarianceBox()->text(), "2");
  dialog.VarianceBox()->setText("2.5");
  dialog.ApplyOptions();
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text,
            "Please enter in a valid number.\r\nIt must be greater zero or greater and must be a whole number.");
  EXPECT_EQ(dialog.VarianceBox()->text(), "2");
  // The refused 2.5 is not cut down to a number; both the box and the options hold the 2 from
  // before.
  EXPECT_EQ(dialog.Options().varianceThreshold, 2);
  // The refusal leaves the dialog marked as cancelled.
  EXPECT_TRUE(dialog.m_bCancel);
}

TEST(FrmTextProgressTest, TheJobRunsOnFirstShowAndGreysItsLines) {
  // This test has no fixture, so the Qt application must be made here before the first widget.
  EnsureAddinQtApplication();
  frmTextProgress window(QStringLiteral("Schedule Checker Progress"));
  for (const char* line : {"one", "two", "three"}) window.AddToDo(line);
  QString percent;
  // Only stored here; the job runs inside exec() below, which ends with Accepted without a button
  // being pressed.
  window.SetJob([&](ITextProgress& progress) {
    progress.Done(0, "");
    progress.InitialisePercentComplete(3);
    progress.UpdatePercentComplete();
    // One update out of three gives 33 percent. The label is read inside the job, at that moment,
    // and compared after the window has closed.
    percent = window.PercentLabel()->text();
    progress.Done(0, "second");
  });
  EXPECT_EQ(window.exec(), QDialog::Accepted);
  EXPECT_EQ(percent, "(33%)");
  // Both Done calls pass 0, yet the second one changed item 1: each call takes the next line of
  // the list. Two calls grey "one" and "two", and "three" keeps its colour.
  EXPECT_EQ(window.ProgressList()->item(1)->text(), "second");
  EXPECT_EQ(window.ProgressList()->item(0)->foreground().color(), QColor(128, 128, 128));
  EXPECT_NE(window.ProgressList()->item(2)->foreground().color(), QColor(128, 128, 128));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
}  // namespace quel
