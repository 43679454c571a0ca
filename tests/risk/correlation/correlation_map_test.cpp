/*
 * Checks that a CorrelationMap, which can hold pairs as keyed entries or through a group shared
 * between maps, reads like a plain sorted map from key to coefficient. Scripted and random steps
 * are applied to the map and to a std::map model side by side, and the two are compared after each
 * step. The later tests work on the risks of a CorrelatedPlan: they correlate whole lists, write
 * and read the map text, and look up partner positions. There the source of an entry tells whether
 * a group or a keyed entry holds it.
 */
#include "risk/correlation/correlation_map.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "risk/correlation/correlation_map_text.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/correlation/correlation_partner_positions.h"
#include "tests/risk/correlation/correlated_plan.h"

namespace quel {

namespace {

// One change of a map, applied both to the map and to a plain keyed model
// that holds every pair as its own entry.
struct MapStep {
  // The order matters: the random test casts 0 to 2 to this type, which reaches the first three
  // kinds and leaves out kClear. A kind added before kClear would change what it draws.
  enum Kind { kSet, kErase, kGroup, kClear } kind;
  std::string key;                 // kSet, kErase
  double coefficient = 0.0;        // kSet, kGroup
  std::vector<std::string> group;  // kGroup: members, sorted
  unsigned self = 0;               // kGroup: the map's own place
};

MapStep SetStep(std::string key, double coefficient) { return {MapStep::kSet, std::move(key), coefficient, {}, 0}; }
MapStep EraseStep(std::string key) { return {MapStep::kErase, std::move(key), 0.0, {}, 0}; }
MapStep GroupStep(std::vector<std::string> keys, unsigned self, double coefficient) {
  return {MapStep::kGroup, "", coefficient, std::move(keys), self};
}
MapStep ClearStep() { return {MapStep::kClear, "", 0.0, {}, 0}; }

// The model states the rule the map must follow: the latest change to a key wins, whether it came
// from a keyed entry or a group.
void ApplyMapStep(const MapStep& step, CorrelationMap& map, std::map<std::string, double>& model) {
  switch (step.kind) {
    case MapStep::kSet:
      map.Set(step.key, step.coefficient);
      model[step.key] = step.coefficient;
      break;
    case MapStep::kErase:
      // Erase must report whether the key was visible, so erasing a hidden or absent key gives
      // false, just as the model's erase counts 0.
      EXPECT_EQ(map.Erase(step.key), model.erase(step.key) != 0) << step.key;
      break;
    case MapStep::kGroup: {
      auto group = std::make_shared<CorrelationGroup>();
      group->keys = step.group;
      group->coefficient = step.coefficient;
      map.AddGroup(group, step.self);
      // A group of fewer than two keys, or a place past its end, changes nothing. Otherwise each
      // member but the owner gets the coefficient: {A}, {B}, {C} with place 1 and 0.5 sets {A} and
      // {C} to 0.5.
      if (step.group.size() >= 2 && step.self < step.group.size())
        for (unsigned m = 0; m < step.group.size(); ++m)
          if (m != step.self) model[step.group[m]] = step.coefficient;
      break;
    }
    case MapStep::kClear:
      map.clear();
      model.clear();
      break;
  }
}

// Compares the map with the model through iteration, size, emptiness and Find, as each could go
// wrong while the others still agree.
void ExpectMapShowsModel(const CorrelationMap& map, const std::map<std::string, double>& model,
                         const std::vector<std::string>& universe) {
  std::map<std::string, double> shown;
  std::string previous;
  for (const auto& [key, coefficient] : map) {
    // Order and repeats are checked during the walk, because collecting the pairs in a std::map
    // would sort them and merge duplicates unseen.
    EXPECT_TRUE(shown.empty() || previous < key) << "keys ascend without repeats: " << previous << " " << key;
    previous = key;
    shown[key] = coefficient;
  }
  EXPECT_EQ(shown, model);
  EXPECT_EQ(map.size(), model.size());
  EXPECT_EQ(map.empty(), model.empty());
  // The universe also holds keys the map should not show, so a hidden or erased key that Find
  // still returns is caught.
  for (const std::string& key : universe) {
    const double* found = map.Find(key);
    const auto expected = model.find(key);
    ASSERT_EQ(found != nullptr, expected != model.end()) << key;
    if (found != nullptr) {
      EXPECT_EQ(*found, expected->second) << key;
    }
  }
}

struct MapStepsCase {
  const char* name;
  std::vector<MapStep> steps;
};

// Kept in ascending order, since the random test builds its groups by walking this list and a
// group's keys must be sorted.
const std::vector<std::string> kMapKeys{"{A}", "{B}", "{C}", "{D}", "{E}"};

class CorrelationMapSteps : public ::testing::TestWithParam<MapStepsCase> {};

TEST_P(CorrelationMapSteps, ShowTheSamePairsAsKeyedEntries) {
  CorrelationMap map;
  std::map<std::string, double> model;
  for (const MapStep& step : GetParam().steps) {
    ApplyMapStep(step, map, model);
    ExpectMapShowsModel(map, model, kMapKeys);
  }
}

// Each name becomes part of a test name, so it must be unique and free of spaces. In
// LaterGroupWinsWhereGroupsOverlap the result is {B} 0.5, {C} 0.25 and {D} 0.25; in
// ErasedInAnOlderGroupShowsTheNewerOne it is {B} -0.5, {C} 0.5 and {E} -0.5, so hiding a member in
// one group must not hide it in a later one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorrelationMapSteps,
    ::testing::Values(
        MapStepsCase{"GroupLeavesOutItsOwnPlace", {GroupStep({"{A}", "{B}", "{C}"}, 1, 0.5)}},
        MapStepsCase{"KeyedEntryAfterAGroupOverridesIt",
                     {GroupStep({"{A}", "{B}", "{C}"}, 0, 0.5), SetStep("{C}", -0.25)}},
        MapStepsCase{"GroupAfterKeyedEntriesReplacesTheirs",
                     {SetStep("{B}", 0.9),
                      SetStep("{E}", 0.1),
                      GroupStep({"{A}", "{B}", "{C}"}, 0, 0.5)}},
        MapStepsCase{"LaterGroupWinsWhereGroupsOverlap",
                     {GroupStep({"{A}", "{B}", "{C}"}, 0, 0.5),
                      GroupStep({"{A}", "{C}", "{D}"}, 0, 0.25)}},
        MapStepsCase{"ErasedMemberStaysHiddenAndCanBeSetAgain",
                     {GroupStep({"{A}", "{B}", "{C}", "{D}"}, 0, 0.5),
                      EraseStep("{C}"),
                      EraseStep("{C}"),
                      SetStep("{C}", 0.75),
                      EraseStep("{C}")}},
        MapStepsCase{"ErasingEveryMemberEmptiesTheMap",
                     {GroupStep({"{A}", "{B}", "{C}"}, 2, 0.5),
                      EraseStep("{A}"),
                      EraseStep("{B}"),
                      EraseStep("{C}")}},
        MapStepsCase{"ErasedInAnOlderGroupShowsTheNewerOne",
                     {GroupStep({"{A}", "{B}", "{C}"}, 0, 0.5),
                      EraseStep("{B}"),
                      GroupStep({"{A}", "{B}", "{E}"}, 0, -0.5)}},
        MapStepsCase{"GroupOfOneOrAPlaceOutsideChangesNothing",
                     {GroupStep({"{A}"}, 0, 0.5), GroupStep({"{A}", "{B}"}, 2, 0.5)}},
        MapStepsCase{"ClearDropsGroupsAndEntries",
                     {SetStep("{E}", 0.1),
                      GroupStep({"{A}", "{B}", "{C}"}, 0, 0.5),
                      ClearStep(),
                      SetStep("{D}", 0.2)}}),
    [](const ::testing::TestParamInfo<MapStepsCase>& param) { return std::string(param.param.name); });

// Long random sequences over few keys reach the mixes of groups, hidden
// members and keyed entries no hand-written case thinks of.
TEST(CorrelationMapRandomSteps, ShowTheSamePairsAsKeyedEntries) {
  // A fixed seed makes a failing round and step come up again on the next run.
  std::mt19937 random(97);
  for (int round = 0; round < 200; ++round) {
    CorrelationMap map;
    std::map<std::string, double> model;
    for (int s = 0; s < 12; ++s) {
      // The coefficient runs from -0.5 to 0.5 in steps of 0.125: a draw of 6 gives 6 / 8 - 0.5 =
      // 0.25. Zero is among them and must be kept as a pair, not taken for a missing one.
      MapStep step{static_cast<MapStep::Kind>(random() % 3), kMapKeys[random() % kMapKeys.size()],
                   static_cast<double>(random() % 9) / 8.0 - 0.5, {}, 0};
      if (step.kind == MapStep::kGroup) {
        for (const std::string& key : kMapKeys)
          if (random() % 2 == 0) step.group.push_back(key);
        // An empty group has no place to draw, and a remainder by its size would divide by zero.
        step.self = step.group.empty() ? 0u : static_cast<unsigned>(random() % step.group.size());
      }
      ApplyMapStep(step, map, model);
      // A fatal failure inside the helper returns from the helper alone; this wrapper ends the
      // test at the first wrong step, before later steps pile on more failures.
      ASSERT_NO_FATAL_FAILURE(ExpectMapShowsModel(map, model, kMapKeys)) << "round " << round << " step " << s;
    }
  }
}

TEST(CorrelationMapCopies, AreIndependentOfTheirSource) {
  CorrelationMap source;
  auto group = std::make_shared<CorrelationGroup>(CorrelationGroup{{"{A}", "{B}", "{C}"}, 0.5});
  source.AddGroup(group, 0);
  const CorrelationMap copy = source;
  // The copy and the source refer to the same group, so the erased {B} and the new {C} must be
  // recorded in the source map itself. Writing them into the group would change the copy, which
  // still has to show both at 0.5.
  source.Erase("{B}");
  source.Set("{C}", 0.1);
  EXPECT_EQ(copy, (CorrelationMap{{"{B}", 0.5}, {"{C}", 0.5}}));
  EXPECT_EQ(source, (CorrelationMap{{"{C}", 0.1}}));
  EXPECT_EQ(group->keys.size(), 3u) << "a group is never changed once shared";
}

TEST(GroupCorrelation, EveryTwoRisksShareTheClampedCoefficientOnBothSides) {
  CorrelatedPlan p;
  for (const char* key : {"{K}", "{C}", "{X}", "{A}"}) p.Add(key);
  // The keys are added out of order on purpose for a group, whose keys must be sorted, and 1.7
  // must come back as 1.0. Each of the four risks then holds three partners and never itself.
  SetGroupCorrelation(p.list, 1.7);
  for (CRisk* risk : p.list) {
    EXPECT_EQ(risk->m_mapCorrelations.size(), 3u) << risk->m_strKey;
    EXPECT_FALSE(risk->m_mapCorrelations.Contains(risk->m_strKey));
    for (CRisk* other : p.list) {
      double r = 0.0;
      EXPECT_EQ(GetCorrelation(*risk, *other, r), risk != other);
      if (risk != other) {
        EXPECT_EQ(r, 1.0);
      }
    }
  }
}

// The text of a map, which plan files hold, does not depend on how its
// pairs are kept.
TEST(GroupCorrelation, GivesTheMapTextOfThePairsSetOneByOne) {
  CorrelatedPlan grouped;
  CorrelatedPlan paired;
  for (const char* key : {"{K}", "{C}", "{X}", "{A}", "{Q}"}) {
    grouped.Add(key);
    paired.Add(key);
  }
  // A pair with a key outside the list must survive the group being set over it.
  grouped.list[4]->m_mapCorrelations.Set("{elsewhere}", -0.125);
  paired.list[4]->m_mapCorrelations.Set("{elsewhere}", -0.125);
  SetGroupCorrelation(grouped.list, 0.35);
  for (std::size_t i = 0; i < paired.list.size(); ++i)
    for (std::size_t j = i + 1; j < paired.list.size(); ++j) SetCorrelation(*paired.list[i], *paired.list[j], 0.35);
  for (std::size_t i = 0; i < paired.list.size(); ++i) {
    EXPECT_EQ(GetCorrelationMapText(*grouped.list[i]), GetCorrelationMapText(*paired.list[i])) << i;
    EXPECT_EQ(grouped.list[i]->m_mapCorrelations, paired.list[i]->m_mapCorrelations) << i;
  }
  // The risk {Q} is itself left out, and {elsewhere} comes last because lowercase letters sort
  // after uppercase ones in byte order.
  EXPECT_EQ(GetCorrelationMapText(*grouped.list[4]), "{A}#0.350000#{C}#0.350000#{K}#0.350000#{X}#0.350000#{elsewhere}#-0.125000");
}

struct MapTextCase {
  const char* name;
  const char* text;
  const char* written;  // the text written back
  // Whether the first pair read is expected to come from a group rather than from a keyed entry.
  bool grouped;
};

class CorrelationMapTextRead : public ::testing::TestWithParam<MapTextCase> {};

TEST_P(CorrelationMapTextRead, KeepsThePairsAndWritesThemBack) {
  CorrelatedPlan p;
  CRisk& risk = p.Add("{SELF}");
  SetCorrelationMapText(risk, GetParam().text);
  EXPECT_EQ(GetCorrelationMapText(risk), GetParam().written);
  const auto first = risk.m_mapCorrelations.begin();
  // The iterator's source is read next, so an empty map has to stop the test here.
  ASSERT_NE(first, risk.m_mapCorrelations.end());
  EXPECT_EQ(first.GetSource().group != nullptr, GetParam().grouped);
}

// A text becomes a group when it holds at least two different keys with one coefficient, the
// risk's own key not among them. Zero and minus zero compare equal but are written differently, so
// they must stay separate entries or the sign would be lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorrelationMapTextRead,
    ::testing::Values(
        MapTextCase{"OneCoefficient", "{A}#0.500000#{B}#0.500000", "{A}#0.500000#{B}#0.500000", true},
        MapTextCase{"OutOfOrderAndRepeated", "{B}#0.25#{A}#0.25#{B}#0.25", "{A}#0.250000#{B}#0.250000", true},
        MapTextCase{"TwoCoefficients", "{A}#0.500000#{B}#-0.500000", "{A}#0.500000#{B}#-0.500000", false},
        MapTextCase{"ZeroAndMinusZero", "{A}#0.000000#{B}#-0.000000", "{A}#0.000000#{B}#-0.000000", false},
        MapTextCase{"ItsOwnKey", "{A}#0.500000#{SELF}#0.500000", "{A}#0.500000#{SELF}#0.500000", false},
        MapTextCase{"OnePair", "{A}#0.500000", "{A}#0.500000", false}),
    [](const ::testing::TestParamInfo<MapTextCase>& param) { return std::string(param.param.name); });

// The members of a group written one after the other read back into one
// shared group, and a plan file stays as small as the group was.
TEST(CorrelationMapTextGroups, MembersReadOneAfterTheOtherShareOneGroup) {
  CorrelatedPlan wrote;
  CorrelatedPlan read;
  for (const char* key : {"{K}", "{C}", "{X}", "{A}"}) {
    wrote.Add(key);
    read.Add(key);
  }
  SetGroupCorrelation(wrote.list, 0.7);
  // Each text leaves out its own risk: {K} lists {A}, {C}, {X} and {C} lists {A}, {K}, {X}. Adding
  // the reader's own key gives the same four keys both times, which is what lets the maps share a
  // group.
  for (std::size_t i = 0; i < read.list.size(); ++i) SetCorrelationMapText(*read.list[i], GetCorrelationMapText(*wrote.list[i]));
  const CorrelationGroup* shared = read.list[0]->m_mapCorrelations.begin().GetSource().group;
  ASSERT_NE(shared, nullptr);
  for (std::size_t i = 0; i < read.list.size(); ++i) {
    EXPECT_EQ(read.list[i]->m_mapCorrelations, wrote.list[i]->m_mapCorrelations) << i;
    // Compares addresses, not contents: equal groups held separately would fail.
    EXPECT_EQ(read.list[i]->m_mapCorrelations.begin().GetSource().group, shared) << i;
  }
}

TEST(CorrelationPartnerPositionsTest, LooksUpEachGroupMemberOnce) {
  CorrelatedPlan p;
  for (const char* key : {"{A}", "{B}", "{C}", "{D}"}) p.Add(key);
  SetGroupCorrelation(p.list, 0.5);
  // This changes the first map alone; the other maps still reach {B} through the group.
  p.list[0]->m_mapCorrelations.Set("{B}", 0.25);  // a keyed entry is looked up each time
  int lookups = 0;
  CorrelationPartnerPositions positions([&](const std::string& key) {
    ++lookups;
    for (std::size_t i = 0; i < p.list.size(); ++i)
      if (p.list[i]->m_strKey == key) return static_cast<int>(i);
    return -1;
  });
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < p.list.size(); ++i) {
      const CorrelationMap& map = p.list[i]->m_mapCorrelations;
      for (auto entry = map.begin(); entry != map.end(); ++entry)
        EXPECT_EQ(p.list[static_cast<std::size_t>(positions.Position(entry))]->m_strKey, (*entry).first);
    }
  }
  // Without remembered positions, four maps of three pairs over two passes would take 24 lookups.
  EXPECT_EQ(lookups, 4 + 2) << "four members once, the keyed entry on each pass";
}

}  // namespace

}  // namespace quel
