// The "Find in Columns" dialog offscreen over a real Gantt view: typing a
// text and Find Next move the view's current row, Find Previous is on once
// there are matches, the history fills the drop-down list, a second view
// takes the dialog over, and closing it lets the holder forget it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/find/ui/find_in_columns_dialog.h"

namespace quel {
namespace {

// Tasks A and C carry the same word in different case, "Pour" and "pour", so a search that ignores
// case has two matches, while the typed "POUR" has none once case counts.
class FindInColumnsDialogTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    ViewUndoPlanTest::SetUp();
    Task("A").Description = "Pour slab";
    Task("C").Description = "pour walls";
    Plan().UpdateViewBases(nullptr, kHintGeneral);
  }
  // Opens the dialog through the holder and waits until the window is exposed, so that the
  // simulated clicks and keys reach a shown window. The checks are EXPECT because ASSERT can't be
  // used in a function that returns a value.
  CFindReplaceDlg& OpenOn(CViewBarchart& view) {
    host.OpenFindInColumns(view);
    EXPECT_NE(host.Dialog(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(host.Dialog()));
    return *host.Dialog();
  }

  // Declared before the holder because members are built in this order: TestApp() has to run
  // before a holder of widgets exists.
  QApplication& app = TestApp();
  FindInColumnsHost host;
};

TEST_F(FindInColumnsDialogTest, TypingAndFindNextStepThroughTheMatches) {
  CFindReplaceDlg& dialog = OpenOn(View());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.isModal());
  EXPECT_EQ(dialog.CounterLabel()->text(), "Match 0 of 0");
  EXPECT_FALSE(dialog.FindPreviousButton()->isEnabled());
  QTest::keyClicks(dialog.FindBox()->lineEdit(), "POUR");
  QTest::mouseClick(dialog.FindNextButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.CounterLabel()->text(), "Match 1 of 2");
  EXPECT_EQ(View().CurrentRow(), RowOf("A"));
  EXPECT_TRUE(dialog.FindPreviousButton()->isEnabled());
  // Return in the edit box steps on just as the Find Next button does.
  QTest::keyClick(dialog.FindBox()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(dialog.CounterLabel()->text(), "Match 2 of 2");
  EXPECT_EQ(View().CurrentRow(), RowOf("C"));
  // On the last match Find Next stays where it is and doesn't wrap round to the first.
  QTest::mouseClick(dialog.FindNextButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.CounterLabel()->text(), "Match 2 of 2");
  QTest::mouseClick(dialog.FindPreviousButton(), Qt::LeftButton);
  EXPECT_EQ(View().CurrentRow(), RowOf("A"));
  // Match case finds neither.
  QTest::mouseClick(dialog.MatchCaseBox(), Qt::LeftButton, {}, QPoint(8, dialog.MatchCaseBox()->height() / 2));
  // The click on the box alone already clears the count, before Find Next searches again.
  EXPECT_EQ(dialog.CounterLabel()->text(), "Match 0 of 0");
  QTest::mouseClick(dialog.FindNextButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.CounterLabel()->text(), "Match 0 of 0");
  EXPECT_FALSE(dialog.FindPreviousButton()->isEnabled());
}

TEST_F(FindInColumnsDialogTest, TheHistoryFillsTheListAndANewDialogOpensOnTheNewest) {
  CFindReplaceDlg& dialog = OpenOn(View());
  // The second "slab" adds no entry and keeps its old place, while "SLAB" counts as a new text.
  // The list grows as slab; walls, slab; no change; SLAB, walls, slab.
  for (const char* text : {"slab", "walls", "slab", "SLAB"}) {
    dialog.FindBox()->setEditText(QString::fromLatin1(text));
    QTest::mouseClick(dialog.FindNextButton(), Qt::LeftButton);
  }
  ASSERT_EQ(dialog.FindBox()->count(), 3);
  EXPECT_EQ(dialog.FindBox()->itemText(0), "SLAB");
  EXPECT_EQ(dialog.FindBox()->itemText(2), "slab");
  dialog.close();
  // The dialog is deleted by a posted event, which is delivered here by hand because the test has
  // no running event loop. From here on the reference `dialog` must not be used; the history has
  // to outlive it for the checks below.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(host.Dialog(), nullptr);
  CFindReplaceDlg& again = OpenOn(View());
  EXPECT_EQ(again.FindBox()->currentText(), "SLAB");
  EXPECT_EQ(again.FindBox()->count(), 3);
}

TEST_F(FindInColumnsDialogTest, FindFromASecondViewMovesTheDialogToIt) {
  // Held by a pointer so that the test can destroy the view while the dialog is still open on it.
  auto second = std::make_unique<CViewBarchart>(&Plan());
  CFindReplaceDlg& dialog = OpenOn(View());
  dialog.FindBox()->setEditText(QStringLiteral("walls"));
  QTest::mouseClick(dialog.FindNextButton(), Qt::LeftButton);
  ASSERT_EQ(dialog.CounterLabel()->text(), "Match 1 of 1");
  CFindReplaceDlg& same = OpenOn(*second);
  EXPECT_EQ(&same, &dialog);
  EXPECT_EQ(dialog.Find().View(), second.get());
  // The text "walls" is still in the box after the change of view, so one click is enough to
  // search the second view.
  QTest::mouseClick(dialog.FindNextButton(), Qt::LeftButton);
  EXPECT_EQ(second->CurrentRow(), second->FindRowOfTask("C", false));
  // The view closes under the dialog: the counter starts again and Find
  // Next does nothing.
  second.reset();
  EXPECT_EQ(dialog.CounterLabel()->text(), "Match 0 of 0");
  QTest::mouseClick(dialog.FindNextButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.CounterLabel()->text(), "Match 0 of 0");
}

}  // namespace
}  // namespace quel
