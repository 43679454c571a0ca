// The register risk record: a new risk, the texts of its enumerations, the
// response question and the older text line.
#include <gtest/gtest.h>

#include <string>

#include "core/prompt.h"
#include "register/qualitative_risk.h"
#include "register/risk_audit_item.h"
#include "tests/register/register_risk_fixture.h"

namespace quel {
namespace {

// Checks the risk record without any window, against a scheme and plan that the base fixture
// supplies. A risk takes its starting levels from the scheme in its context, so tests that change
// a scale do so before constructing the risk. Texts are read back into statuses and responses, and
// accepting a risk may put a question to the scripted prompt. The older text line is written by
// ToText and read by FromText, which expects it without its leading character.
class QualitativeRiskTest : public RegisterRiskTest {
 protected:
  CRiskImpact& AddRiskImpact(RiskAssessment& assessment, CQualitativeRisk& risk, const std::string& taskId,
                             double cost) {
    CTask task;
    task.ID = taskId;
    assessment.TaskImpacts.emplace_back(&risk, task, kShapeSingleValue);
    assessment.TaskImpacts.back().CostLikely = cost;
    return assessment.TaskImpacts.back();
  }
  // Reduce, 40 % before mitigation, task A impacted 500 before and 10 after.
  void PrepareReducedRisk(CQualitativeRisk& risk) {
    risk.Response = kResponseReduce;
    risk.PreMitigation.ProbabilityPercent = 40.0;
    AddRiskImpact(risk.PreMitigation, risk, "A", 500.0);
    // The amounts differ on purpose: 10 turning into 500 shows that the figures before mitigation
    // were copied over. The probability after mitigation stays at -1 for the same reason.
    AddRiskImpact(risk.PostMitigation, risk, "A", 10.0);
  }
};

TEST_F(QualitativeRiskTest, NewRiskOfTheDefaultSchemeStandsAtTheTop) {
  const CQualitativeRisk risk(context_);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(risk.GetProbabilityLevel(i), 5);
    EXPECT_EQ(risk.GetProbabilityLevelName(i), "VH");
    // A new risk has levels but no percentage and no score yet; both stand at -1.
    EXPECT_EQ(risk.Assessment(i).ProbabilityPercent, -1.0);
    EXPECT_EQ(risk.Assessment(i).Score, -1);
    ASSERT_EQ(risk.Assessment(i).ImpactLevels.size(), 3U);
    for (const auto& [name, level] : risk.Assessment(i).ImpactLevels) {
      EXPECT_EQ(level, 5) << name;
      EXPECT_EQ(risk.GetImpactLevelName(name, i), "VH");
    }
  }
  EXPECT_EQ(risk.Owner, "Unassigned");
  EXPECT_EQ(risk.Response, kResponseAccept);
  EXPECT_EQ(risk.ProximityLevel, 0);
  EXPECT_EQ(risk.PublishState, kPublishInsert);
  EXPECT_TRUE(risk.Quantifiable);
  EXPECT_FALSE(risk.Quantified);
  EXPECT_EQ(risk.StartDate.GetPlanTime(), kDataDate);
}

TEST_F(QualitativeRiskTest, NewRiskTakesTheProbabilityScalesOwnCount) {
  // Only the probability scale shrinks to three levels. The impact scale keeps five, so one new
  // risk starts at 3 for probability and at 5 for cost.
  scheme_.probabilityLevels.SetLevelNames(3);
  const CQualitativeRisk risk(context_);
  EXPECT_EQ(risk.GetProbabilityLevel(0), 3);
  EXPECT_EQ(risk.GetProbabilityLevel(1), 3);
  EXPECT_EQ(risk.GetImpactLevel(scheme_.GetCostImpactName(), 0), 5);
}

TEST_F(QualitativeRiskTest, PlanFinishBeforeTheDataDateEndsOnTheStart) {
  AddTask("A", 1);  // not analysed: the plan finish is before the data date
  const CQualitativeRisk risk(context_);
  // The end date is never put before the start, yet it still counts as a finish date.
  EXPECT_EQ(risk.EndDate.GetPlanTime(), risk.StartDate.GetPlanTime());
  EXPECT_TRUE(risk.EndDate.IsFinish());
}

TEST_F(QualitativeRiskTest, RecordWithoutSchemeHasTheBareDefaults) {
  // The null pointer stands in the scheme's place. Without a scheme the probability starts at 1
  // instead of the top level, and an impact that is not found is named "Undefined".
  const RiskRegisterContext bare{Doc(), nullptr, false};
  const CQualitativeRisk risk(bare);
  EXPECT_EQ(risk.Owner, "");
  EXPECT_EQ(risk.GetProbabilityLevel(0), 1);
  EXPECT_TRUE(risk.PreMitigation.ImpactLevels.empty());
  EXPECT_EQ(risk.GetImpactLevelName("Cost", 0), "Undefined");
}

TEST_F(QualitativeRiskTest, StatusTexts) {
  // Case does not matter and a first letter can be enough. Text that matches nothing falls back to
  // Proposed, and so does "Rejected" standing alone, while "r" gives the closed rejected status.
  const std::pair<const char*, int> cases[] = {
      {"o", kRiskOpen},     {"OPEN", kRiskOpen},   {"Rejected", kRiskProposed}, {"r", kRiskRejectedClosed},
      {"managed(closed)", kRiskManagedClosed},     {"I", kRiskImpactedClosed},  {"deleted", kRiskDeleted},
      {"nonsense", kRiskProposed}, {"", kRiskProposed},
  };
  for (const auto& [text, status] : cases) EXPECT_EQ(CQualitativeRisk::StatusFromText(text), status) << text;
  for (int status = 0; status < 6; ++status) {
    EXPECT_EQ(CQualitativeRisk::StatusFromText(CQualitativeRisk::StatusToText(status)), status);
    EXPECT_EQ(CQualitativeRisk::StatusFromDisplayText(CQualitativeRisk::StatusToDisplayText(status)), status);
  }
  // Status 9 lies outside the six known values 0 to 5 and is written as Proposed.
  EXPECT_EQ(CQualitativeRisk::StatusToText(9), "Proposed");
  EXPECT_EQ(CQualitativeRisk::StatusFromDisplayText("M"), kRiskManagedClosed);
}

// One text to read: set is the expected return value and response what the risk must hold
// afterwards, starting from Transfer.
struct ResponseCase {
  int type;
  const char* text;
  bool set;
  int response;
};

TEST_F(QualitativeRiskTest, ResponseTexts) {
  // A beginning that fits two responses is refused: "a" could be Avoid or Accept for a threat,
  // while "av" is clear. The type decides what a shared beginning means, so "Reject" gives Reduce
  // for a threat and "Rej" gives Accept for an opportunity. Opportunity words map to the same
  // constants, and "Exploit" reads as Avoid even for a threat.
  const ResponseCase cases[] = {
      {kRiskThreat, "Reject", true, kResponseReduce},     {kRiskThreat, "av", true, kResponseAvoid},
      {kRiskThreat, "a", false, kResponseTransfer},       {kRiskThreat, "Exploit", true, kResponseAvoid},
      {kRiskThreat, "Transfer", true, kResponseTransfer}, {kRiskThreat, "ACcept", true, kResponseAccept},
      {kRiskThreat, "", false, kResponseTransfer},        {kRiskOpportunity, "F", true, kResponseTransfer},
      {kRiskOpportunity, "e", false, kResponseTransfer},  {kRiskOpportunity, "Rej", true, kResponseAccept},
      {kRiskOpportunity, "en", true, kResponseReduce},    {kRiskOpportunity, "ex", true, kResponseAvoid},
  };
  for (const ResponseCase& c : cases) {
    CQualitativeRisk risk(context_);
    risk.Type = c.type;
    // A refused text must leave this value alone; for "Transfer" itself only the return value
    // tells success from refusal.
    risk.Response = kResponseTransfer;
    EXPECT_EQ(risk.SetResponseFromText(c.text, false, false), c.set) << c.text;
    EXPECT_EQ(risk.Response, c.response) << c.text;
  }
  EXPECT_TRUE(plan_.Prompt().Shown().empty());
  CQualitativeRisk risk(context_);
  risk.Type = kRiskOpportunity;
  risk.Response = kResponseTransfer;
  // The same constant is worded by the risk's type: Transfer reads "Facilitate" for an
  // opportunity.
  EXPECT_EQ(risk.GetResponseText(false), "Facilitate");
  risk.Response = 7;
  EXPECT_EQ(risk.GetResponseText(false), "unknown");
}

TEST_F(QualitativeRiskTest, AcceptAnsweredNoChangesNothing) {
  CQualitativeRisk risk(context_);
  PrepareReducedRisk(risk);
  plan_.Prompt().Script(PromptResult::No);
  EXPECT_FALSE(risk.SetResponseFromText("Accept", true, true));
  EXPECT_EQ(risk.Response, kResponseReduce);
  // The question comes before any copying, so after No the probability is still unset and the cost
  // still 10.
  EXPECT_EQ(risk.PostMitigation.ProbabilityPercent, -1.0);
  EXPECT_EQ(risk.PostMitigation.TaskImpacts[0].CostLikely, 10.0);
  ASSERT_EQ(plan_.Prompt().Shown().size(), 1U);
  EXPECT_EQ(plan_.Prompt().Shown()[0].dontTellMeKey, "AcceptMitigationResponse");
}

TEST_F(QualitativeRiskTest, SuppressedAcceptQuestionCountsAsYes) {
  CQualitativeRisk risk(context_);
  PrepareReducedRisk(risk);
  // Together with A, these cover the three cases of the copy: A on both sides, B only before
  // mitigation, C only after.
  AddRiskImpact(risk.PreMitigation, risk, "B", 700.0);
  AddRiskImpact(risk.PostMitigation, risk, "C", 1.0);
  // The first answer is Yes with the box ticked; the second time nothing is shown.
  plan_.Prompt().Script(PromptResult::Yes, true);
  EXPECT_TRUE(risk.SetResponseFromText("Accept", true, true));
  // Put back so that the second call again has a response to change and a cost to overwrite, this
  // time without a question.
  risk.Response = kResponseReduce;
  risk.PostMitigation.TaskImpacts[0].CostLikely = 10.0;
  EXPECT_TRUE(risk.SetResponseFromText("Accept", true, true));
  EXPECT_EQ(plan_.Prompt().Shown().size(), 1U);
  EXPECT_EQ(risk.Response, kResponseAccept);
  EXPECT_EQ(risk.PostMitigation.ProbabilityPercent, 40.0);
  // A takes the 500 from before mitigation, B is not added and C keeps its 1, which leaves two
  // impacts.
  ASSERT_EQ(risk.PostMitigation.TaskImpacts.size(), 2U);
  EXPECT_EQ(risk.PostMitigation.TaskImpacts[0].CostLikely, 500.0);
  EXPECT_EQ(risk.PostMitigation.TaskImpacts[0].GetOwner(), &risk);
  EXPECT_EQ(risk.PostMitigation.TaskImpacts[1].CostLikely, 1.0);
}

TEST_F(QualitativeRiskTest, OlderLineKeepsLineBreaksAndRereads) {
  CQualitativeRisk risk(context_);
  risk.ID = "R7";
  risk.Type = kRiskOpportunity;
  risk.Title = "Title";
  risk.Description = "first\r\nsecond";
  risk.ResponseTotalCost = 1500.25;
  risk.Status = kRiskManagedClosed;
  risk.Quantifiable = false;
  // Three days past the data date, so that a date lost on the way could not pass for the default
  // start.
  risk.StartDate = CAnyDate(kDataDate + 3 * Day(), false, Doc().GetDates());
  const std::string line = risk.ToText();
  // A record has to stay on one line, so the break inside the description is written as a marker
  // and turned back on reading.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find("first<CRLF>second"), std::string::npos);
  EXPECT_NE(line.find("\t1500.250000\t"), std::string::npos);
  CQualitativeRisk back(context_);
  // ToText puts one character before the ID; substr(1) drops it, as FromText takes the ID from the
  // very start.
  ASSERT_TRUE(back.FromText(line.substr(1)));
  EXPECT_EQ(back.ID, "R7");
  EXPECT_EQ(back.Type, kRiskOpportunity);
  EXPECT_EQ(back.Description, "first\r\nsecond");
  EXPECT_EQ(back.ResponseTotalCost, 1500.25);
  EXPECT_EQ(back.Status, kRiskManagedClosed);
  EXPECT_FALSE(back.Quantifiable);
  EXPECT_EQ(back.StartDate.GetCompactText(), risk.StartDate.GetCompactText());
  EXPECT_EQ(back.GetProbabilityLevel(0), 5);  // "VH" of the five-level set
}

TEST_F(QualitativeRiskTest, OlderLineCostReadsAlikeInACommaDecimalPlan) {
  CQualitativeRisk risk(context_);
  risk.ResponseTotalCost = 1500.25;
  const std::string line = risk.ToText();
  // Switched between the two writings: the line must not depend on the plan's decimal sign, or it
  // could not be read in another plan.
  plan_.UseCommaDecimals();
  EXPECT_EQ(risk.ToText(), line);
  CQualitativeRisk back(context_);
  ASSERT_TRUE(back.FromText(line.substr(1)));
  EXPECT_EQ(back.ResponseTotalCost, 1500.25);
  // The fields mix "1.5" and "2,5", and both must be read as decimals in a comma plan.
  const CRiskImpact impact("R1\tA\tTriangle\t1\t2\t3\tUniform\t1.5\t0\t2,5", Doc());
  EXPECT_EQ(impact.CostMin, 1.5);
  EXPECT_EQ(impact.CostMax, 2.5);
}

TEST_F(QualitativeRiskTest, OlderSnapshotLineCarriesTheAuditDate) {
  CQualitativeRisk risk(context_);
  risk.ID = "R3";
  CRiskAuditItem& snapshot = risk.TakeSnapshot();
  const std::string line = snapshot.ToText();
  CRiskAuditItem back(context_, nullptr);
  EXPECT_FALSE(back.FromText(""));
  ASSERT_TRUE(back.FromText(line.substr(1)));
  EXPECT_EQ(back.ID, "R3");
  EXPECT_EQ(back.AuditDate.GetCompactText(), snapshot.AuditDate.GetCompactText());
  // A plain risk line has no audit date. The same object held one from the reading before, so the
  // empty text shows that reading clears it.
  ASSERT_TRUE(back.FromText(risk.ToText().substr(1)));
  EXPECT_TRUE(back.AuditDate.GetCompactText().empty());
}

TEST_F(QualitativeRiskTest, OlderLevelsReadAgainstTheImpactsSet) {
  // The impact scale now has three levels while the probability scale keeps five. The line's "VH"
  // is looked up among the impact levels, even for the probability, and a name not found there
  // gives level 0.
  scheme_.impactLevels.SetLevelNames(3);
  CQualitativeRisk risk(context_);
  ASSERT_TRUE(risk.FromText(CQualitativeRisk(context_).ToText().substr(1)));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(risk.GetProbabilityLevel(i), 0);
    for (const char* name : {"Cost", "Schedule", "Performance"}) EXPECT_EQ(risk.GetImpactLevel(name, i), 0) << name;
  }
  const std::string written = risk.ToText();
  // The reread risk, whose levels are all 0, still writes "VH" in these four fields.
  EXPECT_NE(written.find("\tVH\tVH\tVH\tVH\t99\t"), std::string::npos);
}

TEST_F(QualitativeRiskTest, OlderLineWithoutDatesTakesDataDateAndPlanFinish) {
  CQualitativeRisk risk(context_);
  // The line ends long before the date fields, so the start falls back to the data date and the
  // end date is filled in too.
  ASSERT_TRUE(risk.FromText("R1\tT\tShort\trisk\tstatus\tline"));
  EXPECT_EQ(risk.ID, "R1");
  EXPECT_EQ(risk.StartDate.GetPlanTime(), kDataDate);
  EXPECT_FALSE(risk.EndDate.IsBlank());
  EXPECT_EQ(risk.Status, kRiskProposed);
  // The older line reads a status more loosely than StatusFromText: "rubbish" counts as rejected,
  // just as a lone "r" does, and "x" gives status 0.
  const std::pair<const char*, int> statuses[] = {{"rubbish", kRiskRejectedClosed}, {"Open", kRiskOpen}, {"x", 0}};
  for (const auto& [text, status] : statuses) {
    std::string line = CQualitativeRisk(context_).ToText().substr(1);
    const std::string proposed = "\tProposed\t";
    // The tabs on both sides make the search match a whole field, so only the status of an
    // otherwise fresh line is exchanged.
    line.replace(line.find(proposed), proposed.size(), std::string("\t") + text + "\t");
    ASSERT_TRUE(risk.FromText(line));
    EXPECT_EQ(risk.Status, status) << text;
  }
}

}  // namespace
}  // namespace quel
