// The "Plot Font" dialog offscreen: the automatic switch decides whether a
// font can be set and whether one is named; the chooser's answer is named
// at the screen's resolution; Cancel gives back what the caller put in.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/platform/ui/qt_test_app.h"
#include "views/barchart/ui/font_auto_dialog.h"

namespace quel {

namespace {

class FontAutoDialogTest : public testing::Test {
 protected:
  FontAutoDialogTest() : dialog("Format Graph Font") {
    dialog.SetPixelsPerInch(96);
    dialog.logFont.lfFaceName = "Arial";
    dialog.logFont.lfHeight = -13;
    dialog.SetFontChooser([this](LOGFONT& font, QWidget*) {
      ++chooserRuns;
      if (!choose) return false;
      font.lfFaceName = "Liberation Serif";
      font.lfHeight = -16;
      return true;
    });
  }

  // The application exists before the dialog does.
  bool appStarted = [] {
    TestApp();
    return true;
  }();
  CFontAutoDlg dialog;
  bool choose = true;
  int chooserRuns = 0;
};

TEST_F(FontAutoDialogTest, TheAutomaticFontNamesNothingAndCannotBeSet) {
  dialog.useAutomaticFont = true;
  dialog.Load();
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Format Graph Font");
  EXPECT_TRUE(dialog.AutomaticBox()->isChecked());
  EXPECT_FALSE(dialog.SetFontButton()->isEnabled());
  EXPECT_EQ(dialog.DescriptionLabel()->text(), "");
  // Switched off: the caller's font is named and can be changed.
  QTest::mouseClick(dialog.AutomaticBox(), Qt::LeftButton);
  EXPECT_TRUE(dialog.SetFontButton()->isEnabled());
  EXPECT_EQ(dialog.DescriptionLabel()->text(), "Arial, 10 Point.");
  QTest::mouseClick(dialog.SetFontButton(), Qt::LeftButton);
  EXPECT_EQ(chooserRuns, 1);
  EXPECT_EQ(dialog.DescriptionLabel()->text(), "Liberation Serif, 12 Point.");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.useAutomaticFont);
  EXPECT_EQ(dialog.logFont.lfFaceName, "Liberation Serif");
  EXPECT_EQ(dialog.logFont.lfHeight, -16);
}

TEST_F(FontAutoDialogTest, ACancelledChooserKeepsTheFont) {
  dialog.useAutomaticFont = false;
  dialog.Load();
  choose = false;
  QTest::mouseClick(dialog.SetFontButton(), Qt::LeftButton);
  EXPECT_EQ(chooserRuns, 1);
  EXPECT_EQ(dialog.logFont.lfFaceName, "Arial");
  EXPECT_EQ(dialog.description, "Arial, 10 Point.");
}

TEST_F(FontAutoDialogTest, CancelGivesBackTheCallersFields) {
  dialog.useAutomaticFont = false;
  dialog.Load();
  QTest::mouseClick(dialog.SetFontButton(), Qt::LeftButton);
  QTest::mouseClick(dialog.AutomaticBox(), Qt::LeftButton);
  ASSERT_TRUE(dialog.useAutomaticFont);
  dialog.reject();
  EXPECT_FALSE(dialog.useAutomaticFont);
  EXPECT_EQ(dialog.logFont.lfFaceName, "Arial");
  EXPECT_EQ(dialog.logFont.lfHeight, -13);
  EXPECT_EQ(dialog.description, "Arial, 10 Point.");
}

}  // namespace

}  // namespace quel
