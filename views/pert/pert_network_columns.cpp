// The two column passes of the PERT layout: earliest columns forward over
// the predecessor entries, latest columns backward over the successor
// entries, both as depth-first walks on an explicit stack so that long
// chains do not exhaust the call stack.
#include <algorithm>
#include <cstddef>

#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "views/pert/pert_network_layout.h"

namespace quel {
namespace {

constexpr int kNoChildColumn = 32000;

}  // namespace

// Visits the tasks in index order; from each, follows the entry at the
// current task's cursor to the task at its other end while that task has
// entries of its own left (and `descend` allows it), then processes the
// entry. A damaged network that loops stops descending once the stack holds
// two entries per task.
template <class Process, class Descend>
void PertNetworkLayout::Walk(bool successors, Process&& process, Descend&& descend) {
  const auto cursor = [this, successors](int task) -> int& {
    return successors ? At(task).successorCursor : At(task).predecessorCursor;
  };
  const auto entries = [this, successors](int task) {
    return successors ? BlockOf(task).successors : BlockOf(task).predecessors;
  };
  const std::size_t limit = 2 * values_.size() + 2;
  for (int task = 0; task < Count(); ++task) {
    if (cursor(task) >= entries(task)) continue;
    stack_.assign(1, task);
    while (!stack_.empty()) {
      const int current = stack_.back();
      if (cursor(current) >= entries(current)) {
        process(current, nullptr);  // all entries done
        stack_.pop_back();
        continue;
      }
      const CLink* link = Entry(current, cursor(current), successors);
      if (link != nullptr) {
        const int other = link->Task;
        if (other != current && cursor(other) < entries(other) && stack_.size() < limit &&
            descend(*link, other, Entry(other, cursor(other), successors))) {
          stack_.push_back(other);
          continue;
        }
        process(current, link);
      }
      ++cursor(current);
    }
  }
}

const CLink* PertNetworkLayout::Entry(int task, int i, bool successors) const {
  const Block& block = BlockOf(task);
  const CLink* link = records_.GetLink(block.first + (successors ? block.predecessors : 0) + i);
  return link->Task >= 0 && link->Task < Count() ? link : nullptr;
}

void PertNetworkLayout::AssignEarlyColumns() {
  const int shownStart = tasks_.shiftForHiddenTasks ? 1 : 0;
  for (int task = 0; task < Count(); ++task) {
    PertNetworkTask& v = At(task);
    v.start = v.earlyFinish = IsShown(task) ? shownStart : 0;
    v.predecessorCursor = v.successorCursor = 0;
  }
  // Into neither a hammock nor, from a child, a summary whose own children
  // come next: those entries use the values as they stand.
  const auto descend = [this](const CLink& link, int other, const CLink* next) {
    const int type = TypeOf(other);
    if (type == kTaskHammock) return false;
    return !(type == kTaskSummary && next != nullptr && next->Kind == kLinkChildEntry &&
             link.Kind == kLinkParentEntry);
  };
  const auto process = [this](int task, const CLink* link) {
    PertNetworkTask& v = At(task);
    if (link == nullptr) {
      if (BlockOf(task).predecessors == 0) return;
      if (TypeOf(task) == kTaskSummary) v.start = SummaryStartFromChildren(task);
      v.earlyFinish = std::max(v.earlyFinish, v.start);
      return;
    }
    const PertNetworkTask& p = At(link->Task);
    if (!IsShown(task)) {
      v.start = p.start;
      v.earlyFinish = p.earlyFinish;
      return;
    }
    const int lag = link->Lag != 0 ? 1 : 0;
    switch (link->Kind) {
      case kLinkStartToStart:
      case kLinkParentEntry: v.start = std::max(v.start, p.start + lag); break;
      case kLinkStartToFinish: v.earlyFinish = std::max(v.earlyFinish, p.start); break;
      case kLinkFinishToStart: v.start = std::max(v.start, p.earlyFinish + 1); break;
      case kLinkFinishToFinish:
      case kLinkChildEntry: v.earlyFinish = std::max(v.earlyFinish, p.earlyFinish + lag); break;
      default: break;
    }
  };
  Walk(false, process, descend);

  int lastFinish = -1;
  for (const PertNetworkTask& v : values_) lastFinish = std::max(lastFinish, v.earlyFinish);
  columnCount_ = lastFinish + 1;
  for (int task = 0; task < Count(); ++task) {
    PertNetworkTask& v = At(task);
    v.width = v.earlyFinish - v.start + 1;
    if (IsShown(task) && TypeOf(task) != kTaskSummary) v.width = 1;
    v.height = IsShown(task) ? 1 : kPertHiddenTask;
  }
}

void PertNetworkLayout::AssignLateColumns() {
  for (PertNetworkTask& v : values_) {
    v.lateStart = v.lateFinish = columnCount_ - 1;
    v.successorCursor = 0;
  }
  const auto descend = [this](const CLink& link, int other, const CLink* next) {
    const int type = TypeOf(other);
    if (type == kTaskHammock) return false;
    return !(type == kTaskSummary && next != nullptr && next->Kind == kLinkParentEntry &&
             link.Kind == kLinkChildEntry);
  };
  const auto process = [this](int task, const CLink* link) {
    PertNetworkTask& v = At(task);
    if (link == nullptr) {
      v.lateStart = std::min(v.lateStart, v.lateFinish);
      return;
    }
    const PertNetworkTask& s = At(link->Task);
    if (!IsShown(task)) {
      v.lateStart = s.lateStart;
      v.lateFinish = s.lateFinish;
      return;
    }
    const int lag = link->Lag != 0 ? 1 : 0;
    switch (link->Kind) {
      case kLinkStartToStart:
      case kLinkParentEntry: v.lateStart = std::min(v.lateStart, s.lateStart - lag); break;
      case kLinkStartToFinish: v.lateStart = std::min(v.lateStart, s.lateFinish); break;
      case kLinkFinishToStart: v.lateFinish = std::min(v.lateFinish, s.lateStart - 1); break;
      case kLinkFinishToFinish:
      case kLinkChildEntry: v.lateFinish = std::min(v.lateFinish, s.lateFinish - lag); break;
      default: break;
    }
  };
  Walk(true, process, descend);
  for (PertNetworkTask& v : values_) v.columnFloat = v.lateFinish - v.earlyFinish;
}

int PertNetworkLayout::SummaryStartFromChildren(int summary) const {
  int start = kNoChildColumn;
  bool anyChild = false;
  for (int i = 0; i < BlockOf(summary).successors; ++i) {
    const CLink* link = Entry(summary, i, true);
    if (link == nullptr || link->Kind != kLinkParentEntry) continue;
    anyChild = true;
    start = std::min(start, Task(link->Task).start);
  }
  // Without sub-tasks the rule would push the summary far right of any grid.
  return anyChild ? start : Task(summary).start;
}

}  // namespace quel
