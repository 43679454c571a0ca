// The Timescale dialog opened on a Gantt view of a real plan: it shows the
// view's data date line and closes Hours in a plan of one sub-unit per day;
// OK is one undo step "Timescale" and Undo gives back the view's settings.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/ui/barchart_timescale_dialog.h"

namespace quel {

namespace {

class BarchartTimescaleDialogTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    TestApp();
    ViewUndoPlanTest::SetUp();
  }
};

TEST_F(BarchartTimescaleDialogTest, AGanttPaneShowsItsDataDateLineAndKeepsAStoredHoursLevel) {
  ASSERT_EQ(Plan().GetSubUnitsPerDay(), 1);
  View().Settings().m_zoomLevel = 1;
  View().Settings().m_timescaleOption1 = 3;
  View().Settings().m_timescaleOption2 = 1;
  const bool ok = FormatBarchartTimescale(View(), nullptr, [](CTimeScale& dialog) {
    auto* hours = dialog.findChild<QRadioButton*>("zoom1");
    EXPECT_TRUE(hours->isChecked());
    EXPECT_FALSE(hours->isEnabled());
    auto* kind = dialog.findChild<QComboBox*>("dataDateKind");
    auto* ignore = dialog.findChild<QCheckBox*>("ignoreSummary");
    EXPECT_TRUE(kind->isEnabled());
    EXPECT_EQ(kind->currentIndex(), 3);
    EXPECT_TRUE(ignore->isChecked());
    EXPECT_TRUE(ignore->isEnabled());
    kind->setCurrentIndex(0);  // straight line
    EXPECT_FALSE(ignore->isEnabled());
    dialog.reject();
    return dialog.result();
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(View().Settings().m_timescaleOption1, 3);
}

TEST_F(BarchartTimescaleDialogTest, OkIsOneUndoStepWithTheHeaderRowsOfTheDisplay) {
  View().Settings().m_timescaleStyle = u'a';
  View().RecalcLayout();
  const std::string before = ViewStream();
  const bool ok = FormatBarchartTimescale(View(), nullptr, [](CTimeScale& dialog) {
    dialog.findChild<QRadioButton*>("display1")->setChecked(true);  // dates only
    dialog.findChild<QComboBox*>("dataDateKind")->setCurrentIndex(4);
    dialog.findChild<QCheckBox*>("ignoreSummary")->setChecked(true);
    dialog.accept();
    return dialog.result();
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(View().Settings().m_timescaleStyle, u'd');
  EXPECT_EQ(View().Settings().m_timescaleOption1, 4);
  EXPECT_EQ(View().Settings().m_timescaleOption2, 1);
  EXPECT_EQ(View().Geometry().m_timescaleRows, 2);
  EXPECT_EQ(UndoText(), "Undo Timescale\tCtrl+Z");
  Plan().OnUndo();
  EXPECT_EQ(ViewStream(), before);
  EXPECT_EQ(View().Geometry().m_timescaleRows, 3);
}

}  // namespace

}  // namespace quel
