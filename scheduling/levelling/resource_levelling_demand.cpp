// The demand of a levelling cycle: what the placed tasks use plus what the
// unplaced tasks ask for at their present dates, searched for the first
// period where it passes the supply.
//
// Only the periods from the scan start up to the first overload are ever
// read, and that overload usually lies close to the scan start, so the
// demand is worked out in blocks of growing width from there, each from
// the unplaced tasks whose loads reach into it. Every period's sum takes
// the same terms in the same order as the whole-plan form (used first,
// then the tasks in task order), so the answer is the same. The profiles'
// window is grown once over every unplaced task's dates, which covers all
// the periods the whole-plan form would grow it for; the periods beyond
// hold nothing, which changes no answer while no supply is below 0 (such
// a plan takes the whole-plan form).
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

#include "model/records/plan_records.h"
#include "model/resources/resource_supply.h"
#include "scheduling/levelling/resource_levelling.h"

namespace quel {

namespace {

constexpr double kRoundingTolerance = 1e-9;
// The first block of periods searched; each further block is twice as wide.
constexpr int kFirstBlock = 64;
constexpr int kWidestBlock = 1 << 20;

bool NoSupplyBelowZero(const CResource& resource) {
  if (resource.SupplyType == kSupplyConstant) return !(resource.SupplyAmount < 0.0);
  if (resource.SupplyType != kSupplyProfiled) return true;
  return std::none_of(resource.Supplies.begin(), resource.Supplies.end(),
                      [](const SupplyPoint& point) { return point.Supply < 0.0; });
}

}  // namespace

bool ResourceLeveller::IsDemandWindowed() const {
  if (wholePlanWalks_) return false;
  for (int profile = 0; profile < profiles_.Count(); ++profile)
    if (!NoSupplyBelowZero(*records_.GetResource(profiles_.ResourceOf(profile)))) return false;
  return true;
}

void ResourceLeveller::BuildDemand() {
  latestFinish_ = analysis_.GetPlanFinish();
  if (!windowedDemand_) {
    demandTouched_.clear();
    demandAllTouched_ = true;
    profiles_.CopyUsedToDemand();
    for (int t = 0; t < taskTotal_; ++t) {
      latestFinish_ = std::max(latestFinish_, records_.GetTask(t)->Finish);
      if (states_[static_cast<std::size_t>(t)] == 0) AddLoad(t, 1.0, true);
    }
    return;
  }
  const std::size_t count = static_cast<std::size_t>(taskTotal_);
  if (demandAllTouched_ || demandViews_.size() != count || demandIn_.size() != count) {
    demandViews_.resize(count);
    demandIn_.assign(count, 0);
    demandListedCount_ = 0;
    viewFinishMax_ = INT_MIN;
    demandReach_ = -1;
    for (int t = 0; t < taskTotal_; ++t) {
      ReadDemandView(t);
      const DemandView& view = demandViews_[static_cast<std::size_t>(t)];
      viewFinishMax_ = std::max(viewFinishMax_, view.finish);
      if (!DemandListed(t)) continue;
      demandIn_[static_cast<std::size_t>(t)] = 1;
      ++demandListedCount_;
      demandReach_ = std::max(demandReach_, view.last);
    }
    RebuildDemandBlocks();
  } else {
    // Only the tasks whose records or states changed can change the list
    // or the latest dates; a latest date that goes down is looked for again.
    bool finishAgain = false;
    bool reachAgain = false;
    for (const std::int32_t t : demandTouched_) {
      const std::size_t i = static_cast<std::size_t>(t);
      const DemandView was = demandViews_[i];
      ReadDemandView(t);
      const DemandView& view = demandViews_[i];
      if (view.finish >= viewFinishMax_) {
        viewFinishMax_ = view.finish;
      } else if (was.finish == viewFinishMax_) {
        finishAgain = true;
      }
      const bool in = DemandListed(t);
      const bool wasIn = demandIn_[i] != 0;
      if (in == wasIn && (!in || (view.first == was.first && view.last == was.last))) continue;
      if (in) demandReach_ = std::max(demandReach_, view.last);
      if (wasIn && was.last == demandReach_ && (!in || view.last < was.last)) reachAgain = true;
      demandIn_[i] = in ? 1 : 0;
      if (in && !wasIn) ++demandListedCount_;
      if (!in && wasIn) --demandListedCount_;
      if (in) NoteDemandBlocks(t);
    }
    if (demandBlockEntries_ > 4 * demandListedCount_ + 4096) RebuildDemandBlocks();
    if (finishAgain) {
      viewFinishMax_ = INT_MIN;
      for (const DemandView& view : demandViews_) viewFinishMax_ = std::max(viewFinishMax_, view.finish);
    }
    if (reachAgain) {
      // The last block holding a listed task holds the one that reaches
      // furthest (every task is listed under each block its view reaches).
      demandReach_ = -1;
      for (std::size_t b = demandBlocks_.size(); b-- > 0 && demandReach_ < 0;) {
        PruneDemandBlock(b);
        for (const std::int32_t t : demandBlocks_[b])
          demandReach_ = std::max(demandReach_, demandViews_[static_cast<std::size_t>(t)].last);
      }
    }
  }
  demandTouched_.clear();
  demandAllTouched_ = false;
  latestFinish_ = std::max(latestFinish_, viewFinishMax_);
  if (demandReach_ >= 0) profiles_.Ensure(std::min(demandReach_, profiles_.LastPeriod()));
}

bool ResourceLeveller::DemandListed(int task) const {
  const std::size_t t = static_cast<std::size_t>(task);
  const DemandView& view = demandViews_[t];
  return profiles_.Count() > 0 && states_[t] == 0 && view.asks && view.last >= 0;
}

void ResourceLeveller::NoteDemandBlocks(int task) {
  const DemandView& view = demandViews_[static_cast<std::size_t>(task)];
  const std::size_t first = static_cast<std::size_t>(std::max(view.first, 0)) >> kDemandBlockShift;
  const std::size_t last = static_cast<std::size_t>(std::max(view.last, 0)) >> kDemandBlockShift;
  if (last >= demandBlocks_.size()) demandBlocks_.resize(last + 1);
  for (std::size_t b = first; b <= last; ++b) demandBlocks_[b].push_back(task);
  demandBlockEntries_ += last - first + 1;
}

void ResourceLeveller::PruneDemandBlock(std::size_t b) {
  std::vector<std::int32_t>& block = demandBlocks_[b];
  const int blockFrom = static_cast<int>(b << kDemandBlockShift);
  const int blockTo = blockFrom + (1 << kDemandBlockShift) - 1;
  std::size_t kept = 0;
  for (const std::int32_t t : block) {
    const std::size_t i = static_cast<std::size_t>(t);
    const DemandView& view = demandViews_[i];
    if (demandIn_[i] == 0 || std::max(view.last, 0) < blockFrom || std::max(view.first, 0) > blockTo) continue;
    block[kept++] = t;
  }
  demandBlockEntries_ -= block.size() - kept;
  block.resize(kept);
}

void ResourceLeveller::RebuildDemandBlocks() {
  for (std::vector<std::int32_t>& block : demandBlocks_) block.clear();
  demandBlockEntries_ = 0;
  for (int t = 0; t < taskTotal_; ++t)
    if (demandIn_[static_cast<std::size_t>(t)] != 0) NoteDemandBlocks(t);
}

void ResourceLeveller::ReadDemandView(int task) {
  const CTask& record = *records_.GetTask(task);
  DemandView& view = demandViews_[static_cast<std::size_t>(task)];
  view.finish = record.Finish;
  // What VisitLoad passes over at once.
  view.asks = !(record.ActualFinish != 0 || (record.TaskType == kTaskNormal && record.RemainingDuration == 0) ||
                !IsAssigned(task));
  const int first = record.ActualStart != 0 ? dataDate_ : record.Start;
  view.first = std::min(first, record.Finish);
  view.last = std::max(first, record.Finish);
  view.loadStart = first;
  if (view.asks && demandTermsKind_[static_cast<std::size_t>(task)] == kDemandTermsUnknown) FindDemandTerms(task);
}

void ResourceLeveller::FindDemandTerms(int task) {
  const std::size_t t = static_cast<std::size_t>(task);
  const CTask& record = *records_.GetTask(task);
  demandTermsKind_[t] = kDemandTermsOther;
  const std::size_t begin = demandTerms_.size();
  for (int a = 0; a < record.AssignmentCount; ++a) {
    const CAssignment& assignment = *records_.GetAssignment(record.FirstAssignment + a);
    if (!records_.IsResourceIndex(assignment.Resource)) continue;
    const std::size_t r = static_cast<std::size_t>(assignment.Resource);
    if (shareStart_[r] == shareStart_[r + 1]) continue;
    // Front and Back loads fall on one period, Spread loads hang on the
    // durations, which the run changes.
    if (assignment.Loading == kLoadingFront || assignment.Loading == kLoadingBack ||
        assignment.Loading == kLoadingSpread) {
      demandTerms_.resize(begin);
      return;
    }
    for (std::int32_t s = shareStart_[r]; s < shareStart_[r + 1]; ++s) {
      const ProfileShare& share = shares_[static_cast<std::size_t>(s)];
      demandTerms_.push_back(DemandTerm{share.profile, assignment.Amount * share.factor});
    }
  }
  demandTermsKind_[t] = kDemandTermsNormal;
  demandTermStart_[t] = static_cast<std::int32_t>(begin);
  demandTermCount_[t] = static_cast<std::int32_t>(demandTerms_.size() - begin);
}

void ResourceLeveller::FillDemand(int from, int to) {
  for (int profile = 0; profile < profiles_.Count(); ++profile) {
    const double* used = profiles_.Used(profile);
    std::copy(used + from, used + to + 1, profiles_.Demand(profile) + from);
  }
  // The listed tasks whose views reach from..to, in task order (the sums
  // take their terms in that order), gathered from the blocks of the
  // periods; the blocks' lists lose what no longer belongs there.
  demandGathered_.resize(static_cast<std::size_t>(taskTotal_) / 64 + 1);
  std::size_t gatheredFirst = SIZE_MAX;
  std::size_t gatheredLast = 0;
  const std::size_t firstBlock = static_cast<std::size_t>(std::max(from, 0)) >> kDemandBlockShift;
  const std::size_t lastBlock = static_cast<std::size_t>(std::max(to, 0)) >> kDemandBlockShift;
  for (std::size_t b = firstBlock; b <= lastBlock && b < demandBlocks_.size(); ++b) {
    PruneDemandBlock(b);
    for (const std::int32_t t : demandBlocks_[b]) {
      const std::size_t i = static_cast<std::size_t>(t);
      const DemandView& view = demandViews_[i];
      if (view.last < from || view.first > to) continue;
      std::uint64_t& word = demandGathered_[i >> 6];
      if (word == 0) {
        gatheredFirst = std::min(gatheredFirst, i >> 6);
        gatheredLast = std::max(gatheredLast, i >> 6);
      }
      word |= std::uint64_t{1} << (i & 63);
    }
  }
  for (std::size_t w = gatheredFirst; w <= gatheredLast && w < demandGathered_.size(); ++w) {
    for (std::uint64_t bits = demandGathered_[w]; bits != 0; bits &= bits - 1)
      AddDemandIn(static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))), from, to);
    demandGathered_[w] = 0;
  }
}

int ResourceLeveller::FirstOverloadIn(int from, int to) const {
  int first = INT_MAX;
  for (int profile = 0; profile < profiles_.Count(); ++profile) {
    const double* demand = profiles_.Demand(profile);
    const double* supply = profiles_.Supply(profile);
    const int end = std::min(to, first - 1);
    for (int period = from; period <= end; ++period) {
      if (demand[period] > supply[period] + kRoundingTolerance * std::max(1.0, std::abs(supply[period]))) {
        first = period;
        break;
      }
    }
  }
  return first;
}

bool ResourceLeveller::FindFirstOverload() {
  int first = INT_MAX;
  const int from = std::max(scanStart_, 0);
  const int to = std::min(latestFinish_, profiles_.WindowEnd() - 1);
  if (!windowedDemand_) {
    first = FirstOverloadIn(from, to);
  } else {
    int width = kFirstBlock;
    for (int block = from; block <= to && first == INT_MAX;) {
      const int end = static_cast<int>(std::min<long long>(to, static_cast<long long>(block) + width - 1));
      FillDemand(block, end);
      first = FirstOverloadIn(block, end);
      if (end >= to) break;
      block = end + 1;
      width = std::min(width * 2, kWidestBlock);
    }
  }
  if (first == INT_MAX) {
    scanStart_ = axisLength_;
    return false;
  }
  scanStart_ = first;
  return true;
}

}  // namespace quel
