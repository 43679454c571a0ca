// The box sheets' anchors, font and picture pages offscreen on a real
// plan: the task lists, the warning when the chosen task does not show,
// the Font... button's result on OK, and "Picture Settings" with Reset
// Dimensions.
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/ui/free_text_settings_dialog.h"
#include "views/styles/free_text_item.h"

namespace quel {

namespace {

// Opens the settings sheet of a text or picture box on the plan's view and plays the user through
// a lambda. Run passes the test's own CFreeTextItem to the sheet; OK writes the result into that
// item, which is checked after Run returns, and Cancel leaves it alone. Index 0 of the anchor
// controls is the vertical anchor and index 1 the horizontal one. Warnings are collected by the
// prompt, so tests count its messages.
class FreeTextAnchorDialogTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    TestApp();
    ViewUndoPlanTest::SetUp();
  }
  bool Run(CFreeTextItem& item, const std::function<bool(CFreeTextSheet&)>& drive) {
    return RunFreeTextSheet(item, &View(), nullptr, [&drive](CFreeTextSheet& sheet) {
      sheet.show();
      return drive(sheet);
    });
  }
  // Plays a user's choice: setCurrentIndex() alone does not send activated, so it is emitted with
  // the same index. The text must match an entry of the list, otherwise findText() gives -1.
  static void Pick(QComboBox* combo, const char* text) {
    const int index = combo->findText(QString::fromLatin1(text));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
};

TEST_F(FreeTextAnchorDialogTest, ATaskThatDoesNotShowIsWarnedAbout) {
  // Collapses S2, which hides its child B from the chart.
  View().ToggleExpand(Index("S2"));
  CFreeTextItem item;
  EXPECT_TRUE(Run(item, [](CFreeTextSheet& sheet) {
    QComboBox* tasks = sheet.AnchorTask(0);
    // The list still offers B although it is hidden: six tasks show, and B makes seven.
    EXPECT_EQ(tasks->count(), 7);
    EXPECT_EQ(tasks->itemText(0), QStringLiteral("S1"));
    EXPECT_FALSE(tasks->isEnabled());
    QTest::mouseClick(sheet.FromTask(0), Qt::LeftButton);
    EXPECT_TRUE(tasks->isEnabled());
    // A and D show, so picking them gives no warning; only B, picked in between, does.
    Pick(tasks, "A");
    Pick(tasks, "B");
    // Picked before From Task is switched on. The click below must keep D and not replace it with
    // the task on the box's row.
    Pick(sheet.AnchorTask(1), "D");
    QTest::mouseClick(sheet.FromTask(1), Qt::LeftButton);
    // Choosing this date anchor is what sets horizAlign to kAlignCentre.
    QTest::mouseClick(sheet.AnchorDate(1), Qt::LeftButton);
    sheet.accept();
    return true;
  }));
  // B lies under the collapsed S2: one warning, with its own text.
  ASSERT_EQ(Prompt().Messages().size(), 1U);
  EXPECT_EQ(Prompt().Messages()[0].text,
            "Warning - This task is not visible. A text box will only be\ndisplayed if the 'from a task' is visible.");
  EXPECT_EQ(item.vertFromPage, 0);
  EXPECT_EQ(item.vertTaskId, "B");
  EXPECT_EQ(item.horizFromPage, 0);
  EXPECT_EQ(item.horizTaskId, "D");
  EXPECT_EQ(item.horizAlign, CFreeTextItem::kAlignCentre);
}

TEST_F(FreeTextAnchorDialogTest, FromTaskWithNoTaskPickedTakesTheTaskOnTheBoxsRow) {
  // Rows with S2 collapsed: S1, A, S2, S3, C, D.
  View().ToggleExpand(Index("S2"));
  struct BoxRowCase {
    int rowPos;
    const char* task;
  };
  // A chart row is 5 units of rowPos high. 5 * 3 + 2 = 17 lies in row 3, counted from 0, which is
  // S3 in the list above. 5 * 40 = 200 lies in row 40, far below the six rows, and then the first
  // task, S1, is taken.
  for (const BoxRowCase& box : {BoxRowCase{5 * 3 + 2, "S3"}, BoxRowCase{5 * 40, "S1"}}) {
    SCOPED_TRACE(box.rowPos);
    // Messages add up over both cases, so each case compares with the count at its own start.
    const std::size_t warnings = Prompt().Messages().size();
    CFreeTextItem item;
    item.rowPos = box.rowPos;
    EXPECT_TRUE(Run(item, [](CFreeTextSheet& sheet) {
      QTest::mouseClick(sheet.FromTask(0), Qt::LeftButton);
      QTest::mouseClick(sheet.FromTask(1), Qt::LeftButton);
      sheet.accept();
      return true;
    }));
    EXPECT_EQ(item.vertFromPage, 0);
    EXPECT_EQ(item.vertTaskId, box.task);
    EXPECT_EQ(item.horizFromPage, 0);
    EXPECT_EQ(item.horizTaskId, box.task);
    // The task it took shows: nothing to warn about.
    EXPECT_EQ(Prompt().Messages().size(), warnings);
  }
}

TEST_F(FreeTextAnchorDialogTest, TheChosenFontReachesTheBoxOnlyOnOk) {
  CFreeTextItem item;
  // Stands in for the font dialog and returns true as for OK. Each run builds a new sheet, so it
  // has to be set again for the second one.
  const auto chooseBoldRed = [](FreeTextFont& font) {
    font.bold = true;
    font.pointSize = 12;
    font.colour = 0x0000FF;
    return true;
  };
  EXPECT_FALSE(Run(item, [&](CFreeTextSheet& sheet) {
    sheet.SetFontRunner(chooseBoldRed);
    QTest::mouseClick(sheet.FontButton(), Qt::LeftButton);
    // The contents are shown in the chosen font.
    EXPECT_TRUE(sheet.Contents()->font().bold());
    sheet.reject();
    return false;
  }));
  // The sheet already showed the bold font, but after Cancel the item must still have the font of
  // a new box.
  EXPECT_EQ(item.logFont, CFreeTextItem().logFont);
  EXPECT_TRUE(Run(item, [&](CFreeTextSheet& sheet) {
    sheet.SetFontRunner(chooseBoldRed);
    QTest::mouseClick(sheet.FontButton(), Qt::LeftButton);
    sheet.accept();
    return true;
  }));
  EXPECT_EQ(item.logFont.lfWeight, 700);
  // 12 points at 96 pixels per inch are 12 * 96 / 72 = 16 pixels; a LOGFONT height is negative
  // when it gives the character height. The weight of 700 above is bold.
  EXPECT_EQ(item.logFont.lfHeight, -16);
  EXPECT_EQ(item.textColor, 0x0000FFu);
}

TEST_F(FreeTextAnchorDialogTest, PictureSettingsHaveSizeFirstAndResetDimensions) {
  CFreeTextItem item;
  // Makes the item a picture. The sheet then has no contents or back colour control, so both
  // getters give null, and the size page comes first.
  item.isText = 0;
  item.insertedHeight = 625;
  item.insertedWidth = 500;
  // The current size differs from the inserted one in both directions, so Reset Dimensions has
  // something to change in each.
  item.extentBottom = 40;
  item.extentRight = 30;
  EXPECT_TRUE(Run(item, [](CFreeTextSheet& sheet) {
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Picture Settings"));
    EXPECT_EQ(sheet.Tabs()->count(), 2);
    EXPECT_EQ(sheet.Tabs()->tabText(0), QStringLiteral("&Size and Position"));
    EXPECT_EQ(sheet.Tabs()->tabText(1), QStringLiteral("Box Style"));
    EXPECT_EQ(sheet.Contents(), nullptr);
    EXPECT_EQ(sheet.BackColour(), nullptr);
    EXPECT_TRUE(sheet.LockAspect()->isChecked());
    sheet.LockAspect()->setFocus();
    // The space key toggles the check box, which starts checked, so the lock is off when OK stores
    // it as 0.
    QTest::keyClick(sheet.LockAspect(), Qt::Key_Space);
    QTest::mouseClick(sheet.ResetDimensions(), Qt::LeftButton);
    sheet.accept();
    return true;
  }));
  // The spin boxes stop at 100, but the inserted size is kept whole.
  EXPECT_EQ(item.extentBottom, 625);
  // The inserted height of 625 goes to extentBottom and the inserted width of 500 to extentRight;
  // unequal numbers would show up a swap.
  EXPECT_EQ(item.extentRight, 500);
  EXPECT_EQ(item.lockAspectRatio, 0);
}

}  // namespace
}  // namespace quel
