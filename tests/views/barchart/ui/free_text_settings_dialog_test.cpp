// "Free Text Settings" offscreen, run through the Properties command on a
// real Gantt view: the &Text page first, typed edits reaching the box on
// OK as one undo step, and Cancel leaving box and undo list alone.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/textboxes/barchart_text_box_commands.h"
#include "views/barchart/ui/free_text_settings_dialog.h"
#include "views/styles/free_text_item.h"

namespace quel {

namespace {

// Puts one text box on the view and edits it through EditSelectedFreeText, so that the command,
// the sheet and the undo list are tested together. RunSheet nests two callbacks: the outer one
// receives the item to edit, the inner one the sheet built for it. The tests act as the user on
// that sheet and then read Box(), the item held by the view.
class FreeTextSheetTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    TestApp();
    ViewUndoPlanTest::SetUp();
    ASSERT_TRUE(InsertTextBoxOnBarchart(View()));
  }
  // A live reference into the view's settings; front() needs the box that SetUp inserts.
  CFreeTextItem& Box() { return View().Settings().m_freeTextItems.front(); }
  bool RunSheet(const std::function<bool(CFreeTextSheet&)>& drive) {
    return EditSelectedFreeText(View(), [&drive](CFreeTextItem& item, CViewBarchart&) {
      return RunFreeTextSheet(item, nullptr, [&drive](CFreeTextSheet& sheet) {
        sheet.show();
        return drive(sheet);
      });
    });
  }
  // Clicks the real button, so the sheet closes by its own OK or Cancel handling rather than by a
  // direct call to accept() or reject().
  static void Press(CFreeTextSheet& sheet, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(sheet.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
  }
  // The old number is selected first so that the typed digits replace it; otherwise they would be
  // added to the digits already there.
  static void Retype(QSpinBox* spin, const char* text) {
    spin->selectAll();
    QTest::keyClicks(spin, QString::fromLatin1(text));
  }
};

TEST_F(FreeTextSheetTest, OpensOnTheTextPageWithTheBoxValues) {
  // Two values differ from a fresh box, so the sheet must have read them from this item: Margin(1)
  // is the top margin, and justification 2 reads "centre".
  Box().marginTop = 7;
  Box().justification = 2;
  RunSheet([](CFreeTextSheet& sheet) {
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Free Text Settings"));
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 0);
    EXPECT_EQ(sheet.Tabs()->tabText(0), QStringLiteral("&Text"));
    EXPECT_EQ(sheet.Tabs()->tabText(1), QStringLiteral("Box Style"));
    // In Qt a doubled ampersand is drawn as a plain one, while the single one in "&Text" marks the
    // shortcut letter.
    EXPECT_EQ(sheet.Tabs()->tabText(2), QStringLiteral("Size && Position"));
    EXPECT_EQ(sheet.Contents()->toPlainText(), QStringLiteral("right click to edit"));
    EXPECT_EQ(sheet.Margin(1)->value(), 7);
    EXPECT_EQ(sheet.Justification()->currentText(), QStringLiteral("centre"));
    EXPECT_EQ(sheet.BoxHeight()->value(), 50);
    EXPECT_EQ(sheet.BoxWidth()->value(), 100);
    return false;
  });
}

TEST_F(FreeTextSheetTest, TypedEditsReachTheBoxOnOkAsOneStep) {
  // Taken after SetUp has inserted the box, so the later check counts just what the sheet adds.
  const int steps = UndoCount();
  ASSERT_TRUE(RunSheet([](CFreeTextSheet& sheet) {
    sheet.Contents()->selectAll();
    QTest::keyClicks(sheet.Contents(), QStringLiteral("Kick-off"));
    Retype(sheet.Margin(0), "12");
    sheet.Justification()->setCurrentIndex(1);
    QTest::mouseClick(sheet.Transparent(), Qt::LeftButton);
    Retype(sheet.LineWeight(), "3");
    Retype(sheet.BoxWidth(), "80");
    Press(sheet, QDialogButtonBox::Ok);
    return sheet.result() == QDialog::Accepted;
  }));
  EXPECT_EQ(Box().text, "Kick-off");
  EXPECT_EQ(Box().marginLeft, 12);
  // The right margin and, further down, the height of 50 were not typed, so OK must leave them as
  // they were.
  EXPECT_EQ(Box().marginRight, 2);
  EXPECT_EQ(Box().justification, 1);
  EXPECT_EQ(Box().transparent, 1);
  EXPECT_EQ(Box().lineWeight, 3);
  EXPECT_EQ(Box().extentRight, 80);
  EXPECT_EQ(Box().extentBottom, 50);
  EXPECT_EQ(UndoCount(), steps + 1);
  // One undo brings back both the text and the width of 100, which shows that the edits were
  // stored together.
  Plan().OnUndo();
  EXPECT_EQ(Box().text, "right click to edit");
  EXPECT_EQ(Box().extentRight, 100);
}

TEST_F(FreeTextSheetTest, CancelLeavesTheBoxAndTheUndoList) {
  const int steps = UndoCount();
  // A copy, because Box() refers to the live item and would compare equal to itself after any
  // change.
  const CFreeTextItem before = Box();
  EXPECT_FALSE(RunSheet([](CFreeTextSheet& sheet) {
    QTest::keyClicks(sheet.Contents(), QStringLiteral("lost"));
    Press(sheet, QDialogButtonBox::Cancel);
    return sheet.result() == QDialog::Accepted;
  }));
  EXPECT_TRUE(Box() == before);
  EXPECT_EQ(UndoCount(), steps);
}

TEST_F(FreeTextSheetTest, ASizeOutsideThePageRangeIsKeptUnlessChanged) {
  // The width field shows 100 for this stored 300. OK on the untouched field must not write the
  // 100 back, or merely opening and confirming the sheet would shrink the box.
  Box().extentRight = 300;
  ASSERT_TRUE(RunSheet([](CFreeTextSheet& sheet) {
    EXPECT_EQ(sheet.BoxWidth()->value(), 100);
    Press(sheet, QDialogButtonBox::Ok);
    return true;
  }));
  EXPECT_EQ(Box().extentRight, 300);
}

}  // namespace
}  // namespace quel
