// The Timescale dialog offscreen: it shows the fields, takes input, keeps a
// wrong font size open with the range message, and gives the fields on OK.
#include "views/common/ui/timescale_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <string>
#include <vector>

#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Gives CTimeScale a set of fields, works its controls by object name and reads the fields back
// with Fields(). The fixture fills fields with values whose places in the controls are known, and
// a test may change some before it calls SetFields. Tests end the dialog with accept() or reject()
// directly, so no click on a button is needed. Between them they cover what is shown, which
// controls are closed, what OK refuses and what it gives back.
class TimescaleDialogTest : public testing::Test {
 protected:
  TimescaleDialogTest() {
    TestApp();
    // Level 1 together with hoursAllowed false is a deliberate clash: the stored choice has to be
    // shown although the user could not pick it.
    fields.zoomLevel = 1;
    fields.hoursAllowed = false;
    fields.displayCode = u'w';
    fields.weekNumberKind = 1;
    fields.majorFont = {"Liberation Sans", 12, true, false, false, 0xFFBFBF};
    fields.minorFont = {"Liberation Sans", 8, false, false, false, 0xFFFFFF};
    fields.lines[kTimescaleLineYear] = {0x808000, 6};
    fields.dataDateLineKind = 2;
    fields.ignoreSummaryTasks = true;
  }
  // Uses EXPECT_NE because googletest's ASSERT macros need a function returning void. A wrong name
  // is reported together with the name, and null is returned.
  template <typename Widget>
  static Widget* Find(const CTimeScale& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  TimescaleDialogFields fields;
};

TEST_F(TimescaleDialogTest, ShowsTheFieldsWithHoursClosedInADayPlan) {
  CTimeScale dialog(false, nullptr);
  dialog.SetFields(fields);
  dialog.show();
  ASSERT_EQ(dialog.Tabs()->count(), 4);
  EXPECT_EQ(dialog.Tabs()->tabText(0), "Display");
  EXPECT_EQ(dialog.Tabs()->tabText(3), "Data Date");
  // A stored level 1 still shows as chosen, but Hours cannot be chosen.
  auto* hours = Find<QRadioButton>(dialog, "zoom1");
  EXPECT_TRUE(hours->isChecked());
  EXPECT_FALSE(hours->isEnabled());
  // The code u'w' belongs to the button display2, just as display0 gives u'a' in the OK test.
  EXPECT_TRUE(Find<QRadioButton>(dialog, "display2")->isChecked());
  EXPECT_EQ(Find<QComboBox>(dialog, "majorSize")->currentText(), "12");
  EXPECT_TRUE(Find<QCheckBox>(dialog, "majorBold")->isChecked());
  // The style is kept as the item's data and not as its index, so 6 is read with currentData().
  EXPECT_EQ(Find<QComboBox>(dialog, "lineStyle0")->currentData().toInt(), 6);
  auto* kind = Find<QComboBox>(dialog, "dataDateKind");
  ASSERT_EQ(kind->count(), 5);
  EXPECT_EQ(kind->itemText(3), "saw tooth return");
  EXPECT_EQ(kind->currentIndex(), 2);
  auto* ignore = Find<QCheckBox>(dialog, "ignoreSummary");
  EXPECT_TRUE(ignore->isEnabled());
  // A straight line closes Ignore Summary Tasks.
  kind->setCurrentIndex(0);
  EXPECT_FALSE(ignore->isEnabled());
  dialog.reject();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(TimescaleDialogTest, HelpShowsOnlyWithATopicToOpen) {
  CTimeScale dialog(true, nullptr);
  dialog.show();
  QPushButton* help = nullptr;
  // Looks for part of the text, so a mnemonic mark in front of the word does not hide the button.
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text().contains("Help")) help = button;
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(help->isVisible());
  int opened = 0;
  // The dialog is already on screen, so setting the topic has to reveal the button at once and not
  // only at the next show.
  dialog.SetHelp([&opened] { ++opened; });
  EXPECT_TRUE(help->isVisible());
  help->click();
  EXPECT_EQ(opened, 1);
  dialog.reject();
}

TEST_F(TimescaleDialogTest, FromAResourceViewTheDataDateLineKindIsClosed) {
  CTimeScale dialog(true, nullptr);
  fields.resourceView = false;  // the dialog's own kind holds
  dialog.SetFields(fields);
  // The true given to the constructor wins over the false in the fields, so SetFields cannot turn
  // a resource view's dialog into another kind.
  EXPECT_TRUE(dialog.Fields().resourceView);
  EXPECT_FALSE(Find<QComboBox>(dialog, "dataDateKind")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>(dialog, "ignoreSummary")->isEnabled());
  // The data date line's own style stays open.
  EXPECT_TRUE(Find<QComboBox>(dialog, "lineStyle0")->isEnabled());
}

TEST_F(TimescaleDialogTest, AWrongFontSizeKeepsTheDialogOpenWithTheRangeMessage) {
  // The two sizes lie just outside the allowed range of 1 to 100, one at each end.
  for (const char* size : {"0", "101"}) {
    CTimeScale dialog(true, nullptr);
    std::vector<std::string> messages;
    dialog.SetMessageSink([&messages](const std::string& text) { messages.push_back(text); });
    dialog.SetFields(fields);
    dialog.show();
    Find<QComboBox>(dialog, "minorSize")->setEditText(QString::fromLatin1(size));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()) << size;
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(messages, std::vector<std::string>{"Please enter an integer between 1 and 100."});
    // The refused entry does not reach the fields: the minor size is still the 8 that was set.
    EXPECT_EQ(dialog.Fields().minorFont.size, 8);
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 1);
    dialog.reject();
  }
}

TEST_F(TimescaleDialogTest, OkGivesWhatWasChosen) {
  CTimeScale dialog(true, nullptr);
  fields.hoursAllowed = true;
  dialog.SetFields(fields);
  dialog.show();
  Find<QRadioButton>(dialog, "zoom4")->setChecked(true);
  Find<QRadioButton>(dialog, "display0")->setChecked(true);
  Find<QComboBox>(dialog, "majorSize")->setEditText("14");
  Find<QCheckBox>(dialog, "majorBold")->setChecked(false);
  auto* year = Find<QComboBox>(dialog, "lineStyle0");
  // Picks the item by its style number 3, so the test does not depend on the order of the list.
  year->setCurrentIndex(year->findData(3));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const TimescaleDialogFields& chosen = dialog.Fields();
  EXPECT_EQ(chosen.zoomLevel, 4);
  EXPECT_EQ(chosen.displayCode, u'a');
  // What was not touched must come back as it went in: the week number kind, the font face, the
  // whole minor font, and the year line's colour although its style went from 6 to 3.
  EXPECT_EQ(chosen.weekNumberKind, 1);
  EXPECT_EQ(chosen.majorFont.size, 14);
  EXPECT_FALSE(chosen.majorFont.bold);
  EXPECT_EQ(chosen.majorFont.face, "Liberation Sans");
  EXPECT_EQ(chosen.minorFont, fields.minorFont);
  EXPECT_EQ(chosen.lines[kTimescaleLineYear].style, 3);
  EXPECT_EQ(chosen.lines[kTimescaleLineYear].colour, 0x808000u);
}

}  // namespace
}  // namespace quel
