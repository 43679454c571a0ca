#include "exchange/framework/import_link_placement.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/xer/xer_staged_link_loops.h"
#include "model/links/link_batch.h"
#include "model/links/logic_loop_check.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"

namespace quel {

namespace {

using LinkHeard = std::function<void(std::size_t)>;

constexpr std::size_t kNoLink = ~std::size_t{0};

void Tell(const LinkHeard& listener, std::size_t link) {
  if (listener) listener(link);
}

// Marks the links the plan would refuse without a loop check: a link from
// a task to itself, and a later link of the same kind between the same two
// tasks. False when the links can not go into the plan at once: two links
// of another kind or direction join the same two tasks, the plan holds
// logic links already, or the links close a loop its check would find.
bool CanPlaceAtOnce(const CBrenmoDoc& plan, std::span<const ImportLink> links, std::vector<bool>& refused) {
  const auto count = static_cast<long long>(plan.GetTaskCount());
  refused.assign(links.size(), false);
  // The first link of each pair of tasks, by open addressing in one array
  // of at least twice as many slots as links: a map would take a node per
  // link.
  struct PairSlot {
    long long pair = 0;
    std::size_t first = kNoLink;
  };
  std::size_t slotCount = 16;
  while (slotCount < 2 * links.size()) slotCount *= 2;
  std::vector<PairSlot> slots(slotCount);
  const std::size_t mask = slotCount - 1;
  std::vector<StagedLink> staged;
  staged.reserve(links.size());
  for (std::size_t l = 0; l < links.size(); ++l) {
    const ImportLink& link = links[l];
    if (link.predecessor == link.successor) {
      refused[l] = true;
      continue;
    }
    const int low = std::min(link.predecessor, link.successor);
    const int high = std::max(link.predecessor, link.successor);
    const long long pair = low * count + high;
    std::uint64_t mixed = static_cast<std::uint64_t>(pair) * 0x9E3779B97F4A7C15ULL;
    mixed ^= mixed >> 29;
    std::size_t slot = static_cast<std::size_t>(mixed) & mask;
    while (slots[slot].first != kNoLink && slots[slot].pair != pair) slot = (slot + 1) & mask;
    if (slots[slot].first != kNoLink) {
      const ImportLink& earlier = links[slots[slot].first];
      if (earlier.predecessor != link.predecessor || earlier.kind != link.kind) return false;
      refused[l] = true;
      continue;
    }
    slots[slot] = {pair, l};
    staged.push_back({link.predecessor, link.successor});
  }
  return StagedLinksCloseNoLoop(plan.GetRecords(), staged);
}

// Puts the links in as AddLink would but for its loop check, then checks
// the whole network once: true, with each link told, when no loop is
// found. Else the links are taken out again (the network as it was).
bool PlaceThenCheckOnce(CBrenmoDoc& plan, std::span<const ImportLink> links, const LinkHeard& refused,
                        const LinkHeard& placed) {
  PlanNetwork& network = plan.GetNetwork();
  std::vector<bool> added(links.size(), false);
  for (std::size_t l = 0; l < links.size(); ++l) {
    const ImportLink& link = links[l];
    LinkValues values;
    values.lag = link.lag;
    values.kind = link.kind;
    if (!network.AddLinkHalf(link.predecessor, link.successor, values, true)) continue;
    if (!network.AddLinkHalf(link.successor, link.predecessor, values, false)) {
      network.RemoveLinkHalf(link.predecessor, link.successor, values.lag, values.kind, true);
      continue;
    }
    added[l] = true;
  }
  if (network.CheckLogicLoops(false) != kNoLogicLoop) {
    for (std::size_t l = links.size(); l-- > 0;)
      if (added[l]) network.RemoveLink(links[l].predecessor, links[l].successor, links[l].lag, links[l].kind);
    return false;
  }
  for (std::size_t l = 0; l < links.size(); ++l) Tell(added[l] ? placed : refused, l);
  return true;
}

}  // namespace

void PlaceImportLinks(CBrenmoDoc& plan, std::span<const ImportLink> links, const LinkHeard& refused,
                      const LinkHeard& placed) {
  std::vector<bool> refusedAtOnce;
  if (!CanPlaceAtOnce(plan, links, refusedAtOnce)) {
    if (PlaceThenCheckOnce(plan, links, refused, placed)) return;
    for (std::size_t l = 0; l < links.size(); ++l) {
      const ImportLink& link = links[l];
      Tell(plan.AddLink(link.predecessor, link.successor, link.lag, link.kind, false) ? placed : refused, l);
    }
    return;
  }
  // Into an empty link table the links go through the import staging;
  // beside a summary tree through a batch, which leaves the table as the
  // one-by-one calls would.
  const bool emptyTable = plan.GetRecords().GetLinkCount() == 0;
  std::optional<LinkBatch> batch;
  if (!emptyTable) {
    batch.emplace(plan.GetRecords(), plan.GetNetwork());
    batch->Reserve(2 * links.size(), 0);
  }
  for (std::size_t l = 0; l < links.size(); ++l) {
    const ImportLink& link = links[l];
    if (refusedAtOnce[l]) {
      Tell(refused, l);
      continue;
    }
    if (emptyTable) {
      plan.AddImportedLinkHalf(link.successor, link.predecessor, link.lag, link.kind, false, 0.0);
      plan.AddImportedLinkHalf(link.predecessor, link.successor, link.lag, link.kind, true, 0.0);
    } else {
      LinkValues values;
      values.lag = link.lag;
      values.kind = link.kind;
      // Neither half can be refused: the pair is new and no entry of the
      // tree is of a logic kind.
      batch->AddLinkHalf(link.predecessor, link.successor, values, true);
      batch->AddLinkHalf(link.successor, link.predecessor, values, false);
    }
    Tell(placed, l);
  }
  if (emptyTable) plan.FinishImportedLinks(false);
  else batch->Commit();
}

}  // namespace quel
