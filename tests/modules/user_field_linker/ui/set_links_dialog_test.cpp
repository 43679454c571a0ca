// "Ignore/Restore Links" offscreen: the entries, a typed category that
// matches none, and an action's result line.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "modules/user_field_linker/set_links_form.h"
#include "modules/user_field_linker/ui/frm_set_links.h"
#include "tests/modules/user_field_linker/link_window_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::userfields {
namespace {

// The dialog passes its buttons and the editable category box on to SetLinksForm and shows the
// result line. One test first ignores all links and then tries to restore with a category that
// matches no entry, so the flag left by the first step shows whether the second did anything.
class SetLinksDialogTest : public LinkWindowTest {
 protected:
  void SetUp() override {
    TestApp();
    LinkWindowTest::SetUp();
  }
};

TEST_F(SetLinksDialogTest, ActionsReportTheirCountAndAnUnknownTypedCategoryIsRefused) {
  SetLinksForm form(Ref<Dispatch>(app_), plan_);
  frmSetLinks dialog(form);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Ignore/Restore Links");
  EXPECT_EQ(dialog.Category()->count(), 256);
  EXPECT_EQ(dialog.Category()->currentIndex(), 1);
  QTest::mouseClick(dialog.IgnoreAllButton(), Qt::LeftButton);
  // The fixture's plan has three links of its own; none is added here.
  EXPECT_EQ(dialog.Message()->text(), "3 links were changed.");
  dialog.Category()->lineEdit()->setText("nine hundred");
  QTest::mouseClick(dialog.RestoreButton(), Qt::LeftButton);
  EXPECT_EQ(Texts(), std::vector<std::string>{"The user defined value can not be < 0"});
  // The restore was refused, so the link is still ignored.
  EXPECT_TRUE(GetBool(*FindLinkById(*plan_, "A100[fs]A300"), "Ignore"));
}

}  // namespace
}  // namespace quel::userfields
