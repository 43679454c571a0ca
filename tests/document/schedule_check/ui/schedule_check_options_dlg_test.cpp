// The "Schedule Check" options dialog driven through its boxes and buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "document/schedule_check/schedule_check.h"
#include "document/schedule_check/ui/schedule_check_options_dlg.h"
#include "platform/profile/profile.h"
#include "platform/help_topics.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/recording_shell.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Operates the options dialog as a user would and compares the state of its widgets, the prompts
// shown and the values that reach the profile and the rationale texts. Each test gets its own
// program folder, user folder and context, so nothing saved by one test is seen by the next. What
// Apply stored is read back through a new ScheduleCheckOptionsModel on the same context and user
// folder, not from the dialog that wrote it.
class ScheduleCheckOptionsDlgTest : public ::testing::Test {
 protected:
  // The Qt application has to exist before a test creates its first widget. The Others folder is
  // made before the copy because copy_file does not create missing parent folders and throws when
  // it fails.
  ScheduleCheckOptionsDlgTest() {
    TestApp();
    test.Context().m_strProgramFolder = programFolder.path();
    std::filesystem::create_directories(programFolder.path() / "Others");
    std::filesystem::copy_file(SourceTreePath("resources/Others/DefaultScheduleRationale.xml"),
                               programFolder.path() / "Others" / kScheduleRationaleFile);
  }
  // Aims at the tick mark near the left edge. By default QTest clicks the middle of the widget,
  // which in a box stretched wider than its text can miss the part that reacts.
  void Click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); }

  // The folders are declared before the context, so they are removed only after it is destroyed.
  TempDir programFolder;
  TempDir userFolder;
  DocumentTestContext test;
};

TEST_F(ScheduleCheckOptionsDlgTest, SelectAllAndTheOpenEndedRuleFollowTheBoxes) {
  CScheduleCheckOptionsDlg dialog(test.Context(), userFolder.path(), nullptr);
  dialog.show();
  EXPECT_TRUE(dialog.Box("SelectAll")->isChecked());
  EXPECT_FALSE(dialog.ApplyButton()->isEnabled());
  // One cleared box is enough to untick SelectAll, and this first change is what enables Apply.
  Click(dialog.Box("ChkFF"));
  EXPECT_FALSE(dialog.Box("SelectAll")->isChecked());
  EXPECT_TRUE(dialog.ApplyButton()->isEnabled());
  EXPECT_TRUE(dialog.CategoryEdit()->isEnabled());
  // Turning the open ended check off disables the controls that depend on it but keeps their
  // ticks, so the earlier choice is still there when it is turned on again.
  Click(dialog.Box("ChkOpenEnded"));
  EXPECT_FALSE(dialog.CategoryEdit()->isEnabled());
  EXPECT_FALSE(dialog.Box("ChkLackingPred")->isEnabled());
  EXPECT_TRUE(dialog.Box("ChkIgnoreTasks")->isChecked());
  // SelectAll is unticked at this point, so the click ticks it. That brings back both boxes
  // cleared above and, with the open ended check, the category edit.
  Click(dialog.Box("SelectAll"));
  EXPECT_TRUE(dialog.Box("ChkFF")->isChecked());
  EXPECT_TRUE(dialog.CategoryEdit()->isEnabled());
}

TEST_F(ScheduleCheckOptionsDlgTest, RunCheckWithNothingChosenIsRefusedAndSavesNothing) {
  CScheduleCheckOptionsDlg dialog(test.Context(), userFolder.path(), nullptr);
  dialog.show();
  // SelectAll opens ticked, so one click clears the checks. The test clears the three remaining
  // options itself, since any of them could count as a choice.
  Click(dialog.Box("SelectAll"));
  for (const char* key : {"BookMark", "IncludeRationale", "AddToPlan"}) {
    dialog.Box(key)->setChecked(false);
  }
  QTest::mouseClick(dialog.RunCheckButton(), Qt::LeftButton);
  // Stops the test if no prompt was shown, because its first entry is read next.
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text,
            "At least one option in the check list must be selected to run the schedule check report.");
  // The refusal comes before anything is written: the section does not exist yet, and the dialog's
  // result is still 0.
  EXPECT_FALSE(test.GetProfile().SectionExists(kScheduleCheckSection));
  EXPECT_EQ(dialog.result(), 0);
  // Bookmarking alone is enough of a choice for the run to be accepted, with the checks themselves
  // still off.
  dialog.Box("BookMark")->setChecked(true);
  dialog.LagEdit()->setValue(5);
  QTest::mouseClick(dialog.RunCheckButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The defaults differ from the expected values, so a missing entry cannot pass. ChkConstraint
  // must be a stored 0, as a missing one would read as -1.
  EXPECT_EQ(test.GetProfile().GetProfileInt(kScheduleCheckSection, "ChkLagLength", 0), 5);
  EXPECT_EQ(test.GetProfile().GetProfileInt(kScheduleCheckSection, "ChkConstraint", -1), 0);
}

TEST_F(ScheduleCheckOptionsDlgTest, TheRationaleOfLagsLongerIsEditedAsNumberFour) {
  CScheduleCheckOptionsDlg dialog(test.Context(), userFolder.path(), nullptr);
  dialog.show();
  // The list counts from 0 and the rationale texts from 1, so index 3 in the list is text 4 in the
  // model. The profile keeps the list index, 3.
  dialog.RationaleList()->setCurrentIndex(3);
  EXPECT_EQ(dialog.RationaleList()->currentText(), "Lags longer than");
  dialog.RationaleEdit()->setPlainText("typed for long lags");
  QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
  // A new model has to load the texts again, so this passes only if Apply really stored the edit.
  ScheduleCheckOptionsModel model(test.Context(), userFolder.path());
  ASSERT_TRUE(model.LoadRationale());
  EXPECT_EQ(model.RationaleText(4), "typed for long lags");
  EXPECT_EQ(test.GetProfile().GetProfileInt(kScheduleCheckSection, "RationaleIndex", 0), 3);
}

TEST_F(ScheduleCheckOptionsDlgTest, TheBoxesAndButtonsCarryTheirTexts) {
  CScheduleCheckOptionsDlg dialog(test.Context(), userFolder.path(), nullptr);
  const struct {
    const char* key;
    const char* text;
  } boxes[] = {{"ChkConstraint", "Constraints"},
               {"ChkOutOfSequence", "Out of sequence updates (\"broken logic\")"},
               {"ChkNegativeLags", "Negative lags (\"leads\")"},
               {"ChkPosLags", "Positive lags on Finish to Start links"},
               {"CHkSFLinks", "Start to Finish links"},
               {"ChkSummaryLinks", "Links to or from summary tasks"},
               {"ChkOpenEnded", "Open ended task (does not include ignored tasks)"},
               {"ChkLackingPred", "Lacking predecessors (\"start tasks\")"},
               {"ChkLackingSucc", "Lacking successors (\"finish tasks\")"},
               {"ChkIgnoreTasks", "Ignore link category"},
               {"ChkLagsLonger", "Lags longer than"},
               {"ChkLagsBetween", "Lags between tasks with different calendars"},
               {"ChkFS", "For Finish to Start links"},
               {"ChkSS", "For Start to Start links"},
               {"ChkFF", "For Finish to Finish links"},
               {"ChkDurUncertainty", "Duration uncertainty distribution shape"},
               {"SelectAll", "Select all checks"},
               {"IncludeRationale", "Include rationale in report"},
               {"BookMark", "Bookmark tasks after report is produced"},
               {"AddToPlan", "Add check details to plan"},
               {"LaunchPrevious", "Always ask to launch previous report"}};
  // A key the dialog does not know ends the test here, before its text is read through a null
  // pointer.
  for (const auto& box : boxes) {
    ASSERT_NE(dialog.Box(box.key), nullptr) << box.key;
    EXPECT_EQ(dialog.Box(box.key)->text().toStdString(), box.text);
  }
  QStringList labels;
  // Gathers the labels from the whole widget tree, so the test does not depend on which tab or
  // layout holds them.
  for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
  for (const char* text : {"and above", "planning units", "View", "Check"})
    EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
  EXPECT_EQ(dialog.windowTitle(), "Schedule Check");
  EXPECT_EQ(dialog.RunCheckButton()->text(), "Run Check");
  EXPECT_EQ(dialog.ResetButton()->text(), "Reset");
  EXPECT_EQ(dialog.ResetAllButton()->text(), "Reset All Rationale");
  ASSERT_EQ(dialog.Tabs()->count(), 3);
  EXPECT_EQ(dialog.Tabs()->tabText(1), "Rationale");
}

TEST_F(ScheduleCheckOptionsDlgTest, HelpOpensTheScheduleCheckPageOfTheProgramsHelp) {
  // The test keeps its own share of the shell to read the opened files afterwards. The shell is
  // set before the dialog is made, so the click is recorded and opens nothing on the desktop.
  auto shell = std::make_shared<RecordingShell>();
  test.Context().SetShell(shell);
  CScheduleCheckOptionsDlg dialog(test.Context(), userFolder.path(), nullptr);
  dialog.show();
  ASSERT_NE(dialog.HelpButton(), nullptr);
  QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
  EXPECT_EQ(shell->OpenedFiles(),
            (std::vector<std::filesystem::path>{programFolder.path() / "Help" / GuidePageOfTopic("ScheduleCheckReport.html")}));
  EXPECT_TRUE(dialog.isVisible());
}

// The edit shows a rationale's lines as lines; what is typed there is kept
// with its lines ended by CR LF.
TEST_F(ScheduleCheckOptionsDlgTest, ARationaleOfSeveralLinesIsShownAndKeptLineByLine) {
  {
    // Stores a text of two lines under list index 3 first. The block ends the model's life before
    // the dialog opens, so the dialog has to load the text from what was saved.
    ScheduleCheckOptionsModel model(test.Context(), userFolder.path());
    ASSERT_TRUE(model.LoadRationale());
    model.ChooseRationale(3, {});
    ASSERT_TRUE(model.SaveRationaleEdit("first\nsecond"));
  }
  CScheduleCheckOptionsDlg dialog(test.Context(), userFolder.path(), nullptr);
  dialog.show();
  dialog.RationaleList()->setCurrentIndex(3);
  EXPECT_EQ(dialog.RationaleEdit()->toPlainText(), "first\nsecond");
  // Two blocks show that the line end was taken as one break. A CR and an LF taken separately
  // would give an empty line between them.
  EXPECT_EQ(dialog.RationaleEdit()->document()->blockCount(), 2);
  dialog.RationaleEdit()->setPlainText("one\ntwo\nthree");
  QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
  ScheduleCheckOptionsModel model(test.Context(), userFolder.path());
  ASSERT_TRUE(model.LoadRationale());
  // The edit hands over plain LF line ends, and the stored text has CR LF in their place, without
  // one after the last line.
  EXPECT_EQ(model.RationaleText(4), "one\r\ntwo\r\nthree");
}

}  // namespace
}  // namespace quel
