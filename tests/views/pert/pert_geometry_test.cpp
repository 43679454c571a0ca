/*
 * Checks the layout arithmetic of the PERT view with numbers small enough to work out by hand.
 * Character size, box contents and spacing give a box and a gap, which together make a cell of 206
 * by 70 pixels. Scroll position and view size then pick the visible cells, and hit testing turns a
 * point back into a cell of that same geometry.
 */
#include "views/pert/pert_geometry.h"

#include <gtest/gtest.h>

namespace quel {
namespace {

// 7-pixel characters, 16-pixel lines, ID and description boxes, spacing
// 50 % both ways: W 140, H 48, unit X 6, unit Y 2.
PertGeometry Geometry(int horizontalPosition = 0, int verticalPosition = 0) {
  const PertArea area{800, 600, horizontalPosition, verticalPosition, 10, 10};
  // The box is 20 characters by 3 rows, hence 20 * 7 = 140 and 3 * 16 = 48.
  return ComputePertGeometry(PertBoxSizeInCharacters(kPertBoxIdAndDescription, 0, 0, false, 0), 7, 16, 50, 50,
                             area);
}

TEST(PertGeometry, BoxSizeGapsAndUnits) {
  const PertGeometry g = Geometry();
  EXPECT_EQ(g.boxWidth, 140);
  EXPECT_EQ(g.boxHeight, 48);
  EXPECT_EQ(g.unitX, 6);
  EXPECT_EQ(g.unitY, 2);
  // Both gaps come to 11 units: 11 * 6 = 66 and 11 * 2 = 22. A gap also precedes the first box, so
  // column 1 starts at 66 + 206 = 272.
  EXPECT_EQ(g.gapX, 66);
  EXPECT_EQ(g.gapY, 22);
  EXPECT_EQ(g.BoxPosition(1, 0), (CanvasPoint{272, 22}));
  // 800 / 206 = 3 cells across, one more; 600 / 70 = 8 rows down, one more.
  EXPECT_EQ(g.lastColumn, 4);
  EXPECT_EQ(g.lastRow, 9);
}

TEST(PertGeometry, OddScrollPositionsShiftByHalfACell) {
  // Scrolling counts in half cells: 3 / 2 gives first column 1, and the remainder moves the boxes
  // left by 206 / 2 = 103. Column 2 is then the second one shown, at 272 - 103 = 169.
  const PertGeometry g = Geometry(3, 1);
  EXPECT_EQ(g.firstColumn, 1);
  EXPECT_EQ(g.firstRow, 0);
  EXPECT_EQ(g.BoxPosition(2, 0), (CanvasPoint{272 - 103, 22 - 35}));
}

TEST(PertGeometry, VisibleRangeStopsAtTheLayout) {
  // The view has room for 5000 / 206 = 24 columns, but the layout has 3, so the last index is 2.
  const PertArea area{5000, 5000, 0, 0, 3, 2};
  const PertGeometry g =
      ComputePertGeometry(PertBoxSizeInCharacters(kPertBoxIdAndDescription, 0, 0, false, 0), 7, 16, 50, 50, area);
  EXPECT_EQ(g.lastColumn, 2);
  EXPECT_EQ(g.lastRow, 2);
  const PertArea empty{5000, 5000, 0, 0, 0, 0};
  // With no columns the last index is -1, below the first, so the visible range is empty.
  EXPECT_EQ(ComputePertGeometry({0, 0}, 7, 16, 50, 50, empty).lastColumn, -1);
}

TEST(PertBoxSize, ByContentsKind) {
  struct Case {
    int kind;
    int longestId;
    int customWidth;
    bool description;
    int emptyRows;
    int characters;
    int rows;
  };
  // An ID box is the longest ID plus 2 characters. The ID and description box ignores the other
  // inputs. Custom rows fit 6, plus 2 for the description, less the empty rows: 6 + 2 - 1 = 7.
  const Case cases[] = {
      {kPertBoxIdOnly, 5, 0, false, 0, 7, 1},
      {kPertBoxIdAndDescription, 5, 30, true, 2, 20, 3},
      {kPertBoxCustom, 5, 30, false, 0, 30, 6},
      {kPertBoxCustom, 5, 30, true, 1, 30, 7},
      {kPertBoxCustom, 5, 30, false, 6, 30, 0},  // nothing to show: height 0
  };
  for (const Case& c : cases) {
    const PertBoxCharacters box =
        PertBoxSizeInCharacters(c.kind, c.longestId, c.customWidth, c.description, c.emptyRows);
    EXPECT_EQ(box.characters, c.characters) << c.kind;
    EXPECT_EQ(box.rows, c.rows) << c.kind << " description " << c.description;
  }
}

TEST(PertHitTest, BoxesHitEdgesIncludedGapsMiss) {
  const PertGeometry g = Geometry();
  struct Case {
    CanvasPoint point;
    bool inBox;
    int column;
    int row;
  };
  // Column and row are filled in for misses too, so inBox has to be checked first. Division drops
  // the fraction towards zero: (-500 - 66) / 206 gives -2, and (10 - 66) / 206 gives 0 although
  // the point lies before the first box.
  const Case cases[] = {
      {{300, 30}, true, 1, 0},
      {{250, 30}, false, 0, 0},  // the gap right of column 0
      {{272, 22}, true, 1, 0},  // top left corner
      {{412, 70}, true, 1, 0},  // right and bottom edges
      {{413, 70}, false, 1, 0},
      {{10, 10}, false, 0, 0},  // the gap before the first box
      {{66, 92}, true, 0, 1},
      {{2130, 30}, false, 10, 0},  // on a box past the last column
      {{-500, -500}, false, -2, -7},
  };
  for (const Case& c : cases) {
    const PertCellHit hit = HitTestPertCell(g, 10, 10, c.point);
    EXPECT_EQ(hit.inBox, c.inBox) << c.point.x << "," << c.point.y;
    EXPECT_EQ(hit.column, c.column) << c.point.x << "," << c.point.y;
    EXPECT_EQ(hit.row, c.row) << c.point.x << "," << c.point.y;
  }
  const PertCellHit hit = HitTestPertCell(g, 10, 10, {300, 30});
  EXPECT_EQ(hit.box, (CanvasRect{272, 22, 412, 70}));
  EXPECT_EQ(hit.middleX, 272 + 70);
}

TEST(PertHitTest, FollowsTheHalfCellShift) {
  const PertGeometry g = Geometry(1, 0);
  // Column 0's box now starts at 66 - 103 = -37; column 1's at 169.
  EXPECT_TRUE(HitTestPertCell(g, 10, 10, {170, 30}).inBox);
  EXPECT_EQ(HitTestPertCell(g, 10, 10, {170, 30}).column, 1);
  EXPECT_TRUE(HitTestPertCell(g, 10, 10, {20, 30}).inBox);
  EXPECT_EQ(HitTestPertCell(g, 10, 10, {20, 30}).column, 0);
}

}  // namespace
}  // namespace quel
