// The Columns dialog offscreen on a real plan: the field chooser adds a
// column where the list says, the formula box keeps the focus until its
// text compiles (unless the user goes to Cancel), and OK refuses a loop.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/format/column_setup.h"
#include "views/barchart/ui/columns_dialog.h"
#include "views/barchart/ui/font_dialog.h"

namespace quel {

namespace {

// Plays the user in the Columns dialog and, in the last two tests, in the font dialog on its own.
// Run opens the dialog on the plan's view at a given column and passes it to a lambda that clicks,
// types and closes it; the view and the undo list are checked afterwards. Calculated prepares
// formulas in the view beforehand, and Focus moves the keyboard focus, which is what sets off the
// formula check. Messages go to a scripted prompt, so an answer is queued before the step that
// asks for it.
class ColumnsDialogTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    TestApp();
    ViewUndoPlanTest::SetUp();
  }
  // Runs the dialog on the view with `drive` in place of the user.
  bool Run(int current, const std::function<bool(CColumns&)>& drive) {
    return FormatBarchartColumns(View(), current, nullptr, [&drive](CColumns& dialog) {
      dialog.show();
      dialog.activateWindow();
      // Keyboard focus belongs to the active window only, so without this wait hasFocus() and the
      // check on leaving the formula box could not be relied on.
      EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
      return drive(dialog);
    });
  }
  // Column `number` becomes a calculated column with the formula.
  void Calculated(int number, const std::string& formula) {
    // Column numbers count from 1, as in COL1, while m_columns counts from 0: column 2 is
    // m_columns[1]. This writes straight to the view and adds no undo step.
    ColumnDef& column = View().Settings().m_columns[static_cast<std::size_t>(number - 1)];
    column.SetFieldId(Plan().GetTaskFields(), ColumnDef::kCalculatedField);
    column.m_strFormula = formula;
  }
  static void Focus(QWidget* widget) {
    widget->setFocus();
    // Runs the events queued by the focus change, so the dialog has reacted before the caller
    // looks at it.
    QApplication::processEvents();
  }
};

TEST_F(ColumnsDialogTest, AnAlphabeticFieldAddedAfterTheFirstColumnIsOneUndoStep) {
  const int before = View().Settings().ColumnCount();
  EXPECT_TRUE(Run(0, [](CColumns& dialog) {
    dialog.FieldTabs()->setCurrentIndex(1);
    QTreeWidget* fields = dialog.FieldChooser();
    // Makes sure the chooser is filled before its first item is taken, as topLevelItem(0) would be
    // null in an empty tree.
    EXPECT_GT(fields->topLevelItemCount(), 10);
    fields->setCurrentItem(fields->topLevelItem(0));
    QTest::mouseClick(dialog.Button(CColumns::kAddButton), Qt::LeftButton);
    EXPECT_EQ(dialog.List(false)->count(), 5);  // four columns and the blank entry
    // The dialog opened on column 0, so the new column lands at row 1 and becomes the current one.
    EXPECT_EQ(dialog.List(false)->currentRow(), 1);
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  }));
  EXPECT_EQ(View().Settings().ColumnCount(), before + 1);
  EXPECT_EQ(View().Settings().m_leftColumnCount, 4);
  EXPECT_EQ(UndoText(), "Undo Gantt Chart Columns\tCtrl+Z");
}

TEST_F(ColumnsDialogTest, ABadFormulaKeepsTheFocusUnlessTheUserGoesToCancel) {
  // The column starts with a formula that compiles, so the only bad text is the one typed below.
  // Run counts columns from 0, so its 1 is this same column 2.
  Calculated(2, "1");
  EXPECT_FALSE(Run(1, [this](CColumns& dialog) {
    QLineEdit* formula = dialog.FormulaEdit();
    Focus(formula);
    formula->setText(QStringLiteral("COL1 +* ("));
    Prompt().Script(PromptResult::Ok);
    Focus(dialog.List(false));
    // Gives a focus change queued by the refusal itself time to arrive before the focus is
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(formula->hasFocus());
    // Counted after the first refusal, so the check below sees only a message caused by going to
    // Cancel.
    const auto shown = Prompt().Messages().size();
    Focus(dialog.Button(CColumns::kCancelButton));
    EXPECT_EQ(Prompt().Messages().size(), shown);
    dialog.reject();
    return false;
  }));
  EXPECT_EQ(UndoCount(), 0);
}

// Column 2 needs column 3 and column 3 needs column 2, so neither can be worked out first. Each
// formula compiles by itself, which is why the loop comes to light on OK and not on leaving the
// formula box.
TEST_F(ColumnsDialogTest, OkOnAColumnLoopShowsTheMessageAndStays) {
  Calculated(2, "COL3");
  Calculated(3, "COL2+1");
  EXPECT_FALSE(Run(0, [this](CColumns& dialog) {
    Prompt().Script(PromptResult::Ok);
    dialog.accept();
    // The dialog opened on the first column; showing COL3 here means it has moved to column 2, the
    // one named in the message.
    EXPECT_EQ(dialog.FormulaEdit()->text(), QStringLiteral("COL3"));
    EXPECT_EQ(Prompt().Messages().empty() ? std::string() : Prompt().Messages().back().text,
              "Column loop detected in column 2");
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
    return false;
  }));
}

TEST_F(ColumnsDialogTest, RemovingTheOnlyLeftColumnDoesNothing) {
  EXPECT_TRUE(Run(0, [](CColumns& dialog) {
    QPushButton* remove = dialog.Button(CColumns::kRemoveButton);
    // The view starts with three left columns: two clicks bring them down to one and the other two
    // must change nothing. The count of 2 is that column and the blank entry.
    for (int i = 0; i < 4; ++i) QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(dialog.List(false)->count(), 2);
    dialog.accept();
    return true;
  }));
  EXPECT_EQ(View().Settings().m_leftColumnCount, 1);
}

TEST_F(ColumnsDialogTest, TheFontButtonsTakeTheFontDialogsAnswerAndTheHeadingFontKeepsNoColour) {
  EXPECT_TRUE(Run(0, [](CColumns& dialog) {
    // Starts as true so that the test also fails if the font dialog is never run.
    bool colourShown = true;
    dialog.SetFontDialogRunner([&colourShown](CFontDlg& font) {
      colourShown = font.colorEnabled;
      font.pointSize = 14;
      font.bold = true;
      return true;
    });
    QTest::mouseClick(dialog.Button(CColumns::kHeadingFontButton), Qt::LeftButton);
    EXPECT_FALSE(colourShown);
    dialog.accept();
    return true;
  }));
  EXPECT_EQ(View().Settings().m_headingFontSize, 14);
  // Bold is the bit with value 1 in the heading style.
  EXPECT_EQ(View().Settings().m_headingFontStyle & 1, 1);
}

TEST_F(ColumnsDialogTest, AFontSizeOutOfRangeShowsTheRangeAndTheDialogStays) {
  // The nearest sizes outside the range of 1 to 100, one at each end.
  for (const char* size : {"0", "101"}) {
    CFontDlg font(context_.Context());
    font.faceName = "Arial";
    font.pointSize = 8;
    font.Load();
    font.show();
    font.SizeCombo()->setEditText(QString::fromUtf8(size));
    Prompt().Script(PromptResult::Ok);
    const auto shown = Prompt().Messages().size();
    font.accept();
    // Stops the test when no message came, because back() on an empty list is undefined.
    ASSERT_EQ(Prompt().Messages().size(), shown + 1) << size;
    EXPECT_EQ(Prompt().Messages().back().text, "Please enter an integer between 1 and 100.");
    // A result of 0 with the size still 8 shows that accept() neither closed the dialog as
    // accepted nor wrote the typed size into the field.
    EXPECT_EQ(font.result(), 0);
    EXPECT_EQ(font.pointSize, 8);
  }
}

TEST_F(ColumnsDialogTest, StylesSwitchedOffGiveBackTheCallersValues) {
  CFontDlg font(context_.Context());
  font.stylesEnabled = false;
  font.bold = true;
  font.Load();
  EXPECT_FALSE(font.BoldBox()->isEnabled());
  // A disabled box can still be changed from code. With styles off, accept() must ignore the box
  // and leave the caller's bold as it was.
  font.BoldBox()->setChecked(false);
  font.accept();
  EXPECT_TRUE(font.bold);
}

}  // namespace

}  // namespace quel
