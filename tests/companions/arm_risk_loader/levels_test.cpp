// The ARM register's fixed settings, its scheme (stored or built in) and the
// rules that turn percentages and estimates into levels.
#include <gtest/gtest.h>

#include "companions/arm_risk_loader/arm_register_defaults.h"
#include "companions/common/registry_access.h"
#include "core/text/ini_text.h"
#include "modules/risk_register_sections/register_text.h"
#include "tests/support/temp_config_dir.h"

namespace quel::armloader {
namespace {

constexpr const char* kBase = "SOFTWARE\\Quellarion Software\\quellarion8x";

TEST(ArmLevels, LevelsWithTheDefaultThresholds) {
  regsections::RegisterText text;
  // Stands before WriteDefaultPid, which looks for a stored scheme under kBase. The levels below
  // hold for the built-in thresholds only.
  ScopedConfigHome home;
  const LevelScheme scheme = WriteDefaultPid(text, kBase);
  // A value must exceed a threshold to reach its level: 70.5 is "VH" but 70 is still "H", and 0.5
  // is "VL" but 0 is "N". Negative values also give "N".
  const struct {
    double value;
    const char* level;
  } probabilities[] = {{70.5, "VH"}, {70, "H"}, {45, "M"}, {30, "L"}, {0.5, "VL"}, {0, "N"}, {-1, "N"}};
  for (const auto& p : probabilities) EXPECT_EQ(LevelOf(p.value, scheme.probability), p.level) << p.value;
  QualRisk risk;
  // The third argument picks the side: 0 sets the current level, 1 the target level.
  SetTimeLevel(risk, 60, 0, scheme);
  SetCostLevel(risk, 60000, 1, scheme);
  EXPECT_EQ(risk.strTime, "H");
  EXPECT_EQ(risk.strTargetCost, "M");
  // One percentage sets both the current and the target probability level.
  SetProbabilityLevel(risk, 45, scheme);
  EXPECT_EQ(risk.strProb, "M");
  EXPECT_EQ(risk.strTargetProb, "M");
}

TEST(ArmLevels, MeansByShape) {
  // With 2, 4 and 9: Triangle (2 + 4 + 9) / 3 = 5, BetaPert (2 + 4 * 4 + 9) / 6 = 4.5, Uniform (2
  // + 9) / 2 = 5.5, and Single Value takes the likely 4. "None", an empty shape and an unknown one
  // give 0.
  const struct {
    const char* shape;
    double mean;
  } shapes[] = {{"Triangle", 5}, {"BetaPert", 4.5}, {"Uniform", 5.5}, {"Single Value", 4}, {"None", 0}, {"", 0},
                {"x", 0}};
  for (const auto& s : shapes) {
    QuantRiskImpact impact;
    impact.m_strDurImpactShape = s.shape;
    impact.m_strMinDur = "2";
    // Text after the number is ignored, so this counts as 4.
    impact.m_strLikelyDur = "4 days";
    impact.m_strMaxDur = "9";
    impact.m_strCostImpactShape = s.shape;
    impact.m_strLikelyCost = "4";
    SetImpactMean(impact, 0);
    SetImpactMean(impact, 1);
    EXPECT_DOUBLE_EQ(impact.m_dDurMean, s.mean) << s.shape;
    EXPECT_EQ(impact.m_dCostMean, std::string(s.shape) == "Single Value" ? 4 : impact.m_dCostMean) << s.shape;
  }
  const struct {
    // Case and surrounding blanks don't matter. A blank or unknown letter gives the empty shape,
    // whose mean is 0.
    const char* text;
    const char* shape;
  } letters[] = {{"S", "Single Value"}, {" t", "Triangle"}, {"b", "BetaPert"}, {"N", "None"}, {"U", "Uniform"},
                 {"   ", ""}, {"X", ""}};
  for (const auto& l : letters) EXPECT_EQ(ShapeFromLetter(l.text), l.shape) << l.text;
}

TEST(ArmLevels, TheStoredSchemeCountsOnlyWithItsPerfH) {
  ScopedConfigHome home;
  const std::string key = std::string(kBase) + "\\RiskPID";
  // Thresholds are stored here without a PerfH, so they are passed over: index 1 is the built-in
  // 10, not the stored 5.
  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, key, "Probabilities", kRegSz, std::string("0\t5\t10\t15\t20")));
  {
    regsections::RegisterText text;
    const LevelScheme scheme = WriteDefaultPid(text, kBase);
    EXPECT_EQ(scheme.probability[1], 10);
    EXPECT_EQ(GetIniTextValue(text.Text(), "RiskPID", "PerfH", ""),
              "Significant shortfall in meeting acceptance criteria");
    EXPECT_EQ(GetIniTextValue(text.Text(), "RiskPID", "PIScores", "", "").substr(0, 4), "1\t1\t");
    EXPECT_EQ(GetIniTextValue(text.Text(), "RiskPID", "PIScores", "", "").back(), '2');
    EXPECT_EQ(GetIniTextValue(text.Text(), "RiskPID", "Thresholds", "", ""), "6\t24");
  }
  // With PerfH present the stored scheme is taken, and index 1 becomes 5. It is taken as it
  // stands: PerfVH, which isn't stored, is not filled in from the built-in texts.
  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, key, "PerfH", kRegSz, std::string("Stored")));
  {
    regsections::RegisterText text;
    const LevelScheme scheme = WriteDefaultPid(text, kBase);
    EXPECT_EQ(scheme.probability[1], 5);
    EXPECT_EQ(GetIniTextValue(text.Text(), "RiskPID", "PerfH", ""), "Stored");
    EXPECT_EQ(GetIniTextValue(text.Text(), "RiskPID", "PerfVH", "none"), "none");
  }
  // A threshold that is no number (also under a decimal comma) fails.
  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, key, "Costs", kRegSz, std::string("0\t1O\t2\t3\t4")));
  regsections::RegisterText text;
  EXPECT_THROW(WriteDefaultPid(text, kBase), std::invalid_argument);
  // Too few fields are an error, but an empty text is accepted and gives zeros.
  EXPECT_THROW(ParseLevelThresholds("0\t1\t2"), std::invalid_argument);
  EXPECT_EQ(ParseLevelThresholds("")[4], 0);
}

TEST(ArmLevels, FixedSettingsInTheirOrder) {
  regsections::RegisterText text;
  // The whole text is compared, so the order of these three calls matters, as does the order of
  // keys within a section: "2" comes before "1" in QuantData.
  WriteDefaultDetails(text);
  WriteDefaultOptions(text);
  WriteDefaultScenarios(text);
  EXPECT_EQ(text.Text(),
            "[Details]\r\nVersion=2.2\r\nTitle=Risk Register\r\nCurrency=£\r\n"
            "[RiskOptions]\r\nInCludeRisksWithScore=0\r\nInCludeRisksWithScoreNum=0\r\nDefaultShape=1\r\nMaxVHValue=2\r\n"
            "SpreadCosts=1\r\nCostsIncludeDur=0\r\nrgbThreat=5992447\r\nrgbOpportunity=12561751\r\nrgbCurrent=14871722\r\n"
            "rgbTarget=9602507\r\n"
            "[QuantData]\r\n2=Target Risk Plan\r\n1=Current Risk Plan\r\n"
            "[Scenario1]\r\nLinkedTo=Current\r\nbImpactsLinked=1\r\n[Scenario2]\r\nLinkedTo=Target\r\nbImpactsLinked=1");
}

}  // namespace
}  // namespace quel::armloader
