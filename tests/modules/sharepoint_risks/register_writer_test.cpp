// The records the import writes into "RR2": levels against the fixed
// scheme, the field values taken from a list item, and the sections that
// replace those of an earlier import.
#include <gtest/gtest.h>

#include "core/text/ini_text.h"
#include "modules/sharepoint_risks/register_writer.h"

namespace quel::sharepoint {
namespace {

struct LevelCase {
  double value;
  int kind;
  const char* level;
};

class LevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTest, FollowsTheFixedThresholds) {
  EXPECT_EQ(GetQualitativeShortDescription(GetParam().value, GetParam().kind), GetParam().level);
}

// The pairs sit close to the borders. On kind 1 the border belongs to the lower level: 10000 is
// still VL while 10000.5 is L. Zero is not the lowest level everywhere: it gives VH on kinds 2 and
// 4 but VL on kind 1. On kind 2 the step from H to VH lies between 7 and 7.5.
INSTANTIATE_TEST_SUITE_P(Levels, LevelTest,
                         ::testing::Values(LevelCase{7, 2, "H"}, LevelCase{0, 2, "VH"}, LevelCase{1, 2, "VL"},
                                           LevelCase{4, 2, "L"}, LevelCase{6, 2, "M"}, LevelCase{10, 2, "VH"},
                                           LevelCase{7.5, 2, "VH"}, LevelCase{0.35, 4, "M"}, LevelCase{0, 4, "VH"},
                                           LevelCase{0.005, 4, "VL"}, LevelCase{0.8, 4, "VH"},
                                           LevelCase{10000, 1, "VL"}, LevelCase{10000.5, 1, "L"},
                                           LevelCase{0, 1, "VL"}, LevelCase{500001, 1, "VH"}));

TEST(RegisterFieldsTest, StatusOwnerAndExpiry) {
  EXPECT_EQ(RegisterStatusOfList("(1) Active"), "Open");
  EXPECT_EQ(RegisterStatusOfList("(2) Postponed"), "Open");
  EXPECT_EQ(RegisterStatusOfList("(3) Closed"), "Managed(Closed)");
  // The number in brackets is part of the status text that is matched, so the bare word gives an
  // empty status.
  EXPECT_EQ(RegisterStatusOfList("Closed"), "");
  // A person field arrives as a number, ";#" and the name. The part after the separator is kept,
  // and a text without a separator passes unchanged.
  EXPECT_EQ(OwnerName("12;#Ann Lee"), "Ann Lee");
  EXPECT_EQ(OwnerName("Ann Lee"), "Ann Lee");
  // The result is the date's eight digits followed by a 0, and the time of day is dropped. A day
  // the calendar lacks, such as 30 February, gives an empty text, as an empty date does.
  EXPECT_EQ(ExpiryText("2024-03-15 00:00:00"), "202403150");
  EXPECT_EQ(ExpiryText("2024-02-30"), "");
  EXPECT_EQ(ExpiryText(""), "");
}

// A risk whose probability, cost and impact fall on three different levels (M, L, H), so a swapped
// column shows in the expected record.
SharepointRisk LinkedRisk() {
  SharepointRisk risk;
  risk.id = "7";
  risk.title = "Crane";
  risk.status = "(2) Postponed";
  risk.probability = 0.35;
  risk.cost = 10000.5;
  risk.impact = 7;
  risk.owner = "12;#Ann Lee";
  risk.description = "Wind";
  risk.mitigationPlan = "Second crane";
  risk.contingencyPlan = "Hire";
  risk.taskLinks = {{"11", "A1", 7, 10000.5}, {"12", "A2", 7, 10000.5}, {"13", "A3", 7, 10000.5}};
  return risk;
}

TEST(SharepointRegisterTextTest, RecordsOfARiskWithThreeLinks) {
  SharepointRegisterText text("202501010", {});
  SharepointRisk earlier;
  earlier.id = "1";
  earlier.taskLinks = {{"9", "Z", 1, 2}};
  // This risk has one link and takes key 1 in both impact sections, so the three links of the next
  // risk land on keys 2, 3 and 4.
  text.WriteRiskImpacts(earlier);
  const SharepointRisk risk = LinkedRisk();
  // The key of this record and of the mitigation record is given by the caller, while
  // WriteRiskImpacts takes none and counts on by itself.
  text.WriteQualitativeRisk(risk, 2);
  text.WriteRiskImpacts(risk);
  text.WriteRiskMitigations(risk, 2);
  const std::string rr2 = text.SectionsText();
  // The three levels stand twice in the record. The contingency plan follows a heading and the
  // literal token <CRLF>, which keeps the value on one line of the INI text. "(2) Postponed" has
  // become "Open".
  EXPECT_EQ(GetIniTextValue(rr2, "QualitativeRisks", "2", "", ""),
            "7\tT\tCrane\tM\tL\tH\tN\t\tM\tL\tH\tN\t\t\t\t0\tSecond crane\tAnn Lee\tWind\t\t"
            "EPM Contingency Plan:<CRLF>Hire\t\tOpen\t202501010\t1\t");
  // Numbered on from the earlier risk's impact, alike in both scenarios.
  for (const char* section : {"S1Impacts", "S2Impacts"}) {
    EXPECT_EQ(GetIniTextValue(rr2, section, "2", "", ""),
              "7\tA1\tTriangle\t\t7\t\tTriangle\t\t10000.5\t\t1\t0\t1\t");
    EXPECT_EQ(GetIniTextValue(rr2, section, "4", "", "").substr(0, 5), "7\tA3\t");
  }
  // The second field is the probability as a percentage: 0.35 gives 35.
  EXPECT_EQ(GetIniTextValue(rr2, "S1Mitigations", "2", "", ""), "7\t35\t0.000000");
  EXPECT_EQ(GetIniTextValue(rr2, "S2Mitigations", "2", "", ""), "7\t35\t0.000000");
}

TEST(SharepointRegisterTextTest, FixedSettingsAndNoCurrency) {
  SharepointRegisterText text("", {});
  text.WriteRegisterDetails();
  text.WriteRegisterPid();
  text.WriteRegisterOptions();
  text.WriteRegisterQuantData();
  text.WriteRegisterScenarios();
  const std::string rr2 = text.SectionsText();
  EXPECT_EQ(GetIniTextValue(rr2, "Details", "Version", ""), "2.2");
  // The fallback comes back, so a register without a currency does not yield an empty one.
  EXPECT_EQ(GetIniTextValue(rr2, "Details", "Currency", "none"), "none");
  EXPECT_EQ(GetIniTextValue(rr2, "RiskPID", "Probabilities", "", ""), "0.500000\t10.000000\t30.000000\t50.000000\t70.000000");
  EXPECT_EQ(GetIniTextValue(rr2, "RiskPID", "Thresholds", "", ""), "6\t24");
  EXPECT_EQ(GetIniTextValue(rr2, "RiskOptions", "rgbThreat", ""), "5992447");
  EXPECT_EQ(GetIniTextValue(rr2, "QuantData", "2", ""), "Target Risk Plan");
  EXPECT_EQ(GetIniTextValue(rr2, "Scenario2", "LinkedTo", ""), "Target");
  // Eleven characters are the nine of the header plus CR and LF. The section written first
  // therefore opens the text, with nothing in front of it.
  EXPECT_EQ(rr2.substr(0, 11), "[Details]\r\n");
}

TEST(SharepointRegisterTextTest, TheSectionsWrittenReplaceAnEarlierImportWhole) {
  // Old key 3 has no counterpart in this run, which writes key 1 alone. It would survive a merge
  // made key by key. The last line has no line end, which the merge must cope with too.
  const std::string before =
      "[RiskActions]\r\n1=keep\r\n[QualitativeRisks]\r\n1=old\r\n2=old\r\n3=stale\r\n[S1Impacts]\r\n9=stale";
  SharepointRegisterText text("", {});
  SharepointRisk risk;
  risk.id = "R";
  text.WriteQualitativeRisk(risk, 1);
  const std::string merged = text.MergedInto(before);
  EXPECT_EQ(GetIniTextValue(merged, "RiskActions", "1", ""), "keep");
  EXPECT_EQ(GetIniTextValue(merged, "QualitativeRisks", "1", "").substr(0, 2), "R\t");
  EXPECT_EQ(GetIniTextValue(merged, "QualitativeRisks", "3", "gone"), "gone");
  // The risk sections go whole, also one this run writes nothing into.
  EXPECT_EQ(GetIniTextValue(merged, "S1Impacts", "9", "gone"), "gone");
}

}  // namespace
}  // namespace quel::sharepoint
