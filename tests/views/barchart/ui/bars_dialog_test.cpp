// The Bars dialog offscreen on a real plan: the list's selection drives the
// styles pane, a pane change reaches every selected entry, the font page
// takes the font dialog's face and size, the kind tabs keep their edits,
// and OK is one undo step.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/fields/task_field_ids.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/styles/default_task_styles.h"
#include "views/barchart/ui/bars_dialog.h"
#include "views/barchart/ui/font_dialog.h"
#include "views/barchart/ui/graphical_styles_dialogs.h"
#include "views/barchart/ui/styles_pane.h"

namespace quel {

namespace {

// Drives the modal Bars dialog without a user: RunBars opens it on the plan's view, shows it and
// hands it to the test's lambda, which works the widgets and ends with accept() or reject(). What
// the lambda returns stands in for the dialog's outcome. Checks inside the lambda look at the
// widgets; checks after RunBars look at the view's settings and the undo list, because edits reach
// the view only through OK. SetUp starts the Qt application first, since no widget can be built
// without one.
class BarsDialogTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    TestApp();
    ViewUndoPlanTest::SetUp();
  }
  bool RunBars(const std::function<bool(CDefaultTaskStyles&)>& drive) {
    return FormatDefaultTaskStyles(View(), nullptr, [&drive](CDefaultTaskStyles& dialog) {
      // The dialog is shown before driving it because Qt reports children of a hidden window as
      // not visible, so a check that a list is hidden would pass for the wrong reason.
      dialog.show();
      return drive(dialog);
    });
  }
  // Replaces the selection, including the entry the dialog selects on opening. The rows must
  // exist, since item() gives null for a row outside the list.
  static void SelectEntries(QListWidget* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int row : rows) list->item(row)->setSelected(true);
  }
};

TEST_F(BarsDialogTest, OpensOnNormalCriticalInBarMode) {
  EXPECT_FALSE(RunBars([](CDefaultTaskStyles& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Bars");
    EXPECT_EQ(dialog.Tabs()->tabText(0), "Bar Styles");
    EXPECT_EQ(dialog.Tabs()->tabText(2), "Task Text and Symbols");
    QListWidget* list = dialog.BarList();
    EXPECT_EQ(list->count(), 36);
    EXPECT_EQ(list->selectedItems().size(), 1);
    // value(0) gives a null pointer on an empty selection, so a wrong selection fails as a text
    // mismatch instead of crashing the test run.
    EXPECT_EQ(list->selectedItems().value(0) != nullptr ? list->selectedItems().value(0)->text() : QString(),
              "Normal, Critical");
    EXPECT_EQ(dialog.Pane()->GetStyle().Value(ShapeStyle::kColor1), 0x0000FF);
    EXPECT_TRUE(dialog.Pane()->List(PaneList::barStyle)->isEnabled());
    EXPECT_EQ(dialog.FontText()->text(), "Arial, 8 point");
    dialog.reject();
    return false;
  }));
}

TEST_F(BarsDialogTest, ASymbolAndABarTogetherTakeAFillChangeIntoBoth) {
  EXPECT_TRUE(RunBars([](CDefaultTaskStyles& dialog) {
    // List rows are also the indexes into m_barStyles, so rows 3 and 16 are checked below as
    // m_barStyles[3] and [16].
    SelectEntries(dialog.BarList(), {3, 16});
    EXPECT_FALSE(dialog.Pane()->List(PaneList::barStyle)->isEnabled());
    EXPECT_FALSE(dialog.Pane()->List(PaneList::symbol)->isVisible());
    // Qt sends activated only for a user's choice, not for setCurrentIndex(), so the test emits it
    // to play the user picking entry 30.
    emit dialog.Pane()->List(PaneList::fill)->activated(30);
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  }));
  const BarchartSettings& settings = View().Settings();
  EXPECT_EQ(settings.m_barStyles[3].Value(ShapeStyle::kFillStyle), 30);
  EXPECT_EQ(settings.m_barStyles[16].Value(ShapeStyle::kFillStyle), 30);
  // Row 4 was not selected and must still equal the style of freshly built settings, which shows
  // that the change stayed within the selection.
  EXPECT_EQ(settings.m_barStyles[4], BarchartSettings().m_barStyles[4]);
  EXPECT_EQ(UndoText(), "Undo Default Gantt Chart Styles\tCtrl+Z");
}

TEST_F(BarsDialogTest, TheFontDialogGivesFaceAndSizeWithStylesAndColourSwitchedOff) {
  EXPECT_TRUE(RunBars([](CDefaultTaskStyles& dialog) {
    // The runner takes the place of the font dialog: it sees the fields as the Bars dialog filled
    // them, and returning true counts as OK. The size goes in as 8 and comes back as 12, which the
    // font text and then m_sheetFontSize must show.
    dialog.SetFontDialogRunner([](CFontDlg& font) {
      EXPECT_FALSE(font.colorEnabled);
      EXPECT_FALSE(font.stylesEnabled);
      EXPECT_EQ(font.pointSize, 8);
      font.pointSize = 12;
      return true;
    });
    dialog.FontButton()->click();
    EXPECT_EQ(dialog.FontText()->text(), "Arial, 12 point");
    dialog.StyleBox(5, CDefaultTaskStyles::kUnderline)->setChecked(true);
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  }));
  EXPECT_EQ(View().Settings().m_sheetFontSize, 12);
  // The underline box of row 5 is stored as the bit with value 4 in that row's style; the mask
  // leaves the other style bits out of the check.
  EXPECT_EQ(View().Settings().m_taskKindText[5].style & 4, 4);
}

TEST_F(BarsDialogTest, KindTabsKeepTheirChangesAndTheSymbolComesFromTheStyleDialog) {
  EXPECT_TRUE(RunBars([](CDefaultTaskStyles& dialog) {
    dialog.Tabs()->setCurrentIndex(2);
    QComboBox* top = dialog.TextCombo(0);
    // findData() gives -1 when the field is not offered, so the check below tells a missing field
    // from a failed edit.
    const int start = top->findData(task_field::kStart);
    EXPECT_GE(start, 0);
    top->setCurrentIndex(start);
    dialog.TextCombo(6)->setCurrentIndex(2);
    dialog.SetStyleDialogRunner([](CGraphicalStylesDlg& styles) {
      EXPECT_TRUE(styles.symbolMode);
      emit styles.Pane()->List(PaneList::symbol)->activated(9);
      styles.accept();
      return true;
    });
    // Symbol buttons count from 0, so button 1 edits symbol2Style. The runner must be set before
    // the click, which opens the style dialog.
    dialog.SymbolButton(1)->click();
    // The kind tabs share one set of combo boxes, so `top` stays valid while its content changes.
    // Going to the second kind and back shows that the first kind's edits are stored on leaving
    // its tab and loaded again on return.
    dialog.KindTabs()->setCurrentIndex(1);
    EXPECT_EQ(top->currentIndex(), top->findData(task_field::kNothing));
    dialog.KindTabs()->setCurrentIndex(0);
    EXPECT_EQ(top->currentIndex(), start);
    EXPECT_EQ(dialog.TextCombo(6)->currentIndex(), 2);
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  }));
  const TaskKindDefaults& normal = View().Settings().m_defaultTaskStyles[0];
  EXPECT_EQ(normal.aboveText.GetFieldId(), task_field::kStart);
  EXPECT_EQ(normal.m_hideCells, 2);
  EXPECT_EQ(normal.symbol2Style.Value(ShapeStyle::kSymbol), 9);
  // The second kind was shown but not edited, so the field picked for the first kind must not have
  // reached it.
  EXPECT_EQ(View().Settings().m_defaultTaskStyles[1].aboveText.GetFieldId(), 59);
}

TEST_F(BarsDialogTest, CancelLeavesTheViewAndTheUndoList) {
  // The whole view is compared as a stream, so a change in any streamed setting is caught, not
  // just one in the two styles edited below.
  const std::string before = ViewStream();
  const int steps = UndoCount();
  EXPECT_FALSE(RunBars([](CDefaultTaskStyles& dialog) {
    SelectEntries(dialog.BarList(), {0, 1});
    emit dialog.Pane()->List(PaneList::fill)->activated(3);
    dialog.reject();
    return false;
  }));
  EXPECT_EQ(ViewStream(), before);
  EXPECT_EQ(UndoCount(), steps);
}

}  // namespace

}  // namespace quel
