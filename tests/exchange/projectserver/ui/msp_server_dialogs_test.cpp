// The Project Server logon and project choice dialogs, offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/application_context.h"
#include "exchange/projectserver/import/msp_server_logon.h"
#include "exchange/projectserver/import/msp_server_open.h"
#include "exchange/projectserver/ui/msp_server_logon_dialog.h"
#include "exchange/projectserver/ui/msp_server_open_dialog.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/recording_shell.h"

namespace quel {
namespace {

// Switches the Windows account on and off again to see the controls follow both ways. The second
// dialog is built from a stored Windows logon, which covers the opening state without a click.
TEST(MspServerLogonDialog, TheWindowsAccountDisablesTheOwnAccountsControls) {
  // Qt widgets can be created only once an application object exists, so this comes before any
  // dialog.
  TestApp();
  MspServerLogon stored;
  stored.url = "http://srv/pwa";
  stored.user = "ann";
  CMspServerLogonDlg dialog(MspServerLogonRequest(stored));
  EXPECT_EQ(dialog.windowTitle(), "Log on to Microsoft Project Server");
  EXPECT_EQ(dialog.Password()->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(dialog.User()->isEnabled());
  dialog.UseWindows()->setChecked(true);
  EXPECT_FALSE(dialog.User()->isEnabled());
  EXPECT_FALSE(dialog.Password()->isEnabled());
  EXPECT_FALSE(dialog.Remember()->isEnabled());
  dialog.UseWindows()->setChecked(false);
  EXPECT_TRUE(dialog.Remember()->isEnabled());
  dialog.Password()->setText("pw");
  dialog.Remember()->setChecked(true);
  const ChoicePromptAnswer answer = dialog.Answer();
  // The order is a contract with whoever reads the answer: address, user, password, then the
  // checks for remembering and for the Windows account.
  EXPECT_EQ(answer.texts, (std::vector<std::string>{"http://srv/pwa", "ann", "pw"}));
  EXPECT_EQ(answer.checks, (std::vector<bool>{true, false}));
  stored.useWindows = true;
  CMspServerLogonDlg windows(MspServerLogonRequest(stored));
  EXPECT_FALSE(windows.User()->isEnabled()) << "opened with the stored Windows account";
}

TEST(MspServerOpenDialog, OpenNeedsARowAndFromFileEndsWithItsOwnResult) {
  TestApp();
  // The rows are passed as b, a and must be shown in that order, so item 0 is b with its empty
  // date and item 1 is a.
  MspServerProjectRow a{1, "A", "", "No", "", "18/05/06 14:30"};
  MspServerProjectRow b{2, "B", "Published", "Yes", "Bob", ""};
  const ChoicePromptRequest request = MspServerOpenRequest({b, a});
  CMspServerOpenDlg dialog(request);
  ASSERT_EQ(dialog.Projects()->topLevelItemCount(), 2);
  EXPECT_EQ(dialog.Projects()->headerItem()->text(2), "Checked-Out?");
  EXPECT_EQ(dialog.Projects()->topLevelItem(0)->text(4), "");
  EXPECT_EQ(dialog.Projects()->topLevelItem(1)->text(4), "18/05/06 14:30");
  EXPECT_EQ(dialog.Projects()->columnWidth(0), 171);
  EXPECT_FALSE(dialog.ReadOnly()->isChecked()) << "check-out when it opens";
  // The same dialog is accepted twice: without a current row it must stay unaccepted, and it must
  // still be usable once a row is chosen.
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted) << "no row chosen";
  dialog.Projects()->setCurrentItem(dialog.Projects()->topLevelItem(1));
  dialog.ReadOnly()->setChecked(true);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Answer().result, kChoicePromptOk);
  // Row 1 is a, the second one passed; the other number is the access, read-only because the box
  // was checked.
  EXPECT_EQ(dialog.Answer().selections, (std::vector<int>{1, kMspAccessReadOnly}));
  CMspServerOpenDlg other(request);
  // The button is found by its text, with the "&" that marks its shortcut key, so a changed
  // caption needs a change here too.
  for (QPushButton* button : other.findChildren<QPushButton*>())
    if (button->text() == "Open from &File...") button->click();
  EXPECT_EQ(other.Answer().result, kMspServerOpenFromFile);
}

// Each project row shows the project picture; Help opens the import page of
// the guide and leaves the dialog open.
TEST(MspServerOpenDialog, RowsShowTheProjectPictureAndHelpOpensTheImportPage) {
  TestApp();
  ApplicationContext context;
  // The folder only serves to build the guide's path; the recording shell notes the file.
  context.m_strProgramFolder = "/opt/program";
  auto shell = std::make_shared<RecordingShell>();
  context.SetShell(shell);
  MspServerProjectRow a{1, "A", "", "No", "", ""};
  CMspServerOpenDlg dialog(MspServerOpenRequest({a}), nullptr, &context);
  ASSERT_EQ(dialog.Projects()->topLevelItemCount(), 1);
  EXPECT_FALSE(dialog.Projects()->topLevelItem(0)->icon(0).isNull()) << "the picture is laid out beside the program";
  // A dialog never shown is not visible, so without this the last check could not tell whether
  // Help closed it.
  dialog.show();
  QPushButton* help = nullptr;
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == "&Help") help = button;
  ASSERT_NE(help, nullptr);
  help->click();
  EXPECT_EQ(shell->OpenedFiles(), (std::vector<std::filesystem::path>{"/opt/program/Help/import_export.html"}));
  EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace quel

#include <QComboBox>
#include <QListWidget>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/projectserver/import/msp_server_plans.h"
#include "exchange/projectserver/ui/msps_update_dialog.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// Goes through one dialog from refusal to OK: updating with nothing mapped, adding and removing
// mappings, then storing them. The plan is read only after accept, through the same getters other
// code uses.
TEST(MspsUpdateDialog, MappingsAddedInTheDialogGoToThePlanOnOk) {
  TestApp();
  ApplicationContext context;
  auto prompt = std::make_shared<ScriptedPrompt>();
  context.SetPrompt(prompt);
  context.m_strProgramFolder = SourceTreePath("resources");
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  CMSPSUpdateDlg dialog(plan, {});
  EXPECT_EQ(dialog.windowTitle(), "Microsoft Project Server Mappings");
  // The test selects entry 0 below, so an empty list ends it here.
  ASSERT_GT(dialog.TaskTarget().count(), 0);
  // An exact count, so a result field added or removed changes this number.
  EXPECT_EQ(dialog.ResultField().count(), 333);
  // -1 is Qt's index for no selection: a task field has to be chosen before it can be mapped.
  EXPECT_EQ(dialog.TaskField().currentIndex(), -1);
  // Update Now without a task mapping tells so and stays open.
  dialog.OnUpdateNow();
  ASSERT_FALSE(prompt->Shown().empty());
  EXPECT_EQ(prompt->Shown().back().text, "There is nothing to update.");
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  dialog.TaskField().setCurrentIndex(0);
  dialog.TaskTarget().setCurrentIndex(0);
  dialog.OnAddTaskMapping();
  // The same pair again: duplicates are accepted, giving two rows, and the new one, row 1, becomes
  // current.
  dialog.OnAddTaskMapping();
  EXPECT_EQ(dialog.TaskMappings().count(), 2);
  EXPECT_EQ(dialog.TaskMappings().currentRow(), 1);
  // Removes row 1, the last. Row 0 remains in the list, but the selection does not move to it.
  dialog.OnRemoveTaskMapping();
  EXPECT_EQ(dialog.TaskMappings().currentRow(), -1) << "the last row removed";
  dialog.ResultField().setCurrentIndex(0);
  dialog.ProjectTarget().setCurrentIndex(0);
  dialog.OnAddProjectMapping();
  dialog.accept();
  // Two additions and one removal leave one task mapping, and one project mapping was added; both
  // stored texts must begin with "1#".
  EXPECT_EQ(GetMspServerTaskMappings(plan).rfind("1#", 0), 0u) << GetMspServerTaskMappings(plan);
  EXPECT_EQ(GetMspServerProjectMappings(plan).rfind("1#", 0), 0u);
}

// Help opens the import page of the guide and leaves the dialog open.
TEST(MspsUpdateDialog, HelpOpensTheImportPageOfTheGuide) {
  TestApp();
  ApplicationContext context;
  context.SetPrompt(std::make_shared<ScriptedPrompt>());
  context.m_strProgramFolder = SourceTreePath("resources");
  auto shell = std::make_shared<RecordingShell>();
  context.SetShell(shell);
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  CMSPSUpdateDlg dialog(plan, {});
  dialog.show();
  QPushButton* help = nullptr;
  // This dialog's caption has no "&", unlike the "&Help" of the project choice dialog.
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == "Help") help = button;
  ASSERT_NE(help, nullptr);
  help->click();
  ASSERT_EQ(shell->OpenedFiles().size(), 1U);
  // Only the file name is compared, as the folder depends on where the source tree lies.
  EXPECT_EQ(shell->OpenedFiles()[0].filename(), "import_export.html");
  EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace quel
