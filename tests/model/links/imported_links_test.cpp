// The bulk path of importers: staged halves placed at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/links/network_test_plan.h"

namespace quel {

namespace {

using Strings = std::vector<std::string>;

// The tasks are appended in the order S, A, B, C, so their indexes are 0 to 3. The expected block
// positions below depend on that order.
class ImportedLinksTest : public ::testing::Test, public NetworkTestPlan {
 protected:
  void SetUp() override {
    for (const char* id : {"S", "A", "B", "C"}) {
      CTask task = store.GetDefaultTask();
      task.ID = id;
      // Set before the task is appended, so each task enters the network marked as waiting for its
      // block of links.
      task.FirstLink = kStagedFirstLink;
      ASSERT_TRUE(network.AppendTask(task, false));
    }
  }
  // Both halves of a link, staged in the order an importer meets them.
  void Stage(const char* from, const char* to, int kind, int lag = 0, double percent = 0.0) {
    // Each half names its owner first and the other end second. The flag is true for the half kept
    // by the task the link leaves and false for the one it enters.
    ASSERT_TRUE(network.AddImportedLinkHalf(Index(from), Index(to), lag, kind, true, percent));
    ASSERT_TRUE(network.AddImportedLinkHalf(Index(to), Index(from), lag, kind, false, percent));
  }
  // Each parent and child pair takes two links, one in each direction. The tree is staged before
  // some ordinary links, so the expected order cannot come from staging order alone. Seven links
  // make 14 halves.
  void StageTree() {
    Stage("S", "A", kLinkParentEntry);
    Stage("A", "S", kLinkChildEntry);
    Stage("A", "B", kLinkFinishToStart, 2);
    Stage("S", "B", kLinkParentEntry);
    Stage("B", "S", kLinkChildEntry);
    Stage("C", "S", kLinkStartToStart, 0, 50.0);
    Stage("S", "C", kLinkFinishToFinish);
  }
  // Whether a task still holds the placeholder it was staged with.
  bool AnyPlaceholderLeft() const {
    bool left = false;
    store.Tasks().ForEach([&](const CTask& task) { left = left || task.FirstLink == kStagedFirstLink; });
    return left;
  }
};

TEST_F(ImportedLinksTest, EachBlockHasItsEntriesInListOrder) {
  StageTree();
  EXPECT_EQ(network.GetImportedLinkStaging().GetStagedCount(), 14);
  ASSERT_TRUE(network.FinishImportedLinks(true));
  EXPECT_EQ(network.GetImportedLinkStaging().GetStagedCount(), 0);
  // Child entries close the predecessor list, parent entries the successor list.
  EXPECT_EQ(Predecessors("S"), (Strings{"C:0", "A:7", "B:7"}));
  // An entry reads as the other task, the link kind and, if there is one, the lag: "A:2+2" is kind
  // 2 from A with lag 2.
  EXPECT_EQ(Successors("S"), (Strings{"C:3", "A:4", "B:4"}));
  EXPECT_EQ(Predecessors("B"), (Strings{"A:2+2", "S:4"}));
  EXPECT_EQ(Successors("B"), (Strings{"S:7"}));
  // Blocks follow task order.
  EXPECT_EQ(Task("S").FirstLink, 0);
  // S owns three predecessors and three successors, so A starts at 6. A and B own three entries
  // each, which puts B at 9 and C at 12.
  EXPECT_EQ(Task("A").FirstLink, 6);
  EXPECT_EQ(Task("C").FirstLink, 12);
  // A percentage lag gets the percentage lag type.
  const CLink& percent = *store.GetLink(Task("S").FirstLink);
  EXPECT_DOUBLE_EQ(percent.LagPercent, 50.0);
  EXPECT_EQ(percent.LagType, kLagAsPercent);
  // Three predecessors come first in the block, so offset 3 is the first successor, C:3, which was
  // staged without a percentage.
  EXPECT_EQ(store.GetLink(Task("S").FirstLink + 3)->LagType, kLagAsValue);
  EXPECT_TRUE(NetworkIsSound());
  int parent = -1;
  EXPECT_TRUE(Task("B").GetParentIndex(parent));
  EXPECT_EQ(parent, Index("S"));
}

TEST_F(ImportedLinksTest, WithoutTheHierarchyPassesTheTreeIsDroppedWithoutGaps) {
  StageTree();
  ASSERT_TRUE(network.FinishImportedLinks(false));
  EXPECT_EQ(Predecessors("S"), (Strings{"C:0"}));
  EXPECT_EQ(Successors("S"), (Strings{"C:3"}));
  // The child's own halves of the tree stay (one side each).
  EXPECT_EQ(Predecessors("B"), (Strings{"A:2+2", "S:4"}));
  // S loses its four tree entries, two on each side, so 10 of the 14 halves are placed.
  EXPECT_EQ(store.GetLinkCount(), 10);
}

TEST_F(ImportedLinksTest, TasksWithoutLinksKeepEmptyBlocks) {
  Stage("A", "B", kLinkFinishToStart);
  ASSERT_TRUE(network.FinishImportedLinks(true));
  EXPECT_EQ(Task("S").PredecessorCount + Task("S").SuccessorCount, 0);
  // S takes no room, so A's single entry is at 0 and B's at 1.
  EXPECT_EQ(Task("A").FirstLink, 0);
  EXPECT_EQ(Task("B").FirstLink, 1);
  EXPECT_FALSE(AnyPlaceholderLeft());
  EXPECT_TRUE(NetworkIsSound());
}

TEST_F(ImportedLinksTest, BadHalvesAndAFilledTableAreRefused) {
  // With four tasks, 4 is the first index past the end. A negative index and a link from a task to
  // itself are refused too, and nothing is staged.
  EXPECT_FALSE(network.AddImportedLinkHalf(0, 4, 0, kLinkFinishToStart, true, 0.0));
  EXPECT_FALSE(network.AddImportedLinkHalf(-1, 0, 0, kLinkFinishToStart, true, 0.0));
  EXPECT_FALSE(network.AddImportedLinkHalf(2, 2, 0, kLinkFinishToStart, true, 0.0));
  EXPECT_EQ(network.GetImportedLinkStaging().GetStagedCount(), 0);

  // An ordinary link is already in the table, and staged halves can only be placed in an empty
  // one. The refusal must still empty the staging and remove the placeholders.
  ASSERT_TRUE(Link("A", "B"));
  Stage("B", "C", kLinkFinishToStart);
  const Snapshot before = Take();
  EXPECT_FALSE(network.FinishImportedLinks(true));
  EXPECT_EQ(Take(), before);
  EXPECT_FALSE(AnyPlaceholderLeft());
  EXPECT_EQ(network.GetImportedLinkStaging().GetStagedCount(), 0);
}

TEST_F(ImportedLinksTest, AHalfNamingATaskDeletedMeanwhileIsRefused) {
  Stage("A", "C", kLinkFinishToStart);
  // The halves were valid when they were staged, so this has to be noticed on finishing. A's half
  // is not placed either, which leaves no one-sided link.
  ASSERT_TRUE(network.DeleteTask(Index("C")));
  EXPECT_FALSE(network.FinishImportedLinks(true));
  EXPECT_EQ(store.GetLinkCount(), 0);
}

}  // namespace

}  // namespace quel
