#include "exchange/xml/xml_legacy_correlations.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/records/plan_records.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"

namespace quel {
namespace {

struct OldRisk {
  int kind;
  int number;
  int partner;  // -1 none
  double coefficient;
};

struct Pending {
  int partner;
  double coefficient;
  friend bool operator==(const Pending&, const Pending&) = default;
};

// The pending pairs after the set-up, in list order.
std::vector<Pending> PendingAfterSetUp(const std::vector<OldRisk>& risks) {
  PlanRecords records;
  PlanRiskList list{records, nullptr};
  for (const OldRisk& old : risks) {
    auto risk = std::make_unique<CRisk>(nullptr, old.kind, 0);
    risk->m_nOwnIndex = old.number;
    risk->m_nCorrelParent = old.partner;
    risk->m_dCorrelCoef = old.coefficient;
    list.Append(std::move(risk));
  }
  SetUpLegacyCorrelations(list);
  std::vector<Pending> pending;
  for (int i = 0; i < list.GetCount(); ++i)
    pending.push_back({list.GetRisk(i)->m_nCorrelParent, list.GetRisk(i)->m_dCorrelCoef});
  return pending;
}

constexpr int kDuration = kRiskKindDuration;
constexpr int kBranch = kRiskKindBranch;

TEST(XmlLegacyCorrelations, PairsMoveToTheFirstRiskOfTheirNumberWithTheCoefficientLimited) {
  // The second risk numbered 1 names 2: the first risk numbered 1 takes the
  // pair, its coefficient held to 1.
  EXPECT_EQ(PendingAfterSetUp({{kDuration, 1, -1, 0.0}, {kDuration, 2, -1, 0.0}, {kDuration, 1, 2, 1.5}}),
            (std::vector<Pending>{{2, 1.0}, {-1, 0.0}, {2, 1.5}}));
  // A partner number no risk has leaves the pair as read.
  EXPECT_EQ(PendingAfterSetUp({{kDuration, 1, 7, 0.5}}), (std::vector<Pending>{{7, 0.5}}));
}

TEST(XmlLegacyCorrelations, AnUnfitPairEndsTheSetUpThere) {
  struct Case {
    const char* name;
    std::vector<OldRisk> risks;
  };
  const Case cases[] = {
      {"a risk naming itself", {{kDuration, 1, 1, 0.5}, {kDuration, 2, 3, 0.5}, {kDuration, 3, -1, 0.0}}},
      {"a branch risk", {{kBranch, 1, 2, 0.5}, {kDuration, 2, -1, 0.0}}},
      {"a chain back to the risk", {{kDuration, 1, 2, 0.5}, {kDuration, 2, 1, 0.5}}},
      // Partners that loop among themselves never end the walk on their own.
      {"a loop elsewhere", {{kDuration, 1, 2, 0.5}, {kDuration, 2, 3, 0.5}, {kDuration, 3, 2, 0.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Pending> read;
    for (const OldRisk& old : c.risks) read.push_back({old.partner, old.coefficient});
    EXPECT_EQ(PendingAfterSetUp(c.risks), read);
  }
}

}  // namespace
}  // namespace quel
