// Bar labels cut to the chart's half width: the halving search against
// the one-character-at-a-time rule, room too small for "...", UTF-8 kept
// whole, and the size the rows and the plot font give.
#include <gtest/gtest.h>

#include <functional>

#include "platform/drawing/text_measurer.h"
#include "outputs/tornado/tornado_label_fit.h"
#include "outputs/tornado/tornado_settings.h"
#include "tests/outputs/tornado/tornado_window_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Every character (not byte) 7 pixels wide.
int SevenPerCharacter(std::string_view text) { return static_cast<int>(CountCharacters(text)) * 7; }

// The rule written out plainly: drop one character more until it fits.
std::string ShortenOneByOne(const std::string& text, int width) {
  // A text that fits comes back without an ellipsis. "A100 - Site" has 11 characters, so it needs
  // 77 pixels: width 77 returns it whole, and 76 starts the cutting.
  if (SevenPerCharacter(text) <= width) return text;
  for (std::size_t keep = text.size() - 1;; --keep) {
    // For "A100 - Site" at 76 pixels, at most 10 characters fit, so keep falls from 10 to 7 and
    // the result is "A100 - ..." at 70 pixels. Steps are bytes, which equal characters in the
    // ASCII cases used here.
    const std::string cut = text.substr(0, keep) + "...";
    // The loop ends at keep 0 at the latest, before the unsigned counter could wrap. There the cut
    // is just "...", which is returned even when it is wider than the room.
    if (SevenPerCharacter(cut) <= width || keep == 0) return SevenPerCharacter(cut) <= width ? cut : "...";
  }
}

// The name becomes the suffix of the generated test, so it must be unique and made of letters,
// digits or underscores.
struct ShortenCase {
  const char* name;
  std::string text;
  int width;
};

class LabelShortenTest : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(LabelShortenTest, HalvingFindsWhatOneByOneFinds) {
  const ShortenCase& c = GetParam();
  EXPECT_EQ(ShortenToWidth(c.text, c.width, SevenPerCharacter), ShortenOneByOne(c.text, c.width));
}

// At 7 pixels a character, "Half" has room for 14 characters, so 11 are kept plus the ellipsis.
// "OnlyEllipsis" has exactly the 21 pixels of "...", so nothing of the text remains. "Long" has
// room for 50, giving 47 and the ellipsis.
INSTANTIATE_TEST_SUITE_P(Cases, LabelShortenTest,
                         ::testing::Values(ShortenCase{"Fits", "A100 - Site", 77}, ShortenCase{"OneOver", "A100 - Site", 76},
                                           ShortenCase{"Half", "A100 - Foundations and piling", 100},
                                           ShortenCase{"OnlyEllipsis", "Foundations", 21},
                                           ShortenCase{"NarrowerThanEllipsis", "Foundations", 5},
                                           ShortenCase{"ZeroWidth", "Foundations", 0},
                                           ShortenCase{"Long", std::string(200, 'x'), 350}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(LabelShorten, MultiByteCharactersStayWhole) {
  // The literal is split after \xA7 because a hex escape takes as many hex digits as follow, and
  // the letters of "ade" are all hex digits. The t after \xA9 is not, so no split is needed there.
  const std::string text = "Fa\xC3\xA7" "ade \xC3\xA9tanche";  // "Façade étanche"
  // Room for six characters leaves three before the ellipsis. Those three take four bytes, so a
  // cut counted in bytes would land inside the two-byte third character.
  const std::string cut = ShortenToWidth(text, 7 * 6, SevenPerCharacter);
  EXPECT_EQ(cut, "Fa\xC3\xA7...");
}

class TornadoLabelFitTest : public ::testing::Test {
 protected:
  TornadoLabelFitTest() : plan(dir.path() / "site.rsk") {}
  TempDir dir;
  FixtureTornadoPlan plan;
  FixedTextMeasurer measurer;
};

TEST_F(TornadoLabelFitTest, RoomyRowsShortenLabelsToHalfTheChart) {
  plan.AddTask("A100", 90);
  plan.results.records.GetTask(0)->Description = std::string(150, 'd');
  plan.AddTask("B", 40);
  ASSERT_TRUE(plan.WriteRun());
  CTornadoDlgV8 window(plan, measurer);
  // The size is set before Initialise so the labels are fitted to this width from the start; half
  // of 400 is the 200 checked below.
  window.SetPlotSize(400, 600);
  window.Initialise();
  const PlotAxis& axis = *window.Plot().FindAxis(kTornadoPositionAxis);
  ASSERT_EQ(axis.labels.size(), 2u);
  // The longest bar stands highest on the position axis, so A100 with 90 owns the label with the
  // greater value, whichever end of the list it is at.
  const std::string& first = axis.labels.back().value > axis.labels.front().value ? axis.labels.back().text
                                                                                   : axis.labels.front().text;
  EXPECT_LE(measurer.TextWidth({}, first), 200);
  EXPECT_EQ(first.substr(first.size() - 3), "...");
  EXPECT_LE(window.LabelFontSize(), kMaxTornadoLabelPoints);
}

TEST_F(TornadoLabelFitTest, CrowdedRowsKeepTheirLabelsAndAPlotFontGivesItsSize) {
  for (int i = 0; i < 60; ++i) plan.AddTask("T" + std::to_string(i) + std::string(80, 'n'), 10.0 + i);
  ASSERT_TRUE(plan.WriteRun());
  TornadoSettings settings(nullptr, nullptr);
  settings.Window().SetInt(CTornadoSettings::kSelectedTab, 0, false);
  // Without this the top-count rule, 10 by default, would limit the view and the rows would not be
  // crowded. Sixty rows in a picture 300 pixels high leave at most 5 pixels each.
  settings.Tab(0).SetBool(CTornadoTabSettings::kShowTopNumTasks, false, false);
  LOGFONT font = settings.Window().GetFont(CTornadoSettings::kPlotFont);
  font.lfHeight = -12;
  settings.Window().SetFont(CTornadoSettings::kPlotFont, font, false);
  // With the automatic font off, the size comes from the stored plot font: a height of -12 is 12
  // pixels, which at 96 pixels per inch is 12 * 72 / 96 = 9 points.
  settings.Window().SetBool(CTornadoSettings::kAutoPlotFont, false, false);
  plan.stored = settings.Write();
  CTornadoDlgV8 window(plan, measurer);
  window.SetPlotSize(400, 300);
  window.Initialise();
  ASSERT_EQ(window.ShownBars(), 60);
  for (const PlotAxisLabel& label : window.Plot().FindAxis(kTornadoPositionAxis)->labels)
    EXPECT_EQ(label.text.find("..."), std::string::npos);
  EXPECT_EQ(window.LabelFontSize(), 9);
}

}  // namespace
}  // namespace quel
