/*
 * Pins down which values a CRisk accepts, reports and prints for its type and kind. Most risks
 * here come from a FixtureRiskPlan, which also stands for the surrounding project: it collects
 * message texts, holds the task, assignment and sub-resource figures, and counts change routines.
 * Tests set a value as a number or as text, then read the stored parameter, the formatted text and
 * the plan. The type decides which parameters exist, while the kind decides how values are read
 * and which plan element a most likely value or mean may reach.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/resource_strings.h"
#include "risk/risk.h"
#include "tests/risk/fixture_risk_plan.h"

namespace quel {

namespace {

// GoogleTest builds a new fixture object for each test, so messages, links and counters changed on
// the plan start afresh in the next one.
class RiskValuesTest : public ::testing::Test {
 protected:
  FixtureRiskPlan plan;
};

TEST_F(RiskValuesTest, GettersByType) {
  // Which of minimum, most likely, maximum each type reports.
  const bool minMax[] = {true, true, false, true, true, true, true, false, true, true, true};
  const bool mostLikely[] = {true, false, false, true, true, false, true, false, false, false, true};
  // Both tables are indexed by type number and hold 11 entries, so a larger kRiskTypeCount would
  // read past their end until rows are added.
  for (int type = 0; type < kRiskTypeCount; ++type) {
    SCOPED_TRACE(type);
    CRisk risk = plan.MakeRisk(kRiskKindAssignment, type);
    risk.SetParam(kRiskParamMin, 1);
    risk.SetParam(kRiskParamMostLikely, 2);
    risk.SetParam(kRiskParamMax, 3);
    risk.m_lstPoints = {{4.0, 50.0}, {6.0, 50.0}};
    double value = -1;
    EXPECT_EQ(risk.GetMinimum(value), minMax[type]);
    EXPECT_EQ(risk.GetMaximum(value), minMax[type]);
    EXPECT_EQ(risk.GetMostLikely(value), mostLikely[type]);
    // These four getters return true whatever the type, so their result does not tell whether the
    // type uses the value; the emptiness of the formatted texts below does.
    EXPECT_TRUE(risk.GetShape(value));
    EXPECT_TRUE(risk.GetLowerPcent(value));
    EXPECT_TRUE(risk.GetStdDeviation(value));
    EXPECT_TRUE(risk.GetMean(value));
    EXPECT_EQ(risk.FormatMinimum().empty(), !minMax[type]);
    EXPECT_EQ(risk.FormatMostLikely().empty(), !mostLikely[type]);
    // Deviation text appears exactly where minimum and maximum are missing, which in the table is
    // types 2 and 7.
    EXPECT_EQ(risk.FormatStdDeviation().empty(), minMax[type]);
    EXPECT_EQ(risk.FormatShape().empty(), type != kRiskTypeModifiedBetaPert);
    EXPECT_EQ(risk.FormatLowerPcent().empty(), type != kRiskTypeTrigen && type != kRiskTypeEnhanced);
    EXPECT_EQ(risk.FormatMostLikelyPcent().empty(), type != kRiskTypeEnhanced);
  }
}

TEST_F(RiskValuesTest, DiscreteMinimumAndMaximumComeFromThePoints) {
  CRisk risk = plan.MakeRisk(kRiskKindAssignment, kRiskTypeDiscrete);
  double min = 0;
  double max = 0;
  ASSERT_TRUE(risk.GetMinimum(min));
  ASSERT_TRUE(risk.GetMaximum(max));
  // With no points both getters still succeed, leaving the largest double as minimum and 0 as
  // maximum, so a caller cannot detect an empty list from the return value.
  EXPECT_EQ(min, std::numeric_limits<double>::max());
  EXPECT_EQ(max, 0.0);
  risk.m_lstPoints = {{8.0, 50.0}, {3.0, 50.0}};
  risk.GetMinimum(min);
  risk.GetMaximum(max);
  EXPECT_EQ(min, 3.0);
  EXPECT_EQ(max, 8.0);
  EXPECT_EQ(risk.GetPlotMinimum(), 3.0);
  EXPECT_EQ(risk.GetPlotMaximum(), 8.0);
  // Points all below 0: the largest point, not 0.
  risk.m_lstPoints = {{-8.0, 50.0}, {-3.0, 50.0}};
  risk.GetMaximum(max);
  EXPECT_EQ(max, -3.0);
  EXPECT_EQ(risk.GetLargestPointPercent(), 50.0);
}

// The two types are not alike: Normal refuses both limits, while Lognormal refuses the minimum but
// stores a maximum. A refused setter returns false and leaves the parameters as they were.
TEST_F(RiskValuesTest, MinimumOnNormalIsRefusedAndMaximumOnLognormalStored) {
  CRisk normal = plan.MakeRisk(kRiskKindAssignment, kRiskTypeNormal);
  const auto before = normal.m_dParam;
  EXPECT_FALSE(normal.SetMinimum(5.0));
  EXPECT_FALSE(normal.SetMaximum(5.0));
  EXPECT_FALSE(normal.SetShape(2.0));
  EXPECT_EQ(normal.m_dParam, before);
  CRisk lognormal = plan.MakeRisk(kRiskKindAssignment, kRiskTypeLognormal);
  EXPECT_FALSE(lognormal.SetMinimum(5.0));
  EXPECT_TRUE(lognormal.SetMaximum(5.0));
  EXPECT_EQ(lognormal.Param(kRiskParamMax), 5.0);
}

TEST_F(RiskValuesTest, MeanAndDeviationOnlyForNormalAndLognormal) {
  CRisk triangle = plan.MakeRisk(kRiskKindAssignment, kRiskTypeTriangle);
  EXPECT_FALSE(triangle.SetMean(3.0));
  EXPECT_FALSE(triangle.SetStdDeviation(3.0));
  double value = -1;
  // The value starts at -1, so reading 0 proves the getter wrote it even though a triangle has no
  // mean.
  triangle.GetMean(value);
  EXPECT_EQ(value, 0.0);
  CRisk normal = plan.MakeRisk(kRiskKindAssignment, kRiskTypeNormal);
  EXPECT_TRUE(normal.SetMean(12.5));
  EXPECT_TRUE(normal.SetStdDeviation(2.25));
  normal.GetMean(value);
  EXPECT_EQ(value, 12.5);
  normal.GetStdDeviation(value);
  EXPECT_EQ(value, 2.25);
  // The plot range is the mean plus and minus three deviations: 3 * 2.25 = 6.75, giving 5.75 to
  // 19.25.
  EXPECT_EQ(normal.GetPlotMinimum(), 12.5 - 6.75);
  EXPECT_EQ(normal.GetPlotMaximum(), 12.5 + 6.75);
}

TEST_F(RiskValuesTest, NegativeShapeIsStoredAsZero) {
  CRisk risk = plan.MakeRisk(kRiskKindAssignment, kRiskTypeModifiedBetaPert);
  EXPECT_TRUE(risk.SetShape(-2.0));
  EXPECT_EQ(risk.Param(kRiskParamShape), 0.0);
  EXPECT_TRUE(plan.messages.empty());
  // A negative shape is corrected rather than refused, so the call succeeds; passing true adds a
  // message, which the numeric setter above does not give.
  EXPECT_TRUE(risk.SetShapeText("-3", true));
  EXPECT_EQ(risk.Param(kRiskParamShape), 0.0);
  ASSERT_EQ(plan.messages.size(), 1u);
  EXPECT_EQ(plan.messages[0], "Gamma value cannot be negative!");
  EXPECT_TRUE(risk.SetShape(2.5));
  EXPECT_EQ(risk.Param(kRiskParamShape), 2.5);
  EXPECT_EQ(risk.FormatShape(), "2.5");
  EXPECT_EQ(risk.FormatShape(1000, 2), "2.50");
}

TEST_F(RiskValuesTest, RefusedDurationTextKeepsTheValue) {
  CRisk risk = plan.MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
  risk.SetParam(kRiskParamMin, 4.0);
  EXPECT_FALSE(risk.SetMinimumText("-5d", false));
  EXPECT_TRUE(plan.messages.empty());
  // Unreadable text gets the same message as a negative duration, and the earlier 4.0 survives
  // both.
  EXPECT_FALSE(risk.SetMinimumText("abc", true));
  ASSERT_EQ(plan.messages.size(), 1u);
  EXPECT_EQ(plan.messages[0], "Risk durations cannot be negative");
  EXPECT_EQ(risk.Param(kRiskParamMin), 4.0);
  // A missing point is refused without a message, even with messages asked for and a readable
  // text.
  EXPECT_FALSE(risk.SetPointValueText(nullptr, "3d", true));
  EXPECT_EQ(plan.messages.size(), 1u);
  EXPECT_TRUE(risk.SetMinimumText("7d", true));
  EXPECT_EQ(risk.Param(kRiskParamMin), 7.0);
}

TEST_F(RiskValuesTest, DurationValuesAreWholeSubUnits) {
  CRisk risk = plan.MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
  // Fractions of a duration are cut off, not rounded: 10.7 is stored as 10, and 12.9 prints as
  // 12d.
  EXPECT_TRUE(risk.SetMinimum(10.7));
  EXPECT_EQ(risk.Param(kRiskParamMin), 10.0);
  EXPECT_EQ(risk.FormatMinimum(), "10d");
  EXPECT_EQ(risk.FormatValue(12.9, false), "12d");
  EXPECT_EQ(risk.TextToValue("12d", false), 12.0);
  EXPECT_EQ(risk.TextToValue("3 weeks", false), 3.0);  // refused: whole days
}

TEST_F(RiskValuesTest, OtherKindsUsePlanNumbers) {
  CRisk risk = plan.MakeRisk(kRiskKindAssignment, kRiskTypeTriangle);
  EXPECT_TRUE(risk.SetMaximum(1234.5));
  EXPECT_EQ(risk.Param(kRiskParamMax), 1234.5);
  EXPECT_EQ(risk.FormatMaximum(), "1,234.5");
  // Here the decimals shrink as the number grows: none for 1234.6, two for 12.345, three for 0.5.
  // No thousands separator is written, unlike in FormatMaximum above.
  EXPECT_EQ(risk.FormatValue(1234.6, false), "1235");
  EXPECT_EQ(risk.FormatValue(12.345, false), "12.35");
  EXPECT_EQ(risk.FormatValue(0.5, false), "0.500");
  // Parentheses mark a negative number, so (2.5) is read as -2.5.
  EXPECT_TRUE(risk.SetMinimumText("(2.5)", false));
  EXPECT_EQ(risk.Param(kRiskParamMin), -2.5);
  // Values pass through their decimal text: six decimals at most.
  EXPECT_TRUE(risk.SetMostLikely(1.23456789));
  EXPECT_EQ(risk.Param(kRiskParamMostLikely), 1.234568);
}

TEST_F(RiskValuesTest, PercentagesOnlyWhereTheTypeHasThem) {
  struct Case {
    int type;
    bool lowerUpper;
    bool mostLikelyPcent;
  };
  for (const Case& c : {Case{kRiskTypeTrigen, true, false}, Case{kRiskTypeEnhanced, true, true},
                        Case{kRiskTypeTriangle, false, false}}) {
    SCOPED_TRACE(c.type);
    CRisk risk = plan.MakeRisk(kRiskKindAssignment, c.type);
    EXPECT_EQ(risk.SetLowerPcent(5), c.lowerUpper);
    EXPECT_EQ(risk.SetUpperPcent(95), c.lowerUpper);
    EXPECT_EQ(risk.SetMostLikelyPcent(150), c.mostLikelyPcent);  // no range check
    // Where a setter is refused, the parameter keeps the value the new risk came with: 10, 90 and
    // 60.
    EXPECT_EQ(risk.Param(kRiskParamLowerPcent), c.lowerUpper ? 5.0 : 10.0);
    EXPECT_EQ(risk.Param(kRiskParamUpperPcent), c.lowerUpper ? 95.0 : 90.0);
    EXPECT_EQ(risk.Param(kRiskParamMostLikelyPcent), c.mostLikelyPcent ? 150.0 : 60.0);
  }
}

TEST_F(RiskValuesTest, PointTexts) {
  CRisk risk = plan.MakeRisk(kRiskKindAssignment, kRiskTypeCumulative);
  risk.m_lstPoints.emplace_back(5.0, 40.0);
  // Taken after the point is added, because growing the list may move its elements and leave an
  // earlier pointer dangling.
  CRiskPoints* point = &risk.m_lstPoints[0];
  EXPECT_EQ(risk.FormatPointValue(point), "5");
  EXPECT_EQ(risk.FormatPointPercent(point), "40");
  EXPECT_EQ(risk.FormatPointValue(nullptr), "error");
  EXPECT_EQ(risk.FormatPointPercent(nullptr), "error");
  EXPECT_TRUE(risk.SetPointValueText(point, "6.5", false));
  // The percent sign is accepted on input, though FormatPointPercent writes none.
  EXPECT_TRUE(risk.SetPointPercentText(point, "45%"));
  EXPECT_EQ(*point, CRiskPoints(6.5, 45.0));
  EXPECT_FALSE(risk.SetPointPercentText(nullptr, "1"));
}

TEST_F(RiskValuesTest, MostLikelyUpdatesTheElementOnlyWhenLinked) {
  CRisk risk = plan.MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
  EXPECT_TRUE(risk.SetMostLikely(12.0));
  EXPECT_EQ(plan.remainingDuration, 10);
  EXPECT_EQ(plan.changeRoutines, 0);
  // Entry 0 links durations; the assignment test below uses entry 1.
  plan.linkedMostLikely[0] = true;
  EXPECT_TRUE(risk.SetMostLikelyText("12d", false));
  EXPECT_EQ(plan.remainingDuration, 12);
  EXPECT_EQ(plan.changeRoutines, 1);
  EXPECT_EQ(risk.GetDeterministicValue(), 12.0);
  EXPECT_EQ(risk.FormatDeterministicValue(), "12d");
  // The element is gone: the risk changes, the plan does not.
  plan.taskPresent = false;
  EXPECT_TRUE(risk.SetMostLikely(14.0));
  EXPECT_EQ(risk.Param(kRiskParamMostLikely), 14.0);
  EXPECT_EQ(plan.remainingDuration, 12);
  EXPECT_EQ(plan.changeRoutines, 1);
  // The deterministic value is read from the plan's element, not from the risk, so it is 0 here
  // although the most likely value is 14.
  EXPECT_EQ(risk.GetDeterministicValue(), 0.0);
}

TEST_F(RiskValuesTest, MostLikelyUpdatesAssignmentAndSubResource) {
  plan.linkedMostLikely[1] = true;
  CRisk assignment = plan.MakeRisk(kRiskKindAssignment, kRiskTypeTriangle);
  EXPECT_TRUE(assignment.SetMostLikely(9.5));
  EXPECT_EQ(plan.assignmentQuantity, 9.5);
  CRisk subResource = plan.MakeRisk(kRiskKindSubResource, kRiskTypeTriangle);
  EXPECT_TRUE(subResource.SetMostLikely(4.0));
  EXPECT_EQ(plan.subResourceAmount, 3.0);  // its option is off
  // Only the linked assignment ran a change routine; the sub-resource neither changed nor added to
  // the count.
  EXPECT_EQ(plan.changeRoutines, 1);
}

TEST_F(RiskValuesTest, MeanSetsTheElementWhenTheProfileAsks) {
  CRisk risk = plan.MakeRisk(kRiskKindAssignment, kRiskTypeNormal);
  EXPECT_TRUE(risk.SetMean(6.0));
  EXPECT_EQ(plan.assignmentQuantity, 8.0);
  plan.profile.updateMostLikely = 1;
  EXPECT_TRUE(risk.SetMean(6.0));
  EXPECT_EQ(plan.assignmentQuantity, 6.0);
  // Unlike a linked most likely value, a mean changes the assignment without running a change
  // routine.
  EXPECT_EQ(plan.changeRoutines, 0);
  CRisk duration = plan.MakeRisk(kRiskKindDuration, kRiskTypeNormal);
  EXPECT_TRUE(duration.SetMean(6.0));
  // With the same profile setting, a duration risk's mean leaves the task's remaining duration
  // alone.
  EXPECT_EQ(plan.remainingDuration, 10);
}

TEST_F(RiskValuesTest, DeterministicValueByKind) {
  EXPECT_EQ(plan.MakeRisk(kRiskKindDuration, 0).GetDeterministicValue(), 10.0);
  EXPECT_EQ(plan.MakeRisk(kRiskKindAssignment, 0).GetDeterministicValue(), 8.0);
  EXPECT_EQ(plan.MakeRisk(kRiskKindSubResource, 0).GetDeterministicValue(), 3.0);
  // An existence risk has no figure to report and gives 0, as does a risk made without a plan.
  EXPECT_EQ(plan.MakeRisk(kRiskKindExistence, 0).GetDeterministicValue(), 0.0);
  EXPECT_EQ(CRisk().GetDeterministicValue(), 0.0);
}

TEST_F(RiskValuesTest, ExistenceText) {
  CRisk risk = plan.MakeRisk(kRiskKindExistence, 0);
  risk.m_lstTaskExist.emplace_back(0, 37.5);
  EXPECT_EQ(risk.FormatExistenceProbability(), "37.5");
}

TEST_F(RiskValuesTest, RiskWithoutPlanStillReadsNumbers) {
  CRisk risk;
  // The kind is set by hand as no plan supplies it; storing and printing a number must work
  // without one.
  risk.m_nKind = kRiskKindAssignment;
  EXPECT_TRUE(risk.SetMaximum(2.5));
  EXPECT_EQ(risk.Param(kRiskParamMax), 2.5);
  EXPECT_EQ(risk.FormatMaximum(), "2.5");
}

}  // namespace

}  // namespace quel
