// The PERT styles and fonts dialogs' edits on a copy of the view's settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/archive.h"
#include "views/pert/pert_style_edit.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

TEST(PertStyleEdit, SelectedRowsShowWhatTheyShareAndAChoiceGoesToAll) {
  PertSettings s;
  s.styles[1] = {MakeRgb(0, 0, 255), 1};
  s.styles[2] = {MakeRgb(255, 0, 0), 1};
  s.styles[3] = {MakeRgb(255, 0, 0), 4};
  struct Case {
    std::vector<int> rows;
    bool colourShared;
    int lineStyle;
  };
  // A line style of 0 means that the rows have none in common. Rows 2 and 3 are both red but have
  // styles 1 and 4, so the colour is shared and the style is 0. No rows share nothing.
  const Case cases[] = {{{1}, true, 1}, {{1, 2}, false, 1}, {{2, 3}, true, 0}, {{1, 3}, false, 0}, {{}, false, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(CommonPertStyleColour(s, c.rows).has_value(), c.colourShared) << c.rows.size();
    EXPECT_EQ(CommonPertLineStyle(s, c.rows), c.lineStyle) << c.rows.size();
  }
  SetPertStyleColour(s, {1, 3}, MakeRgb(9, 9, 9));
  SetPertLineStyle(s, {1, 3}, 6);
  EXPECT_EQ(CommonPertStyleColour(s, {1, 3}), MakeRgb(9, 9, 9));
  EXPECT_EQ(CommonPertLineStyle(s, {1, 3}), 6);
  // The unselected row keeps its own.
  EXPECT_EQ(s.styles[2].colour, MakeRgb(255, 0, 0));
  EXPECT_EQ(s.styles[2].lineStyle, 1);
}

TEST(PertStyleEdit, LimitsOfLineStyleWidthAndSpacing) {
  // Values outside 1 to 7 fall back to 1 and are not moved to the nearest limit: 8 gives 1, not 7.
  for (const auto& [in, out] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {7, 7}, {8, 1}, {-3, 1}})
    EXPECT_EQ(ValidPertLineStyle(in), out) << in;
  // Widths, by contrast, are clamped to 5 to 64.
  for (const auto& [in, out] : std::vector<std::pair<int, int>>{{4, 5}, {5, 5}, {32, 32}, {64, 64}, {65, 64}, {-1, 5}})
    EXPECT_EQ(ClampPertCustomWidth(in), out) << in;
  // Of these texts only the negative number is refused. Empty text and letters pass.
  for (const auto& [text, ok] :
       std::vector<std::pair<std::string, bool>>{{"0", true}, {"50", true}, {"-1", false}, {"", true}, {"abc", true}})
    EXPECT_EQ(PertSpacingAccepted(text), ok) << text;
}

TEST(PertStyleEdit, OnlyANewFaceOrSizeAsksForNewFonts) {
  PertSettings s;
  PertFontChoice choice = PertFontChoiceOf(s);
  choice.bold[0] = true;
  choice.colour[2] = MakeRgb(1, 2, 3);
  // Bold and colour are stored although the result is false. The result only tells whether new
  // fonts are needed.
  EXPECT_FALSE(TakePertFontChoice(s, choice));
  EXPECT_EQ(s.fonts[0].style & kPertFontBold, kPertFontBold);
  EXPECT_EQ(s.fonts[2].colour, MakeRgb(1, 2, 3));
  choice.pointSize = 11;
  EXPECT_TRUE(TakePertFontChoice(s, choice));
  EXPECT_EQ(s.fontSize, 11);
  // Reading the choice again takes in the new size, so the next true can only come from the face.
  choice = PertFontChoiceOf(s);
  choice.faceName = "Courier";
  EXPECT_TRUE(TakePertFontChoice(s, choice));
  EXPECT_EQ(s.faceName, "Courier");
}

TEST(PertStyleEdit, AStoredLineStyleOutsideTheRangeLoadsAsThePlainOne) {
  CViewPERT stored(nullptr);
  // Written straight into the settings, past the check that a dialog edit could make. Style 4 is
  // the valid counterpart that must survive unchanged.
  stored.Settings().styles[3] = {MakeRgb(1, 2, 3), 9};
  stored.Settings().styles[4] = {MakeRgb(1, 2, 3), 5};
  CArchive out = CArchive::ForStoring();
  stored.SerializeSettings(out, 0);
  CViewPERT loaded(nullptr);
  CArchive in = CArchive::ForLoading(out.GetBuffer());
  ASSERT_EQ(loaded.SerializeSettings(in, 0), 1);
  // Only the line style is replaced. The colour stored with it is kept.
  EXPECT_EQ(loaded.Settings().styles[3].lineStyle, 1);
  EXPECT_EQ(loaded.Settings().styles[3].colour, MakeRgb(1, 2, 3));
  EXPECT_EQ(loaded.Settings().styles[4].lineStyle, 5);
}

}  // namespace
}  // namespace quel
