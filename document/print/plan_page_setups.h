#pragma once
// The five page setups a plan keeps for its graph windows (distribution
// graph, tornado, scatter, cash flow, distribution analyser), stored in the
// plan file's page-setup list.
#include <array>

#include "document/files/native/plan_page_setups_store.h"
#include "document/print/page_setup.h"

namespace quel {

class PlanPageSetups final : public IPlanPageSetupsStore {
 public:
  static constexpr int kCount = 5;

  // Page setups of kinds 5-9 that know the plan (null: none).
  explicit PlanPageSetups(CBrenmoDoc* document);

  // The page setup of kind 5-9; null for another kind.
  CPageSetup* Find(PageSetupKind kind);

  int CountPageSetups() const override { return kCount; }
  void StorePageSetups(CArchive& archive) override;
  // A list longer than five has its extra page setups read and dropped; a
  // shorter one leaves the rest at their defaults.
  void LoadPageSetups(int count, CArchive& archive) override;

 private:
  // Kinds 5-9 in order, each knowing the plan.
  void Adopt(std::array<CPageSetup, kCount>& pageSetups) const;

  CBrenmoDoc* document_;
  std::array<CPageSetup, kCount> pageSetups_;
};

}  // namespace quel
