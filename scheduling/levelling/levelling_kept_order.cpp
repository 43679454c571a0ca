#include "scheduling/levelling/levelling_kept_order.h"

#include <algorithm>
#include <array>

#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/sorting/sort_spec.h"
#include "model/summaries/summary_children.h"

namespace quel {

namespace {

// From this many tasks on a radix sort orders them, below it a comparison sort.
constexpr std::size_t kKeptRadixFrom = 256;

}  // namespace

KeptSortOrder::KeptSortOrder() = default;
KeptSortOrder::~KeptSortOrder() = default;

void KeptSortOrder::Order(const SortPlanAccess& plan, const CSortSpec& spec, std::span<const int> tasks, bool restart,
                          const std::span<const std::int32_t>* changed, std::span<int> ordered) {
  const std::size_t count = std::min(tasks.size(), ordered.size());
  tasks = tasks.first(count);
  ordered = ordered.first(count);
  moved_ = 0;
  if (spec.GetKeyCount() == 0) {
    std::copy(tasks.begin(), tasks.end(), ordered.begin());
    return;
  }
  const bool kept = !restart && packer_ != nullptr && taskCount_ == plan.records.GetTaskCount() &&
                    Mend(tasks, changed);
  if (!kept && !Start(plan, spec, tasks)) {
    // A text that does not fit the columns laid out over the whole plan
    // (it cannot happen unless the plan changes under the packer): the
    // whole sort, kept order dropped.
    packer_.reset();
    CSortEngine::Sort(plan, spec, ordered, tasks);
    return;
  }
  Emit(ordered);
}

bool KeptSortOrder::PackInto(int task, std::uint64_t* words) {
  if (!packer_->Pack(task, record_.data())) return false;
  for (std::size_t w = 0; w < words_; ++w) {
    std::uint64_t word = 0;
    for (std::size_t b = 0; b < 8; ++b) word = (word << 8) | record_[w * 8 + b];
    words[w] = word;
  }
  return true;
}

bool KeptSortOrder::Before(int a, int b) const {
  const std::uint64_t* ka = KeyOf(a);
  const std::uint64_t* kb = KeyOf(b);
  for (std::size_t w = 0; w < words_; ++w)
    if (ka[w] != kb[w]) return ka[w] < kb[w];
  return a < b;
}

void KeptSortOrder::SortByKeys(std::vector<int>& tasks) {
  if (tasks.size() < kKeptRadixFrom) {
    std::sort(tasks.begin(), tasks.end(), [this](int a, int b) { return Before(a, b); });
    return;
  }
  // Least significant byte first, each pass stable, so ties keep the task
  // order they were gathered in; a byte all the tasks share is skipped.
  std::array<std::uint32_t, 256> counts{};
  merged_.resize(tasks.size());
  for (std::size_t b = words_ * 8; b-- > 0;) {
    const std::size_t word = b / 8;
    const unsigned shift = static_cast<unsigned>(8 * (7 - b % 8));
    const auto digit = [&](int t) { return static_cast<std::size_t>((KeyOf(t)[word] >> shift) & 0xFFU); };
    counts.fill(0);
    for (const int t : tasks) ++counts[digit(t)];
    if (counts[digit(tasks.front())] == tasks.size()) continue;
    std::uint32_t offset = 0;
    for (std::uint32_t& slot : counts) {
      const std::uint32_t n = slot;
      slot = offset;
      offset += n;
    }
    for (const int t : tasks) merged_[counts[digit(t)]++] = t;
    tasks.swap(merged_);
  }
}

bool KeptSortOrder::Start(const SortPlanAccess& plan, const CSortSpec& spec, std::span<const int> tasks) {
  const PlanRecords& records = plan.records;
  taskCount_ = records.GetTaskCount();
  const auto taskCount = static_cast<std::size_t>(taskCount_);
  // Columns as wide as the longest text of any task, so that tasks listed
  // later fit as well; wider columns only add padding, which orders alike.
  std::vector<int> every(taskCount);
  for (std::size_t t = 0; t < taskCount; ++t) every[t] = static_cast<int>(t);
  packer_ = std::make_unique<CSortKeyPacker>(plan, spec, every);
  width_ = static_cast<std::size_t>(packer_->Width());
  words_ = (width_ + 7) / 8;
  // Never empty, so that every key's address is one to compare at; the
  // bytes past the record stay zero.
  keys_.assign(std::max<std::size_t>(taskCount * words_, 1), 0);
  record_.assign(words_ * 8 + 1, std::uint8_t{0});
  key_.assign(words_ + 1, 0);
  state_.assign(taskCount, std::uint8_t{0});
  listedStamp_.assign(taskCount, 0);
  stamp_ = 0;
  rows_.assign(tasks.begin(), tasks.end());
  for (const int t : rows_) {
    if (!PackInto(t, KeyOf(t))) return false;
    state_[static_cast<std::size_t>(t)] = 1;
  }
  SortByKeys(rows_);
  levels_.clear();
  parents_.clear();
  byOutline_ = false;
  if (packer_->KeepsOutline()) {
    levels_.resize(taskCount);
    parents_.resize(taskCount);
    for (std::size_t t = 0; t < taskCount; ++t) {
      levels_[t] = records.GetTask(static_cast<int>(t))->SummaryLevel;
      parents_[t] = GetParentTaskIndex(records, static_cast<int>(t));
      // Without any parent every task is a root of its own, in list order.
      if (parents_[t] >= 0) byOutline_ = true;
    }
  }
  return true;
}

bool KeptSortOrder::Mend(std::span<const int> tasks, const std::span<const std::int32_t>* changed) {
  if (++stamp_ == 0) {
    std::fill(listedStamp_.begin(), listedStamp_.end(), 0U);
    stamp_ = 1;
  }
  for (const int t : tasks) listedStamp_[static_cast<std::size_t>(t)] = stamp_;
  // Kept tasks whose records changed come out.
  const auto look = [&](int t) {
    if (t < 0 || t >= taskCount_ || state_[static_cast<std::size_t>(t)] != 1) return true;
    if (!PackInto(t, key_.data())) return false;
    std::uint64_t* key = KeyOf(t);
    if (std::equal(key_.begin(), key_.begin() + static_cast<std::ptrdiff_t>(words_), key)) return true;
    std::copy_n(key_.begin(), words_, key);
    state_[static_cast<std::size_t>(t)] = 2;
    return true;
  };
  if (changed != nullptr) {
    for (const std::int32_t t : *changed)
      if (!look(t)) return false;
  } else {
    for (const int t : tasks)
      if (!look(t)) return false;
  }
  // They and the tasks listed anew go back in, in order.
  fresh_.clear();
  for (const int t : tasks) {
    const std::uint8_t state = state_[static_cast<std::size_t>(t)];
    if (state == 1) continue;
    if (state == 0 && !PackInto(t, KeyOf(t))) return false;
    fresh_.push_back(t);
  }
  SortByKeys(fresh_);
  // The kept rows that stay, in their order.
  std::size_t kept = 0;
  for (const int t : rows_) {
    std::uint8_t& state = state_[static_cast<std::size_t>(t)];
    if (listedStamp_[static_cast<std::size_t>(t)] != stamp_) {
      state = 0;
      continue;
    }
    if (state == 1) rows_[kept++] = t;
  }
  rows_.resize(kept);
  // Each fresh task goes after the kept rows that come before it: found by
  // halving the rest of the rows, so only a few kept keys are read.
  merged_.clear();
  merged_.reserve(tasks.size());
  auto from = rows_.begin();
  for (const int f : fresh_) {
    const auto at = std::lower_bound(from, rows_.end(), f, [this](int t, int x) { return Before(t, x); });
    merged_.insert(merged_.end(), from, at);
    merged_.push_back(f);
    from = at;
  }
  merged_.insert(merged_.end(), from, rows_.end());
  for (const int t : fresh_) state_[static_cast<std::size_t>(t)] = 1;
  rows_.swap(merged_);
  moved_ = static_cast<int>(fresh_.size());
  return true;
}

void KeptSortOrder::Emit(std::span<int> ordered) const {
  if (byOutline_)
    CSortEngine::OrderByOutline(rows_, levels_, parents_, ordered);
  else
    std::copy(rows_.begin(), rows_.end(), ordered.begin());
}

}  // namespace quel
