/*
 * Checks a risk record from creation through copying, assignment and clearing to the questions
 * asked of it by kind and type. For the copy tests, one helper fills a record with values that
 * differ from the defaults and another compares a copy with its source, down to the numbers the
 * first one put in. The existence tests instead link several risks in one plan, where each names
 * its parent by its position in the plan's risk list. That makes the order in which they are added
 * part of each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "risk/risk.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "tests/risk/fixture_risk_plan.h"

namespace quel {

namespace {

TEST(RiskRecordTest, NewRiskHasTheDocumentedDefaults) {
  FixtureRiskPlan plan;
  const CRisk risk(&plan, kRiskKindDuration, kRiskTypeTriangle);
  EXPECT_EQ(risk.m_bRiskOn, 1);
  EXPECT_EQ(risk.Param(kRiskParamMin), 0.0);
  EXPECT_EQ(risk.Param(kRiskParamMostLikely), 0.0);
  EXPECT_EQ(risk.Param(kRiskParamMax), 0.0);
  EXPECT_EQ(risk.Param(kRiskParamShape), 4.0);
  EXPECT_EQ(risk.Param(kRiskParamStdDeviation), 1.0);
  EXPECT_EQ(risk.Param(kRiskParamMean), 0.0);
  EXPECT_EQ(risk.Param(kRiskParamLowerPcent), 10.0);
  EXPECT_EQ(risk.Param(kRiskParamUpperPcent), 90.0);
  EXPECT_EQ(risk.Param(kRiskParamMostLikelyPcent), 60.0);
  // An index with no parameter behind it has to read as 0.
  EXPECT_EQ(risk.Param(9), 0.0);
  EXPECT_EQ(risk.m_nNumHitsBins, 500);
  // -1 stands for no link in these index fields, since 0 is a valid position.
  EXPECT_EQ(risk.m_nOwnIndex, -1);
  EXPECT_EQ(risk.m_nCorrelParent, -1);
  EXPECT_EQ(risk.m_nTaskIndex, -1);
  EXPECT_EQ(risk.m_nCalendarIndex, -1);
  EXPECT_EQ(risk.m_nProbabilityType, kRiskKeepLinksToOtherTasks);
  EXPECT_TRUE(risk.m_mapCorrelations.empty());
  EXPECT_FALSE(risk.m_bPreDrawn);
  // 38 characters are a pair of braces around 36, the length of a GUID written as text.
  ASSERT_EQ(risk.m_strKey.size(), 38u);
  EXPECT_EQ(risk.m_strKey.front(), '{');
  EXPECT_EQ(risk.m_strKey.back(), '}');
}

TEST(RiskRecordTest, BinCountComesFromTheProfile) {
  FixtureRiskPlan plan;
  plan.profile.numHitsBins = 750;
  EXPECT_EQ(CRisk(&plan, kRiskKindAssignment, kRiskTypeTriangle).m_nNumHitsBins, 750);
  // Without a plan there is no profile to ask, so the count falls back to 500.
  EXPECT_EQ(CRisk(nullptr, kRiskKindAssignment, kRiskTypeTriangle).m_nNumHitsBins, 500);
}

TEST(RiskRecordTest, DefaultConstructedRiskIsTheUndoForm) {
  const CRisk risk;
  EXPECT_EQ(risk.m_pDoc, nullptr);
  EXPECT_EQ(risk.m_nKind, 0);
  EXPECT_EQ(risk.m_nType, 0);
  EXPECT_EQ(risk.m_bRiskOn, 0);
  // Only the standard deviation differs from zero. The shape of 4 and the percentages 10, 90 and
  // 60 belong to the constructor that takes a plan, kind and type.
  for (int i = 0; i < kRiskParamCount; ++i) EXPECT_EQ(risk.Param(i), i == kRiskParamStdDeviation ? 1.0 : 0.0) << i;
  EXPECT_EQ(risk.m_strKey.size(), 38u);
}

TEST(RiskRecordTest, EveryNewRiskHasItsOwnKey) {
  FixtureRiskPlan plan;
  std::set<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.insert(CRisk(&plan, kRiskKindDuration, kRiskTypeTriangle).m_strKey);
  keys.insert(CRisk().m_strKey);
  // The set drops repeats, so a single key used twice among the 100 risks and the default
  // constructed one would leave fewer than 101.
  EXPECT_EQ(keys.size(), 101u);
}

// The fields set here get values unlike the defaults, so one that is forgotten in copying shows up
// as a difference. ExpectSameRecord repeats some of the numbers, so the two helpers must be
// changed together.
CRisk RiskWithEverything(FixtureRiskPlan& plan) {
  CRisk risk = plan.MakeRisk(kRiskKindDuration, kRiskTypeGeneral);
  risk.SetParam(kRiskParamMin, 2.0);
  risk.SetParam(kRiskParamMax, 9.0);
  risk.m_strNotes = "notes";
  risk.m_nCorrelParent = 3;
  risk.m_dCorrelCoef = 0.5;
  risk.m_mapCorrelations.Set("{B}", 0.25);
  risk.m_nProbabilityType = kRiskRemoveLinksToOtherTasks;
  risk.m_nCalendarIndex = 1;
  risk.m_nOwnIndex = 4;
  risk.m_strClipParent = "parent";
  risk.m_strClipDependants = "a\tb";
  risk.m_lstPoints.emplace_back(5.0, 100.0);
  risk.m_lstLinkExist.emplace_back(2, kRiskLinkFinishToStart, 30.0);
  risk.m_lstLinkExist.back().m_strClip = "A1020";
  risk.m_lstTaskExist.emplace_back(4, 70.0);
  risk.m_lstTaskExist.back().m_strClip = "A1040";
  risk.m_lstCalendar.emplace_back("01/Jan/08", "31/Mar/08", 0.2, 1, 1);
  return risk;
}

// Fits only records made by RiskWithEverything, because the single link and task entries are
// compared with fixed numbers.
void ExpectSameRecord(const CRisk& copy, const CRisk& source) {
  EXPECT_EQ(copy.m_strKey, source.m_strKey);
  EXPECT_EQ(copy.m_pDoc, source.m_pDoc);
  EXPECT_EQ(copy.m_nKind, source.m_nKind);
  EXPECT_EQ(copy.m_nType, source.m_nType);
  EXPECT_EQ(copy.m_dParam, source.m_dParam);
  EXPECT_EQ(copy.m_strNotes, source.m_strNotes);
  EXPECT_EQ(copy.m_nCorrelParent, source.m_nCorrelParent);
  EXPECT_EQ(copy.m_dCorrelCoef, source.m_dCorrelCoef);
  EXPECT_EQ(copy.m_mapCorrelations, source.m_mapCorrelations);
  EXPECT_EQ(copy.m_nProbabilityType, source.m_nProbabilityType);
  EXPECT_EQ(copy.m_nCalendarIndex, source.m_nCalendarIndex);
  EXPECT_EQ(copy.m_nTaskIndex, source.m_nTaskIndex);
  EXPECT_EQ(copy.m_nOwnIndex, source.m_nOwnIndex);
  EXPECT_EQ(copy.m_strClipParent, source.m_strClipParent);
  EXPECT_EQ(copy.m_strClipDependants, source.m_strClipDependants);
  EXPECT_EQ(copy.m_lstPoints, source.m_lstPoints);
  EXPECT_EQ(copy.m_lstCalendar, source.m_lstCalendar);
  // The size is asserted before the first entry is read, since indexing an empty list would be
  // undefined. These entries are compared field by field because their clipboard texts are meant
  // to differ from the source.
  ASSERT_EQ(copy.m_lstLinkExist.size(), 1u);
  EXPECT_EQ(copy.m_lstLinkExist[0].m_nTask, 2);
  EXPECT_EQ(copy.m_lstLinkExist[0].m_nLinkType, kRiskLinkFinishToStart);
  EXPECT_EQ(copy.m_lstLinkExist[0].m_dProbability, 30.0);
  ASSERT_EQ(copy.m_lstTaskExist.size(), 1u);
  EXPECT_EQ(copy.m_lstTaskExist[0].m_nTask, 4);
  EXPECT_EQ(copy.m_lstTaskExist[0].m_dProbability, 70.0);
  // The clipboard texts of entries travel only with the clipboard form.
  EXPECT_TRUE(copy.m_lstLinkExist[0].m_strClip.empty());
  EXPECT_TRUE(copy.m_lstTaskExist[0].m_strClip.empty());
}

TEST(RiskRecordTest, CopyKeepsKeyAndDeepCopiesTheEntries) {
  FixtureRiskPlan plan;
  auto source = std::make_unique<CRisk>(RiskWithEverything(plan));
  // The source itself was built from another record, which may already have dropped these texts.
  // They are set again so that finding them empty in the copy proves something.
  source->m_lstLinkExist.back().m_strClip = "A1020";
  source->m_lstTaskExist.back().m_strClip = "A1040";
  const CRisk copy(*source);
  ExpectSameRecord(copy, *source);
  // A copy takes over the owner handle of its source, whereas assignment leaves the target's own
  // handle in place.
  EXPECT_TRUE(copy.m_owner.bound);
  EXPECT_EQ(copy.m_owner.taskKey, "A1000");
  // New objects: changing or deleting the source leaves the copy alone.
  source->m_lstPoints[0].m_dValue = 7.0;
  // The source is changed first and then destroyed. Entries shared between the two records would
  // show 7 below or be read after they were freed.
  source.reset();
  EXPECT_EQ(copy.m_lstPoints[0].m_dValue, 5.0);
  EXPECT_EQ(copy.m_lstCalendar[0].m_strFromDate, "01/Jan/08");
}

TEST(RiskRecordTest, DeletingTheCopyLeavesTheSourceIntact) {
  FixtureRiskPlan plan;
  const CRisk source = RiskWithEverything(plan);
  { const CRisk copy(source); }
  // The copy has been destroyed by now, so a list shared with it would be gone or damaged.
  EXPECT_EQ(source.m_lstPoints.size(), 1u);
  EXPECT_EQ(source.m_lstLinkExist.size(), 1u);
  EXPECT_EQ(source.m_lstTaskExist.size(), 1u);
  EXPECT_EQ(source.m_lstCalendar.size(), 1u);
}

TEST(RiskRecordTest, AssignmentReplacesListsAndKeepsTheOwnerHandle) {
  FixtureRiskPlan plan;
  const CRisk source = RiskWithEverything(plan);
  CRisk target = plan.MakeRisk(kRiskKindAssignment, kRiskTypeDiscrete);
  // Three points against one in the source: an assignment that appended instead of replacing would
  // leave four.
  target.m_lstPoints = {{1.0, 10.0}, {2.0, 20.0}, {3.0, 30.0}};
  target.m_owner.taskKey = "mine";
  target = source;
  ExpectSameRecord(target, source);
  EXPECT_EQ(target.m_owner.taskKey, "mine");
}

TEST(RiskRecordTest, CopyStartsWithoutRunState) {
  FixtureRiskPlan plan;
  CRisk source = plan.MakeRisk(kRiskKindAssignment, kRiskTypeTriangle);
  source.SetParam(kRiskParamMax, 10.0);
  source.SetParam(kRiskParamMostLikely, 5.0);
  // The source carries run state, and below so does the assigned record, with a different number.
  // Neither the source's draws nor the target's old ones may remain after the assignment.
  source.m_bPreDrawn = true;
  source.m_vecPreDrawn = {0.5};
  const CRisk copy(source);
  EXPECT_FALSE(copy.m_bPreDrawn);
  EXPECT_TRUE(copy.m_vecPreDrawn.empty());
  CRisk assigned;
  assigned.m_bPreDrawn = true;
  assigned.m_vecPreDrawn = {0.25};
  assigned = source;
  EXPECT_FALSE(assigned.m_bPreDrawn);
  EXPECT_TRUE(assigned.m_vecPreDrawn.empty());
  // The tables belong to a run: one prepared from the copy equals one
  // prepared from the source.
  PreparedRiskInput fromSource;
  PreparedRiskInput fromCopy;
  fromSource.Prepare(source);
  fromCopy.Prepare(copy);
  // Two empty tables would also be equal, so the table must have bins before the comparison means
  // anything.
  ASSERT_GT(fromSource.GetSamplingTable().bins, 0);
  EXPECT_EQ(fromCopy.GetSamplingTable().entries, fromSource.GetSamplingTable().entries);
}

TEST(RiskRecordTest, DeletePartsEmptiesEveryList) {
  FixtureRiskPlan plan;
  CRisk risk = RiskWithEverything(plan);
  risk.DeleteParts();
  EXPECT_TRUE(risk.m_lstPoints.empty());
  EXPECT_TRUE(risk.m_lstLinkExist.empty());
  EXPECT_TRUE(risk.m_lstTaskExist.empty());
  EXPECT_TRUE(risk.m_lstCalendar.empty());
}

TEST(RiskRecordTest, KindPredicates) {
  // Kinds 0 to 5 have a distribution and 6 to 9 are probabilistic, so exactly one of the two
  // answers is true for each kind tested.
  for (int kind = 0; kind <= 9; ++kind) {
    CRisk risk(nullptr, kind, 0);
    EXPECT_EQ(risk.HasDistribution(), kind < 6) << kind;
    EXPECT_EQ(risk.IsProbabilisticKind(), kind > 5) << kind;
  }
}

TEST(RiskRecordTest, TypePredicates) {
  // Min/Max, MostLikely, Shape, Mean/StdDeviation for types 0..10.
  const bool minMax[] = {true, true, false, true, true, true, true, false, true, true, true};
  // Types 5, 8 and 9 have a minimum and maximum but no most likely value. Types 2 and 7 have none
  // of the three and are described by mean and standard deviation.
  const bool mostLikely[] = {true, true, false, true, true, false, true, false, false, false, true};
  // Both tables hold 11 entries and are indexed by type, so a new type needs an entry in each or
  // the loop reads past their end.
  for (int type = 0; type < kRiskTypeCount; ++type) {
    SCOPED_TRACE(type);
    CRisk risk(nullptr, kRiskKindAssignment, type);
    EXPECT_EQ(risk.HasMinimum(), minMax[type]);
    EXPECT_EQ(risk.HasMaximum(), minMax[type]);
    EXPECT_EQ(risk.HasMostLikely(), mostLikely[type]);
    EXPECT_EQ(risk.HasShape(), type == kRiskTypeModifiedBetaPert);
    EXPECT_EQ(risk.HasMean(), !minMax[type]);
    EXPECT_EQ(risk.HasStdDeviation(), !minMax[type]);
  }
}

TEST(RiskRecordTest, TypeFromRegisterCode) {
  const int expected[] = {kRiskTypeNormal, kRiskTypeTriangle, kRiskTypeBetaPert, kRiskTypeUniform, kRiskTypeDiscrete};
  for (int code = 0; code < 5; ++code) {
    // The record starts with a type that none of the codes lead to, so a call that changes nothing
    // cannot pass for a successful one.
    CRisk risk(nullptr, 0, kRiskTypeEnhanced);
    EXPECT_TRUE(risk.SetTypeFromRegisterCode(code));
    EXPECT_EQ(risk.m_nType, expected[code]);
  }
  // Codes outside 0 to 4 are refused and leave the type as it was.
  for (int code : {-1, 5, 99}) {
    CRisk risk(nullptr, 0, kRiskTypeEnhanced);
    EXPECT_FALSE(risk.SetTypeFromRegisterCode(code));
    EXPECT_EQ(risk.m_nType, kRiskTypeEnhanced);
  }
}

TEST(RiskRecordTest, NotesAreReadAndReplaced) {
  CRisk risk;
  risk.SetNotes("first");
  risk.SetNotes("second");
  EXPECT_EQ(risk.GetNotes(), "second");
}

// ---- Existence probability ------------------------------------------------------

struct ExistencePlan {
  FixtureRiskPlan plan;
  // Owns the risks, while the plan holds plain pointers to them. Since each risk is allocated on
  // its own, those pointers and the references returned by Add stay valid as the vector grows.
  std::vector<std::unique_ptr<CRisk>> risks;

  // A negative probability leaves the risk without an entry of its own. The parent is a position
  // in the order of adding, and -1 means none.
  CRisk& Add(double probability, int parent, int task = 0) {
    auto risk = std::make_unique<CRisk>(&plan, kRiskKindExistence, 0);
    risk->m_nTaskIndex = task;
    if (probability >= 0) risk->m_lstTaskExist.emplace_back(task, probability);
    risk->m_nCorrelParent = parent;
    risks.push_back(std::move(risk));
    plan.risks.push_back(risks.back().get());
    return *risks.back();
  }
};

TEST(RiskRecordTest, ExistenceWithoutEntryIs100) {
  ExistencePlan p;
  EXPECT_EQ(p.Add(-1, -1).GetExistenceProbability(), 100.0);
  EXPECT_EQ(p.Add(40, -1).GetExistenceProbability(), 40.0);
}

TEST(RiskRecordTest, ExistenceFollowsTheSameAsChainToItsRoot) {
  ExistencePlan p;
  p.Add(30, -1);  // 0: the root
  p.Add(60, 0);   // 1: same as 0
  const CRisk& third = p.Add(90, 1);  // 2: same as 1
  // The walk goes from risk 2 to 1 to 0 and takes the root's 30. The 90 and 60 on the way do not
  // count and are not multiplied in.
  EXPECT_EQ(third.GetExistenceProbability(), 30.0);
  // Having no entry of its own makes no difference, as the root still decides.
  EXPECT_EQ(p.Add(-1, 1).GetExistenceProbability(), 30.0);
}

TEST(RiskRecordTest, ExistenceIgnoresParentsThatAreNotExistenceRisksWithATask) {
  ExistencePlan p;
  p.Add(30, -1, -1);  // 0: no task
  EXPECT_EQ(p.Add(60, 0).GetExistenceProbability(), 60.0);
  // Risk 0 now has a task but is no longer an existence risk. Either condition alone is enough to
  // make the child keep its own 60.
  p.risks[0]->m_nTaskIndex = 0;
  p.risks[0]->m_nKind = kRiskKindDuration;
  EXPECT_EQ(p.risks[1]->GetExistenceProbability(), 60.0);
  EXPECT_EQ(p.Add(70, 99).GetExistenceProbability(), 70.0);  // no such risk
  // Without a plan the parent index cannot be looked up, and with no entry either the result is
  // 100.
  CRisk orphan(nullptr, kRiskKindExistence, 0);
  orphan.m_nCorrelParent = 0;
  EXPECT_EQ(orphan.GetExistenceProbability(), 100.0);
}

TEST(RiskRecordTest, ExistenceWalkEndsOnACycle) {
  ExistencePlan p;
  p.Add(10, 1);
  p.Add(20, 0);
  // Risks 0 and 1 name each other as parent, and the third leads into that loop. The walk must end
  // and give the value of one of the two; which one is left open, but the third's own 30 would be
  // wrong.
  const double value = p.Add(30, 0).GetExistenceProbability();
  EXPECT_TRUE(value == 10.0 || value == 20.0) << value;
}

}  // namespace

}  // namespace quel
