// A load of network changes that takes link records put into or taken out
// of the table: the working link halves move to their new places (with
// their twins, owners and recorded floats), the blocks of the tasks not
// named move with their first half, the kept order's steps follow their
// halves, the new halves are read, and the pairs between the tasks whose
// halves came or went are made again.
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "model/records/plan_records.h"
#include "scheduling/counted_growth.h"
#include "scheduling/analysis/schedule_data_io.h"

namespace quel {

namespace {

bool Ascending(std::span<const int> positions, int end) {
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (positions[i] < 0 || positions[i] >= end) return false;
    if (i > 0 && positions[i] <= positions[i - 1]) return false;
  }
  return true;
}

// The shift of a named task's block, which is laid out anew.
constexpr std::int32_t kNamedBlock = std::numeric_limits<std::int32_t>::min();

// Moves each step's half with its task's block.
void ShiftSteps(std::vector<PassStep>& steps, const std::vector<std::int32_t>& blockShifts) {
  for (PassStep& step : steps) {
    const std::int32_t shift = blockShifts[static_cast<std::size_t>(step.task)];
    if (step.what >= 0 && shift != kNamedBlock) step.what += shift;
  }
}

// Adds to each step's half the rise of every boundary (`from`) at or below
// it: up to three, the boundaries past `Boundaries` left out, and `base`
// to every half when `Based`. The halves of the steps follow no order, so
// the boundaries are taken by masks rather than branches (which would
// mispredict on most steps), and the loop is done in vector lanes (kept
// out of line: inlined into the edit, the compiler leaves it scalar).
template <int Boundaries, bool Based>
#if defined(__GNUC__)
[[gnu::noinline]]
#endif
void ShiftHalves(std::vector<PassStep>& steps, std::int32_t base, std::int32_t from1, std::int32_t rise1,
                 std::int32_t from2, std::int32_t rise2, std::int32_t from3, std::int32_t rise3) {
  const auto mask = [](bool on) { return -static_cast<std::int32_t>(on); };
  for (PassStep& step : steps) {
    const std::int32_t what = step.what;
    // Every boundary lies above 0, so the leave and loop steps (below 0)
    // take no rise; only the base needs that test.
    std::int32_t shift = mask(what >= from1) & rise1;
    if constexpr (Boundaries > 1) shift += mask(what >= from2) & rise2;
    if constexpr (Boundaries > 2) shift += mask(what >= from3) & rise3;
    if constexpr (Based) shift += mask(what >= 0) & base;
    step.what = what + shift;
  }
}

// The same for an edit of a few runs: a half's shift is that of the last
// run starting at or before it, found without a look at its task, so that
// the loop streams through the steps. (A step of a removed half gets a
// neighbour's shift; its task is named, and the mend lays its steps out
// again.)
template <typename Segment>
bool ShiftStepsByRuns(std::vector<PassStep>& steps, const std::vector<Segment>& segments) {
  constexpr std::size_t kRuns = 4;
  if (segments.empty() || segments.size() > kRuns) return false;
  std::array<std::int32_t, kRuns> from{};
  std::array<std::int32_t, kRuns> rise{};
  from.fill(std::numeric_limits<std::int32_t>::max());
  const std::int32_t base = segments[0].to - segments[0].from;
  for (std::size_t k = 1; k < segments.size(); ++k) {
    from[k] = segments[k].from;
    rise[k] = (segments[k].to - segments[k].from) - (segments[k - 1].to - segments[k - 1].from);
  }
  // Most edits leave the first run in place; the loop then tests only the
  // boundaries there are.
  if (base != 0) {
    ShiftHalves<3, true>(steps, base, from[1], rise[1], from[2], rise[2], from[3], rise[3]);
  } else if (segments.size() == 2) {
    ShiftHalves<1, false>(steps, 0, from[1], rise[1], 0, 0, 0, 0);
  } else if (segments.size() == 3) {
    ShiftHalves<2, false>(steps, 0, from[1], rise[1], from[2], rise[2], 0, 0);
  } else if (segments.size() == 4) {
    ShiftHalves<3, false>(steps, 0, from[1], rise[1], from[2], rise[2], from[3], rise[3]);
  }
  return true;
}

// An old half's new index, -1 for one removed: the run of old halves that
// stay together holding it moves it. Every task's block asks, so the runs
// of a small edit are kept in local arrays, padded to a fixed count and
// searched without branches.
template <typename Segment>
class HalfRenumbering {
 public:
  explicit HalfRenumbering(const std::vector<Segment>& segments) : segments_(segments) {
    few_ = segments.size() <= kFew;
    if (!few_) return;
    from_.fill(std::numeric_limits<std::int32_t>::max());
    end_.fill(0);
    shift_.fill(0);
    for (std::size_t k = 0; k < segments.size(); ++k) {
      from_[k] = segments[k].from;
      end_[k] = segments[k].from + segments[k].length;
      shift_[k] = segments[k].to - segments[k].from;
    }
  }

  std::int32_t operator()(std::int32_t h) const {
    if (few_) {
      std::int32_t from = from_[0];
      std::int32_t end = end_[0];
      std::int32_t shift = shift_[0];
      for (std::size_t k = 1; k < kFew; ++k) {
        const bool inRun = h >= from_[k];
        from = inRun ? from_[k] : from;
        end = inRun ? end_[k] : end;
        shift = inRun ? shift_[k] : shift;
      }
      return h >= from && h < end ? h + shift : -1;
    }
    const auto after = std::upper_bound(segments_.begin(), segments_.end(), h,
                                        [](std::int32_t value, const Segment& segment) { return value < segment.from; });
    if (after == segments_.begin()) return -1;
    const Segment& segment = *(after - 1);
    return h < segment.from + segment.length ? segment.to + (h - segment.from) : -1;
  }

 private:
  static constexpr std::size_t kFew = 4;
  const std::vector<Segment>& segments_;
  bool few_ = false;
  std::array<std::int32_t, kFew> from_{};
  std::array<std::int32_t, kFew> end_{};
  std::array<std::int32_t, kFew> shift_{};
};

}  // namespace

bool ScheduleDataLoader::ApplyLinkTableEdit(const PlanRecords& records, const ScheduleSettings& settings,
                                            CalendarSetTable& sets, ScheduleData& data, std::span<const int> tasks,
                                            const LinkTableEdit& edit, bool keepOrder) {
  const int oldCount = data.LinkCount();
  const int newCount = records.GetLinkCount();
  const int taskCount = data.TaskCount();
  const auto inserted = static_cast<int>(edit.inserted.size());
  const auto removed = static_cast<int>(edit.removed.size());
  if (newCount != oldCount + inserted - removed || !Ascending(edit.inserted, newCount) ||
      !Ascending(edit.removed, oldCount))
    return false;

  // The named tasks own every half that came or went.
  namedTasks_.assign(static_cast<std::size_t>(taskCount), 0);
  for (const int t : tasks)
    if (t >= 0 && t < taskCount) namedTasks_[static_cast<std::size_t>(t)] = 1;
  const auto named = [&](int t) { return t >= 0 && t < taskCount && namedTasks_[static_cast<std::size_t>(t)] != 0; };
  editOrderKept_ = keepOrder;
  for (const int h : edit.removed) {
    const int owner = halfOwners_[static_cast<std::size_t>(h)];
    if (owner != kNoOwner && !named(owner)) return false;
    const ScheduleLink& link = data.links[static_cast<std::size_t>(h)];
    if (IsHierarchyLinkKind(link.Kind)) editOrderKept_ = false;
    if (owner == kNoOwner) continue;
    // The pairs the removed half belonged to are made again.
    const ScheduleTask& task = data.tasks[static_cast<std::size_t>(owner)];
    const bool predecessorHalf = h < data.Fixed(task).FirstLink + data.Fixed(task).PredecessorCount;
    PushCounted(pairGroups_,
                predecessorHalf ? std::pair<int, int>{owner, link.Task} : std::pair<int, int>{link.Task, owner},
                growths_);
  }

  // The runs of old halves that stay together, and where each goes.
  segments_.clear();
  int o = 0;
  int n = 0;
  std::size_t r = 0;
  std::size_t i = 0;
  while (o < oldCount || n < newCount) {
    const int nextRemoved = r < edit.removed.size() ? edit.removed[r] : oldCount;
    const int nextInserted = i < edit.inserted.size() ? edit.inserted[i] : newCount;
    const int length = std::min(nextRemoved - o, nextInserted - n);
    if (length > 0) {
      PushCounted(segments_, HalfSegment{o, n, length}, growths_);
      o += length;
      n += length;
    }
    if (n == nextInserted && n < newCount) {
      ++i;
      ++n;
    } else if (o == nextRemoved && o < oldCount) {
      ++r;
      ++o;
    } else if (length <= 0) {
      return false;
    }
  }
  const HalfRenumbering<HalfSegment> newIndex(segments_);
  // A block not named moves whole with its first half, by blockShifts_[t]
  // (kNamedBlock for the named tasks, whose blocks are laid out anew); an empty one
  // stays where it was, inside the table.
  ResizeCounted(blockShifts_, static_cast<std::size_t>(taskCount), growths_);
  // The run holding a half; the tasks' blocks mostly follow the table, so
  // the run of the last block, or the next one, holds the next block.
  const HalfSegment* const runs = segments_.data();
  const std::size_t runCount = segments_.size();
  std::size_t run = 0;
  const auto runOf = [runs, runCount, &run](std::int32_t h) -> const HalfSegment* {
    const auto holds = [&](std::size_t k) {
      return k < runCount && h >= runs[k].from && h < runs[k].from + runs[k].length;
    };
    if (holds(run)) return runs + run;
    if (holds(run + 1)) return runs + ++run;
    const HalfSegment* after = std::upper_bound(runs, runs + runCount, h, [](std::int32_t value, const HalfSegment& s) {
      return value < s.from;
    });
    if (after == runs) return nullptr;
    run = static_cast<std::size_t>(after - runs) - 1;
    return holds(run) ? runs + run : nullptr;
  };
  // (Through plain pointers: the compiler cannot tell the members apart
  // from the tasks written in the loop.)
  std::int32_t* const shifts = blockShifts_.data();
  const std::uint8_t* const namedFlags = namedTasks_.data();
  // Only the blocks that moved are written: a column read by other working
  // data stays theirs unless one did.
  const FixedTaskFields* taskRows = data.fixed.data();
  const auto writable = [&](int t) -> FixedTaskFields& {
    std::vector<FixedTaskFields>& rows = data.fixed.Edit();
    taskRows = rows.data();
    return rows[static_cast<std::size_t>(t)];
  };
  for (int t = 0; t < taskCount; ++t) {
    if (namedFlags[t] != 0) {
      shifts[t] = kNamedBlock;
      continue;
    }
    shifts[t] = 0;
    const FixedTaskFields& task = taskRows[t];
    const int count = task.PredecessorCount + task.SuccessorCount;
    if (count == 0) {
      if (task.FirstLink > newCount) writable(t).FirstLink = 0;
      continue;
    }
    // Blocks that overlapped or lost a half their owner was not named for
    // lie in no run whole.
    const HalfSegment* segment = runOf(task.FirstLink);
    if (segment == nullptr || task.FirstLink + count > segment->from + segment->length) return false;
    const std::int32_t shift = segment->to - segment->from;
    shifts[t] = shift;
    if (shift != 0) writable(t).FirstLink += shift;
  }

  // A half's twin lies in the block of the task the half names (the
  // pairing matches them so), which moved whole unless that task is named.
  const auto movedTwin = [shifts, &newIndex](const ScheduleLink& link) {
    // (The loader keeps every half's task inside the table.)
    const std::int32_t shift = shifts[link.Task];
    return shift == kNamedBlock ? newIndex(link.Twin) : link.Twin + shift;
  };
  // The twins of the removed halves lose them. Halves that stay in place
  // are not looked at: the pairs are mutual, so a twin that moved tells its
  // half where it went (below), and one that stayed needs no change.
  std::vector<ScheduleLink>& halves = data.links.Edit();
  std::vector<std::int32_t>& recordedFloats = data.recordedLinkFloats.Edit();
  for (const int h : edit.removed) {
    const std::int32_t twin = halves[static_cast<std::size_t>(h)].Twin;
    if (twin >= 0 && newIndex(twin) == twin) halves[static_cast<std::size_t>(twin)].Twin = -1;
  }
  // Each run moves whole, those going towards the front first from the
  // front, those going towards the back from the back, so that no run is
  // written over before it moved; then the moved halves' twins are
  // renumbered.
  const std::size_t wider = static_cast<std::size_t>(std::max(oldCount, newCount));
  ResizeCounted(halves, wider, growths_);
  ResizeCounted(data.linkFloats, wider, growths_);
  ResizeCounted(recordedFloats, wider, growths_);
  ResizeCounted(halfOwners_, wider, growths_);
  const auto move = [&](const HalfSegment& segment) {
    const auto from = static_cast<std::ptrdiff_t>(segment.from);
    const auto end = from + segment.length;
    const auto to = static_cast<std::ptrdiff_t>(segment.to);
    const auto shifted = [&](auto& values) {
      if (to < from) std::copy(values.begin() + from, values.begin() + end, values.begin() + to);
      else std::copy_backward(values.begin() + from, values.begin() + end, values.begin() + to + segment.length);
    };
    shifted(halves);
    shifted(data.linkFloats);
    shifted(recordedFloats);
    shifted(halfOwners_);
  };
  for (const HalfSegment& segment : segments_)
    if (segment.to < segment.from) move(segment);
  for (auto it = segments_.rbegin(); it != segments_.rend(); ++it)
    if (it->to > it->from) move(*it);
  ScheduleLink* const links = halves.data();
  for (const HalfSegment& segment : segments_) {
    if (segment.to == segment.from) continue;
    for (std::int32_t h = segment.to; h < segment.to + segment.length; ++h) {
      ScheduleLink& link = links[h];
      if (link.Twin < 0) continue;
      const std::int32_t was = link.Twin;
      link.Twin = movedTwin(link);
      // A twin that stayed where it was still names this half's old place.
      if (link.Twin == was) links[was].Twin = h;
    }
  }
  halves.resize(static_cast<std::size_t>(newCount));
  data.linkFloats.resize(static_cast<std::size_t>(newCount));
  recordedFloats.resize(static_cast<std::size_t>(newCount));
  halfOwners_.resize(static_cast<std::size_t>(newCount));
  for (const int h : edit.inserted) {
    const auto to = static_cast<std::size_t>(h);
    halves[to] = ScheduleLink{};
    data.linkFloats[to] = 0;
    recordedFloats[to] = 0;
    halfOwners_[to] = kNoOwner;
  }

  // The named tasks' halves as their records lay them out now.
  for (const int t : tasks) {
    if (!named(t)) continue;
    const CTask& record = *records.GetTask(t);
    const long long count = static_cast<long long>(record.PredecessorCount) + record.SuccessorCount;
    if (record.PredecessorCount < 0 || record.SuccessorCount < 0 || record.FirstLink < 0 ||
        record.FirstLink + count > newCount)
      continue;
    for (int h = record.FirstLink; h < record.FirstLink + count; ++h) halfOwners_[static_cast<std::size_t>(h)] = t;
  }
  for (const int h : edit.inserted) {
    const int owner = halfOwners_[static_cast<std::size_t>(h)];
    if (owner == kNoOwner) return false;
    LoadLinkFields(*records.GetLink(h), h, taskCount, settings, &sets, data);
    const ScheduleLink& link = data.links[static_cast<std::size_t>(h)];
    if (IsHierarchyLinkKind(link.Kind)) editOrderKept_ = false;
    const CTask& record = *records.GetTask(owner);
    const bool predecessorHalf = h < record.FirstLink + record.PredecessorCount;
    PushCounted(pairGroups_,
                predecessorHalf ? std::pair<int, int>{owner, link.Task} : std::pair<int, int>{link.Task, owner},
                growths_);
  }

  // The kept order follows its halves; the named tasks' steps are mended
  // when the order is next built.
  PassOrder& order = data.order;
  if (order.walked || order.hasMonitors) editOrderKept_ = false;
  if (!editOrderKept_) return true;
  // A step works a half of its task's block, which moved whole unless the
  // task is named; a named task's steps (those of removed halves among
  // them) are laid out again by the mend, whatever they say now.
  for (std::vector<PassStep>* steps : {&order.forward.Edit(), &order.backward.Edit()})
    if (!ShiftStepsByRuns(*steps, segments_)) ShiftSteps(*steps, blockShifts_);
  std::size_t kept = 0;
  for (const std::int32_t h : order.changedHalves) {
    const std::int32_t moved = newIndex(h);
    if (moved >= 0) order.changedHalves[kept++] = moved;
  }
  order.changedHalves.resize(kept);
  for (const int t : tasks)
    if (named(t) && std::find(order.changedTasks.begin(), order.changedTasks.end(), t) == order.changedTasks.end())
      PushCounted(order.changedTasks, t, growths_);
  // A new half is mended as one switched on.
  for (const int h : edit.inserted) PushCounted(order.changedHalves, h, growths_);
  return true;
}

}  // namespace quel
