// The login window opens with the current values, masks the password, and
// gives what was typed to the form on Ok only.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "modules/sharepoint_risks/ui/frm_db_login_window.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::sharepoint {
namespace {

// The values both tests start from. The window works on the form it is given, so the form must
// outlive it.
FrmDbLogin OpeningForm() { return FrmDbLogin({"reader", "secret", "/srv/db", "ProjectServer.db", true, true}); }

TEST(DbLoginWindowTest, OpensWithTheValuesAndOkTakesWhatWasTyped) {
  // Qt needs an application object before the first widget is made.
  TestApp();
  FrmDbLogin form = OpeningForm();
  FrmDbLoginWindow window(form);
  EXPECT_EQ(window.windowTitle(), "Retrieving risks from Project Server...");
  // Fatal, because the next line uses the pointer.
  ASSERT_NE(window.findChild<QGroupBox*>("Frame1"), nullptr);
  EXPECT_EQ(window.findChild<QGroupBox*>("Frame1")->title(), "Database Authentication");
  EXPECT_EQ(window.UserBox().text(), "reader");
  EXPECT_EQ(window.PasswordBox().echoMode(), QLineEdit::Password);
  EXPECT_TRUE(window.LogBox().isChecked());
  window.ServerBox().setText("/srv/other");
  window.PasswordBox().setText("n3w");
  window.LogBox().setChecked(false);
  // The button is found by its object name, so renaming it breaks the test. The click runs its
  // handler before returning, and the form can be read straight away.
  window.findChild<QPushButton*>("cmdOK")->click();
  EXPECT_TRUE(form.accepted);
  EXPECT_EQ(form.values.server, "/srv/other");
  EXPECT_EQ(form.values.password, "n3w");
  EXPECT_FALSE(form.values.createLog);
  // A box nobody touched gives back its opening value.
  EXPECT_EQ(form.values.name, "ProjectServer.db");
}

TEST(DbLoginWindowTest, CancelLeavesTheFormAsItWas) {
  TestApp();
  FrmDbLogin form = OpeningForm();
  FrmDbLoginWindow window(form);
  // The typed name must stay in the window: until Ok, nothing may reach the form.
  window.UserBox().setText("someone");
  window.findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_FALSE(form.accepted);
  EXPECT_EQ(form.values.user, "reader");
}

}  // namespace
}  // namespace quel::sharepoint
