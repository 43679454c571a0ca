// The default scoring scheme: its bands, scores, names and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/colour_text.h"
#include "register/risk_pid.h"
#include "tests/register/register_test_plan.h"

namespace quel {
namespace {

// Collects the short names of slots 1 to GetCount(). Slot 0 is left out because the count does not
// include it: it holds the extra "N" level, so a scale of two levels gives two names.
std::vector<std::string> LevelShortNamesOf(const CRiskLevel& levels) {
  std::vector<std::string> names;
  for (int level = 1; level <= levels.GetCount(); ++level) names.push_back(levels.shortNames[level]);
  return names;
}

// A bound belongs to the band below it: 10 is still level 1 and 10.5 is level 2, just as 30 stays
// in level 2 and 70 in level 4. Exactly 0 is in no band and gives level 0, while 0.001 already
// gives level 1.
TEST(RiskScheme, ProbabilityBandsAreOpenBelowAndClosedAbove) {
  const CRiskPID scheme;
  const struct {
    double percent;
    int level;
  } cases[] = {{0, 0}, {0.001, 1}, {10, 1}, {10.5, 2}, {30, 2}, {70, 4}, {70.5, 5}, {95, 5}};
  for (const auto& c : cases) EXPECT_EQ(scheme.FindProbabilityLevel(c.percent), c.level) << c.percent;
}

// Here a bound belongs to the band above it, the opposite of probability: a cost of 29999 is level
// 1 and 30000 is level 2, and a schedule value of 5 is level 2 where 4.5 is level 1. Changing a
// comparison shared by both kinds would break one of these two tests.
TEST(RiskScheme, CostScheduleAndProximityBandsAreClosedBelow) {
  const CRiskPID scheme;
  EXPECT_EQ(scheme.FindCostLevel(0), 0);
  EXPECT_EQ(scheme.FindCostLevel(29999), 1);
  EXPECT_EQ(scheme.FindCostLevel(30000), 2);
  EXPECT_EQ(scheme.FindCostLevel(600000), 5);
  EXPECT_EQ(scheme.FindScheduleLevel(5), 2);
  EXPECT_EQ(scheme.FindScheduleLevel(4.5), 1);
  const struct {
    double days;
    int level;
    const char* name;
  } cases[] = {{1, 1, "Imminent"}, {59, 1, "Imminent"}, {60, 2, "Mid Term"}, {179, 2, "Mid Term"}, {180, 3, "Distant"}};
  for (const auto& c : cases) {
    const int level = scheme.FindProximityLevel(c.days);
    EXPECT_EQ(level, c.level) << c.days;
    // The level found is also the index into the names, so this checks that bands and names stay
    // in step.
    EXPECT_EQ(scheme.proximityLevels.fullNames[level], c.name) << c.days;
  }
}

TEST(RiskScheme, ValueLookupsWithoutAnImpactTypeOfTheirKindAnswerZero) {
  CRiskPID scheme;
  scheme.ClearImpactTypes();
  EXPECT_EQ(scheme.FindCostLevel(50000), 0);
  // With a threshold of 1 at level 2, this scale would place 50 in a band if it were asked. The 0
  // for schedule therefore shows that the lookup goes by the kind of impact type and does not take
  // whichever scale it finds.
  scheme.AddImpactType("Quality", RiskScoreType::User).SetThresholdValue(2, 1);
  EXPECT_EQ(scheme.FindScheduleLevel(50), 0);
  // The name falls back to "Cost" even though the scheme holds no cost impact type at this point.
  EXPECT_EQ(scheme.GetCostImpactName(), "Cost");
}

// Bounds belong to the lower band, so 5 is still green and 23 still yellow. A score of 0 has a
// grey of its own, and the red band has no upper end, as 2560 shows.
TEST(RiskScheme, ToleranceColoursFollowTheBands) {
  const CRiskPID scheme;
  const struct {
    int score;
    const char* colour;
  } cases[] = {{0, "#969696"}, {1, "#00FF00"}, {5, "#00FF00"}, {6, "#FFFF00"}, {23, "#FFFF00"}, {24, "#FF0000"},
               {2560, "#FF0000"}};
  for (const auto& c : cases) EXPECT_EQ(ColourToHexText(scheme.GetToleranceColour(c.score)), c.colour) << c.score;
}

// The first argument is the probability level, the second the impact level. Cells past the fifth
// level hold scores even though the default scales stop at five, so a longer scale finds its cells
// filled. The values are a table to be kept as it is; filling it from a formula could change these
// cells.
TEST(RiskScheme, DefaultMatrixKeepsItsIrregularCells) {
  const CRiskPID scheme;
  EXPECT_EQ(scheme.GetMatrixScore(5, 8), 566);
  EXPECT_EQ(scheme.GetMatrixScore(8, 7), 566);
  EXPECT_EQ(scheme.GetMatrixScore(6, 7), 332);
  EXPECT_EQ(scheme.GetMatrixScore(7, 9), 2046);
  EXPECT_EQ(scheme.GetMatrixScore(3, 4), 20);
  EXPECT_EQ(scheme.GetMatrixScore(0, 4), 0);
  EXPECT_EQ(scheme.GetMatrixScore(4, 0), 0);
  // Levels outside the matrix read as level 0.
  EXPECT_EQ(scheme.GetMatrixScore(12, 3), 0);
  EXPECT_EQ(scheme.GetMatrixScore(3, -1), 0);
}

// One row for ScoreRisk: the settings to apply, the levels to pass and the two results expected.
// The impacts pair an impact type's name with its level, and gridPosition is the matrix column the
// risk should land in.
struct RiskScoreCase {
  const char* name;
  ScoreMethod method;
  int probability;
  RiskImpactLevels impacts;
  bool useManageability;
  int manageability;
  bool allImpactsOff;
  int score;
  int gridPosition;
};

TEST(RiskScheme, ScoreRiskByMethodAndWeight) {
  const RiskScoreCase cases[] = {
      {"highest", ScoreMethod::Highest, 3, {{"Schedule", 2}, {"Cost", 4}}, false, 0, false, 20, 4},
      // Levels 2 and 3 average 2.5: column 3.
      {"impact average", ScoreMethod::ImpactAverage, 3, {{"Schedule", 2}, {"Cost", 3}}, false, 0, false, 10, 3},
      // Cells 10 and 20 average 15.
      {"score average", ScoreMethod::ScoreAverage, 3, {{"Schedule", 3}, {"Cost", 4}}, false, 0, false, 15, 3},
      {"unknown type name", ScoreMethod::Highest, 3, {{"Risk", 4}}, false, 0, false, 0, 0},
      {"highest, all off", ScoreMethod::Highest, 3, {{"Schedule", 2}, {"Cost", 4}}, false, 0, true, 0, 0},
      {"impact average, all off", ScoreMethod::ImpactAverage, 3, {{"Schedule", 2}}, false, 0, true, 0, 0},
      {"score average, all off", ScoreMethod::ScoreAverage, 3, {{"Cost", 4}}, false, 0, true, 0, 0},
      {"easy", ScoreMethod::Highest, 3, {{"Schedule", 4}}, true, 1, false, 22, 4},
      {"difficult", ScoreMethod::Highest, 3, {{"Schedule", 4}}, true, 3, false, 18, 3},
      {"level beyond the scale", ScoreMethod::Highest, 14, {{"Schedule", 12}}, false, 0, false, 0, 0},
  };
  for (const RiskScoreCase& c : cases) {
    // Each row gets a new scheme, because the method and the switches set below would otherwise
    // carry over into the next row.
    CRiskPID scheme;
    scheme.SetScoreMethod(c.method);
    scheme.manageability.useImpact = c.useManageability;
    if (c.allImpactsOff)
      for (CRiskScore& impactType : scheme.impactTypes) impactType.useImpact = false;
    // ScoreRisk writes the column through this reference. Starting from -1 makes the rows that
    // expect 0 prove that the column is written even when nothing is scored.
    int gridPosition = -1;
    EXPECT_EQ(scheme.ScoreRisk(c.probability, c.impacts, gridPosition, c.manageability, 0), c.score) << c.name;
    // The column follows the final score, not the level passed in. In row 3, columns 3 and 4 hold
    // 10 and 20. The "difficult" weight turns 20 into 18, which no longer reaches column 4, so the
    // column drops to 3; "easy" gives 22 and stays in column 4. It is not the nearest cell, since
    // 18 is closer to 20.
    EXPECT_EQ(gridPosition, c.gridPosition) << c.name;
  }
}

TEST(RiskScheme, ProximityWeightMultipliesWhenInUse) {
  CRiskPID scheme;
  scheme.proximity.useImpact = true;
  int gridPosition = 0;
  // 20 x 0.8 (distant).
  EXPECT_EQ(scheme.ScoreRisk(3, {{"Cost", 4}}, gridPosition, 0, 3), 16);
  // A weight level outside the slots counts as level 0.
  EXPECT_EQ(scheme.ScoreRisk(3, {{"Cost", 4}}, gridPosition, 0, 42), 20);
}

// The midpoint is the mean of a level's lower and upper bound: level 2 runs from 10 to 30 and
// gives 20, level 1 from 0 to 10 and gives 5. The last level has no next threshold, so 100 closes
// it: (70 + 100) / 2 = 85.
TEST(RiskScheme, ProbabilityMidpoints) {
  const CRiskPID scheme;
  EXPECT_DOUBLE_EQ(scheme.GetProbabilityMidpoint(2), 20.0);
  EXPECT_DOUBLE_EQ(scheme.GetProbabilityMidpoint(1), 5.0);
  EXPECT_DOUBLE_EQ(scheme.GetProbabilityMidpoint(5), 85.0);
}

// Names are laid out evenly around the middle, and longer scales add a pair at the outer ends. "M"
// appears only for odd counts, so going from 4 to 5 levels moves "H" from slot 3 to slot 4.
TEST(RiskScheme, LevelNamesFollowTheNamingRule) {
  const struct {
    int count;
    std::vector<std::string> names;
  } cases[] = {
      {2, {"L", "H"}},
      {3, {"L", "M", "H"}},
      {4, {"VL", "L", "H", "VH"}},
      {5, {"VL", "L", "M", "H", "VH"}},
      {6, {"EL", "VL", "L", "H", "VH", "EH"}},
      {7, {"EL", "VL", "L", "M", "H", "VH", "EH"}},
      {8, {"UL", "EL", "VL", "L", "H", "VH", "EH", "UH"}},
      {9, {"UL", "EL", "VL", "L", "M", "H", "VH", "EH", "UH"}},
  };
  for (const auto& c : cases) {
    CRiskLevel levels;
    // A wrong name is planted so that the "N" below proves that slot 0 is rewritten too.
    levels.shortNames[0] = "X";
    levels.SetLevelNames(c.count);
    EXPECT_EQ(LevelShortNamesOf(levels), c.names) << c.count;
    EXPECT_EQ(levels.shortNames[0], "N");
    EXPECT_EQ(levels.fullNames[0], "Negligible");
  }
  // The constructor that takes a count must name the levels itself, with no call to SetLevelNames.
  CRiskLevel nine(9);
  EXPECT_EQ(nine.fullNames[9], "Ultra High");
  EXPECT_EQ(nine.fullNames[5], "Medium");
}

// The count is held between 0 and 9, the highest slot: 10 and 250 become 9, and -3 becomes 0.
// There is no naming for a single level, so the names already there stay.
TEST(RiskScheme, LevelCountsOutsideTheSlotsAreHeldWithin) {
  CRiskLevel levels;
  levels.SetLevelNames(1);
  EXPECT_EQ(levels.GetCount(), 1);
  EXPECT_EQ(levels.shortNames[1], "VL");  // only the count changed
  levels.SetLevelNames(10);
  EXPECT_EQ(levels.GetCount(), 9);
  levels.SetLevelNames(-3);
  EXPECT_EQ(levels.GetCount(), 0);
  levels.SetCount(250);
  EXPECT_EQ(levels.GetCount(), 9);
  // At the full count, an unknown name must end the search with level 0.
  EXPECT_EQ(levels.FindLevelByName("zz", true), 0);
}

TEST(RiskScheme, DefaultColoursByCount) {
  CRiskLevel levels;
  // A count of -1 colours no level, so each slot turns white, those beyond the current count
  // included.
  levels.SetDefaultColours(-1);
  for (const ColourRef colour : levels.colours) EXPECT_EQ(ColourToHexText(colour), "#FFFFFF");
  levels.SetLevelNames(6);
  // A count of 0 stands for the scale's own count, here six: slots 1 to 6 get colours, while slot
  // 0 and slots 7 to 9 stay white.
  levels.SetDefaultColours(0);
  const std::vector<std::string> expected = {"#FFFFFF", "#00FF00", "#FFFF00", "#808000", "#FF0000",
                                             "#800000", "#800000", "#FFFFFF", "#FFFFFF", "#FFFFFF"};
  std::vector<std::string> colours;
  for (const ColourRef colour : levels.colours) colours.push_back(ColourToHexText(colour));
  EXPECT_EQ(colours, expected);
  levels.SetDefaultColours(12);
  EXPECT_EQ(ColourToHexText(levels.colours[7]), "#FFFFFF");
}

// The text is cut at the first space and must then equal a whole stored name, ignoring case. "VL
// something more" therefore finds "VL", but "Mid Term" is looked up as "Mid" and finds nothing,
// although it is a level's full name.
TEST(RiskScheme, FindLevelByNameTakesTheFirstWord) {
  const CRiskPID scheme;
  EXPECT_EQ(scheme.FindImpactLevelByName("vl"), 1);
  EXPECT_EQ(scheme.FindImpactLevelByName("VL something more"), 1);
  EXPECT_EQ(scheme.FindImpactLevelByName("Very"), 0);
  EXPECT_EQ(scheme.FindManageabilityLevel("Easy"), 1);
  EXPECT_EQ(scheme.FindManageabilityLevel("difficult"), 3);
  EXPECT_EQ(scheme.FindProximityLevelByName("Mid Term"), 0);
  EXPECT_EQ(scheme.FindProximityLevelByName("distant"), 3);
  EXPECT_EQ(scheme.FindProbabilityLevelFromText("H"), 4);
  // Text that is no level name is read as a percentage: 35 lies above the bound of 30, so it is
  // level 3.
  EXPECT_EQ(scheme.FindProbabilityLevelFromText("35%"), 3);
  EXPECT_EQ(scheme.FindProbabilityLevelFromText("0"), 0);
}

TEST(RiskScheme, TextLookupsOfCostAndScheduleReadThePlansNumbers) {
  // Declared before the scheme, so that the plan is destroyed after the scheme that was given a
  // pointer to its document.
  RegisterTestPlan plan;
  const CRiskPID scheme(&plan.Doc());
  EXPECT_EQ(scheme.FindCostLevelFromText("30,000"), 2);
  EXPECT_EQ(scheme.FindCostLevelFromText("VH"), 5);
  EXPECT_EQ(scheme.FindScheduleLevelFromText("12"), 3);
  EXPECT_EQ(scheme.FindImpactLevel("Performance", "H"), 4);
  // An unknown impact type gives 0 even though "H" is a valid level name.
  EXPECT_EQ(scheme.FindImpactLevel("Nothing", "H"), 0);
}

TEST(RiskScheme, TypeAndMethodFromText) {
  const struct {
    const char* text;
    RiskScoreType type;
  } cases[] = {{"Proximity", RiskScoreType::Proximity}, {"Probability", RiskScoreType::Probability},
               {"Manageability", RiskScoreType::Manageability}, {"risk", RiskScoreType::Manageability},
               {"cost", RiskScoreType::Cost}, {"Schedule", RiskScoreType::Schedule},
               {"Tolerance", RiskScoreType::Tolerance}, {"User", RiskScoreType::User}, {"", RiskScoreType::User},
               {"xyz", RiskScoreType::User}};
  for (const auto& c : cases) {
    CRiskScore score;
    // The type starts as Cost so that the rows expecting User show that unknown and empty text
    // really set it, rather than leave it alone.
    score.type = RiskScoreType::Cost;
    score.SetTypeFromText(c.text);
    EXPECT_EQ(score.type, c.type) << c.text;
  }
  CRiskScore odd;
  odd.type = static_cast<RiskScoreType>(17);
  EXPECT_EQ(odd.GetTypeName(), "User");

  CRiskPID scheme;
  scheme.SetScoreMethodFromText("i...");
  EXPECT_EQ(scheme.GetScoreMethod(), static_cast<int>(ScoreMethod::ImpactAverage));
  // Unlike the type, the method has no fallback: unknown or empty text leaves the one already set,
  // so ImpactAverage survives both calls.
  scheme.SetScoreMethodFromText("x");
  scheme.SetScoreMethodFromText("");
  EXPECT_EQ(scheme.GetScoreMethodName(), "ImpactAverage");
  scheme.SetScoreMethodFromText("Score");
  EXPECT_EQ(scheme.GetScoreMethodName(), "ScoreAverage");
}

TEST(RiskScheme, ThresholdTextsFollowThePlansFormats) {
  RegisterTestPlan plan;
  const CRiskPID scheme(&plan.Doc());
  const CRiskScore* cost = scheme.FindScoreByType(RiskScoreType::Cost);
  // Stops the test here if the type is not found, before the pointer is used.
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->GetThresholdText(2, true), plan.Doc().FormatCost(30000));
  // Without the flag the text is the bare number, still grouped the plan's way.
  EXPECT_EQ(cost->GetThresholdText(2, false), "30,000");
  EXPECT_EQ(scheme.probability.GetThresholdText(3, true), "30%");
  EXPECT_EQ(scheme.probability.GetLevelDescription(1), "Up to 10%");
  EXPECT_EQ(scheme.probability.GetLevelDescription(2), "10% to 30%");
  EXPECT_EQ(scheme.probability.GetLevelDescription(5), "70% or higher");
  EXPECT_EQ(scheme.probability.GetFullLevelDescription(0), "N     (Negligible)");
  EXPECT_EQ(scheme.manageability.GetLevelDescription(1), "Requires minimal changes to project baseline");
  std::vector<std::string> descriptions;
  scheme.tolerance.GetLevelDescriptions(descriptions);
  // Three levels and the negligible one, listed from the highest down. The size is asserted
  // because front() and back() are undefined on an empty vector.
  ASSERT_EQ(descriptions.size(), 4u);
  EXPECT_EQ(descriptions.front(), "H     (23 or higher)");
  EXPECT_EQ(descriptions.back(), "N     (Negligible)");
  const CRiskScore* schedule = scheme.FindScoreByType(RiskScoreType::Schedule);
  ASSERT_NE(schedule, nullptr);
  int fiveDays = 0;
  const DurationText durations = plan.Doc().GetDurationText();
  // The expected text is built with the plan's own duration code, so the test does not depend on
  // how the plan words five days.
  ASSERT_TRUE(durations.ParseDuration(fiveDays, "5", false, false, durations.Settings().PlanPeriods()));
  EXPECT_EQ(schedule->GetThresholdText(2, true), durations.FormatDuration(fiveDays, false));
}

// Writes to slots -1, 10 and 12 are dropped and slot 10 reads as 0. Level 3 keeping its 23 shows
// that the stray writes did not land in a slot in use.
TEST(RiskScheme, ThresholdSettersIgnoreSlotsOutsideTheScale) {
  CRiskPID scheme;
  scheme.tolerance.SetThresholdValue(10, 99);
  scheme.tolerance.SetThresholdValue(-1, 99);
  scheme.tolerance.SetThresholdText(12, "99");
  EXPECT_EQ(scheme.tolerance.GetThresholdValue(10), 0.0);
  EXPECT_EQ(scheme.tolerance.GetThresholdValue(3), 23.0);
  scheme.tolerance.SetThresholdText(3, "40");
  EXPECT_EQ(scheme.tolerance.GetThresholdValue(3), 40.0);
}

TEST(RiskScheme, CopyFromCopiesEverythingAndLinksItsOwnLevels) {
  CRiskPID source;
  source.impactLevels.SetLevelNames(7);
  source.AddImpactType("Quality", RiskScoreType::User);
  source.SetMatrixScore(2, 7, 99);
  source.SetScoreMethod(ScoreMethod::ScoreAverage);
  source.source = "copied";
  CRiskPID target;
  target.CopyFrom(source);
  EXPECT_EQ(target.impactTypes.size(), 4u);
  EXPECT_EQ(target.impactTypes[3].name, "Quality");
  // A scale points to the level set it uses. Copying that pointer as it stands would leave the
  // target tied to the source's levels, and dangling once the source is gone, so CopyFrom has to
  // point each scale at the target's own set.
  EXPECT_EQ(target.impactTypes[3].GetLevels(), &target.impactLevels);
  EXPECT_EQ(target.probability.GetLevels(), &target.probabilityLevels);
  EXPECT_EQ(target.impactLevels.GetCount(), 7);
  EXPECT_EQ(target.GetMatrixScore(2, 7), 99);
  EXPECT_EQ(target.GetScoreMethodName(), "ScoreAverage");
  EXPECT_EQ(target.source, "copied");
  EXPECT_EQ(target.impactLevels.name, "Impacts");
}

}  // namespace
}  // namespace quel
