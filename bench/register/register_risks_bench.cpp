// Writing, reading and rescoring a register of register risks on a plan of
// 50,000 tasks: each risk has two impacts per assessment, three actions and
// ten snapshots. Run with risk counts 500 and 5,000 to see the time grow
// with the risks alone (tasks are found through the plan's ID index).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/qualitative_risk.h"
#include "register/register_context.h"
#include "register/risk_action.h"
#include "register/risk_audit_item.h"
#include "register/risk_pid.h"

namespace quel {
namespace {

// Times writing a register to XML, reading it back and recalculating its scores, without any
// dialog. RegisterBenchPlan fills a plan and owns the risks directly, all built over one shared
// register context. Write turns those risks into text and Read makes a separate, temporary set
// from such text, so the risks held by the plan object stay the same for each iteration.
// Construction happens before the timing loops, and the read benchmark also prepares its text
// there.
constexpr int kBenchPlanTasks = 50000;

class RegisterBenchPlan {
 public:
  explicit RegisterBenchPlan(int riskCount) {
    plan_->OnNewDocument();
    for (int t = 0; t < kBenchPlanTasks; ++t) {
      CTask task;
      task.ID = "T" + std::to_string(t);
      task.CalculatedDuration = 10 * plan_->SubUnitsPerDay();
      plan_->AppendTask(task, false);
    }
    // Kept because the snapshot loop below moves the plan's data date. Each date is worked out
    // from this value, not from the previous one, so the shifts do not add up from risk to risk.
    const int dataDate = plan_->PlanInfo().TimeNow;
    for (int r = 0; r < riskCount; ++r) {
      auto risk = std::make_unique<CQualitativeRisk>(context_);
      risk->ID = "R" + std::to_string(r);
      risk->ResponseHasActions = true;
      for (RiskAssessment* assessment : {&risk->PreMitigation, &risk->PostMitigation}) {
        for (int i = 0; i < 2; ++i) {
          // A local record that carries just the ID, so no task is fetched from the plan here.
          // Risk 2 gets T14 and T27 in both assessments, which makes four impacts per risk.
          CTask task;
          task.ID = "T" + std::to_string((r * 7 + i * 13) % kBenchPlanTasks);
          assessment->TaskImpacts.emplace_back(risk.get(), task, kShapeTriangle);
        }
      }
      for (int a = 0; a < 3; ++a) risk->CreateMitigationAction().Description = "Action " + std::to_string(a);
      for (int s = 0; s < 10; ++s) {
        // The ten snapshots are taken at data dates one day apart, from dataDate itself (s = 0) to
        // nine days later (s = 9).
        plan_->PlanInfo().TimeNow = dataDate + s * plan_->SubUnitsPerDay();
        risk->TakeSnapshot();
      }
      // Puts the data date back, so the benchmarks run on the plan's own date and not on that of
      // the last snapshot.
      plan_->PlanInfo().TimeNow = dataDate;
      // Moving the unique_ptr leaves the risk where it is on the heap, so the pointers its impacts
      // were given with risk.get() stay valid.
      risks_.push_back(std::move(risk));
    }
  }

  std::string Write() const {
    CXmlDocumentWrapper document;
    document.LoadXml("<Risks/>");
    CXmlNodeWrapper section = document.GetRoot();
    for (auto it = risks_.rbegin(); it != risks_.rend(); ++it) (*it)->WriteXml(section, true, &definitions_, true);
    return document.GetXml();
  }

  // Parses the text and builds a new risk from each child of the root. The risks are dropped when
  // the method returns, so a timed call includes parsing, construction and destruction. An empty
  // root gives 0.
  std::size_t Read(const std::string& text) {
    CXmlDocumentWrapper document;
    document.LoadXml(text);
    const CXmlNodeWrapper section = document.GetRoot();
    std::vector<std::unique_ptr<CQualitativeRisk>> read;
    for (int i = 0; i < section.GetChildCount(); ++i) {
      read.push_back(std::make_unique<CQualitativeRisk>(context_, section.GetChildAt(i), &definitions_));
    }
    return read.size();
  }

  void Rescore() {
    for (const auto& risk : risks_) risk->RecalculateScores();
  }

  int Count() const { return static_cast<int>(risks_.size()); }

 private:
  ApplicationContext application_;
  std::unique_ptr<CBrenmoDoc> plan_ = std::make_unique<CBrenmoDoc>(application_);
  // scheme_ takes the plan's pointer, context_ refers to both, and the risks are built over
  // context_. The risks are declared last and so destroyed first; a new member that a risk uses
  // belongs above them.
  CRiskPID scheme_{plan_.get()};
  RiskRegisterContext context_{*plan_, &scheme_, false};
  UserFieldDefinitions definitions_;
  std::vector<std::unique_ptr<CQualitativeRisk>> risks_;
};

void BM_RegisterRisksWrite(benchmark::State& state) {
  const RegisterBenchPlan plan(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  // Builds the whole document and its text anew in each iteration. The size of the last text is
  // kept for the counter, which lets times be compared per byte.
  for (auto _ : state) bytes = plan.Write().size();
  state.counters["risks"] = plan.Count();
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_RegisterRisksRead(benchmark::State& state) {
  RegisterBenchPlan plan(static_cast<int>(state.range(0)));
  // Written once outside the loop, so the read time contains no writing.
  const std::string text = plan.Write();
  std::size_t read = 0;
  for (auto _ : state) read = plan.Read(text);
  // This is the number of risks read back, not the number created, so a loss between writing and
  // reading would show as a counter below the argument.
  state.counters["risks"] = static_cast<double>(read);
}

void BM_RegisterRisksRecalculateScores(benchmark::State& state) {
  RegisterBenchPlan plan(static_cast<int>(state.range(0)));
  for (auto _ : state) plan.Rescore();
  state.counters["risks"] = plan.Count();
}

BENCHMARK(BM_RegisterRisksWrite)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterRisksRead)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterRisksRecalculateScores)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
