// The scoring scheme of an older text register laid over the default one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "register/import/older_scheme.h"
#include "register/risk_pid.h"

namespace quel {
namespace {

// Reads older scheme texts into a default scheme and checks the resulting level counts, score
// matrix and thresholds. The older scale has five levels; MapLegacyLevel says where each lands on
// a smaller one, and the reader's results follow from that mapping. The helper reads one
// probability row of the matrix over impacts 1 to 5.
std::vector<int> MatrixRow(const CRiskPID& scheme, int probability) {
  std::vector<int> row;
  for (int impact = 1; impact <= 5; ++impact) row.push_back(scheme.GetMatrixScore(probability, impact));
  return row;
}

// Rows stand for the level count, columns for the older level. With three levels, older 1 and 2
// become 1, older 3 becomes 2, and older 4 and 5 become 3. A 0 means the level has no place, as
// for counts 1 and 6.
TEST(OlderSchemeTest, OlderLevelsMapOntoTheSmallerScales) {
  const std::vector<std::vector<int>> expected = {
      {0, 0, 0, 0, 0}, {1, 1, 2, 2, 2}, {1, 1, 2, 3, 3}, {1, 2, 3, 3, 4}, {1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}};
  for (int count = 1; count <= 6; ++count)
    for (int level = 1; level <= 5; ++level)
      EXPECT_EQ(MapLegacyLevel(level, count), expected[static_cast<std::size_t>(count - 1)][static_cast<std::size_t>(level - 1)])
          << count << " " << level;
  // Older levels outside 1 to 5 map to 0 even on the full scale.
  EXPECT_EQ(MapLegacyLevel(0, 5), 0);
  EXPECT_EQ(MapLegacyLevel(6, 5), 0);
}

TEST(OlderSchemeTest, ATextWithoutTheSectionGivesTheOlderDefaults) {
  CRiskPID scheme;
  // Both values are set away from the expected result first, so the checks below show that reading
  // resets them even without a scheme section.
  scheme.SetMatrixScore(6, 6, 99);
  scheme.impactTypes[1].useImpact = false;
  ReadLegacyText(scheme, "[Details]\r\nTitle=Risk Register\r\n");
  EXPECT_EQ(scheme.probabilityLevels.GetCount(), 5);
  EXPECT_EQ(scheme.impactLevels.GetCount(), 5);
  EXPECT_EQ(MatrixRow(scheme, 1), (std::vector<int>{1, 1, 2, 4, 8}));
  EXPECT_EQ(MatrixRow(scheme, 2), (std::vector<int>{2, 3, 6, 12, 24}));
  EXPECT_EQ(MatrixRow(scheme, 3), (std::vector<int>{3, 5, 10, 20, 40}));
  EXPECT_EQ(MatrixRow(scheme, 4), (std::vector<int>{4, 7, 14, 28, 56}));
  EXPECT_EQ(MatrixRow(scheme, 5), (std::vector<int>{5, 9, 18, 36, 72}));
  EXPECT_EQ(scheme.GetMatrixScore(6, 6), 0);
  const double probabilities[] = {0, 10, 30, 50, 70};
  const double costs[] = {0, 10000, 50000, 100000, 500000};
  const double schedule[] = {0, 10, 20, 50, 150};
  for (int slot = 1; slot <= 5; ++slot) {
    EXPECT_DOUBLE_EQ(scheme.probability.GetThresholdValue(slot), probabilities[slot - 1]) << slot;
    EXPECT_DOUBLE_EQ(scheme.impactTypes[1].GetThresholdValue(slot), costs[slot - 1]) << slot;
    EXPECT_DOUBLE_EQ(scheme.impactTypes[0].GetThresholdValue(slot), schedule[slot - 1]) << slot;
  }
  for (int type = 0; type < 3; ++type) EXPECT_TRUE(scheme.impactTypes[static_cast<std::size_t>(type)].useImpact) << type;
}

// Several older levels can share a new one, and the last written wins. Probabilities 5 and 10 both
// belong to level 1, which keeps 10; 50 and 70 belong to level 3, which keeps 70. The section and
// key names here also differ in case from the next test's.
TEST(OlderSchemeTest, SmallerScalesKeepTheLastOlderValueOfEachLevel) {
  CRiskPID scheme;
  ReadLegacyText(scheme,
                 "[riskpid]\r\nNumProbs=3\r\nnumimpacts=4\r\nPIScores=1\t2\t3\t4\t5\t6\t7\r\n"
                 "Probabilities=5\t10\t30\t50\t70\r\nPerfM=middle\r\nPerfH=high\r\nScoreWithImpactCost=0\r\n");
  EXPECT_EQ(scheme.probabilityLevels.GetCount(), 3);
  EXPECT_EQ(scheme.impactLevels.GetCount(), 4);
  // Older row 1 and then row 2 (cut short) both land on probability level 1.
  EXPECT_EQ(MatrixRow(scheme, 1), (std::vector<int>{6, 7, 0, 0, 0}));
  // The seven scores end inside older row 2. Its missing scores count as 0 and overwrite what row
  // 1 had put on impacts 3 and 4, and the later rows are all 0.
  EXPECT_EQ(MatrixRow(scheme, 2), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(scheme.probability.GetThresholdValue(1), 10);
  EXPECT_DOUBLE_EQ(scheme.probability.GetThresholdValue(2), 30);
  EXPECT_DOUBLE_EQ(scheme.probability.GetThresholdValue(3), 70);
  // With four impact levels, older levels 3 and 4 share slot 3, so the later text replaces
  // "middle".
  EXPECT_EQ(scheme.impactTypes[2].GetThresholdText(3, false), "high");
  EXPECT_FALSE(scheme.impactTypes[1].useImpact);
  EXPECT_TRUE(scheme.impactTypes[0].useImpact);
}

TEST(OlderSchemeTest, CountsBeyondTheOlderScalesScoreNothing) {
  CRiskPID scheme;
  // Taken before reading, because a count of 7 gives the older values no level to land on and the
  // threshold must stay as it was.
  const double before = scheme.probability.GetThresholdValue(2);
  ReadLegacyText(scheme, "[RiskPID]\r\nNumProbs=7\r\nProbabilities=1\t2\t3\t4\t5\r\n");
  for (int probability = 0; probability <= 5; ++probability)
    EXPECT_EQ(MatrixRow(scheme, probability), (std::vector<int>{0, 0, 0, 0, 0})) << probability;
  EXPECT_DOUBLE_EQ(scheme.probability.GetThresholdValue(2), before);
}

}  // namespace
}  // namespace quel
