// The risk section of the native plan file: a plan with risks of every kind
// and correlations saves and reopens with equal risks; a damaged section is
// refused with a clear message and leaves no risk behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/files/native/native_plan_loader.h"
#include "document/files/native/native_plan_writer.h"
#include "document/risk/document_risk_plan.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/inputs/quick_risk_values.h"
#include "risk/risk.h"
#include "tests/document/files/plan_load_test_support.h"
#include "tests/support/archive_test_support.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

namespace {

// A failed EXPECT lets the comparison go on. The two list sizes use ASSERT, which returns from
// this function alone: the loops then never index past the shorter list, the fields after them are
// skipped, and the caller goes on with the next risk.
void ExpectEqualRisk(const CRisk& read, const CRisk& wrote, int index) {
  SCOPED_TRACE(index);
  EXPECT_EQ(read.m_nKind, wrote.m_nKind);
  EXPECT_EQ(read.m_nType, wrote.m_nType);
  EXPECT_EQ(read.m_bRiskOn, wrote.m_bRiskOn);
  EXPECT_EQ(read.m_strKey, wrote.m_strKey);
  EXPECT_EQ(read.m_dParam, wrote.m_dParam);
  EXPECT_EQ(read.m_nNumHitsBins, wrote.m_nNumHitsBins);
  EXPECT_EQ(read.GetNotes(), wrote.GetNotes());
  EXPECT_EQ(read.m_nCorrelParent, wrote.m_nCorrelParent);
  // The maps are keyed by the partner's m_strKey, so a key lost on the way would leave entries
  // that name no risk.
  EXPECT_EQ(read.m_mapCorrelations, wrote.m_mapCorrelations);
  EXPECT_EQ(read.m_lstPoints, wrote.m_lstPoints);
  EXPECT_EQ(read.m_lstCalendar, wrote.m_lstCalendar);
  ASSERT_EQ(read.m_lstLinkExist.size(), wrote.m_lstLinkExist.size());
  for (std::size_t i = 0; i < read.m_lstLinkExist.size(); ++i) {
    EXPECT_EQ(read.m_lstLinkExist[i].m_nTask, wrote.m_lstLinkExist[i].m_nTask);
    EXPECT_EQ(read.m_lstLinkExist[i].m_nLinkType, wrote.m_lstLinkExist[i].m_nLinkType);
    EXPECT_EQ(read.m_lstLinkExist[i].m_dProbability, wrote.m_lstLinkExist[i].m_dProbability);
  }
  ASSERT_EQ(read.m_lstTaskExist.size(), wrote.m_lstTaskExist.size());
  for (std::size_t i = 0; i < read.m_lstTaskExist.size(); ++i) {
    EXPECT_EQ(read.m_lstTaskExist[i].m_nTask, wrote.m_lstTaskExist[i].m_nTask);
    EXPECT_EQ(read.m_lstTaskExist[i].m_dProbability, wrote.m_lstTaskExist[i].m_dProbability);
  }
  EXPECT_EQ(read.m_nProbabilityType, wrote.m_nProbabilityType);
  EXPECT_EQ(read.m_nCalendarIndex, wrote.m_nCalendarIndex);
  // The loaded risk is bound to the same element of the new plan.
  EXPECT_EQ(read.m_nTaskIndex, wrote.m_nTaskIndex);
  EXPECT_EQ(read.m_nAssignmentIndex, wrote.m_nAssignmentIndex);
  EXPECT_EQ(read.m_nResourceIndex, wrote.m_nResourceIndex);
  EXPECT_EQ(read.m_nSubResourceIndex, wrote.m_nSubResourceIndex);
}

// Gives each test a plan with ten risks: three durations (tasks 0 to 2), one assignment, one
// resource, one link, one branch, two existence and one calendar risk. Tests rely on that total,
// on 9 as the last index and on the parent link between the existence risks, so a risk added here
// changes their expected numbers.
class PlanRiskSection : public ::testing::Test {
 protected:
  PlanRiskSection() {
    // Comes first because the calls below address tasks 0 to 5 and look up an assignment and a
    // resource.
    PopulatePlan(source, 6);
    CBrenmoDoc& doc = source.Doc();
    doc.AddQuickTaskRisk(0);
    doc.AddQuickTaskRisk(1);
    QuickTaskRiskRequest request;
    request.task = 2;
    request.type = kRiskTypeBetaPert;
    request.notes = "Site access\tmay slip";
    doc.ApplyQuickTaskRisk(request);
    doc.AddQuickAssignmentRisk("T0", 0);
    doc.AddQuickResourceRisk(doc.FindResourceById("CREW"), 0);
    // The probability is changed in place through front(), so the new risk must already hold a
    // link entry.
    doc.AddLinkRisk(2)->m_lstLinkExist.front().m_dProbability = 35;
    doc.AddBranchRisk(3);
    CRisk* first = doc.AddExistenceRisk(4);
    first->m_lstTaskExist.front().m_dProbability = 80;
    doc.AddExistenceRisk(5)->m_nProbabilityType = kRiskRemoveLinksToOtherTasks;
    // The child comes first and the parent second: task 5's existence risk follows task 4's. The
    // test of the closed chain builds on this direction.
    doc.GetRiskList().SetSameAsParent(doc.GetTask(5)->ExistenceRisk, doc.GetTask(4)->ExistenceRisk);
    CRisk* calendar = doc.GetCalendarRisk(0, true);
    // Entry 2 is written directly, so the calendar risk must come with at least three entries.
    calendar->m_lstCalendar[2].m_dProbability = 0.25;
    calendar->m_lstCalendar[2].m_nRangeLength = 3;
    // A reference, so the edits that follow change the plan's own risk and not a copy.
    CRisk& duration = *doc.GetRisk(doc.GetTask(0)->DurationRisk);
    duration.m_nType = kRiskTypeNormal;
    duration.SetParam(kRiskParamMean, 12);
    duration.SetParam(kRiskParamStdDeviation, 1.5);
    // Switched off, so the round trip also covers a risk that isn't on.
    duration.m_bRiskOn = 0;
    // One positive and one negative coefficient, the second across kinds, from a task's duration
    // to an assignment.
    SetCorrelation(duration, *doc.GetRisk(doc.GetTask(1)->DurationRisk), 0.5);
    SetCorrelation(duration, *doc.GetRisk(doc.GetAssignment(0)->Risk), -0.25);
    doc.UpdateRiskCache();
  }

  // The bytes of a stored plan with the risk section's first texts replaced.
  std::string Damaged(const std::string& count, const std::string& version) {
    std::string bytes = StorePlanBytes(source);
    std::int32_t offset = 0;
    // Reads entry kOffsetRisks of a table of four-byte offsets that begins at byte 73 of the file.
    // memcpy copes with the position, which isn't a multiple of four.
    std::memcpy(&offset, bytes.data() + 73 + 4 * kOffsetRisks, 4);
    // For the fixture's plan these are the texts 10 and 1: the number of risks and the record
    // version of the first one.
    const std::string section = ArchiveText(std::to_string(source.Doc().GetRiskList().GetCount())) + ArchiveText("1");
    // Shows that the offset leads to these two texts before they are overwritten. It is an EXPECT
    // because ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(bytes.compare(static_cast<std::size_t>(offset), section.size(), section), 0);
    // A replacement of another length moves the bytes behind it while the offset table stays as it
    // was; 2000000000, for example, has eight characters more than 10.
    bytes.replace(static_cast<std::size_t>(offset), section.size(), ArchiveText(count) + ArchiveText(version));
    return bytes;
  }

  // The harness is built from the context, so the context has to be declared first: members are
  // built in this order and destroyed in reverse.
  DocumentTestContext context;
  PlanFileHarness source{context};
  RecordingLoadHost host;
};

TEST_F(PlanRiskSection, APlanWithRisksAndCorrelationsReopensWithEqualRisks) {
  const CBrenmoDoc& wrote = source.Doc();
  ASSERT_EQ(wrote.GetRiskList().GetCount(), 10);
  const LoadedPlan loaded = LoadPlanBytes(context, StorePlanBytes(source), host);
  ASSERT_TRUE(loaded.result.loaded) << loaded.result.failure;
  EXPECT_EQ(loaded.remaining, 0u);
  const CBrenmoDoc& read = loaded.plan->Doc();
  ASSERT_EQ(read.GetRiskList().GetCount(), wrote.GetRiskList().GetCount());
  for (int i = 0; i < read.GetRiskList().GetCount(); ++i) {
    ExpectEqualRisk(*read.GetRisk(i), *wrote.GetRisk(i), i);
    // The owner isn't taken from the source: loading has to bind each risk to the new plan's own
    // risk plan.
    EXPECT_EQ(read.GetRisk(i)->m_pDoc, &loaded.plan->Doc().GetRiskPlan());
  }
  // Tasks and risks refer to each other by index, so the tasks' side is checked as well as the
  // risks' side above.
  for (int t = 0; t < read.GetTaskCount(); ++t) {
    EXPECT_EQ(read.GetTask(t)->DurationRisk, wrote.GetTask(t)->DurationRisk) << t;
    EXPECT_EQ(read.GetTask(t)->LinksRisk, wrote.GetTask(t)->LinksRisk) << t;
    EXPECT_EQ(read.GetTask(t)->BranchRisk, wrote.GetTask(t)->BranchRisk) << t;
    EXPECT_EQ(read.GetTask(t)->ExistenceRisk, wrote.GetTask(t)->ExistenceRisk) << t;
  }
  EXPECT_EQ(read.GetAssignment(0)->Risk, wrote.GetAssignment(0)->Risk);
  EXPECT_EQ(read.GetResource(3)->SubResources[0].Code, wrote.GetResource(3)->SubResources[0].Code);

  // Saving the reopened plan gives the same file.
  EXPECT_EQ(StorePlanBytes(*loaded.plan), StorePlanBytes(source));
}

// Pairs that share one coefficient are written as the pairs set one by one,
// byte for byte, and come back equal.
TEST_F(PlanRiskSection, PairsKeptAsOneGroupAreStoredAsThePairsSetOneByOne) {
  CBrenmoDoc& doc = source.Doc();
  std::vector<CRisk*> durations;
  for (int t = 0; t < 3; ++t) durations.push_back(doc.GetRisk(doc.GetTask(t)->DurationRisk));
  // Three durations give the pairs 0-1, 0-2 and 1-2. Setting 0-1 replaces the fixture's 0.5, while
  // the -0.25 towards the assignment stays.
  for (std::size_t a = 0; a < durations.size(); ++a)
    for (std::size_t b = a + 1; b < durations.size(); ++b) SetCorrelation(*durations[a], *durations[b], 0.45);
  const std::string paired = StorePlanBytes(source);
  for (std::size_t a = 0; a < durations.size(); ++a)
    for (std::size_t b = a + 1; b < durations.size(); ++b) {
      // A pair is held in the maps of both risks, so both entries have to go. The assignment's
      // coefficient isn't touched and is part of each file compared here.
      durations[a]->m_mapCorrelations.Erase(durations[b]->m_strKey);
      durations[b]->m_mapCorrelations.Erase(durations[a]->m_strKey);
    }
  // Shows that these pairs do reach the stored bytes; without this the equality below could hold
  // even if no correlation were written.
  ASSERT_NE(StorePlanBytes(source), paired);
  SetGroupCorrelation(durations, 0.45);
  EXPECT_EQ(StorePlanBytes(source), paired);

  const LoadedPlan loaded = LoadPlanBytes(context, paired, host);
  ASSERT_TRUE(loaded.result.loaded) << loaded.result.failure;
  // By now the source holds the group form, while the loaded plan holds what the reader makes of
  // stored pairs, so the maps must also compare equal across the two.
  for (int i = 0; i < doc.GetRiskList().GetCount(); ++i)
    EXPECT_EQ(loaded.plan->Doc().GetRisk(i)->m_mapCorrelations, doc.GetRisk(i)->m_mapCorrelations) << i;
}

TEST_F(PlanRiskSection, TheSectionIsReadToItsLastRisk) {
  const std::string bytes = StorePlanBytes(source);
  const LoadedPlan loaded = LoadPlanBytes(context, bytes, host);
  ASSERT_TRUE(loaded.result.loaded) << loaded.result.failure;
  EXPECT_EQ(loaded.remaining, 0u);
  const CBrenmoDoc& target = loaded.plan->Doc();
  ASSERT_EQ(target.GetRiskList().GetCount(), source.Doc().GetRiskList().GetCount());
  // Index 9 is the last of the ten risks, so its key shows that the final record was read and not
  // just counted.
  EXPECT_EQ(target.GetRisk(9)->m_strKey, source.Doc().GetRisk(9)->m_strKey);
}

TEST_F(PlanRiskSection, AnEmptyListIsACountOfZero) {
  PlanFileHarness empty(context);
  const LoadedPlan loaded = LoadPlanBytes(context, StorePlanBytes(empty), host);
  ASSERT_TRUE(loaded.result.loaded) << loaded.result.failure;
  EXPECT_EQ(loaded.plan->Doc().GetRiskList().GetCount(), 0);
}

TEST_F(PlanRiskSection, DamagedSectionsAreRefusedAndLoadNothing) {
  struct Case {
    const char* count;
    const char* version;
    const char* says;
  };
  // The first case keeps the right count and changes only the first record's version; the messages
  // number risks from one. 2000000000 still fits a 32-bit integer, so it is refused as a count and
  // not as an unreadable number. 11 promises one record more than the ten stored.
  for (const Case c : {Case{"10", "2", "risk input 1 of 10 has a record version"},
                       Case{"-3", "1", "announces -3 risk inputs"},
                       Case{"2000000000", "1", "announces 2000000000 risk inputs"},
                       Case{"11", "1", "Cannot read"}}) {
    SCOPED_TRACE(c.count);
    const LoadedPlan loaded = LoadPlanBytes(context, Damaged(c.count, c.version), host);
    EXPECT_FALSE(loaded.result.loaded);
    EXPECT_TRUE(loaded.result.loadFailed);
    EXPECT_NE(loaded.result.failure.find(c.says), std::string::npos) << loaded.result.failure;
    // The plan object exists even after a refused load. Records read before the failure, as in the
    // case of 11, must not stay in its list.
    EXPECT_EQ(loaded.plan->Doc().GetRiskList().GetCount(), 0);
  }
}

// A stream for copies that read the risk inputs from the plan itself holds
// the count alone: read alike, the copy has no risk list and its records
// keep their risk indexes; a plain read refuses it, and a count that
// cannot be right is refused either way.
TEST_F(PlanRiskSection, AStreamWithoutRiskRecordsKeepsTheIndexesAndAnEmptyList) {
  const std::string whole = StorePlanBytes(source);
  // The flag stays on the plan's parts until it is changed, so it is reset right after the one
  // store that needs it.
  source.Parts().riskRecordsLeftOut = true;
  const std::string without = StorePlanBytes(source);
  source.Parts().riskRecordsLeftOut = false;
  EXPECT_LT(without.size(), whole.size());
  // Storing that way leaves the plan's own file as it was.
  EXPECT_EQ(StorePlanBytes(source), whole);

  LoadedPlan loaded;
  // Loaded step by step because the reader's flag has to be set before LoadPlan runs, which a call
  // of LoadPlanBytes gives no chance to do.
  loaded.plan = std::make_unique<PlanFileHarness>(context, false);
  loaded.plan->Parts().riskRecordsLeftOut = true;
  CArchive archive = CArchive::ForLoading(without, "test.plan");
  archive.SetContext(&context.Context());
  loaded.result = LoadPlan(archive, loaded.plan->Parts(), host);
  ASSERT_TRUE(loaded.result.loaded) << loaded.result.failure;
  EXPECT_EQ(archive.Remaining(), 0u);
  const CBrenmoDoc& wrote = source.Doc();
  const CBrenmoDoc& read = loaded.plan->Doc();
  // The indexes checked next therefore point at risks this plan doesn't hold; they can be resolved
  // only with the list of the plan that wrote them.
  EXPECT_EQ(read.GetRiskList().GetCount(), 0);
  for (int t = 0; t < read.GetTaskCount(); ++t) {
    EXPECT_EQ(read.GetTask(t)->DurationRisk, wrote.GetTask(t)->DurationRisk) << t;
    EXPECT_EQ(read.GetTask(t)->ExistenceRisk, wrote.GetTask(t)->ExistenceRisk) << t;
  }
  EXPECT_EQ(read.GetAssignment(0)->Risk, wrote.GetAssignment(0)->Risk);
  EXPECT_EQ(read.GetResource(3)->SubResources[0].Code, wrote.GetResource(3)->SubResources[0].Code);

  // The same bytes read with the flag off: the count of ten is followed by no record.
  const LoadedPlan plain = LoadPlanBytes(context, without, host);
  EXPECT_FALSE(plain.result.loaded);
  EXPECT_TRUE(plain.result.loadFailed);
  EXPECT_FALSE(plain.result.failure.empty());
}

TEST_F(PlanRiskSection, AStreamWithoutRiskRecordsRefusesACountThatCannotBeRight) {
  struct Case {
    const char* count;
    const char* says;
  };
  // Fewer risks than the records name, or a negative count.
  for (const Case c : {Case{"05", "names risk"}, Case{"-1", "announces -1 risk inputs"}}) {
    SCOPED_TRACE(c.count);
    source.Parts().riskRecordsLeftOut = true;
    std::string bytes = StorePlanBytes(source);
    source.Parts().riskRecordsLeftOut = false;
    std::int32_t offset = 0;
    std::memcpy(&offset, bytes.data() + 73 + 4 * kOffsetRisks, 4);
    const std::string count = ArchiveText(std::to_string(source.Doc().GetRiskList().GetCount()));
    // Only the count is compared and replaced, since no record version follows it in this stream.
    ASSERT_EQ(bytes.compare(static_cast<std::size_t>(offset), count.size(), count), 0);
    bytes.replace(static_cast<std::size_t>(offset), count.size(), ArchiveText(c.count));
    LoadedPlan loaded;
    loaded.plan = std::make_unique<PlanFileHarness>(context, false);
    loaded.plan->Parts().riskRecordsLeftOut = true;
    CArchive archive = CArchive::ForLoading(bytes, "test.plan");
    archive.SetContext(&context.Context());
    loaded.result = LoadPlan(archive, loaded.plan->Parts(), host);
    EXPECT_FALSE(loaded.result.loaded);
    EXPECT_TRUE(loaded.result.loadFailed);
    EXPECT_NE(loaded.result.failure.find(c.says), std::string::npos) << loaded.result.failure;
  }
}

TEST_F(PlanRiskSection, AChainClosedOnItselfInAFileIsOpenedAgain) {
  CBrenmoDoc& doc = source.Doc();
  const int first = doc.GetTask(4)->ExistenceRisk;
  const int second = doc.GetTask(5)->ExistenceRisk;
  // As an edited file could hold it: each the other's parent.
  doc.GetRisk(first)->m_nCorrelParent = second;
  const LoadedPlan loaded = LoadPlanBytes(context, StorePlanBytes(source), host);
  ASSERT_TRUE(loaded.result.loaded) << loaded.result.failure;
  CBrenmoDoc& read = loaded.plan->Doc();
  // The loop is cut at first, which gets -1 for no parent, and second keeps its own. One step from
  // second to first remains, hence the depth of 1 below.
  EXPECT_EQ(read.GetRisk(first)->m_nCorrelParent, -1);
  EXPECT_EQ(read.GetRisk(second)->m_nCorrelParent, first);
  EXPECT_EQ(read.ComputeSameAsDepths(), 1);
}

}  // namespace

}  // namespace quel
