// The plan document's Monte Carlo run: a headless run writes its results
// beside the plan and leaves the plan as it found it; a seed reproduces a
// run byte for byte; the analytic merge-bias example; cancelling; the
// convergence rule; the test run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/risk/risk_run_host.h"
#include "document/risk/risk_run_services.h"
#include "document/string_ids.h"
#include "model/records/link_record.h"
#include "model/resources/plan_resources.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/run/monte_carlo_convergence.h"
#include "risk/risk.h"
#include "risk/run/monte_carlo_state.h"
#include "risk/run/risk_progress_hosts.h"
#include "risk/results/risk_results_file.h"
#include "risk/run/run_preparation.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

// Records the run's events and reads the plan in each iteration.
class RecordingRunHost final : public IRiskRunHost {
 public:
  void BeforeRiskAnalysis(CBrenmoDoc& /*plan*/) override { ++beforeAnalysis; }
  // Iteration numbers reach the host counted from 1. The watched duration is read here, while the
  // plan still holds the sampled value, since the run puts the original back at its end.
  void AfterRiskIteration(CBrenmoDoc& plan, int iterationNumber) override {
    iterations.push_back(iterationNumber);
    if (watchedTask >= 0) watchedDurations.push_back(plan.GetTask(watchedTask)->RemainingDuration);
  }
  // Must use the same condition as the read in AfterRiskIteration, or the host would read a plan
  // it had not announced it would read.
  bool ReadsPlanAfterEachIteration() const override { return watchedTask >= 0; }
  IRiskProgressHost* GetProgressHost() override { return window; }
  void ShowInputErrors(CBrenmoDoc& /*plan*/, const std::vector<std::string>& texts) override { inputErrors = texts; }
  void PrepareResultsWriter(CRiskFile& writer) override {
    // Without a check the writer keeps its normal behaviour; only the disk-full test sets one.
    if (writeCheck) writer.SetWriteCheck(writeCheck);
  }

  // Not owned: a test points it at a local window. Null makes the run headless.
  ScriptedRiskProgressHost* window = nullptr;
  int beforeAnalysis = 0;
  std::vector<int> iterations;
  int watchedTask = -1;
  std::vector<int> watchedDurations;
  std::vector<std::string> inputErrors;
  RiskResultsStorage::WriteCheck writeCheck;
};

// What a run may change and must put back.
struct PlanState {
  struct Task {
    // Of() fills these by position, and the first seven are all int, so a changed order would
    // still compile and compare the wrong fields. ignoreDuration receives SavedRemainingDuration.
    int remaining, ignoreDuration, nudge, start, finish, calculated, critical;
    bool ignored;
    bool operator==(const Task&) const = default;
  };
  struct Link {
    int ignore, lag, lagType;
    bool operator==(const Link&) const = default;
  };
  std::vector<Task> tasks;
  std::vector<Link> links;
  std::vector<double> amounts;
  std::vector<double> subResources;
  int planFinish = 0;
  bool operator==(const PlanState&) const = default;

  // Copies the values in index order. A run that added or dropped a record would therefore fail
  // the comparison as surely as one that left a changed value behind.
  static PlanState Of(CBrenmoDoc& doc) {
    PlanState state;
    const PlanRecords& records = doc.GetRecords();
    for (int t = 0; t < records.GetTaskCount(); ++t) {
      const CTask& task = *records.TryGetTask(t);
      state.tasks.push_back({task.RemainingDuration, task.SavedRemainingDuration, task.NudgeDate, task.Start,
                             task.Finish, task.CalculatedDuration, task.Critical, task.IgnoreTask});
    }
    for (int l = 0; l < records.GetLinkCount(); ++l) {
      const CLink& link = *records.TryGetLink(l);
      state.links.push_back({link.Ignore, link.Lag, link.LagType});
    }
    for (int a = 0; a < records.GetAssignmentCount(); ++a) state.amounts.push_back(records.TryGetAssignment(a)->Amount);
    for (int r = 0; r < records.GetResourceCount(); ++r) {
      for (const CSubResourceEntry& entry : records.GetResource(r)->SubResources) {
        state.subResources.push_back(entry.Amount);
      }
    }
    // Comes from the time analysis and not from a record, so the schedule itself must also be put
    // back, not just the inputs.
    state.planFinish = doc.GetTimeAnalysis().GetPlanFinish();
    return state;
  }
};

// Binary mode keeps the bytes untranslated. A file that cannot be opened gives an empty vector, so
// a caller comparing two results has to rule out empty ones.
std::vector<char> ReadByteVector(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds a plan with a path in a temporary folder, a recording host and a fixed seed. Tests build
// tasks and risks, call Run, and read the outcome from the plan, the host and the results file.
class RiskAnalysisRunTest : public ::testing::Test {
 protected:
  RiskAnalysisRunTest() {
    doc->SetPathName(folder.path() / "plan.plan", false);
    doc->SetRiskRunHost(&host);
    // With a random seed, the tests that compare bytes or statistics would change from run to run.
    doc->Settings().risk.m_bRiskUserSeed = true;
    doc->Settings().risk.m_nUserSeed = 1;
  }

  // Starts from the plan's default task and returns the last index, which is where an append puts
  // it. The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
  int Add(const std::string& id, int remaining, int calendar = 1) {
    CTask task = doc->GetRecords().GetDefaultTask();
    task.ID = id;
    task.RemainingDuration = remaining;
    task.Calendar = calendar;
    EXPECT_TRUE(doc->AppendTask(task, false));
    return doc->GetTaskCount() - 1;
  }
  CTask& Task(int index) { return *doc->GetTask(index); }
  CRisk& DurationRisk(int task, int type, double minimum, double mostLikely, double maximum) {
    // The link goes both ways: the risk stores its task's index and the task stores the risk's.
    // AddRisk takes over the object, so made is empty afterwards and the risk is fetched again by
    // index before its parameters are set.
    std::unique_ptr<CRisk> made = doc->GetRiskList().MakeRisk(kRiskKindDuration, type);
    made->m_nTaskIndex = task;
    Task(task).DurationRisk = doc->AddRisk(std::move(made));
    CRisk& risk = *doc->GetRisk(Task(task).DurationRisk);
    risk.SetParam(kRiskParamMin, minimum);
    risk.SetParam(kRiskParamMostLikely, mostLikely);
    risk.SetParam(kRiskParamMax, maximum);
    return risk;
  }
  // The analytic example: two parallel tasks with Uniform(10;20) durations
  // on the 7-day calendar.
  void BuildParallelUniformPair() {
    const int a = Add("A", 15);
    const int b = Add("B", 15);
    DurationRisk(a, kRiskTypeUniform, 10, 15, 20);
    DurationRisk(b, kRiskTypeUniform, 10, 15, 20);
    // Schedules the plan before a test takes its snapshot, so that the dates compared are real
    // ones.
    doc->RunTimeAnalysis(0, 0);
  }
  // A small plan of a dozen tasks: a chain with a parallel branch, duration
  // risks, an assignment with a quantity risk and an ignored task.
  void BuildGeneratedPlan() {
    // A new plan has no task: task i is at index i.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Add("T" + std::to_string(i), 5 + i % 4), i);
    // T0 to T7 form a chain, and T8 to T11 each hang directly on T0, so every path starts with T0.
    for (int i = 1; i < 8; ++i) EXPECT_TRUE(doc->AddLink(i - 1, i, 0, kLinkFinishToStart, false));
    for (int i = 8; i < 12; ++i) EXPECT_TRUE(doc->AddLink(0, i, 2, kLinkFinishToStart, false));
    // Only even indexes get a risk. Their durations are 5 or 7, so the minimum d - 2 stays
    // positive: T0 has 3, 5 and 9.
    for (int i = 0; i < 12; i += 2) {
      const double d = Task(i).RemainingDuration;
      DurationRisk(i, kRiskTypeTriangle, d - 2, d, d + 4);
    }
    doc->AddResource("R1", "Crew", 0, 0.0, -1, false, false, false);
    CAssignment assignment;
    // The resource just added is the last one.
    assignment.Resource = doc->GetRecords().GetResourceCount() - 1;
    assignment.Amount = 8.0;
    EXPECT_TRUE(doc->InsertAssignment(3, assignment, kAssignmentGroupResources));
    EXPECT_EQ(doc->AddQuickAssignmentRisk("T3", Task(3).FirstAssignment), 1);
    // T11 has an odd index and so no duration risk. Its saved duration is filled in before it is
    // marked as ignored, and the snapshots cover both fields.
    Task(11).SavedRemainingDuration = Task(11).RemainingDuration;
    Task(11).IgnoreTask = true;
    doc->RunTimeAnalysis(0, 0);
  }
  // Opens a new reader on each call, so the file is read as the last run left it. The previous
  // reader is destroyed, which makes any reference from an earlier call invalid.
  CRiskFile& Results() {
    reader = std::make_unique<CRiskFile>(&services);
    return *reader;
  }
  int StoredIterations() { return Results().GetIterationCount(); }
  bool Run(int iterations, bool stepThrough = false, bool testRun = false) {
    doc->Settings().risk.m_nRiskIterations = iterations;
    // The run gets the address of the setting itself, not a copy of the count.
    const bool result = doc->RunRiskAnalysis(&doc->Settings().risk.m_nRiskIterations, stepThrough, testRun);
    // Cleared whether the run succeeded or not, so that a test can run again on the same plan.
    doc->SetRiskRunning(false);
    return result;
  }

  // The order of these members matters: the plan is made from the context, the services refer to
  // the plan and the reader uses the services. Destruction goes the other way, so the reader goes
  // first and the folder last.
  TempDir folder;
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> doc = context.MakeNewPlan();
  RecordingRunHost host;
  DocumentRiskRunServices services{*doc};
  std::unique_ptr<CRiskFile> reader;
};

// ---- A whole run ------------------------------------------------------------------

TEST_F(RiskAnalysisRunTest, HeadlessRunWritesResultsBesideThePlanAndRestoresThePlan) {
  BuildGeneratedPlan();
  const PlanState before = PlanState::Of(*doc);

  ASSERT_TRUE(Run(1000));

  EXPECT_EQ(doc->GetRiskFilePath(), folder.path() / "plan.rsk");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "plan.rsk"));
  EXPECT_EQ(StoredIterations(), 1000);
  std::string status;
  EXPECT_TRUE(doc->CheckRiskResults(status)) << status;
  EXPECT_EQ(PlanState::Of(*doc), before);
  EXPECT_EQ(host.beforeAnalysis, 1);
  // An ASSERT, because front() and back() need at least one entry.
  ASSERT_EQ(host.iterations.size(), 1000u);
  EXPECT_EQ(host.iterations.front(), 1);
  EXPECT_EQ(host.iterations.back(), 1000);
  EXPECT_EQ(doc->GetRiskRunLists().GetDurationTaskCount(), 0);  // released
  // The first task lies on every path: always critical, always there.
  EXPECT_DOUBLE_EQ(Task(0).CriticalityIndex, 100.0);
  EXPECT_DOUBLE_EQ(Task(0).PercentageTaskExisted, 100.0);
  // The ignored task never took part.
  EXPECT_DOUBLE_EQ(Task(11).PercentageTaskExisted, 0.0);
  EXPECT_EQ(Task(11).MeanStart, 0);
}

TEST_F(RiskAnalysisRunTest, SameSeedGivesByteIdenticalResults) {
  BuildGeneratedPlan();
  ASSERT_TRUE(Run(300));
  const std::vector<char> first = ReadByteVector(folder.path() / "plan.rsk");
  // The second run starts from the same plan because the first one restored it; otherwise the same
  // seed would not be enough for equal bytes.
  ASSERT_TRUE(Run(300));
  const std::vector<char> second = ReadByteVector(folder.path() / "plan.rsk");
  // Two missing files would also compare as equal, so an empty first result is ruled out.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);

  // The counterpart: a different seed must change the file, or the equality above would prove
  // nothing about the seed.
  doc->Settings().risk.m_nUserSeed = 2;
  ASSERT_TRUE(Run(300));
  EXPECT_NE(ReadByteVector(folder.path() / "plan.rsk"), first);
}

TEST_F(RiskAnalysisRunTest, ParallelUniformTasksShowTheMergeBias) {
  BuildParallelUniformPair();
  const int n = 1000;
  ASSERT_TRUE(Run(n));

  CRiskFile& results = Results();
  ASSERT_TRUE(results.LoadTaskDistribution(kResultDuration, ""));
  // max of two independent discrete Uniform(10..20): P(<= k) = ((k - 9) / 11)^2.
  double mean = 0.0;
  double square = 0.0;
  for (int k = 10; k <= 20; ++k) {
    // The difference of two neighbouring cumulative values: 1/121 for k = 10 and (121 - 100)/121 =
    // 21/121 for k = 20. Longer durations are more likely, which is the merge bias.
    const double p = (std::pow(k - 9, 2) - std::pow(k - 10, 2)) / 121.0;
    mean += k * p;
    square += k * k * p;
  }
  // The variance is about 6.69, so for 1000 iterations the standard error is about 0.082 and the
  // allowed band about 0.25. The unbiased 15 lies far outside it.
  const double standardError = std::sqrt(square - mean * mean) / std::sqrt(n);
  // Checks the expected value itself before the run is measured against it.
  EXPECT_NEAR(mean, 16.818, 0.001);
  EXPECT_NEAR(results.GetMean(), mean, 3 * standardError);
  // Each task is critical when it is the longer one (ties make both).
  const double critical = 6.0 / 11.0 * 100.0;
  // Of the 121 equally likely pairs, 55 have this task longer and 11 are ties, which gives 66/121
  // = 6/11, or 54.5 percent. Three standard errors of that share are about 4.7 points.
  const double criticalError = std::sqrt(critical * (100.0 - critical) / n);
  EXPECT_NEAR(Task(0).CriticalityIndex, critical, 3 * criticalError);
  EXPECT_NEAR(Task(1).CriticalityIndex, critical, 3 * criticalError);
  // A single task shows no bias. Its variance is 10, so the standard error is 0.1 and the
  // tolerance is two of them.
  EXPECT_NEAR(Task(0).MeanDuration, 15.0, 0.2);
}

TEST_F(RiskAnalysisRunTest, ThePlansTotalsFlagAsksTheResultsForTheActualPart) {
  BuildGeneratedPlan();
  ASSERT_TRUE(Run(20));
  // Makes sure the flag starts off, so the two option sets really differ by it.
  ASSERT_FALSE(doc->Settings().risk.m_bRiskShowTotals);
  const RiskResultsOptions remaining = services.GetRiskResultsOptions();
  EXPECT_FALSE(remaining.addActuals);
  doc->Settings().risk.m_bRiskShowTotals = true;
  const RiskResultsOptions total = services.GetRiskResultsOptions();
  EXPECT_TRUE(total.addActuals);
  // The other options must not move with the flag.
  EXPECT_EQ(total.iterations, remaining.iterations);
  EXPECT_EQ(total.saveResourceInfo, remaining.saveResourceInfo);
  // The flag only changes how results are read: they stay current.
  std::string status;
  EXPECT_TRUE(doc->CheckRiskResults(status)) << status;
  EXPECT_EQ(Results().GetIterationCount(), 20);
}

TEST_F(RiskAnalysisRunTest, CancelStopsWithoutTheRecordOfTheCancelledIteration) {
  BuildGeneratedPlan();
  const PlanState before = PlanState::Of(*doc);
  ScriptedRiskProgressHost window;
  // The window hands out six idle events and then Cancel, which brings the stop during the
  // iterations.
  window.Idle(6).Then(ScriptedRiskProgressHost::Event::Cancel);
  host.window = &window;

  EXPECT_FALSE(Run(100));

  ASSERT_FALSE(host.iterations.empty());
  // Fewer than 100 shows that Cancel ended the run and not the iteration limit.
  ASSERT_LT(host.iterations.size(), 100u);
  // The iteration that saw Cancel ran but left no record.
  EXPECT_EQ(StoredIterations(), static_cast<int>(host.iterations.size()) - 1);
  EXPECT_EQ(PlanState::Of(*doc), before);
  // Outputs are not recomputed for a stopped run.
  EXPECT_DOUBLE_EQ(Task(0).CriticalityIndex, 0.0);
  EXPECT_TRUE(window.closed);
}

TEST_F(RiskAnalysisRunTest, ADiskThatFillsDuringTheRunFailsItOnceAndKeepsThePreviousResults) {
  BuildGeneratedPlan();
  const PlanState before = PlanState::Of(*doc);
  // These 20 iterations are the earlier results that both failing runs below must leave untouched.
  ASSERT_TRUE(Run(20));
  const std::filesystem::path file = folder.path() / "plan.rsk";
  const std::vector<char> previous = ReadByteVector(file);

  const auto folderFiles = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives no fixed order, so the names are sorted before lists are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> files = folderFiles();

  // The disk fills after the header and four records (in the middle of the
  // iterations), or after every record (the last writes, which publish the
  // run, fail).
  for (const int goodWrites : {5, 201}) {
    int writes = 0;
    // Counts the writes and fails the first one past the limit. With 5, the header and four
    // records succeed and the record of iteration 5 fails; with 201, the header and all 200
    // records succeed and the next write fails.
    host.writeCheck = [&](std::uint64_t /*offset*/, std::size_t /*size*/, CFileException& error) {
      if (++writes <= goodWrites) return true;
      // A real system error code, so that the message can give a full disk as its reason.
      error = CFileException::FromErrno(ENOSPC, "");
      return false;
    };
    const std::size_t shownBefore = context.Prompt().Shown().size();
    // The host goes on collecting over several runs, so the list is emptied before each count.
    host.iterations.clear();

    EXPECT_FALSE(Run(200)) << goodWrites;
    // A failed write ends the run at once.
    EXPECT_EQ(host.iterations.size(), goodWrites == 5 ? 5u : 200u) << goodWrites;

    // One message, naming the file and the reason.
    ASSERT_EQ(context.Prompt().Shown().size(), shownBefore + 1) << goodWrites;
    const std::string& text = context.Prompt().Shown().back().text;
    EXPECT_NE(text.find(file.string()), std::string::npos) << text;
    EXPECT_NE(text.find(LoadResString(kStrDiskFull)), std::string::npos) << text;
    // The previous results stand, no temporary file is left, and the plan
    // is as it was.
    EXPECT_EQ(ReadByteVector(file), previous) << goodWrites;
    // Still the 20 of the first run, not a part of the 200 asked for.
    EXPECT_EQ(StoredIterations(), 20);
    EXPECT_EQ(folderFiles(), files) << goodWrites;
    EXPECT_EQ(PlanState::Of(*doc), before);
  }
  // The lambda refers to variables of the loop, which no longer exist here, so it is dropped
  // before anything could call it.
  host.writeCheck = nullptr;
}

TEST_F(RiskAnalysisRunTest, ConvergenceStopsTheRunWhenTheDurationHolds) {
  // B's risk never reaches A's length: the plan duration is constant.
  Add("A", 50);
  // B takes at most 5 against A's 50.
  DurationRisk(Add("B", 3), kRiskTypeUniform, 1, 3, 5);
  doc->RunTimeAnalysis(0, 0);
  PlanRiskSettings& risk = doc->Settings().risk;
  risk.m_bRiskUseConvergence = true;
  risk.m_nRiskConvergenceIncs[0] = 5;
  // Out of reach within 100 iterations, so the second measure cannot be what stops the run.
  risk.m_nRiskConvergenceIncs[1] = 1000;
  // Under method 1 the duration alone is enough to stop.
  risk.m_nConvergeMethod = 1;

  EXPECT_TRUE(Run(100));

  // A constant duration with a need of 5 converges at 10, as in the first case of the rule's own
  // test below.
  EXPECT_EQ(StoredIterations(), 10);
  EXPECT_EQ(doc->GetRiskRunState().m_nConvergedAt[0], 10);
  EXPECT_TRUE(doc->GetRiskRunState().m_bConverged[0]);
  EXPECT_EQ(Results().GetDurationConvergedAt(), 10);
}

TEST_F(RiskAnalysisRunTest, OneIterationCannotConverge) {
  DurationRisk(Add("A", 15), kRiskTypeUniform, 10, 15, 20);
  PlanRiskSettings& risk = doc->Settings().risk;
  risk.m_bRiskUseConvergence = true;
  // Even the lowest need, on both measures, is not met by a single iteration.
  risk.m_nRiskConvergenceIncs[0] = 1;
  risk.m_nRiskConvergenceIncs[1] = 1;
  risk.m_nConvergeMethod = 0;
  EXPECT_TRUE(Run(1));
  EXPECT_EQ(StoredIterations(), 1);
  // 0 stands for not converged, as iterations count from 1.
  EXPECT_EQ(doc->GetRiskRunState().m_nConvergedAt[0], 0);
  EXPECT_EQ(doc->GetRiskRunState().m_nConvergedAt[1], 0);
}

// ---- Refusals -----------------------------------------------------------------------

TEST_F(RiskAnalysisRunTest, PlanWithoutTasksIsRefused) {
  EXPECT_FALSE(Run(10));
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text, LoadResString(kStrNoTasks));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "plan.rsk"));
  // The refusal comes before the first iteration, so no results file appears either.
  EXPECT_TRUE(host.iterations.empty());
}

TEST_F(RiskAnalysisRunTest, PlanWithoutFolderAsksToSaveAndIsRefused) {
  BuildParallelUniformPair();
  // The folder "missing" is never created, so there is no place beside the plan for the results.
  doc->SetPathName(folder.path() / "missing" / "plan.plan", false);
  // Answers the request to save; even with Ok, this run is refused.
  context.Prompt().Script(PromptResult::Ok);
  EXPECT_FALSE(Run(10));
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().front().text, LoadResString(kStrSavePlanFirst));
  EXPECT_TRUE(host.iterations.empty());
}

TEST_F(RiskAnalysisRunTest, InvalidInputRefusesAndPutsNudgeDatesBack) {
  const int a = Add("A", 15);
  DurationRisk(a, kRiskTypeTriangle, 20, 10, 30);  // minimum above most likely
  doc->RunTimeAnalysis(0, 0);
  // Gives the set-up something to clear. The snapshot follows this line, so it holds the changed
  // date, and the comparison fails unless a refused run puts that date back.
  Task(a).NudgeDate = Task(a).Start - 1;  // cleared by the set-up
  const PlanState before = PlanState::Of(*doc);
  EXPECT_FALSE(Run(10));
  EXPECT_FALSE(host.inputErrors.empty());
  EXPECT_EQ(PlanState::Of(*doc), before);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "plan.rsk"));
}

// ---- The test run ---------------------------------------------------------------------

TEST_F(RiskAnalysisRunTest, TestRunAtTheTopPercentileSchedulesOnceAndStoresNoIterations) {
  BuildParallelUniformPair();
  const PlanState before = PlanState::Of(*doc);
  // 100 takes each risk at its top, which for Uniform 10 to 20 is 20 and leaves nothing to chance.
  doc->GetRiskRunState().testRunPercentile = 100;
  // Has the host read A's duration during the iteration, as it is back to 15 once the run ends.
  host.watchedTask = 0;

  // False is the normal answer of a test run: it did schedule, but made no results.
  EXPECT_FALSE(Run(50, false, true));

  // Fifty iterations were asked for, yet a test run makes just one.
  EXPECT_EQ(host.iterations, std::vector<int>{1});
  EXPECT_EQ(host.watchedDurations, std::vector<int>{20});  // Uniform 10..20 at its top
  EXPECT_EQ(StoredIterations(), 0);
  EXPECT_EQ(Results().CheckStatus(), CRiskFile::kStatusNoIterations);
  EXPECT_EQ(PlanState::Of(*doc), before);
}

TEST_F(RiskAnalysisRunTest, TestRunWithMostLikelyUsesTheMostLikelyValue) {
  // Remaining is 9 and the most likely value is 8, so the watched duration shows which of the two
  // was scheduled.
  const int a = Add("A", 9);
  DurationRisk(a, kRiskTypeTriangle, 5, 8, 12);
  doc->RunTimeAnalysis(0, 0);
  // A negative percentile asks for the most likely value in place of a percentile.
  doc->GetRiskRunState().testRunPercentile = -50;
  host.watchedTask = a;
  ScriptedRiskProgressHost window;
  window.Idle(3).Then(ScriptedRiskProgressHost::Event::Cancel);
  host.window = &window;

  EXPECT_FALSE(Run(10, false, true));

  EXPECT_EQ(host.watchedDurations, std::vector<int>{8});
  // The scripted events are used up, so the run kept the window open after its one iteration until
  // Cancel came.
  EXPECT_EQ(window.EventsLeft(), 0u);  // waited for Cancel
  EXPECT_EQ(Task(a).RemainingDuration, 9);
}

// ---- The convergence rule -----------------------------------------------------------------

TEST(RiskConvergenceRule, CountsHitsFromTheNeededIterationOn) {
  struct Case {
    int needed;
    double tolerance;
    std::vector<double> durations;
    // The iteration, counted from 1, at which the rule holds; 0 means that it never does.
    int convergedAt;
  };
  // With constant durations the rule holds at twice the need: 5 gives 10 and 2 gives 4. In the
  // last case the running means are 10, 15, 13.3, 12.5, 12 and 11.7, so they are still falling
  // when the list ends.
  const std::vector<Case> cases = {
      {5, 0.1, std::vector<double>(20, 30.0), 10},
      {1, 0.1, {30.0}, 0},                    // one iteration never converges
      {2, 0.0, {10, 10, 10, 10, 10}, 4},      // exact equality is a hit
      {2, 1.0, {10, 20, 10, 10, 10, 10}, 0},  // the running mean keeps moving
  };
  for (const Case& c : cases) {
    RiskConvergenceOptions options;
    options.needed[0] = c.needed;
    options.tolerance[0] = c.tolerance;
    // Lets the duration decide alone; the cost passed below is constantly 0 and its options stay
    // at their defaults.
    options.method = 1;
    RiskConvergence convergence(options);
    // Stops feeding as soon as the rule holds, as a run would, so later values cannot affect the
    // result.
    for (std::size_t i = 0; i < c.durations.size() && !convergence.Holds(); ++i) {
      // The iteration is passed counted from 0, while GetConvergedAt answers counted from 1.
      convergence.AddIteration(static_cast<int>(i), static_cast<std::int64_t>(c.durations[i]), 0.0);
    }
    EXPECT_EQ(convergence.GetConvergedAt(RiskConvergence::kDuration), c.convergedAt) << c.needed;
  }
}

TEST(RiskConvergenceRule, MethodsCombineTheTwoMeasures) {
  for (int method = 0; method < 4; ++method) {
    RiskConvergenceOptions options;
    // With a need of 1 the constant duration converges within the three iterations below.
    options.needed[0] = 1;
    options.needed[1] = 1;
    options.method = method;
    RiskConvergence convergence(options);
    // Duration constant, cost doubling every time: only duration converges.
    for (int i = 0; i < 3; ++i) convergence.AddIteration(i, 10, std::pow(2.0, i * 4));
    // The costs are 1, 16 and 256, so the cost measure never settles. Methods 0 and 1 hold on the
    // duration alone; 2 and 3 do not.
    const bool expected = method == 0 || method == 1;
    EXPECT_EQ(convergence.Holds(), expected) << method;
  }
}

}  // namespace

}  // namespace quel
