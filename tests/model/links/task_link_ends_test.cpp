// The class of a task by the ends its logic links use.
#include "model/links/task_link_ends.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/links/network_test_plan.h"

namespace quel {

namespace {

// Kinds of the links into and out of one task, with the class expected from them together.
struct LinkEndsCase {
  const char* name;
  std::vector<int> predecessorKinds;
  std::vector<int> successorKinds;
  int expected;
};

// For links coming in, FS and SS use the task's start, SF and FF its finish. For links going out,
// SS and SF use the start, FS and FF the finish. Hence FS both ways is mixed, while FF in with FS
// out stays at the finish.
TEST(GetTaskLinkEnds, ClassifiesByTheEndsTheLinksUse) {
  constexpr int SS = kLinkStartToStart, SF = kLinkStartToFinish, FS = kLinkFinishToStart, FF = kLinkFinishToFinish;
  const LinkEndsCase cases[] = {
      {"no links", {}, {}, kTaskLinksNone},
      {"FS both ways", {FS}, {FS}, kTaskLinksMixed},
      {"FF in, FS out", {FF}, {FS}, kTaskLinksAtFinish},
      {"SF in, FF out", {SF}, {FF, FS}, kTaskLinksAtFinish},
      {"FS in only", {FS, SS}, {}, kTaskLinksAtStart},
      {"FS in, SS and SF out", {FS}, {SS, SF}, kTaskLinksAtStart},
      {"SS out only", {}, {SS}, kTaskLinksAtStart},
      {"FS out only", {}, {FS}, kTaskLinksAtFinish},
      {"FF in only", {FF}, {}, kTaskLinksAtFinish},
      {"SS and FF in", {SS, FF}, {}, kTaskLinksMixed},
      {"SS in, FS out", {SS}, {FS}, kTaskLinksMixed},
  };
  for (const LinkEndsCase& c : cases) {
    // A fresh plan per case, so earlier links cannot count.
    NetworkTestPlan plan;
    const int task = plan.AddTask("T");
    for (std::size_t i = 0; i < c.predecessorKinds.size(); ++i) {
      const std::string id = "P" + std::to_string(i);
      plan.AddTask(id);
      ASSERT_TRUE(plan.Link(id, "T", c.predecessorKinds[i]));
    }
    for (std::size_t i = 0; i < c.successorKinds.size(); ++i) {
      const std::string id = "S" + std::to_string(i);
      plan.AddTask(id);
      ASSERT_TRUE(plan.Link("T", id, c.successorKinds[i]));
    }
    EXPECT_EQ(GetTaskLinkEnds(plan.store, *plan.store.GetTask(task)), c.expected) << c.name;
  }
}

TEST(GetTaskLinkEnds, HierarchyEntriesAreIgnored) {
  NetworkTestPlan plan;
  plan.AddTask("P");
  plan.AddTask("K");
  plan.AddTask("S");
  plan.Child("P", "K");
  EXPECT_EQ(GetTaskLinkEnds(plan.store, plan.Task("K")), kTaskLinksNone);
  EXPECT_EQ(GetTaskLinkEnds(plan.store, plan.Task("P")), kTaskLinksNone);
  // One logic link beside the hierarchy entry must decide the class alone.
  ASSERT_TRUE(plan.Link("K", "S", kLinkFinishToStart));
  EXPECT_EQ(GetTaskLinkEnds(plan.store, plan.Task("K")), kTaskLinksAtFinish);
}

TEST(GetTaskLinkEnds, BlockOutsideTheTableReadsAsNoLinks) {
  NetworkTestPlan plan;
  plan.AddTask("A");
  plan.AddTask("B");
  ASSERT_TRUE(plan.Link("A", "B", kLinkFinishToStart));
  // A copy, so the store's own task stays intact.
  CTask damaged = plan.Task("A");
  // The table holds just the two halves of A->B, so records 5 to 7 do not exist. The block must be
  // rejected before it is read.
  damaged.FirstLink = 5;
  damaged.SuccessorCount = 3;
  EXPECT_EQ(GetTaskLinkEnds(plan.store, damaged), kTaskLinksNone);
}

}  // namespace

}  // namespace quel
