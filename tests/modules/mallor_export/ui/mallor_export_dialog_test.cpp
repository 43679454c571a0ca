// "Export to Mallor Project" under the offscreen platform over a real plan:
// its controls, the names typed in upper case, a refusal that keeps it
// open, Cancel, and Save that hides it and greys its owner while the batch
// program runs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "modules/mallor_export/mallor_export_form.h"
#include "modules/mallor_export/ui/frm_mallor_export.h"
#include "platform/profile/ini_file.h"
#include "platform/profile/profile.h"
#include "tests/modules/mallor_export/plan_batch_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::mallor::testing {
namespace {

// Adds to the plan fixture what the export form asks of its surroundings: a profile for remembered
// names, an ini file naming the project folder, and a batch program that a test may supply.
class MallorExportDialogTest : public PlanBatchTest {
 protected:
  void SetUp() override {
    TestApp();
    PlanBatchTest::SetUp();
    // The form writes a file of its own, so the one the base fixture has open is given up first.
    writer_.AbandonTextFile();
    // The profile lies in the test's folder, so the names saved here stay apart from the settings
    // of whoever runs the tests.
    context_.SetProfile(std::make_shared<Profile>(folder_ / "profile" / "quellarion.ini"));
    AddTask("1000", 5);
    CallMethod(*plan_, "TimeAnalyse");
    ini_ = (folder_ / "mallor.ini").string();
    // This entry decides where the export goes: project ABCD ends up as ABCD.txt in the test's
    // folder.
    ASSERT_TRUE(WriteIniValue(true, ini_, "Directories", "PROJ", folder_.string(), false));
    moduleHost_.mallorIniPath = [this] { return ini_; };
    // The lambda reads program_ when it is called, so a test can still set the path after SetUp
    // has run.
    moduleHost_.findMallorBatchProgram = [this] { return program_; };
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const PromptRequest& shown : prompt_.Shown()) texts.push_back(shown.text);
    return texts;
  }
  // Finds a control by its object name and gives its position relative to its parent widget. A
  // missing control gives an empty rectangle, so the comparison fails without following a null
  // pointer.
  QRect Placed(const QDialog& dialog, const char* name) const {
    const auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(name));
    return widget != nullptr ? widget->geometry() : QRect();
  }

  std::string ini_;
  std::string program_;
};

TEST_F(MallorExportDialogTest, TheControlsAreNamedAndPlacedAsTheFormHasThem) {
  MallorExportForm form(Ref<Dispatch>(app_.Get()));
  frmMallorExport dialog(form);
  EXPECT_EQ(dialog.windowTitle(), "Export to Mallor Project");
  EXPECT_EQ(dialog.size(), QSize(416, 199));
  // The mask joins the close, minimise and maximise hints, so the check passes only when none of
  // them is set.
  EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
  EXPECT_EQ(Placed(dialog, "Frame1"), QRect(8, 0, 401, 161));
  EXPECT_EQ(Placed(dialog, "txtProjectName"), QRect(8, 40, 73, 25));
  EXPECT_EQ(Placed(dialog, "cmdSave"), QRect(240, 168, 81, 25));
  EXPECT_EQ(Placed(dialog, "cmdCancel"), QRect(328, 168, 81, 25));
  QStringList labels;
  // The search goes through nested widgets too, and the list is compared in the order found, so a
  // label added or moved in that order fails the test.
  for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
  EXPECT_EQ(labels, (QStringList{"Varendel Project Name:",
                                 "The Mallor project will be created in your current Mallor working folder.",
                                 "Valid Varendel User Name:"}));
  EXPECT_EQ(dialog.DeleteExisting()->text(), "Delete Existing Mallor Project");
  EXPECT_FALSE(dialog.DeleteExisting()->isChecked());
  EXPECT_EQ(dialog.SaveButton()->text(), "Save");
  EXPECT_EQ(dialog.CancelButton()->text(), "Cancel");
}

TEST_F(MallorExportDialogTest, TypedNamesGoInUpperCaseAndTheProjectNameStopsAtFour) {
  MallorExportForm form(Ref<Dispatch>(app_.Get()));
  frmMallorExport dialog(form);
  // Shown before typing, because opening the dialog fills the boxes with the remembered names.
  dialog.show();
  QTest::keyClicks(dialog.ProjectName(), "abcde");
  QTest::keyClicks(dialog.UserName(), "planner01");
  // The fifth letter is dropped, while the nine characters of the user name below are all kept.
  EXPECT_EQ(dialog.ProjectName()->text(), "ABCD");
  EXPECT_EQ(dialog.UserName()->text(), "PLANNER01");
}

TEST_F(MallorExportDialogTest, ARefusalKeepsTheDialogOpenAndCancelWritesNothing) {
  MallorExportForm form(Ref<Dispatch>(app_.Get()));
  frmMallorExport dialog(form);
  dialog.show();
  // Three letters, one short of the four the export insists on.
  QTest::keyClicks(dialog.ProjectName(), "abc");
  QTest::keyClicks(dialog.UserName(), "planner");
  dialog.SaveButton()->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "There must be a 4 character Varendel Project Name before the project can be saved as Mallor."});
  dialog.CancelButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Still the one message from the refused save, so cancelling showed none of its own.
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ABC.txt"));
}

TEST_F(MallorExportDialogTest, SaveHidesTheDialogAndGreysItsOwnerUntilTheBatchProgramEnds) {
  // The script sleeps for 0.3 seconds to keep the export waiting long enough for the states to be
  // sampled while it runs.
  program_ = WriteStandInBatchProgram(folder_, 0.3).string();
  QMainWindow owner;
  owner.show();
  std::vector<bool> ownerEnabled;
  std::vector<bool> dialogShown;
  MallorExportForm form(Ref<Dispatch>(app_.Get()));
  frmMallorExport dialog(form, &owner);
  // The export calls this hook when it would let the program handle its events. Here it only
  // records whether the owner is enabled and the dialog visible at that moment.
  moduleHost_.processMessages = [&] {
    ownerEnabled.push_back(owner.isEnabled());
    dialogShown.push_back(dialog.isVisible());
  };
  dialog.show();
  QTest::keyClicks(dialog.ProjectName(), "abcd");
  QTest::keyClicks(dialog.UserName(), "planner");
  // With this box ticked the file opens with a REMOVE line for the project, which the last check
  // of this test looks for.
  dialog.DeleteExisting()->setChecked(true);
  // The click returns only after the export has finished, so the checks can follow directly.
  dialog.SaveButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(owner.isEnabled());
  // The first turn comes with the wait pointer, the others while waiting.
  ASSERT_GE(ownerEnabled.size(), 2u);
  EXPECT_TRUE(ownerEnabled.front());
  EXPECT_TRUE(dialogShown.front());
  EXPECT_EQ(std::vector<bool>(ownerEnabled.begin() + 1, ownerEnabled.end()),
            std::vector<bool>(ownerEnabled.size() - 1, false));
  EXPECT_EQ(std::vector<bool>(dialogShown.begin() + 1, dialogShown.end()),
            std::vector<bool>(dialogShown.size() - 1, false));
  // The script left its two arguments here, followed by the first line of the batch file, which
  // shows that the file was already written when the program started.
  std::ifstream args(folder_ / "args");
  std::string reports, file, first;
  std::getline(args, reports);
  std::getline(args, file);
  std::getline(args, first);
  EXPECT_EQ(reports, "REPORTS");
  EXPECT_EQ(file, (folder_ / "ABCD.txt").string());
  EXPECT_TRUE(first.starts_with("PROJ ABCD REMOVE")) << first;
}

TEST_F(MallorExportDialogTest, TheRememberedNamesFillTheBoxesWhenTheDialogOpens) {
  // Stored through the application's own settings call, which is where the form looks for them
  // later.
  CallMethod(*app_, "SaveModuleSetting",
             {Variant::Text("MallorExport"), Variant::Text("Converter_Info"), Variant::Text("Project_Name"),
              Variant::Text("WXYZ")});
  CallMethod(*app_, "SaveModuleSetting",
             {Variant::Text("MallorExport"), Variant::Text("Converter_Info"), Variant::Text("User_Name"),
              Variant::Text("PLANNER")});
  MallorExportForm form(Ref<Dispatch>(app_.Get()));
  frmMallorExport dialog(form);
  // Still empty after construction: the names are read when the dialog is shown, not when it is
  // built.
  EXPECT_EQ(dialog.ProjectName()->text(), "");
  dialog.show();
  EXPECT_EQ(dialog.ProjectName()->text(), "WXYZ");
  EXPECT_EQ(dialog.UserName()->text(), "PLANNER");
  // The folder was put in the ini file without a slash at its end; the form adds one.
  EXPECT_EQ(form.ProjectFolder(), folder_.string() + "/");
}

}  // namespace
}  // namespace quel::mallor::testing
