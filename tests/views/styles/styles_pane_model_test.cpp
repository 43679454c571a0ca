/*
 * Drives the model behind the styles pane without any window. SetStyle loads a style, Choose,
 * SetColour and SetDefault change it and return a code for the kind of change, and Selection turns
 * the stored value back into a list entry. The codes feed CopyStyleChange, while GetChangeMask
 * gives a ShapeStyleMerge that writes just the changed values. Whether the lists have a
 * "<default>" entry is fixed at construction and affects how values map to entries.
 */
#include "views/styles/styles_pane_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quel {
namespace {

// A list added to PaneList goes untested by the loop below until it is added here as well.
constexpr PaneList kEveryPaneList[] = {PaneList::fill,       PaneList::barStyle, PaneList::symbol,
                                       PaneList::borderSize, PaneList::shadow,   PaneList::transparency};

// Fill style 1 is solid and the symbol is -1, which the tests below rely on.
ShapeStyle PaneSolidBar() {
  ShapeStyle style;
  style.FromString("255|65280|16711680|16777215|0|1|1|1|-1|1|0");
  return style;
}

TEST(StylesPaneModel, WithDefaultAllowedEveryListStartsWithDefaultAndItStoresMinusOne) {
  StylesPaneModel pane(true);
  pane.barMode = true;
  pane.SetStyle(PaneSolidBar());
  for (PaneList list : kEveryPaneList) {
    const std::vector<std::string> texts = pane.Texts(list);
    ASSERT_EQ(static_cast<int>(texts.size()), pane.Count(list));
    EXPECT_EQ(texts.front(), "<default>");
    // Each choice is made on a copy, so the choices do not build up in the pane from one list to
    // the next.
    StylesPaneModel probe = pane;
    probe.Choose(list, 0);
    EXPECT_EQ(probe.Selection(list), 0) << "-1 selects <default>";
  }
  pane.Choose(PaneList::fill, 0);
  EXPECT_EQ(pane.GetStyle().Value(ShapeStyle::kFillStyle), -1);
  pane.Choose(PaneList::transparency, 0);
  EXPECT_EQ(pane.GetStyle().Value(ShapeStyle::kTransparency), -1);
}

TEST(StylesPaneModel, ListsWithoutDefaultShowTheValuesThemselves) {
  StylesPaneModel pane(false);
  pane.barMode = true;
  pane.SetStyle(PaneSolidBar());
  EXPECT_EQ(pane.Count(PaneList::fill), 58);
  EXPECT_EQ(pane.Count(PaneList::barStyle), 13);
  EXPECT_EQ(pane.Count(PaneList::symbol), 20);
  EXPECT_EQ(pane.Texts(PaneList::shadow), (std::vector<std::string>{"No", "Yes"}));
  EXPECT_EQ(pane.Texts(PaneList::transparency).back(), "90%");
  // Without the extra entry the position equals the value: fill 1 is entry 1, and choosing border
  // size entry 3 stores 3.
  EXPECT_EQ(pane.Selection(PaneList::fill), 1);
  EXPECT_EQ(pane.Selection(PaneList::borderSize), 1);
  EXPECT_EQ(pane.Choose(PaneList::borderSize, 3), kPaneBorderSize);
  EXPECT_EQ(pane.GetStyle().Value(ShapeStyle::kBorderSize), 3);
}

struct PaneFillCase {
  const char* name;
  bool defaultAllowed;
  int fillStyle;
  bool colour2;
  bool colour3;
};

class StylesPaneColours : public testing::TestWithParam<PaneFillCase> {};

TEST_P(StylesPaneColours, TheFillDecidesColoursTwoAndThree) {
  const PaneFillCase c = GetParam();
  StylesPaneModel pane(c.defaultAllowed);
  ShapeStyle style = PaneSolidBar();
  style.Value(ShapeStyle::kFillStyle) = c.fillStyle;
  pane.SetStyle(style);
  EXPECT_EQ(pane.Colour2Enabled(), c.colour2);
  EXPECT_EQ(pane.Colour3Enabled(), c.colour3);
}

// The fill numbers of the gradients depend on the default entry: the two-colour one is 2 without
// it and 4 with it, the three-colour one 3 and 5. The default entry itself, -1, leaves both
// colours enabled.
INSTANTIATE_TEST_SUITE_P(Fills, StylesPaneColours,
                         testing::Values(PaneFillCase{"Solid", false, 1, false, false},
                                         PaneFillCase{"TwoColourGradient", false, 2, true, false},
                                         PaneFillCase{"ThreeColourGradient", false, 3, true, true},
                                         PaneFillCase{"TwoColourGradientWithDefault", true, 4, true, false},
                                         PaneFillCase{"ThreeColourGradientWithDefault", true, 5, true, true},
                                         PaneFillCase{"HatchWithDefault", true, 6, false, false},
                                         PaneFillCase{"DefaultEntry", true, -1, true, true}),
                         [](const testing::TestParamInfo<PaneFillCase>& caseInfo) { return caseInfo.param.name; });

TEST(StylesPaneModel, InNeitherModeTheBarListShowsDisabledAndUnselected) {
  StylesPaneModel pane(false);
  pane.SetStyle(PaneSolidBar());
  EXPECT_TRUE(pane.BarListShown());
  EXPECT_FALSE(pane.SymbolListShown());
  EXPECT_FALSE(pane.StyleListEnabled());
  // -1 means that no entry is selected, which differs from 0, the first entry.
  EXPECT_EQ(pane.Selection(PaneList::barStyle), -1);
  EXPECT_EQ(pane.Selection(PaneList::symbol), -1);
  pane.symbolMode = true;
  EXPECT_FALSE(pane.BarListShown());
  EXPECT_TRUE(pane.SymbolListShown());
  EXPECT_EQ(pane.Selection(PaneList::symbol), 0) << "symbol -1 without a default entry: the nearest entry";
}

TEST(StylesPaneModel, OutOfRangeValuesSelectDefaultOrTheNearestEntry) {
  ShapeStyle broken = PaneSolidBar();
  broken.Value(ShapeStyle::kFillStyle) = 80;
  broken.Value(ShapeStyle::kBarStyle) = 20;
  broken.Value(ShapeStyle::kBorderSize) = -9;
  StylesPaneModel withDefault(true);
  withDefault.barMode = true;
  withDefault.SetStyle(broken);
  // With a default entry, each of these values falls back to it, whether too high or too low.
  EXPECT_EQ(withDefault.Selection(PaneList::fill), 0);
  EXPECT_EQ(withDefault.Selection(PaneList::barStyle), 0);
  EXPECT_EQ(withDefault.Selection(PaneList::borderSize), 0);
  StylesPaneModel plain(false);
  plain.barMode = true;
  plain.SetStyle(broken);
  // Without one, the value is moved to the nearer end: 80 to 57, the last of 58 fills, 20 to 12,
  // the last of 13 bar styles, and -9 to 0.
  EXPECT_EQ(plain.Selection(PaneList::fill), 57);
  EXPECT_EQ(plain.Selection(PaneList::barStyle), 12);
  EXPECT_EQ(plain.Selection(PaneList::borderSize), 0);
  EXPECT_FALSE(plain.Colour2Enabled()) << "the last hatch, not a gradient";
}

TEST(StylesPaneModel, TheChangeMaskFlagsOnlyWhatTheUserChanged) {
  StylesPaneModel pane(false);
  pane.barMode = true;
  pane.SetStyle(PaneSolidBar());
  // The returned code stands for all three interior colours, but the mask is finer and flags the
  // second colour alone. Code that copies by code and code that applies the mask therefore touch
  // different values.
  EXPECT_EQ(pane.SetColour(ShapeStyle::kColor2, 0x111111), kPaneInteriorColours);
  EXPECT_EQ(pane.Choose(PaneList::fill, 3), kPaneFillStyle);
  const ShapeStyleMerge mask = pane.GetChangeMask();
  ShapeStyle target;
  // A blank target makes any value written beyond the two changed ones visible. Loading the style
  // with SetStyle does not count as a change.
  target.SetBlank();
  mask.ApplyTo(target);
  ShapeStyle expected;
  expected.SetBlank();
  expected.Value(ShapeStyle::kColor2) = 0x111111;
  expected.Value(ShapeStyle::kFillStyle) = 3;
  EXPECT_EQ(target, expected);
}

TEST(StylesPaneModel, TheDefaultButtonsClearTheirColours) {
  StylesPaneModel pane(true);
  pane.SetStyle(PaneSolidBar());
  EXPECT_EQ(pane.SetDefault(kPaneInteriorColours), kPaneInteriorColours);
  EXPECT_EQ(pane.SetDefault(kPaneBorderColour), kPaneBorderColour);
  const ShapeStyle& style = pane.GetStyle();
  for (int n : {ShapeStyle::kColor1, ShapeStyle::kColor2, ShapeStyle::kColor3, ShapeStyle::kBorderColor})
    EXPECT_EQ(style.Value(n), -1) << n;
  // The back colour has a change code of its own and is not one of the interior colours, so it
  // keeps its value.
  EXPECT_EQ(style.Value(ShapeStyle::kBackColor), 16777215);
}

struct PaneChangeCase {
  int code;
  std::vector<int> values;
};

class StylesPaneChangeCopy : public testing::TestWithParam<PaneChangeCase> {};

TEST_P(StylesPaneChangeCopy, ACodeCopiesOnlyItsValues) {
  const PaneChangeCase c = GetParam();
  ShapeStyle from;
  // Each value gets a distinct number, 101 to 111, so a value copied into the wrong place is
  // noticed as well as one copied needlessly. For the fill style code, value 8 must become 108 and
  // the others stay blank.
  for (int n = 1; n <= ShapeStyle::kValueCount; ++n) from.Value(n) = 100 + n;
  ShapeStyle to;
  to.SetBlank();
  CopyStyleChange(c.code, from, to);
  for (int n = 1; n <= ShapeStyle::kValueCount; ++n) {
    const bool copied = std::find(c.values.begin(), c.values.end(), n) != c.values.end();
    ShapeStyle blank;
    blank.SetBlank();
    EXPECT_EQ(to.Value(n), copied ? 100 + n : blank.Value(n)) << "value " << n;
  }
}

// The value numbers are one-based positions in the style text. Border size, bar style and fill
// style are 6, 7 and 8, which is not the order of the codes listed here. The test names come from
// the codes, so two equal codes would clash.
INSTANTIATE_TEST_SUITE_P(
    Codes, StylesPaneChangeCopy,
    testing::Values(PaneChangeCase{kPaneInteriorColours, {1, 2, 3}}, PaneChangeCase{kPaneBackColour, {4}},
                    PaneChangeCase{kPaneBorderColour, {5}}, PaneChangeCase{kPaneBorderSize, {6}},
                    PaneChangeCase{kPaneFillStyle, {8}}, PaneChangeCase{kPaneBarStyle, {7}},
                    PaneChangeCase{kPaneSymbol, {9}}, PaneChangeCase{kPaneShadow, {10}},
                    PaneChangeCase{kPaneTransparency, {11}}),
    [](const testing::TestParamInfo<PaneChangeCase>& caseInfo) { return "Code" + std::to_string(caseInfo.param.code); });

}  // namespace
}  // namespace quel
