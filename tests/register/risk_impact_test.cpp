// Impacts of register risks on plan tasks: shapes, means, cell texts, the
// `TaskImpact` element and the older line.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/qualitative_risk.h"
#include "register/risk_impact.h"
#include "tests/register/register_risk_fixture.h"

namespace quel {
namespace {

// Checks a single impact on a task: which of its minimum, likely and maximum values count for each
// shape, how texts typed in cells become durations and costs, and how the impact passes through
// XML and the older tab-separated line. MakeImpact builds impacts that know their task only by ID,
// so a test that needs the task's duration or description must add the task to the plan first. The
// context's percent switch changes how the same text is read.
class RiskImpactTest : public RegisterRiskTest {
 protected:
  CRiskImpact MakeImpact(const std::string& taskId, int shape) {
    CTask task;
    task.ID = taskId;
    return CRiskImpact(&risk_, task, shape);
  }
  // The durations are in the plan's sub-units, not in days, and the task ID is fixed, as these
  // tests do not look the task up.
  CRiskImpact MakeDurations(int shape, int min, int likely, int max) {
    CRiskImpact impact = MakeImpact("A", shape);
    impact.DurMin = min;
    impact.DurLikely = likely;
    impact.DurMax = max;
    return impact;
  }
  // Writes the impact into a fresh element and reads it back.
  CRiskImpact RoundTrip(const CRiskImpact& impact) {
    CXmlDocumentWrapper xml;
    xml.LoadXml("<TaskImpact/>");
    CXmlNodeWrapper element = xml.GetRoot();
    impact.WriteXml(element, Doc());
    return CRiskImpact(element, &risk_);
  }
  // Impacts keep a pointer to this risk as their owner, so it has to outlive them.
  CQualitativeRisk risk_{context_};
};

struct NoDurationCase {
  int shape;
  int min, likely, max;
  bool none;
};

// Triangle and BetaPert count all three values, uniform ignores the likely one, and a single value
// looks at nothing else. Thus uniform 0/7/0 has no impact, and neither has single 4/0/4. Shape
// none has no impact whatever its values, while the unknown shape 9 is not reported as without
// impact even when all are zero.
TEST_F(RiskImpactTest, NoDurationImpactFollowsTheValuesTheShapeUses) {
  const NoDurationCase cases[] = {
      {kShapeTriangle, 0, 0, 0, true},    {kShapeTriangle, 0, 1, 0, false}, {kShapeBetaPert, 0, 0, 2, false},
      {kShapeUniform, 0, 7, 0, true},     {kShapeUniform, 0, 0, 3, false},  {kShapeSingleValue, 4, 0, 4, true},
      {kShapeSingleValue, 0, 1, 0, false}, {kShapeNone, 5, 5, 5, true},     {9, 0, 0, 0, false},
  };
  for (const NoDurationCase& c : cases) {
    EXPECT_EQ(MakeDurations(c.shape, c.min, c.likely, c.max).HasNoDurationImpact(), c.none)
        << c.shape << " " << c.min << "/" << c.likely << "/" << c.max;
  }
}

TEST_F(RiskImpactTest, MeansTruncateTowardZero) {
  CRiskImpact impact = MakeImpact("A", kShapeSingleValue);
  impact.CostLikely = 1234.9;
  EXPECT_EQ(impact.GetMeanCost(), 1234.0);
  // Truncation goes toward zero, so -10.5 becomes -10; rounding down would give -11.
  impact.CostLikely = -10.5;
  EXPECT_EQ(impact.GetMeanCost(), -10.0);
  impact.DurationShape = kShapeTriangle;
  impact.DurMin = 1;
  impact.DurLikely = 2;
  impact.DurMax = 4;
  EXPECT_EQ(impact.GetMeanDuration(), 2);  // 7 / 3
  // The values lie evenly around 6, so the mean is 6 whatever weight the likely value has.
  EXPECT_DOUBLE_EQ(ShapeMean(kShapeBetaPert, 0, 6, 12), 6.0);
  // The likely value of 100 is ignored: (2 + 4) / 2 = 3.
  EXPECT_DOUBLE_EQ(ShapeMean(kShapeUniform, 2, 100, 4), 3.0);
  // An unknown shape has a mean of 0 even when all its values are 2.
  EXPECT_DOUBLE_EQ(ShapeMean(7, 2, 2, 2), 0.0);
}

// A broken file's durations may be the widest an int holds: every shape's
// mean of them is still one (no sum of them taken in int, no conversion of
// a mean beyond it).
TEST_F(RiskImpactTest, TheMeanOfTheWidestDurationsIsADurationToo) {
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kLeast = std::numeric_limits<int>::min();
  // Adding kMost even twice overflows an int, and converting a double outside the range of int is
  // undefined. In the last case the sum is -1 and its half, -0.5, truncates to 0.
  const struct {
    int shape, min, likely, max, mean;
  } cases[] = {
      {kShapeTriangle, kMost, kMost, kMost, kMost},    {kShapeBetaPert, kMost, kMost, kMost, kMost},
      {kShapeUniform, kMost, 0, kMost, kMost},         {kShapeSingleValue, 0, kLeast, 0, kLeast},
      {kShapeTriangle, kLeast, kLeast, kLeast, kLeast}, {kShapeBetaPert, kLeast, kLeast, kLeast, kLeast},
      {kShapeUniform, kLeast, 0, kMost, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeDurations(c.shape, c.min, c.likely, c.max).GetMeanDuration(), c.mean)
        << c.shape << " " << c.min << "/" << c.likely << "/" << c.max;
  }
}

// Names are matched without regard to case, and a text that names no shape gives none instead of
// an error. The second argument selects the shown form, in which BetaPert is called "Beta".
TEST_F(RiskImpactTest, ShapeNamesInStoredAndShownForms) {
  const std::pair<const char*, int> stored[] = {{"Single Value", kShapeSingleValue}, {"single", kShapeSingleValue},
                                                {"None", kShapeNone},   {"Unknown", kShapeNone},
                                                {"", kShapeNone},       {"BETAPERT", kShapeBetaPert},
                                                {"triangle", kShapeTriangle}, {"Uniform", kShapeUniform}};
  for (const auto& [text, shape] : stored) EXPECT_EQ(ShapeFromName(text), shape) << text;
  EXPECT_EQ(ShapeFromName("Single Value", true), kShapeSingleValue);
  EXPECT_EQ(ShapeFromName("uniform", true), kShapeUniform);
  EXPECT_EQ(ShapeFromName("Beta", true), kShapeBetaPert);
  EXPECT_EQ(ShapeFromName("x", true), kShapeNone);
  for (int shape = 0; shape <= 4; ++shape) EXPECT_EQ(ShapeFromName(ShapeToName(shape)), shape);
  // An unknown number does not survive a round trip: 8 is written as "Unknown", which reads as
  // none.
  EXPECT_EQ(ShapeToName(8), "Unknown");
}

// taskDays picks the task the impact lies on, either 0 or 10 days long, and expectedDays is the
// resulting duration in days.
struct DurationTextCase {
  bool percentMode;
  int taskDays;
  const char* text;
  int expectedDays;
};

TEST_F(RiskImpactTest, DurationTextsAsPercentagesOrDurations) {
  AddTask("T10", 10);
  AddTask("T0", 0);
  // In percent mode a bare "50" is half of the 10 days, so 5; without it, a percent sign has the
  // same effect and a bare "5" means days. Half of a task of zero length would say nothing, so
  // "50%" then stands for 50 days. A negative duration is held at 0, but a negative percentage is
  // kept.
  const DurationTextCase cases[] = {
      {true, 10, "50", 5},  {false, 10, "50%", 5}, {false, 10, "5", 5},  {true, 0, "50%", 50},
      {false, 10, "-3", 0}, {false, 10, "-50%", -5},
  };
  for (const DurationTextCase& c : cases) {
    CRiskImpact impact = MakeImpact(c.taskDays == 0 ? "T0" : "T10", kShapeTriangle);
    context_.impactsAsPercent = c.percentMode;
    // The index chooses the value: 0 is the minimum, 1 the likely and 2 the maximum.
    impact.SetDurationFromText(1, c.text, context_);
    // A negative percentage rounds as (p / 100 * d + 0.5) truncated.
    const int expected = c.expectedDays < 0 ? static_cast<int>(c.expectedDays * Day() + 0.5) : c.expectedDays * Day();
    // If a day had 480 sub-units, -50% of 10 days would be -2400, plus 0.5 is -2399.5, which
    // truncates to -2399. Hence the result is one sub-unit off the exact half.
    EXPECT_EQ(impact.DurLikely, expected) << c.text << " mode " << c.percentMode;
    EXPECT_EQ(impact.EnteredDurLikely, impact.DurLikely) << c.text;
    // Only the value that was typed is marked as entered; the others keep -1.
    EXPECT_EQ(impact.EnteredDurMin, -1) << c.text;
  }
  context_.impactsAsPercent = true;
  CRiskImpact impact = MakeImpact("T10", kShapeTriangle);
  impact.DurMax = 5 * Day();
  EXPECT_EQ(impact.GetDurationText(2, context_), "50%");
  // An impact whose task is missing has no duration to take a percentage of, so the number counts
  // as days, as with a task of zero length.
  CRiskImpact orphan = MakeImpact("gone", kShapeTriangle);
  orphan.SetDurationFromText(0, "50", context_);
  EXPECT_EQ(orphan.DurMin, 50 * Day());
}

// The task was added with durations only, so there is no cost for a percentage to refer to, even
// with the percent switch on. The minus sign stays, unlike that of a typed duration.
TEST_F(RiskImpactTest, CostTextWithoutTaskCostIsAPlainNumber) {
  AddTask("A", 3);
  CRiskImpact impact = MakeImpact("A", kShapeTriangle);
  context_.impactsAsPercent = true;
  impact.SetCostFromText(0, "-250", context_);
  EXPECT_EQ(impact.CostMin, -250.0);
  EXPECT_EQ(impact.EnteredCostMin, -250.0);
}

// Uniform has no use for the likely duration, so 9 is not written and comes back as 0. The flags
// of the bare element have different defaults: CorrelateExistence is on, the other two are off.
TEST_F(RiskImpactTest, UniformElementLeavesOutLikelyAndMissingFlagsTakeDefaults) {
  AddTask("A", 3);
  CRiskImpact impact = MakeImpact("A", kShapeUniform);
  impact.DurMin = 2;
  impact.DurLikely = 9;
  impact.DurMax = 6;
  impact.CostShape = kShapeBetaPert;
  impact.CostMin = 1.25;
  impact.CostLikely = 2.5;
  impact.CostMax = 1000000.75;
  impact.Correlate = false;
  impact.LinkInSeries = true;
  CXmlDocumentWrapper xml;
  xml.LoadXml("<TaskImpact/>");
  CXmlNodeWrapper element = xml.GetRoot();
  impact.WriteXml(element, Doc());
  EXPECT_TRUE(element.FindNode("DurMin").IsValid());
  EXPECT_FALSE(element.FindNode("DurLikely").IsValid());
  // The description comes from the plan's task at the time of writing, as the impact was made from
  // an ID alone.
  EXPECT_EQ(element.GetChildText("TaskDescription"), "Task A");
  EXPECT_EQ(element.GetChildText("CostMax"), "1000000.75");
  const CRiskImpact back(element, &risk_);
  EXPECT_EQ(back.DurLikely, 0);
  EXPECT_EQ(back.DurMin, 2);
  EXPECT_EQ(back.DurMax, 6);
  EXPECT_EQ(back.CostMax, 1000000.75);
  EXPECT_FALSE(back.Correlate);
  EXPECT_TRUE(back.LinkInSeries);
  EXPECT_EQ(back.EnteredDurMin, -1);
  EXPECT_EQ(back.EnteredCostMax, -1.0);

  CXmlDocumentWrapper bare;
  bare.LoadXml("<TaskImpact><TaskID>A</TaskID></TaskImpact>");
  const CRiskImpact defaults(bare.GetRoot(), &risk_);
  EXPECT_FALSE(defaults.Correlate);
  EXPECT_TRUE(defaults.CorrelateExistence);
  EXPECT_FALSE(defaults.LinkInSeries);
  // Hand-entered values the element leaves out were not given.
  EXPECT_EQ(defaults.EnteredDurMin, -1);
  EXPECT_EQ(defaults.EnteredDurLikely, -1);
  EXPECT_EQ(defaults.EnteredDurMax, -1);
  EXPECT_EQ(defaults.EnteredCostMin, -1.0);
  EXPECT_EQ(defaults.EnteredCostLikely, -1.0);
  EXPECT_EQ(defaults.EnteredCostMax, -1.0);
  EXPECT_EQ(defaults.DurationShape, kShapeNone);
}

// The plan's number format must not reach the file. A point read as that plan's thousands
// separator would turn 1234.5 into 12345.
TEST_F(RiskImpactTest, CostsReadAlikeInACommaDecimalPlan) {
  CRiskImpact impact = MakeImpact("A", kShapeSingleValue);
  impact.CostLikely = 1234.5;
  plan_.UseCommaDecimals();
  EXPECT_EQ(RoundTrip(impact).CostLikely, 1234.5);
}

// Three zero costs override the BetaPert named in the line, while the duration shape is taken as
// it stands.
TEST_F(RiskImpactTest, OlderLineZeroCostsGiveNoCostShape) {
  const CRiskImpact impact("R1\tA\tTriangle\t1\t2\t3\tBetaPert\t0\t0\t0\t1\t1\t0", Doc());
  EXPECT_EQ(impact.RiskID, "R1");
  EXPECT_EQ(impact.TaskID, "A");
  EXPECT_EQ(impact.DurationShape, kShapeTriangle);
  EXPECT_EQ(impact.CostShape, kShapeNone);
  EXPECT_EQ(impact.DurLikely, 2);
  EXPECT_TRUE(impact.Correlate);
  EXPECT_TRUE(impact.LinkInSeries);
  EXPECT_TRUE(impact.CorrelateExistence);
  EXPECT_FALSE(impact.NotQuantified);
  // A line that ends early is accepted. Its entered values are 0, whereas an element without them
  // gives -1, so 0 from an older line does not show that somebody typed a zero.
  const CRiskImpact shortLine("R1\tB", Doc());
  EXPECT_EQ(shortLine.DurationShape, kShapeNone);
  EXPECT_EQ(shortLine.EnteredDurMax, 0);
  EXPECT_EQ(shortLine.EnteredCostMax, 0.0);
}

// Assignment takes over the values but leaves the impact with its own risk; copy construction
// takes the owner of the source. Neither carries NotQuantified across.
TEST_F(RiskImpactTest, AssignmentKeepsTheTargetsOwner) {
  CQualitativeRisk other(context_);
  CRiskImpact mine = MakeImpact("A", kShapeTriangle);
  CTask task;
  task.ID = "B";
  CRiskImpact theirs(&other, task, kShapeUniform);
  theirs.NotQuantified = true;
  mine = theirs;
  EXPECT_EQ(mine.GetOwner(), &risk_);
  EXPECT_EQ(mine.TaskID, "B");
  EXPECT_FALSE(mine.NotQuantified);
  const CRiskImpact copy(theirs);
  EXPECT_EQ(copy.GetOwner(), &other);
  EXPECT_FALSE(copy.NotQuantified);
}

}  // namespace
}  // namespace quel
