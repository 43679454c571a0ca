// The loads of tasks on the levelled resources: adding them to the used or
// demand profiles, testing whether a task fits, placing it, and the
// one-period test of the split search.
#include <algorithm>
#include <cmath>

#include "model/records/plan_records.h"
#include "model/resources/resource_supply.h"
#include "scheduling/levelling/resource_levelling.h"

namespace quel {

namespace {

// Quantities are sums of doubles: a period is overloaded only when the
// demand passes the supply by more than rounding.
constexpr double kRoundingTolerance = 1e-9;

bool Exceeds(double quantity, double supply) {
  return quantity > supply + kRoundingTolerance * std::max(1.0, std::fabs(supply));
}

}  // namespace

// An index outside the analysis' tasks gets a default view. Otherwise the view is built from a raw
// pointer into data.gaps, so it should be taken afresh after that array changes.
WorkingTimeView ResourceLeveller::TaskView(int task) const {
  const ScheduleData& data = analysis_.Data();
  if (task < 0 || task >= data.TaskCount()) return WorkingTimeView{};
  if (static_cast<std::size_t>(task) < noted_.size()) {
    // Noted beside the task's dates: no read of the analysis' task.
    const NotedTask& noted = noted_[static_cast<std::size_t>(task)];
    // An entry holding kNoNotedView has no view noted, and the lookup falls through to the
    // analysis' own task below.
    if (noted.calendarSet != kNoNotedView)
      return WorkingTimeView{analysis_.CalendarSets().Set(noted.calendarSet), data.gaps.data() + noted.firstGap,
                             noted.gapCount};
  }
  const FixedTaskFields& work = data.fixed[static_cast<std::size_t>(task)];
  return WorkingTimeView{analysis_.CalendarSets().Set(work.CalendarSet), data.gaps.data() + work.FirstGap,
                         work.GapCount};
}

bool ResourceLeveller::IsNormalOrMilestone(int task) const {
  return normalOrMilestone_[static_cast<std::size_t>(task)] != 0;
}

// The block check has to come before any walk over FirstAssignment + a, since those indexes go
// straight to GetAssignment.
bool ResourceLeveller::HasAssignments(int task) const {
  const CTask& record = *records_.GetTask(task);
  return record.AssignmentCount > 0 && records_.IsAssignmentBlockInTable(record);
}

// Flattens the sub-resource trees: the shares of resource r are shares_[shareStart_[r]] up to, but
// without, shares_[shareStart_[r + 1]]. Factors multiply down the tree: if A holds 2 of B and B
// holds 3 of C, A has the factors 1, 2 and 6, and an assignment of 4 A loads C with 24. Without
// profiles the offsets stay 0, so the ranges are empty.
void ResourceLeveller::ResolveResourceProfiles() {
  const int resourceCount = records_.GetResourceCount();
  shareStart_.assign(static_cast<std::size_t>(resourceCount) + 1, 0);
  shares_.clear();
  if (profiles_.Count() == 0) return;
  // A chain deeper than the resource table loops (damaged data): cut there.
  struct Frame {
    int resource;
    double factor;
    int depth;
  };
  std::vector<Frame> frames;
  for (int r = 0; r < resourceCount; ++r) {
    shareStart_[static_cast<std::size_t>(r)] = static_cast<std::int32_t>(shares_.size());
    frames.assign(1, Frame{r, 1.0, 0});
    while (!frames.empty()) {
      const Frame frame = frames.back();
      frames.pop_back();
      const int profile = profiles_.ProfileOf(frame.resource);
      if (profile >= 0) shares_.push_back(ProfileShare{profile, frame.factor});
      // A resource at the depth limit still gives its own share; just its sub-resources are left
      // out, which ends the walk of a looping chain.
      if (frame.depth >= resourceCount) continue;
      const CResource& resource = *records_.GetResource(frame.resource);
      // Pushed in reverse so that the stack hands them back in listed order. The share order is
      // also the order in which quantities are summed, and a profile reached by two paths simply
      // appears twice.
      for (auto it = resource.SubResources.rbegin(); it != resource.SubResources.rend(); ++it)
        if (records_.IsResourceIndex(it->Resource))
          frames.push_back(Frame{it->Resource, frame.factor * it->Amount, frame.depth + 1});
    }
  }
  // The closing offset gives the last resource an end to its range, like the others.
  shareStart_[static_cast<std::size_t>(resourceCount)] = static_cast<std::int32_t>(shares_.size());
}

// Hands the task's load to add as (profile, period, quantity), at the dates in its record. Periods
// are held to 0..LastPeriod and to the clip range, but the profiles' window is not grown here: an
// add that writes to a profile needs the window to reach that period already, or must call Ensure
// itself.
template <typename Add>
void ResourceLeveller::VisitLoad(int task, Add add, int clipFrom, int clipTo) {
  const CTask& record = *records_.GetTask(task);
  // A finished task asks for nothing any more; a normal task without
  // remaining duration asks for nothing either.
  if (record.ActualFinish != 0) return;
  if (record.TaskType == kTaskNormal && record.RemainingDuration == 0) return;
  if (!HasAssignments(task)) return;
  const int finish = record.Finish;
  const int first = record.ActualStart != 0 ? dataDate_ : record.Start;
  const int last = profiles_.LastPeriod();
  const WorkingTimeView view = TaskView(task);
  for (int a = 0; a < record.AssignmentCount; ++a) {
    const CAssignment& assignment = *records_.GetAssignment(record.FirstAssignment + a);
    if (!records_.IsResourceIndex(assignment.Resource)) continue;
    const ProfileShare* begin = shares_.data() + shareStart_[static_cast<std::size_t>(assignment.Resource)];
    const ProfileShare* end = shares_.data() + shareStart_[static_cast<std::size_t>(assignment.Resource) + 1];
    if (begin == end) continue;
    const double amount = assignment.Amount;
    if (assignment.Loading == kLoadingFront || assignment.Loading == kLoadingBack) {
      // Front and Back loads put the whole amount on a single period, with no test of whether that
      // period is worked.
      const int period = assignment.Loading == kLoadingFront ? first : finish;
      if (period < 0 || period > last || period < clipFrom || period > clipTo) continue;
      for (const ProfileShare* share = begin; share != end; ++share)
        add(share->profile, period, amount * share->factor);
      continue;
    }
    // Normal (and an unknown loading, read as Normal) or Spread.
    double perPeriod = amount;
    // Spread divides the amount over the duration: 40 over a CalculatedDuration of 10 gives 4 per
    // working period. The fallback to RemainingDuration and then to 1 keeps the divisor from being
    // 0.
    if (assignment.Loading == kLoadingSpread) {
      const int d = record.CalculatedDuration != 0 ? record.CalculatedDuration
                    : record.RemainingDuration != 0 ? record.RemainingDuration
                                                    : 1;
      perPeriod = amount / d;
    }
    // Per-period loads start no earlier than the data date. With first 5, data date 8 and clipFrom
    // 6 the walk starts at 8; if finish lies before that, the loop adds nothing.
    const int from = std::max({first, dataDate_, 0, clipFrom});
    const int to = std::min({finish, last, clipTo});
    for (int period = from; period <= to; ++period) {
      if (!IsWorking(view, period)) continue;
      for (const ProfileShare* share = begin; share != end; ++share)
        add(share->profile, period, perPeriod * share->factor);
    }
  }
}

// The span covers the clipped periods as well as the loaded ones, because ClipUsedToSupply works
// from record.Start. A started task with Start 3, data date 10 and Finish 14 loads 10..14 but is
// clipped over 3..14, so its span is 3..14.
void ResourceLeveller::LoadSpan(const CTask& record, int& from, int& to) const {
  const int first = record.ActualStart != 0 ? dataDate_ : record.Start;
  from = std::min({first, record.Start, record.Finish});
  to = std::max(first, record.Finish);
}

void ResourceLeveller::NoteUsedChange(const CTask& record) {
  int from = 0;
  int to = 0;
  LoadSpan(record, from, to);
  fitMemory_.NoteUsedChange(from, to);
}

// A factor of -1 takes off what a factor of 1 put in, provided the record's dates, durations and
// actuals are still those the load went in with. Changes to the demand are not told to the fit
// memory, whose answers rest on the used quantities.
void ResourceLeveller::AddLoad(int task, double factor, bool demand) {
  if (profiles_.Count() == 0) return;
  if (!demand) NoteUsedChange(*records_.GetTask(task));
  VisitLoad(task, [&](int profile, int period, double quantity) {
    // Ensure comes before the profile pointer is fetched, so the pointer belongs to the window as
    // grown for this period.
    profiles_.Ensure(period);
    double* target = demand ? profiles_.Demand(profile) : profiles_.Used(profile);
    target[period] += factor * quantity;
  });
}

// Adds one unplaced task's demand inside from..to for FillDemand. There is no Ensure here:
// BuildDemand has grown the window, and FindFirstOverload keeps its blocks below WindowEnd.
void ResourceLeveller::AddDemandIn(int task, int from, int to) {
  const std::size_t t = static_cast<std::size_t>(task);
  if (demandTermsKind_[t] != kDemandTermsNormal) {
    VisitLoad(
        task,
        [&](int profile, int period, double quantity) {
          // The same sum, term by term, as AddLoad with the factor 1.
          profiles_.Demand(profile)[period] += 1.0 * quantity;
        },
        from, to);
    return;
  }
  // From the view the demand read this cycle.
  const DemandView& view = demandViews_[t];
  AddNormalTermsIn(task, view.loadStart, view.finish, from, to, true);
}

void ResourceLeveller::AddNormalTermsIn(int task, int loadStart, int finish, int from, int to, bool demand) {
  // What VisitLoad adds for Normal loads: per working period the same terms
  // in the same order (each period's sums are apart from the others').
  const std::size_t t = static_cast<std::size_t>(task);
  const int first = std::max({loadStart, dataDate_, 0, from});
  const int last = std::min({finish, profiles_.LastPeriod(), to});
  if (first > last) return;
  // The terms hold the products Amount * factor in assignment and share order, as FindDemandTerms
  // stored them, so no assignment is read here.
  const DemandTerm* begin = demandTerms_.data() + demandTermStart_[t];
  const DemandTerm* end = begin + demandTermCount_[t];
  const WorkingTimeView working = TaskView(task);
  for (int period = first; period <= last; ++period) {
    if (!IsWorking(working, period)) continue;
    for (const DemandTerm* term = begin; term != end; ++term)
      (demand ? profiles_.Demand(term->profile) : profiles_.Used(term->profile))[period] += 1.0 * term->quantity;
  }
}

// Records a load that is already in the used profiles. A task loaded for the first time, or again
// after being taken off, gets a new place at the end of loadOrder_; one still loaded keeps its
// place and has its dates and span noted afresh.
void ResourceLeveller::NoteLoaded(int task) {
  const std::size_t t = static_cast<std::size_t>(task);
  if (loaded_[t] == 0) {
    // Loads taken off leave stale entries behind; keep the list short.
    if (loadOrder_.size() > 2 * loaded_.size() + 64) CompactLoadOrder();
    // The stamp tells live entries from stale ones. A task loaded at position 3, taken off and
    // loaded again at position 9 has the stamp 9, so entry 3 no longer counts. It is read after
    // the compaction, which changes the list's size.
    loadStamp_[t] = static_cast<std::int32_t>(loadOrder_.size());
    loadOrder_.push_back(task);
  }
  loaded_[t] = 1;
  // A fresh load counts as unclipped until ClipUsedToSupply runs, so the clip has to follow this
  // call.
  clipped_[t] = 0;
  const CTask& record = *records_.GetTask(task);
  loadedStart_[t] = record.Start;
  loadedFinish_[t] = record.Finish;
  LoadSpan(record, loadedFrom_[t], loadedTo_[t]);
  NoteLoadBlocks(loadStamp_[t], loadedFrom_[t], loadedTo_[t]);
}

// Lists a load under each block of periods its span reaches, with periods below 0 falling into
// block 0. Positions are stored rather than tasks because sorting them gives back the load order.
// Noting a load again can list it twice; the reader removes duplicates.
void ResourceLeveller::NoteLoadBlocks(std::int32_t position, int from, int to) {
  if (from > to) return;
  const std::size_t first = static_cast<std::size_t>(std::max(from, 0)) >> kLoadBlockShift;
  const std::size_t last = static_cast<std::size_t>(std::max(to, 0)) >> kLoadBlockShift;
  if (last >= loadBlocks_.size()) loadBlocks_.resize(last + 1);
  for (std::size_t b = first; b <= last; ++b) loadBlocks_[b].push_back(position);
}

void ResourceLeveller::RebuildLoadBlocks() {
  for (std::vector<std::int32_t>& block : loadBlocks_) block.clear();
  for (std::size_t i = 0; i < loadOrder_.size(); ++i) {
    const std::size_t t = static_cast<std::size_t>(loadOrder_[i]);
    if (loaded_[t] == 0 || loadStamp_[t] != static_cast<std::int32_t>(i)) continue;
    NoteLoadBlocks(static_cast<std::int32_t>(i), loadedFrom_[t], loadedTo_[t]);
  }
}

// Both calls read the record's dates, so the record must not change between them.
void ResourceLeveller::CommitLoad(int task) {
  AddLoad(task, 1.0, false);
  NoteLoaded(task);
}

// Must run while the record still has the dates the load went in with. The entry in loadOrder_
// stays behind as a stale one until the next compaction.
void ResourceLeveller::TakeOffLoad(int task) {
  AddLoad(task, -1.0, false);
  NoteLoadTakenOff(task);
  loaded_[static_cast<std::size_t>(task)] = 0;
}

// Lays the task's load out in loadScratch_ without touching the used profiles, one run of width
// periods per profile. With loadFirst_ 20 and loadLast_ 24, period 22 of profile 2 is at 2 * 5 + 2
// = 12.
void ResourceLeveller::GatherLoad(int task) {
  const CTask& record = *records_.GetTask(task);
  const int first = record.ActualStart != 0 ? dataDate_ : record.Start;
  const int last = profiles_.LastPeriod();
  // The finish can lie before the first period, and a Back load then falls there, so the range
  // takes the smaller and larger of the two.
  loadFirst_ = std::clamp(std::min(first, record.Finish), 0, last);
  loadLast_ = std::clamp(std::max(first, record.Finish), 0, last);
  profiles_.Ensure(loadLast_);
  const std::size_t width = static_cast<std::size_t>(loadLast_ - loadFirst_ + 1);
  loadScratch_.assign(width * static_cast<std::size_t>(profiles_.Count()), 0.0);
  VisitLoad(task, [&](int profile, int period, double quantity) {
    loadScratch_[static_cast<std::size_t>(profile) * width + static_cast<std::size_t>(period - loadFirst_)] +=
        quantity;
  });
}

// Tests the task at its record's dates and, with commit, also adds the load and marks the task
// placed. Without commit nothing is placed, and a task that may be split passes untested. A task
// without assignments, or a plan without profiles, fits.
bool ResourceLeveller::TryPlaceTask(int task, bool commit) {
  const CTask& record = *records_.GetTask(task);
  if (!commit && IsSplitAllowed(options_, record)) return true;
  bool fits = true;
  if (HasAssignments(task) && profiles_.Count() > 0) {
    GatherLoad(task);
    const std::size_t width = static_cast<std::size_t>(loadLast_ - loadFirst_ + 1);
    const int first = record.ActualStart != 0 ? dataDate_ : record.Start;
    const int from = std::max(first, loadFirst_);
    const int to = std::min(record.Finish, loadLast_);
    for (int profile = 0; fits && profile < profiles_.Count(); ++profile) {
      const double* used = profiles_.Used(profile);
      const double* supply = profiles_.Supply(profile);
      const double* load = loadScratch_.data() + static_cast<std::size_t>(profile) * width;
      for (int period = from; period <= to; ++period) {
        if (Exceeds(used[period] + load[period - loadFirst_], supply[period])) {
          fits = false;
          break;
        }
      }
    }
    if (fits && commit) {
      // Every period the load goes into was tested: no profile's used
      // quantity passes the supply by more than rounding afterwards, so the
      // answers of tasks that load none of this task's profiles stand.
      const bool allTested = from <= loadFirst_ && to >= loadLast_;
      // When the finish lies before the first period the tested range is empty although a Back
      // load may still go in: with first 10 and finish 7 the test runs from 10 to 7. The change is
      // then noted for every profile.
      fitMemory_.NoteUsedChange(loadFirst_, loadLast_,
                                allTested ? ProfileBits(task) : LevellingFitMemory::kEveryProfile);
      for (int profile = 0; profile < profiles_.Count(); ++profile) {
        double* used = profiles_.Used(profile);
        const double* load = loadScratch_.data() + static_cast<std::size_t>(profile) * width;
        for (int period = loadFirst_; period <= loadLast_; ++period) used[period] += load[period - loadFirst_];
      }
      NoteLoaded(task);
    }
  }
  // The load went in above, so PlaceTask is told not to add it a second time.
  if (fits && commit) PlaceTask(task, false, true);
  return fits;
}

// addLoad is false when the caller has already put the load in; mark is false when the placed
// count and the horizon should stay as they are. Clipping comes last because it needs the loaded
// flag that NoteLoaded sets.
void ResourceLeveller::PlaceTask(int task, bool addLoad, bool mark) {
  if (addLoad) CommitLoad(task);
  const CTask& record = *records_.GetTask(task);
  if (mark) {
    MarkPlaced(task, true);
    horizon_ = std::max(horizon_, record.Finish);
    if (window_ != nullptr && placedCount_ % 100 == 0) ShowProgress(window_);
  }
  ClipUsedToSupply(task);
}

void ResourceLeveller::ClipUsedToSupply(int task) {
  if (profiles_.Count() == 0) return;
  const CTask& record = *records_.GetTask(task);
  // An overloaded placement takes all of the supply but carries no excess
  // into later tests.
  const int from = std::max(record.Start, 0);
  // Periods beyond the window are left out rather than grown, since Used and Supply are read
  // directly.
  const int to = std::min(record.Finish, profiles_.WindowEnd() - 1);
  // Clipping only lowers used quantities, which loses no fit answer.
  for (int profile = 0; profile < profiles_.Count(); ++profile) {
    double* used = profiles_.Used(profile);
    const double* supply = profiles_.Supply(profile);
    for (int period = from; period <= to; ++period) used[period] = std::min(used[period], supply[period]);
  }
  // The flag makes a rebuild repeat the clip right after this load. It is set even if no quantity
  // was lowered.
  if (loaded_[static_cast<std::size_t>(task)] != 0) clipped_[static_cast<std::size_t>(task)] = 1;
}

// Tests a single period without using the record's Start or Finish: first and last say whether the
// period takes the Front or the Back loads. The quantities are worked out as in VisitLoad, and the
// used profiles stay unchanged.
bool ResourceLeveller::FitsInPeriod(int task, const WorkingTimeView& view, int period, bool first, bool last) {
  const int count = profiles_.Count();
  if (count == 0) return true;
  periodScratch_.assign(static_cast<std::size_t>(count), 0.0);
  const CTask& record = *records_.GetTask(task);
  if (record.ActualFinish != 0 || (record.TaskType == kTaskNormal && record.RemainingDuration == 0) ||
      !HasAssignments(task))
    return true;
  const bool working = IsWorking(view, period);
  for (int a = 0; a < record.AssignmentCount; ++a) {
    const CAssignment& assignment = *records_.GetAssignment(record.FirstAssignment + a);
    if (!records_.IsResourceIndex(assignment.Resource)) continue;
    double quantity = 0.0;
    if (assignment.Loading == kLoadingFront) {
      if (first) quantity = assignment.Amount;
    } else if (assignment.Loading == kLoadingBack) {
      if (last) quantity = assignment.Amount;
    } else if (working) {
      quantity = assignment.Amount;
      if (assignment.Loading == kLoadingSpread) {
        const int d = record.CalculatedDuration != 0 ? record.CalculatedDuration
                      : record.RemainingDuration != 0 ? record.RemainingDuration
                                                      : 1;
        quantity /= d;
      }
    }
    if (quantity == 0.0) continue;
    const std::size_t r = static_cast<std::size_t>(assignment.Resource);
    for (std::int32_t s = shareStart_[r]; s < shareStart_[r + 1]; ++s)
      periodScratch_[static_cast<std::size_t>(shares_[static_cast<std::size_t>(s)].profile)] +=
          quantity * shares_[static_cast<std::size_t>(s)].factor;
  }
  profiles_.Ensure(period);
  for (int profile = 0; profile < count; ++profile) {
    const double used = profiles_.Used(profile)[period];
    const double supply = profiles_.Supply(profile)[period];
    double load = periodScratch_[static_cast<std::size_t>(profile)];
    // A task asking for more than the resource ever has at once is let in
    // on an empty period: it then takes the most the resource will have.
    if (used == 0.0 && supply > 0.0 && load > supply)
      load = GetResourceMaxSupplyFrom(*records_.GetResource(profiles_.ResourceOf(profile)), period);
    // With a supply of 3 here, a load of 8 and a highest later supply of 5, the load is cut to 5
    // and still fails here; it passes on an empty period whose supply is 5.
    if (Exceeds(used + load, supply)) return false;
  }
  return true;
}

// Drops stale entries in place and restamps the live ones. Since positions change, the saved cycle
// positions are moved along and the load blocks are rebuilt at the end.
void ResourceLeveller::CompactLoadOrder() {
  std::size_t kept = 0;
  // The cycle state's positions move with the entries they stand before.
  std::size_t off = 0;
  std::size_t end = cycleLoadEnd_;
  for (std::size_t i = 0; i < loadOrder_.size(); ++i) {
    // A position becomes the number of live entries before it: with entries live, stale, live,
    // position 2 becomes 1. The step stands before the stale test so that a position on a stale
    // entry moves too. One forward pass is enough as long as cycleTakenOff_ is in ascending order.
    for (; off < cycleTakenOff_.size() && cycleTakenOff_[off].position <= i; ++off) cycleTakenOff_[off].position = kept;
    if (cycleLoadEnd_ == i) end = kept;
    const std::int32_t task = loadOrder_[i];
    const std::size_t t = static_cast<std::size_t>(task);
    if (loaded_[t] == 0 || loadStamp_[t] != static_cast<std::int32_t>(i)) continue;
    loadStamp_[t] = static_cast<std::int32_t>(kept);
    loadOrder_[kept++] = task;
  }
  // Positions at or past the old end now stand at the new end.
  for (; off < cycleTakenOff_.size(); ++off) cycleTakenOff_[off].position = kept;
  if (cycleLoadEnd_ >= loadOrder_.size()) end = kept;
  cycleLoadEnd_ = end;
  loadOrder_.resize(kept);
  RebuildLoadBlocks();
}

// Replays the loads in load order, because subtraction cannot undo a clip: with supply 8, used 6
// plus a load of 5 is cut to 8, and taking 5 off leaves 3 instead of 6. Compacting first leaves
// just live entries, so the loop needs no test for stale ones.
void ResourceLeveller::RebuildUsedProfiles() {
  CompactLoadOrder();
  profiles_.ClearUsed();
  fitMemory_.NoteUsedChange(0, axisLength_);
  for (const std::int32_t task : loadOrder_) {
    const std::size_t t = static_cast<std::size_t>(task);
    AddLoad(task, 1.0, false);
    const CTask& record = *records_.GetTask(task);
    loadedStart_[t] = record.Start;
    loadedFinish_[t] = record.Finish;
    LoadSpan(record, loadedFrom_[t], loadedTo_[t]);
    if (clipped_[t] != 0) ClipUsedToSupply(task);
  }
  // The compaction built the blocks from the old spans; the loop has since read the spans again
  // from the records.
  RebuildLoadBlocks();
}

// Does the same replay for the periods from..to alone. That works because a period's sum and clip
// depend on no other period, but it relies on the noted dates and spans matching the tasks'
// present ones.
void ResourceLeveller::RebuildUsedProfilesIn(int from, int to) {
  if (profiles_.Count() == 0) return;
  // As far as the loads going in again reach (the others are inside).
  profiles_.Ensure(std::clamp(to, 0, profiles_.LastPeriod()));
  const int first = std::max(from, 0);
  const int last = std::min(to, profiles_.WindowEnd() - 1);
  if (first > last) return;
  fitMemory_.NoteUsedChange(first, last);
  for (int profile = 0; profile < profiles_.Count(); ++profile)
    std::fill(profiles_.Used(profile) + first, profiles_.Used(profile) + last + 1, 0.0);
  // The live entries that reach the periods, in load order: gathered from
  // the blocks of the periods (whose lists lose what no longer reaches them).
  loadGathered_.clear();
  const std::size_t firstBlock = static_cast<std::size_t>(first) >> kLoadBlockShift;
  // With no blocks, size() - 1 wraps round to the largest value and the minimum has no effect; the
  // empty test in the loop then keeps any block from being read.
  const std::size_t lastBlock = std::min(static_cast<std::size_t>(last) >> kLoadBlockShift, loadBlocks_.size() - 1);
  for (std::size_t b = firstBlock; b <= lastBlock && !loadBlocks_.empty(); ++b) {
    std::vector<std::int32_t>& block = loadBlocks_[b];
    const int blockFrom = static_cast<int>(b << kLoadBlockShift);
    const int blockTo = blockFrom + (1 << kLoadBlockShift) - 1;
    std::size_t kept = 0;
    for (const std::int32_t position : block) {
      const std::size_t t = static_cast<std::size_t>(loadOrder_[static_cast<std::size_t>(position)]);
      if (loaded_[t] == 0 || loadStamp_[t] != position) continue;
      if (loadedTo_[t] < blockFrom || loadedFrom_[t] > blockTo) continue;
      block[kept++] = position;
      loadGathered_.push_back(position);
    }
    block.resize(kept);
  }
  // A load reaching two blocks is gathered twice and would be added twice without the unique step.
  // Sorting the positions restores the load order across blocks, which the clips depend on.
  std::sort(loadGathered_.begin(), loadGathered_.end());
  loadGathered_.erase(std::unique(loadGathered_.begin(), loadGathered_.end()), loadGathered_.end());
  for (const std::int32_t position : loadGathered_) {
    const std::int32_t task = loadOrder_[static_cast<std::size_t>(position)];
    const std::size_t t = static_cast<std::size_t>(task);
    // The spans are those of the tasks' present dates (the moved ones
    // were noted again or taken off).
    if (loadedTo_[t] < first || loadedFrom_[t] > last) continue;
    if (demandTermsKind_[t] == kDemandTermsNormal) {
      // A live load went in at the dates the task has.
      AddNormalTermsIn(task, IsStarted(task) ? dataDate_ : loadedStart_[t], loadedFinish_[t], first, last, false);
    } else {
      VisitLoad(
          task,
          [&](int profile, int period, double quantity) { profiles_.Used(profile)[period] += 1.0 * quantity; },
          first, last);
    }
    // The clip has to come before the next load goes in. With supply 8, loads of 6 and 5 are cut
    // to 8 and a later unclipped load of 2 makes 10; clipping at the end would give 8.
    if (clipped_[t] == 0) continue;
    // A live load's dates are its record's.
    const int clipFrom = std::max({loadedStart_[t], 0, first});
    const int clipTo = std::min(loadedFinish_[t], last);
    for (int profile = 0; profile < profiles_.Count(); ++profile) {
      double* used = profiles_.Used(profile);
      const double* supply = profiles_.Supply(profile);
      for (int period = clipFrom; period <= clipTo; ++period) used[period] = std::min(used[period], supply[period]);
    }
  }
}

}  // namespace quel
