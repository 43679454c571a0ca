// A script's branch risks in process: a RiskFunction put on each of 10,000
// branch risks of three entries (TaskRiskBranch objects, typed calls)
// against the risk list's own reading of the same texts; and ActiveBranch
// on a 50,000-task plan whose cut alternative carries a chain of 10 to
// 10,000 tasks (automatic analysis off), which must cost in proportion to
// the chain, not the plan.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/plan_automation_link.h"
#include "automation/risk/ccom_task_risk_branch.h"
#include "automation/tasks/ccom_task.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_branch_cuts.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {
namespace {

constexpr int kBranchRisks = 10000;
constexpr int kLargePlan = 50000;

// A new plan of `count` tasks named T0.., analysis off.
CBrenmoDoc& NewPlan(HeadlessHost& host, int count) {
  host.RunNewPlanCommand();
  CBrenmoDoc& plan = *host.ActivePlanDocument();
  plan.GetTimeAnalysis().SetAutoTimeAnalyse(false);
  CTask task = plan.GetRecords().GetDefaultTask();
  for (int i = 0; i < count; ++i) {
    task.ID = "T" + std::to_string(i);
    task.RemainingDuration = 5;
    task.FirstLink = kStagedFirstLink;
    plan.AppendTask(task, false);
  }
  return plan;
}

void Stage(CBrenmoDoc& plan, int from, int to) {
  plan.AddImportedLinkHalf(from, to, 0, kLinkFinishToStart, true, 0.0);
  plan.AddImportedLinkHalf(to, from, 0, kLinkFinishToStart, false, 0.0);
}

// Owner 4k branches into 4k+1 .. 4k+3; the texts name the first two.
struct BranchPlan {
  ApplicationContext context;
  HeadlessHost host{context};
  CBrenmoDoc* plan = nullptr;
  std::vector<Ref<CCOMTaskRiskBranch>> branches;
  std::vector<std::string> texts;

  BranchPlan() {
    host.EventHub().SetStartupComplete(true);
    plan = &NewPlan(host, 4 * kBranchRisks);
    for (int k = 0; k < kBranchRisks; ++k)
      for (int s = 1; s <= 3; ++s) Stage(*plan, 4 * k, 4 * k + s);
    plan->FinishImportedLinks(true);
    const PlanDocumentRef ref = PlanAutomationLink::Of(host, *plan).DocumentRef();
    for (int k = 0; k < kBranchRisks; ++k) {
      CGhostTask owner;
      owner.Init(4 * k, ref);
      bool exists = false;
      owner.GetWrapper()->RiskBranch(-1, exists);
      branches.push_back(CCOMTaskRiskBranch::Create(host, owner));
      texts.push_back("T" + std::to_string(4 * k + 1) + "[60];T" + std::to_string(4 * k + 2) + "[40]");
    }
  }
};

BranchPlan& Branches() {
  static BranchPlan plan;
  return plan;
}

void BM_RiskFunctionPutOnBranchObjects(benchmark::State& state) {
  BranchPlan& b = Branches();
  for (auto _ : state) {
    for (int k = 0; k < kBranchRisks; ++k) {
      // Through the guards and dispatch a script's call takes.
      CallArguments args;
      args.positional.push_back(Variant::Text(b.texts[static_cast<std::size_t>(k)]));
      benchmark::DoNotOptimize(b.branches[static_cast<std::size_t>(k)]->InvokeByName("RiskFunction",
                                                                                     InvokeKind::PropertyPut, args));
    }
  }
  state.SetItemsProcessed(state.iterations() * kBranchRisks);
}
BENCHMARK(BM_RiskFunctionPutOnBranchObjects)->Unit(benchmark::kMillisecond);

void BM_RiskListReadsTheSameTexts(benchmark::State& state) {
  BranchPlan& b = Branches();
  for (auto _ : state) {
    for (int k = 0; k < kBranchRisks; ++k) {
      CRisk& risk = *b.plan->GetRisk(b.plan->GetTask(4 * k)->BranchRisk);
      benchmark::DoNotOptimize(SetFromText(risk, b.texts[static_cast<std::size_t>(k)], false));
    }
  }
  state.SetItemsProcessed(state.iterations() * kBranchRisks);
}
BENCHMARK(BM_RiskListReadsTheSameTexts)->Unit(benchmark::kMillisecond);

// R (task 0) branches into B (1) and C (2); B leads a chain of `chain`
// tasks; the rest of the 50,000 tasks form a chain of their own.
struct CutPlan {
  ApplicationContext context;
  HeadlessHost host{context};
  CBrenmoDoc* plan = nullptr;
  Ref<CCOMTaskRiskBranch> branch;
  Ref<Dispatch> b;
  Ref<Dispatch> c;

  explicit CutPlan(int chain) {
    host.EventHub().SetStartupComplete(true);
    plan = &NewPlan(host, kLargePlan);
    Stage(*plan, 0, 1);
    Stage(*plan, 0, 2);
    for (int i = 0; i < chain; ++i) Stage(*plan, i == 0 ? 1 : 2 + i, 3 + i);
    for (int i = 3 + chain; i + 1 < kLargePlan; ++i) Stage(*plan, i, i + 1);
    plan->FinishImportedLinks(true);
    const PlanDocumentRef ref = PlanAutomationLink::Of(host, *plan).DocumentRef();
    CGhostTask owner;
    owner.Init(0, ref);
    bool exists = false;
    owner.GetWrapper()->RiskBranch(-1, exists);
    branch = CCOMTaskRiskBranch::Create(host, owner);
    branch->put_RiskFunction("T1[60];T2[40]");
    b = Ref<Dispatch>(CCOMTask::Create(host, 1, ref).Get());
    c = Ref<Dispatch>(CCOMTask::Create(host, 2, ref).Get());
  }
};

void BM_ActiveBranchCutsAndRestoresAChain(benchmark::State& state) {
  CutPlan cut(static_cast<int>(state.range(0)));
  bool toC = true;
  for (auto _ : state) {
    // Each put restores the chain the previous one cut and cuts the other.
    benchmark::DoNotOptimize(cut.branch->putref_ActiveBranch(toC ? cut.c : cut.b));
    toC = !toC;
  }
  if (!IsBranchCut(*cut.plan->GetTask(3 + static_cast<int>(state.range(0)) - 1)) && !toC)
    state.SkipWithError("the chain was not cut");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ActiveBranchCutsAndRestoresAChain)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
