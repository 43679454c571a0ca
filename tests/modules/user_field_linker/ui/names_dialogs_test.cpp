// "Link User Fields" and "Link Categories" offscreen: typed into and
// closed as the user does, and reached from the main window's buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "modules/user_field_linker/category_names_form.h"
#include "modules/user_field_linker/field_names_form.h"
#include "modules/user_field_linker/ui/frm_link_user_field.h"
#include "modules/user_field_linker/ui/frm_user_field_names.h"
#include "modules/user_field_linker/ui/frm_user_type_names.h"
#include "tests/modules/user_field_linker/link_window_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::userfields {
namespace {

// The names dialogs are tested first over their own forms and then as modal dialogs opened from
// the link window. OnModal has to be called before the click that opens a dialog, because that
// click returns only when the dialog has closed. The queued function then finds the active modal
// dialog, works it and closes it, and the test goes on to check the window.
class NamesDialogsTest : public LinkWindowTest {
 protected:
  void SetUp() override {
    TestApp();
    LinkWindowTest::SetUp();
  }
  // Runs `act` on the modal dialog the next click opens.
  template <typename Dialog, typename Act>
  void OnModal(Act act) {
    // The zero timer fires in the dialog's own event loop, when it is already the active modal
    // widget. The function is captured by copy because OnModal has returned by then.
    QTimer::singleShot(0, [act] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      act(*dialog);
    });
  }
};

TEST_F(NamesDialogsTest, FieldNamesAreTypedAndKeptOnOkOnly) {
  LinkData data;
  data.Open(*app_, *plan_);
  FieldNamesForm form{Ref<Dispatch>(app_)};
  form.InitializeDescriptions(data);
  {
    frmUserFieldNames dialog(form);
    EXPECT_EQ(dialog.windowTitle(), "Link User Fields");
    EXPECT_EQ(dialog.Field(1)->text(), "Description");
    // Key clicks add to the text already in the box, unlike setText further down, which replaces
    // it.
    QTest::keyClicks(dialog.Field(5), " more");
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(form.Accepted());
  }
  // The second dialog works on the same form after the first was cancelled, so OK must turn
  // Accepted from false to true.
  frmUserFieldNames dialog(form);
  dialog.Field(5)->setText("Notes");
  dialog.Default()->setChecked(true);
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_TRUE(form.Accepted());
  EXPECT_EQ(form.Descriptions()[4], "Notes");
  EXPECT_TRUE(form.UseAsDefault());
}

TEST_F(NamesDialogsTest, TheDescriptionBoxWritesIntoTheClickedRowAndTheCategoryBoxChangesNothing) {
  LinkData data;
  data.Open(*app_, *plan_);
  CategoryNamesForm form(Ref<Dispatch>(app_), data);
  form.InitializeDescriptions();
  frmUserTypeNames dialog(form);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Link Categories");
  EXPECT_EQ(dialog.List()->topLevelItemCount(), 256);
  EXPECT_EQ(dialog.Category()->text(), "0");
  // The rows start with category 0, so item 3 is category 3.
  QTreeWidgetItem* third = dialog.List()->topLevelItem(3);
  QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {}, dialog.List()->visualItemRect(third).center());
  EXPECT_EQ(dialog.Category()->text(), "3");
  EXPECT_EQ(dialog.Description()->text(), "Resource");
  // Cleared first, as the typing would otherwise be added to "Resource".
  dialog.Description()->clear();
  QTest::keyClicks(dialog.Description(), "Crew");
  EXPECT_EQ(third->text(1), "Crew");
  // The category box shows "3", so a 9 typed into it could read as 39 or as 9. Neither category
  // may get a name, and "Crew" must stay with category 3.
  QTest::keyClicks(dialog.Category(), "9");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_TRUE(form.Accepted());
  EXPECT_EQ(data.CategoryName(3), "Crew");
  EXPECT_EQ(data.CategoryName(39), "");
  EXPECT_EQ(data.CategoryName(9), "");
}

TEST_F(NamesDialogsTest, TheWindowsButtonsOpenBothDialogsAndItsLabelsAndEntriesFollow) {
  Start(3);
  ASSERT_TRUE(started_);
  QPointer<frmLinkUserField> window = new frmLinkUserField(std::move(form_));
  window->show();
  EXPECT_TRUE(window->FieldNamesButton()->isEnabled());
  EXPECT_TRUE(window->CategoryNamesButton()->isEnabled());
  // Field 2 is changed because it can be seen in two places afterwards: its label and the title of
  // list column 7.
  OnModal<frmUserFieldNames>([](frmUserFieldNames& dialog) {
    dialog.Field(2)->setText("Clause");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  });
  QTest::mouseClick(window->FieldNamesButton(), Qt::LeftButton);
  EXPECT_EQ(window->FieldLabel(2)->text(), "Clause");
  EXPECT_EQ(window->List(0)->headerItem()->text(7), "Clause");
  OnModal<frmUserTypeNames>([](frmUserTypeNames& dialog) {
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(4));
    // The description box writes into the clicked row, so the row is really clicked and not only
    // made current.
    QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {},
                      dialog.List()->visualItemRect(dialog.List()->topLevelItem(4)).center());
    // No clearing is needed here, since category 4 has no name yet; the entry then reads exactly
    // "4 - Permit".
    QTest::keyClicks(dialog.Description(), "Permit");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  });
  QTest::mouseClick(window->CategoryNamesButton(), Qt::LeftButton);
  EXPECT_EQ(window->Category()->itemText(4), "4 - Permit");
  window->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace quel::userfields
