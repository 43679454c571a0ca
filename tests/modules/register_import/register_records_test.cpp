// The defaults of fresh register records.
#include <gtest/gtest.h>

#include "modules/risk_register_sections/register_records.h"

namespace quel::regsections {
namespace {

// Creates fresh records and compares their fields with the defaults that later code may rely on
// when nothing was read into them. The records are independent of one another, so the order of the
// checks does not matter.
TEST(RegisterRecords, FreshRecordsStartWithTheirDefaults) {
  const clsDetails details;
  EXPECT_EQ(details.strCurrency, "£");
  EXPECT_EQ(details.strTitle, "Risk Register");
  EXPECT_EQ(details.strVersion, "2.2");

  const QualRisk risk;  // the outside systems' name for the same record
  EXPECT_EQ(risk.strProb, "M");
  // Seven levels share the default "N"; the probability checked above is the exception with "M".
  // Going through pointers avoids copying the strings.
  for (const std::string* level : {&risk.strCost, &risk.strTime, &risk.strPerformance, &risk.strTargetProb,
                                   &risk.strTargetCost, &risk.strTargetTime, &risk.strTargetPerformance}) {
    EXPECT_EQ(*level, "N");
  }
  EXPECT_EQ(risk.strType, "T");
  EXPECT_EQ(risk.strStatus, "Open");
  EXPECT_TRUE(risk.bQRisk);
  EXPECT_TRUE(risk.strAuditDat.empty());

  const clsOptions options;
  // Colours are packed with red in the lowest byte, then green, then blue: 203 + 34048 + 9568256
  // gives 9602507.
  EXPECT_EQ(options.nRGBTarget, 203 + 133 * 256 + 146 * 65536);
  EXPECT_EQ(options.nRGBCurrent, 170 + 236 * 256 + 226 * 65536);
  EXPECT_EQ(options.nRGBOpportunity, 87 + 173 * 256 + 191 * 65536);
  EXPECT_EQ(options.nRGBThreat, 255 + 111 * 256 + 91 * 65536);
  // Compared as one list, so a failure prints all six values; both lists must keep the same order.
  EXPECT_EQ((std::vector<int>{options.nCostsIncludeDur, options.nSpreadCosts, options.nMaxVHValue, options.nDefaultShape,
                              options.nIncludeRisksWithScoreNum, options.nIncludeRisksWithScore}),
            (std::vector<int>{0, 1, 2, 1, 0, 0}));

  const QuantRiskImpact impact;
  EXPECT_EQ(impact.m_bCorrelate, 1);
  EXPECT_EQ(impact.m_bLink, 1);
  EXPECT_EQ(impact.m_bScenarioLink, 1);
  EXPECT_TRUE(Pid().colPIDScores.empty());
}

}  // namespace
}  // namespace quel::regsections
