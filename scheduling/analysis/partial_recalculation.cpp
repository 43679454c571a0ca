#include "scheduling/analysis/partial_recalculation.h"

#include <algorithm>
#include <bit>

#include "scheduling/analysis/schedule_calculation.h"
#include "scheduling/analysis/schedule_data.h"
#include "scheduling/analysis/schedule_data_io.h"
#include "scheduling/analysis/time_analysis.h"
#include "model/records/plan_records.h"

namespace quel {

std::int32_t PartialRecalculation::EndOf(const ScheduleData& data, int task) {
  const ScheduleTask& record = data.tasks[static_cast<std::size_t>(task)];
  return record.SchedType == kTaskStartMilestone ? record.ScheduledStart : record.ScheduledFinish;
}

void PartialRecalculation::ScanEnds(const ScheduleData& data) {
  projectEnd_ = 0;
  latestFinish_ = 0;
  for (int t = 0; t < data.TaskCount(); ++t) {
    projectEnd_ = std::max(projectEnd_, EndOf(data, t));
    latestFinish_ = std::max(latestFinish_, data.tasks[static_cast<std::size_t>(t)].ScheduledFinish);
  }
}

bool PartialRecalculation::Prepare(const ScheduleData& data) {
  prepared_ = true;
  supported_ = false;
  const PassOrder& order = data.order;
  if (!order.current || order.walked || order.hasMonitors || !order.summaries.empty() || !order.hammocks.empty() ||
      order.floatLoops != 0 || data.LoopLinks != 0)
    return false;
  const std::size_t count = data.tasks.size();
  for (std::size_t t = 0; t < count; ++t) {
    const ScheduleTask& task = data.tasks[t];
    if (task.TaskType == kTaskSummary || task.TaskType == kTaskHammock || task.TaskType == kTaskMonitor ||
        task.Constraint == kConstraintAsLateAsPossible)
      return false;
  }
  firstStep_.assign(count, -1);
  lastStep_.assign(count, -1);
  // Each task's steps follow one another, its leave step last.
  int open = -1;
  for (std::size_t i = 0; i < order.forward.size(); ++i) {
    const PassStep& step = order.forward[i];
    const std::size_t t = static_cast<std::size_t>(step.task);
    if (step.what < kStepLeave) return false;
    if (step.task != open) {
      if (open >= 0 || firstStep_[t] >= 0) return false;
      firstStep_[t] = static_cast<std::int32_t>(i);
      open = step.task;
    }
    if (step.what == kStepLeave) {
      lastStep_[t] = static_cast<std::int32_t>(i);
      open = -1;
    }
  }
  if (open >= 0) return false;
  taskAtStep_.assign(order.forward.size(), -1);
  for (std::size_t t = 0; t < count; ++t)
    if (firstStep_[t] >= 0) taskAtStep_[static_cast<std::size_t>(firstStep_[t])] = static_cast<std::int32_t>(t);
  queuedBits_.assign(order.forward.size() / 64 + 1, 0);
  queuedCount_ = 0;
  queuedStamp_.assign(count, 0);
  touchedStamp_.assign(count, 0);
  movedStamp_.assign(count, 0);
  stamp_ = 0;
  floatsState_.assign(count, 0);
  lateMark_.assign(count, 0);
  walkMark_.assign(count, 0);
  lateStamp_ = 0;
  waiting_.clear();
  unstored_.clear();
  unstoredMark_.assign(count, 0);
  ScanEnds(data);
  FindEndClasses(data);
  supported_ = true;
  return true;
}

void PartialRecalculation::Push(int task) {
  std::uint32_t& queued = queuedStamp_[static_cast<std::size_t>(task)];
  if (queued == stamp_) return;
  queued = stamp_;
  if (byBits_) {
    const std::size_t position = static_cast<std::size_t>(firstStep_[static_cast<std::size_t>(task)]);
    queuedBits_[position >> 6] |= std::uint64_t{1} << (position & 63);
    queuedFrom_ = std::min(queuedFrom_, position >> 6);
    ++queuedCount_;
    return;
  }
  if (firstStep_[static_cast<std::size_t>(task)] < 0) ++unplacedQueued_;
  heap_.push_back(task);
  std::push_heap(heap_.begin(), heap_.end(), [this](int a, int b) {
    return firstStep_[static_cast<std::size_t>(a)] > firstStep_[static_cast<std::size_t>(b)];
  });
}

int PartialRecalculation::Pop() {
  if (byBits_) {
    // The lowest position queued, as the heap gives it (positions are
    // each task's own).
    while (queuedBits_[queuedFrom_] == 0) ++queuedFrom_;
    std::uint64_t& word = queuedBits_[queuedFrom_];
    const std::size_t position = queuedFrom_ * 64 + static_cast<std::size_t>(std::countr_zero(word));
    word &= word - 1;
    --queuedCount_;
    return taskAtStep_[position];
  }
  std::pop_heap(heap_.begin(), heap_.end(), [this](int a, int b) {
    return firstStep_[static_cast<std::size_t>(a)] > firstStep_[static_cast<std::size_t>(b)];
  });
  const int task = heap_.back();
  heap_.pop_back();
  // Those without a position come first, in the heap's order among
  // themselves; the rest have positions of their own, which the bits
  // give in the same order.
  if (firstStep_[static_cast<std::size_t>(task)] < 0 && --unplacedQueued_ == 0) {
    byBits_ = true;
    for (const int t : heap_) {
      const std::size_t position = static_cast<std::size_t>(firstStep_[static_cast<std::size_t>(t)]);
      queuedBits_[position >> 6] |= std::uint64_t{1} << (position & 63);
      queuedFrom_ = std::min(queuedFrom_, position >> 6);
      ++queuedCount_;
    }
    heap_.clear();
  }
  return task;
}

void PartialRecalculation::Touch(int task) {
  std::uint32_t& touched = touchedStamp_[static_cast<std::size_t>(task)];
  if (touched == stamp_) return;
  touched = stamp_;
  touched_->push_back(task);
}

bool PartialRecalculation::Reforward(ScheduleCalculation& calculation, ScheduleData& data, int x) {
  ScheduleTask& task = data.tasks[static_cast<std::size_t>(x)];
  const ScheduleTask was = task;
  // The set-up pass gives the dates the links then raise; it also resets
  // the late dates, which the forward pass does not read.
  task.NudgeBound = data.rare[static_cast<std::size_t>(x)].NudgeDate;
  calculation.SetUpInitialDates(task);
  data.linkFloatsComputed = false;
  const std::int32_t first = firstStep_[static_cast<std::size_t>(x)];
  if (first >= 0) {
    const std::int32_t last = lastStep_[static_cast<std::size_t>(x)];
    for (std::int32_t i = first; i <= last; ++i) {
      const PassStep& step = data.order.forward[static_cast<std::size_t>(i)];
      if (step.what >= 0) {
        calculation.ApplyForwardLink(x, step.what);
      } else {
        calculation.ComputeForwardDates(x);
      }
    }
  }
  task.LateStart = was.LateStart;
  task.LateFinish = was.LateFinish;
  return task.EarlyStart != was.EarlyStart || task.EarlyFinish != was.EarlyFinish ||
         task.ScheduledStart != was.ScheduledStart || task.ScheduledFinish != was.ScheduledFinish ||
         task.NudgeBound != was.NudgeBound;
}

bool PartialRecalculation::Run(ScheduleData& data, const CalendarSetTable& sets, const ScheduleSettings& settings,
                               std::span<const int> nudged, std::span<const std::uint32_t> floatsLater,
                               std::vector<int>& touched, std::vector<int>& moved) {
  touched.clear();
  moved.clear();
  if (!Supports(data)) return false;
  if (floatsLater.size() != data.tasks.size()) floatsLater = {};
  touched_ = &touched;
  NextStamp();
  ScheduleCalculation calculation(data, sets, settings);
  calculation.setUpRan_ = true;
  calculation.floatsAsked_ = true;
  calculation.TakeDeferred();
  if (!anchorsNoted_) {
    // The prepared late dates were worked for the end as it still stands.
    anchorsNoted_ = true;
    for (std::size_t t = 0; t < endClass_.size(); ++t)
      if (endClass_[t] >= 0) NoteWalked(calculation, data, static_cast<int>(t));
  }

  heap_.clear();
  // Tasks placed by the set-up alone have no position: the heap takes
  // them first.
  byBits_ = std::all_of(nudged.begin(), nudged.end(),
                        [this](int t) { return firstStep_[static_cast<std::size_t>(t)] >= 0; });
  queuedFrom_ = queuedBits_.size();
  queuedCount_ = 0;
  unplacedQueued_ = 0;
  for (const int t : nudged) {
    Touch(t);
    Push(t);
  }
  std::int32_t raisedEnd = 0;
  std::int32_t raisedFinish = 0;
  bool lowered = false;
  bool alwaysCritical = false;
  while (Queued()) {
    const int x = Pop();
    const std::int32_t end = EndOf(data, x);
    const std::int32_t finish = data.tasks[static_cast<std::size_t>(x)].ScheduledFinish;
    if (!Reforward(calculation, data, x)) continue;
    moved.push_back(x);
    movedStamp_[static_cast<std::size_t>(x)] = stamp_;
    const ScheduleTask& task = data.tasks[static_cast<std::size_t>(x)];
    raisedEnd = std::max(raisedEnd, EndOf(data, x));
    raisedFinish = std::max(raisedFinish, task.ScheduledFinish);
    if ((end == projectEnd_ && EndOf(data, x) < end) || (finish == latestFinish_ && task.ScheduledFinish < finish))
      lowered = true;
    if (task.Has(kTaskAlwaysCritical)) alwaysCritical = true;
    for (int i = 0; i < data.Fixed(task).SuccessorCount; ++i) {
      const ScheduleLink& link =
          data.links[static_cast<std::size_t>(data.Fixed(task).FirstLink + data.Fixed(task).PredecessorCount + i)];
      if (link.Active && firstStep_[static_cast<std::size_t>(link.Task)] >= 0) Push(link.Task);
    }
  }

  const std::int32_t endBefore = projectEnd_;
  if (lowered) {
    ScanEnds(data);
  } else {
    projectEnd_ = std::max(projectEnd_, raisedEnd);
    latestFinish_ = std::max(latestFinish_, raisedFinish);
  }
  calculation.projectEnd_ = projectEnd_;
  calculation.projectEndFixed_ = true;
  TouchMovedAndPredecessors(data, moved);
  if (projectEnd_ != endBefore || alwaysCritical) {
    // The late dates hang on the project end (or on the scheduled dates of
    // a task always critical): they are worked again for the touched
    // tasks, those the caller reads now and every task they hang on, the
    // floats where they read moved dates or are read next; the rest wait.
    NewLateSet();
    for (const int t : touched) MarkLate(t);
    StepReadTasks(calculation, data, floatsLater);
    ResolveLateDates(calculation, data, false);
    for (std::size_t i = 0; i < lateTasks_.size(); ++i) {
      const int t = lateTasks_[i];
      const std::size_t k = static_cast<std::size_t>(t);
      floatsState_[k] &= static_cast<std::uint8_t>(~kLateWait);
      if (touchedStamp_[k] == stamp_ || ReadNow(floatsLater, k)) {
        FloatsNow(calculation, data, t);
      } else {
        Wait(t, kFloatsWait);
      }
      Touch(t);
    }
    for (int t = 0; t < data.TaskCount(); ++t)
      if (lateMark_[static_cast<std::size_t>(t)] != lateStamp_) Wait(t, kFloatsWait | kLateWait);
  } else {
    // The late dates stay (where they wait, they are worked out now for
    // the tasks whose floats are); a task's floats read its own dates and
    // its successors' scheduled dates.
    if (!waiting_.empty()) CompleteLateDates(calculation, data, touched, [this](int t) { Touch(t); });
    for (const int t : touched) FloatsNow(calculation, data, t);
    // Floats that waited, of tasks the caller reads now.
    if (!waiting_.empty()) CompleteWaiting(calculation, data, floatsLater, [this](int t) { Touch(t); });
  }
  data.PlanFinish = std::max(projectEnd_, latestFinish_);
  // The nudged tasks not moved by the pass: their records hold the dates
  // the caller tried.
  for (const int t : nudged) {
    std::uint32_t& mark = movedStamp_[static_cast<std::size_t>(t)];
    if (mark == stamp_) continue;
    mark = stamp_;
    moved.push_back(t);
  }
  touched_ = nullptr;
  return true;
}

void PartialRecalculation::TouchMovedAndPredecessors(const ScheduleData& data, std::span<const int> moved) {
  // Their successor limits read the moved dates.
  for (const int x : moved) {
    Touch(x);
    limitsKept_[static_cast<std::size_t>(x)] = 0;
    const ScheduleTask& task = data.tasks[static_cast<std::size_t>(x)];
    for (int i = 0; i < data.Fixed(task).PredecessorCount; ++i) {
      const int predecessor = data.links[static_cast<std::size_t>(data.Fixed(task).FirstLink + i)].Task;
      Touch(predecessor);
      limitsKept_[static_cast<std::size_t>(predecessor)] = 0;
    }
  }
}

void PartialRecalculation::Wait(int task, std::uint8_t what) {
  std::uint8_t& state = floatsState_[static_cast<std::size_t>(task)];
  state |= what;
  if ((state & kFloatsListed) == 0) {
    state |= kFloatsListed;
    waiting_.push_back(task);
  }
}

void PartialRecalculation::NextStamp() {
  if (++stamp_ == 0) {
    std::fill(queuedStamp_.begin(), queuedStamp_.end(), 0U);
    std::fill(touchedStamp_.begin(), touchedStamp_.end(), 0U);
    std::fill(movedStamp_.begin(), movedStamp_.end(), 0U);
    stamp_ = 1;
  }
}

void PartialRecalculation::NewLateSet() {
  lateTasks_.clear();
  if (++lateStamp_ == 0) {
    std::fill(lateMark_.begin(), lateMark_.end(), 0U);
    std::fill(walkMark_.begin(), walkMark_.end(), 0U);
    lateStamp_ = 1;
  }
}

void PartialRecalculation::MarkLate(int task) {
  std::uint32_t& mark = lateMark_[static_cast<std::size_t>(task)];
  if (mark == lateStamp_) return;
  mark = lateStamp_;
  lateTasks_.push_back(task);
}

void PartialRecalculation::ResolveLateDates(ScheduleCalculation& calculation, ScheduleData& data, bool waitingOnly) {
  // A walked task's late dates read its successors': those are worked too
  // (where they wait, with `waitingOnly`; the others are current). A task
  // that follows the end reads none.
  walkCount_ = 0;
  for (std::size_t i = 0; i < lateTasks_.size(); ++i) {
    const int x = lateTasks_[i];
    if (StepLateDates(calculation, data, x)) continue;
    walkMark_[static_cast<std::size_t>(x)] = lateStamp_;
    ++walkCount_;
    const ScheduleTask& task = data.tasks[static_cast<std::size_t>(x)];
    for (int s = 0; s < data.Fixed(task).SuccessorCount; ++s) {
      const int successor =
          data.links[static_cast<std::size_t>(data.Fixed(task).FirstLink + data.Fixed(task).PredecessorCount + s)].Task;
      if (!waitingOnly || (floatsState_[static_cast<std::size_t>(successor)] & kLateWait) != 0) MarkLate(successor);
    }
  }
  if (walkCount_ == 0) return;
  if (walkCount_ == data.tasks.size()) {
    calculation.floatsAsked_ = false;
    calculation.BackwardPass(false, data.order.backward);
  } else {
    WorkLateDates(calculation, data);
  }
  for (const int t : lateTasks_)
    if (walkMark_[static_cast<std::size_t>(t)] == lateStamp_) NoteWalked(calculation, data, t);
}

void PartialRecalculation::WorkLateDates(ScheduleCalculation& calculation, ScheduleData& data) {
  // The backward pass over the marked tasks alone: their successors are
  // marked or current, and the order puts successors first.
  for (const int t : lateTasks_) {
    if (walkMark_[static_cast<std::size_t>(t)] != lateStamp_) continue;
    ScheduleTask& task = data.tasks[static_cast<std::size_t>(t)];
    task.EngineFlags &= static_cast<std::uint8_t>(~(kTaskHasStartSuccessors | kTaskHasFinishSuccessors));
    calculation.SetInitialLateDates(task);
  }
  for (const PassStep& step : data.order.backward) {
    if (walkMark_[static_cast<std::size_t>(step.task)] != lateStamp_) continue;
    if (step.what >= 0) {
      const ScheduleLink& link = data.links[static_cast<std::size_t>(step.what)];
      data.linkFloats[static_cast<std::size_t>(step.what)] = 0;
      if (data.tasks[static_cast<std::size_t>(link.Task)].TaskType != kTaskHammock)
        calculation.ApplyBackwardLink(step.task, link, false);
    } else if (step.what == kStepLeave) {
      calculation.ComputeBackwardDates(data.tasks[static_cast<std::size_t>(step.task)]);
    } else {
      calculation.PassLoopStep(step);
    }
  }
}

template <typename Note>
void PartialRecalculation::CompleteLateDates(ScheduleCalculation& calculation, ScheduleData& data,
                                             std::span<const int> asked, Note note) {
  NewLateSet();
  for (const int t : asked)
    if ((floatsState_[static_cast<std::size_t>(t)] & kLateWait) != 0) MarkLate(t);
  if (lateTasks_.empty()) return;
  ResolveLateDates(calculation, data, true);
  for (const int t : lateTasks_) {
    floatsState_[static_cast<std::size_t>(t)] &= static_cast<std::uint8_t>(~kLateWait);
    note(t);
  }
}

template <typename Note>
void PartialRecalculation::CompleteWaiting(ScheduleCalculation& calculation, ScheduleData& data,
                                           std::span<const std::uint32_t> floatsLater, Note note) {
  FindAskedWaiting(floatsLater);
  // Nothing asked: nothing changes (the list may name tasks no longer
  // waiting, which it is rid of when something was asked).
  if (asked_.empty()) return;
  // Their late dates first, where those wait too.
  CompleteLateDates(calculation, data, asked_, note);
  for (const int t : asked_) {
    FloatsNow(calculation, data, t);
    note(t);
  }
  waiting_.clear();
  for (std::size_t t = 0; t < floatsState_.size(); ++t) {
    std::uint8_t& state = floatsState_[t];
    if ((state & (kFloatsWait | kLateWait)) != 0) {
      waiting_.push_back(static_cast<std::int32_t>(t));
    } else {
      state = 0;
    }
  }
}

void PartialRecalculation::FindAskedWaiting(std::span<const std::uint32_t> floatsLater) {
  // The waiting tasks whose entries ask for their floats now, in task
  // order. The states and entries are read front to back in blocks, each
  // looked at one by one only when some task in it is asked: most cycles
  // ask for none.
  asked_.clear();
  const std::size_t count = floatsState_.size();
  const std::uint8_t* state = floatsState_.data();
  const std::uint32_t* later = floatsLater.empty() ? nullptr : floatsLater.data();
  constexpr std::size_t kBlock = 64;
  for (std::size_t from = 0; from < count; from += kBlock) {
    const std::size_t to = std::min(count, from + kBlock);
    // Or-ed as words, which the compiler does several tasks at a time.
    std::uint32_t any = 0;
    if (later == nullptr) {
      for (std::size_t t = from; t < to; ++t) any |= state[t] & kFloatsWait;
    } else {
      for (std::size_t t = from; t < to; ++t) {
        const std::uint32_t readNow =
            static_cast<std::uint32_t>(later[t] == 0) | static_cast<std::uint32_t>(later[t] == kStoredLater);
        any |= (state[t] & kFloatsWait) & readNow;
      }
    }
    if (any == 0) continue;
    for (std::size_t t = from; t < to; ++t)
      if ((state[t] & kFloatsWait) != 0 && ReadNow(floatsLater, t)) asked_.push_back(static_cast<std::int32_t>(t));
  }
}

void PartialRecalculation::CompleteFloats(ScheduleData& data, const CalendarSetTable& sets,
                                          const ScheduleSettings& settings,
                                          std::span<const std::uint32_t> floatsLater, std::vector<int>& done) {
  done.clear();
  if (!prepared_ || waiting_.empty()) return;
  if (floatsLater.size() != data.tasks.size()) floatsLater = {};
  ScheduleCalculation calculation(data, sets, settings);
  calculation.setUpRan_ = true;
  calculation.floatsAsked_ = true;
  calculation.TakeDeferred();
  calculation.projectEnd_ = projectEnd_;
  calculation.projectEndFixed_ = true;
  NextStamp();
  touched_ = &done;
  CompleteWaiting(calculation, data, floatsLater, [this](int t) { Touch(t); });
  touched_ = nullptr;
}

void PartialRecalculation::StoreRunResults(ScheduleData& data, PlanRecords& records, std::span<const int> nudged,
                                           std::span<const std::uint32_t> floatsLater,
                                           std::span<const int> touched) {
  if (floatsLater.size() != data.tasks.size()) floatsLater = {};
  // Every task touched (the late dates moved) and none kept back: every
  // record whose results differ from what it held is written in one pass,
  // and the nudged ones whatever they hold. (Only then is the table
  // searched for a kStoredLater entry: otherwise the walk below writes
  // what the store of the touched ones would.)
  if (touched.size() == data.tasks.size() &&
      (floatsLater.empty() || std::find(floatsLater.begin(), floatsLater.end(), kStoredLater) == floatsLater.end())) {
    StoreTaskResults(data, records);
    StoreTaskResultsOf(data, records, nudged);
    return;
  }
  // The nudged ones hold the dates the leveller tried; the records of the
  // others hold what was last stored. Of a task whose dates stayed only
  // late dates and floats can differ.
  StoreTaskResultsOf(data, records, nudged);
  if (floatsLater.empty()) {
    StoreChangedTaskResultsOf(data, records, touched);
    return;
  }
  for (const int t : touched) StoreOrKeep(data, records, floatsLater, t, movedStamp_[static_cast<std::size_t>(t)] != stamp_);
}

void PartialRecalculation::StoreOrKeep(ScheduleData& data, PlanRecords& records,
                                       std::span<const std::uint32_t> floatsLater, int task, bool datesStayed) {
  const std::size_t k = static_cast<std::size_t>(task);
  if (datesStayed && !floatsLater.empty() && floatsLater[k] == kStoredLater) {
    if (unstoredMark_[k] == 0) {
      unstoredMark_[k] = 1;
      unstored_.push_back(task);
    }
    return;
  }
  const std::span<const int> one(&task, 1);
  StoreChangedTaskResultsOf(data, records, one);
}

void PartialRecalculation::StoreWaitingResults(ScheduleData& data, PlanRecords& records,
                                               std::span<const std::uint32_t> floatsLater, std::span<const int> done) {
  if (floatsLater.size() != data.tasks.size()) floatsLater = {};
  // The tasks whose floats were just completed; their dates stayed.
  for (const int t : done) StoreOrKeep(data, records, floatsLater, t, true);
  if (!prepared_ || !floatsLater.empty()) return;
  for (const std::int32_t t : unstored_) {
    const std::size_t k = static_cast<std::size_t>(t);
    unstoredMark_[k] = 0;
    const std::span<const int> one(&t, 1);
    StoreChangedTaskResultsOf(data, records, one);
  }
  unstored_.clear();
}

bool TimeAnalysis::RecalculateNudgedTasks(std::span<const int> tasks, std::span<const std::uint32_t> floatsLater) {
  recalculated_.clear();
  recalculatedDates_.clear();
  if (fullCalculation_ == 0 || !(settings_ == fullSettings_) || data_.TaskCount() != records_.GetTaskCount() ||
      data_.LinkCount() != records_.GetLinkCount())
    return false;
  for (const int t : tasks)
    if (!records_.IsTaskIndex(t)) return false;
  if (partialPrepared_ != fullCalculation_) {
    partial_.Invalidate();
    partialPrepared_ = fullCalculation_;
  }
  if (!partial_.Supports(data_)) return false;
  std::vector<RareTaskFields>& rare = data_.rare.Edit();
  for (const int t : tasks) rare[static_cast<std::size_t>(t)].NudgeDate = records_.GetTask(t)->NudgeDate;
  partial_.Run(data_, sets_, settings_, tasks, floatsLater, recalculated_, recalculatedDates_);
  partial_.StoreRunResults(data_, records_, tasks, floatsLater, recalculated_);
  return true;
}

void TimeAnalysis::CompleteDeferredFloats(std::span<const std::uint32_t> floatsLater) {
  recalculated_.clear();
  recalculatedDates_.clear();
  // A full calculation since worked every float out.
  if (partialPrepared_ != fullCalculation_) {
    partial_.Invalidate();
    partialPrepared_ = fullCalculation_;
    return;
  }
  partial_.CompleteFloats(data_, sets_, settings_, floatsLater, recalculated_);
  partial_.StoreWaitingResults(data_, records_, floatsLater, recalculated_);
}

}  // namespace quel
