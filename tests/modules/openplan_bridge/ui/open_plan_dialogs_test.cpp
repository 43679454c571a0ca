// The Open Plan exchange's windows under the offscreen platform, over the
// stand-in and the headless program: the login's buttons, the project list
// with its planning units inside the dialog, the progress dialog running
// the import, and the mappings dialog with its write-back log.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "modules/openplan_bridge/open_plan_update.h"
#include "modules/openplan_bridge/open_plan_writeback.h"
#include "modules/openplan_bridge/ui/open_plan_dialogs.h"
#include "modules/openplan_bridge/ui/open_plan_update_dialogs.h"
#include "tests/modules/openplan_bridge/open_plan_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::openplan {
namespace {

// Drives the real Qt dialogs by looking up their widgets by object name, clicking them, and then
// checking the form, the module and the recorded messages behind them. A dialog is built over a
// form object on module_, so what the user types or picks can be read back after the window is
// gone. Windows that open from inside a running import or update are answered through
// port_.scripts, keyed by form name. Set-up calls TestApp() before anything else, since Qt needs
// its application object before the first widget.
class OpenPlanDialogsTest : public OpenPlanModuleTest {
 protected:
  void SetUp() override {
    TestApp();
    OpenPlanModuleTest::SetUp();
    Database(OpenPlanProject("", "<activity act_id='A1' rem_dur='5d'/>") + "<project name='P2' title='Two'/>");
  }
  // The search covers nested children and matches both type and object name, so a widget of
  // another class under the right name also counts as missing. EXPECT is used because a fatal
  // ASSERT cannot stand in a function that returns a value.
  template <typename Widget>
  static Widget* Child(QWidget& dialog, const char* name) {
    Widget* found = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
};

TEST_F(OpenPlanDialogsTest, TheLoginDialogRefusesAnEmptyUserIdAndHandsBackWhatWasTyped) {
  OpenPlanLoginForm form(module_);
  frmOpenPlanLogIn dialog(form, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Deltek Open Plan Login");
  EXPECT_EQ(Child<QLineEdit>(dialog, "txtPassword")->echoMode(), QLineEdit::Password);
  dialog.show();
  Child<QPushButton>(dialog, "cmdLogin")->click();
  EXPECT_TRUE(dialog.isVisible());
  // The text is compared exactly, including its two trailing spaces, and it must be the only
  // message so far.
  EXPECT_EQ(Messages(), std::vector<std::string>{"An Open Plan User ID must be entered to log in  "});
  Child<QLineEdit>(dialog, "txtUserID")->setText("PLANNER");
  Child<QLineEdit>(dialog, "txtPassword")->setText("planner");
  Child<QCheckBox>(dialog, "RememberMeCheck")->setChecked(true);
  Child<QPushButton>(dialog, "cmdLogin")->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(form.txtUserID, "PLANNER");
  EXPECT_EQ(form.txtPassword, "planner");
  EXPECT_TRUE(form.RememberMeCheck);
  EXPECT_FALSE(form.g_bCancel);
}

TEST_F(OpenPlanDialogsTest, TheLoginDialogsCloseButtonEndsTheLogin) {
  OpenPlanLoginForm form(module_);
  frmOpenPlanLogIn dialog(form, nullptr);
  dialog.show();
  // Closing the window is kept apart from cancelling: it sets LoginDialogClosed on the module and
  // leaves the form's g_bCancel false.
  dialog.close();
  EXPECT_TRUE(module_.LoginDialogClosed);
  EXPECT_FALSE(form.g_bCancel);
}

TEST_F(OpenPlanDialogsTest, TheProjectListShowsItsUnitsInsideTheDialogAndOpensTheChosenRow) {
  ScriptLogin("PLANNER", "planner");
  ASSERT_TRUE(LoginToOpenPlan(module_));
  OpenPlanProjectsForm form(module_);
  frmProjects dialog(form, nullptr);
  dialog.show();
  auto* list = Child<QListWidget>(dialog, "lstProjects");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), "P2 - ");
  for (const char* option : {"OptDay", "OptHours", "Opt15Min"})
    EXPECT_LE(Child<QRadioButton>(dialog, option)->geometry().bottom(), dialog.height()) << option;
  EXPECT_EQ(Child<QRadioButton>(dialog, "OptHours")->text(), "1 hour - 24 sub unit per day - Project can be up tp 4 years");
  Child<QPushButton>(dialog, "cmdOpen")->click();
  EXPECT_TRUE(dialog.isVisible()) << "no row chosen";
  // Row 1 is P2, the second project loaded in set-up. With the hours button chosen, Open must hand
  // back "P2" and the unit code "H".
  list->setCurrentRow(1);
  Child<QRadioButton>(dialog, "OptHours")->setChecked(true);
  Child<QPushButton>(dialog, "cmdOpen")->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(module_.SelectedProjectName, "P2");
  EXPECT_EQ(module_.PlanningUnitCode, "H");
  CloseOpenPlan(module_, false);
}

TEST_F(OpenPlanDialogsTest, TheWholeImportRunsThroughTheProgramsWindows) {
  // Starts from an empty script table, so no script left by set-up can answer one of the import's
  // windows.
  port_.scripts.clear();
  ScriptLogin("PLANNER", "planner");
  ScriptProjects(0);
  port_.scripts[std::string(kImportProgressFormName)] = [](ModuleWindow& window) {
    ShowOpenPlanImportProgress(window, nullptr);
    return true;
  };
  ImportOpenPlanProject(module_);
  // Fatal, because the next line dereferences the active plan. Its one task comes from activity A1
  // of the project in row 0.
  ASSERT_EQ(PlanCount(), 1);
  EXPECT_EQ(GetLong(*GetObjectValue(*ActivePlan(), "Tasks"), "Count"), 1);
}

TEST_F(OpenPlanDialogsTest, TheMappingsDialogAddsRowsAndItsUpdateNowShowsTheFinishedLog) {
  Import();
  port_.scripts[std::string(kUpdateProgressFormName)] = [this](ModuleWindow& window) {
    frmUpdateProgress progress(static_cast<OpenPlanUpdateProgress&>(window), nullptr);
    // The progress window is local to this script, so its log and button text are copied into
    // members that outlive it.
    log_ = Child<QPlainTextEdit>(progress, "txtUpdateDetails")->toPlainText().toStdString();
    button_ = Child<QPushButton>(progress, "cmdCancel")->text().toStdString();
    return true;
  };
  OpenPlanUpdateForm form(module_, ActivePlan());
  frmUpdate dialog(form, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Deltek Open Plan Mappings");
  dialog.show();
  // Both fields are picked by position, so a new order in either combo box changes the mapping.
  // Here the pair must show "User Number Field 01" and fill user_num01.
  Child<QComboBox>(dialog, "cmbQuellarion")->setCurrentIndex(7);
  Child<QComboBox>(dialog, "cmbOpenPlan")->setCurrentIndex(20);
  Child<QPushButton>(dialog, "cmdAdd")->click();
  ASSERT_EQ(Child<QTreeWidget>(dialog, "lstMappedFields")->topLevelItemCount(), 1);
  EXPECT_EQ(Child<QTreeWidget>(dialog, "lstMappedFields")->topLevelItem(0)->text(2), "User Number Field 01");
  Child<QPushButton>(dialog, "cmdUpdate")->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(button_, "Close");
  EXPECT_NE(log_.find("Update Complete."), std::string::npos) << log_;
  EXPECT_EQ(Query("SELECT count(*) FROM activities WHERE user_num01 IS NOT NULL"), "1\n");
}

}  // namespace
}  // namespace quel::openplan
