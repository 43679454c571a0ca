// Damaged custom bar texts: an older text's colour index outside the
// sixteen-colour palette reads as black, and a style out of range shows in
// the styles pane as an entry of its lists, never past them.
#include <gtest/gtest.h>

#include <string>

#include "views/styles/custom_bars.h"
#include "views/styles/styles_pane_model.h"

namespace quel {
namespace {

struct OlderPaletteCase {
  const char* name;
  const char* index;
};

class CustomBarsOlderPalette : public testing::TestWithParam<OlderPaletteCase> {};

TEST_P(CustomBarsOlderPalette, AnIndexOutsideThePaletteIsBlack) {
  const std::string index = GetParam().index;
  // Fields 3, 8 and 10: the colours of the bar and of its two symbols.
  const std::string older = "2\t12\t13\t" + index + "\t6\t4\told\t3\t" + index + "\t5\t" + index +
                            "\t1\t2\t8\t59\t1\t2\t1\t26\t-1\tx\t1";
  CCustomBars bar;
  bar.ReadVersion7Text(older);
  EXPECT_EQ(bar.bar.Value(ShapeStyle::kColor1), 0);
  EXPECT_EQ(bar.startSymbol.Value(ShapeStyle::kColor1), 0);
  EXPECT_EQ(bar.finishSymbol.Value(ShapeStyle::kColor1), 0);
  EXPECT_EQ(bar.description, "old");
}

INSTANTIATE_TEST_SUITE_P(Indexes, CustomBarsOlderPalette,
                         testing::Values(OlderPaletteCase{"Sixteen", "16"}, OlderPaletteCase{"Negative", "-1"},
                                         OlderPaletteCase{"Huge", "99999"}),
                         [](const testing::TestParamInfo<OlderPaletteCase>& caseInfo) { return caseInfo.param.name; });

TEST(CustomBarsBadInput, AStoredBarStyleOutOfRangeShowsAsAnEntryOfThePaneLists) {
  CCustomBars read("3\t^^  14^^\t^^  15^^\td\t255|0|0|0|0|9|20|80|33|7|12");
  StylesPaneModel pane(true);
  pane.barMode = true;
  pane.SetStyle(read.bar);
  for (PaneList list : {PaneList::fill, PaneList::barStyle, PaneList::borderSize, PaneList::shadow,
                        PaneList::transparency}) {
    const int selected = pane.Selection(list);
    EXPECT_GE(selected, 0);
    EXPECT_LT(selected, pane.Count(list));
  }
  EXPECT_EQ(pane.Selection(PaneList::fill), 0) << "<default>";
  EXPECT_EQ(pane.Selection(PaneList::shadow), 2) << "any positive shadow is yes";
}

}  // namespace
}  // namespace quel
