// A sort specification's order kept between levelling cycles: over rounds in
// which some tasks' values change and tasks leave and rejoin the list, the
// mended order must be the whole sort's, ties in task order, whether the
// round names the changed tasks or not, and tasks changed while off the
// list must be read again when they rejoin.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/summaries/outline_levels.h"
#include "scheduling/levelling/levelling_kept_order.h"
#include "tests/model/sorting/sort_test_plan.h"

namespace quel {

namespace {

constexpr int kUserTextKey = -2;
constexpr int kUserNumberKey = -3;

struct KeptKey {
  int field;
  bool descending = false;
  int position = 0;
};

struct KeptSortCase {
  const char* name;
  std::vector<KeptKey> keys;
  bool keepSummaries = true;
  bool caseSensitive = false;
  bool byGroupCode = false;
};

void PrintTo(const KeptSortCase& c, std::ostream* os) { *os << c.name; }

const char* const kWords[] = {"alpha", "Alpha", "beta", "b", "", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "zeta",
                              "Ab", "ab"};

class KeptSortOrderTest : public ::testing::TestWithParam<KeptSortCase> {
 protected:
  KeptSortOrderTest() : random_(83) {
    userText_ = plan_.AddUserField("Crew", kFieldTypeText);
    userNumber_ = plan_.AddUserField("Weight", kFieldTypeNumber);
    for (int t = 0; t < kTasks; ++t) {
      CTask& task = plan_.AddTask("T" + std::to_string(100 + t));
      if (t % 15 == 0 || t % 15 == 7) task.TaskType = kTaskSummary;
      Draw(t);
    }
    // Two levels of summaries; every 15th run of tasks stays at the top.
    for (int t = 1; t < kTasks; ++t) {
      const int head = t - t % 15;
      if (t % 15 == 0 || head % 45 == 30) continue;
      plan_.Child(Id(t % 15 > 7 && t % 15 < 11 ? head + 7 : head), Id(t));
    }
    RecalcOutlineLevels(plan_.store);
  }

  std::string Id(int t) const { return "T" + std::to_string(100 + t); }
  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  // New values for every field the keys may read.
  void Draw(int t) {
    CTask& task = *plan_.store.GetTask(t);
    task.TotalStartFloat = Below(7) - 3;
    task.FreeStartFloat = Below(3) == 0 ? -2147483647 - 1 : Below(5);
    task.Priority = Below(3) * 10;
    task.Start = 1000 + Below(40);
    task.Description = kWords[Below(10)];
    task.GroupCode = Below(3) == 0 ? "" : Below(2) == 0 ? "G1" : "g1";
    plan_.SetValue(Id(t), userText_, kWords[Below(10)]);
    plan_.SetValue(Id(t), userNumber_, std::to_string(Below(9) - 4) + ".5");
  }

  CSortSpec Spec(const KeptSortCase& c) {
    CSortSpec spec(&plan_.fields);
    spec.SetKeepSummaryStructure(c.keepSummaries);
    spec.SetCaseSensitive(c.caseSensitive);
    spec.SetOrderByGroupCode(c.byGroupCode);
    for (const KeptKey& key : c.keys) {
      const int field = key.field == kUserTextKey ? userText_ : key.field == kUserNumberKey ? userNumber_ : key.field;
      plan_.AddKey(spec, field, key.descending, key.position);
    }
    return spec;
  }

  std::vector<int> WholeSort(const CSortSpec& spec, const std::vector<int>& listed) {
    std::vector<int> sorted(listed.size(), -1);
    CSortEngine::Sort(plan_.SortAccess(), spec, sorted, listed);
    return sorted;
  }

  // Enough for the radix sort of a whole list.
  static constexpr int kTasks = 600;
  SortTestPlan plan_;
  std::mt19937 random_;
  int userText_ = -1;
  int userNumber_ = -1;
};

// Each round changes some listed and some unlisted tasks and moves tasks on
// and off the list; in turn the round names the changed tasks (with some
// unchanged ones and repeats, as a cycle's recalculation does), names
// nothing, or starts again.
TEST_P(KeptSortOrderTest, MendedOrderIsTheWholeSortEveryRound) {
  const CSortSpec spec = Spec(GetParam());
  std::vector<std::uint8_t> listedFlags(kTasks, 1);
  KeptSortOrder kept;
  for (int round = 0; round < 60; ++round) {
    std::vector<std::int32_t> changed;
    int rejoined = 0;
    if (round > 0) {
      // Now and then nearly every task changes (a cycle that moved every
      // late date), enough for the radix sort of the changed ones.
      const int drawBelow = round % 10 == 5 ? 90 : 6;
      for (int t = 0; t < kTasks; ++t) {
        const int roll = Below(100);
        if (roll < drawBelow) {
          Draw(t);
          if (listedFlags[static_cast<std::size_t>(t)] != 0) changed.push_back(t);
        } else if (roll < drawBelow + 3 && listedFlags[static_cast<std::size_t>(t)] != 0) {
          changed.push_back(t);  // told, but unchanged
        }
        if (roll >= 90 && roll < 95) listedFlags[static_cast<std::size_t>(t)] = 0;
        if (roll >= 95 && listedFlags[static_cast<std::size_t>(t)] == 0) {
          listedFlags[static_cast<std::size_t>(t)] = 1;
          ++rejoined;
        }
      }
      if (!changed.empty()) changed.push_back(changed.front());
    }
    std::vector<int> listed;
    for (int t = 0; t < kTasks; ++t)
      if (listedFlags[static_cast<std::size_t>(t)] != 0) listed.push_back(t);
    const std::span<const std::int32_t> told(changed);
    const int mode = round % 7;
    std::vector<int> ordered(listed.size(), -1);
    kept.Order(plan_.SortAccess(), spec, listed, round == 0 || mode == 6, mode < 4 ? &told : nullptr, ordered);
    ASSERT_EQ(ordered, WholeSort(spec, listed)) << "round " << round << " mode " << mode;
    // Only the changed and the rejoining tasks were put back.
    if (round > 0 && mode < 4 && !GetParam().keys.empty()) {
      EXPECT_LE(kept.GetMovedCount(), static_cast<int>(changed.size()) + rejoined) << "round " << round;
    }
  }
}

std::string KeptSortCaseName(const ::testing::TestParamInfo<KeptSortCase>& info) { return info.param.name; }

namespace tf = task_field;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Specs, KeptSortOrderTest,
    ::testing::Values(
        KeptSortCase{"DefaultKeys", {{tf::kPriority}, {tf::kTotalStartFloat}, {tf::kFreeStartFloat}}},
        KeptSortCase{"DefaultKeysFlat", {{tf::kPriority}, {tf::kTotalStartFloat}, {tf::kFreeStartFloat}}, false},
        KeptSortCase{"Texts", {{tf::kDescription}, {kUserTextKey, true}}},
        KeptSortCase{"TextsFromThirdCaseSensitive", {{tf::kDescription, false, 3}, {tf::kId, true}}, false, true},
        KeptSortCase{"DescendingNumbers", {{tf::kTotalStartFloat, true}, {kUserNumberKey, true}, {tf::kStart, true}}},
        KeptSortCase{"TiesOnly", {{tf::kPriority}}, false},
        KeptSortCase{"GroupCodes", {{tf::kFreeStartFloat, true}}, true, false, true},
        KeptSortCase{"GroupCodesCaseSensitive", {{tf::kStart}}, true, true, true},
        KeptSortCase{"NoKeys", {}}),
    KeptSortCaseName);
// clang-format on

// A text longer than any the plan had when the order was first made does
// not fit the kept records: the order is made afresh, still the sort's.
TEST(KeptSortOrderLongerText, ATextLongerThanTheColumnsStartsAfresh) {
  SortTestPlan plan;
  for (const char* id : {"C", "A", "B"}) plan.AddTask(id, "mid");
  CSortSpec spec(&plan.fields);
  spec.SetKeepSummaryStructure(false);
  plan.AddKey(spec, tf::kDescription);
  const std::vector<int> listed = {0, 1, 2};
  KeptSortOrder kept;
  std::vector<int> ordered(3, -1);
  kept.Order(plan.SortAccess(), spec, listed, true, nullptr, ordered);
  EXPECT_EQ(ordered, (std::vector<int>{0, 1, 2}));
  plan.Task("A").Description = "mid but longer";
  plan.Task("C").Description = "mia";
  const std::vector<std::int32_t> changed = {0, 1};
  const std::span<const std::int32_t> told(changed);
  kept.Order(plan.SortAccess(), spec, listed, false, &told, ordered);
  EXPECT_EQ(ordered, (std::vector<int>{0, 2, 1}));
  // And the order is kept from there on.
  plan.Task("B").Description = "a";
  const std::vector<std::int32_t> onlyB = {2};
  const std::span<const std::int32_t> toldB(onlyB);
  kept.Order(plan.SortAccess(), spec, listed, false, &toldB, ordered);
  EXPECT_EQ(ordered, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(kept.GetMovedCount(), 1);
}

}  // namespace

}  // namespace quel
