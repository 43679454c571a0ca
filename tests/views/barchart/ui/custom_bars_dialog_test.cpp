// The Custom Task Bars dialog offscreen on a real plan: the list shows the
// definitions reversed, differing values show blank and survive OK, Add puts
// the new bar last and first in the view, a typed '#' or TAB is dropped,
// and Cancel leaves the view and the undo list alone.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/fields/task_field_ids.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/styles/custom_bars_working_list.h"
#include "views/barchart/ui/custom_bars_dialog.h"
#include "views/barchart/ui/graphical_styles_dialogs.h"
#include "views/barchart/ui/styles_pane.h"

namespace quel {

namespace {

// Works the Custom Task Bars dialog on a view that SetUp gives two definitions, "first" in row 3
// and "second" in row 5. RunCustomBars shows the dialog and lets a lambda play the user; the
// view's m_customBars and the undo list are checked once it has closed. The dialog lists the
// definitions in reverse, so list row 0 is the last element of m_customBars. The two rows differ
// on purpose: with both selected, the row box has no common value to show.
class CustomBarsDialogTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    TestApp();
    ViewUndoPlanTest::SetUp();
    for (const char* name : {"first", "second"}) View().Settings().m_customBars.emplace_back().description = name;
    View().Settings().m_customBars[0].row = 3;
    View().Settings().m_customBars[1].row = 5;
  }
  bool RunCustomBars(const std::function<bool(CCustomBarsDlg&)>& drive) {
    return FormatCustomTaskBars(View(), nullptr, [&drive](CCustomBarsDlg& dialog) {
      dialog.show();
      return drive(dialog);
    });
  }
  // Gives the names in the view's own order, which is the reverse of the dialog's list.
  std::vector<std::string> ViewDescriptions() {
    std::vector<std::string> names;
    for (const CCustomBars& bar : View().Settings().m_customBars) names.push_back(bar.description);
    return names;
  }
};

TEST_F(CustomBarsDialogTest, TwoSelectedRowsShowBlankAndOkKeepsBoth) {
  EXPECT_TRUE(RunCustomBars([](CCustomBarsDlg& dialog) {
    EXPECT_EQ(dialog.List()->count(), 2);
    EXPECT_EQ(dialog.DescriptionEdit()->text(), "second") << "the last definition shows first";
    dialog.List()->selectAll();
    EXPECT_EQ(dialog.RowEdit()->text(), "");
    EXPECT_EQ(dialog.DescriptionEdit()->text(), "");
    // Both definitions have the same display value, so the combo box shows it even with two rows
    // selected; only differing values go blank.
    EXPECT_EQ(dialog.Combo(CustomBarValue::display)->currentIndex(), 1);
    EXPECT_FALSE(dialog.Button(CCustomBarsDlg::kMoveUpButton)->isEnabled());
    dialog.accept();
    return true;
  }));
  // A blank box stands for "differs", not for an empty value, so OK must not write it back: the
  // rows stay 3 and 5.
  EXPECT_EQ(View().Settings().m_customBars[0].row, 3);
  EXPECT_EQ(View().Settings().m_customBars[1].row, 5);
  // OK adds an undo step even though no value was changed.
  EXPECT_EQ(UndoText(), "Undo custom bars\tCtrl+Z");
}

TEST_F(CustomBarsDialogTest, AddPutsTheNewBarLastInTheListAndFirstInTheView) {
  EXPECT_TRUE(RunCustomBars([](CCustomBarsDlg& dialog) {
    dialog.Button(CCustomBarsDlg::kAddButton)->click();
    EXPECT_EQ(dialog.List()->count(), 3);
    EXPECT_EQ(dialog.List()->selectedItems().size(), 1);
    // The list now reads second, first, new bar. Turned round on OK, that puts the new bar at the
    // front of m_customBars, as the last check expects.
    EXPECT_TRUE(dialog.List()->item(2)->isSelected());
    EXPECT_EQ(dialog.Combo(CustomBarValue::conditionOperator)->currentText(), "=");
    // Selects the text already there so that the typing replaces it.
    dialog.DescriptionEdit()->selectAll();
    // Sent as single key presses because the '#' is dropped while typing; the other eight
    // characters arrive in order.
    QTest::keyClicks(dialog.DescriptionEdit(), "Late#ness");
    EXPECT_EQ(dialog.DescriptionEdit()->text(), "Lateness");
    dialog.accept();
    return true;
  }));
  EXPECT_EQ(ViewDescriptions(), (std::vector<std::string>{"Lateness", "first", "second"}));
}

TEST_F(CustomBarsDialogTest, CombosWriteIntoEverySelectedDefinition) {
  EXPECT_TRUE(RunCustomBars([](CCustomBarsDlg& dialog) {
    dialog.List()->selectAll();
    QComboBox* end = dialog.Combo(CustomBarValue::endField);
    const int late = end->findData(task_field::kLateFinish);
    EXPECT_GE(late, 0);
    end->setCurrentIndex(late);
    // setCurrentIndex() does not send activated, which Qt keeps for a user's choice, so it is
    // emitted by hand.
    emit end->activated(late);
    QComboBox* field = dialog.Combo(CustomBarValue::conditionField);
    EXPECT_EQ(field->currentData().toInt(), CCustomBars::kNoConditionField);
    // Without a condition field there is nothing to compare a value with, so the value box is off.
    EXPECT_FALSE(dialog.ValueEdit()->isEnabled());
    // The row box is blank because the rows 3 and 5 differ, so the typed text becomes its whole
    // content. Negative rows are valid, and both definitions take -2.
    QTest::keyClicks(dialog.RowEdit(), "-2");
    dialog.accept();
    return true;
  }));
  for (const CCustomBars& bar : View().Settings().m_customBars) {
    EXPECT_EQ(bar.endField.GetFieldId(), task_field::kLateFinish);
    EXPECT_EQ(bar.row, -2);
  }
}

TEST_F(CustomBarsDialogTest, TheBarStyleTakesOnlyTheChangedValues) {
  // Gives the two bars different colours before the dialog opens. If OK copied a whole style into
  // both, one of these colours would be lost.
  View().Settings().m_customBars[0].bar.Value(ShapeStyle::kColor1) = 0x0000FF;
  EXPECT_TRUE(RunCustomBars([](CCustomBarsDlg& dialog) {
    dialog.List()->selectAll();
    // The runner stands in for the style dialog and changes the fill alone. It has to be set
    // before the button that opens that dialog is clicked.
    dialog.SetStyleDialogRunner([](CGraphicalStylesDlg& styles) {
      EXPECT_TRUE(styles.barMode);
      emit styles.Pane()->List(PaneList::fill)->activated(4);
      styles.accept();
      return true;
    });
    dialog.Button(CCustomBarsDlg::kBarStyleButton)->click();
    dialog.accept();
    return true;
  }));
  const std::vector<CCustomBars>& bars = View().Settings().m_customBars;
  // Each bar keeps its own colour while both take fill 4, so only values changed in the style
  // dialog are passed on.
  EXPECT_EQ(bars[0].bar.Value(ShapeStyle::kColor1), 0x0000FF);
  EXPECT_EQ(bars[1].bar.Value(ShapeStyle::kColor1), CCustomBars().bar.Value(ShapeStyle::kColor1));
  EXPECT_EQ(bars[0].bar.Value(ShapeStyle::kFillStyle), 4);
  EXPECT_EQ(bars[1].bar.Value(ShapeStyle::kFillStyle), 4);
}

TEST_F(CustomBarsDialogTest, CancelLeavesTheListAndTheUndoList) {
  const int steps = UndoCount();
  EXPECT_FALSE(RunCustomBars([](CCustomBarsDlg& dialog) {
    dialog.Button(CCustomBarsDlg::kAddButton)->click();
    // Selects the added bar along with the two from SetUp, so Delete empties the list. The view
    // must still hold both definitions after Cancel, which shows that the dialog edits a list of
    // its own.
    dialog.List()->selectAll();
    dialog.Button(CCustomBarsDlg::kDeleteButton)->click();
    EXPECT_EQ(dialog.List()->count(), 0);
    dialog.reject();
    return false;
  }));
  EXPECT_EQ(ViewDescriptions(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(UndoCount(), steps);
}

}  // namespace

}  // namespace quel
