// The "Link Tasks" dialog offscreen: its opening state, the up-down
// buttons and the check they move, a refused lag that keeps it open and
// Ladder's two lags.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "document/editing/ui/serial_link_dialog.h"
#include "tests/document/files/plan_components_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Drives the dialog with simulated clicks and keys, then reads back its widgets, its result and
// GetChoice(). The four kinds have a button each, while the lag boxes number five, since Ladder
// uses both box 3 and box 4. Refusals are observed through the prompt messages that the fixture's
// context records, so a test compares their text and count before and after a key.
class SerialLinkDialogTest : public PlanComponentsTest {
 protected:
  // Gives an empty string when nothing was shown, so a text comparison fails plainly instead of
  // reading the back of an empty list.
  std::string LastShown() {
    const auto& shown = context.Prompt().Shown();
    return shown.empty() ? std::string() : shown.back().text;
  }
  // Initialised with the fixture, before a test body builds its dialog, because Qt widgets need a
  // running application object.
  QApplication& app = TestApp();
};

TEST_F(SerialLinkDialogTest, OpensOnFinishToStartWithOnlyItsLagOnAndZeroLags) {
  CSerialLinkDlg dialog(*document);
  dialog.show();
  EXPECT_TRUE(dialog.KindButton(kSerialLinkFinishToStart)->isChecked());
  for (int kind = 1; kind < 4; ++kind) EXPECT_FALSE(dialog.KindButton(kind)->isChecked());
  // The expected text comes from the plan's own formatter, so the test holds whatever form the
  // plan gives durations.
  const QString zero = QString::fromStdString(document->FormatDuration(0, false));
  for (int box = 0; box < 5; ++box) {
    SCOPED_TRACE(box);
    EXPECT_EQ(dialog.LagBox(box)->text(), zero);
    EXPECT_EQ(dialog.LagBox(box)->isEnabled(), box == 0);
  }
  EXPECT_TRUE(context.Prompt().Shown().empty());
}

TEST_F(SerialLinkDialogTest, UpDownWritesAWholeNumberAndChecksItsRow) {
  CSerialLinkDlg dialog(*document);
  dialog.show();
  QTest::mouseClick(dialog.KindButton(kSerialLinkLadder), Qt::LeftButton);
  EXPECT_FALSE(dialog.LagBox(0)->isEnabled());
  EXPECT_TRUE(dialog.LagBox(3)->isEnabled());
  EXPECT_TRUE(dialog.LagBox(4)->isEnabled());
  // A change made through the up-down of another row moves the check.
  QTest::mouseClick(dialog.StepButton(1, true), Qt::LeftButton);
  // The button writes a bare number over the formatted zero that the box opened with.
  EXPECT_EQ(dialog.LagBox(1)->text(), "1");
  EXPECT_TRUE(dialog.KindButton(kSerialLinkStartToStart)->isChecked());
  EXPECT_FALSE(dialog.KindButton(kSerialLinkLadder)->isChecked());
  dialog.LagBox(1)->setText("999");
  // The first click takes 999 to 1000 and the other two leave it there; the lower end stops
  // likewise at -1000.
  for (int i = 0; i < 3; ++i) QTest::mouseClick(dialog.StepButton(1, true), Qt::LeftButton);
  EXPECT_EQ(dialog.LagBox(1)->text(), "1000");
  dialog.LagBox(1)->setText("-1000");
  QTest::mouseClick(dialog.StepButton(1, false), Qt::LeftButton);
  EXPECT_EQ(dialog.LagBox(1)->text(), "-1000");
}

TEST_F(SerialLinkDialogTest, AnInvalidLagKeepsTheDialogOpenWithTheParsersMessage) {
  CSerialLinkDlg dialog(*document);
  dialog.show();
  dialog.activateWindow();
  dialog.LagBox(0)->setFocus();
  dialog.LagBox(0)->setText("zz");
  // rfind with position 0 is a prefix test, so whatever follows the first sentence of the message
  // is left open. Setting the text has already raised it, before Return is pressed.
  EXPECT_EQ(LastShown().rfind("Duration format is invalid.", 0), 0u);
  // Counted after that first message, so Return must add exactly one more, neither none nor two.
  const std::size_t shown = context.Prompt().Shown().size();
  QTest::keyClick(dialog.LagBox(0), Qt::Key_Return);
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(context.Prompt().Shown().size(), shown + 1);
  EXPECT_EQ(LastShown().rfind("Duration format is invalid.", 0), 0u);
  // A lead is a lag too.
  dialog.LagBox(0)->setText("-2");
  QTest::keyClick(dialog.LagBox(0), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetChoice().kind, kSerialLinkFinishToStart);
  // A bare number counts days: with 24 periods a day, -2 becomes -48 periods, given back in the
  // plan's form.
  EXPECT_EQ(dialog.GetChoice().lag, document->FormatDuration(-2 * document->SubUnitsPerDay(), false));
}

TEST_F(SerialLinkDialogTest, ALagInAnotherFormIsShownInThePlansFormOnce) {
  const std::string planForm = document->FormatDuration(2 * document->SubUnitsPerDay(), false);
  // If the plan itself wrote "2D", there would be nothing to rewrite and the two-step acceptance
  // below could not be seen.
  ASSERT_NE(planForm, "2D");
  CSerialLinkDlg dialog(*document);
  dialog.show();
  dialog.activateWindow();
  dialog.LagBox(0)->setFocus();
  dialog.LagBox(0)->setText("2D");
  QTest::keyClick(dialog.LagBox(0), Qt::Key_Return);
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.LagBox(0)->text().toStdString(), planForm);
  // The first Return only rewrote the text; this one finds it in the plan's form and accepts.
  QTest::keyClick(dialog.LagBox(0), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetChoice().lag, planForm);
}

TEST_F(SerialLinkDialogTest, LadderReturnsTheStartLagFirst) {
  CSerialLinkDlg dialog(*document);
  dialog.show();
  QTest::mouseClick(dialog.KindButton(kSerialLinkLadder), Qt::LeftButton);
  // The two lags differ so that a swap between lag and secondLag would show.
  dialog.LagBox(3)->setText("1");
  dialog.LagBox(4)->setText("2");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetChoice().kind, kSerialLinkLadder);
  EXPECT_EQ(dialog.GetChoice().lag, "1");
  EXPECT_EQ(dialog.GetChoice().secondLag, "2");
}

}  // namespace
}  // namespace quel
