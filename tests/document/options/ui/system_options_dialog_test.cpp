// The "System Options" dialog offscreen: its two pages, Browse... filling a
// folder box, refusals keeping the dialog open with the focus in the box,
// and OK storing what was typed.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/application_context.h"
#include "document/options/system_options.h"
#include "document/options/ui/system_options_dialog.h"
#include "platform/ui/widgets/tab_window.h"
#include "tests/document/options/ui/options_dialog_fixture.h"

namespace quel {
namespace {

// Drives the System Options window offscreen over a COptionsDlg model and the context's options.
// The tests fill boxes directly or through Browse..., then call accept, which either stores the
// values and closes or keeps the window open with the faulty box in focus. The fixture starts with
// two different Others folders, so the check for equal folders passes until a test breaks it.
class SystemOptionsDialogTest : public OptionsDialogTest {
 protected:
  SystemOptionsDialogTest() {
    test.Context().options.otherPath = "/home/u/Others";
    test.Context().options.globalOthersPath = "/srv/Others";
  }
};

TEST_F(SystemOptionsDialogTest, ShowsModesThenFolders) {
  COptionsDlg model(test.Context());
  CSystemOptionsDlg dialog(model);
  // Stops here if a page is missing, since the next lines read both tabs.
  ASSERT_EQ(dialog.Tabs()->count(), 2);
  EXPECT_EQ(dialog.Tabs()->tabText(0), "System Modes");
  EXPECT_EQ(dialog.Tabs()->tabText(1), "System Folders");
  EXPECT_EQ(dialog.Tabs()->currentIndex(), 0);
}

TEST_F(SystemOptionsDialogTest, BrowseFillsTheFolderAndOkStoresItWithoutTheTrailingSeparator) {
  COptionsDlg model(test.Context());
  CSystemOptionsDlg dialog(model);
  QString asked;
  // Takes the place of the folder picker. It notes the title it was given and returns a path with
  // a separator at the end.
  dialog.SetFolderChooser([&asked](const QString& title, const QString&) {
    asked = title;
    return QStringLiteral("/data/Plans/");
  });
  QTest::mouseClick(dialog.BrowsePlansButton(), Qt::LeftButton);
  EXPECT_EQ(asked, "Select local my plans directory");
  // The box shows the chosen path unchanged; the separator is dropped only when OK stores it.
  EXPECT_EQ(dialog.PlansBox()->text(), "/data/Plans/");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(test.Context().options.planPath, "/data/Plans");
  // The plans folder changed, so the current folder follows it.
  EXPECT_EQ(test.Context().options.currentPlanFolder, "/data/Plans");
}

TEST_F(SystemOptionsDialogTest, RefusalsKeepTheDialogOpenWithTheFocusInTheBox) {
  COptionsDlg model(test.Context());
  CSystemOptionsDlg dialog(model);
  ShowActive(dialog);
  // One above the highest time allowed.
  dialog.MinutesBox()->setText(QStringLiteral("3001"));
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  // The dialog opened on page 0 and the minutes box is on page 1, so the refusal has to change the
  // page before the box can take the focus.
  EXPECT_EQ(dialog.Tabs()->currentIndex(), 1);
  EXPECT_TRUE(dialog.MinutesBox()->hasFocus());
  EXPECT_EQ(ShownMessages().back(), "Please enter an integer between 1 and 3000.");
  // The minutes are put right first, so that the next refusal can only come from the folders.
  dialog.MinutesBox()->setText(QStringLiteral("10"));
  // Equal to the local Others folder except for case, which is enough to be refused.
  dialog.GlobalOthersBox()->setText(QStringLiteral("/HOME/U/OTHERS"));
  // Leaves the folders page, so the focus in the Others box again proves that the page was brought
  // back.
  dialog.Tabs()->setCurrentIndex(0);
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.OthersBox()->hasFocus());
  EXPECT_EQ(test.Context().options.globalOthersPath, "/srv/Others");
}

TEST_F(SystemOptionsDialogTest, TheSpinArrowsStopAtOneMinute) {
  COptionsDlg model(test.Context());
  CSystemOptionsDlg dialog(model);
  ShowActive(dialog);
  // The box must be on the visible page to get the focus and the arrow keys.
  dialog.Tabs()->setCurrentIndex(1);
  dialog.MinutesBox()->setText(QStringLiteral("1"));
  dialog.MinutesBox()->setFocus();
  // Down at the lowest value changes nothing. The step up to 2 afterwards shows that the keys do
  // reach the box.
  QTest::keyClick(dialog.MinutesBox(), Qt::Key_Down);
  EXPECT_EQ(dialog.MinutesBox()->text(), "1");
  QTest::keyClick(dialog.MinutesBox(), Qt::Key_Up);
  EXPECT_EQ(dialog.MinutesBox()->text(), "2");
}

}  // namespace
}  // namespace quel
