// The Highlighters dialog offscreen: the dynamic arrow's row, the lists of
// the type cells, typed texts, Delete, Add, the colour cell, OK and Cancel.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "outputs/common/ui/highlighters_dialog.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

using EditRow = HighlighterEditRow;

// Every test gets a fresh fixture, so edits made in one do not reach the next. TestApp() runs
// before any dialog is built, because Qt widgets need the application object first. The defaults
// give four highlighters with the dynamic arrow in row 0, and the row numbers and counts in the
// tests rest on that.
class HistHighlightersDialogTest : public ::testing::Test {
 protected:
  HistHighlightersDialogTest() {
    TestApp();
    window.ResetToDefaults();
  }
  CHighlighterCollection window;
};

TEST_F(HistHighlightersDialogTest, DynamicArrowRowIsFixed) {
  HistHighlightersDialog dialog(window, 0);
  dialog.show();
  QTableWidget& table = dialog.Table();
  ASSERT_EQ(table.rowCount(), 4);
  EXPECT_EQ(table.item(0, EditRow::kType)->text(), "Dynamic Arrow");
  EXPECT_FALSE(table.item(0, EditRow::kType)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(table.cellWidget(0, EditRow::kType), nullptr);
  table.setCurrentCell(0, EditRow::kDescription);
  EXPECT_FALSE(dialog.UpButton().isEnabled());
  EXPECT_FALSE(dialog.DownButton().isEnabled());
  EXPECT_FALSE(dialog.DeleteButton().isEnabled());
  // Row 2 still has a movable row above it, so Up works here, while the fixed row 0 can be neither
  // moved nor deleted.
  table.setCurrentCell(2, EditRow::kDescription);
  EXPECT_TRUE(dialog.UpButton().isEnabled());
  EXPECT_TRUE(dialog.DeleteButton().isEnabled());
}

TEST_F(HistHighlightersDialogTest, ShadeFromTheTypeListOpensValueTwo) {
  HistHighlightersDialog dialog(window, 0);
  dialog.show();
  auto* type = qobject_cast<QComboBox*>(dialog.Table().cellWidget(1, EditRow::kType));
  ASSERT_NE(type, nullptr);
  // Setting the text from code does not send textActivated, which Qt keeps for a choice made by
  // the user, so the signal is emitted by hand.
  type->setCurrentText("Shade between values");
  emit type->textActivated("Shade between values");
  // Runs the event loop for a moment, so that work queued by the type change is done before the
  // cells are looked up again.
  QTest::qWait(10);
  EXPECT_NE(dialog.Table().cellWidget(1, EditRow::kValue2), nullptr);
  EXPECT_EQ(dialog.Table().item(1, EditRow::kThickness)->text(), "");
  EXPECT_FALSE(dialog.Table().item(1, EditRow::kThickness)->flags() & Qt::ItemIsEditable);
}

TEST_F(HistHighlightersDialogTest, TypedTextsDeleteAddAndOk) {
  // Takes the place of the colour picker: it writes the colour through the reference and returns
  // true, as if the user had accepted it.
  const auto chooser = [](QWidget*, ColourRef& colour) {
    colour = MakeRgb(0, 128, 0);
    return true;
  };
  HistHighlightersDialog dialog(window, 1, nullptr, chooser);
  dialog.show();
  QTableWidget& table = dialog.Table();
  // A bare number gets its percent sign, and a value above 100 is kept: the stored percentile is
  // 120 once the dialog is accepted.
  table.item(3, EditRow::kPercent1)->setText("120");
  EXPECT_EQ(table.item(3, EditRow::kPercent1)->text(), "120%");
  table.item(3, EditRow::kThickness)->setText("101");
  EXPECT_EQ(table.item(3, EditRow::kThickness)->text(), "1");
  table.item(3, EditRow::kDescription)->setText("late");
  table.setCurrentCell(3, EditRow::kDescription);
  table.setFocus();
  // With the table focused, the key empties the current cell and leaves the row, so Add below
  // makes the fifth row and not the fourth.
  QTest::keyClick(&table, Qt::Key_Delete);
  EXPECT_EQ(table.item(3, EditRow::kDescription)->text(), "");
  dialog.ChooseColour(3);

  QTest::mouseClick(&dialog.AddButton(), Qt::LeftButton);
  ASSERT_EQ(table.rowCount(), 5);
  EXPECT_EQ(table.currentRow(), 4);
  EXPECT_EQ(table.item(4, EditRow::kPercent1)->text(), "50%");
  EXPECT_EQ(table.item(4, EditRow::kShow)->checkState(), Qt::Checked);

  dialog.accept();
  ASSERT_EQ(window.GetCount(), 5);
  const CHighlighter& edited = window.GetAt(3);
  EXPECT_DOUBLE_EQ(edited.GetDouble(CHighlighter::kDPercentile), 120);
  EXPECT_EQ(edited.GetColour(CHighlighter::kRgbLineColour), MakeRgb(0, 128, 0));
  EXPECT_EQ(window.GetAt(0).GetType(), HL_DYNAMIC_ARROW);
  EXPECT_TRUE(window.GetAt(4).IsShownInTab(1));
}

TEST_F(HistHighlightersDialogTest, CancelLeavesTheCollection) {
  // One delete and one add give four highlighters again, so the count alone would not show an edit
  // that slipped through. The id of the deleted one does.
  const std::string before = window.GetAt(2).GetId();
  {
    HistHighlightersDialog dialog(window, 0);
    dialog.Table().setCurrentCell(2, 0);
    dialog.OnDelete();
    dialog.OnAdd();
    dialog.reject();
  }
  EXPECT_EQ(window.GetCount(), 4);
  EXPECT_NE(window.FindById(before), nullptr);
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

TEST_F(HistHighlightersDialogTest, HelpShowsOnlyWithATopicOpener) {
  HistHighlightersDialog bare(window, 0);
  // isHidden() is asked instead of isVisible(), because neither dialog is shown and isVisible()
  // would be false for both.
  EXPECT_TRUE(bare.HelpButton()->isHidden());
  HistHighlightersDialog dialog(window, 0);
  std::vector<std::string> opened;
  dialog.SetHelp([&opened](const std::string& topic) { opened.push_back(topic); });
  EXPECT_FALSE(dialog.HelpButton()->isHidden());
  QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
  EXPECT_EQ(opened, std::vector<std::string>{"dlgrv_formatHilite.html"});
}

}  // namespace
}  // namespace quel
