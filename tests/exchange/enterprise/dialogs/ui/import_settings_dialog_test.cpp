// "Varendel Import Settings" offscreen over the real bridge: the six tabs
// in their order, the clicks that run each page's own logic, Escape inside
// a page, OK refusing a bad hours text and taking a good one, and Cancel.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "exchange/enterprise/dialogs/import_settings.h"
#include "exchange/enterprise/dialogs/ui/import_settings_dialog.h"
#include "exchange/enterprise/dialogs/ui/import_settings_pages.h"
#include "exchange/enterprise/dialogs/ui/mapping_control_widgets.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::enterprise {
namespace {

// A click on a button's indicator, where a short label leaves the middle
// of a wide button empty.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2)); }

// Every test starts with the dialog shown over a model for two projects, 101 and 102, in import
// mode. The pages are driven through the dialog's widgets, and the outcome is read from the
// widgets, the prompt or the model's Choice().
class ImportSettingsDialogTest : public testing::EnterpriseEpsTest {
 protected:
  void SetUp() override {
    TestApp();
    EnterpriseEpsTest::SetUp();
    std::ifstream in(SourceTreePath("tests/data/enterprise/field_types.sql"));
    std::stringstream sql;
    sql << in.rdbuf();
    // The field types, and the database name stored next, are in place before the model starts, so
    // that its lists can be filled from them.
    OpenTargetDatabase(database_.string())->ExecuteScript(sql.str());
    profile_->WriteProfileString("Varendel", "LastVantryDB", "PMDB");
    model_ = std::make_unique<CVantryImportUDFMappings>(ImportSettingsSetup{
        context_, CVantryImportUDFMappings::kImportMode, "", std::vector<int>{101, 102}, &*bridge_,
        root_.path() / "program", Files(), {}, {}});
    // A fatal failure in SetUp keeps the test body from running, so the tests can use dialog_
    // without checking it. TearDown still runs and copes with a dialog_ that was never made.
    ASSERT_TRUE(model_->Start());
    dialog_ = std::make_unique<CVantryImportUDFMappingsDlg>(*model_);
    dialog_->show();
  }
  // Taken down in the reverse order of the set-up: the dialog was made over the model, and the
  // model was given the bridge that belongs to the base fixture.
  void TearDown() override {
    dialog_.reset();
    model_.reset();
    EnterpriseEpsTest::TearDown();
  }
  template <typename Page>
  Page* PageAt(int index) {
    // Gives null when the page at that index is of another type, so a changed page order shows up
    // here and not as a wrong cast.
    return dynamic_cast<Page*>(dialog_->Page(index));
  }

  std::unique_ptr<CVantryImportUDFMappings> model_;
  std::unique_ptr<CVantryImportUDFMappingsDlg> dialog_;
};

TEST_F(ImportSettingsDialogTest, ShowsSixTabsAndHidesTheDatabaseChoiceInAnImport) {
  EXPECT_EQ(dialog_->windowTitle(), "Varendel Import Settings");
  QStringList tabs;
  // The order matters beyond the labels, as the other tests reach their pages by fixed indexes: 0
  // for General, 1 for Tasks, 3 for costs, 4 for activity codes.
  for (int i = 0; i < dialog_->Tabs()->count(); ++i) tabs << dialog_->Tabs()->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"General", "Tasks", "Probabilistic", "Resources and Costs", "Activity Codes",
                               "User Defined Fields"}));
  // Hidden is meant for this widget itself: the dialog was shown in SetUp, and without that
  // isVisible() would be false for every widget in it.
  EXPECT_FALSE(dialog_->DatabaseBox()->isVisible());
  EXPECT_FALSE(dialog_->SynchronizeButton()->isVisible());
  EXPECT_EQ(dialog_->ShowDialogBox()->text(), "&Use as default for new projects");
  auto* tasks = PageAt<CVantryImportUDFDur>(1);
  ASSERT_NE(tasks, nullptr);
  EXPECT_EQ(tasks->Box(0)->count(), 2) << "the synchronised fields";
  EXPECT_TRUE(tasks->PrefixBox()->isChecked()) << "two projects";
  // Ticked and locked: with two projects the choice cannot be taken back by the user.
  EXPECT_FALSE(tasks->PrefixBox()->isEnabled());
}

TEST_F(ImportSettingsDialogTest, ClicksRunThePagesOwnLogic) {
  auto* general = PageAt<CVantryImportSettingsGeneral>(0);
  // Each part brings its page to the front first, since the widgets of a page behind another tab
  // are not visible for a click.
  dialog_->Tabs()->setCurrentIndex(0);
  Click(general->Unit(1));
  EXPECT_FALSE(general->HoursBox()->isEnabled());
  Click(general->Unit(0));
  EXPECT_TRUE(general->HoursBox()->isEnabled());
  EXPECT_EQ(general->WorkspaceLabel()->text(), "Currently selected - Varendel.wkspc");

  dialog_->Tabs()->setCurrentIndex(1);
  auto* tasks = PageAt<CVantryImportUDFDur>(1);
  QTest::mouseClick(tasks->DistributionBox(), Qt::LeftButton);
  // Compares the two states with each other, so the check holds whether the click ticked the box
  // or cleared it.
  EXPECT_EQ(tasks->Box(0)->isEnabled(), tasks->DistributionBox()->isChecked());
  Click(tasks->HoursButton());
  EXPECT_TRUE(tasks->HoursButton()->isChecked());
  EXPECT_FALSE(tasks->DaysButton()->isChecked());

  dialog_->Tabs()->setCurrentIndex(3);
  auto* costs = PageAt<CVantryImportUDFCosts>(3);
  // Under this option the expense line can be edited and the labor line cannot; the tick set next
  // then opens the expense line's range.
  Click(costs->Option(1));
  EXPECT_TRUE(costs->DistributionBox(kExpenseCosts)->isEnabled());
  EXPECT_FALSE(costs->DistributionBox(kLaborCosts)->isEnabled());
  QTest::mouseClick(costs->DistributionBox(kExpenseCosts), Qt::LeftButton);
  EXPECT_TRUE(costs->RangeBox(kExpenseCosts, 0)->isEnabled());
  // Going back to the first option locks the tick box but does not clear it. The range follows the
  // tick, so it stays enabled although the box beside it no longer is.
  Click(costs->Option(0));
  EXPECT_FALSE(costs->DistributionBox(kExpenseCosts)->isEnabled());
  EXPECT_TRUE(costs->RangeBox(kExpenseCosts, 0)->isEnabled()) << "a ticked box keeps its range";

  dialog_->Tabs()->setCurrentIndex(4);
  auto* codes = PageAt<ChoiceListPageWidget>(4);
  // The count to compare with: one fewer after the double click moves a line across, and the same
  // again once Button(3) has brought it back.
  const int available = codes->Available()->count();
  ASSERT_GT(available, 0);
  QListWidgetItem* first = codes->Available()->item(0);
  // Copied now, because the item may be gone from this list once the double click has moved its
  // line.
  const QString text = first->text();
  const QPoint at = codes->Available()->visualItemRect(first).center();
  // An item view takes a double click as one only on the row that was pressed last, so a plain
  // click on the same spot goes first.
  QTest::mouseClick(codes->Available()->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(codes->Available()->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(codes->Available()->count(), available - 1);
  ASSERT_EQ(codes->Selected()->count(), 1);
  EXPECT_EQ(codes->Selected()->item(0)->text(), text);
  QTest::mouseClick(codes->Button(3), Qt::LeftButton);
  EXPECT_EQ(codes->Available()->count(), available);
}

TEST_F(ImportSettingsDialogTest, EscapeInsideAPageClosesNothing) {
  dialog_->Tabs()->setCurrentIndex(1);
  auto* tasks = PageAt<CVantryImportUDFDur>(1);
  tasks->PrefixBox()->setEnabled(true);
  tasks->DistributionBox()->setFocus();
  // A check box has no use for Escape and passes it on to its parents. If it got as far as the
  // dialog, QDialog would reject and close.
  QTest::keyClick(tasks->DistributionBox(), Qt::Key_Escape);
  EXPECT_TRUE(dialog_->isVisible());
  // Rejected is 0 as well, so this alone would not tell a cancelled dialog from an open one; the
  // check for visibility does.
  EXPECT_EQ(dialog_->result(), 0);
}

TEST_F(ImportSettingsDialogTest, OkRefusesABadHoursTextThenTakesTheChoices) {
  auto* general = PageAt<CVantryImportSettingsGeneral>(0);
  general->HoursBox()->setText("abc");
  dialog_->accept();
  EXPECT_TRUE(dialog_->isVisible());
  ASSERT_FALSE(prompt_->shownMessages.empty());
  // The refusal goes through the prompt, which records it, so no message box has to be closed
  // here.
  EXPECT_EQ(prompt_->shownMessages.back(), "Please enter a number between 1 and 24 for hours per day.");
  // Within the 1 to 24 the message asks for, and with a fraction, which has to survive into
  // hoursPerDay.
  general->HoursBox()->setText("7.5");
  auto* tasks = PageAt<CVantryImportUDFDur>(1);
  tasks->Box(0)->setCurrentIndex(1);
  dialog_->accept();
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  const ImportSettingsChoice choice = model_->Choice();
  EXPECT_DOUBLE_EQ(choice.hoursPerDay, 7.5);
  // Row 1 of the box stands for Items()[1] of the model's list, and that item's key is what comes
  // out under "DurMin".
  EXPECT_EQ(choice.values.at("DurMin").text, model_->tasks.minimum.Items()[1].key);
}

TEST_F(ImportSettingsDialogTest, CancelMapsNothing) {
  dialog_->reject();
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
  // The choice can still be read after Cancel. at() throws on a missing key, so "DurMin" has to be
  // present even when nothing is mapped to it.
  EXPECT_EQ(model_->Choice().values.at("DurMin").text, "QLNothing");
}

}  // namespace
}  // namespace quel::enterprise
