// The Lines dialog offscreen on a real plan: the counts it refuses and
// accepts, the level shown from 1 and held from 0, the drawn style lists,
// and Cancel as no step while OK is always one.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/colour_picker.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/styles/lines_fields.h"
#include "views/barchart/ui/lines_dialog.h"

namespace quel {

namespace {

// Opens the Lines dialog through FormatBarchartLines, types or clicks as a user would, and
// compares the view's settings, the messages and the undo count. The numbers are checked when
// accept() is called, so a refused entry leaves the dialog open and the driver has to close it. An
// accepted dialog adds a step whether or not anything changed.
class LinesDialogTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    TestApp();
    ViewUndoPlanTest::SetUp();
  }
  bool Run(const std::function<bool(CLines&)>& drive) {
    return FormatBarchartLines(View(), nullptr, [&drive](CLines& dialog) {
      dialog.show();
      return drive(dialog);
    });
  }
  // Types a number over the spin box's text the way the user does.
  static void Type(QSpinBox* box, int value) {
    // The keys go to the line edit inside the spin box, so the number passes through the same
    // validation as a user's typing.
    auto* edit = box->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(value));
  }
  // Cuts off the tab and the shortcut after it: "Undo Format Lines\tCtrl+Z" gives "Undo Format
  // Lines". Without a tab the whole text is returned.
  std::string UndoName() { return UndoText().substr(0, UndoText().find('\t')); }
};

TEST_F(LinesDialogTest, EveryCountAndLevelRanges) {
  struct Case {
    int every;
    int level;
    bool accepted;
    int heldLevel;
  };
  // The count is accepted from 1 to 10 and the level from 0 to 255. Levels are held one lower than
  // typed, so 0 becomes -1 and 255 becomes 254. The last member is not read for refused cases.
  for (const Case& c : {Case{11, 1, false, 0}, Case{10, 1, true, 0}, Case{0, 1, false, 0}, Case{1, 0, true, -1},
                        Case{1, 255, true, 254}, Case{1, 256, false, 0}}) {
    // Put back each time, because an accepted case leaves its own level in the settings.
    View().Settings().m_ruleAboveLevel = 0;
    const std::size_t messages = Prompt().Messages().size();
    const int steps = UndoCount();
    bool closed = false;
    Run([&](CLines& dialog) {
      Type(dialog.Every(), c.every);
      Type(dialog.Level(), c.level);
      dialog.accept();
      closed = !dialog.isVisible();
      // A refused dialog is still open here and must be closed without storing anything.
      if (!closed) dialog.reject();
      return closed;
    });
    EXPECT_EQ(closed, c.accepted) << c.every << " " << c.level;
    EXPECT_EQ(Prompt().Messages().size(), messages + (c.accepted ? 0 : 1)) << c.every << " " << c.level;
    EXPECT_EQ(UndoCount(), steps + (c.accepted ? 1 : 0));
    if (c.accepted) {
      EXPECT_EQ(View().Settings().m_ruleLineEvery, c.every);
      EXPECT_EQ(View().Settings().m_ruleAboveLevel, c.heldLevel);
    }
  }
  // The first message comes from the count of 11, and its text has to name the limit of 10.
  EXPECT_NE(Prompt().Messages().front().text.find("10"), std::string::npos);
}

TEST_F(LinesDialogTest, ShowsTheLevelFromOneAndTheStylesAsDrawnLists) {
  // Level 4 shows as 5, whereas style 6 is entry 6: just the level is shifted.
  View().Settings().m_ruleAboveLevel = 4;
  View().Settings().m_summaryRuleStyle = 6;
  LinesFields fields = LinesFields::FromSettings(View().Settings());
  CLines dialog(fields, nullptr);
  EXPECT_EQ(dialog.Level()->value(), 5);
  EXPECT_EQ(dialog.EveryStyle()->count(), 8);
  EXPECT_EQ(dialog.LevelStyle()->currentIndex(), 6);
  EXPECT_FALSE(dialog.EveryStyle()->itemIcon(1).isNull());
  // The arrows stop at 1 and 50.
  dialog.Level()->setValue(50);
  // The arrows stop at 50, although a typed level may go up to 255.
  dialog.Level()->stepUp();
  EXPECT_EQ(dialog.Level()->value(), 50);
}

TEST_F(LinesDialogTest, CancelAddsNothingAndOkAlwaysOneStep) {
  View().Settings().m_alternateRows = 1;
  EXPECT_FALSE(Run([](CLines& dialog) {
    QTest::mouseClick(dialog.AlternateRows(), Qt::LeftButton);
    dialog.reject();
    return false;
  }));
  EXPECT_EQ(View().Settings().m_alternateRows, 1U);
  EXPECT_EQ(UndoCount(), 0);
  // Cancel must not mark the plan as changed either.
  EXPECT_FALSE(Plan().IsModified());
  EXPECT_TRUE(Run([](CLines& dialog) {
    dialog.accept();
    return true;
  }));
  // Nothing was touched before this OK, and it still counts as a step.
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(UndoName(), "Undo Format Lines");
  EXPECT_TRUE(Plan().IsModified());
  // A change undoes with the step.
  EXPECT_TRUE(Run([](CLines& dialog) {
    QTest::mouseClick(dialog.AlternateRows(), Qt::LeftButton);
    dialog.EveryStyle()->setCurrentIndex(0);
    emit dialog.EveryStyle()->activated(0);
    dialog.accept();
    return true;
  }));
  EXPECT_EQ(View().Settings().m_alternateRows, 0U);
  EXPECT_EQ(View().Settings().m_ruleLineStyle, 0);
  // One undo returns both the switch and the line style, 3 being the style the view had before.
  Plan().OnUndo();
  EXPECT_EQ(View().Settings().m_alternateRows, 1U);
  EXPECT_EQ(View().Settings().m_ruleLineStyle, 3);
}

}  // namespace
}  // namespace quel
