#pragma once
// The benches' plans take their links through a batch: added one by one,
// each half moves later link records and block starts, and building a large
// plan that way takes minutes of set-up for every run.
#include "model/links/link_batch.h"
#include "model/links/plan_network.h"

namespace quel {

// A link's two halves as the plan's one-by-one add places them: the
// successor half on the predecessor, then the predecessor half. The benches'
// links run forward only, so no loop check is needed.
inline void AddLinkThroughBatch(LinkBatch& batch, int from, int to, int lag, int kind) {
  LinkValues values;
  values.lag = lag;
  values.kind = kind;
  if (batch.AddLinkHalf(from, to, values, true)) batch.AddLinkHalf(to, from, values, false);
}

}  // namespace quel
