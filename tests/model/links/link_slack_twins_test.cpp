// Two plans built by the same generated edits: links added and removed one
// by one, summaries taking children, successor lists tried, tasks inserted
// and deleted. One keeps its link table's slack between the edits, the
// other has it closed after every edit; both must read the same entries all
// along and hold the same table and block starts when taken whole.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/links/plan_network.h"
#include "tests/model/links/network_test_plan.h"
#include "tests/support/test_numbers.h"

namespace quel {

namespace {

struct SlackTwinPlans {
  NetworkTestPlan kept;
  NetworkTestPlan closed;

  // The same edit on both plans; the closed one's slack closes after it.
  template <typename Edit>
  void Both(const Edit& edit) {
    const bool keptResult = edit(kept);
    const bool closedResult = edit(closed);
    EXPECT_EQ(keptResult, closedResult);
    closed.store.CompactLinks();
  }

  // Entries as every block reads them, slack or not.
  ::testing::AssertionResult EntriesMatch() const {
    if (kept.store.GetTaskCount() != closed.store.GetTaskCount())
      return ::testing::AssertionFailure() << "task counts";
    for (int t = 0; t < kept.store.GetTaskCount(); ++t) {
      const std::string id = kept.store.GetTask(t)->ID;
      if (kept.Predecessors(id) != closed.Predecessors(id) || kept.Successors(id) != closed.Successors(id))
        return ::testing::AssertionFailure() << "entries of " << id;
    }
    return ::testing::AssertionSuccess();
  }
  // The tables taken whole, every block start included.
  ::testing::AssertionResult TablesMatch() const {
    if (!(kept.Take() == closed.Take())) return ::testing::AssertionFailure() << "link tables differ";
    for (int t = 0; t < kept.store.GetTaskCount(); ++t)
      if (kept.store.GetTask(t)->FirstLink != closed.store.GetTask(t)->FirstLink)
        return ::testing::AssertionFailure() << "start of task " << t;
    return ::testing::AssertionSuccess();
  }
};

LinkValues GeneratedValues(TestNumbers& random) {
  static constexpr int kKinds[] = {kLinkFinishToStart, kLinkStartToStart, kLinkFinishToFinish, kLinkStartToFinish};
  LinkValues values;
  values.kind = kKinds[random.Below(4)];
  values.lag = random.Below(3) * 8;
  return values;
}

// An existing logic link of the task, as (other, lag, kind); other -1 when
// it has none.
struct HeldLink {
  int other = -1;
  std::int32_t lag = 0;
  std::int32_t kind = 0;
};
HeldLink SomeSuccessorLink(const PlanRecords& store, int task, int pick) {
  const CTask& record = *store.GetTask(task);
  for (int k = 0; k < record.SuccessorCount; ++k) {
    const CLink& link = *store.GetLink(record.FirstLink + record.PredecessorCount + (pick + k) % record.SuccessorCount);
    if (!IsHierarchyLinkKind(link.Kind)) return {link.Task, link.Lag, link.Kind};
  }
  return {};
}

void RunGeneratedEdits(SlackTwinPlans& twins, TestNumbers& random, int tasks, int steps) {
  for (int t = 0; t < tasks; ++t) {
    const std::string id = "T" + std::to_string(t);
    twins.Both([&](NetworkTestPlan& plan) { return plan.AddTask(id) >= 0; });
  }
  for (int step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
    const int count = twins.kept.store.GetTaskCount();
    const int from = random.Below(count);
    const int to = random.Below(count);
    const int what = random.Below(20);
    if (what < 9) {
      const LinkValues values = GeneratedValues(random);
      twins.Both([&](NetworkTestPlan& plan) { return plan.network.AddLink(from, to, values, false); });
    } else if (what < 13) {
      const HeldLink link = SomeSuccessorLink(twins.kept.store, from, random.Below(8));
      if (link.other < 0) continue;
      twins.Both([&](NetworkTestPlan& plan) { return plan.network.RemoveLink(from, link.other, link.lag, link.kind); });
    } else if (what < 15) {
      // A summary takes a child (parent and child entries at their lists' ends).
      twins.Both([&](NetworkTestPlan& plan) { return plan.network.AddParentChildLinks(from, to); });
    } else if (what < 17) {
      // A new successor list tried and taken back.
      std::vector<PlannedLink> planned(3);
      for (PlannedLink& link : planned) {
        link.other = random.Below(count);
        link.values = GeneratedValues(random);
      }
      twins.Both([&](NetworkTestPlan& plan) {
        return plan.network.FindRefusedSuccessorLink(from, planned, false) >= -1;
      });
    } else if (what < 18) {
      const std::string id = "N" + std::to_string(step);
      twins.Both([&](NetworkTestPlan& plan) {
        CTask task = plan.store.GetDefaultTask();
        task.ID = id;
        return plan.network.InsertTaskAt(task, from);
      });
    } else if (count > 4) {
      twins.Both([&](NetworkTestPlan& plan) { return plan.network.DeleteTask(from); });
    }
    EXPECT_TRUE(twins.EntriesMatch()) << "step " << step;
    if (step % 50 == 49) {
      EXPECT_TRUE(twins.TablesMatch()) << "step " << step;
    }
  }
  EXPECT_TRUE(twins.TablesMatch());
  EXPECT_TRUE(twins.kept.NetworkIsSound());
}

TEST(LinkSlackTwins, GeneratedEditsEndInTheSameTable) {
  struct Case {
    int tasks;
    int steps;
  };
  for (const Case c : {Case{8, 300}, Case{40, 800}, Case{150, 1200}}) {
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(std::to_string(c.tasks) + " tasks, seed " + std::to_string(seed));
      SlackTwinPlans twins;
      TestNumbers random(seed);
      RunGeneratedEdits(twins, random, c.tasks, c.steps);
    }
  }
}

}  // namespace

}  // namespace quel
