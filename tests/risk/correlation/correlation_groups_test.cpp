#include "risk/correlation/correlation_groups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "tests/risk/correlation/correlated_plan.h"

namespace quel {

namespace {

// 2 sin(pi r / 6), written out here rather than taken from the code under test.
double Pm(double rank) { return 2.0 * std::sin(std::numbers::pi * rank / 6.0); }

// The walk marks the inputs it takes; each helper starts from a clean list.
void ClearMarks(CorrelatedPlan& p) {
  for (CRisk* risk : p.list) risk->m_bPreDrawn = false;
}

std::vector<std::vector<int>> Groups(CorrelatedPlan& p) {
  ClearMarks(p);
  CorrelationNetwork network(p.list);
  std::vector<std::vector<int>> groups;
  for (int i = 0; i < static_cast<int>(p.list.size()); ++i) {
    std::vector<int> group;
    if (network.CollectCorrelationGroup(i, group)) groups.push_back(group);
  }
  return groups;
}

CMatrix TargetOfFirstGroup(CorrelatedPlan& p, std::vector<int>* members = nullptr) {
  ClearMarks(p);
  CorrelationNetwork network(p.list);
  std::vector<int> group;
  for (int i = 0; i < static_cast<int>(p.list.size()) && group.empty(); ++i) network.CollectCorrelationGroup(i, group);
  if (members) *members = group;
  return network.BuildTargetMatrix(group);
}

using Groups_t = std::vector<std::vector<int>>;

TEST(CorrelationGroupsTest, GroupsListMembersDepthFirstInKeyOrder) {
  CorrelatedPlan p;
  p.Add("{A}");  // 0
  p.Add("{Z}");  // 1
  p.Add("{M}");  // 2
  p.Add("{D}");  // 3
  p.Add("{E}");  // 4: uncorrelated
  p.Add("{F}");  // 5
  p.Add("{G}");  // 6
  p.Correlate(0, 1, 0.3);
  p.Correlate(0, 2, 0.4);  // "{M}" sorts before "{Z}"
  p.Correlate(1, 3, 0.5);
  p.Correlate(6, 5, -0.2);
  EXPECT_EQ(Groups(p), (Groups_t{{0, 2, 1, 3}, {5, 6}}));
  EXPECT_FALSE(p[4].m_bPreDrawn);
  for (int i : {0, 1, 2, 3, 5, 6}) EXPECT_TRUE(p[i].m_bPreDrawn) << i;
}

TEST(CorrelationGroupsTest, InputsThatAreOffTakeNoPartAndSplitTheirPartners) {
  CorrelatedPlan p;
  p.Add("{A}");
  p.Add("{B}");
  p.Add("{C}");
  p.Correlate(0, 1, 0.5);
  p.Correlate(1, 2, 0.5);
  p[1].m_bRiskOn = 0;
  // A and C are correlated only with an input that is off: groups of one.
  EXPECT_EQ(Groups(p), (Groups_t{{0}, {2}}));
  EXPECT_FALSE(p[1].m_bPreDrawn);
  EXPECT_EQ(TargetOfFirstGroup(p).GetRows(), 1);
}

TEST(CorrelationGroupsTest, APairHeldOnOneSideOnlyStillJoinsOneGroup) {
  // As a plan file edited outside the program may hold it: only the later
  // input names the earlier one.
  CorrelatedPlan p;
  p.Add("{B}");
  p.Add("{A}");
  p.Add("{C}");
  p[1].m_mapCorrelations.Set("{B}", 0.6);
  p[1].m_mapCorrelations.Set("{C}", 0.5);
  EXPECT_EQ(Groups(p), (Groups_t{{0, 1, 2}}));
  const CMatrix target = TargetOfFirstGroup(p);
  EXPECT_EQ(target.Get(0, 1), Pm(0.6));
  EXPECT_EQ(target.Get(1, 0), Pm(0.6));
  EXPECT_EQ(target.Get(1, 2), Pm(0.5));
  EXPECT_NEAR(target.Get(0, 2), Pm(0.6) * Pm(0.5), 1e-15);
  EXPECT_EQ(target.Get(0, 2), target.Get(2, 0));
}

TEST(CorrelationGroupsTest, KeysNamingNoInputOrTheInputItselfAreSkipped) {
  CorrelatedPlan p;
  p.Add("{A}");
  p.Add("{B}");
  p[0].m_mapCorrelations.Set("{nobody}", 0.9);
  p[0].m_mapCorrelations.Set("{A}", 0.7);
  p.Correlate(0, 1, 0.3);
  std::vector<int> members;
  const CMatrix target = TargetOfFirstGroup(p, &members);
  EXPECT_EQ(members, (std::vector<int>{0, 1}));
  ASSERT_EQ(target.GetRows(), 2);
  EXPECT_EQ(target.Get(0, 0), 1.0);
  EXPECT_EQ(target.Get(0, 1), Pm(0.3));

  // An input naming only unknown keys forms a group of one.
  CorrelatedPlan q;
  q.Add("{A}").m_mapCorrelations.Set("{gone}", 0.5);
  EXPECT_EQ(Groups(q), (Groups_t{{0}}));
}

TEST(CorrelationGroupsTest, GivenCoefficientsAreConvertedAndMissingOnesCompleted) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> pairs;
    std::vector<double> ranks;
    // Expected product-moment entries (row, col, value).
    std::vector<std::tuple<int, int, double>> expected;
  };
  const double p5 = Pm(0.5);
  const double p8 = Pm(0.8);
  const Case cases[] = {
      {"A-B, B-C 0.8: A-C the product", {{0, 1}, {1, 2}}, {0.8, 0.8}, {{0, 2, p8 * p8}, {0, 1, p8}}},
      {"chain of four: two passes",
       {{0, 1}, {1, 2}, {2, 3}},
       {0.5, 0.5, 0.5},
       {{0, 2, p5 * p5}, {1, 3, p5 * p5}, {0, 3, p5 * p5 * p5}}},
      {"the strongest path wins",
       {{0, 1}, {1, 3}, {0, 2}, {2, 3}},
       {0.9, 0.9, 0.3, 0.3},
       {{0, 2, Pm(0.3)}, {0, 3, Pm(0.9) * Pm(0.9)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CorrelatedPlan p;
    for (const char* key : {"{A}", "{B}", "{C}", "{D}"}) p.Add(key);
    for (std::size_t i = 0; i < c.pairs.size(); ++i) p.Correlate(c.pairs[i].first, c.pairs[i].second, c.ranks[i]);
    std::vector<int> members;
    const CMatrix target = TargetOfFirstGroup(p, &members);
    std::vector<int> indexOf(4, -1);
    for (std::size_t i = 0; i < members.size(); ++i)
      indexOf[static_cast<std::size_t>(members[i])] = static_cast<int>(i);
    for (const auto& [a, b, value] : c.expected) {
      const int i = indexOf[static_cast<std::size_t>(a)];
      const int j = indexOf[static_cast<std::size_t>(b)];
      EXPECT_NEAR(target.Get(i, j), value, 1e-15) << a << "-" << b;
      EXPECT_EQ(target.Get(i, j), target.Get(j, i));
    }
    for (int i = 0; i < target.GetRows(); ++i) EXPECT_EQ(target.Get(i, i), 1.0);
  }
  // The A-C entry of the 0.8 chain is about 0.6617, rank about 0.644.
  EXPECT_NEAR(p8 * p8, 0.6617, 5e-5);
}

TEST(CorrelationGroupsTest, OnATieTheFirstPathWins) {
  // Group order A, B, D, C. A-D: via B +p², via C -p² (same size): B comes
  // first. B-C: via A -p², via D +p²: A comes first.
  CorrelatedPlan p;
  for (const char* key : {"{A}", "{B}", "{C}", "{D}"}) p.Add(key);
  p.Correlate(0, 1, 0.5);
  p.Correlate(1, 3, 0.5);
  p.Correlate(0, 2, -0.5);
  p.Correlate(2, 3, 0.5);
  std::vector<int> members;
  const CMatrix target = TargetOfFirstGroup(p, &members);
  ASSERT_EQ(members, (std::vector<int>{0, 1, 3, 2}));
  const double p2 = Pm(0.5) * Pm(0.5);
  EXPECT_EQ(target.Get(0, 2), p2);  // A-D
  EXPECT_EQ(target.Get(2, 0), p2);
  EXPECT_EQ(target.Get(1, 3), -p2);  // B-C
  EXPECT_EQ(target.Get(3, 1), -p2);
}

TEST(CorrelationGroupsTest, DoubtfulCoefficientsGiveASymmetricUsableTarget) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Two sides that disagree are averaged.
  CorrelatedPlan p;
  p.Add("{A}").m_mapCorrelations.Set("{B}", 0.6);
  p.Add("{B}").m_mapCorrelations.Set("{A}", 0.2);
  CMatrix target = TargetOfFirstGroup(p);
  EXPECT_DOUBLE_EQ(target.Get(0, 1), (Pm(0.6) + Pm(0.2)) / 2.0);
  EXPECT_EQ(target.Get(0, 1), target.Get(1, 0));

  // A coefficient beyond [-1, 1] read from a file counts as the bound.
  CorrelatedPlan q;
  q.Add("{A}");
  q.Add("{B}");
  q[0].m_mapCorrelations.Set("{B}", 1.7);
  q[1].m_mapCorrelations.Set("{A}", 1.7);
  EXPECT_EQ(TargetOfFirstGroup(q).Get(0, 1), 1.0);

  // A coefficient that is not a number is no coefficient; what it alone
  // joined stays uncorrelated instead of never being completed.
  CorrelatedPlan r;
  r.Add("{A}");
  r.Add("{B}");
  r.Add("{C}");
  r.Correlate(0, 1, nan);
  r.Correlate(1, 2, 0.5);
  std::vector<int> members;
  target = TargetOfFirstGroup(r, &members);
  ASSERT_EQ(members, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(target.Get(0, 1), 0.0);
  EXPECT_EQ(target.Get(0, 2), 0.0);
  EXPECT_EQ(target.Get(1, 2), Pm(0.5));
}

TEST(CorrelationGroupsTest, CompletionOfUnjoinedEntriesEnds) {
  CMatrix m(4, 4);
  std::vector<char> known(16, 0);
  for (int i = 0; i < 4; ++i) {
    m.Set(i, i, 1.0);
    known[static_cast<std::size_t>(i * 5)] = 1;
  }
  m.Set(0, 1, 0.5);
  m.Set(1, 0, 0.5);
  known[1] = known[4] = 1;
  CompleteCorrelationMatrix(m, known);
  for (char k : known) EXPECT_TRUE(k);
  EXPECT_EQ(m.Get(0, 1), 0.5);
  EXPECT_EQ(m.Get(0, 2), 0.0);
  EXPECT_EQ(m.Get(3, 2), 0.0);
}

TEST(CorrelationGroupsTest, ALongChainIsWalkedWithoutDeepRecursion) {
  CorrelatedPlan p;
  constexpr int kCount = 50000;
  for (int i = 0; i < kCount; ++i) p.Add(Format("{%08d}", i));
  for (int i = 0; i + 1 < kCount; ++i) p.Correlate(i, i + 1, 0.5);
  CorrelationNetwork network(p.list);
  std::vector<int> group;
  ASSERT_TRUE(network.CollectCorrelationGroup(0, group));
  ASSERT_EQ(group.size(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(group[static_cast<std::size_t>(i)], i);
  std::vector<int> again;
  EXPECT_FALSE(network.CollectCorrelationGroup(1, again));  // already marked
  EXPECT_TRUE(again.empty());
}

TEST(CorrelationGroupsTest, FindRiskTakesTheFirstInputWithTheExactKey) {
  CorrelatedPlan p;
  p.Add("{A}");
  p.Add("{b}");
  p.Add("{A}");
  CorrelationNetwork network(p.list);
  EXPECT_EQ(network.FindRisk("{A}"), 0);
  EXPECT_EQ(network.FindRisk("{b}"), 1);
  EXPECT_EQ(network.FindRisk("{B}"), -1);
  EXPECT_EQ(network.FindRisk(""), -1);
}

}  // namespace

}  // namespace quel
