// "Links Column Setup" offscreen on a real plan and its profile: the lists
// it opens with, moves by the buttons as a user's clicks make them, the
// refused empty list, and what OK and Cancel write.
#include "document/task_edit/ui/links_setup_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/fields/link_dialog_columns.h"
#include "platform/profile/profile.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Runs a CLinksSetupDlg on a new plan through simulated mouse clicks and checks three things: the
// texts in its two lists, the caller's column vector and the "LinkDlg" section of the profile. The
// constructor loads the columns from the profile, hands that same vector to the dialog and shows
// it, so a test starts with the dialog open. Tests select with ClickRow, press the dialog's
// buttons and read the lists back as plain strings. The lists are the dialog's working copy: the
// vector and the profile change when OK is accepted, and stay as they were after a refused OK or a
// reject.
class LinksSetupDialogTest : public ::testing::Test {
 protected:
  LinksSetupDialogTest() : plan_(context_.MakeNewPlan()) {
    // Must come before the dialog is built, since Qt cannot create a widget without an application
    // object.
    TestApp();
    LoadLinkDialogColumns(context_.GetProfile(), columns_);
    // An accepted OK writes the new columns back into columns_, so the vector has to stay alive as
    // long as the dialog.
    dialog_ = std::make_unique<CLinksSetupDlg>(*plan_, columns_);
    dialog_->show();
  }
  static std::vector<std::string> Texts(const QListWidget& list) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.count(); ++row) texts.push_back(list.item(row)->text().toStdString());
    return texts;
  }
  // Walks the rows instead of asking for selectedItems(), whose order Qt does not promise; the
  // result is thus in row order and can be compared with a fixed list.
  static std::vector<std::string> SelectedTexts(const QListWidget& list) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.count(); ++row)
      if (list.item(row)->isSelected()) texts.push_back(list.item(row)->text().toStdString());
    return texts;
  }
  // The scroll comes first because visualItemRect is in viewport coordinates, and a row out of
  // view would put the click outside the viewport. A missing row ends only this helper, not the
  // calling test.
  static void ClickRow(QListWidget& list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QListWidgetItem* item = list.item(row);
    ASSERT_NE(item, nullptr);
    list.scrollToItem(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, list.visualItemRect(item).center());
  }
  // Clicks the real button instead of calling accept(), so the dialog's own check for an empty
  // list runs and may keep it open.
  void PressOk() {
    QTest::mouseClick(dialog_->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  }

  // Declaration order matters: plan_ is made from context_, and the dialog is given *plan_ and
  // columns_. Destruction runs in reverse, so the dialog goes first.
  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::vector<CFieldName> columns_;
  std::unique_ptr<CLinksSetupDlg> dialog_;
};

TEST_F(LinksSetupDialogTest, OpensOnTheEightLinkColumnsWithTheirIds) {
  const std::vector<std::string> expected = {" Task ID - Description", " Link Type",   " Link Lag/Lead",
                                             " Relative Float",         " Driving",     " Lag Calendar",
                                             " Link Category",          " Ignore Link"};
  EXPECT_EQ(Texts(*dialog_->SelectedList()), expected);
  // The field id travels in the item's UserRole data. This 165 is the number that the profile
  // stores for the first column after OK.
  EXPECT_EQ(dialog_->SelectedList()->item(0)->data(Qt::UserRole).toInt(), 165);
  EXPECT_GT(dialog_->AvailableList()->count(), 10);
  EXPECT_EQ(dialog_->AvailableList()->objectName(), "127");
}

TEST_F(LinksSetupDialogTest, TwoFieldsMovedWithTheButtonArriveInReverseAndStaySelected) {
  QListWidget& available = *dialog_->AvailableList();
  const std::string first = available.item(3)->text().toStdString();
  const std::string second = available.item(5)->text().toStdString();
  ClickRow(available, 3);
  // Control adds row 5 to the selection; a plain click would drop row 3.
  ClickRow(available, 5, Qt::ControlModifier);
  QTest::mouseClick(dialog_->AddButton(), Qt::LeftButton);
  const std::vector<std::string> selected = Texts(*dialog_->SelectedList());
  ASSERT_EQ(selected.size(), 10u);
  // The list had 8 columns, so the new ones land at 8 and 9, the lower row of the available list
  // first.
  EXPECT_EQ(selected[8], second);
  EXPECT_EQ(selected[9], first);
  EXPECT_EQ(SelectedTexts(*dialog_->SelectedList()), (std::vector<std::string>{second, first}));
  // One row stays selected on the available side: index 3, where the upper of the two moved fields
  // stood.
  EXPECT_EQ(SelectedTexts(available).size(), 1u);
  EXPECT_EQ(available.row(available.selectedItems().front()), 3);

  // Up moves the single selected item and keeps it selected.
  ClickRow(*dialog_->SelectedList(), 9);
  QTest::mouseClick(dialog_->UpButton(), Qt::LeftButton);
  EXPECT_EQ(Texts(*dialog_->SelectedList())[8], first);
  EXPECT_EQ(SelectedTexts(*dialog_->SelectedList()), (std::vector<std::string>{first}));
  PressOk();
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  ASSERT_EQ(columns_.size(), 10u);
  Profile& profile = context_.GetProfile();
  EXPECT_EQ(profile.GetProfileInt("LinkDlg", "numItems", -1), 10);
  // The additions and the Up click touched only positions 8 and 9, so col0 and col7 still hold the
  // first and last of the original eight.
  EXPECT_EQ(profile.GetProfileString("LinkDlg", "col0", ""), "^^ 165^^");
  EXPECT_EQ(profile.GetProfileString("LinkDlg", "col7", ""), "^^ 200^^");
}

TEST_F(LinksSetupDialogTest, AnEmptyListIsRefusedWithTheMessageAndTheDialogStays) {
  QListWidget& selected = *dialog_->SelectedList();
  ClickRow(selected, 0);
  // Shift extends the selection from row 0 to the last row, so a single Remove empties the list.
  ClickRow(selected, selected.count() - 1, Qt::ShiftModifier);
  QTest::mouseClick(dialog_->RemoveButton(), Qt::LeftButton);
  ASSERT_EQ(selected.count(), 0);
  PressOk();
  // The test context records the message, so it can be read here without anyone closing a message
  // box.
  ASSERT_EQ(context_.Prompt().Shown().size(), 1u);
  EXPECT_EQ(context_.Prompt().Shown()[0].text, "There must be at least one column");
  EXPECT_TRUE(dialog_->isVisible());
  // The list is empty but the caller's vector still has its 8 columns, because a refused OK copies
  // nothing.
  EXPECT_EQ(columns_.size(), 8u);
  EXPECT_FALSE(context_.GetProfile().SectionExists("LinkDlg"));
  dialog_->reject();
  EXPECT_EQ(columns_.size(), 8u);
  EXPECT_FALSE(context_.GetProfile().SectionExists("LinkDlg"));
}

}  // namespace
}  // namespace quel
