#pragma once
// A copy of the plan on which a worker thread schedules risk iterations
// beside the document: made from the plan's own native stream in memory, it
// has its own application context (messages and the last edit error land
// there), calendars, time analysis and sample applier, so an iteration on it
// touches nothing another thread reads. What never changes during a run
// it reads from the plan instead: the risk inputs (the run's risks and
// their prepared inputs, through its applier), so the stream leaves their
// records out and the copy's own risk list is empty, its records keeping
// the plan's risk indexes. The copy is never saved and never shown; the run
// reads each iteration's schedule from it once the worker is done with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/risk/risk_run_services.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/run/monte_carlo_state.h"
#include "risk/sampling/apply_samples.h"

namespace quel {

// The plan as the copies are made from it: its native stream, held in
// memory (never written to disk, so without the plan's password), without
// the records of its risk inputs, which the copies read from the plan, and
// without its task records, which are kept aside as they are (lent by the
// plan, or copied; with a copy of the links their blocks name): every copy
// reads those in place and holds its own copy only of the chunks of them
// it writes. Read-only once stored, so every copy reads the one stream;
// the records kept aside stay while a copy reads them.
struct RiskWorkerStream {
  std::string bytes;
  std::shared_ptr<const PlanRecords> tasks;

  // The plan could not be stored.
  bool Empty() const { return bytes.empty() || !tasks; }
  // The bytes of the stream and of the records kept aside.
  std::uint64_t Size() const {
    if (!tasks) return bytes.size();
    return bytes.size() + static_cast<std::uint64_t>(tasks->GetTaskCount()) * sizeof(CTask) +
           static_cast<std::uint64_t>(tasks->GetLinkCount()) * sizeof(CLink);
  }
};
// The plan's own task records, lent to a stream for the copies instead of
// copied: the plan goes on reading them where they lie and writes those it
// writes in copies of their chunks (PlanRecords::LendTasksTo), which the
// copies never see. TakeBack, once nothing made from the stream is left,
// puts them back where they lay, with what the plan wrote meanwhile.
class LentPlanTasks {
 public:
  LentPlanTasks() = default;
  LentPlanTasks(const LentPlanTasks&) = delete;
  LentPlanTasks& operator=(const LentPlanTasks&) = delete;
  // Takes them back if it can; otherwise the plan goes on writing copies.
  ~LentPlanTasks() { TakeBack(); }

  bool Lent() const { return holder_ != nullptr; }
  // True when the plan holds its own records again (or never lent them);
  // false, and nothing done, while a stream or a copy still reads them.
  bool TakeBack();

 private:
  friend RiskWorkerStream StorePlanForRiskWorkers(CBrenmoDoc& plan, LentPlanTasks* lend);
  PlanRecords* plan_ = nullptr;
  std::shared_ptr<PlanRecords> holder_;
};
// With `lend` the plan's task records are lent to the stream where the
// plan can lend them (not while it has them lent elsewhere), and copied
// otherwise.
RiskWorkerStream StorePlanForRiskWorkers(CBrenmoDoc& plan, LentPlanTasks* lend = nullptr);

// What a copy takes from the plan beyond its stream: the run's values that
// are not part of the file. Read on the plan's own thread, so that copies
// may load while that thread goes on with the run.
struct RiskWorkerPlanValues {
  RiskRunState state;
  bool modified = false;
};
RiskWorkerPlanValues ReadRiskWorkerPlanValues(const CBrenmoDoc& plan);

class RiskWorkerPlan {
 public:
  // Loads the copy from `stream` and readies it for the run; null when the
  // stream does not load, or when `stop` (asked between the parts of the
  // stream and between blocks of records) says the run no longer wants it.
  // Touches nothing but the copy, so any thread may make one. The copy's
  // applier is not yet prepared (PrepareRun with the document's risks and
  // their prepared inputs).
  static std::unique_ptr<RiskWorkerPlan> Make(const RiskWorkerStream& stream, const RiskWorkerPlanValues& values,
                                              std::function<bool()> stop = {});
  static std::unique_ptr<RiskWorkerPlan> Make(const CBrenmoDoc& plan, const RiskWorkerStream& stream) {
    return Make(stream, ReadRiskWorkerPlanValues(plan));
  }
  // Make without the run's values, for a copy loaded before they are
  // known: TakeRunValues gives them before the copy is readied.
  static std::unique_ptr<RiskWorkerPlan> MakeAwaitingValues(const RiskWorkerStream& stream,
                                                            std::function<bool()> stop = {});
  // The run's values that are not part of the file.
  void TakeRunValues(const RiskWorkerPlanValues& values);
  RiskWorkerPlan(const RiskWorkerPlan&) = delete;
  RiskWorkerPlan& operator=(const RiskWorkerPlan&) = delete;
  ~RiskWorkerPlan();

  CBrenmoDoc& Plan() { return *plan_; }
  RiskSampleApplier& Applier() { return *applier_; }
  // The copy as the results file and the accumulation read it.
  DocumentRiskRunServices& Services() { return *services_; }

 private:
  RiskWorkerPlan() = default;

  ApplicationContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::unique_ptr<DocumentRiskRunServices> services_;
  std::unique_ptr<RiskSampleApplier> applier_;
};

}  // namespace quel
