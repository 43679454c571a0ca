// "Publishing Options" offscreen: OK gives the boxes to the form; Cancel or
// the close box leave it cancelled.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "modules/risk_database_saver/ui/publish_options_window.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::dbsaver {
namespace {

TEST(PublishOptionsWindowTest, OkTakesTheBoxesAndTheCloseBoxCancels) {
  TestApp();
  FrmPublishOptions form;
  form.projectId = "77";
  {
    PublishOptionsWindow window(form);
    EXPECT_EQ(window.windowTitle(), "Publishing Options");
    EXPECT_EQ(window.ProjectIdBox().text(), "77");
    EXPECT_EQ(window.AppendBox().text(), "Append risks to the existing database");
    window.ProjectIdBox().setText("P-1");
    window.AppendBox().setChecked(true);
    window.findChild<QPushButton*>("cmdOK")->click();
  }
  EXPECT_FALSE(form.blnCancelled);
  EXPECT_EQ(form.projectId, "P-1");
  EXPECT_TRUE(form.append);
  FrmPublishOptions closed;
  {
    PublishOptionsWindow window(closed);
    window.show();
    window.close();
  }
  EXPECT_TRUE(closed.blnCancelled);
}

}  // namespace
}  // namespace quel::dbsaver
