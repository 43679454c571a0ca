#pragma once
// What the delay step of levelling already knows: an unplaced task that
// fitted at its dates still fits while neither its dates nor the used
// quantities in the periods it loads have changed since, so the step need
// not test it again. Changes of the used profiles are noted by blocks of
// periods against one clock; a task's answer is kept with the clock's
// time and the periods it covers.
//
// The tasks whose answers may have been lost (forgotten, moved, or fitted
// over periods whose used quantities changed since) are noted as doubtful,
// so that a caller can look again at those alone: a task that is not
// doubtful still fits as it did when last asked. Each block keeps the
// tasks whose answers cover it until its used quantities change.
//
// An answer and a change may name the profiles they concern, as bits (a
// profile p is bit p % 64, so profiles sharing a bit count as one): a
// change of some profiles alone loses only the answers that read one of
// them. The caller names profiles for a change only where no other
// profile's answers can be lost by it (it cannot make a profile the task
// does not load too full on its own).
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace quel {

class LevellingFitMemory {
 public:
  static constexpr std::uint64_t kEveryProfile = ~std::uint64_t{0};

  // Forgets every answer; periods 0..periods-1 exist.
  void Reset(int taskCount, int periods) {
    answers_.assign(static_cast<std::size_t>(taskCount), Answer{});
    blockClock_.assign((static_cast<std::size_t>(std::max(periods, 1)) >> kBlockShift) + 1, 0);
    blockTasks_.assign(blockClock_.size(), {});
    doubtMark_.assign(static_cast<std::size_t>(taskCount), 0);
    doubtful_.clear();
    allDoubtful_ = true;
    floor_ = ++clock_;
  }
  void Release() {
    std::vector<Answer>().swap(answers_);
    std::vector<std::uint64_t>().swap(blockClock_);
    std::vector<std::vector<BlockEntry>>().swap(blockTasks_);
    std::vector<std::uint8_t>().swap(doubtMark_);
    std::vector<std::int32_t>().swap(doubtful_);
  }
  // Every answer is stale (the task dates may all have changed).
  void ForgetAll() {
    floor_ = ++clock_;
    for (std::vector<BlockEntry>& tasks : blockTasks_) tasks.clear();
    allDoubtful_ = true;
  }
  void Forget(int task) {
    answers_[static_cast<std::size_t>(task)].clock = 0;
    Doubt(task);
  }
  // Forgets the answer when the task's dates are not those it fitted at.
  void ForgetIfMoved(int task, int start, int finish) {
    Answer& answer = answers_[static_cast<std::size_t>(task)];
    if (start != answer.start || finish != answer.finish) {
      answer.clock = 0;
      Doubt(task);
    }
  }
  // The used quantities of some periods from..to may have changed, of the
  // profiles named (of every one by default).
  void NoteUsedChange(int from, int to, std::uint64_t profiles = kEveryProfile) {
    if (blockClock_.empty()) return;
    const std::size_t first = Block(from);
    const std::size_t last = Block(to);
    if (profiles != kEveryProfile) {
      // Only the answers that read a named profile in one of the periods
      // go; the others stay listed.
      for (std::size_t b = first; b <= last; ++b) {
        std::vector<BlockEntry>& entries = blockTasks_[b];
        std::size_t kept = 0;
        for (const BlockEntry& entry : entries) {
          Answer& answer = answers_[static_cast<std::size_t>(entry.task)];
          if (answer.clock != entry.clock) continue;  // answered again (or lost) since
          if ((answer.profiles & profiles) != 0 && answer.from <= to && answer.to >= from) {
            answer.clock = 0;
            Doubt(entry.task);
            continue;
          }
          entries[kept++] = entry;
        }
        entries.resize(kept);
      }
      return;
    }
    ++clock_;
    for (std::size_t b = first; b <= last; ++b) {
      blockClock_[b] = clock_;
      for (const BlockEntry& entry : blockTasks_[b]) Doubt(entry.task);
      blockTasks_[b].clear();
    }
  }
  // The task fits at its dates, its load reaching periods from..to; the
  // answer reads the profiles named (every one by default).
  void NoteFit(int task, int start, int finish, int from, int to, std::uint64_t profiles = kEveryProfile) {
    Answer& answer = answers_[static_cast<std::size_t>(task)];
    answer.clock = ++clock_;
    answer.start = start;
    answer.finish = finish;
    answer.from = from;
    answer.to = to;
    answer.profiles = profiles;
    if (from > to || blockClock_.empty()) return;
    const std::size_t last = Block(to);
    for (std::size_t b = Block(from); b <= last; ++b) blockTasks_[b].push_back(BlockEntry{task, clock_});
  }
  // Every task may have lost its answer since the last ClearDoubtful.
  bool AllDoubtful() const { return allDoubtful_; }
  // Otherwise these may have (each once); the others' answers stand.
  std::span<const std::int32_t> Doubtful() const { return doubtful_; }
  void ClearDoubtful() {
    for (const std::int32_t task : doubtful_) doubtMark_[static_cast<std::size_t>(task)] = 0;
    doubtful_.clear();
    allDoubtful_ = false;
  }
  bool KnownToFit(int task) const {
    const Answer& answer = answers_[static_cast<std::size_t>(task)];
    const std::uint64_t at = answer.clock;
    if (at <= floor_) return false;
    if (answer.from > answer.to) return true;
    const std::size_t last = Block(answer.to);
    for (std::size_t b = Block(answer.from); b <= last; ++b)
      if (blockClock_[b] > at) return false;
    return true;
  }

 private:
  static constexpr int kBlockShift = 4;
  // A task's answer noted over a block, with the clock it was noted at.
  struct BlockEntry {
    std::int32_t task;
    std::uint64_t clock;
  };
  void Doubt(int task) {
    std::uint8_t& mark = doubtMark_[static_cast<std::size_t>(task)];
    if (mark != 0 || allDoubtful_) return;
    mark = 1;
    doubtful_.push_back(task);
  }
  std::size_t Block(int period) const {
    const std::size_t block = static_cast<std::size_t>(std::max(period, 0)) >> kBlockShift;
    return std::min(block, blockClock_.size() - 1);
  }

  // A task's answer, its parts side by side: the delay step reads them
  // together, task by task in priority order.
  struct alignas(32) Answer {
    std::uint64_t clock = 0;  // 0 or at most floor_: not known
    std::uint64_t profiles = kEveryProfile;
    std::int32_t from = 0;
    std::int32_t to = -1;
    std::int32_t start = 0;
    std::int32_t finish = 0;
  };
  std::vector<Answer> answers_;
  std::vector<std::uint64_t> blockClock_;
  // Per block, the tasks whose answers were noted over it since its last
  // change of every profile (an entry may be stale: a doubt too many
  // changes nothing).
  std::vector<std::vector<BlockEntry>> blockTasks_;
  std::vector<std::uint8_t> doubtMark_;
  std::vector<std::int32_t> doubtful_;
  bool allDoubtful_ = true;
  std::uint64_t clock_ = 0;
  std::uint64_t floor_ = 0;
};

}  // namespace quel
