/*
 * Checks the statistics grid, its painter, and the font description shown for its format settings.
 * Rows go in through AddRow, which sorts them into headings, merged rows and plain rows and works
 * out the height of wrapped labels. A fake measurer with fixed character widths stands behind the
 * grid, so the expected line counts can be worked out by hand. Column widths are set before the
 * rows that depend on them are added.
 */
#include "outputs/common/risk_stat_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "outputs/common/risk_stat_format.h"
#include "outputs/common/risk_stat_grid_painter.h"

namespace quel {
namespace {

// Characters 10 units wide (20 in bold), lines 12 high.
class FakeMeasurer final : public TextMeasurer {
 public:
  // The width counts bytes, so the sample texts have to stay ASCII. The limit of 700 is the weight
  // a heading's font carries.
  int TextWidth(const LOGFONT& font, std::string_view text) const override {
    return static_cast<int>(text.size()) * (font.lfWeight >= 700 ? 20 : 10);
  }
  FontMetrics Metrics(const LOGFONT&) const override { return {12, 10, 2}; }
};

constexpr int kLineHeight = 12;

int RowHeightOfLines(int lines) { return lines * kLineHeight + 2 * kRiskStatRowMargin; }

class RiskStatGridTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the measurer exists before the grid is given it.
  FakeMeasurer measurer;
  CGridRiskStat grid{measurer};
};

TEST_F(RiskStatGridTest, HeadingAfterTwoRowsIsOneShadedBoldCell) {
  grid.AddRow("Minimum:", "1", false, false);
  grid.AddRow("Maximum:", "9", false, false);
  // AddRow returns the new row's index, 2 after two rows, and a heading drops the value passed
  // with it.
  EXPECT_EQ(grid.AddRow("Statistics", "ignored", true, false), 2);
  const RiskStatRow& heading = grid.GetRow(2);
  EXPECT_TRUE(heading.heading);
  EXPECT_TRUE(heading.merged);
  EXPECT_EQ(heading.label, "Statistics");
  EXPECT_EQ(heading.value, "");
  EXPECT_EQ(heading.background, MakeRgb(196, 217, 253));
  EXPECT_EQ(grid.RowFont(heading).lfWeight, 700);
  EXPECT_EQ(grid.GetRow(0).background, MakeRgb(255, 255, 255));
  EXPECT_FALSE(grid.GetRow(0).merged);
}

TEST_F(RiskStatGridTest, RowWithoutValueSpansBothColumns) {
  grid.AddRow("No Risk Data available for this task.", "", false, false);
  EXPECT_TRUE(grid.GetRow(0).merged);
  EXPECT_FALSE(grid.GetRow(0).heading);
}

TEST_F(RiskStatGridTest, TextJoinsCellsByTabAndEndsRowsWithCrLf) {
  grid.AddRow("H", "", true, false);
  grid.AddRow("L", "V", false, false);
  // A merged row still writes its tab before the empty second cell, so the text keeps two columns
  // throughout.
  EXPECT_EQ(grid.GetText(), "H\t\r\nL\tV\r\n");
  grid.SetRowCount(0);
  EXPECT_EQ(grid.GetText(), "");
  EXPECT_EQ(grid.GetRowCount(), 0);
}

TEST_F(RiskStatGridTest, WrappedLabelsTakeAsManyLinesAsTheirWidthNeeds) {
  struct Case {
    const char* name;
    int column0;
    int column1;
    std::string label;
    std::string value;
    bool heading;
    int lines;
  };
  // A column of 125 leaves 100 units, ten plain characters, so 21 characters need three lines.
  // Columns of 25 and 10 leave no room at all, and the label stays on one line. A merged row has
  // 100 + 25 - 25 = 100 units: 20 plain characters take 200 and need two lines, as do 10 bold
  // ones.
  const std::vector<Case> cases = {
      // 3 x (125 - 25) = 300 units = 30 characters.
      {"three times the room", 125, 80, std::string(30, 'x'), "v", false, 3},
      {"a little over twice", 125, 80, std::string(21, 'x'), "v", false, 3},
      {"fits", 125, 80, std::string(10, 'x'), "v", false, 1},
      {"column of 25", 25, 80, std::string(30, 'x'), "v", false, 1},
      {"column of 10", 10, 80, std::string(30, 'x'), "v", false, 1},
      {"merged row uses both columns", 100, 25, std::string(20, 'x'), "", false, 2},
      {"bold heading is wider", 100, 25, std::string(10, 'x'), "", true, 2},
      {"empty label", 125, 80, "", "v", false, 1},
  };
  for (const Case& c : cases) {
    CGridRiskStat fresh(measurer);
    fresh.SetColumnWidth(0, c.column0);
    fresh.SetColumnWidth(1, c.column1);
    // The last argument turns wrapping on. The grid is new for each case, so the row under test is
    // at index 0.
    fresh.AddRow(c.label, c.value, c.heading, true);
    EXPECT_EQ(fresh.GetRow(0).lines, c.lines) << c.name;
    EXPECT_EQ(fresh.GetRow(0).height, RowHeightOfLines(c.lines)) << c.name;
  }
  grid.SetColumnWidth(0, 50);
  // Forty characters need 400 units and the column has 50, yet the row keeps one line because
  // wrapping is off.
  grid.AddRow(std::string(40, 'x'), "v", false, false);
  EXPECT_EQ(grid.GetRow(0).lines, 1);  // only wrapped rows grow
}

TEST_F(RiskStatGridTest, PainterDrawsEveryRowInsideTheArea) {
  grid.SetColumnWidth(0, 100);
  grid.SetColumnWidth(1, 100);
  grid.AddRow("Statistics", "", true, false);
  grid.AddRow("Mean:", "12", false, false);
  RecordingCanvas canvas(measurer);
  PaintRiskStatGrid(canvas, grid, {10, 20, 210, 220});
  std::vector<std::string> texts;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::text) texts.push_back(command.text);
  // The heading's empty value produces no text command, so two rows give three texts.
  EXPECT_EQ(texts, (std::vector<std::string>{"Statistics", "Mean:", "12"}));
  // A depth of 0 means that each clip the painter set was also taken back.
  EXPECT_EQ(canvas.ClipDepth(), 0u);
}

TEST(RiskStatFormatTest, DescriptionAndFontButtonFollowTheAutomaticFont) {
  CRiskStatFormatState state;
  state.gridFont.lfFaceName = "Arial";
  state.gridFont.lfHeight = -13;
  EXPECT_FALSE(state.IsSetFontEnabled());
  EXPECT_EQ(state.FontDescription(96), "");
  state.autoGridFont = false;
  EXPECT_TRUE(state.IsSetFontEnabled());
  // The height of -13 is 13 pixels, and 13 x 72 / 96 = 9.75 is shown as 10 points. Below, 16
  // pixels give 12 points at 96 dots an inch and 9.6, shown as 10, at 120.
  EXPECT_EQ(state.FontDescription(96), "Arial, 10 Point.");
  LOGFONT chosen;
  chosen.lfFaceName = "Liberation Serif";
  chosen.lfHeight = -16;
  state.ChooseGridFont(chosen);
  EXPECT_EQ(state.FontDescription(96), "Liberation Serif, 12 Point.");
  EXPECT_EQ(state.FontDescription(120), "Liberation Serif, 10 Point.");
  // Automatic mode blanks the description but leaves the chosen font stored, so switching it off
  // brings that font back.
  state.autoGridFont = true;
  EXPECT_EQ(state.FontDescription(96), "");
  state.autoGridFont = false;
  EXPECT_EQ(state.FontDescription(96), "Liberation Serif, 12 Point.");  // the last chosen font
}

}  // namespace
}  // namespace quel
