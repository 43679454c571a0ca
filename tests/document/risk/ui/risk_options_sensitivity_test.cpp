// The risk options' "Sensitivity..." runs the given dialog on the options'
// own copy of the settings: OK of the options stores them, Cancel of the
// options leaves the plan's settings as they were.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "document/risk/risk_options.h"
#include "document/risk/sensitivity_settings.h"
#include "document/risk/ui/risk_options_dialog.h"
#include "tests/document/risk/risk_run_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

class RiskOptionsSensitivity : public RiskRunFixture {
 protected:
  RiskOptionsSensitivity() { TestApp(); }
};

TEST_F(RiskOptionsSensitivity, TheButtonEditsTheOptionsCopyUntilOk) {
  const TaskSensitivitySettings before = LoadTaskSensitivitySettings(*doc);
  {
    CRiskOptionsDlg options(*doc, &context.GetProfile());
    EXPECT_FALSE(options.SensitivityButton()->isEnabled());
  }
  for (const bool accept : {false, true}) {
    CRiskOptionsDlg options(*doc, &context.GetProfile());
    TaskSensitivitySettings shown;
    options.SetSensitivityDialog([&shown](TaskSensitivitySettings& settings, QWidget*) {
      shown = settings;
      settings.measure = 2;
      settings.durationScope = 1;
      settings.costMethod = 1;
      return true;
    });
    options.show();
    ASSERT_TRUE(options.SensitivityButton()->isEnabled());
    QTest::mouseClick(options.SensitivityButton(), Qt::LeftButton);
    EXPECT_EQ(shown, before);
    EXPECT_EQ(SensitivitySettingsOf(options.Values()).measure, 2);
    // Nothing reaches the plan before the options' OK.
    EXPECT_EQ(LoadTaskSensitivitySettings(*doc), before);
    if (!accept) {
      options.reject();
      EXPECT_EQ(LoadTaskSensitivitySettings(*doc), before);
      continue;
    }
    options.accept();
    const TaskSensitivitySettings after = LoadTaskSensitivitySettings(*doc);
    EXPECT_EQ(after.measure, 2);
    EXPECT_EQ(after.durationScope, 1);
    EXPECT_EQ(after.costMethod, 1);
  }
}

}  // namespace
}  // namespace quel
