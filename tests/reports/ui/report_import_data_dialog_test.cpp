// "Import data to report" driven through its plan boxes, type boxes, task
// lists and buttons.
#include "reports/data_import/ui/report_import_data_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/profile/profile.h"
#include "reports/data_import/report_import_data_dlg.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/reports/data_import/fake_import_plan.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Reads only the first column and expects an item in every row of it.
std::vector<std::string> ImportGridTexts(const QTableWidget& grid) {
  std::vector<std::string> texts;
  for (int r = 0; r < grid.rowCount(); ++r) texts.push_back(grid.item(r, 0)->text().toStdString());
  return texts;
}

// Keeps the rules of the dialog (model) apart from its widgets (dialog). Open connects them, the
// other helpers send mouse and key events to the widgets, and the tests read the result from the
// widgets, the model, the prompt or the profile.
class ReportImportDialogTest : public ::testing::Test {
 protected:
  // The Qt application has to exist before the first widget is created. The profile file lies in
  // dir, which is declared first for that reason.
  ReportImportDialogTest() : profile(dir.path() / "profile.ini") { TestApp(); }

  // The model is initialised before the dialog is built on it, so the widgets start with the
  // choices already made. Without services the button to open a plan stays disabled.
  ReportImportDataDialog& Open(std::vector<IReportImportPlan*> plans, ReportImportDataServices services = {}) {
    model.emplace(std::move(plans), profile, prompt);
    model->OnInitDialog();
    dialog = std::make_unique<ReportImportDataDialog>(*model, std::move(services));
    dialog->show();
    return *dialog;
  }
  void Click(ReportImportButton button) { QTest::mouseClick(&dialog->Button(button), Qt::LeftButton); }
  // A click on a task row, with Ctrl to add it to the selection.
  void ClickTaskRow(QTableWidget& grid, int row, bool add) {
    // The rectangle of an item is relative to the viewport, so the click goes there and not to the
    // table itself.
    const QRect cell = grid.visualItemRect(grid.item(row, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, add ? Qt::ControlModifier : Qt::NoModifier, cell.center());
  }
  // Space on a plan's "Import" box, as the keyboard user toggles it.
  void TogglePlan(int plan) {
    QTableWidget& projects = dialog->Projects();
    projects.setFocus();
    // The space key acts on the current cell, so the cell is set first. Plan 1 is in row 3, below
    // two heading rows and plan 0.
    projects.setCurrentCell(ReportImportDataDialog::kFirstPlanRow + plan, 0);
    QTest::keyClick(&projects, Qt::Key_Space);
  }

  TempDir dir;
  Profile profile;
  ScriptedPrompt prompt;
  // The tasks are listed from 30 down to 10, so a list that shows 10 first must have been sorted.
  FakeImportPlan first{"First.plan", {{"30", "Zed"}, {"20", "Build"}, {"10", "Design"}}};
  // Shares the IDs 10 and 20 with the first plan but has other titles and no task 30. While this
  // plan is ticked, the NPV type cannot be chosen.
  FakeImportPlan second{"Second.plan", {{"10", "Other"}, {"20", "Also"}}, false};
  std::optional<CReportImportDataDlg> model;
  // Declared after model, which it refers to, so it is destroyed first.
  std::unique_ptr<ReportImportDataDialog> dialog;
};

TEST_F(ReportImportDialogTest, ShowsThePlansUnderTheirHeadingsAndTheFirstUseChoice) {
  second.current = false;
  ReportImportDataDialog& d = Open({&first, &second});
  EXPECT_EQ(d.windowTitle(), "Import data to report");
  QTableWidget& projects = d.Projects();
  // Two heading rows and two plans.
  ASSERT_EQ(projects.rowCount(), 4);
  EXPECT_EQ(projects.columnSpan(0, 0), 4);
  EXPECT_EQ(projects.item(0, 0)->text(), "Projects to import data from");
  EXPECT_EQ(projects.item(1, 3)->text(), "Valid Risk file");
  EXPECT_EQ(projects.item(2, 0)->checkState(), Qt::Checked);
  EXPECT_EQ(projects.item(2, 1)->text(), "First.plan");
  EXPECT_EQ(projects.item(3, 2)->text(), "<No title>");
  EXPECT_EQ(projects.item(2, 3)->text(), "Yes");
  EXPECT_EQ(projects.item(3, 3)->text(), "No");
  EXPECT_TRUE(d.TypeBox(0).isChecked());
  EXPECT_FALSE(d.TypeBox(kReportImportNpvOrder).isEnabled());
  // Only IDs found in both plans are offered, so 30 is missing. The titles are those of the first
  // plan: "Design", not "Other".
  EXPECT_EQ(ImportGridTexts(d.CommonTasks()), (std::vector<std::string>{"10 - Design", "20 - Build"}));
  EXPECT_EQ(ImportGridTexts(d.ImportTasks()), (std::vector<std::string>{"Entire Plan"}));
  EXPECT_FALSE(d.Button(ReportImportButton::openPlan).isEnabled());
}

TEST_F(ReportImportDialogTest, UncheckingAPlanRecomputesTheTasksAndTheTypes) {
  ReportImportDataDialog& d = Open({&first, &second});
  TogglePlan(1);
  EXPECT_EQ(d.Projects().item(3, 0)->checkState(), Qt::Unchecked);
  // With one plan left its tasks are all common, so 30 appears.
  EXPECT_EQ(ImportGridTexts(d.CommonTasks()), (std::vector<std::string>{"10 - Design", "20 - Build", "30 - Zed"}));
  EXPECT_TRUE(d.TypeBox(kReportImportNpvOrder).isEnabled());
}

TEST_F(ReportImportDialogTest, TheMoveButtonsMoveTheSelectedRowsAndAll) {
  ReportImportDataDialog& d = Open({&first});
  // The rows are selected from the bottom up, yet they arrive in ID order below "Entire Plan".
  ClickTaskRow(d.CommonTasks(), 2, false);
  ClickTaskRow(d.CommonTasks(), 0, true);
  Click(ReportImportButton::toImport);
  EXPECT_EQ(ImportGridTexts(d.ImportTasks()), (std::vector<std::string>{"Entire Plan", "10 - Design", "30 - Zed"}));
  EXPECT_EQ(ImportGridTexts(d.CommonTasks()), (std::vector<std::string>{"20 - Build"}));
  ClickTaskRow(d.ImportTasks(), 0, false);
  Click(ReportImportButton::toCommon);
  // "Entire Plan" goes back to the top of the list and not to its end.
  EXPECT_EQ(ImportGridTexts(d.CommonTasks()), (std::vector<std::string>{"Entire Plan", "20 - Build"}));
  Click(ReportImportButton::allToImport);
  EXPECT_EQ(d.CommonTasks().rowCount(), 0);
  // Three tasks and "Entire Plan".
  EXPECT_EQ(d.ImportTasks().rowCount(), 4);
  Click(ReportImportButton::allToCommon);
  EXPECT_EQ(d.ImportTasks().rowCount(), 0);
}

TEST_F(ReportImportDialogTest, ImportDataEndsWithTheChoiceAndCancelledQuestionKeepsItOpen) {
  // Results that are not current make the import ask a question first, which this test answers
  // twice.
  first.current = false;
  ReportImportDataDialog& d = Open({&first});
  QTest::mouseClick(&d.TypeBox(1), Qt::LeftButton);
  // The answer must be scripted before the click, because the prompt is answered while the click
  // is being handled.
  prompt.Script(PromptResult::Cancel);
  Click(ReportImportButton::importData);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(prompt.Shown().size(), 1u);
  prompt.Script(PromptResult::Ok);
  Click(ReportImportButton::importData);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(d.isEnabled());
  // Two clicks but one run: the cancelled question must not have started any.
  EXPECT_EQ(first.runs, 1);
  // The type ticked at first use and the one clicked above, given as type codes and not as box
  // numbers.
  EXPECT_EQ(model->DataTypes(), (std::vector<int>{3, 2}));
}

TEST_F(ReportImportDialogTest, CancelStoresNothing) {
  ReportImportDataDialog& d = Open({&first});
  Click(ReportImportButton::cancel);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  // The default "?" comes back only when nothing is stored under the key.
  EXPECT_EQ(profile.GetProfileString(kReportImportSection, kReportImportSelectedTypes, "?"), "?");
}

TEST_F(ReportImportDialogTest, OpenPlanListsThePlanOpened) {
  FakeImportPlan third("Third.plan", {{"10", "x"}});
  bool opened = false;
  ReportImportDataServices services;
  // Captured by reference, so that the test can change the outcome between the two clicks.
  services.openPlan = [&opened](QWidget*) { return opened; };
  services.listPlans = [this, &third]() { return std::vector<IReportImportPlan*>{&first, &third}; };
  ReportImportDataDialog& d = Open({&first}, std::move(services));
  // A cancelled prompt changes nothing.
  Click(ReportImportButton::openPlan);
  // Still two headings and one plan, although listPlans would already return two.
  EXPECT_EQ(d.Projects().rowCount(), 3);
  opened = true;
  Click(ReportImportButton::openPlan);
  ASSERT_EQ(d.Projects().rowCount(), 4);
  EXPECT_EQ(d.Projects().item(3, 1)->text(), "Third.plan");
  // Only task 10 is in both plans, so the newly opened plan must be ticked from the start.
  EXPECT_EQ(ImportGridTexts(d.CommonTasks()), (std::vector<std::string>{"10 - Design"}));
}

}  // namespace
}  // namespace quel
