/*
 * Feeds small risks to CheckRisk and the helper checks around it and compares the exact texts and
 * verdicts they give. The fixture's plan has one owner task and four others linked to it in both
 * directions, so the same four serve as predecessors for link risks and as targets for branch
 * risks. The builder methods return risks bound to that plan, and Message folds a check into one
 * string that is empty when the risk is valid. gtest makes a new fixture for each test, so a test
 * may change the plan without affecting another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "risk/risk.h"
#include "risk/inputs/risk_checks.h"
#include "tests/risk/text_risk_plan.h"

namespace quel {

namespace {

class RiskChecksTest : public ::testing::Test {
 protected:
  RiskChecksTest() {
    owner = plan.AddTask("A1000", "Design");
    // The ids are added in the same order as the entries of predecessors, so index 0 is A1010 and
    // index 3 is A1040. The tests below rely on that order.
    for (const char* id : {"A1010", "A1020", "A1030", "A1040"}) {
      const int task = plan.AddTask(id);
      predecessors.push_back(task);
      plan.AddLink(task, owner, kRiskLinkFinishToStart);  // predecessors of A1000
      plan.AddLink(owner, task, kRiskLinkStartToStart);   // and branch targets of A1000
    }
  }
  // The most likely value is set even for types that do not look at it. That lets a case such as
  // uniform 5/99/4 show that the 99 plays no part in the result.
  CRisk Distribution(int type, double min, double mostLikely, double max) {
    CRisk risk(&plan, kRiskKindAssignment, type);
    risk.SetParam(kRiskParamMin, min);
    risk.SetParam(kRiskParamMostLikely, mostLikely);
    risk.SetParam(kRiskParamMax, max);
    return risk;
  }
  // Takes at most four percentages, since predecessors is indexed without a bounds check. With
  // fewer, the remaining links stay in the plan but have no entry in the risk.
  CRisk Links(const std::vector<double>& percents) {
    CRisk risk(&plan, kRiskKindLinks, kRiskTypeTriangle);
    risk.m_nTaskIndex = owner;
    for (std::size_t i = 0; i < percents.size(); ++i)
      risk.m_lstLinkExist.emplace_back(predecessors[i], kRiskLinkFinishToStart, percents[i]);
    return risk;
  }
  CRisk Branch(const std::vector<double>& percents) {
    CRisk risk(&plan, kRiskKindBranch, kRiskTypeTriangle);
    risk.m_nTaskIndex = owner;
    for (std::size_t i = 0; i < percents.size(); ++i) risk.m_lstTaskExist.emplace_back(predecessors[i], percents[i]);
    return risk;
  }
  static std::string Message(const CRisk& risk) {
    // A check that failed without writing its message would return this text, so it cannot be
    // mistaken for a valid risk.
    std::string message = "untouched";
    return CheckRisk(risk, message) ? std::string() : message;
  }

  TextRiskPlan plan;
  int owner = -1;
  std::vector<int> predecessors;
};

// Equal values are in order, as 5/5/5 shows. 4/3/2 breaks both rules and reports the minimum, so
// that comparison comes first. Uniform compares only its two ends, and normal accepts even 9/1/-9.
TEST_F(RiskChecksTest, ThreePointOrder) {
  struct Case {
    int type;
    double min, mostLikely, max;
    const char* message;  // empty: valid
  };
  const Case cases[] = {
      {kRiskTypeTriangle, 5, 3, 8, "Minimum greater than most likely!"},
      {kRiskTypeTriangle, 5, 9, 8, "Most likely greater than maximum!"},
      {kRiskTypeTriangle, 5, 5, 5, ""},
      {kRiskTypeTriangle, 1, 2, 3, ""},
      {kRiskTypeBetaPert, 9, 9, 8, "Most likely greater than maximum!"},
      {kRiskTypeModifiedBetaPert, 4, 3, 2, "Minimum greater than most likely!"},
      {kRiskTypeTrigen, 1, 0, 3, "Minimum greater than most likely!"},
      {kRiskTypeEnhanced, 1, 4, 3, "Most likely greater than maximum!"},
      {kRiskTypeUniform, 5, 99, 4, "Minimum greater than the maximum"},
      {kRiskTypeUniform, 5, -99, 5, ""},
      {kRiskTypeNormal, 9, 1, -9, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << ": " << c.min << "/" << c.mostLikely << "/" << c.max);
    EXPECT_EQ(Message(Distribution(c.type, c.min, c.mostLikely, c.max)), c.message);
  }
  // CheckOrder on its own: the maximum below the minimum with the most likely
  // between them cannot happen, so the order message comes first.
  std::string message;
  EXPECT_FALSE(CheckOrder(Distribution(kRiskTypeTriangle, 5, 5, 4), message));
  EXPECT_EQ(message, "Most likely greater than maximum!");
  // CheckRange looks at the two ends only: 5 is above 4, and the most likely value of 0 brings no
  // order message.
  EXPECT_FALSE(CheckRange(Distribution(kRiskTypeTriangle, 5, 0, 4), message));
  EXPECT_EQ(message, "Minimum greater than the maximum");
}

TEST_F(RiskChecksTest, PercentagesOfTrigenAndEnhanced) {
  CRisk trigen = Distribution(kRiskTypeTrigen, 1, 2, 3);
  // Distribution sets no percentages, so an empty message here also shows that the ones a new risk
  // starts with are in order.
  EXPECT_EQ(Message(trigen), "");
  trigen.SetParam(kRiskParamLowerPcent, 50);
  trigen.SetParam(kRiskParamUpperPcent, 40);
  EXPECT_EQ(Message(trigen), "Minimum percentage value is greater than the maximum percentage value");

  CRisk enhanced = Distribution(kRiskTypeEnhanced, 1, 2, 3);
  EXPECT_EQ(Message(enhanced), "");
  // The lower and upper percentages stay as the constructor left them. The two cases therefore
  // need a default lower value above 5 and a default upper value below 95.
  enhanced.SetParam(kRiskParamMostLikelyPcent, 5);
  EXPECT_EQ(Message(enhanced), "Minimum percentage value is greater than the most likely percentage value\"");
  enhanced.SetParam(kRiskParamMostLikelyPcent, 95);
  EXPECT_EQ(Message(enhanced), "Most likely percentage value is greater than the maximum percentage value");
  // The order of the values is checked first.
  enhanced.SetParam(kRiskParamMostLikely, 0);
  EXPECT_EQ(Message(enhanced), "Minimum greater than most likely!");
}

TEST_F(RiskChecksTest, Lognormal) {
  CRisk risk(&plan, kRiskKindAssignment, kRiskTypeLognormal);
  risk.SetParam(kRiskParamMean, 10);
  risk.SetParam(kRiskParamStdDeviation, 2);
  EXPECT_EQ(Message(risk), "");
  risk.SetParam(kRiskParamMean, 0);
  EXPECT_EQ(Message(risk), "Mean must be a positive value");
  // The mean is still 0 from the step before, so both parameters are now bad, and the expected
  // text shows that the deviation is tested first.
  risk.SetParam(kRiskParamStdDeviation, -1);
  EXPECT_EQ(Message(risk), "Standard deviation must be a positive value");
}

// Messages number the list from 2, so the first entry is Point 2. General needs at least one point
// and lets points lie on the ends or repeat a value, while cumulative accepts an empty list but no
// point on either end. Discrete ignores the range, so 0 to 0 with a point at 7 is valid.
TEST_F(RiskChecksTest, PointDistributions) {
  struct Case {
    int type;
    double min, max;
    std::vector<CRiskPoints> points;
    const char* message;
  };
  const Case cases[] = {
      {kRiskTypeGeneral, 0, 10, {}, "Distribution not defined!"},
      {kRiskTypeGeneral, 0, 10, {{5, 100}}, ""},
      {kRiskTypeGeneral, 10, 0, {{5, 100}}, "Minimum greater than the maximum"},
      {kRiskTypeGeneral, 4, 4, {{4, 100}}, "Minimum equals maximum!"},
      {kRiskTypeGeneral, 0, 10, {{-1, 50}}, "Point 2 is less than the minimum"},
      {kRiskTypeGeneral, 0, 10, {{5, 50}, {11, 50}}, "Point 3 is greater than the maximum"},
      {kRiskTypeGeneral, 0, 10, {{5, 50}, {4, 50}}, "Point 3 is out of sequence"},
      {kRiskTypeGeneral, 0, 10, {{0, 50}, {5, 50}, {5, 20}, {10, 0}}, ""},
      {kRiskTypeCumulative, 0, 10, {}, ""},
      {kRiskTypeCumulative, 0, 10, {{5, 40}}, ""},
      {kRiskTypeCumulative, 0, 10, {{5, 100}}, "Point 2: Probability is greater than 100%"},
      {kRiskTypeCumulative, 0, 10, {{0, 10}}, "Point 2: Value cannot be the same as the minimum"},
      {kRiskTypeCumulative, 0, 10, {{3, 10}, {10, 90}}, "Point 3: Value cannot be the same as the maximum"},
      {kRiskTypeCumulative, 0, 10, {{3, 50}, {6, 40}}, "Point 3: Probability is out of sequence"},
      {kRiskTypeCumulative, 0, 10, {{3, 50}, {6, 50}, {9, 99.9}}, ""},
      {kRiskTypeCumulative, 0, 10, {{3, 50}, {2, 60}}, "Point 3 is out of sequence"},
      {kRiskTypeCumulative, 0, 0, {}, "Minimum equals maximum!"},
      {kRiskTypeDiscrete, 0, 0, {}, "There are no points defined"},
      {kRiskTypeDiscrete, 0, 0, {{7, 1}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The most likely value of 0 lies below the minimum in the 4 to 4 case, yet the range message
    // is expected, so these types do not compare it.
    CRisk risk = Distribution(c.type, c.min, 0, c.max);
    risk.m_lstPoints = c.points;
    EXPECT_EQ(Message(risk), c.message);
  }
}

TEST_F(RiskChecksTest, UnsupportedTypeAndUntouchedMessageOnSuccess) {
  CRisk risk = Distribution(42, 1, 2, 3);
  EXPECT_EQ(Message(risk), "Unsupported risk distribution");
  std::string message = "kept";
  EXPECT_TRUE(CheckRisk(Distribution(kRiskTypeTriangle, 1, 2, 3), message));
  EXPECT_EQ(message, "kept");
}

// Entries of 100 are left out of the sum: 30, 60 and 100 leave 10%, and a list holding nothing
// else gives an empty text. A single entry below 100 is valid whatever is left, but two or more
// must add up to 100. Three times 33.333 leaves 0.001 and passes, while three times 33.33 leaves
// 0.01 and fails.
TEST_F(RiskChecksTest, LinkSums) {
  struct Case {
    std::vector<double> percents;
    bool valid;
    const char* left;
  };
  const Case cases[] = {
      {{30, 60, 100}, false, "10%"},
      {{30, 70}, true, "0%"},
      {{40}, true, "60%"},
      {{100, 100}, true, ""},
      {{}, true, ""},
      {{33.333, 33.333, 33.333}, true, "0.001%"},  // off by less than 0.01
      {{33.33, 33.33, 33.33}, false, "0.01%"},
      {{60, 60}, false, "-20%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.percents));
    const CRisk risk = Links(c.percents);
    // Starting from the opposite of the expected verdict proves that the call writes the flag.
    bool valid = !c.valid;
    EXPECT_EQ(PercentLeftText(risk, valid), c.left);
    EXPECT_EQ(valid, c.valid);
    EXPECT_EQ(Message(risk), c.valid ? "" : "The sum of the link probabilities for task A1000 does not equal 100%");
  }
}

TEST_F(RiskChecksTest, LinkEntriesWithoutTheirLinkDoNotCount) {
  CRisk risk = Links({30, 60});
  // The third entry names a link type A1030 does not have; the fourth no task.
  risk.m_lstLinkExist.emplace_back(predecessors[2], kRiskLinkFinishToFinish, 10.0);
  risk.m_lstLinkExist.emplace_back(-1, kRiskLinkFinishToStart, 10.0);
  bool valid = true;
  // The entries that count add up to 90. Either of the two extra tens would complete the 100 and
  // turn the verdict to valid.
  EXPECT_EQ(LinkPercentLeft(risk, valid), 10.0);
  EXPECT_FALSE(valid);
  EXPECT_TRUE(HasLinkEntry(risk, risk.m_lstLinkExist[0]));
  EXPECT_FALSE(HasLinkEntry(risk, risk.m_lstLinkExist[2]));
  EXPECT_FALSE(HasLink(risk, -1, kRiskLinkFinishToStart));
  // This task has a link in the plan but no entry in the risk, so HasLink must look at the plan's
  // links. The start-to-start link asked for next runs the other way, from the owner to the task,
  // and does not match.
  EXPECT_TRUE(HasLink(risk, predecessors[3], kRiskLinkFinishToStart));
  EXPECT_FALSE(HasLink(risk, predecessors[3], kRiskLinkStartToStart));
}

TEST_F(RiskChecksTest, BranchSums) {
  const CRisk bad = Branch({30, 60, 100});
  EXPECT_EQ(Message(bad), "The sum of the task probabilities for task A1000 does not equal 100%");
  bool valid = true;
  EXPECT_EQ(PercentLeftText(bad, valid), "10%");
  EXPECT_FALSE(valid);
  EXPECT_EQ(Message(Branch({25, 75})), "");

  // A target also reached from another live task does not count.
  CRisk shared = Branch({30, 60});
  plan.AddLink(predecessors[3], predecessors[1], kRiskLinkFinishToStart);
  // The new link gives A1020 a second source, which drops its 60. Only the 30 remains, and a
  // single entry is valid with 70 left.
  EXPECT_EQ(BranchPercentLeft(shared, valid), 70.0);
  EXPECT_TRUE(valid);

  // A branch of an ignored task is valid with nothing left.
  plan.tasks[static_cast<std::size_t>(owner)].ignored = true;
  // The risk was built before the flag was set, so the check must read the plan's current state. A
  // value of 0 rather than some remainder is what marks the ignored task.
  EXPECT_EQ(BranchPercentLeft(bad, valid), 0.0);
  EXPECT_TRUE(valid);
  EXPECT_EQ(PercentLeftText(bad, valid), "0%");
  EXPECT_EQ(Message(bad), "");
}

TEST_F(RiskChecksTest, PercentLeftTextOfOtherKindsIsEmpty) {
  bool valid = false;
  // The order 5/3/8 would fail CheckRisk, but this function judges only percentage sums and
  // reports valid for a distribution.
  EXPECT_EQ(PercentLeftText(Distribution(kRiskTypeTriangle, 5, 3, 8), valid), "");
  EXPECT_TRUE(valid);
}

TEST_F(RiskChecksTest, DateRanges) {
  CRisk risk(&plan, kRiskKindCalendar, kRiskTypeTriangle);
  // Two empty dates are accepted, as the second entry shows. Positions in the messages count from
  // 1.
  risk.m_lstCalendar = {{"01/Jan/08", "31/Mar/08", 0.2, 1, 1}, {"", "", 0.5, 1, 1}};
  EXPECT_EQ(Message(risk), "");
  risk.m_lstCalendar.push_back({"01/Jan/08", "31/Foo/08", 0.2, 1, 1});
  EXPECT_EQ(Message(risk), "The finish date at position 3 is not valid");
  risk.m_lstCalendar[1].m_strFromDate = "soon";
  // The finish date at position 3 is still bad, so the earlier position is the one reported.
  EXPECT_EQ(Message(risk), "The start date at position 2 is not valid");
  // A calendar risk is not checked as a distribution.
  risk.SetParam(kRiskParamMin, 9);
  risk.m_lstCalendar.clear();
  EXPECT_EQ(Message(risk), "");
}

}  // namespace

}  // namespace quel
