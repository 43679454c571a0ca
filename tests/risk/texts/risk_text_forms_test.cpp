/*
 * Checks how a distribution text such as "Triangle(1;2;3)" sets a risk's type, parameters and
 * points, and how a risk is written back as text. The fixture owns a plan with one task, and the
 * risks made by its helpers point to that plan; after a parse, tests read the messages and errors
 * the plan has collected. SetFromText is used for whole texts, ParseDistributionText for the name
 * alone, and FormatDistribution for the way back. One test loads other names into the string table
 * and has to clear them before it ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/risk/text_risk_plan.h"

namespace quel {

namespace {

// GoogleTest builds a new fixture for each test, so the plan's messages and errors start empty
// every time. Risks hold a pointer to the fixture's plan and must not outlive it.
class RiskTextFormsTest : public ::testing::Test {
 protected:
  RiskTextFormsTest() { task = plan.AddTask("A1000", "Design"); }

  // An assignment risk: plain numbers. A duration risk: "<n>d" texts.
  CRisk NumberRisk(int type = kRiskTypeTriangle) {
    CRisk risk(&plan, kRiskKindAssignment, type);
    risk.m_nTaskIndex = task;
    risk.m_nAssignmentIndex = 0;
    return risk;
  }
  CRisk DurationRisk(int type = kRiskTypeTriangle) {
    CRisk risk(&plan, kRiskKindDuration, type);
    risk.m_nTaskIndex = task;
    return risk;
  }
  // Copies the parameters, so that a snapshot taken before a parse can be compared with the state
  // after it.
  static std::vector<double> Params(const CRisk& risk) {
    return std::vector<double>(risk.m_dParam.begin(), risk.m_dParam.end());
  }

  TextRiskPlan plan;
  int task = -1;
};

// Upper and lower case, shortened names, and round or square brackets, even mixed as in
// "tri(1;2;3]", are all accepted. The risk starts as a switched-off normal distribution, so the
// parse has to change the type and also switch the risk on.
TEST_F(RiskTextFormsTest, NameSpellingsAllSetTheSameTriangle) {
  for (const char* text : {"Triangle(1;2;3)", "t(1;2;3)", "TRIANGLE[1;2;3]", "tri(1;2;3]"}) {
    SCOPED_TRACE(text);
    CRisk risk = NumberRisk(kRiskTypeNormal);
    risk.m_bRiskOn = 0;
    ASSERT_TRUE(SetFromText(risk, text, true));
    EXPECT_EQ(risk.m_nType, kRiskTypeTriangle);
    EXPECT_EQ(risk.m_bRiskOn, 1);
    EXPECT_EQ(risk.Param(kRiskParamMin), 1.0);
    EXPECT_EQ(risk.Param(kRiskParamMostLikely), 2.0);
    EXPECT_EQ(risk.Param(kRiskParamMax), 3.0);
  }
  EXPECT_TRUE(plan.messages.empty());
}

// One letter is enough except for T: "t" and "TRI" mean the triangle, and "trig" is needed to
// reach Trigen.
TEST_F(RiskTextFormsTest, FirstLetterChoosesTheType) {
  struct Case {
    const char* text;
    int type;
  };
  const Case cases[] = {{"b", kRiskTypeBetaPert},   {"c", kRiskTypeCumulative},      {"d", kRiskTypeDiscrete},
                        {"e", kRiskTypeEnhanced},   {"g", kRiskTypeGeneral},         {"l", kRiskTypeLognormal},
                        {"m", kRiskTypeModifiedBetaPert}, {"n", kRiskTypeNormal},    {"t", kRiskTypeTriangle},
                        {"trig", kRiskTypeTrigen},  {"Trigen", kRiskTypeTrigen},     {"TRI", kRiskTypeTriangle},
                        {"u", kRiskTypeUniform}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The starting type always differs from the expected one, so a parse that changes nothing
    // cannot pass.
    CRisk risk = NumberRisk(kRiskTypeEnhanced == c.type ? kRiskTypeTriangle : kRiskTypeEnhanced);
    ASSERT_TRUE(ParseDistributionText(risk, c.text));
    EXPECT_EQ(risk.m_nType, c.type);
  }
  // No text, an unknown letter, a bracket or a digit in first place is refused, and the type stays
  // as it was.
  for (const char* refused : {"", "X(1;2;3)", "(1;2;3)", "4(1;2)"}) {
    SCOPED_TRACE(refused);
    CRisk risk = NumberRisk(kRiskTypeUniform);
    EXPECT_FALSE(ParseDistributionText(risk, refused));
    EXPECT_EQ(risk.m_nType, kRiskTypeUniform);
  }
}

// The percent sign is optional: 10 and 5% are both read as plain percentages. They follow the
// three values, lower before upper, and Enhanced has the most likely percentage between them.
TEST_F(RiskTextFormsTest, TrigenAndEnhancedTakeTheirPercentages) {
  CRisk risk = NumberRisk();
  ASSERT_TRUE(SetFromText(risk, "Trig(1;2;3;10;90)", false));
  EXPECT_EQ(risk.m_nType, kRiskTypeTrigen);
  EXPECT_EQ(risk.Param(kRiskParamLowerPcent), 10.0);
  EXPECT_EQ(risk.Param(kRiskParamUpperPcent), 90.0);
  ASSERT_TRUE(SetFromText(risk, "Enhanced(1;2;3;5%;55%;95%)", false));
  EXPECT_EQ(risk.m_nType, kRiskTypeEnhanced);
  EXPECT_EQ(risk.Param(kRiskParamLowerPcent), 5.0);
  EXPECT_EQ(risk.Param(kRiskParamMostLikelyPcent), 55.0);
  EXPECT_EQ(risk.Param(kRiskParamUpperPcent), 95.0);
}

// The name is judged before anything is written, so a refusal leaves type, switch and parameters
// alone. It also shows no message, even though messages are asked for.
TEST_F(RiskTextFormsTest, UnknownNameIsRefusedAndChangesNothing) {
  CRisk risk = NumberRisk(kRiskTypeUniform);
  risk.m_bRiskOn = 0;
  const auto before = Params(risk);
  EXPECT_FALSE(SetFromText(risk, "X(1;2;3)", true));
  EXPECT_EQ(risk.m_nType, kRiskTypeUniform);
  EXPECT_EQ(risk.m_bRiskOn, 0);
  EXPECT_EQ(Params(risk), before);
  EXPECT_FALSE(SetFromText(risk, "", true));
  EXPECT_TRUE(plan.messages.empty());
}

// Type and switch are set before the parameters are counted. A text that is too short therefore
// returns false but leaves the new type, switched on, with the old parameters, and reports no
// error.
TEST_F(RiskTextFormsTest, TooFewParametersAreRefusedSilentlyKeepingTheNewType) {
  struct Case {
    const char* text;
    int type;
  };
  for (const Case& c : {Case{"Triangle(1;2)", kRiskTypeTriangle}, Case{"Normal(5)", kRiskTypeNormal},
                        Case{"Modified BetaPert(1;2;3)", kRiskTypeModifiedBetaPert},
                        Case{"Enhanced(1;2;3;4;5)", kRiskTypeEnhanced}, Case{"Uniform", kRiskTypeUniform}}) {
    SCOPED_TRACE(c.text);
    CRisk risk = NumberRisk(kRiskTypeBetaPert);
    // Min and mean are the first parameters of the types tried here. With 7 and 8 in them, a value
    // applied before the count check would show: "Normal(5)" would turn the 8 into 5.
    risk.SetParam(kRiskParamMin, 7);
    risk.SetParam(kRiskParamMean, 8);
    risk.m_bRiskOn = 0;
    const auto before = Params(risk);
    EXPECT_FALSE(SetFromText(risk, c.text, true));
    EXPECT_EQ(risk.m_nType, c.type);
    EXPECT_EQ(risk.m_bRiskOn, 1);
    EXPECT_EQ(Params(risk), before);
  }
  EXPECT_TRUE(plan.messages.empty());
  EXPECT_TRUE(plan.editErrors.empty());
}

TEST_F(RiskTextFormsTest, ExtraParametersAreIgnored) {
  CRisk risk = NumberRisk();
  ASSERT_TRUE(SetFromText(risk, "Triangle(1;2;3;4)", false));
  EXPECT_EQ(risk.Param(kRiskParamMin), 1.0);
  EXPECT_EQ(risk.Param(kRiskParamMostLikely), 2.0);
  EXPECT_EQ(risk.Param(kRiskParamMax), 3.0);
}

// After the two bounds come all positions and then all heights, paired by place: {0;5;10} and
// {0;100;0} make (0, 0), (5, 100) and (10, 0).
TEST_F(RiskTextFormsTest, GeneralMakesItsPoints) {
  CRisk risk = NumberRisk();
  ASSERT_TRUE(SetFromText(risk, "General(0;10;{0;5;10};{0;100;0})", true));
  EXPECT_EQ(risk.m_nType, kRiskTypeGeneral);
  EXPECT_EQ(risk.Param(kRiskParamMin), 0.0);
  EXPECT_EQ(risk.Param(kRiskParamMax), 10.0);
  const std::vector<CRiskPoints> expected = {{0, 0}, {5, 100}, {10, 0}};
  EXPECT_EQ(risk.m_lstPoints, expected);
}

// Types with points report an error where the others refuse silently. General needs points besides
// its bounds, Cumulative at least both bounds, and Discrete at least one pair; General and
// Discrete also refuse three positions with two heights.
TEST_F(RiskTextFormsTest, PointTextsWithTooFewOrUnpairedParametersAreInvalidFormulas) {
  for (const char* text : {"General(0;10)", "General(0;10;{1;2;3};{4;5})", "Discrete({1;2;3};{20;30})",
                           "Discrete()", "Cumulative(5)"}) {
    SCOPED_TRACE(text);
    CRisk risk = NumberRisk();
    risk.m_lstPoints = {{1, 2}};
    // Messages are cleared on each pass so that the count of 1 belongs to this text alone. The
    // edit errors keep growing over the loop, which is why only the last one is checked.
    plan.messages.clear();
    EXPECT_FALSE(SetFromText(risk, text, true));
    EXPECT_EQ(plan.editErrors.back(), 120);
    ASSERT_EQ(plan.messages.size(), 1u);
    EXPECT_EQ(plan.messages[0], "Invalid formula!");
    // The points stay as they were.
    EXPECT_EQ(risk.m_lstPoints, std::vector<CRiskPoints>({{1, 2}}));
  }
  // Without messages the error is still the last error, but nothing is shown.
  plan.messages.clear();
  CRisk risk = NumberRisk();
  EXPECT_FALSE(SetFromText(risk, "General(0;10)", false));
  EXPECT_TRUE(plan.messages.empty());
  EXPECT_EQ(plan.lastError, "Invalid formula!");
}

TEST_F(RiskTextFormsTest, CumulativeAndDiscretePoints) {
  CRisk cumulative = NumberRisk();
  cumulative.m_lstPoints = {{3, 3}};
  // Unlike General, Cumulative is complete with its bounds alone. The old point (3, 3) must then
  // go, or it would be mixed into the new curve.
  ASSERT_TRUE(SetFromText(cumulative, "Cumulative(0;10)", false));
  EXPECT_EQ(cumulative.m_nType, kRiskTypeCumulative);
  EXPECT_EQ(cumulative.Param(kRiskParamMin), 0.0);
  EXPECT_EQ(cumulative.Param(kRiskParamMax), 10.0);
  EXPECT_TRUE(cumulative.m_lstPoints.empty());
  // An odd count leaves the last parameter unused.
  ASSERT_TRUE(SetFromText(cumulative, "Cumulative(0;10;{5};{40%};99)", false));
  // Of the values 5, 40 and 99 after the bounds, the first two make one pair and the 99 is
  // dropped.
  EXPECT_EQ(cumulative.m_lstPoints, std::vector<CRiskPoints>({{5, 40}}));

  CRisk discrete = NumberRisk();
  // Discrete has no bounds, so the first half of its values are positions and the second half
  // their probabilities.
  ASSERT_TRUE(SetFromText(discrete, "Discrete({1;2;3};{20;30;50})", false));
  EXPECT_EQ(discrete.m_nType, kRiskTypeDiscrete);
  EXPECT_EQ(discrete.m_lstPoints, std::vector<CRiskPoints>({{1, 20}, {2, 30}, {3, 50}}));
}

// A true result does not mean that every value was taken. The -1d is refused with a message and
// the minimum stays 4, while 5d and 9d are still applied.
TEST_F(RiskTextFormsTest, RefusedValueKeepsItsOldValueWhileTheRestIsApplied) {
  CRisk risk = DurationRisk();
  risk.SetParam(kRiskParamMin, 4);
  EXPECT_TRUE(SetFromText(risk, "Triangle(-1d;5d;9d)", true));
  EXPECT_EQ(risk.Param(kRiskParamMin), 4.0);
  EXPECT_EQ(risk.Param(kRiskParamMostLikely), 5.0);
  EXPECT_EQ(risk.Param(kRiskParamMax), 9.0);
  ASSERT_EQ(plan.messages.size(), 1u);
  EXPECT_EQ(plan.messages[0], "Risk durations cannot be negative");
}

// Fixes the exact text of each type. Percent signs appear in Trigen, Enhanced and the second list
// of Cumulative, but not in the lists of General and Discrete.
TEST_F(RiskTextFormsTest, FormsOfEveryType) {
  struct Case {
    int type;
    const char* expected;
  };
  const Case cases[] = {
      {kRiskTypeTriangle, "Triangle(8;10;15)"},
      {kRiskTypeUniform, "Uniform(8;15)"},
      {kRiskTypeNormal, "Normal(100;15)"},
      {kRiskTypeBetaPert, "BetaPert(8;10;15)"},
      {kRiskTypeModifiedBetaPert, "Modified BetaPert(8;10;15;2.5)"},
      {kRiskTypeGeneral, "General(8;15;{9;12};{40;60})"},
      {kRiskTypeTrigen, "Trigen(8;10;15;10%;90%)"},
      {kRiskTypeLognormal, "Lognormal(100;15)"},
      {kRiskTypeCumulative, "Cumulative(8;15;{9;12};{40%;60%})"},
      {kRiskTypeDiscrete, "Discrete({9;12};{40;60})"},
      {kRiskTypeEnhanced, "Enhanced(8;10;15;10%;60%;90%)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    CRisk risk = NumberRisk(c.type);
    // The three percentages are not set here: the 10%, 60% and 90% in the expected texts are the
    // values a new risk starts with.
    risk.SetParam(kRiskParamMin, 8);
    risk.SetParam(kRiskParamMostLikely, 10);
    risk.SetParam(kRiskParamMax, 15);
    risk.SetParam(kRiskParamShape, 2.5);
    risk.SetParam(kRiskParamMean, 100);
    risk.SetParam(kRiskParamStdDeviation, 15);
    risk.m_lstPoints = {{9, 40}, {12, 60}};
    EXPECT_EQ(FormatDistribution(risk), c.expected);
    // With true the names are taken from the string table. No overlay is loaded here, so both
    // calls must give the same text.
    EXPECT_EQ(FormatDistribution(risk, true), c.expected);
  }
  // A type outside the known range gives a fixed text and an empty name instead of failing.
  CRisk odd = NumberRisk(42);
  EXPECT_EQ(FormatDistribution(odd), "undefined distribution");
  EXPECT_EQ(GetDistributionName(odd), "");
  EXPECT_EQ(DistributionTypeName(-1), "");
  EXPECT_EQ(DistributionTypeName(kRiskTypeModifiedBetaPert), "Modified BetaPert");
}

// Only values measured in time get the "d": the positions 0, 5 and 10 do, while the heights 0, 100
// and 0 stay plain numbers.
TEST_F(RiskTextFormsTest, DurationRisksWriteDurationTexts) {
  CRisk risk = DurationRisk();
  risk.SetParam(kRiskParamMin, 8);
  risk.SetParam(kRiskParamMostLikely, 10);
  risk.SetParam(kRiskParamMax, 15);
  EXPECT_EQ(FormatDistribution(risk), "Triangle(8d;10d;15d)");
  risk.m_nType = kRiskTypeGeneral;
  risk.m_lstPoints = {{0, 0}, {5, 100}, {10, 0}};
  EXPECT_EQ(FormatPoints(risk), "{0d;5d;10d};{0;100;0}");
}

// Writes each type as text, parses that into a fresh risk and compares, once with plain numbers
// and once with durations. A change to the writer or the parser alone, for example to a separator,
// breaks this test.
TEST_F(RiskTextFormsTest, EveryTypeSurvivesFormatAndParse) {
  for (const bool duration : {false, true}) {
    for (int type = 0; type < kRiskTypeCount; ++type) {
      SCOPED_TRACE(testing::Message() << "type " << type << (duration ? " duration" : " number"));
      CRisk source = duration ? DurationRisk(type) : NumberRisk(type);
      // Numbers with decimals and thousands (written "1,234.5") for plain
      // risks; whole sub-units for durations.
      const double scale = duration ? 1.0 : 1.5;
      source.SetParam(kRiskParamMin, 2 * scale);
      source.SetParam(kRiskParamMostLikely, 5 * scale);
      source.SetParam(kRiskParamMax, duration ? 1234 : 1234.5);
      source.SetParam(kRiskParamShape, 3.25);
      source.SetParam(kRiskParamMean, 1000 * scale);
      source.SetParam(kRiskParamStdDeviation, 20 * scale);
      source.SetParam(kRiskParamLowerPcent, 12.5);
      source.SetParam(kRiskParamMostLikelyPcent, 50);
      source.SetParam(kRiskParamUpperPcent, 87.5);
      source.m_lstPoints = {{3 * scale, 20}, {4 * scale, 35.5}, {5 * scale, 60}};
      const std::string text = FormatDistribution(source);

      CRisk copy = duration ? DurationRisk(kRiskTypeTriangle) : NumberRisk(kRiskTypeTriangle);
      // The copy must start with a type other than the one under test, so the triangle case starts
      // from Uniform.
      if (type == kRiskTypeTriangle) copy.m_nType = kRiskTypeUniform;
      copy.m_bRiskOn = 0;
      ASSERT_TRUE(SetFromText(copy, text, true)) << text;
      EXPECT_EQ(copy.m_nType, type) << text;
      EXPECT_EQ(copy.m_bRiskOn, 1);
      EXPECT_EQ(FormatDistribution(copy), text);
      double a = 0;
      double b = 0;
      // Both the return value and the number written to the argument have to agree between copy
      // and source.
      EXPECT_EQ(copy.GetMinimum(a), source.GetMinimum(b));
      EXPECT_EQ(a, b);
      EXPECT_EQ(copy.GetMaximum(a), source.GetMaximum(b));
      EXPECT_EQ(a, b);
      // The source has three points for every type, but only these three types write them, so for
      // the others the copy has to stay without points.
      if (type == kRiskTypeGeneral || type == kRiskTypeCumulative || type == kRiskTypeDiscrete)
        EXPECT_EQ(copy.m_lstPoints, source.m_lstPoints);
      else
        EXPECT_TRUE(copy.m_lstPoints.empty());
    }
  }
  EXPECT_TRUE(plan.messages.empty());
}

TEST_F(RiskTextFormsTest, LocalisedNamesComeFromTheStringTable) {
  // The process id in the name keeps test runs at the same time from sharing one file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("risk_names_overlay_" + std::to_string(::getpid()) + ".tsv");
  {
    // The inner block closes the stream, so the text is on disk before the overlay is loaded.
    std::ofstream out(file);
    // One table entry holds all eleven names, separated by "#".
    out << "7541\tDreieck#Gleichverteilung#Normal#BetaPert#Modifizierte BetaPert#Allgemein#Trigen#Lognormal#"
           "Kumulativ#Diskret#Erweitert\n";
  }
  std::string error;
  ASSERT_TRUE(LoadStringOverlay(file, error)) << error;
  CRisk risk = NumberRisk();
  struct Case {
    const char* text;
    int type;
  };
  // The first letter decides in a fixed order, so "Diskret" reads as the
  // triangle's "Dreieck" (both begin with D) and "Erweitert" as Enhanced.
  for (const Case& c : {Case{"dreieck", kRiskTypeTriangle}, Case{"Allgemein", kRiskTypeGeneral},
                        Case{"Kumulativ", kRiskTypeCumulative}, Case{"Diskret", kRiskTypeTriangle},
                        Case{"TRIGEN", kRiskTypeTrigen}, Case{"Gleich", kRiskTypeUniform},
                        Case{"Erweitert", kRiskTypeEnhanced}}) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(ParseDistributionText(risk, c.text, true));
    EXPECT_EQ(risk.m_nType, c.type);
  }
  // None of the loaded names begins with U, so the English name is refused while localised names
  // are asked for.
  EXPECT_FALSE(ParseDistributionText(risk, "Uniform", true));
  risk.m_nType = kRiskTypeCumulative;
  risk.SetParam(kRiskParamMin, 0);
  risk.SetParam(kRiskParamMax, 10);
  risk.m_lstPoints.clear();
  // Empty point lists are still written as "{};{}". The flag alone chooses the language: false
  // gives the English name even with the overlay loaded.
  EXPECT_EQ(FormatDistribution(risk, true), "Kumulativ(0;10;{};{})");
  EXPECT_EQ(FormatDistribution(risk, false), "Cumulative(0;10;{};{})");
  // The overlay does not belong to the fixture. If it stayed loaded, later tests asking for
  // localised names would get the German ones.
  ClearStringOverlay();
  std::filesystem::remove(file);
}

}  // namespace

}  // namespace quel
