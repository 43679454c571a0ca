/*
 * Selects rows and columns of a grid and checks the counts, the order of the selected items,
 * inversion and clearing. Rows and columns are never selected together in what these tests expect:
 * selecting one kind empties the other. The recording host counts repaints, so tests call Forget()
 * after their preparation and before the step they measure. The last test drives the same
 * operations by name through the automation control.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "companions/quelgrid/automation/quel_grid_control.h"
#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/grid_by_name.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

class QuelGridSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetCols(5);
    grid.SetRows(10);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    host.Forget();
  }
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridSelection, SelectItemFollowsTheSelectionOrder) {
  for (const int row : {5, 2, 7}) grid.SetRowSelected(static_cast<std::int16_t>(row), true);
  struct Case {
    std::int16_t index;
    std::int16_t item;
  };
  // The index counts from 1 in the order of selection, not of rows. An index past the end, such as
  // 9 with three rows selected, gives the first item, while 0 and below give kGridNone.
  for (const Case c : {Case{1, 5}, Case{2, 2}, Case{3, 7}, Case{9, 5}, Case{0, kGridNone}, Case{-4, kGridNone}}) {
    EXPECT_EQ(grid.SelectItem(c.index), c.item) << c.index;
  }
  // Taking out row 2 closes the gap: the order 5, 2, 7 becomes 5, 7, so index 2 now gives 7.
  grid.SetRowSelected(2, false);
  EXPECT_EQ(grid.SelectItem(2), 7);
  grid.DeselectAll();
  EXPECT_EQ(grid.SelectItem(1), kGridNone);
  // With no row selected, SelectItem answers from the selected columns.
  grid.SetColSelected(3, true);
  EXPECT_EQ(grid.SelectItem(1), 3);
}

TEST_F(QuelGridSelection, InvertSelectSwapsTheScrollingRowsAndCountsTheNewOnes) {
  EXPECT_EQ(grid.InvertSelect(), 0);  // nothing selected: nothing inverted
  EXPECT_EQ(grid.SelectedRowCount(), 0u);
  grid.SetRows(4);
  grid.SetRowSelected(0, true);
  grid.SetRowSelected(1, true);
  host.Forget();
  // Of rows 0 to 3, 0 and 1 were selected, so 2 and 3 take their place. The result is the number
  // of newly selected rows, not of those that changed.
  EXPECT_EQ(grid.InvertSelect(), 2);
  EXPECT_FALSE(grid.RowSelected(0));
  EXPECT_FALSE(grid.RowSelected(1));
  EXPECT_TRUE(grid.RowSelected(2));
  EXPECT_TRUE(grid.RowSelected(3));
  EXPECT_EQ(grid.SelectedRowCount(), 2u);
  EXPECT_EQ(grid.SelectItem(1), 2);
  EXPECT_EQ(grid.SelectItem(2), 3);
  EXPECT_EQ(grid.SelectedColCount(), 0u);  // columns had no selection: left alone
  EXPECT_EQ(host.gridRepaints, 1);
}

TEST_F(QuelGridSelection, DeselectAllClearsBothKindsWithOneRepaint) {
  grid.SetRowSelected(3, true);
  grid.SetColSelected(1, true);
  grid.SetColSelected(2, true);
  host.Forget();
  grid.DeselectAll();
  EXPECT_EQ(grid.SelectedRowCount(), 0u);
  EXPECT_EQ(grid.SelectedColCount(), 0u);
  EXPECT_FALSE(grid.ColSelected(2));
  // Three selected columns or rows cost a single repaint of the grid and none of separate cells.
  EXPECT_EQ(host.gridRepaints, 1);
  EXPECT_TRUE(host.cellRepaints.empty());
}

TEST_F(QuelGridSelection, SelectingOneKindClearsTheOtherAndOutOfRangeIsIgnored) {
  grid.SetColSelected(1, true);
  grid.SetColSelected(3, true);
  host.Forget();
  grid.SetRowSelected(2, true);
  EXPECT_EQ(grid.SelectedColCount(), 0u);
  EXPECT_FALSE(grid.ColSelected(3));
  EXPECT_EQ(grid.SelectedRowCount(), 1u);
  EXPECT_GE(host.gridRepaints, 1);
  grid.SetColSelected(0, true);
  EXPECT_EQ(grid.SelectedRowCount(), 0u);
  EXPECT_EQ(grid.SelectedColCount(), 1u);
  // Writes outside the scrolling rows and columns are dropped without an error, and they must not
  // clear the other kind either: the column chosen above stays selected.
  for (const int index : {-1, 500}) {
    grid.SetRowSelected(static_cast<std::int16_t>(index), true);
    grid.SetColSelected(static_cast<std::int16_t>(index), true);
  }
  EXPECT_EQ(grid.SelectedRowCount(), 0u);
  EXPECT_EQ(grid.SelectedColCount(), 1u);
  EXPECT_THROW(static_cast<void>(grid.RowSelected(500)), GridError);  // reads outside the table fail
}

TEST(QuelGridSelectionAutomation, CountsItemsInversionAndClearingAnswerByName) {
  const Ref<Dispatch> object = CreateGridByName();
  auto* control = dynamic_cast<QuelGridControl*>(object.Get());
  // Stops the test here if the cast failed, since the next lines use the pointer.
  ASSERT_NE(control, nullptr);
  control->Grid().SetRows(4);
  control->Grid().SetRowSelected(1, true);
  EXPECT_EQ(CallGridByName(*object, "SelectCountRow", InvokeKind::Method, {}).value.IntValue(), 1);
  EXPECT_EQ(CallGridByName(*object, "SelectCountCol", InvokeKind::Method, {}).value.IntValue(), 0);
  EXPECT_EQ(CallGridByName(*object, "SelectItem", InvokeKind::Method, {Variant::I2(1)}).value.IntValue(), 1);
  EXPECT_EQ(CallGridByName(*object, "SelectItem", InvokeKind::Method, {Variant::I2(0)}).value.IntValue(), kGridNone);
  // Row 1 of four was selected, so inversion selects rows 0, 2 and 3 and answers 3.
  EXPECT_EQ(CallGridByName(*object, "InvertSelect", InvokeKind::Method, {}).value.IntValue(), 3);
  EXPECT_EQ(CallGridByName(*object, "DeselectAll", InvokeKind::Method, {}).hr, S_OK);
  EXPECT_EQ(CallGridByName(*object, "SelectCountRow", InvokeKind::Method, {}).value.IntValue(), 0);
}

}  // namespace
}  // namespace quel
