/*
 * Turns a plan's risks into the flat lists a Monte Carlo run walks, and sets up its sampling
 * inputs, draws and correlations. PrepareRiskRun drives the steps in a fixed order and hands the
 * same vector of risk pointers to each of them. BuildRiskRunLists collects from the tasks in
 * parallel and joins the results in task order, then goes through resources and structural risks
 * on the calling thread. The lists hold raw risk pointers and table indexes, so they own nothing
 * of the plan.
 */
#include "risk/run/run_preparation.h"

#include <cstddef>
#include <vector>

#include "core/parallel_runs.h"
#include "core/resource_strings.h"
#include "model/records/plan_records.h"
#include "risk/correlation/correlation_questions.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/run/risk_progress.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// The switched-on risk of the kind at a list position; null otherwise.
CRisk* SwitchedOnRisk(std::span<CRisk* const> risks, int index, int kind) {
  // The negative test comes before the cast, which would turn -1 into a huge position.
  if (index < 0 || static_cast<std::size_t>(index) >= risks.size()) return nullptr;
  CRisk* risk = risks[static_cast<std::size_t>(index)];
  // The kind must match too, so a task whose DurationRisk names an assignment risk counts as
  // having no duration risk.
  return risk != nullptr && risk->m_bRiskOn != 0 && risk->m_nKind == kind ? risk : nullptr;
}

void Record(RiskRunLists& lists, int index, CRisk* risk) {
  // Indexes outside the table are dropped silently, so the table must have its full size before
  // anything is recorded.
  if (index >= 0 && index < lists.GetPositionCount()) lists.positions[static_cast<std::size_t>(index)] = risk;
}

bool HasPercentLagPredecessor(const PlanRecords& records, const CTask& task) {
  // The block is checked as a whole first, because the loop dereferences each GetLink result
  // without a test. FirstLink 10 with 3 predecessors reads links 10, 11 and 12.
  if (task.PredecessorCount <= 0 || !records.IsLinkBlockInTable(task)) return false;
  for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount; ++i) {
    const CLink& link = *records.GetLink(i);
    if (link.LagType == kLagAsPercent && !IsHierarchyLinkKind(link.Kind)) return true;
  }
  return false;
}

// What a run of tasks adds to the element lists, each list in task order,
// and the risk indexes it records (each position takes the risk the list
// holds at that index).
struct TaskElementRun {
  std::vector<int> durationTasks;
  std::vector<int> percentLagTasks;
  std::vector<int> riskAssignments;
  std::vector<int> recorded;
};

// Tasks first .. last - 1 in one walk: a large plan's task records are read
// once, not once per list.
void CollectTaskRun(const PlanRecords& records, std::span<CRisk* const> risks, int first, int last,
                    TaskElementRun& run) {
  for (int t = first; t < last; ++t) {
    const CTask& task = *records.GetTask(t);
    // These conditions guard the duration list alone; a task with an actual finish can still enter
    // the percentage-lag and assignment lists below.
    if (task.TaskType == kTaskNormal && task.ActualFinish == 0 &&
        SwitchedOnRisk(risks, task.DurationRisk, kRiskKindDuration) != nullptr) {
      run.durationTasks.push_back(t);
      run.recorded.push_back(task.DurationRisk);
    }
    if (HasPercentLagPredecessor(records, task)) run.percentLagTasks.push_back(t);
    // This leaves the loop body early for tasks without usable assignments, so a new check that
    // concerns every task belongs above it.
    if (task.AssignmentCount <= 0 || !records.IsAssignmentBlockInTable(task)) continue;
    for (int a = task.FirstAssignment; a < task.FirstAssignment + task.AssignmentCount; ++a) {
      const int slot = records.GetAssignment(a)->Risk;
      if (SwitchedOnRisk(risks, slot, kRiskKindAssignment) != nullptr) {
        run.riskAssignments.push_back(a);
        run.recorded.push_back(slot);
      }
    }
  }
}

void AppendAll(std::vector<int>& to, const std::vector<int>& from) { to.insert(to.end(), from.begin(), from.end()); }

void CollectTaskElements(const PlanRecords& records, std::span<CRisk* const> risks, RiskRunLists& lists) {
  // Runs of tasks on several threads, joined in task order; the records and
  // risks are only read meanwhile.
  constexpr std::size_t kTasksPerRun = 4096;
  const auto taskCount = static_cast<std::size_t>(records.GetTaskCount());
  // Rounds up so that a partial last run gets its own slot: 10000 tasks give 14095 / 4096 = 3
  // runs, and 0 tasks give none.
  std::vector<TaskElementRun> runs((taskCount + kTasksPerRun - 1) / kTasksPerRun);
  // Each call writes only its own slot, so no lock is needed. The slot comes from the start of the
  // range, 8192 / 4096 = 2 for example, which relies on ranges starting at multiples of
  // kTasksPerRun.
  ForEachRunInParallel(taskCount, kTasksPerRun, [&](std::size_t first, std::size_t last) {
    CollectTaskRun(records, risks, static_cast<int>(first), static_cast<int>(last), runs[first / kTasksPerRun]);
  });
  for (const TaskElementRun& run : runs) {
    AppendAll(lists.durationTasks, run.durationTasks);
    AppendAll(lists.percentLagTasks, run.percentLagTasks);
    AppendAll(lists.riskAssignments, run.riskAssignments);
    // Recording waits until the threads are done, because tasks in different runs may name the
    // same risk and would then write the same position. The subscript is in range, since
    // SwitchedOnRisk accepted each index before it was noted.
    for (const int index : run.recorded) Record(lists, index, risks[static_cast<std::size_t>(index)]);
  }
  for (int r = 0; r < records.GetResourceCount(); ++r) {
    const CResource& resource = *records.GetResource(r);
    for (int e = 0; e < resource.SubResourceCount(); ++e) {
      const int code = resource.SubResources[static_cast<std::size_t>(e)].Code;
      // The entry's Code is tried as a risk index; one that is out of range or names a risk of
      // another kind is passed over.
      if (CRisk* risk = SwitchedOnRisk(risks, code, kRiskKindSubResource)) {
        lists.riskSubResources.push_back({r, e});
        Record(lists, code, risk);
      }
    }
  }
}

// A "same as" existence risk exists exactly when its chain's root does: its
// own entry takes the owner task and the root's percent, and its sample
// follows the parent's in full.
void BindSameAsExistence(const PlanRecords& records, CRisk& risk) {
  const double probability = risk.GetExistenceProbability();
  // Guarantees that front() below has an entry to return.
  if (risk.m_lstTaskExist.empty()) risk.m_lstTaskExist.emplace_back(risk.m_nTaskIndex, probability);
  CRiskTaskExist& entry = risk.m_lstTaskExist.front();
  // An owner cache that names no task does not overwrite a good entry.
  if (records.IsTaskIndex(risk.m_nTaskIndex)) entry.m_nTask = risk.m_nTaskIndex;
  entry.m_dProbability = probability;
  risk.m_dCorrelCoef = 1.0;
}

void CollectKinds(const PlanRecords& records, std::span<CRisk* const> risks, RiskRunLists& lists) {
  for (CRisk* risk : risks) {
    if (risk == nullptr) continue;
    // The switch decides only about the kind lists. The position record and the "same as" binding
    // of an existence risk happen whether it is on or off.
    const bool on = risk->m_bRiskOn != 0;
    switch (risk->m_nKind) {
      case kRiskKindLinks:
        if (on) lists.linkRisks.push_back(risk);
        break;
      case kRiskKindBranch:
        if (on) lists.branchRisks.push_back(risk);
        break;
      case kRiskKindCalendar:
        if (on) lists.calendarRisks.push_back(risk);
        break;
      case kRiskKindExistence: {
        if (on) lists.existenceRisks.push_back(risk);
        // The position comes from the owner task's ExistenceRisk slot, not from the risk's place
        // in this loop. A risk whose owner is not found records nothing.
        if (const CTask* owner = records.TryGetTask(risk->m_nTaskIndex)) Record(lists, owner->ExistenceRisk, risk);
        // A parent of -1 means the risk follows no other. The binding writes to the plan's own
        // risk object, not to a copy.
        if (risk->m_nCorrelParent != -1) BindSameAsExistence(records, *risk);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

CRisk* RiskRunLists::GetPositionedRisk(int index) const {
  if (index < 0 || index >= GetPositionCount()) return nullptr;
  return positions[static_cast<std::size_t>(index)];
}

void RiskRunLists::ReleaseElementLists() {
  // Swapping with an empty temporary frees the storage, which clear() would keep as capacity.
  std::vector<int>().swap(durationTasks);
  std::vector<int>().swap(percentLagTasks);
  std::vector<int>().swap(riskAssignments);
  std::vector<RiskSubResourceEntry>().swap(riskSubResources);
}

void RiskRunLists::Clear() {
  ReleaseElementLists();
  std::vector<CRisk*>().swap(positions);
  draws.Release();
  inputs.Release();
  linkRisks.clear();
  branchRisks.clear();
  calendarRisks.clear();
  existenceRisks.clear();
}

void BuildRiskRunLists(const PlanRecords& records, std::span<CRisk* const> risks, RiskRunLists& lists) {
  // The collecting steps only append, so a second build without this would list each element
  // twice.
  lists.ReleaseElementLists();
  // Sizes the table to the risk list and nulls it, which also removes pointers left by an earlier
  // run.
  lists.positions.assign(risks.size(), nullptr);
  CollectTaskElements(records, risks, lists);
  lists.linkRisks.clear();
  lists.branchRisks.clear();
  lists.calendarRisks.clear();
  lists.existenceRisks.clear();
  CollectKinds(records, risks, lists);
}

bool PrepareRiskRun(PlanRiskList& riskList, const PlanRecords& records, const RiskRunSetup& setup,
                    RiskRandomGenerator& generator, ICorrelationQuestions& questions, CRiskCancel* progress,
                    RiskRunLists& lists, bool* coefficientsStored) {
  lists.ReleaseElementLists();
  riskList.ComputeSameAsDepths();
  std::vector<CRisk*> risks;
  risks.reserve(static_cast<std::size_t>(riskList.GetCount()));
  // Every position is copied, with none skipped, because plan elements name a risk by its index in
  // this list.
  for (int i = 0; i < riskList.GetCount(); ++i) risks.push_back(riskList.GetRisk(i));
  lists.inputs.Prepare(risks);
  lists.draws.Prepare(risks.size(), setup.sampling.useLatinHypercube, setup.sampling.iterations);
  // Comes before SetUpCorrelations so that the coefficients of 1 given to "same as" existence
  // risks are in place when it receives them.
  BuildRiskRunLists(records, risks, lists);
  if (progress != nullptr) progress->SetText(LoadResString(kStrInitializingCorrelation));
  CorrelationRunSettings correlation;
  correlation.ignoreCorrelation = setup.ignoreCorrelation;
  correlation.iterations = setup.sampling.iterations;
  // The draws prepared above are passed in here, so they must already have their size and sampling
  // mode.
  return SetUpCorrelations(risks, correlation, lists.draws, generator, questions, coefficientsStored);
}

}  // namespace quel
