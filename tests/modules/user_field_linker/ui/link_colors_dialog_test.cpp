// "Link Colors" offscreen: the swatch follows the list, and a cancelled
// chooser keeps the colour already set.
#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "modules/user_field_linker/link_colors_form.h"
#include "modules/user_field_linker/ui/frm_link_colors.h"
#include "tests/modules/user_field_linker/link_window_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::userfields {
namespace {

// The dialog runs over its form with a function in place of the modal colour chooser, so the test
// decides each answer. SetUp calls TestApp first because widgets need a QApplication.
class LinkColorsDialogTest : public LinkWindowTest {
 protected:
  void SetUp() override {
    TestApp();
    LinkWindowTest::SetUp();
  }
};

TEST_F(LinkColorsDialogTest, TheChosenColourIsStoredAndACancelledChooserKeepsTheOldOne) {
  LinkColorsForm form(plan_);
  QColor next(Qt::blue);
  // The variable is captured by reference, so changing it later changes what the next click is
  // answered with.
  frmLinkColors dialog(form, nullptr, [&](const QColor&, QWidget*) { return next; });
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Link Colors");
  dialog.Category()->setCurrentIndex(2);
  QTest::mouseClick(dialog.ColourButton(), Qt::LeftButton);
  EXPECT_EQ(form.SwatchColour(), 0xFF0000u) << "blue as 0x00BBGGRR";
  EXPECT_EQ(dialog.Swatch()->palette().color(QPalette::Window), QColor(Qt::blue));
  // A default QColor is invalid, which is also what Qt's own colour dialog returns when it is
  // cancelled.
  next = QColor();
  QTest::mouseClick(dialog.ColourButton(), Qt::LeftButton);
  EXPECT_EQ(form.SwatchColour(), 0xFF0000u);
}

}  // namespace
}  // namespace quel::userfields
