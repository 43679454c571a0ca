#include "register/build/pending_links.h"

#include "document/brenmo_doc.h"
#include "model/links/link_batch.h"
#include "model/links/plan_network.h"
#include "model/summaries/summary_children.h"
#include "model/summaries/summary_hierarchy.h"

namespace quel {

PendingLinks::PendingLinks(CBrenmoDoc& copy) : copy_(copy) {}

PendingLinks::~PendingLinks() { Flush(); }

LinkBatch& PendingLinks::Batch() {
  if (!batch_) batch_ = std::make_unique<LinkBatch>(copy_.GetRecords(), copy_.GetNetwork());
  return *batch_;
}

bool PendingLinks::Attach(int parent, int child) { return copy_.GetSummaryHierarchy().AttachChildTask(Batch(), parent, child); }

void PendingLinks::LinkWithoutLoop(int from, int to, int lag, int kind) {
  LinkValues values;
  values.lag = lag;
  values.kind = kind;
  // Both halves go to tasks whose blocks the batch writes whole; a refused
  // successor half (a duplicate) leaves no predecessor half behind.
  if (Batch().AddLinkHalf(from, to, values, true)) Batch().AddLinkHalf(to, from, values, false);
}

int PendingLinks::ParentOf(int task) const {
  return batch_ ? batch_->ParentOf(task) : GetParentTaskIndex(copy_.GetRecords(), task);
}

void PendingLinks::Flush() {
  if (!batch_) return;
  batch_->Commit();
  batch_.reset();
  copy_.GetNetwork().SetStructureChanged(true);
}

}  // namespace quel
