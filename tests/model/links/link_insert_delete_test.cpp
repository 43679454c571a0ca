// Adding and removing links: the two halves, where each goes in its task's
// block, the refusals, the loop message and the parent-child relation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "model/links/logic_loop_check.h"
#include "tests/model/links/network_test_plan.h"

namespace quel {

namespace {

using Strings = std::vector<std::string>;

class LinkEditTest : public ::testing::Test, public NetworkTestPlan {
 protected:
  void SetUp() override {
    for (const char* id : {"A", "B", "C", "D"}) AddTask(id);
  }
};

TEST_F(LinkEditTest, ALinkIsStoredOnBothTasksWithItsValues) {
  LinkValues values = Values(kLinkStartToStart, 5);
  values.lagType = kLagAsPercent;
  values.lagPercent = 50.0;
  values.lagCalendar = -2;
  values.category = 200;
  values.ignore = 1;
  ASSERT_TRUE(network.AddLink(Index("A"), Index("B"), values, false));
  ASSERT_EQ(store.GetLinkCount(), 2);
  EXPECT_EQ(Successors("A"), (Strings{"B:0+5"}));
  EXPECT_EQ(Predecessors("B"), (Strings{"A:0+5"}));
  for (const int at : {Task("A").FirstLink, Task("B").FirstLink}) {
    CLink expected = store.GetDefaultLink();
    expected.Lag = 5;
    expected.Kind = kLinkStartToStart;
    expected.LagType = kLagAsPercent;
    expected.LagPercent = 50.0;
    expected.LagCalendar = -2;
    expected.Category = 200;
    expected.Ignore = 1;
    expected.Task = at == Task("A").FirstLink ? Index("B") : Index("A");
    EXPECT_EQ(*store.GetLink(at), expected);
  }
  EXPECT_TRUE(NetworkIsSound());
}

TEST_F(LinkEditTest, NewLogicEntriesGoToTheFrontOfTheirLists) {
  ASSERT_TRUE(Link("A", "B"));
  ASSERT_TRUE(Link("A", "C"));
  ASSERT_TRUE(Link("D", "C", kLinkFinishToFinish));
  ASSERT_TRUE(Link("B", "C", kLinkStartToStart, 2));
  EXPECT_EQ(Successors("A"), (Strings{"C:2", "B:2"}));
  EXPECT_EQ(Predecessors("C"), (Strings{"B:0+2", "D:3", "A:2"}));
  EXPECT_TRUE(NetworkIsSound());
}

struct RefusedCase {
  const char* name;
  const char* from;
  const char* to;
  int kind;
  int lag;
};

// A starts out linked FS to B; C starts out linked SF to D.
class RefusedLinkTest : public LinkEditTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedLinkTest, IsRefusedSilentlyAndChangesNothing) {
  ASSERT_TRUE(Link("A", "B"));
  ASSERT_TRUE(Link("C", "D", kLinkStartToFinish));
  const Snapshot before = Take();
  const RefusedCase& c = GetParam();
  EXPECT_FALSE(Link(c.from, c.to, c.kind, c.lag, true));
  EXPECT_EQ(Take(), before);
  EXPECT_TRUE(prompt->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLinkTest,
    ::testing::Values(RefusedCase{"SelfLink", "A", "A", kLinkFinishToStart, 0},
                      RefusedCase{"SameKindAgain", "A", "B", kLinkFinishToStart, 0},
                      RefusedCase{"SameKindOtherLag", "A", "B", kLinkFinishToStart, 3},
                      // FS D -> C is SF C -> D seen from D.
                      RefusedCase{"MirroredKind", "D", "C", kLinkFinishToStart, 0},
                      // SF B -> A is FS A -> B seen from B.
                      RefusedCase{"MirroredKindOtherWay", "B", "A", kLinkStartToFinish, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LinkEditTest, BadIndexesAndValuesThatDoNotFitAreRefused) {
  const Snapshot before = Take();
  EXPECT_FALSE(network.AddLink(-1, 0, Values(), false));
  EXPECT_FALSE(network.AddLink(0, 4, Values(), false));
  LinkValues values = Values();
  values.category = 256;
  EXPECT_FALSE(network.AddLink(0, 1, values, false));
  values = Values();
  values.ignore = 70000;
  EXPECT_FALSE(network.AddLink(0, 1, values, false));
  EXPECT_EQ(Take(), before);
}

TEST_F(LinkEditTest, OtherKindsBetweenTheSameTasksAreAccepted) {
  ASSERT_TRUE(Link("A", "B"));
  EXPECT_TRUE(Link("A", "B", kLinkStartToStart));
  EXPECT_TRUE(Link("A", "B", kLinkFinishToFinish));
  EXPECT_EQ(Successors("A"), (Strings{"B:3", "B:0", "B:2"}));
  EXPECT_TRUE(NetworkIsSound());
}

TEST_F(LinkEditTest, ALinkBackIsALoopAndIsRemovedAgain) {
  ASSERT_TRUE(Link("A", "B"));
  const Snapshot before = Take();
  EXPECT_FALSE(Link("B", "A"));
  EXPECT_EQ(Take(), before);
  EXPECT_TRUE(prompt->Shown().empty());
}

struct LoopMessageCase {
  int kind;
  const char* text;
};

std::string LinkKindName(int kind) {
  static constexpr const char* kKinds[] = {"StartToStart", "StartToFinish", "FinishToStart", "FinishToFinish",
                                           "ParentEntry"};
  return kKinds[kind];
}

class LoopMessageTest : public LinkEditTest, public ::testing::WithParamInterface<LoopMessageCase> {};

TEST_P(LoopMessageTest, NamesTheLinkKindAndBothTasks) {
  ASSERT_TRUE(Link("A", "B"));
  ASSERT_TRUE(Link("B", "C"));
  const Snapshot before = Take();
  EXPECT_FALSE(Link("C", "A", GetParam().kind, 0, true));
  EXPECT_EQ(Take(), before);
  ASSERT_EQ(prompt->Shown().size(), 1u);
  EXPECT_EQ(prompt->Shown()[0].text, GetParam().text);
  EXPECT_EQ(prompt->Shown()[0].buttons, PromptButtons::Ok);
  EXPECT_EQ(prompt->Shown()[0].caption, LoadResString(kStrApplicationTitle));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LoopMessageTest,
    ::testing::Values(
        LoopMessageCase{kLinkFinishToStart,
                        "The Finish to Start link between\n\nC  and  A\n\nwill cause a loop and will not be added."},
        LoopMessageCase{kLinkStartToStart,
                        "The Start to Start link between\n\nC  and  A\n\nwill cause a loop and will not be added."},
        LoopMessageCase{kLinkStartToFinish,
                        "The Start to Finish link between\n\nC  and  A\n\nwill cause a loop and will not be added."},
        LoopMessageCase{kLinkFinishToFinish,
                        "The Finish to Finish link between\n\nC  and  A\n\nwill cause a loop and will not be added."},
        LoopMessageCase{kLinkParentEntry, "summaryC  and  A\n\nwill cause a loop and will not be added."}),
    [](const auto& param) { return LinkKindName(param.param.kind); });

TEST_F(LinkEditTest, RemoveLinkTakesBothHalvesAndLeavesTheRest) {
  ASSERT_TRUE(Link("A", "B"));
  ASSERT_TRUE(Link("A", "C", kLinkStartToStart, 4));
  ASSERT_TRUE(Link("C", "D"));
  ASSERT_TRUE(Link("B", "D", kLinkFinishToFinish));
  EXPECT_TRUE(network.RemoveLink(Index("A"), Index("C"), 4, kLinkStartToStart));
  EXPECT_EQ(Successors("A"), (Strings{"B:2"}));
  EXPECT_TRUE(Predecessors("C").empty());
  EXPECT_EQ(Successors("C"), (Strings{"D:2"}));
  EXPECT_EQ(Predecessors("D"), (Strings{"B:3", "C:2"}));
  EXPECT_EQ(store.GetLinkCount(), 6);
  EXPECT_TRUE(NetworkIsSound());
}

TEST_F(LinkEditTest, RemovingALinkThatIsNotThereChangesNothing) {
  ASSERT_TRUE(Link("A", "B", kLinkFinishToStart, 2));
  const Snapshot before = Take();
  EXPECT_FALSE(network.RemoveLink(Index("A"), Index("B"), 0, kLinkFinishToStart));  // other lag
  EXPECT_FALSE(network.RemoveLink(Index("A"), Index("B"), 2, kLinkStartToStart));   // other kind
  EXPECT_FALSE(network.RemoveLink(Index("B"), Index("A"), 2, kLinkFinishToStart));  // other way
  EXPECT_FALSE(network.RemoveLink(Index("A"), 99, 2, kLinkFinishToStart));
  EXPECT_EQ(Take(), before);
}

TEST_F(LinkEditTest, ParentChildLinksCloseAndOpenTheRightLists) {
  AddTask("E");
  ASSERT_TRUE(Link("B", "A"));  // the parent has a logic predecessor and successor
  ASSERT_TRUE(Link("A", "E"));
  ASSERT_TRUE(Link("C", "E"));  // and a child a logic successor
  ASSERT_TRUE(network.AddParentChildLinks(Index("A"), Index("C")));
  ASSERT_TRUE(network.AddParentChildLinks(Index("A"), Index("D")));
  // The parent: child entries close both lists, in the order added.
  EXPECT_EQ(Predecessors("A"), (Strings{"B:2", "C:7", "D:7"}));
  EXPECT_EQ(Successors("A"), (Strings{"E:2", "C:4", "D:4"}));
  // The children: the parent's entries open both lists.
  EXPECT_EQ(Predecessors("C"), (Strings{"A:4"}));
  EXPECT_EQ(Successors("C"), (Strings{"A:7", "E:2"}));
  int parent = -1;
  EXPECT_TRUE(Task("C").GetParentIndex(parent));
  EXPECT_EQ(parent, Index("A"));
  // A logic link added later goes in front of the parent entry.
  ASSERT_TRUE(Link("B", "D", kLinkStartToStart));
  EXPECT_EQ(Predecessors("D"), (Strings{"B:0", "A:4"}));
  EXPECT_TRUE(NetworkIsSound());
}

TEST_F(LinkEditTest, ParentChildLinksAreRefusedTwiceAndForTheTaskItself) {
  ASSERT_TRUE(network.AddParentChildLinks(Index("A"), Index("B")));
  const Snapshot before = Take();
  EXPECT_FALSE(network.AddParentChildLinks(Index("A"), Index("B")));
  EXPECT_FALSE(network.AddParentChildLinks(Index("C"), Index("C")));
  EXPECT_EQ(Take(), before);
}

TEST_F(LinkEditTest, AHalfRefusedAfterItsMirrorTakesTheMirrorBack) {
  // A damaged plan: B already has a parent entry naming A, without A's half.
  ASSERT_TRUE(network.AddLinkHalf(Index("B"), Index("A"), Values(kLinkParentEntry), false));
  const int links = store.GetLinkCount();
  EXPECT_FALSE(network.AddParentChildLinks(Index("A"), Index("B")));
  EXPECT_EQ(store.GetLinkCount(), links);
  EXPECT_TRUE(Successors("A").empty());
  // The same for AddLink: a refused second half takes the first back.
  ASSERT_TRUE(network.AddLinkHalf(Index("D"), Index("C"), Values(), false));
  EXPECT_FALSE(Link("C", "D"));
  EXPECT_TRUE(Successors("C").empty());
}

// Links between summaries and their children: logic links through the tree
// are not loops, but a child linked with its own parent is.
TEST_F(LinkEditTest, SummaryTreesAreWalkedWithoutFalseLoops) {
  AddTask("S", kTaskSummary);
  AddTask("X");
  AddTask("Y");
  Child("S", "A");
  Child("S", "B");
  Child("S", "C");
  EXPECT_TRUE(Link("A", "B"));
  EXPECT_TRUE(Link("B", "C"));
  EXPECT_TRUE(Link("X", "S"));
  EXPECT_TRUE(Link("S", "Y"));
  EXPECT_TRUE(Link("C", "Y"));
  EXPECT_TRUE(Link("X", "A", kLinkStartToStart));
  EXPECT_EQ(network.CheckLogicLoops(false), kNoLogicLoop);
  EXPECT_FALSE(Link("C", "S"));
  EXPECT_FALSE(Link("S", "A"));
  EXPECT_FALSE(Link("C", "A"));
  EXPECT_FALSE(Link("Y", "B"));
  EXPECT_EQ(network.CheckLogicLoops(false), kNoLogicLoop);
  EXPECT_TRUE(NetworkIsSound());
}

TEST_F(LinkEditTest, HammocksAreCheckedByTheirEnds) {
  const int h1 = AddTask("H1", kTaskHammock);
  const int h2 = AddTask("H2", kTaskHammock);
  const int h3 = AddTask("H3", kTaskHammock);
  // Start to start both ways ties the starts in a circle.
  ASSERT_TRUE(network.AddLink(h1, h2, Values(kLinkStartToStart), false));
  EXPECT_FALSE(network.AddLink(h2, h1, Values(kLinkStartToStart), false));
  // Finish to start both ways does not: each arrives at a start and leaves
  // from a finish, and a hammock's ends are set apart.
  ASSERT_TRUE(network.AddLink(h2, h3, Values(kLinkFinishToStart), false));
  EXPECT_TRUE(network.AddLink(h3, h2, Values(kLinkFinishToStart), false));
  // H2's start would follow its own finish: H2 FS H3, H3 SS H1, H1 SS H2.
  EXPECT_FALSE(network.AddLink(h3, h1, Values(kLinkStartToStart), false));
  EXPECT_TRUE(network.AddLink(h1, h3, Values(kLinkFinishToFinish), false));
  EXPECT_EQ(network.CheckLogicLoops(false), kNoLogicLoop);
  // Normal tasks through a hammock: the logic walk does not enter hammocks.
  EXPECT_TRUE(network.AddLink(Index("A"), h1, Values(), false));
  EXPECT_TRUE(network.AddLink(h1, Index("A"), Values(), false));
  EXPECT_TRUE(NetworkIsSound());
}

}  // namespace

}  // namespace quel
