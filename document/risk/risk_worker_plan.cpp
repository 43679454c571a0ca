#include "document/risk/risk_worker_plan.h"

#include <memory>
#include <utility>
#include <vector>

#include "document/files/native/plan_file_parts.h"
#include "platform/archive.h"
#include "risk/run/monte_carlo_state.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

bool LentPlanTasks::TakeBack() {
  if (!holder_) return true;
  // Held here, and by the plan's table while it still reads a chunk of
  // them: anyone else still reads them.
  const long holders = 1 + (plan_->GetSharedTaskChunkCount() > 0 ? 1 : 0);
  if (holder_.use_count() > holders || !plan_->TakeBackTasksFrom(*holder_)) return false;
  holder_.reset();
  plan_ = nullptr;
  return true;
}

RiskWorkerStream StorePlanForRiskWorkers(CBrenmoDoc& plan, LentPlanTasks* lend) {
  // The stream stays in memory: a copy that asked for the password would
  // stop a headless worker, so it is stored without one.
  // The password goes back however the store ends: a plan left without it
  // would lose its protection at the next save.
  struct PasswordAside {
    std::string& password;
    std::string kept;
    explicit PasswordAside(std::string& p) : password(p), kept(std::exchange(p, std::string())) {}
    PasswordAside(const PasswordAside&) = delete;
    PasswordAside& operator=(const PasswordAside&) = delete;
    ~PasswordAside() { password = std::move(kept); }
  } aside(plan.GetFileCompanion().values.password);
  // The copies read the risk inputs from the plan itself (the run's risks
  // and their prepared inputs): their records, much of the stream, stay out.
  // The task records go aside as they are: lent where the caller takes
  // them back, else copied.
  auto kept = std::make_shared<PlanRecords>();
  const bool lending = lend != nullptr && !lend->Lent();
  std::string bytes;
  {
    struct LeftOut {
      PlanFileCompanion& file;
      LeftOut(PlanFileCompanion& f, const std::shared_ptr<PlanRecords>& tasks, bool lent) : file(f) {
        file.riskRecordsLeftOut = true;
        file.tasksStoredAside = tasks.get();
        if (lent) file.tasksStoredAsideKeep = tasks;
      }
      LeftOut(const LeftOut&) = delete;
      LeftOut& operator=(const LeftOut&) = delete;
      ~LeftOut() {
        file.riskRecordsLeftOut = false;
        file.tasksStoredAside = nullptr;
        file.tasksStoredAsideKeep = nullptr;
      }
    } leftOut(plan.GetFileCompanion(), kept, lending);
    CArchive archive = CArchive::ForStoring();
    archive.SetContext(&plan.Context());
    try {
      if (plan.StorePlan(archive)) bytes = archive.TakeBuffer();
    } catch (const CArchiveException&) {
      bytes.clear();
    }
  }
  // Lent (the plan could have them lent elsewhere already, and then they
  // were copied): the caller's to take back, also when the store failed
  // after the loan.
  if (lending && plan.GetRecords().HasTasksLentTo(*kept)) {
    lend->plan_ = &plan.GetRecords();
    lend->holder_ = kept;
  }
  if (bytes.empty()) {
    kept.reset();
    if (lending) lend->TakeBack();
    return {};
  }
  RiskWorkerStream stream;
  stream.bytes = std::move(bytes);
  stream.tasks = std::move(kept);
  return stream;
}

RiskWorkerPlanValues ReadRiskWorkerPlanValues(const CBrenmoDoc& plan) {
  RiskWorkerPlanValues values;
  values.state = plan.GetRiskRunState();
  values.state.m_arrRiskRunErrors.clear();
  values.state.inputErrors.clear();
  values.modified = plan.IsModified();
  return values;
}

std::unique_ptr<RiskWorkerPlan> RiskWorkerPlan::Make(const RiskWorkerStream& stream, const RiskWorkerPlanValues& values,
                                                     std::function<bool()> stop) {
  std::unique_ptr<RiskWorkerPlan> worker = MakeAwaitingValues(stream, std::move(stop));
  if (worker != nullptr) worker->TakeRunValues(values);
  return worker;
}

std::unique_ptr<RiskWorkerPlan> RiskWorkerPlan::MakeAwaitingValues(const RiskWorkerStream& stream,
                                                                   std::function<bool()> stop) {
  if (stream.Empty() || (stop && stop())) return nullptr;
  std::unique_ptr<RiskWorkerPlan> worker(new RiskWorkerPlan());
  worker->plan_ = std::make_unique<CBrenmoDoc>(worker->context_);
  CBrenmoDoc& copy = *worker->plan_;
  // Every copy reads the one stream: a copy of it each would cost as much
  // as a good part of the load.
  CArchive archive = CArchive::ForLoadingView(stream.bytes);
  archive.SetContext(&worker->context_);
  PlanFileCompanion& file = copy.GetFileCompanion();
  file.stopLoading = stop;
  // The stream holds no risk records: the copy's risk list stays empty and
  // its tasks keep the plan's risk indexes. Its task records are those
  // kept aside.
  file.riskRecordsLeftOut = true;
  file.tasksToLoad = stream.tasks.get();
  file.tasksToLoadKeep = stream.tasks;
  try {
    const bool loaded = copy.LoadPlan(archive);
    file.stopLoading = nullptr;
    file.riskRecordsLeftOut = false;
    file.tasksToLoad = nullptr;
    file.tasksToLoadKeep = nullptr;
    if (!loaded) return nullptr;
  } catch (const CArchiveException&) {
    return nullptr;
  }
  if (stop && stop()) return nullptr;
  // The copy schedules as the document does while the run is on.
  copy.SetRiskRunning(true);
  worker->services_ = std::make_unique<DocumentRiskRunServices>(copy);
  worker->applier_ = std::make_unique<RiskSampleApplier>(copy.GetRecords(), copy.GetCalendars(), *worker->services_);
  worker->services_->SetApplier(worker->applier_.get());
  // Only the run reads the copy's records, each iteration's once the
  // analysis is done, and never their ignore durations: the sampled
  // durations go straight to the copy's analysis, and each reset is
  // followed by the next iteration's samples.
  worker->applier_->SetIterationAnalysis(&copy.GetTimeAnalysis());
  worker->applier_->SetSamplesFollowEveryReset(true);
  copy.GetTimeAnalysis().SetRiskWorkerCopy();
  return worker;
}

void RiskWorkerPlan::TakeRunValues(const RiskWorkerPlanValues& values) {
  // Whoever hears of an iteration sees the plan's modified state on it.
  plan_->SetModifiedFlag(values.modified);
  plan_->GetRiskRunState() = values.state;
}

RiskWorkerPlan::~RiskWorkerPlan() {
  if (applier_) applier_->FreeRunData();
}

}  // namespace quel
