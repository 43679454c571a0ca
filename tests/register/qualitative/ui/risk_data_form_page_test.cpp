// The Risk Details page and the breakdown selection dialog, offscreen:
// typing into the boxes, choosing from the lists, Escape, the breakdown
// tree with its double click.
#include "register/qualitative/ui/risk_data_form_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <string>

#include "core/resource_strings.h"
#include "platform/profile/profile.h"
#include "register/qualitative/risk_register_qual.h"
#include "register/qualitative/ui/rbs_select_dialog.h"
#include "register/qualitative/ui/risk_register_qual_page.h"
#include "register/qualitative_risk.h"
#include "register/string_ids.h"
#include "register/ui/risk_register_window.h"
#include "register/window/risk_register_dlg.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/register/qualitative/ui/qual_window_fixture.h"
#include "tests/register/register_test_plan.h"

namespace quel {
namespace {

class DataFormPageTest : public QualWindowFixture {
 protected:
  DataFormPageTest() : QualWindowFixture(1100, 800) {
    AddRisksInFocus({"R1", "R2"});
    QTest::qWait(0);
  }
  RiskDataFormPage& Page() { return *Qual().DetailsPage(); }
  // Types the text into the box and leaves it.
  void TypeAndLeave(QLineEdit& edit, const QString& text) {
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, text);
    QTest::keyClick(&edit, Qt::Key_Tab);
    QTest::qWait(0);
  }
};

TEST_F(DataFormPageTest, TypedTextsReachTheRiskAndItsRow) {
  EXPECT_EQ(Page().IdEdit()->text(), "R1");
  TypeAndLeave(*Page().TitleEdit(), "Flood");
  EXPECT_EQ(dlg_->FindRisk("R1")->Title, "Flood");
  const CGridRisks& grid = Qual().Engine().Grid();
  EXPECT_EQ(grid.Cells().GetItemText(2, grid.ColumnIndex(risk_column::kTitle)), "Flood");
  // Another risk's ID gives way to the risk's own.
  TypeAndLeave(*Page().IdEdit(), "R2");
  EXPECT_EQ(Page().IdEdit()->text(), "R1");
  EXPECT_TRUE(prompt_->Messages().empty());
  // An owner box left empty stores Unassigned.
  QLineEdit* owner = Page().OwnerBox()->lineEdit();
  TypeAndLeave(*owner, "");
  EXPECT_EQ(dlg_->FindRisk("R1")->Owner, LoadResString(kStrUnassigned));
  // Escape drops what was typed and not stored.
  Page().TitleEdit()->setFocus();
  QTest::keyClicks(Page().TitleEdit(), "X");
  QTest::keyClick(Page().TitleEdit(), Qt::Key_Escape);
  EXPECT_EQ(Page().TitleEdit()->text(), "Flood");
}

TEST_F(DataFormPageTest, DeletedFromTheStatusListMovesToTheNextRisk) {
  prompt_->Script(PromptResult::Yes);
  QComboBox& status = *Page().StatusBox();
  status.setCurrentIndex(kRiskDeleted);
  emit status.activated(kRiskDeleted);
  QTest::qWait(0);
  EXPECT_EQ(dlg_->FindRisk("R1")->Status, kRiskDeleted);
  EXPECT_EQ(Page().IdEdit()->text(), "R2");
  // A closed risk's controls are disabled.
  dlg_->FindRisk("R2")->Status = kRiskManagedClosed;
  Qual().Engine().DataForm().ShowRisk(dlg_->FindRisk("R2"));
  Page().Load();
  EXPECT_FALSE(Page().TitleEdit()->isEnabled());
  EXPECT_TRUE(Page().StatusBox()->isEnabled());
}

TEST_F(DataFormPageTest, TheBreakdownButtonTakesTheChosenEntry) {
  dlg_->ClearRBS();
  dlg_->m_listRBS.push_back(std::make_unique<CRiskRBS>("t", "Technical", ""));
  dlg_->m_listRBS.push_back(std::make_unique<CRiskRBS>("d", "Design", "t"));
  dlg_->RebuildRBSMap();
  std::string offered;
  Page().SetRbsChooser([&offered](const std::string& guid, QWidget*) -> std::optional<std::string> {
    offered = guid;
    return std::string("d");
  });
  QTest::mouseClick(Page().RbsButton(), Qt::LeftButton);
  EXPECT_EQ(dlg_->FindRisk("R1")->RBSGUID, "d");
  EXPECT_EQ(Page().RbsEdit()->text(), "Technical.Design");

  // The dialog: the given entry selected, a double click takes another.
  RbsSelectDialog dialog(*dlg_, "t");
  ASSERT_EQ(dialog.Tree()->topLevelItemCount(), 1);
  QTreeWidgetItem* design = dialog.Tree()->topLevelItem(0)->child(0);
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(dialog.Tree()->currentItem(), dialog.Tree()->topLevelItem(0));
  dialog.show();
  QTest::qWait(0);
  const QRect place = dialog.Tree()->visualItemRect(design);
  QTest::mouseClick(dialog.Tree()->viewport(), Qt::LeftButton, {}, place.center());
  QTest::mouseDClick(dialog.Tree()->viewport(), Qt::LeftButton, {}, place.center());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.SelectedGuid(), "d");
}

}  // namespace
}  // namespace quel
