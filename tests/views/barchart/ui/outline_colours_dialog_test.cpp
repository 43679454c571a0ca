// The Outline Colors dialog offscreen on a real plan: twenty swatches and
// two switches shown from the view, Cancel leaving everything (and the undo
// list) as it was, OK one "task outlines" step even without a change.
#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/colour_picker.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/ui/outline_colours_dialog.h"

namespace quel {

namespace {

// Runs the Outline Colors dialog through FormatOutlineColours and checks that its edits reach the
// view's settings on OK and not on Cancel. The driver changes swatches with SetColour and switches
// with real clicks, then closes the dialog itself.
class OutlineColoursDialogTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    TestApp();
    ViewUndoPlanTest::SetUp();
    // Clears the flag after the plan is set up, so IsModified() reports what the dialog did and
    // nothing earlier.
    Plan().SetModifiedFlag(false);
  }
  bool Run(const std::function<bool(CFormatOutlineDlg&)>& drive) {
    return FormatOutlineColours(View(), nullptr, [&drive](CFormatOutlineDlg& dialog) {
      dialog.show();
      return drive(dialog);
    });
  }
  std::string UndoName() { return UndoText().substr(0, UndoText().find('\t')); }
};

TEST_F(OutlineColoursDialogTest, CancelLeavesColoursSwitchesAndUndoList) {
  BarchartSettings& s = View().Settings();
  // A copy to compare with later; s itself is a reference and follows every change.
  const auto rows = s.m_outlineRowColour;
  EXPECT_FALSE(Run([&](CFormatOutlineDlg& dialog) {
    // The colour control works with int, so the unsigned stored colour is converted before
    // comparing.
    EXPECT_EQ(dialog.Background(9)->Colour(), static_cast<int>(rows[9]));
    EXPECT_EQ(dialog.Text(0)->Colour(), static_cast<int>(s.m_outlineTextColour[0]));
    dialog.Background(0)->SetColour(0x123456);
    QTest::mouseClick(dialog.UseScheme(), Qt::LeftButton);
    dialog.reject();
    return false;
  }));
  EXPECT_EQ(s.m_outlineRowColour, rows);
  // The switch was clicked before Cancel, so a value of 1 shows that the click stayed inside the
  // dialog.
  EXPECT_EQ(s.m_outlineColourOn, 1U);
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_FALSE(Plan().IsModified());
}

TEST_F(OutlineColoursDialogTest, OkIsOneTaskOutlinesStepEvenUnchanged) {
  EXPECT_TRUE(Run([](CFormatOutlineDlg& dialog) {
    dialog.accept();
    return true;
  }));
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(UndoName(), "Undo task outlines");
  EXPECT_TRUE(Plan().IsModified());
  EXPECT_TRUE(Run([](CFormatOutlineDlg& dialog) {
    // A swatch and a switch are changed together, and the single undo below must restore both.
    dialog.Text(3)->SetColour(0x0000FF);
    QTest::mouseClick(dialog.PrintScheme(), Qt::LeftButton);
    dialog.accept();
    return true;
  }));
  EXPECT_EQ(View().Settings().m_outlineTextColour[3], 0x0000FFu);
  // The print switch is held as this mode: the click takes it from 1 to 0.
  EXPECT_EQ(View().Settings().m_outlineColourMode, 0U);
  Plan().OnUndo();
  EXPECT_EQ(View().Settings().m_outlineColourMode, 1U);
  EXPECT_NE(View().Settings().m_outlineTextColour[3], 0x0000FFu);
}

}  // namespace
}  // namespace quel
