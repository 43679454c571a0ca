// Finding a risk by key through the list's hashed index gives what a scan
// of the list from the front gives, after appends, deletions, a replaced
// list, keys written onto risks through the list (a new key, or one an
// earlier risk holds, as copying a risk over a later one does) and keys
// shared by two risks.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/records/plan_records.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"

namespace quel {

namespace {

int ScanFor(const PlanRiskList& list, const std::string& key) {
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetRisk(i)->m_strKey == key) return i;
  return -1;
}

class PlanRiskListFindTest : public ::testing::Test {
 protected:
  int Add(const std::string& key) {
    auto risk = list.MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
    risk->m_strKey = key;
    return list.Append(std::move(risk));
  }
  // Every key held, one never held, and the empty key.
  void ExpectAsScan() {
    std::vector<std::string> keys{"never", ""};
    for (int i = 0; i < list.GetCount(); ++i) keys.push_back(list.GetRisk(i)->m_strKey);
    for (const std::string& key : keys) EXPECT_EQ(list.FindRisk(key), ScanFor(list, key)) << key;
  }

  PlanRecords records;
  PlanRiskList list{records, nullptr};
};

TEST_F(PlanRiskListFindTest, EveryChangeOfTheListFindsAsTheScan) {
  for (int i = 0; i < 30; ++i) Add("K" + std::to_string(i));
  ExpectAsScan();
  Add("K3");  // a second risk with a key already held: the first still wins
  Add("K30");
  ExpectAsScan();
  list.DeleteRisks({0, 3, 17});
  ExpectAsScan();
  list.DeleteRisk(list.GetCount() - 1);
  ExpectAsScan();
  // Keys written onto risks: a new one, and one an earlier risk holds.
  list.SetRiskKey(*list.GetRisk(5), "fresh");
  ExpectAsScan();
  list.SetRiskKey(*list.GetRisk(20), list.GetRisk(1)->m_strKey);
  ExpectAsScan();

  std::vector<std::unique_ptr<CRisk>> loaded;
  for (const char* key : {"L0", "L1", "L0"}) {
    loaded.push_back(list.MakeRisk(kRiskKindDuration, kRiskTypeTriangle));
    loaded.back()->m_strKey = key;
  }
  list.Replace(std::move(loaded));
  ExpectAsScan();
}

TEST_F(PlanRiskListFindTest, RandomEditsFindAsTheScan) {
  std::mt19937 random(11);
  for (int step = 0; step < 400; ++step) {
    const auto what = random() % 5;
    if (what < 2 || list.GetCount() == 0) {
      Add("R" + std::to_string(random() % 60));
    } else if (what == 2) {
      list.DeleteRisk(static_cast<int>(random() % static_cast<unsigned>(list.GetCount())));
    } else if (what == 3) {
      const int at = static_cast<int>(random() % static_cast<unsigned>(list.GetCount()));
      const int from = static_cast<int>(random() % static_cast<unsigned>(at + 1));
      list.SetRiskKey(*list.GetRisk(at), from == at ? "W" + std::to_string(step) : list.GetRisk(from)->m_strKey);
    }
    for (const std::string& key : {"R" + std::to_string(random() % 60), "W" + std::to_string(step)})
      ASSERT_EQ(list.FindRisk(key), ScanFor(list, key)) << step;
  }
}

// Keys written through SetRiskKey: the index follows each write, so a key
// written onto a risk that lies before another holding it is found there at
// once, and a key taken away leaves the later holder to be found.
TEST_F(PlanRiskListFindTest, KeysSetThroughTheListFindAsTheScan) {
  for (int i = 0; i < 10; ++i) Add("K" + std::to_string(i));
  ASSERT_EQ(list.FindRisk("K7"), 7);
  ASSERT_TRUE(list.SetRiskKey(2, "K7"));
  EXPECT_EQ(list.FindRisk("K7"), 2);
  EXPECT_EQ(list.FindRisk("K2"), -1);
  ASSERT_TRUE(list.SetRiskKey(2, "fresh"));
  EXPECT_EQ(list.FindRisk("K7"), 7);
  EXPECT_EQ(list.FindRisk("fresh"), 2);
  EXPECT_FALSE(list.SetRiskKey(10, "outside"));
  EXPECT_FALSE(list.SetRiskKey(-1, "outside"));
  ExpectAsScan();

  std::mt19937 random(29);
  for (int step = 0; step < 600; ++step) {
    const auto what = random() % 6;
    if (what == 0 || list.GetCount() == 0) {
      Add("R" + std::to_string(random() % 40));
    } else if (what == 1) {
      list.DeleteRisk(static_cast<int>(random() % static_cast<unsigned>(list.GetCount())));
    } else {
      const int at = static_cast<int>(random() % static_cast<unsigned>(list.GetCount()));
      const int from = static_cast<int>(random() % static_cast<unsigned>(list.GetCount()));
      const std::string key = what == 2 ? "S" + std::to_string(step) : list.GetRisk(from)->m_strKey;
      ASSERT_TRUE(list.SetRiskKey(at, key));
    }
    std::vector<std::string> keys{"R" + std::to_string(random() % 40), "S" + std::to_string(step)};
    if (list.GetCount() > 0)
      keys.push_back(list.GetRisk(static_cast<int>(random() % static_cast<unsigned>(list.GetCount())))->m_strKey);
    for (const std::string& key : keys)
      ASSERT_EQ(list.FindRisk(key), ScanFor(list, key)) << step << " " << key;
  }
}

// A risk the list does not hold gets its key, and the list is unchanged.
TEST_F(PlanRiskListFindTest, AKeySetOnARiskOutsideTheListOnlyWritesIt) {
  for (int i = 0; i < 5; ++i) Add("K" + std::to_string(i));
  ASSERT_EQ(list.FindRisk("K3"), 3);
  auto outside = list.MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
  outside->m_strKey = "K3";
  list.SetRiskKey(*outside, "elsewhere");
  EXPECT_EQ(outside->m_strKey, "elsewhere");
  EXPECT_EQ(list.FindRisk("K3"), 3);
  EXPECT_EQ(list.FindRisk("elsewhere"), -1);
  ExpectAsScan();
}

}  // namespace

}  // namespace quel
