// The ARM module's windows offscreen: Start closes the retrieval dialog
// only when the retrieval went through, Close during a request ends it, the
// ID questions give their text or Cancel, and the options' Change/Update.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "modules/arm_risk_feed/ui/arm_windows.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::arm {
namespace {

TEST(ArmWindowsTest, StartClosesTheRetrievalDialogOnlyWhenItWentThrough) {
  TestApp();
  FrmGetArmRisks form;
  int starts = 0;
  // False at the first click and true at the second, so one form plays both a failed and a
  // successful retrieval.
  form.start = [&starts] { return ++starts == 2; };
  GetArmRisksWindow window(form);
  EXPECT_EQ(window.windowTitle(), "Retrieve risk information from Active Risk Manager");
  window.show();
  window.StartButton().click();
  EXPECT_TRUE(window.isVisible());
  window.StartButton().click();
  EXPECT_FALSE(window.isVisible());
  // Tells a successful Start apart from a window that was merely hidden.
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST(ArmWindowsTest, CloseDuringARequestEndsTheRequest) {
  TestApp();
  FrmGetArmRisks form;
  GetArmRisksWindow window(form);
  // Set after the window is made because it captures the window. The test therefore relies on the
  // window looking up form.start when Start is clicked, not when it is constructed.
  form.start = [&window, &form] {
    // The user's close arrives while the request runs.
    window.CloseButton().click();
    // The nested click has set closeRequested by now, so this returns false, as a failed retrieval
    // does. The window must still end up hidden, which means the pending close decides here and
    // not the result of start.
    return !form.closeRequested;
  };
  window.show();
  window.StartButton().click();
  EXPECT_TRUE(form.closeRequested);
  EXPECT_FALSE(window.isVisible());
}

TEST(ArmWindowsTest, TheIdQuestionGivesItsTextOrCancel) {
  TestApp();
  FrmAskId project(kProjectIdFormName);
  AskIdWindow window(project);
  EXPECT_EQ(window.windowTitle(), "Please provide the Project ID");
  window.IdBox().setText("P-7");
  // The buttons are found by their Qt object names, so cmdOK and cmdCancel have to stay the names
  // the window gives them.
  window.findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(project.bCancelled);
  EXPECT_EQ(project.text, "P-7");
  FrmAskId item(kArmIdFormName);
  AskIdWindow second(item);
  EXPECT_EQ(second.windowTitle(), "Please provide the ARM ID");
  // Text is typed before Cancel is clicked, so the cancellation has to win over an answer already
  // in the box.
  second.IdBox().setText("9");
  second.findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_TRUE(item.bCancelled);
}

TEST(ArmWindowsTest, ChangeMakesTheBoxesEditableAndUpdateStoresThem) {
  TestApp();
  FrmArmOptions form;
  form.shown.url = "http://";
  form.connectTimeoutSeconds = 15;
  form.requestTimeoutSeconds = 120;
  std::vector<ArmSettings> stored;
  form.update = [&stored](const ArmSettings& settings) { stored.push_back(settings); };
  ArmOptionsWindow window(form);
  EXPECT_EQ(window.windowTitle(), "Quellarion - Active Risk Manager Options");
  EXPECT_TRUE(window.UrlBox().isReadOnly());
  EXPECT_FALSE(window.StoreBox().isEnabled());
  // One button does both jobs: the first click unlocks the boxes and renames it Update, the second
  // stores the values and locks them again.
  window.ChangeButton().click();
  EXPECT_EQ(window.ChangeButton().text(), "Update");
  EXPECT_FALSE(window.UrlBox().isReadOnly());
  window.UrlBox().setText("https://arm.example/arm/webservices/armservice.asmx");
  window.StoreBox().setChecked(true);
  window.ChangeButton().click();
  // Exactly one entry shows that the first click stored nothing, and the assertion guards the
  // indexing below.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].url, "https://arm.example/arm/webservices/armservice.asmx");
  EXPECT_TRUE(stored[0].storeRequests);
  // Nothing in this test sets instanceId, so the "1" is a default that must reach update along
  // with the edited fields.
  EXPECT_EQ(stored[0].instanceId, "1");
  EXPECT_TRUE(window.UrlBox().isReadOnly());
  EXPECT_EQ(window.ChangeButton().text(), "Change");
}

}  // namespace
}  // namespace quel::arm
