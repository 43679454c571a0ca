// Percentage lags: recomputation from the measured task's remaining
// duration, giving a percentage up on tasks that are not Normal, and setting
// the percentages of all of a task's links at once.
#include "model/links/percentage_lags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/text/code_conversions.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "core/resource_strings.h"
#include "model/dates/duration_text.h"
#include "tests/model/links/network_test_plan.h"

namespace quel {

namespace {

// A kind the percentage code must not take for a logic link. HalfWithoutItsMirrorIsLeftAlone gives
// it to one half, so that the two halves of a pair no longer match.
constexpr std::int32_t kNotALogicKind = kLinkParentEntry;

// A small network whose tasks have chosen remaining durations and whose links can hold a
// percentage. The stored lag and the percentage are set independently, so a test can start from a
// lag that does not fit its percentage and see whether it gets recomputed.
class PercentLagPlan : public NetworkTestPlan {
 public:
  // Hides the base version to add the remaining duration, which is what percentages are taken of.
  // Returns the task's index in the store.
  int AddTask(const std::string& id, int remaining, int type = kTaskNormal) {
    const int index = NetworkTestPlan::AddTask(id, type);
    store.GetTask(index)->RemainingDuration = remaining;
    return index;
  }
  // Stores `lag` beside the percentage without deriving one from the other. The ASSERT leaves only
  // this helper when the link is refused; the calling test runs on.
  void PercentLink(const std::string& from, const std::string& to, int kind, double percent, int lag = 0) {
    LinkValues values = Values(kind, lag);
    values.lagType = kLagAsPercent;
    values.lagPercent = percent;
    ASSERT_TRUE(network.AddLink(Index(from), Index(to), values, false));
  }
  // The successor half on `from` and the predecessor half on `to`.
  CLink& Half(const std::string& from, const std::string& to, bool successorHalf) {
    const std::string& owner = successorHalf ? from : to;
    const std::string& other = successorHalf ? to : from;
    const CTask& task = Task(owner);
    // A task's links lie in one block, predecessors first, so the successor entries start
    // PredecessorCount records after FirstLink.
    const int first = task.FirstLink + (successorHalf ? task.PredecessorCount : 0);
    const int count = successorHalf ? task.SuccessorCount : task.PredecessorCount;
    for (int i = first; i < first + count; ++i) {
      CLink& link = *store.GetLink(i);
      // Hierarchy entries share the block with logic links and may name the same task, so they are
      // skipped. The first match wins: with two links between the same pair, the second is out of
      // reach here.
      if (link.Task == Index(other) && !IsHierarchyLinkKind(link.Kind)) return link;
    }
    ADD_FAILURE() << "no half " << from << "->" << to;
    return *store.GetLink(0);
  }
  // Both halves agree; returns the successor half.
  const CLink& Both(const std::string& from, const std::string& to) {
    const CLink& successor = Half(from, to, true);
    // A copy, not a reference, because its Task is overwritten for the comparison and the store
    // must keep the real value.
    CLink predecessor = Half(from, to, false);
    predecessor.Task = successor.Task;  // each half names the task at its other end
    EXPECT_EQ(successor, predecessor) << from << "->" << to;
    return successor;
  }

  // Must stay declared before the report, which is built from it; members are initialised in
  // declaration order.
  DurationText durations{context, numbers, DurationSettings{}};
  PercentLagReport report{context, durations};
};

// Exact halves show the rounding direction: 50% of 7 is 3.5 and gives 4, and -50% gives -4. Just
// below a half, 29% of 5 is 1.45 and gives 1. Products beyond 32 bits stop at the limits instead
// of wrapping.
TEST(PercentOfDuration, RoundsHalfAwayFromZeroAndStaysInRange) {
  struct Case {
    std::int32_t duration;
    double percent;
    std::int32_t lag;
  };
  const Case cases[] = {
      {7, 50, 4},   {7, -50, -4}, {10, 25, 3},  {5, 30, 2},     {5, -30, -2}, {5, 29, 1},
      {5, -29, -1}, {0, 80, 0},   {10, 0, 0},   {-7, 50, -4},   {3, 100, 3},  {1, 1e300, INT32_MAX},
      {1, -1e300, INT32_MIN},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PercentOfDuration(c.duration, c.percent), c.lag) << c.duration << " x " << c.percent << "%";
  // NaN fails every ordered comparison, so clamping to a range does not by itself settle it; the
  // result must be 0.
  EXPECT_EQ(PercentOfDuration(5, std::numeric_limits<double>::quiet_NaN()), 0);
}

// Every kind, recomputed from either end of the link: the lag follows the
// measured task (predecessor for SS and SF, successor for FS and FF).
TEST(UpdatePercentLags, LagFollowsTheMeasuredTaskFromEitherSide) {
  struct Case {
    int kind;
    double percent;
    int expected;
  };
  // Predecessor RD 10, successor RD 7.
  const Case cases[] = {
      {kLinkFinishToStart, 50, 4},  {kLinkFinishToStart, -50, -4}, {kLinkStartToStart, 25, 3},
      {kLinkStartToFinish, -25, -3}, {kLinkFinishToFinish, 150, 11},
  };
  // With A at 10 and B at 7: FS 50% is 3.5 of B, so 4; SS 25% is 2.5 of A, so 3; SF -25% is -2.5
  // of A, so -3; FF 150% is 10.5 of B, so 11. The unequal durations expose a kind measured on the
  // wrong task.
  for (const Case& c : cases) {
    for (const bool fromPredecessor : {true, false}) {
      PercentLagPlan plan;
      plan.AddTask("A", 10);
      plan.AddTask("B", 7);
      // The starting lag of 99 is no case's answer, so an update that does nothing is noticed.
      plan.PercentLink("A", "B", c.kind, c.percent, 99);
      // Starting at A reaches the link through its successor half, starting at B through its
      // predecessor half. Both routes must give the same lag, and false, since no percentage is
      // given up.
      const bool gaveUp = fromPredecessor ? UpdateSuccessorPercentLags(plan.store, plan.Index("A"), nullptr)
                                          : UpdatePredecessorPercentLags(plan.store, plan.Index("B"), nullptr);
      EXPECT_FALSE(gaveUp);
      // Both also proves that the half at the far end was rewritten, not just the one the update
      // started from.
      const CLink& link = plan.Both("A", "B");
      EXPECT_EQ(link.Lag, c.expected) << "kind " << c.kind << " " << c.percent << "% from "
                                      << (fromPredecessor ? "A" : "B");
      EXPECT_EQ(link.LagType, kLagAsPercent);
      EXPECT_TRUE(plan.NetworkIsSound());
    }
  }
}

TEST(UpdatePercentLags, FixedLagsAndTheOtherSideStayAlone) {
  PercentLagPlan plan;
  plan.AddTask("A", 10);
  plan.AddTask("B", 8);
  plan.AddTask("C", 4);
  plan.Link("A", "B", kLinkFinishToStart, 6);
  // FS is measured on C, so 50% of 4 should be 2; the stored 9 is stale and shows whether this
  // link has been visited.
  plan.PercentLink("B", "C", kLinkFinishToStart, 50, 9);
  // B's predecessor side holds only a fixed lag; its successor side is not
  // touched by a predecessor-side update.
  EXPECT_FALSE(UpdatePredecessorPercentLags(plan.store, plan.Index("B"), nullptr));
  EXPECT_EQ(plan.Both("A", "B").Lag, 6);
  EXPECT_EQ(plan.Both("B", "C").Lag, 9);
  // Updating both sides now reaches B->C and corrects 9 to 2, while the fixed 6 from A stays.
  EXPECT_FALSE(UpdatePercentLags(plan.store, plan.Index("B"), nullptr));
  EXPECT_EQ(plan.Both("A", "B").Lag, 6);
  EXPECT_EQ(plan.Both("B", "C").Lag, 2);
}

TEST(UpdatePercentLags, PercentageOnAMilestoneBecomesAFixedLagSilently) {
  PercentLagPlan plan;
  plan.AddTask("A", 10);
  plan.AddTask("M", 0, kTaskFinishMilestone);
  // FS is measured on its successor, here the milestone M, so the percentage has no Normal task to
  // be taken of, although A itself is Normal.
  plan.PercentLink("A", "M", kLinkFinishToStart, 50, 5);
  // True means that at least one percentage was given up, not that the call succeeded.
  EXPECT_TRUE(UpdateSuccessorPercentLags(plan.store, plan.Index("A"), nullptr));
  const CLink& link = plan.Both("A", "M");
  EXPECT_EQ(link.LagType, kLagAsValue);
  // Only the lag type changes. The last lag of 5 becomes the fixed one and the 50 remains stored,
  // no longer used for recomputation.
  EXPECT_EQ(link.Lag, 5);
  EXPECT_EQ(link.LagPercent, 50);
  // With a null report the change is made without a message.
  EXPECT_TRUE(plan.prompt->Shown().empty());
  // Given up once, nothing more to give up.
  EXPECT_FALSE(UpdateSuccessorPercentLags(plan.store, plan.Index("A"), nullptr));
}

TEST(UpdatePercentLags, PercentageGivenUpIsReportedWithTheReportFlag) {
  PercentLagPlan plan;
  plan.AddTask("S", 10, kTaskSummary);
  plan.AddTask("B", 10);
  // SS is measured on its predecessor, the summary S. The update below starts from B, so the task
  // that rules out the percentage is the one at the other end.
  plan.PercentLink("S", "B", kLinkStartToStart, 30, 3);
  EXPECT_TRUE(UpdatePredecessorPercentLags(plan.store, plan.Index("B"), &plan.report));
  ASSERT_EQ(plan.prompt->Shown().size(), 1U);
  // Built from the same resource string as the message, with the type name of the measured task S,
  // not of B, and the lag of 3 that is kept.
  const std::string expected =
      Format(LoadResString(kStrPercentageLagNotAllowed).c_str(),
             GetTaskTypeName(TaskTypeForDisplay(kTaskSummary)).c_str(),
             plan.durations.FormatDuration(3, false).c_str());
  EXPECT_EQ(plan.prompt->Shown()[0].text, expected);
  // The expected text comes from the resources too, so comparing it with the message alone would
  // also pass if the string failed to load. This literal fragment rules that out.
  EXPECT_NE(expected.find("Percentage lags are not allowed on "), std::string::npos);
  EXPECT_EQ(plan.context.m_strLastError, expected);
  EXPECT_EQ(plan.Both("S", "B").LagType, kLagAsValue);
  EXPECT_EQ(plan.Both("S", "B").Lag, 3);
}

// A side that gives a percentage up does not keep the other side's lags
// from following their durations.
TEST(UpdatePercentLags, BothSidesAreRecomputedWhenOneGivesUp) {
  PercentLagPlan plan;
  plan.AddTask("A", 10);
  plan.AddTask("M", 0, kTaskStartMilestone);
  plan.AddTask("C", 6);
  plan.PercentLink("A", "M", kLinkStartToStart, 25, 0);  // measured on A
  plan.PercentLink("M", "C", kLinkStartToStart, 50, 7);  // measured on M
  // M->C gives up its percentage and makes the result true, yet A->M must still be recomputed: 25%
  // of A's 10 is 2.5, so 3. Returning at the first give-up could leave it at 0.
  EXPECT_TRUE(UpdatePercentLags(plan.store, plan.Index("M"), nullptr));
  EXPECT_EQ(plan.Both("M", "C").LagType, kLagAsValue);
  EXPECT_EQ(plan.Both("M", "C").Lag, 7);
  EXPECT_EQ(plan.Both("A", "M").LagType, kLagAsPercent);
  EXPECT_EQ(plan.Both("A", "M").Lag, 3);
}

TEST(UpdatePercentLags, BadIndexesAndDamagedLinksChangeNothing) {
  PercentLagPlan plan;
  plan.AddTask("A", 10);
  plan.AddTask("B", 8);
  plan.AddTask("C", 8);
  plan.PercentLink("A", "B", kLinkFinishToStart, 50, 1);
  // A successor half on A whose predecessor half on C is missing.
  LinkValues values = PercentLagPlan::Values(kLinkFinishToStart, 2);
  values.lagType = kLagAsPercent;
  values.lagPercent = 50;
  // Writes A's successor half alone, so the network now holds a link that C knows nothing of.
  ASSERT_TRUE(plan.network.AddLinkHalf(plan.Index("A"), plan.Index("C"), values, true));
  const auto before = plan.Take();
  // Negative indexes, the first index past the three tasks, and one far beyond. The report is
  // passed so that the last check can show that no message came of it either.
  for (const int bad : {-1, -5, 3, 1000}) {
    EXPECT_FALSE(UpdatePercentLags(plan.store, bad, &plan.report));
    EXPECT_FALSE(UpdateSuccessorPercentLags(plan.store, bad, &plan.report));
    EXPECT_FALSE(UpdatePredecessorPercentLags(plan.store, bad, &plan.report));
  }
  EXPECT_EQ(plan.Take(), before);
  // The sound link is still updated, 50% of B's 8 being 4. The one-sided link would also come to
  // 4, so its unchanged 2 shows that it was passed over.
  EXPECT_FALSE(UpdatePercentLags(plan.store, plan.Index("A"), nullptr));
  EXPECT_EQ(plan.Both("A", "B").Lag, 4);
  // Half rather than Both, since Both would fail on the predecessor half that C lacks.
  EXPECT_EQ(plan.Half("A", "C", true).Lag, 2);
  EXPECT_TRUE(plan.prompt->Shown().empty());
}

TEST(UpdatePercentLags, HierarchyEntriesAreNeverRecomputed) {
  PercentLagPlan plan;
  plan.AddTask("P", 10);
  plan.AddTask("K", 10);
  plan.Child("P", "K");
  plan.Task("P").TaskType = kTaskNormal;  // would be measured if it counted
  // Makes every record look like a percentage lag. Recomputing a hierarchy entry would write 50%
  // of 10, that is 5, and the snapshots would differ.
  plan.store.Links().ForEach([](CLink& link) {
    link.LagType = kLagAsPercent;
    link.LagPercent = 50;
  });
  const auto before = plan.Take();
  EXPECT_FALSE(UpdatePercentLags(plan.store, plan.Index("P"), nullptr));
  EXPECT_FALSE(UpdatePercentLags(plan.store, plan.Index("K"), nullptr));
  EXPECT_EQ(plan.Take(), before);
}

TEST(SetLinkLagPercentages, LagsFromOnePercentage) {
  struct Case {
    double percent;
    int expected;
  };
  // Half away from zero, as the recomputation rounds: adding one half and
  // truncating would turn -20 % of 5, exactly -1, into 0.
  for (const Case c : {Case{30, 2}, Case{-30, -2}, Case{-20, -1}, Case{-10, -1}, Case{50, 3}, Case{0, 0}}) {
    PercentLagPlan plan;
    plan.AddTask("A", 10);
    plan.AddTask("T", 5);
    plan.AddTask("B", 5);
    plan.AddTask("C", 20);
    plan.Link("A", "T", kLinkFinishToStart, 8);  // measured on T
    plan.Link("T", "B", kLinkFinishToStart, 8);  // measured on B
    plan.Link("T", "C", kLinkStartToStart, 8);   // measured on T
    EXPECT_TRUE(SetLinkLagPercentages(plan.store, plan.Index("T"), kLagsFromPercentage, c.percent));
    for (const auto& [from, to] : {std::pair{"A", "T"}, std::pair{"T", "B"}, std::pair{"T", "C"}}) {
      const CLink& link = plan.Both(from, to);
      EXPECT_EQ(link.Lag, c.expected) << from << "->" << to << " " << c.percent << "%";
      // The percentage is kept as given, not derived back from the rounded lag: 2 of 5 would read
      // as 40%, not 30%.
      EXPECT_EQ(link.LagPercent, c.percent);
      EXPECT_EQ(link.LagType, kLagAsPercent);
    }
    // The recomputation agrees with the lags just set.
    const auto before = plan.Take();
    // Nothing may move here. A different rounding in the two functions would shift lags at the
    // next duration update.
    EXPECT_FALSE(UpdatePercentLags(plan.store, plan.Index("T"), nullptr));
    EXPECT_EQ(plan.Take(), before);
  }
}

TEST(SetLinkLagPercentages, PercentagesFromLags) {
  PercentLagPlan plan;
  plan.AddTask("A", 10);
  plan.AddTask("T", 0);
  plan.AddTask("B", 8);
  plan.Link("A", "T", kLinkStartToStart, 5);   // measured on A: 50%
  plan.Link("A", "T", kLinkFinishToStart, 4);  // measured on T (0): 0%
  plan.Link("T", "B", kLinkFinishToFinish, -2);  // measured on B: -25%
  // The percentage argument has no part in this mode; 999 would show up in a result if it did. T's
  // zero duration cannot be divided by, so its link gets 0% and keeps its lag of 4.
  EXPECT_TRUE(SetLinkLagPercentages(plan.store, plan.Index("T"), kPercentagesFromLags, 999));
  const CTask& t = plan.Task("T");
  ASSERT_EQ(t.PredecessorCount, 2);
  // Two links join A and T, so Both could check only one of them. The entries are told apart by
  // kind instead.
  for (int i = 0; i < 2; ++i) {
    const CLink& entry = *plan.store.GetLink(t.FirstLink + i);
    const bool ss = entry.Kind == kLinkStartToStart;
    EXPECT_EQ(entry.LagPercent, ss ? 50.0 : 0.0) << entry.Kind;
    EXPECT_EQ(entry.Lag, ss ? 5 : 4);
    EXPECT_EQ(entry.LagType, kLagAsPercent);
  }
  // The other halves on A carry the same values.
  const CTask& a = plan.Task("A");
  for (int i = 0; i < a.SuccessorCount; ++i) {
    const CLink& entry = *plan.store.GetLink(a.FirstLink + a.PredecessorCount + i);
    EXPECT_EQ(entry.LagPercent, entry.Kind == kLinkStartToStart ? 50.0 : 0.0) << entry.Kind;
    EXPECT_EQ(entry.LagType, kLagAsPercent);
  }
  // -2 of B's 8 is -25%. The lag itself is not rewritten in this mode.
  EXPECT_DOUBLE_EQ(plan.Both("T", "B").LagPercent, -25);
  EXPECT_EQ(plan.Both("T", "B").Lag, -2);
  EXPECT_TRUE(plan.NetworkIsSound());
}

TEST(SetLinkLagPercentages, MilestonesKeepTheirLinksUntilCleared) {
  PercentLagPlan plan;
  plan.AddTask("S", 0, kTaskStartMilestone);
  plan.AddTask("T", 10);
  plan.AddTask("F", 0, kTaskFinishMilestone);
  plan.PercentLink("S", "T", kLinkStartToStart, 40, 6);  // measured on S
  plan.Link("T", "F", kLinkFinishToStart, 3);             // measured on F
  // Both links are measured on milestones, so neither percentage mode may touch them. S->T even
  // keeps its 40%, and the call still returns true.
  for (const int mode : {kPercentagesFromLags, kLagsFromPercentage}) {
    const auto before = plan.Take();
    EXPECT_TRUE(SetLinkLagPercentages(plan.store, plan.Index("T"), mode, 10));
    EXPECT_EQ(plan.Take(), before) << "mode " << mode;
  }
  // Clearing needs no measured duration, so it applies to milestones as well. The lags of 6 and 3
  // stay behind as fixed values.
  EXPECT_TRUE(SetLinkLagPercentages(plan.store, plan.Index("T"), kNoPercentages, 10));
  for (const auto& [from, to] : {std::pair{"S", "T"}, std::pair{"T", "F"}}) {
    const CLink& link = plan.Both(from, to);
    EXPECT_EQ(link.LagPercent, 0);
    EXPECT_EQ(link.LagType, kLagAsValue);
  }
  EXPECT_EQ(plan.Both("S", "T").Lag, 6);
  EXPECT_EQ(plan.Both("T", "F").Lag, 3);
}

TEST(SetLinkLagPercentages, RefusesBadInputWithNothingChanged) {
  PercentLagPlan plan;
  plan.AddTask("A", 10);
  plan.AddTask("B", 10);
  plan.PercentLink("A", "B", kLinkFinishToStart, 20, 2);
  const auto before = plan.Take();
  EXPECT_FALSE(SetLinkLagPercentages(plan.store, -1, kNoPercentages, 0));
  // Two tasks exist, so 2 is the first index past the end. The calls after it use a valid task
  // with modes outside the three known ones.
  EXPECT_FALSE(SetLinkLagPercentages(plan.store, 2, kNoPercentages, 0));
  EXPECT_FALSE(SetLinkLagPercentages(plan.store, 0, 3, 0));
  EXPECT_FALSE(SetLinkLagPercentages(plan.store, 0, -1, 0));
  // Stricter than PercentOfDuration, which turns NaN into 0: here a percentage that is not finite
  // is refused before anything is stored.
  EXPECT_FALSE(SetLinkLagPercentages(plan.store, 0, kLagsFromPercentage, std::nan("")));
  EXPECT_FALSE(
      SetLinkLagPercentages(plan.store, 0, kLagsFromPercentage, std::numeric_limits<double>::infinity()));
  EXPECT_EQ(plan.Take(), before);
}

TEST(SetLinkLagPercentages, HalfWithoutItsMirrorIsLeftAlone) {
  PercentLagPlan plan;
  plan.AddTask("A", 10);
  plan.AddTask("B", 10);
  ASSERT_TRUE(plan.network.AddLinkHalf(0, 1, PercentLagPlan::Values(kLinkFinishToStart, 4), true));
  // B does hold a record naming A, but of a kind that is no logic link, so it cannot serve as the
  // mirror of A's FS half.
  ASSERT_TRUE(plan.network.AddLinkHalf(1, 0, PercentLagPlan::Values(kNotALogicKind, 4), false));
  const auto before = plan.Take();
  for (const int mode : {kPercentagesFromLags, kLagsFromPercentage, kNoPercentages})
    EXPECT_TRUE(SetLinkLagPercentages(plan.store, 0, mode, 50));
  EXPECT_EQ(plan.Take(), before);
}

}  // namespace

}  // namespace quel
