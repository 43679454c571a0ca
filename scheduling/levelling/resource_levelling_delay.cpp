// The delay step of levelling: every unplaced task that does not fit at its
// dates moves one period later until it fits or passes the horizon.
//
// The used profiles do not change during the step, and a task whose loads
// are all Normal or Spread asks for the same quantity in every working
// period it covers. Whether a period is too full for the task is then a
// property of the period alone, so it is worked out once per period and
// the task slides over those answers instead of gathering its whole load
// again at every step. The answers are exactly those of the full test: the
// same sums, in the same order, against the same tolerance; tasks with
// Front or Back loads (or progress) take the full test.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>

#include "model/records/plan_records.h"
#include "scheduling/levelling/resource_levelling.h"

namespace quel {

namespace {

constexpr double kRoundingTolerance = 1e-9;

bool Exceeds(double quantity, double supply) {
  return quantity > supply + kRoundingTolerance * std::max(1.0, std::fabs(supply));
}

// FNV-1a over the load's bytes: equal bytes, equal hash.
std::size_t SlideLoadHash(const double* load, std::size_t count) {
  std::uint64_t hash = 14695981039346656037ULL;
  const auto* bytes = reinterpret_cast<const unsigned char*>(load);
  for (std::size_t b = 0; b < count * sizeof(double); ++b) hash = (hash ^ bytes[b]) * 1099511628211ULL;
  return static_cast<std::size_t>(hash ^ (hash >> 32));
}

}  // namespace

void ResourceLeveller::DelayUnplacedTasks() {
  const WorkingTime& time = analysis_.CalendarSets().Time();
  // The used profiles stay as they are for the whole step.
  if (++overStamp_ == 0) {
    std::fill(overStampOf_.begin(), overStampOf_.end(), 0U);
    for (SlideAnswers& answers : slideAnswers_) answers.step = 0;
    overStamp_ = 1;
  }
  const bool remember = !wholePlanWalks_;
  // The tasks are delayed in priority order: a test reads the profiles'
  // window, which the tests before it may have grown. Only the unplaced
  // tasks that start by the horizon and are not known to fit are tested
  // (a test changes neither answer for another task); they are found by a
  // walk over the per-task arrays in task order and taken in the order of
  // their rows, instead of a walk through every row that jumps through the
  // per-task arrays.
  //
  // A task left out was known to fit at the end of the last step and has
  // not been doubted nor listed again since, so it still fits: only the
  // tasks that did not fit then (delayPending_), those the fit answers
  // doubt since and those that became unplaced since (delayAgain_) are
  // looked at, unless every answer may be lost.
  const std::size_t rowCount = rows_.size();
  delayRows_.assign(rowCount / 64 + 1, 0);
  const int count = std::min(taskTotal_, static_cast<int>(noted_.size()));
  bool everyRow = wholePlanWalks_;
  if (!everyRow) UpdateUnplacedTasks();
  const bool walkAll = delayWalkAll_ || fitMemory_.AllDoubtful();
  const auto unplaced = [this](std::size_t t) { return ((unplacedBits_[t >> 6] >> (t & 63)) & 1U) != 0; };
  // False when the rows do not hold the task where the list says.
  const auto note = [&](int t) {
    const std::size_t i = static_cast<std::size_t>(t);
    if (noted_[i].start > horizon_ || noted_[i].start >= axisLength_ - 1 || fitMemory_.KnownToFit(t)) return true;
    const int row = rowOf_[i];
    if (row < 0 || static_cast<std::size_t>(row) >= rowCount || rows_[static_cast<std::size_t>(row)] != t)
      return false;
    delayRows_[static_cast<std::size_t>(row) >> 6] |= std::uint64_t{1} << (row & 63);
    return true;
  };
  if (!everyRow && walkAll) {
    for (std::size_t w = 0; w < unplacedBits_.size() && !everyRow; ++w) {
      for (std::uint64_t bits = unplacedBits_[w]; bits != 0; bits &= bits - 1) {
        const int t = static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
        if (t >= count) break;
        if (!note(t)) {
          everyRow = true;
          break;
        }
      }
    }
  } else if (!everyRow) {
    const auto look = [&](std::span<const std::int32_t> tasks) {
      for (const std::int32_t t : tasks) {
        if (t >= count || !unplaced(static_cast<std::size_t>(t))) continue;
        if (!note(t)) return false;
      }
      return true;
    };
    everyRow = !look(delayPending_) || !look(fitMemory_.Doubtful()) || !look(delayAgain_);
  }
  if (everyRow) {
    for (const std::int32_t t : rows_) DelayTask(t, time, remember);
  } else {
    for (std::size_t w = 0; w < delayRows_.size(); ++w) {
      for (std::uint64_t bits = delayRows_[w]; bits != 0; bits &= bits - 1)
        DelayTask(rows_[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))], time, remember);
    }
  }
  // The tasks that do not fit now, for the next step.
  if (wholePlanWalks_) return;
  delayNext_.clear();
  const auto keep = [&](std::int32_t t) {
    const std::size_t i = static_cast<std::size_t>(t);
    if (t >= count || !unplaced(i) || delayMark_[i] != 0 || fitMemory_.KnownToFit(t)) return;
    delayMark_[i] = 1;
    delayNext_.push_back(t);
  };
  delayMark_.resize(static_cast<std::size_t>(taskTotal_));
  if (everyRow || walkAll) {
    for (std::size_t w = 0; w < unplacedBits_.size(); ++w)
      for (std::uint64_t bits = unplacedBits_[w]; bits != 0; bits &= bits - 1)
        keep(static_cast<std::int32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
  } else {
    for (const std::int32_t t : delayPending_) keep(t);
    for (const std::int32_t t : fitMemory_.Doubtful()) keep(t);
    for (const std::int32_t t : delayAgain_) keep(t);
  }
  for (const std::int32_t t : delayNext_) delayMark_[static_cast<std::size_t>(t)] = 0;
  delayPending_.swap(delayNext_);
  delayAgain_.clear();
  fitMemory_.ClearDoubtful();
  delayWalkAll_ = false;
}

void ResourceLeveller::UpdateUnplacedTasks() {
  const std::size_t count = states_.size();
  const auto note = [&](std::size_t t) {
    const std::uint64_t bit = std::uint64_t{1} << (t & 63);
    if (states_[t] == 0 && normalOrMilestone_[t] != 0) {
      // Unplaced again: the delay step looks at it.
      if ((unplacedBits_[t >> 6] & bit) == 0) delayAgain_.push_back(static_cast<std::int32_t>(t));
      unplacedBits_[t >> 6] |= bit;
    } else {
      unplacedBits_[t >> 6] &= ~bit;
    }
  };
  if (unplacedBits_.size() != count / 64 + 1 || !unplacedBitsKept_) {
    unplacedBits_.assign(count / 64 + 1, 0);
    for (std::size_t t = 0; t < count; ++t) note(t);
    unplacedBitsKept_ = true;
    delayAgain_.clear();
    delayWalkAll_ = true;
    return;
  }
  // The tasks whose states changed since the last list (the list notes
  // them here before it forgets them).
  for (const std::int32_t t : listTouched_) note(static_cast<std::size_t>(t));
}

void ResourceLeveller::DelayTask(int t, const WorkingTime& time, bool remember) {
  if (states_[static_cast<std::size_t>(t)] != 0 || !IsNormalOrMilestone(t)) return;
  NotedTask& noted = noted_[static_cast<std::size_t>(t)];
  if (noted.start > horizon_ || noted.start >= axisLength_ - 1) return;
  if (remember && fitMemory_.KnownToFit(t)) return;
  const WorkingTimeView view = TaskView(t);
  const bool sliding = PrepareSlidingTest(t, view);
  // The sliding test reads the noted dates alone; the full test reads the
  // record, which then moves with every step.
  CTask* record = sliding ? nullptr : records_.GetTask(t);
  int start = record != nullptr ? record->Start : noted.start;
  int finish = record != nullptr ? record->Finish : noted.finish;
  bool moved = false;
  bool fitted = false;
  int knownBad = -1;  // a period of the task's dates known to be too full
  while (start <= horizon_ && start < axisLength_ - 1) {
    const bool fits = sliding ? SlidingFits(start, finish, view, knownBad) : TryPlaceTask(t, false);
    if (fits) {
      fitted = true;
      break;
    }
    const auto finishFrom = [&](int from) {
      if (noted.remainingDuration <= 0) return from - 1;
      int flags = 0;
      return time.WalkForward(view, from, noted.remainingDuration, flags);
    };
    int next = start + 1;
    int nextFinish = finishFrom(next);
    // Every start from the next one up to a period known to be too full
    // keeps that period inside the task's dates (when the next one does:
    // the dates the task came with may reach further than its duration)
    // and fails the same way: the task goes past it in one step, or to
    // where the loop would end.
    if (sliding && knownBad >= next && knownBad <= nextFinish) {
      const int stop = std::max(next, std::min(horizon_ + 1, axisLength_ - 1));
      const int past = std::min(knownBad + 1, stop);
      if (past > next) {
        // The tests passed over would have grown the profiles' window as
        // far as the last one's dates reach; the next test grows it
        // further unless the loop ends here.
        if (past == stop) EnsureSlidingWindow(past - 1, past - 1 == next ? nextFinish : finishFrom(past - 1));
        next = past;
        nextFinish = finishFrom(next);
      }
    }
    start = next;
    finish = nextFinish;
    if (record != nullptr) {
      record->Start = start;
      record->Finish = finish;
    }
    moved = true;
  }
  noted.start = start;
  noted.finish = finish;
  if (moved) {
    if (record == nullptr) record = records_.GetTask(t);
    record->Start = start;
    record->Finish = finish;
    record->NudgeDate = start;
    nudged_.push_back(t);
    scheduleCurrent_ = false;
  }
  // The answer at the dates it stops at stands while they do: the
  // recalculation forgets it where it moves them.
  if (remember && fitted) {
    // The span LoadSpan gives, from the noted dates.
    const int first = (noted.progress & kNotedStarted) != 0 ? dataDate_ : start;
    const int from = std::min({first, start, finish});
    const int to = std::max(first, finish);
    fitMemory_.NoteFit(t, start, finish, from, to, noted.profileBits);
  } else if (moved) {
    fitMemory_.Forget(t);
  }
}

bool ResourceLeveller::PrepareSlidingTest(int task, const WorkingTimeView& view) {
  NotedTask& noted = noted_[static_cast<std::size_t>(task)];
  // Tasks the test lets through at once, and those it takes as a whole.
  if (MaySplit(task)) return false;
  if (!IsAssigned(task) || profiles_.Count() == 0) return false;
  if ((noted.progress & kNotedStarted) != 0) return false;
  const std::size_t count = static_cast<std::size_t>(profiles_.Count());
  // The load per working period depends on the durations only (Spread).
  if (noted.slideKind == kSlideUnknown || noted.slideCalculatedDuration != noted.calculatedDuration ||
      noted.slideRemainingDuration != noted.remainingDuration) {
    noted.slideCalculatedDuration = noted.calculatedDuration;
    noted.slideRemainingDuration = noted.remainingDuration;
    slideLoadScratch_.resize(count);
    const bool loaded = ComputeSlideLoad(*records_.GetTask(task), slideLoadScratch_.data());
    noted.slideKind = loaded ? kSlideLoaded : kSlideWhole;
    noted.slideLoadId = loaded ? InternSlideLoad() : -1;
    // The profiles the task loads; against the others only the used
    // profile counts, which is the same for every task of the step.
    noted.slideLoadedMask = 0;
    for (std::size_t profile = 0; profile < count && profile < kMaskedProfiles; ++profile)
      if (slideLoadScratch_[profile] != 0.0) noted.slideLoadedMask |= std::uint64_t{1} << profile;
  }
  if (noted.slideKind == kSlideWhole) return false;
  slideLoadId_ = noted.slideLoadId;
  slideLoad_ = slideLoadSets_.data() + static_cast<std::size_t>(slideLoadId_) * count;
  slideLoaded_ = (noted.progress & kNotedFinished) == 0 &&
                 !((noted.progress & kNotedNormal) != 0 && noted.remainingDuration == 0);
  slideLoadedMask_ = noted.slideLoadedMask;
  SelectSlideAnswers(view);
  return true;
}

std::int32_t ResourceLeveller::InternSlideLoad() {
  const std::size_t count = slideLoadScratch_.size();
  const std::size_t known = count == 0 ? 0 : slideLoadSets_.size() / count;
  // A power of two of slots, kept at most half full: grown (and filled
  // again) before it would pass that.
  if (2 * (known + 1) > slideLoadSlots_.size()) {
    slideLoadSlots_.assign(std::bit_ceil(std::max<std::size_t>(64, 4 * (known + 1))), -1);
    for (std::size_t id = 0; id < known; ++id) {
      std::size_t slot = SlideLoadHash(slideLoadSets_.data() + id * count, count) & (slideLoadSlots_.size() - 1);
      while (slideLoadSlots_[slot] >= 0) slot = (slot + 1) & (slideLoadSlots_.size() - 1);
      slideLoadSlots_[slot] = static_cast<std::int32_t>(id);
    }
  }
  const double* load = slideLoadScratch_.data();
  std::size_t slot = SlideLoadHash(load, count) & (slideLoadSlots_.size() - 1);
  for (; slideLoadSlots_[slot] >= 0; slot = (slot + 1) & (slideLoadSlots_.size() - 1)) {
    const std::int32_t id = slideLoadSlots_[slot];
    const double* other = slideLoadSets_.data() + static_cast<std::size_t>(id) * count;
    if (std::memcmp(other, load, count * sizeof(double)) == 0) return id;
  }
  slideLoadSlots_[slot] = static_cast<std::int32_t>(known);
  slideLoadSets_.insert(slideLoadSets_.end(), load, load + count);
  return static_cast<std::int32_t>(known);
}

void ResourceLeveller::SelectSlideAnswers(const WorkingTimeView& view) {
  // A period's answer reads the load, whether the task loads at all, the
  // used profiles of the step and whether the period works on the view.
  const auto same = [&](const SlideAnswers& answers) {
    return answers.step == overStamp_ && answers.loadId == slideLoadId_ && answers.loaded == slideLoaded_ &&
           answers.set == view.set && answers.gapCount == view.gapCount &&
           (view.gapCount == 0 || answers.gaps == view.gaps);
  };
  const std::size_t id = static_cast<std::size_t>(slideLoadId_);
  if (id >= slideAnswersOfLoad_.size()) slideAnswersOfLoad_.resize(id + 1, -1);
  std::int32_t& last = slideAnswersOfLoad_[id];
  if (last >= 0 && same(slideAnswers_[static_cast<std::size_t>(last)])) {
    slideAnswer_ = &slideAnswers_[static_cast<std::size_t>(last)];
    return;
  }
  for (std::size_t a = 0; a < slideAnswers_.size(); ++a) {
    if (same(slideAnswers_[a])) {
      last = static_cast<std::int32_t>(a);
      slideAnswer_ = &slideAnswers_[a];
      return;
    }
  }
  if (slideAnswers_.size() < kSlideAnswerSets) {
    slideAnswers_.emplace_back();
    slideVictim_ = slideAnswers_.size() - 1;
  } else {
    slideVictim_ = (slideVictim_ + 1) % kSlideAnswerSets;
  }
  SlideAnswers& answers = slideAnswers_[slideVictim_];
  answers.loadId = slideLoadId_;
  answers.loaded = slideLoaded_;
  answers.set = view.set;
  answers.gaps = view.gaps;
  answers.gapCount = view.gapCount;
  answers.step = overStamp_;
  // A new generation of per-period answers.
  if (++answers.stamp == kSlideStampEnd) {
    std::fill(answers.answerOf.begin(), answers.answerOf.end(), 0U);
    answers.stamp = 1;
  }
  last = static_cast<std::int32_t>(slideVictim_);
  slideAnswer_ = &answers;
}

bool ResourceLeveller::ComputeSlideLoad(const CTask& record, double* load) const {
  const int count = profiles_.Count();
  std::fill(load, load + count, 0.0);
  // What VisitLoad adds per working period, summed per profile in its order.
  const bool asksNothing =
      record.ActualFinish != 0 || (record.TaskType == kTaskNormal && record.RemainingDuration == 0);
  if (asksNothing) return true;
  for (int a = 0; a < record.AssignmentCount; ++a) {
    const CAssignment& assignment = *records_.GetAssignment(record.FirstAssignment + a);
    if (!records_.IsResourceIndex(assignment.Resource)) continue;
    const std::size_t r = static_cast<std::size_t>(assignment.Resource);
    if (shareStart_[r] == shareStart_[r + 1]) continue;
    if (assignment.Loading == kLoadingFront || assignment.Loading == kLoadingBack) return false;
    double perPeriod = assignment.Amount;
    if (assignment.Loading == kLoadingSpread) {
      const int d = record.CalculatedDuration != 0 ? record.CalculatedDuration
                    : record.RemainingDuration != 0 ? record.RemainingDuration
                                                    : 1;
      perPeriod = assignment.Amount / d;
    }
    for (std::int32_t s = shareStart_[r]; s < shareStart_[r + 1]; ++s) {
      const ProfileShare& share = shares_[static_cast<std::size_t>(s)];
      load[share.profile] += perPeriod * share.factor;
    }
  }
  return true;
}

bool ResourceLeveller::PeriodTooFull(const WorkingTimeView& view, int period) {
  const std::size_t p = static_cast<std::size_t>(period);
  SlideAnswers& answers = *slideAnswer_;
  if (p >= answers.answerOf.size()) answers.answerOf.resize(std::max(p + 1, 2 * answers.answerOf.size()), 0U);
  const std::uint32_t known = answers.answerOf[p];
  if ((known >> 1) == answers.stamp) return (known & 1U) != 0;
  const bool loaded = slideLoaded_ && period >= dataDate_ && period >= 0 && period <= profiles_.LastPeriod() &&
                      IsWorking(view, period);
  bool bad = false;
  if (!wholePlanWalks_ && profiles_.Count() <= static_cast<int>(kMaskedProfiles)) {
    // The same answer as the test of every profile in turn: a profile the
    // task does not load here is too full exactly when its used quantity
    // alone passes the supply.
    const std::uint64_t loadedHere = loaded ? slideLoadedMask_ : 0;
    bad = (OverfullWithoutLoad(period) & ~loadedHere) != 0;
    for (std::uint64_t bits = loadedHere; !bad && bits != 0; bits &= bits - 1) {
      const int profile = std::countr_zero(bits);
      bad = Exceeds(profiles_.Used(profile)[period] + slideLoad_[profile], profiles_.Supply(profile)[period]);
    }
  } else {
    for (int profile = 0; !bad && profile < profiles_.Count(); ++profile) {
      const double load = loaded ? slideLoad_[profile] : 0.0;
      bad = Exceeds(profiles_.Used(profile)[period] + load, profiles_.Supply(profile)[period]);
    }
  }
  answers.answerOf[p] = (answers.stamp << 1) | (bad ? 1U : 0U);
  return bad;
}

std::uint64_t ResourceLeveller::OverfullWithoutLoad(int period) {
  const std::size_t p = static_cast<std::size_t>(period);
  if (p >= overStampOf_.size()) {
    const std::size_t size = std::max(p + 1, 2 * overStampOf_.size());
    overStampOf_.resize(size, 0U);
    overfull_.resize(size, 0);
  }
  if (overStampOf_[p] == overStamp_) return overfull_[p];
  std::uint64_t bits = 0;
  for (int profile = 0; profile < profiles_.Count(); ++profile)
    if (Exceeds(profiles_.Used(profile)[period] + 0.0, profiles_.Supply(profile)[period]))
      bits |= std::uint64_t{1} << profile;
  overStampOf_[p] = overStamp_;
  overfull_[p] = bits;
  return bits;
}

void ResourceLeveller::EnsureSlidingWindow(int start, int finish) {
  profiles_.Ensure(std::clamp(std::max(start, finish), 0, profiles_.LastPeriod()));
}

bool ResourceLeveller::SlidingFits(int start, int finish, const WorkingTimeView& view, int& knownBad) {
  // The periods the full test looks at (it also grows the window as far).
  const int last = profiles_.LastPeriod();
  const int loadFirst = std::clamp(std::min(start, finish), 0, last);
  const int loadLast = std::clamp(std::max(start, finish), 0, last);
  EnsureSlidingWindow(start, finish);
  const int from = std::max(start, loadFirst);
  const int to = std::min(finish, loadLast);
  if (from > to) return true;
  if (knownBad >= from && knownBad <= to) return false;
  // The latest too-full period serves the most steps to come.
  for (int period = to; period >= from; --period) {
    if (PeriodTooFull(view, period)) {
      knownBad = period;
      return false;
    }
  }
  return true;
}

}  // namespace quel
