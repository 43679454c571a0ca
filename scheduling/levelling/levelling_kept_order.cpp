#include "scheduling/levelling/levelling_kept_order.h"

#include <algorithm>
#include <cstring>

#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/sorting/sort_spec.h"
#include "model/summaries/summary_children.h"

namespace quel {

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

bool KeptSortOrder::PackInto(int task, std::uint8_t* record) const { return packer_->Pack(task, record); }

bool KeptSortOrder::Before(int a, int b) const {
  const int c = std::memcmp(RecordOf(a), RecordOf(b), width_);
  return c != 0 ? c < 0 : a < b;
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
  // Never empty, so that every record's address is one to compare at.
  records_.assign(std::max<std::size_t>(taskCount * width_, 1), std::uint8_t{0});
  record_.assign(std::max<std::size_t>(width_, 1), std::uint8_t{0});
  state_.assign(taskCount, std::uint8_t{0});
  listedStamp_.assign(taskCount, 0);
  stamp_ = 0;
  rows_.assign(tasks.begin(), tasks.end());
  for (const int t : rows_) {
    if (!PackInto(t, RecordOf(t))) return false;
    state_[static_cast<std::size_t>(t)] = 1;
  }
  std::sort(rows_.begin(), rows_.end(), [this](int a, int b) { return Before(a, b); });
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
    if (!PackInto(t, record_.data())) return false;
    if (std::memcmp(record_.data(), RecordOf(t), width_) == 0) return true;
    std::memcpy(RecordOf(t), record_.data(), width_);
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
    std::uint8_t& state = state_[static_cast<std::size_t>(t)];
    if (state == 1) continue;
    if (state == 0 && !PackInto(t, RecordOf(t))) return false;
    fresh_.push_back(t);
  }
  std::sort(fresh_.begin(), fresh_.end(), [this](int a, int b) { return Before(a, b); });
  merged_.clear();
  merged_.reserve(tasks.size());
  auto next = fresh_.begin();
  for (const int t : rows_) {
    std::uint8_t& state = state_[static_cast<std::size_t>(t)];
    if (listedStamp_[static_cast<std::size_t>(t)] != stamp_) {
      state = 0;
      continue;
    }
    if (state != 1) continue;
    while (next != fresh_.end() && Before(*next, t)) merged_.push_back(*next++);
    merged_.push_back(t);
  }
  merged_.insert(merged_.end(), next, fresh_.end());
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
