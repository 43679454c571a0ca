// The plot's look as configuration text: round trip, and text that is not
// ours or is damaged leaves the look as it was.
#include <gtest/gtest.h>

#include <string>

#include "platform/plot/plot_look.h"

namespace quel {
namespace {

// Saves a changed look, loads it into a fresh one and requires the same look and the same text
// again. The second test then feeds LoadPlotLook texts that must be refused with a message and
// without a change to the target. The texts below begin with a line naming the format and its
// version, followed by lines of the form key=value.
TEST(PlotLookTest, SavedTextLoadsBackToAnEqualLook) {
  PlotLook look;
  // Three different components, so a mix-up of red, green and blue would show.
  look.background = MakeRgb(1, 2, 3);
  look.backgroundGradient = false;
  look.gridShown = false;
  look.gridColour = MakeRgb(0xAB, 0xCD, 0xEF);
  look.legendShown = true;
  look.titleFont.lfFaceName = "Liberation Serif";
  look.titleFont.lfHeight = -21;
  look.labelFont.lfItalic = 1;
  look.margin = 12;
  const std::string text = SavePlotLook(look);
  PlotLook read;
  std::string error;
  ASSERT_TRUE(LoadPlotLook(text, read, error)) << error;
  EXPECT_EQ(read, look);
  EXPECT_EQ(SavePlotLook(read), text);
  // Line ends of another system read the same.
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  PlotLook again;
  ASSERT_TRUE(LoadPlotLook(crlf, again, error)) << error;
  EXPECT_EQ(again, look);
}

struct BadText {
  const char* name;
  std::string text;
};

class PlotLookBadTextTest : public ::testing::TestWithParam<BadText> {};

TEST_P(PlotLookBadTextTest, IsRefusedAndTheLookStays) {
  // The target starts equal to the defaults, so any line applied before the error shows.
  // BadColour, for one, has a well-formed Grid=0 ahead of its bad line, which a loader writing
  // straight into the target would already have stored.
  const PlotLook defaults;
  PlotLook look;
  std::string error;
  EXPECT_FALSE(LoadPlotLook(GetParam().text, look, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(look, defaults);
}

// Written by the saver itself and cut in half below: a correct beginning must not be enough to be
// accepted.
const std::string kGood = SavePlotLook(PlotLook());

// Each text fails for a reason of its own: the colour #12345 has only five digits, and a margin
// may not be negative. The names become parts of test names, so they may hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlotLookBadTextTest,
    ::testing::Values(BadText{"Empty", ""}, BadText{"Foreign", "\x01\x02PlotProperties binary\x7F"},
                      BadText{"OtherVersion", "QuelPlotLook 2\nGrid=0\n"},
                      BadText{"BadColour", "QuelPlotLook 1\nGrid=0\nBackground=#12345\n"},
                      BadText{"BadFlag", "QuelPlotLook 1\nGrid=yes\n"},
                      BadText{"UnknownKey", "QuelPlotLook 1\nGrid=0\nWobble=1\n"},
                      BadText{"NoEquals", "QuelPlotLook 1\nGrid\n"},
                      BadText{"BadFont", "QuelPlotLook 1\nTitleFont=0|0|Arial\n"},
                      BadText{"BadMargin", "QuelPlotLook 1\nMargin=-4\n"},
                      BadText{"Truncated", kGood.substr(0, kGood.size() / 2)}),
    [](const ::testing::TestParamInfo<BadText>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quel
