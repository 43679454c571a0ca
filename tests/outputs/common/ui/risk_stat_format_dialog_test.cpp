// The "Format Statistics Grid" dialog driven through its controls: the
// automatic switch greys "Set Font..." and empties the description, a font
// chosen is named at the screen's resolution, OK keeps the choice with the
// plot pair untouched and Cancel gives back what the dialog was opened on.
#include "outputs/common/ui/risk_stat_format_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

LOGFONT StatFormatArial(int height) {
  LOGFONT font;
  font.lfFaceName = "Arial";
  font.lfHeight = height;
  return font;
}

class RiskStatFormatDialogTest : public ::testing::Test {
 protected:
  // The application exists before the fixture's dialog.
  static void SetUpTestSuite() { TestApp(); }
  void SetUp() override {
    dialog.SetPixelsPerInch(96);
    dialog.state.plotFont = StatFormatArial(-16);
    dialog.state.autoPlotFont = false;
    dialog.state.gridFont = StatFormatArial(-13);
    dialog.state.autoGridFont = true;
    dialog.Load();
  }
  CRiskStatFormatDlg dialog;
};

TEST_F(RiskStatFormatDialogTest, TheAutomaticFontGreysSetFontAndLeavesNoDescription) {
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Format Statistics Grid");
  EXPECT_TRUE(dialog.AutomaticBox()->isChecked());
  EXPECT_FALSE(dialog.SetFontButton()->isEnabled());
  EXPECT_TRUE(dialog.description.empty());
  EXPECT_TRUE(dialog.DescriptionLabel()->text().isEmpty());

  QTest::mouseClick(dialog.AutomaticBox(), Qt::LeftButton);
  EXPECT_TRUE(dialog.SetFontButton()->isEnabled());
  EXPECT_EQ(dialog.description, "Arial, 10 Point.");
  EXPECT_EQ(dialog.DescriptionLabel()->text().toStdString(), "Arial, 10 Point.");
}

TEST_F(RiskStatFormatDialogTest, OkKeepsTheChosenGridFontAndThePlotPairAsItWas) {
  dialog.SetFontChooser([](LOGFONT& font, QWidget*) {
    font.lfFaceName = "Times New Roman";
    font.lfHeight = -16;
    return true;
  });
  QTest::mouseClick(dialog.AutomaticBox(), Qt::LeftButton);
  QTest::mouseClick(dialog.SetFontButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.description, "Times New Roman, 12 Point.");
  dialog.accept();
  EXPECT_FALSE(dialog.state.autoGridFont);
  EXPECT_EQ(dialog.state.gridFont.lfFaceName, "Times New Roman");
  EXPECT_EQ(dialog.state.gridFont.lfHeight, -16);
  EXPECT_EQ(dialog.state.plotFont.lfHeight, -16);
  EXPECT_EQ(dialog.state.plotFont.lfFaceName, "Arial");
  EXPECT_FALSE(dialog.state.autoPlotFont);
}

TEST_F(RiskStatFormatDialogTest, CancelGivesBackWhatTheDialogWasOpenedOn) {
  // A chooser that is cancelled changes nothing either.
  dialog.SetFontChooser([](LOGFONT& font, QWidget*) {
    font.lfHeight = -40;
    return false;
  });
  QTest::mouseClick(dialog.AutomaticBox(), Qt::LeftButton);
  QTest::mouseClick(dialog.SetFontButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.state.gridFont.lfHeight, -13);
  dialog.SetFontChooser([](LOGFONT& font, QWidget*) {
    font.lfHeight = -40;
    return true;
  });
  QTest::mouseClick(dialog.SetFontButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.state.gridFont.lfHeight, -40);
  dialog.reject();
  EXPECT_TRUE(dialog.state.autoGridFont);
  EXPECT_EQ(dialog.state.gridFont.lfHeight, -13);
  EXPECT_TRUE(dialog.description.empty());
}

}  // namespace
}  // namespace quel
