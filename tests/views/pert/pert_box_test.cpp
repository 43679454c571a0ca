#include <gtest/gtest.h>

#include <string>

#include "platform/drawing/text_measurer.h"
#include "views/pert/pert_box_style.h"
#include "views/pert/pert_box_text.h"

namespace quel {
namespace {

TEST(PertBoxStyleIndex, ByTypeProgressAndCriticality) {
  struct Case {
    int type;
    bool started;
    bool finished;
    bool inProgressStyles;
    int criticality;
    int style;
  };
  const Case cases[] = {
      {0, false, false, true, 0, 1},    // Normal, Non-Critical
      {0, false, false, true, 1, 2},    // Normal, Critical
      {0, false, false, true, 2, 3},    // Normal, Very Critical
      {0, true, true, true, 2, 0},      // finished: Normal, Complete
      {0, true, false, true, 2, 4},     // Normal, In Progress
      {0, true, false, false, 1, 2},    // without the in-progress styles
      {1, false, false, true, 2, 8},    // Summary, Very Critical
      {1, true, false, true, 0, 9},     // Summary, In Progress
      {2, true, false, true, 0, 11},    // a started milestone stays Complete
      {5, false, false, true, 1, 13},   // finish milestones as start milestones
      {3, false, false, true, 2, 16},   // Monitor: no criticality styles
      {3, true, false, true, 0, 17},    // Monitor In Progress
      {4, false, false, true, 1, 19},   // Hammock
      {4, true, false, true, 1, 20},    // Hammock, In Progress
      {4, true, true, true, 1, 18},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PertBoxStyleIndex(c.type, c.started, c.finished, c.inProgressStyles, c.criticality), c.style)
        << "type " << c.type << " started " << c.started << " finished " << c.finished << " criticality "
        << c.criticality;
}

TEST(FitTwoLines, LimitIsNinetyFivePercentInSinglePrecision) {
  EXPECT_EQ(FitTwoLinesLimit(20), 18);
  EXPECT_EQ(FitTwoLinesLimit(100), 94);
  EXPECT_EQ(FitTwoLinesLimit(140), 132);
}

TEST(FitTwoLines, SplitsAtSpacesAndCutsTheSecondLine) {
  const FixedTextMeasurer measurer(10, 16);  // limit 94 of 100: nine characters
  const LOGFONT font{};
  struct Case {
    std::string text;
    int lines;
    std::string first;
    std::string second;
  };
  const Case cases[] = {
      {"Short one", 1, "Short one", ""},
      // The first space past half the text's width ends the first line.
      {"Abcdefg hijkl", 2, "Abcdefg ", "hijkl"},
      {"Ab cdefg hijkl", 2, "Ab cdefg ", "hijkl"},
      // Else the last space before the limit.
      {"Lay the foundation", 2, "Lay the ", "foundatio"},
      {"Ab cdefghijklmnop", 2, "Ab ", "cdefghijk"},
      // No space after the first character: cut after the first character
      // past the limit, which stays on the first line.
      {"Abcdefghijklmnop", 2, "Abcdefghij", "klmnop"},
      {" Abcdefghijklmnop", 2, " Abcdefghi", "jklmnop"},
  };
  for (const Case& c : cases) {
    const TwoLineFit fit = FitTwoLines(measurer, font, c.text, 100);
    EXPECT_EQ(fit.lineCount, c.lines) << c.text;
    EXPECT_EQ(fit.first, c.first) << c.text;
    EXPECT_EQ(fit.second, c.second) << c.text;
  }
}

TEST(HiddenLinkLabel, IdsWithKindAndLag) {
  struct Case {
    int kind;
    bool percentage;
    std::string lag;
    std::string label;
  };
  const Case cases[] = {
      {2, false, "", "A10"},             // plain FS: the ID alone
      {0, false, "2d", "A10[ss,2d]"},
      {1, false, "", "A10[sf]"},
      {3, true, "50%", "A10[ff,50%]"},
      {2, false, "3d", "A10[,3d]"},
      {2, true, "", "A10[]"},            // a percentage lag of 0
  };
  for (const Case& c : cases) {
    std::string label;
    AppendHiddenLinkText(label, "A10", c.kind, c.percentage, c.lag);
    EXPECT_EQ(label, c.label) << c.kind;
  }
  std::string label = "A1";
  AppendHiddenLinkText(label, "B2", 0, false, "");
  AppendHiddenLinkText(label, "C3", 2, false, "");
  EXPECT_EQ(label, "A1,B2[ss],C3");
}

}  // namespace
}  // namespace quel
