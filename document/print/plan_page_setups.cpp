/*
 * Keeps a plan's page setups in a fixed array where the position decides the kind. Find turns a
 * kind into an index, and the archive methods write and read the array in that order. Adopt sets
 * the kind and the plan again after construction and after each load.
 */
#include "document/print/plan_page_setups.h"

#include "platform/value_archive.h"

namespace quel {

namespace {

constexpr PageSetupKind kFirstKind = kPageSetupDistributionGraph;

}  // namespace

PlanPageSetups::PlanPageSetups(CBrenmoDoc* document) : document_(document) { Adopt(pageSetups_); }

void PlanPageSetups::Adopt(std::array<CPageSetup, kCount>& pageSetups) const {
  // Whatever kind a file gave them, the plan's page setups keep their places.
  for (int i = 0; i < kCount; ++i) {
    pageSetups[static_cast<std::size_t>(i)].pageSetupKind = kFirstKind + i;
    pageSetups[static_cast<std::size_t>(i)].document = document_;
  }
}

CPageSetup* PlanPageSetups::Find(PageSetupKind kind) {
  // With 5 as the first kind, kind 7 gives index 2; kinds below the first give a negative index
  // and are refused.
  const int index = kind - kFirstKind;
  if (index < 0 || index >= kCount) return nullptr;
  return &pageSetups_[static_cast<std::size_t>(index)];
}

void PlanPageSetups::StorePageSetups(CArchive& archive) {
  CValueArchive values;
  values.Attach(archive);
  for (CPageSetup& pageSetup : pageSetups_) pageSetup.Serialize(values);
}

void PlanPageSetups::LoadPageSetups(int count, CArchive& archive) {
  CValueArchive values;
  values.Attach(archive);
  std::array<CPageSetup, kCount> loaded;
  for (int i = 0; i < count; ++i) {
    CPageSetup dropped;
    // Extra page setups must still be read, so that the archive stands behind the list for
    // whatever follows it.
    CPageSetup& target = i < kCount ? loaded[static_cast<std::size_t>(i)] : dropped;
    target.Serialize(values);
  }
  Adopt(loaded);
  // The members are replaced after the whole list has been read, so an exception on the way leaves
  // them as they were.
  pageSetups_ = loaded;
}

}  // namespace quel
