// A risk run leaves the plan's input fingerprint as it found it: the
// results it writes are current right after the run, and a second run on
// the unchanged plan writes the same fingerprint.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/profile/profile.h"
#include "risk/correlation/correlation_pairs.h"
#include "tests/document/risk/risk_run_fixture.h"

namespace quel {
namespace {

class RiskRunFingerprintTest : public RiskRunFixture {
 protected:
  RiskRunFingerprintTest() {
    doc->Settings().risk.m_bGenerateNPVRiskInfo = true;
    doc->Settings().risk.m_bSaveResInfo = true;
    context.GetProfile().WriteProfileInt("risk", "Threads", 1);
  }

  // Every kind of risk, a task in progress at the data date, a split task,
  // a summary, a calendar risk and a percentage lag.
  void BuildMixedPlan() {
    const int start = Add("START", 10);
    const int design = Add("DESIGN", 20);
    const int build = Add("BUILD", 30);
    const int left = Add("LEFT", 12);
    const int right = Add("RIGHT", 18);
    const int test = Add("TEST", 8);
    const int finish = Add("FINISH", 5);
    Link(start, design);
    Link(start, build);
    Link(build, left);
    Link(build, right);
    Link(design, test);
    Link(left, test);
    Link(right, test);
    Link(test, finish);
    CRisk& a = AddDurationRisk(*doc, design, kRiskTypeTriangle, 15, 20, 35);
    CRisk& b = AddDurationRisk(*doc, build, kRiskTypeTriangle, 20, 30, 50);
    AddDurationRisk(*doc, test, kRiskTypeUniform, 5, 8, 14);
    AddDurationRisk(*doc, left, kRiskTypeTriangle, 10, 12, 20);
    SetCorrelation(a, b, 0.8);
    CRisk* branch = doc->AddBranchRisk(build);
    ASSERT_NE(branch, nullptr);
    branch->m_lstTaskExist[0].m_dProbability = 35.0;
    branch->m_lstTaskExist[1].m_dProbability = 65.0;
    doc->AddExistenceRisk(design)->m_lstTaskExist[0].m_dProbability = 80.0;
    CRisk* links = doc->AddLinkRisk(test);
    ASSERT_NE(links, nullptr);
    links->m_lstLinkExist[0].m_dProbability = 20.0;
    links->m_lstLinkExist[1].m_dProbability = 30.0;
    links->m_lstLinkExist[2].m_dProbability = 50.0;
    Task(build).RemainingCost = 5000.0;
    Task(test).RemainingCost = 1200.0;
    const int crew = AssignNewResource(*doc, design, 3.0, "Crew");
    ASSERT_EQ(doc->AddQuickAssignmentRisk("DESIGN", crew), 1);
    doc->RunTimeAnalysis(0, 0);

    const int phase = Add("PHASE", 0);
    const int inner = Add("INNER", 9);
    const int split = Add("SPLIT", 14);
    const int after = Add("AFTER", 6);
    ASSERT_TRUE(doc->AttachChildTask(phase, inner));
    ASSERT_TRUE(doc->AttachChildTask(phase, split));
    ASSERT_TRUE(doc->AddLink(Id("START"), inner, 0, kLinkStartToStart, false, kLagAsPercent, 40.0));
    Link(Id("DESIGN"), split);
    ASSERT_TRUE(doc->AddLink(phase, after, 0, kLinkFinishToStart, false));
    doc->AddExistenceRisk(inner)->m_lstTaskExist[0].m_dProbability = 60.0;
    AddDurationRisk(*doc, inner, kRiskTypeBetaPert, 6, 9, 15);
    AddDurationRisk(*doc, split, kRiskTypeNormal, 10, 14, 18);
    AddDurationRisk(*doc, after, kRiskTypeModifiedBetaPert, 4, 6, 11);
    CRisk* calendar = doc->GetCalendarRisk(1, true);
    ASSERT_NE(calendar, nullptr);
    for (CRiskCalendar& range : calendar->m_lstCalendar) range.m_dProbability = 0.3;
    const int first = AssignNewResource(*doc, split, 2.0, "Fitter");
    const int second = AssignNewResource(*doc, after, 3.0, "Welder");
    ASSERT_EQ(doc->AddQuickAssignmentRisk("SPLIT", first), 1);
    const int fitter = doc->GetAssignment(first)->Resource;
    const int welder = doc->GetAssignment(second)->Resource;
    doc->GetResource(fitter)->SubResources.push_back({welder, 0, 2.0, kSubResourceConstant, 0});
    ASSERT_EQ(doc->AddQuickResourceRisk(fitter, 0), 1);
    doc->RunTimeAnalysis(0, 0);

    CTask& started = Task(Id("START"));
    const int startDate = CBrenmoDoc::GetTaskStart(started);
    started.ActualStart = startDate;
    started.RemainingDuration = 4;
    doc->PlanInfo().TimeNow = startDate + 6;
    doc->RunTimeAnalysis(0, 0);
    const int splitStart = CBrenmoDoc::GetTaskStart(Task(split));
    ASSERT_GE(doc->InsertTaskSplit(split, splitStart + 3, splitStart + 8), 0);
    doc->RunTimeAnalysis(0, 0);
  }

  std::vector<std::int32_t> LinkLags() {
    std::vector<std::int32_t> lags;
    for (int l = 0; l < doc->GetRecords().GetLinkCount(); ++l) lags.push_back(doc->GetRecords().GetLink(l)->Lag);
    return lags;
  }

  // The fingerprint the results file's header holds.
  std::string StoredFingerprint() {
    std::ifstream in(doc->GetRiskFilePath(), std::ios::binary);
    std::string bytes(8, '\0');
    in.read(bytes.data(), 8);
    return in ? bytes : std::string();
  }

  // Two runs in a row: the plan keeps its fingerprint and its lags, each
  // run's results are current right after it, and both runs store the same
  // fingerprint.
  void ExpectRunsLeaveThePlanAsItWas() {
    doc->Settings().risk.m_nUserSeed = 4;
    const std::vector<std::int32_t> lags = LinkLags();
    const double fingerprint = doc->ComputeInputFingerprint();
    ASSERT_TRUE(Run(60));
    EXPECT_EQ(ResultsStatus(), CRiskFile::kStatusCurrent) << "out of date right after the run";
    EXPECT_EQ(doc->ComputeInputFingerprint(), fingerprint);
    EXPECT_EQ(LinkLags(), lags);
    const std::string stored = StoredFingerprint();
    ASSERT_EQ(stored.size(), 8u);
    ASSERT_TRUE(Run(60));
    EXPECT_EQ(ResultsStatus(), CRiskFile::kStatusCurrent);
    EXPECT_EQ(StoredFingerprint(), stored) << "two runs of the same plan stored different fingerprints";
  }
};

// A percentage lag whose lag no longer follows its percentage (its
// predecessor's duration was set without the lag being worked out again,
// as a plan read from another program may hold it): the iterations work
// the lag out from each iteration's durations, and the plan gets its own
// lag back.
TEST_F(RiskRunFingerprintTest, ADriftedPercentageLagComesBackAsItWas) {
  const int first = Add("FIRST", 10);
  const int second = Add("SECOND", 8);
  ASSERT_TRUE(doc->AddLink(first, second, 0, kLinkStartToStart, false, kLagAsPercent, 40.0));
  AddDurationRisk(*doc, first, kRiskTypeTriangle, 8, 10, 16);
  AddDurationRisk(*doc, second, kRiskTypeUniform, 6, 8, 12);
  Task(first).RemainingDuration = 20;
  doc->RunTimeAnalysis(0, 0);
  ExpectRunsLeaveThePlanAsItWas();
}

TEST_F(RiskRunFingerprintTest, AMixedPlanKeepsItsFingerprintThroughRuns) {
  BuildMixedPlan();
  ExpectRunsLeaveThePlanAsItWas();
}

}  // namespace
}  // namespace quel
