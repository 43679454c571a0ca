#pragma once
// A saved plan document for tests of whole risk runs: a host that records
// the run's events and what the plan looked like in each iteration, a view
// that records its updates, and helpers that build tasks with risks and
// read what a run left behind.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/risk/risk_run_host.h"
#include "document/risk/risk_run_services.h"
#include "document/view_notification.h"
#include "platform/profile/profile.h"
#include "model/records/link_record.h"
#include "risk/risk.h"
#include "risk/run/monte_carlo_state.h"
#include "risk/run/risk_progress_hosts.h"
#include "risk/results/risk_results_file.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

// What the host saw of one iteration, right after its schedule.
struct SeenIteration {
  int number = 0;                  // from 1
  bool noViewRefresh = false;      // the views were kept still
  bool modified = false;           // the plan was marked modified
  int dispatches = 0;              // window events played so far
  int waits = 0;                   // times the window was waited for so far
  std::vector<int> durations;      // every task's calculated duration
  std::vector<int> remaining;      // every task's remaining duration
  std::vector<bool> ignored;       // every task's "Ignore Task"
  std::vector<int> linkIgnored;    // every link record's "Ignore Link"
};

class RecordingRiskRunHost final : public IRiskRunHost {
 public:
  void AfterRiskIteration(CBrenmoDoc& plan, int iterationNumber) override {
    SeenIteration seen;
    seen.number = iterationNumber;
    if (watched != nullptr && &plan != watched) {
      // A worker's copy may already be scheduling a later iteration: it
      // is counted, not read.
      iterations.push_back(seen);
      return;
    }
    seen.noViewRefresh = plan.GetRiskRunState().m_bNoViewRefresh;
    seen.modified = plan.IsModified();
    if (window != nullptr) {
      seen.dispatches = window->dispatches;
      seen.waits = window->waits;
    }
    const PlanRecords& records = plan.GetRecords();
    for (int t = 0; t < records.GetTaskCount(); ++t) {
      const CTask& task = *records.TryGetTask(t);
      seen.durations.push_back(task.CalculatedDuration);
      seen.remaining.push_back(task.RemainingDuration);
      seen.ignored.push_back(task.IgnoreTask);
    }
    for (int l = 0; l < records.GetLinkCount(); ++l) {
      const CLink* link = records.TryGetLink(l);
      seen.linkIgnored.push_back(link != nullptr ? link->Ignore : -1);
    }
    iterations.push_back(seen);
  }
  // Unless it watches one plan, it reads whichever plan it is handed.
  bool ReadsPlanAfterEachIteration() const override { return watched == nullptr; }
  bool ReadsScheduleAfterIteration() const override { return true; }
  IRiskProgressHost* GetProgressHost() override { return window; }
  void ShowStatusText(const std::string& text) override { statusTexts.push_back(text); }
  void ShowPlanFinishAndCosts(CBrenmoDoc& plan) override {
    finishShownAfter.push_back(static_cast<int>(iterations.size()));
    shownFinishes.push_back(plan.GetTimeAnalysis().GetPlanFinish());
  }
  void UpdateTaskDetails(CBrenmoDoc& /*plan*/) override {
    detailsUpdatedAfter.push_back(static_cast<int>(iterations.size()));
  }
  // The document's own fingerprint unless the test stands in for it.
  std::optional<double> StandInRiskFingerprint(CBrenmoDoc& /*plan*/) override { return fingerprint; }

  ScriptedRiskProgressHost* window = nullptr;
  // The plan whose state each iteration records (null: whichever plan the
  // run names).
  const CBrenmoDoc* watched = nullptr;
  std::optional<double> fingerprint;
  std::vector<SeenIteration> iterations;
  std::vector<std::string> statusTexts;
  std::vector<int> finishShownAfter;     // iterations seen when the finish was shown
  std::vector<int> shownFinishes;
  std::vector<int> detailsUpdatedAfter;  // iterations seen when the details box was refreshed
};

// A view that records each update with the state the run was in.
class RecordingPlanView final : public IDocumentView {
 public:
  struct Update {
    int hint;
    bool noViewRefresh;
    int iterationsSeen;        // the host's iterations at the time
    double firstMeanDuration;  // task 0's "Risk Output - Mean Duration"
  };
  RecordingPlanView(CBrenmoDoc& doc, const RecordingRiskRunHost& host) : doc_(doc), host_(host) {}
  void OnUpdate(IDocumentView* /*sender*/, int hint, const CUpdateHintObject* /*hintObject*/) override {
    const double mean = doc_.GetTaskCount() > 0 ? doc_.GetTask(0)->MeanDuration : 0.0;
    updates.push_back({hint, doc_.GetRiskRunState().m_bNoViewRefresh, static_cast<int>(host_.iterations.size()), mean});
  }
  // Updates with the hint while iterations were running (before the end of
  // the run's own update).
  std::vector<Update> DuringIterations(int hint) const {
    std::vector<Update> found;
    for (const Update& update : updates) {
      if (update.hint == hint && update.iterationsSeen > 0) found.push_back(update);
    }
    return found;
  }
  std::vector<Update> updates;

 private:
  CBrenmoDoc& doc_;
  const RecordingRiskRunHost& host_;
};

class RiskRunFixture : public ::testing::Test {
 protected:
  RiskRunFixture() {
    doc->SetPathName(folder.path() / "plan.plan", false);
    doc->SetRiskRunHost(&host);
    host.watched = doc.get();
    // The host reads every iteration the plan itself schedules: a test that
    // wants the copies asks for its threads.
    context.GetProfile().WriteProfileInt("risk", "Threads", 1);
    doc->Settings().risk.m_bRiskUserSeed = true;
    doc->Settings().risk.m_nUserSeed = 7;
    doc->AddView(&view);
  }
  ~RiskRunFixture() override { doc->RemoveView(&view); }

  int Add(const std::string& id, int remaining) {
    CTask task = doc->GetRecords().GetDefaultTask();
    task.ID = id;
    task.RemainingDuration = remaining;
    task.Calendar = 1;
    EXPECT_TRUE(doc->AppendTask(task, false));
    return doc->GetTaskCount() - 1;
  }
  CTask& Task(int index) { return *doc->GetTask(index); }
  int Id(const std::string& id) const { return doc->GetTaskIndexById(id); }
  void Link(int from, int to) { EXPECT_TRUE(doc->AddLink(from, to, 0, kLinkFinishToStart, false)); }
  CRisk& UniformRisk(int task, double minimum, double maximum) {
    return AddDurationRisk(*doc, task, kRiskTypeUniform, minimum, (minimum + maximum) / 2, maximum);
  }
  // n tasks in series, each with a Uniform(10;20) duration risk; task i is
  // "S<i>".
  void BuildSeries(int n) {
    for (int i = 0; i < n; ++i) {
      UniformRisk(Add("S" + std::to_string(i), 15), 10, 20);
      if (i > 0) Link(i - 1, i);
    }
    doc->RunTimeAnalysis(0, 0);
  }
  bool Run(int iterations, bool stepThrough = false, bool testRun = false) {
    doc->Settings().risk.m_nRiskIterations = iterations;
    const bool result = doc->RunRiskAnalysis(&doc->Settings().risk.m_nRiskIterations, stepThrough, testRun);
    doc->SetRiskRunning(false);
    return result;
  }
  int ResultsStatus() {
    CRiskFile file(&services);
    return file.CheckStatus();
  }
  int StoredIterations() {
    CRiskFile file(&services);
    return file.GetIterationCount();
  }

  TempDir folder;
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> doc = context.MakeNewPlan();
  RecordingRiskRunHost host;
  RecordingPlanView view{*doc, host};
  DocumentRiskRunServices services{*doc};
};

}  // namespace quel
