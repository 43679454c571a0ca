#pragma once
// A task's schedule results as a reader between the iterations of a risk
// run must see them: from the time analysis' working data where the last
// iteration kept them there (TimeAnalysis::KeptRiskResults), else from the
// task's record. A reader that takes the results through this view reads no
// record older than the iteration, whichever way the analysis left them.
#include <cstddef>
#include <cstdint>

#include "model/records/task_record.h"
#include "scheduling/analysis/schedule_data.h"

namespace quel {

class TaskResultsView {
 public:
  // `kept`: the analysis' kept results, null when the records hold them.
  explicit TaskResultsView(const ScheduleData* kept = nullptr)
      : kept_(kept), keptCount_(kept != nullptr ? kept->tasks.size() : 0) {}

  bool IsKept() const { return kept_ != nullptr; }
  // `record` is the record of task `task`.
  std::int32_t Start(const CTask& record, int task) const {
    const ScheduleTask* k = Kept(task);
    return k != nullptr ? k->ScheduledStart : record.Start;
  }
  std::int32_t Finish(const CTask& record, int task) const {
    const ScheduleTask* k = Kept(task);
    return k != nullptr ? k->ScheduledFinish : record.Finish;
  }
  std::int32_t CalculatedDuration(const CTask& record, int task) const {
    const ScheduleTask* k = Kept(task);
    return k != nullptr ? k->CalculatedDuration : record.CalculatedDuration;
  }
  // An input, not a result, but a risk run on a plan copy may hold a
  // normal task's sampled duration in the working data alone
  // (TimeAnalysis::SetRiskIterationDuration).
  std::int32_t RemainingDuration(const CTask& record, int task) const {
    const ScheduleTask* k = Kept(task);
    return k != nullptr && record.TaskType == kTaskNormal ? k->RemainingDuration : record.RemainingDuration;
  }
  std::int32_t TotalFloat(const CTask& record, int task) const {
    const ScheduleTask* k = Kept(task);
    return k != nullptr ? k->TotalFloat : record.TotalFloat;
  }
  std::int32_t TotalStartFloat(const CTask& record, int task) const {
    const ScheduleTask* k = Kept(task);
    return k != nullptr ? k->TotalStartFloat : record.TotalStartFloat;
  }
  // 0, 1 critical, 2 very critical.
  std::int32_t Critical(const CTask& record, int task) const {
    const ScheduleTask* k = Kept(task);
    return k != nullptr ? std::int32_t{k->Critical} : std::int32_t{record.Critical};
  }

 private:
  const ScheduleTask* Kept(int task) const {
    return task >= 0 && static_cast<std::size_t>(task) < keptCount_ ? &kept_->tasks[static_cast<std::size_t>(task)]
                                                                  : nullptr;
  }

  const ScheduleData* kept_;
  std::size_t keptCount_;
};

}  // namespace quel
