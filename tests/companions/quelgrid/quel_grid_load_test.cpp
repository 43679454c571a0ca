#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

GridArrayElement Txt(std::string text) { return {GridArrayElement::Kind::Text, std::move(text)}; }
GridArrayElement NullElement() { return {GridArrayElement::Kind::Null, {}}; }

// Dimension 1 (columns) from 0 to 2, dimension 2 (rows) from 1 to 2.
GridArray ThreeByTwo() {
  GridArray array;
  array.bounds = {{0, 2}, {1, 2}};
  for (int i = 1; i <= 2; ++i) {
    for (int k = 0; k <= 2; ++k) array.elements.push_back(Txt(std::to_string(k) + "," + std::to_string(i)));
  }
  return array;
}

GridErrorNumber LoadError(QuelGrid& grid, const GridArray& array, bool isNullTest = true) {
  try {
    grid.LoadFromArray(array, isNullTest);
  } catch (const GridError& error) {
    return error.Number();
  }
  return GridErrorNumber{};
}

class QuelGridLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetCols(5);
    grid.SetRows(4);
    grid.SetText(0, 0, "kept");
  }
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridLoad, ATwoDimensionalArrayAppendsItsRowsAndSetsTheColumns) {
  grid.LoadFromArray(ThreeByTwo());
  EXPECT_EQ(grid.Cols(), 3);
  EXPECT_EQ(grid.Rows(), 6);
  EXPECT_EQ(grid.Text(0, 0), "kept");
  for (std::int16_t k = 0; k < 3; ++k) {
    EXPECT_EQ(grid.Text(4, k), std::to_string(k) + ",1");
    EXPECT_EQ(grid.Text(5, k), std::to_string(k) + ",2");
  }
  EXPECT_TRUE(grid.LivePainting());
}

TEST_F(QuelGridLoad, AOneDimensionalArrayIsOneRow) {
  GridArray array;
  array.bounds = {{1, 4}};
  for (const char* text : {"a", "b", "c", "d"}) array.elements.push_back(Txt(text));
  grid.LoadFromArray(array);
  EXPECT_EQ(grid.Cols(), 4);
  EXPECT_EQ(grid.Rows(), 5);
  EXPECT_EQ(grid.Text(4, 3), "d");
}

TEST_F(QuelGridLoad, NullsStayEmptyUnlessTheyAreRefused) {
  GridArray array = ThreeByTwo();
  array.elements[1] = NullElement();
  grid.LoadFromArray(array);
  EXPECT_EQ(grid.Text(4, 1), "");
  EXPECT_EQ(grid.Text(4, 2), "2,1");

  QuelGrid strict{host};
  strict.SetRows(1);
  EXPECT_EQ(LoadError(strict, array, false), GridErrorNumber::kInvalidNull);
  EXPECT_EQ(strict.Text(1, 0), "0,1");  // what was filled before the Null stays
  EXPECT_EQ(strict.Text(1, 2), "");
  EXPECT_TRUE(strict.LivePainting());
}

TEST_F(QuelGridLoad, BadArraysFailWithTheirErrors) {
  GridArray none;
  GridArray three = ThreeByTwo();
  three.bounds.push_back({0, 0});
  GridArray wide;
  wide.bounds = {{0, 40000}};
  GridArray noText = ThreeByTwo();
  noText.elements[4] = {GridArrayElement::Kind::NoText, {}};
  EXPECT_EQ(LoadError(grid, none), GridErrorNumber::kSubscriptOutOfRange);
  EXPECT_EQ(LoadError(grid, three), GridErrorNumber::kSubscriptOutOfRange);
  EXPECT_EQ(LoadError(grid, wide), GridErrorNumber::kOverflow);
  EXPECT_EQ(grid.Cols(), 5);  // nothing changed so far
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(LoadError(grid, noText), GridErrorNumber::kTypeMismatch);
  EXPECT_EQ(grid.Text(4, 0), "0,1");
}

TEST_F(QuelGridLoad, AnEmptyDimensionLoadsNothing) {
  GridArray array;
  array.bounds = {{0, -1}};
  grid.LoadFromArray(array);
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.Cols(), 5);
}

TEST_F(QuelGridLoad, LoadingLeavesVirtualMode) {
  grid.SetVirtualPageSize(10);
  grid.LoadFromArray(ThreeByTwo());
  EXPECT_EQ(grid.VirtualPageSize(), 0);
  EXPECT_EQ(grid.Rows(), 12);
}

}  // namespace
}  // namespace quel
