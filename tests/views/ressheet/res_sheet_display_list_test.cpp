/*
 * Checks the tab-separated list of resource IDs behind the sheet's rows: cleaning it against the
 * known IDs, counting its rows and finding a row's resource index.
 */
#include "views/ressheet/res_sheet_display_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quel {
namespace {

const std::vector<std::string> kSheetResources = {"R1", "R2", "R3"};

TEST(ResSheetDisplayList, NormalisingDropsUnknownIdsAndFillsAnEmptyList) {
  struct NormalCase {
    const char* list;
    const char* normal;
  };
  // An empty list is filled with all IDs, but one holding only unknown IDs becomes empty and stays
  // so.
  for (const NormalCase& c : {NormalCase{"R3\tX\tR1", "R3\tR1"}, NormalCase{"", "R1\tR2\tR3"},
                              NormalCase{"\tR2\t\tR1\t", "R2\tR1"}, NormalCase{"X\tY", ""},
                              NormalCase{"R2", "R2"}}) {
    EXPECT_EQ(NormaliseDisplayList(c.list, kSheetResources), c.normal) << c.list;
  }
  EXPECT_EQ(NormaliseDisplayList("", {}), "");
}

TEST(ResSheetDisplayList, RowsNameTheirResourcesByPosition) {
  EXPECT_EQ(DisplayListRowCount(""), 0);
  EXPECT_EQ(DisplayListRowCount("R3"), 1);
  EXPECT_EQ(DisplayListRowCount("R3\tR1"), 2);
  EXPECT_EQ(DisplayListResource("R3\tGONE\tR1", 0, kSheetResources), 2);
  // An unknown ID still takes up its row, so R1 stays at row 2.
  EXPECT_EQ(DisplayListResource("R3\tGONE\tR1", 1, kSheetResources), -1);
  EXPECT_EQ(DisplayListResource("R3\tGONE\tR1", 2, kSheetResources), 0);
  EXPECT_EQ(DisplayListResource("\tR2", 0, kSheetResources), 1);
  EXPECT_EQ(DisplayListResource("R2", 5, kSheetResources), -1);
  // The empty list answers with the first resource although its row count is 0.
  EXPECT_EQ(DisplayListResource("", 0, kSheetResources), 0);
}

}  // namespace
}  // namespace quel
