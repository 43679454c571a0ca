// A plan's risk run on several threads gives byte for byte the run on one:
// the results file, every task's risk outputs, the run's errors and the
// generator it leaves, with plain and Latin hypercube sampling, correlated
// risks, probabilistic branches, existence and link risks, quantity risks
// and the net present value of each iteration; a run cancelled on several
// threads leaves what the same run cancelled on one leaves; a run without
// every thread it asks for, or one a listener joins part way, still gives
// what one thread gives; and every way out of a run puts the plan back.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/app/application_events.h"
#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/cashflow/pcf_data.h"
#include "document/cashflow/plan_cash_flow.h"
#include "document/string_ids.h"
#include "platform/profile/profile.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/risk_parts.h"
#include "risk/inputs/risk_checks.h"
#include "risk/run/risk_progress.h"
#include "risk/run/risk_thread_count.h"
#include "risk/run/risk_thread_start.h"
#include "risk/sampling/risk_random.h"
#include "risk/string_ids.h"
#include "tests/document/risk/risk_run_fixture.h"

namespace quel {
namespace {

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What a run leaves that a user or a later command can see.
struct RunOutcome {
  bool completed = false;
  std::string resultsFile;
  std::string taskOutputs;
  std::string errors;
  std::int64_t generatorState = 0;
  int storedIterations = 0;
  std::vector<TaskScheduleSnapshot> schedule;
  // The plan's task records lie where they lay before the run, its own.
  bool tasksInPlace = false;
};

struct RunShape {
  int seed = 1;
  bool latinHypercube = false;
};

class ParallelRiskRunTest : public RiskRunFixture {
 protected:
  ParallelRiskRunTest() {
    host.fingerprint = 1.0;
    doc->Settings().risk.m_bGenerateNPVRiskInfo = true;
    doc->Settings().risk.m_bSaveResInfo = true;
    BuildPlan();
  }

  // A start, two correlated tasks, a branch into one of two successors, a
  // task that may not exist, a task whose predecessor links are uncertain,
  // and a quantity risk on a costed assignment.
  void BuildPlan() {
    const int start = Add("START", 10);
    const int design = Add("DESIGN", 20);
    const int build = Add("BUILD", 30);
    const int left = Add("LEFT", 12);
    const int right = Add("RIGHT", 18);
    const int test = Add("TEST", 8);
    const int finish = Add("FINISH", 5);
    Link(start, design);
    Link(start, build);
    Link(build, left);
    Link(build, right);
    Link(design, test);
    Link(left, test);
    Link(right, test);
    Link(test, finish);
    CRisk& a = AddDurationRisk(*doc, design, kRiskTypeTriangle, 15, 20, 35);
    CRisk& b = AddDurationRisk(*doc, build, kRiskTypeTriangle, 20, 30, 50);
    AddDurationRisk(*doc, test, kRiskTypeUniform, 5, 8, 14);
    AddDurationRisk(*doc, left, kRiskTypeTriangle, 10, 12, 20);
    SetCorrelation(a, b, 0.8);
    CRisk* branch = doc->AddBranchRisk(build);
    ASSERT_NE(branch, nullptr);
    ASSERT_EQ(branch->m_lstTaskExist.size(), 2u);
    branch->m_lstTaskExist[0].m_dProbability = 35.0;
    branch->m_lstTaskExist[1].m_dProbability = 65.0;
    doc->AddExistenceRisk(design)->m_lstTaskExist[0].m_dProbability = 80.0;
    CRisk* links = doc->AddLinkRisk(test);
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->m_lstLinkExist.size(), 3u);
    links->m_lstLinkExist[0].m_dProbability = 20.0;
    links->m_lstLinkExist[1].m_dProbability = 30.0;
    links->m_lstLinkExist[2].m_dProbability = 50.0;
    Task(build).RemainingCost = 5000.0;
    Task(test).RemainingCost = 1200.0;
    const int crew = AssignNewResource(*doc, design, 3.0, "Crew");
    ASSERT_EQ(doc->AddQuickAssignmentRisk("DESIGN", crew), 1);
    doc->RunTimeAnalysis(0, 0);
  }

  RunOutcome RunWith(const RunShape& shape, int threads, int iterations) {
    context.GetProfile().WriteProfileInt("risk", "Threads", threads);
    doc->Settings().risk.m_nUserSeed = static_cast<std::uint64_t>(shape.seed);
    doc->Settings().risk.m_bUseLHS = shape.latinHypercube;
    RunOutcome outcome;
    const std::vector<const CTask*> addresses = TaskAddresses();
    outcome.completed = Run(iterations);
    outcome.tasksInPlace = TaskAddresses() == addresses && doc->GetRecords().GetSharedTaskChunkCount() == 0;
    for (const std::string& e : doc->GetRiskRunState().inputErrors) {
      std::string m;
      for (int r = 0; r < doc->GetRiskList().GetCount(); ++r) {
        if (!CheckRisk(*doc->GetRisk(r), m)) ADD_FAILURE() << "input: " << e << " risk " << r << " kind " << doc->GetRisk(r)->m_nKind << ": " << m;
      }
    }
    for (const auto& shown : context.Prompt().Shown()) ADD_FAILURE() << "prompt: " << shown.text;
    outcome.resultsFile = ReadBytes(doc->GetRiskFilePath());
    outcome.taskOutputs = TaskOutputs();
    for (const std::string& error : doc->GetRiskRunState().m_arrRiskRunErrors) outcome.errors += error + "\n";
    outcome.generatorState = doc->GetRiskRandom().State();
    outcome.storedIterations = StoredIterations();
    outcome.schedule = SnapshotSchedule(*doc);
    return outcome;
  }

  std::vector<const CTask*> TaskAddresses() const {
    std::vector<const CTask*> addresses;
    const PlanRecords& records = doc->GetRecords();
    for (int t = 0; t < records.GetTaskCount(); ++t) addresses.push_back(records.GetTask(t));
    return addresses;
  }

  // Every task's risk outputs, as the statistics of a run leave them.
  std::string TaskOutputs() const {
    std::string outputs;
    for (int t = 0; t < doc->GetTaskCount(); ++t) {
      const CTask& task = *doc->GetTask(t);
      outputs += Format("%s %.17g %.17g %d %d %.17g %.17g %.17g %.17g %.17g\n", task.ID.c_str(),
                        task.CriticalityIndex, task.MeanDuration, task.MeanStart, task.MeanFinish,
                        task.DurationStdDeviation, task.MeanCost, task.CostStdDeviation, task.PercentageTaskExisted,
                        task.ElapsedMeanDuration);
    }
    return outputs;
  }

  // Every link's "Ignore Link".
  std::vector<std::int16_t> LinkIgnoreFlags() const {
    std::vector<std::int16_t> flags;
    for (int l = 0; l < doc->GetRecords().GetLinkCount(); ++l) flags.push_back(doc->GetRecords().GetLink(l)->Ignore);
    return flags;
  }

  // Every hardware thread the machine has.
  static int EveryThread() { return RiskThreadCount(std::thread::hardware_concurrency(), std::nullopt, 0); }

  // Block `k` of the plan's shape again, with its own IDs and resource,
  // after task `previous`: correlated tasks, a branch, a task that may not
  // exist, uncertain links and a quantity risk. Returns its last task.
  int AddBlock(int k, int previous) {
    const std::string n = std::to_string(k);
    const int start = Add("START" + n, 10);
    const int design = Add("DESIGN" + n, 20);
    const int build = Add("BUILD" + n, 30);
    const int left = Add("LEFT" + n, 12);
    const int right = Add("RIGHT" + n, 18);
    const int test = Add("TEST" + n, 8);
    const int finish = Add("FINISH" + n, 5);
    Link(previous, start);
    for (const auto& [from, to] : {std::pair{start, design}, {start, build}, {build, left}, {build, right},
                                   {design, test}, {left, test}, {right, test}, {test, finish}})
      Link(from, to);
    CRisk& a = AddDurationRisk(*doc, design, kRiskTypeTriangle, 15, 20, 35);
    CRisk& b = AddDurationRisk(*doc, build, kRiskTypeTriangle, 20, 30, 50);
    AddDurationRisk(*doc, test, kRiskTypeUniform, 5, 8, 14);
    SetCorrelation(a, b, 0.5);
    CRisk* branch = doc->AddBranchRisk(build);
    if (branch != nullptr && branch->m_lstTaskExist.size() == 2) {
      branch->m_lstTaskExist[0].m_dProbability = 40.0;
      branch->m_lstTaskExist[1].m_dProbability = 60.0;
    }
    doc->AddExistenceRisk(design)->m_lstTaskExist[0].m_dProbability = 85.0;
    if (CRisk* links = doc->AddLinkRisk(test); links != nullptr && links->m_lstLinkExist.size() == 3) {
      links->m_lstLinkExist[0].m_dProbability = 30.0;
      links->m_lstLinkExist[1].m_dProbability = 30.0;
      links->m_lstLinkExist[2].m_dProbability = 40.0;
    }
    Task(build).RemainingCost = 5000.0;
    const int crew = AssignNewResource(*doc, design, 2.0, "Crew" + n);
    EXPECT_EQ(doc->AddQuickAssignmentRisk("DESIGN" + n, crew), 1);
    return finish;
  }

  static void ExpectSame(const RunOutcome& one, const RunOutcome& many, const std::string& what) {
    EXPECT_EQ(many.completed, one.completed) << what;
    EXPECT_FALSE(one.resultsFile.empty()) << what;
    EXPECT_TRUE(many.resultsFile == one.resultsFile) << what << ": the results files differ";
    EXPECT_EQ(many.taskOutputs, one.taskOutputs) << what;
    EXPECT_EQ(many.errors, one.errors) << what;
    EXPECT_EQ(many.generatorState, one.generatorState) << what;
    EXPECT_EQ(many.storedIterations, one.storedIterations) << what;
    EXPECT_EQ(many.schedule, one.schedule) << what;
    EXPECT_TRUE(one.tasksInPlace) << what;
    EXPECT_TRUE(many.tasksInPlace) << what << ": the plan's task records moved";
  }
};

TEST_F(ParallelRiskRunTest, SeveralThreadsWriteTheResultsOfOne) {
  for (const bool latinHypercube : {false, true}) {
    for (int seed = 1; seed <= 3; ++seed) {
      const RunShape shape{seed, latinHypercube};
      const RunOutcome one = RunWith(shape, 1, 40);
      ASSERT_TRUE(one.completed);
      ASSERT_EQ(one.storedIterations, 40);
      for (const int threads : {2, 4, 8, EveryThread()}) {
        ExpectSame(one, RunWith(shape, threads, 40),
                   Format("seed %d, Latin hypercube %d, %d threads", seed, latinHypercube ? 1 : 0, threads));
      }
    }
  }
}

// The iterations vary: a plan whose every iteration came out alike would
// prove nothing above.
TEST_F(ParallelRiskRunTest, TheIterationsDiffer) {
  const RunOutcome one = RunWith({1, false}, 1, 40);
  const RunOutcome other = RunWith({2, false}, 1, 40);
  EXPECT_NE(one.resultsFile, other.resultsFile);
  EXPECT_NE(one.taskOutputs, other.taskOutputs);
}

// A plan edited since its last time analysis: the copies start from the
// plan's records as they are, as the plan's own iterations do.
TEST_F(ParallelRiskRunTest, APlanEditedSinceItsLastAnalysisGivesTheResultsOfOne) {
  Task(Id("RIGHT")).RemainingDuration = 44;
  Task(Id("START")).RemainingDuration = 3;
  Task(Id("FINISH")).Finish += 17;
  const RunOutcome one = RunWith({3, false}, 1, 30);
  ASSERT_TRUE(one.completed);
  for (const int threads : {2, EveryThread()}) {
    Task(Id("FINISH")).Finish += 17;
    ExpectSame(one, RunWith({3, false}, threads, 30), Format("%d threads", threads));
  }
}

// More threads than iterations, and a single iteration.
TEST_F(ParallelRiskRunTest, FewIterationsOnManyThreads) {
  for (const int iterations : {1, 3}) {
    const RunOutcome one = RunWith({2, false}, 1, iterations);
    ExpectSame(one, RunWith({2, false}, 8, iterations), Format("%d iterations", iterations));
  }
}

TEST_F(ParallelRiskRunTest, ACancelledRunLeavesWhatOneThreadLeaves) {
  ScriptedRiskProgressHost window;
  host.window = &window;
  for (const int idleTurns : {1, 6, 15}) {
    window.Idle(idleTurns).Then(ScriptedRiskProgressHost::Event::Cancel);
    const RunOutcome one = RunWith({3, true}, 1, 200);
    EXPECT_FALSE(one.completed);
    window.Idle(idleTurns).Then(ScriptedRiskProgressHost::Event::Cancel);
    const RunOutcome many = RunWith({3, true}, 8, 200);
    ExpectSame(one, many, Format("cancelled after %d idle turns", idleTurns));
  }
}


// Cancelled at its first iteration, while the copies are still being made
// and readied, a run on several threads leaves the plan and the earlier
// run's statistics as they were, and the results a run on one thread
// cancelled there leaves.
TEST_F(ParallelRiskRunTest, ARunCancelledWhileItsCopiesAreMadeLeavesWhatOneThreadLeaves) {
  const RunOutcome earlier = RunWith({2, false}, 8, 40);
  ASSERT_TRUE(earlier.completed);
  ScriptedRiskProgressHost window;
  host.window = &window;
  window.Then(ScriptedRiskProgressHost::Event::Cancel);
  const RunOutcome one = RunWith({5, true}, 1, 400);
  EXPECT_FALSE(one.completed);
  for (const int threads : {2, 8}) {
    window.Then(ScriptedRiskProgressHost::Event::Cancel);
    const RunOutcome cancelled = RunWith({5, true}, threads, 400);
    ExpectSame(one, cancelled, Format("%d threads", threads));
    EXPECT_EQ(cancelled.taskOutputs, earlier.taskOutputs) << threads << " threads";
    EXPECT_EQ(cancelled.schedule, earlier.schedule) << threads << " threads";
  }
}

// The parts of a plan the first plan leaves out: a calendar risk that takes
// working days away, a percentage lag, a task the plan ignores (and the run
// restores), and a summary whose only child may vanish, which the run
// reports.
TEST_F(ParallelRiskRunTest, CalendarLagIgnoredAndSummaryRisksGiveTheResultsOfOne) {
  const int phase = Add("PHASE", 0);
  const int inner = Add("INNER", 9);
  const int later = Add("LATER", 6);
  const int skipped = Add("SKIPPED", 4);
  ASSERT_TRUE(doc->AttachChildTask(phase, inner));
  ASSERT_TRUE(doc->AddLink(Id("FINISH"), later, 0, kLinkFinishToStart, false, kLagAsPercent, 50.0));
  ASSERT_TRUE(doc->AddLink(phase, later, 0, kLinkFinishToStart, false));
  Link(later, skipped);
  Task(skipped).IgnoreTask = 1;
  doc->AddExistenceRisk(inner)->m_lstTaskExist[0].m_dProbability = 50.0;
  AddDurationRisk(*doc, inner, kRiskTypeTriangle, 5, 9, 16);
  CRisk* calendar = doc->GetCalendarRisk(1, true);
  ASSERT_NE(calendar, nullptr);
  ASSERT_FALSE(calendar->m_lstCalendar.empty());
  for (CRiskCalendar& range : calendar->m_lstCalendar) range.m_dProbability = 0.4;
  doc->Settings().risk.m_bRestoreIgnoredTasks = true;
  doc->RunTimeAnalysis(0, 0);

  for (const bool latinHypercube : {false, true}) {
    const RunShape shape{5, latinHypercube};
    const RunOutcome one = RunWith(shape, 1, 40);
    ASSERT_TRUE(one.completed);
    EXPECT_FALSE(one.errors.empty()) << "no iteration hid the summary";
    ExpectSame(one, RunWith(shape, 4, 40), Format("Latin hypercube %d", latinHypercube ? 1 : 0));
  }
}


// Who hears of each iteration: the document itself, or a copy a worker
// scheduled.
class PlanRecordingHost final : public IRiskRunHost {
 public:
  void AfterRiskIteration(CBrenmoDoc& plan, int /*iterationNumber*/) override {
    plans.push_back(&plan);
    if (&plan == slowOn) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::vector<const CBrenmoDoc*> plans;
  // A plan this host is slow to hear of (none: quick on every plan).
  const CBrenmoDoc* slowOn = nullptr;
};

// Sets the threads variable for a scope and puts back what it found.
class ThreadsVariable {
 public:
  explicit ThreadsVariable(const char* value) {
    if (const char* found = std::getenv(kRiskThreadsVariable)) saved_ = found;
    ::setenv(kRiskThreadsVariable, value, 1);
  }
  ~ThreadsVariable() {
    if (saved_) ::setenv(kRiskThreadsVariable, saved_->c_str(), 1);
    else ::unsetenv(kRiskThreadsVariable);
  }
  ThreadsVariable(const ThreadsVariable&) = delete;
  ThreadsVariable& operator=(const ThreadsVariable&) = delete;

 private:
  std::optional<std::string> saved_;
};

// A run takes every hardware thread unless the variable names a smaller
// limit of at least 1: "1" keeps it on the document, and a value that names
// no such limit lowers nothing. A run on several threads begins on the
// document while the copies load, and hands the iterations to the copies
// once they are there. The host takes its time over each iteration on the
// document, so the copies of this small plan are there long before the run
// ends.
TEST_F(ParallelRiskRunTest, EveryHardwareThreadUnlessTheVariableLowersIt) {
  PlanRecordingHost hearing;
  doc->SetRiskRunHost(&hearing);
  context.GetProfile().WriteProfileInt("risk", "Threads", 0);
  constexpr int kIterations = 300;
  const bool severalCores = std::thread::hardware_concurrency() > 1;
  for (const char* value : {"1", "0", "", "none", "-2", "3"}) {
    SCOPED_TRACE(value);
    hearing.plans.clear();
    const bool onCopies = std::string(value) != "1" && severalCores;
    hearing.slowOn = onCopies ? doc.get() : nullptr;
    {
      const ThreadsVariable variable(value);
      ASSERT_TRUE(Run(kIterations));
    }
    ASSERT_EQ(hearing.plans.size(), static_cast<std::size_t>(kIterations));
    const bool onDocument = hearing.plans.back() == doc.get();
    EXPECT_NE(onDocument, onCopies);
    // Once handed over, no iteration goes back to the document.
    const auto firstOnCopy = std::find_if(hearing.plans.begin(), hearing.plans.end(),
                                          [this](const CBrenmoDoc* plan) { return plan != doc.get(); });
    EXPECT_EQ(std::count(firstOnCopy, hearing.plans.end(), doc.get()), 0);
  }
  doc->SetRiskRunHost(&host);
}

// A run on several threads that begins on the document and hands over to
// the copies part way leaves what the run on one thread leaves: the host is
// slow on the document, so the first iterations are the document's and the
// rest the copies'.
TEST_F(ParallelRiskRunTest, ARunHandedOverPartWayWritesTheResultsOfOne) {
  PlanRecordingHost hearing;
  hearing.slowOn = doc.get();
  doc->SetRiskRunHost(&hearing);
  constexpr int kIterations = 120;
  for (const bool latinHypercube : {false, true}) {
    const RunShape shape{2, latinHypercube};
    hearing.plans.clear();
    const RunOutcome one = RunWith(shape, 1, kIterations);
    ASSERT_TRUE(one.completed);
    hearing.plans.clear();
    const RunOutcome many = RunWith(shape, 3, kIterations);
    ASSERT_EQ(hearing.plans.size(), static_cast<std::size_t>(kIterations));
    const auto onDocument = std::count(hearing.plans.begin(), hearing.plans.end(), doc.get());
    EXPECT_GT(onDocument, 0);
    EXPECT_LT(onDocument, kIterations) << "the copies never took over";
    ExpectSame(one, many, Format("handed over after %d, Latin hypercube %d", static_cast<int>(onDocument),
                                 latinHypercube ? 1 : 0));
  }
  doc->SetRiskRunHost(&host);
}

// A run that collects the cash flow hands its iterations to the copies as
// any other run does: each copy reads its iteration's cash-flow values and
// the run records them in iteration order, so the results, the data file
// and the net present values are those of one thread. The host is slow on
// the document, so the copies take over early.
TEST_F(ParallelRiskRunTest, ACashFlowRunOnTheCopiesGivesTheResultsOfOne) {
  doc->Settings().risk.m_bNPVRiskCashFlow = true;
  const std::filesystem::path dataFile = CPCFData::MakeDataFilePath(doc->GetRiskFilePath());
  PlanRecordingHost hearing;
  hearing.slowOn = doc.get();
  doc->SetRiskRunHost(&hearing);
  constexpr int kIterations = 120;
  for (const bool latinHypercube : {false, true}) {
    for (int seed = 1; seed <= 3; ++seed) {
      const RunShape shape{seed, latinHypercube};
      const RunOutcome one = RunWith(shape, 1, kIterations);
      ASSERT_TRUE(one.completed);
      ASSERT_TRUE(doc->Settings().risk.m_bNPVRiskCashFlow) << "the plan has no cash-flow settings";
      const std::string oneData = ReadBytes(dataFile);
      ASSERT_FALSE(oneData.empty());
      for (const int threads : {2, 8}) {
        const std::string what =
            Format("cash flow, seed %d, Latin hypercube %d, %d threads", seed, latinHypercube ? 1 : 0, threads);
        hearing.plans.clear();
        const RunOutcome many = RunWith(shape, threads, kIterations);
        ASSERT_EQ(hearing.plans.size(), static_cast<std::size_t>(kIterations));
        EXPECT_LT(std::count(hearing.plans.begin(), hearing.plans.end(), doc.get()), kIterations)
            << what << ": the copies never took over";
        ExpectSame(one, many, what);
        EXPECT_TRUE(ReadBytes(dataFile) == oneData) << what << ": the cash-flow data files differ";
      }
    }
  }
  doc->SetRiskRunHost(&host);
}

// A plan of a thousand tasks with every kind of risk, the cash flow
// collected: at every thread count, with plain and Latin hypercube
// sampling, the results, the statistics and the cash-flow data are those
// of one thread. The host is slow on the document, so the copies take over
// early.
TEST_F(ParallelRiskRunTest, AThousandTaskPlanGivesTheResultsOfOneAtEveryThreadCount) {
  int last = Id("FINISH");
  for (int k = 1; doc->GetTaskCount() < 1000; ++k) last = AddBlock(k, last);
  doc->RunTimeAnalysis(0, 0);
  doc->Settings().risk.m_bNPVRiskCashFlow = true;
  PlanRecordingHost hearing;
  hearing.slowOn = doc.get();
  doc->SetRiskRunHost(&hearing);
  const std::filesystem::path dataFile = CPCFData::MakeDataFilePath(doc->GetRiskFilePath());
  constexpr int kIterations = 30;
  for (const bool latinHypercube : {false, true}) {
    const RunShape shape{4, latinHypercube};
    const RunOutcome one = RunWith(shape, 1, kIterations);
    ASSERT_TRUE(one.completed);
    ASSERT_TRUE(doc->Settings().risk.m_bNPVRiskCashFlow) << "the plan has no cash-flow settings";
    const std::string oneData = ReadBytes(dataFile);
    ASSERT_FALSE(oneData.empty());
    for (const int threads : {2, 4, 8, EveryThread()}) {
      const std::string what = Format("Latin hypercube %d, %d threads", latinHypercube ? 1 : 0, threads);
      hearing.plans.clear();
      ExpectSame(one, RunWith(shape, threads, kIterations), what);
      EXPECT_LT(std::count(hearing.plans.begin(), hearing.plans.end(), doc.get()), kIterations)
          << what << ": the copies never took over";
      EXPECT_TRUE(ReadBytes(dataFile) == oneData) << what << ": the cash-flow data files differ";
    }
  }
  doc->SetRiskRunHost(&host);
}

// A thousand tasks whose only risks are durations (of several
// distributions, on ignored tasks too), uncertain links and a quantity: no
// task is switched off, so the copies' analyses take the sampled durations
// straight from the samples. At every thread count, with and without the
// ignored tasks brought back, the results are those of one thread.
TEST_F(ParallelRiskRunTest, ADurationsOnlyPlanGivesTheResultsOfOneAtEveryThreadCount) {
  for (int r = 0; r < doc->GetRiskList().GetCount(); ++r) {
    CRisk& risk = *doc->GetRisk(r);
    if (risk.m_nKind == kRiskKindBranch || risk.m_nKind == kRiskKindExistence) risk.m_bRiskOn = 0;
  }
  int last = Id("FINISH");
  for (int k = 1; doc->GetTaskCount() < 1000; ++k) {
    const std::string n = std::to_string(k);
    const int first = Add("D" + n, 10);
    const int second = Add("E" + n, 0);
    const int third = Add("F" + n, 12);
    Link(last, first);
    Link(first, second);
    Link(second, third);
    AddDurationRisk(*doc, first, kRiskTypeTriangle, 5, 10, 30);
    AddDurationRisk(*doc, second, kRiskTypeUniform, 0, 1, 2);
    AddDurationRisk(*doc, third, k % 3 == 0 ? kRiskTypeBetaPert : kRiskTypeTriangle, 8, 12, 40);
    if (k % 25 == 0) {
      Task(third).IgnoreTask = true;
      Task(third).SavedRemainingDuration = 12;
    }
    last = third;
  }
  doc->RunTimeAnalysis(0, 0);
  PlanRecordingHost hearing;
  hearing.slowOn = doc.get();
  doc->SetRiskRunHost(&hearing);
  constexpr int kIterations = 30;
  for (const bool restoreIgnored : {false, true}) {
    doc->Settings().risk.m_bRestoreIgnoredTasks = restoreIgnored;
    const RunOutcome one = RunWith({3, false}, 1, kIterations);
    ASSERT_TRUE(one.completed);
    for (const int threads : {2, 4, 8, EveryThread()}) {
      const std::string what = Format("ignored tasks back %d, %d threads", restoreIgnored ? 1 : 0, threads);
      hearing.plans.clear();
      ExpectSame(one, RunWith({3, false}, threads, kIterations), what);
      EXPECT_LT(std::count(hearing.plans.begin(), hearing.plans.end(), doc.get()), kIterations)
          << what << ": the copies never took over";
    }
  }
  doc->SetRiskRunHost(&host);
}

// A run the convergence test ends part way, on a plan large enough for its
// task sums to be added beside the consumer: the sums are complete and the
// outcome is one thread's.
TEST_F(ParallelRiskRunTest, AThousandTaskRunEndedByConvergenceGivesTheResultsOfOne) {
  int last = Id("FINISH");
  for (int k = 1; doc->GetTaskCount() < 1000; ++k) last = AddBlock(k, last);
  doc->RunTimeAnalysis(0, 0);
  PlanRiskSettings& risk = doc->Settings().risk;
  risk.m_bRiskUseConvergence = true;
  risk.m_nRiskConvergenceIncs[0] = 40;
  risk.m_nRiskConvergenceIncs[1] = 40;
  risk.m_nConvergeMethod = 0;
  PlanRecordingHost hearing;
  hearing.slowOn = doc.get();
  doc->SetRiskRunHost(&hearing);
  constexpr int kIterations = 400;
  const RunShape shape{11, false};
  const RunOutcome one = RunWith(shape, 1, kIterations);
  ASSERT_TRUE(one.completed);
  ASSERT_LT(one.storedIterations, kIterations) << "the run did not converge";
  for (const int threads : {2, 4, EveryThread()}) {
    const std::string what = Format("%d threads", threads);
    hearing.plans.clear();
    ExpectSame(one, RunWith(shape, threads, kIterations), what);
    EXPECT_LT(std::count(hearing.plans.begin(), hearing.plans.end(), doc.get()), one.storedIterations)
        << what << ": the copies never took over";
  }
  doc->SetRiskRunHost(&host);
}

// Told of each iteration; slow on the plan itself, so that the copies take
// over early; fails at one iteration when asked to, as a host (or anything
// the run calls) may. The results file's fingerprint is fixed, as in the
// fixture's own host.
class SlowOnThePlanHost final : public IRiskRunHost {
 public:
  explicit SlowOnThePlanHost(const CBrenmoDoc& document) : document_(document) {}
  void AfterRiskIteration(CBrenmoDoc& plan, int iterationNumber) override {
    const bool onCopy = &plan != &document_;
    if (iterationNumber == failAt) {
      failedOnCopy = onCopy;
      throw std::runtime_error("the host failed");
    }
    if (onCopy) {
      ++onCopies;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  std::optional<double> StandInRiskFingerprint(CBrenmoDoc& /*plan*/) override { return 1.0; }
  int failAt = 0;
  bool failedOnCopy = false;
  int onCopies = 0;

 private:
  const CBrenmoDoc& document_;
};

// Gives the plan a host for a scope, then its usual one back.
class HostForAWhile {
 public:
  HostForAWhile(CBrenmoDoc& plan, IRiskRunHost& host, IRiskRunHost& usual) : plan_(plan), usual_(usual) {
    plan_.SetRiskRunHost(&host);
  }
  ~HostForAWhile() { plan_.SetRiskRunHost(&usual_); }
  HostForAWhile(const HostForAWhile&) = delete;
  HostForAWhile& operator=(const HostForAWhile&) = delete;

 private:
  CBrenmoDoc& plan_;
  IRiskRunHost& usual_;
};

// A copy schedules each iteration exactly as the plan does, also where the
// schedule depends on more than durations and links: a task in progress at
// the data date, a split task, a percentage lag, a summary over children
// that may vanish, a calendar risk and risks of every kind (duration of
// several shapes, existence, branch, links, assignment quantity and
// sub-resource amount).
TEST_F(ParallelRiskRunTest, ACopyOfAPlanWithProgressSplitsAndSummariesSchedulesLikeThePlan) {
  const int phase = Add("PHASE", 0);
  const int inner = Add("INNER", 9);
  const int split = Add("SPLIT", 14);
  const int after = Add("AFTER", 6);
  ASSERT_TRUE(doc->AttachChildTask(phase, inner));
  ASSERT_TRUE(doc->AttachChildTask(phase, split));
  ASSERT_TRUE(doc->AddLink(Id("START"), inner, 0, kLinkStartToStart, false, kLagAsPercent, 40.0));
  Link(Id("DESIGN"), split);
  ASSERT_TRUE(doc->AddLink(phase, after, 0, kLinkFinishToStart, false));
  doc->AddExistenceRisk(inner)->m_lstTaskExist[0].m_dProbability = 60.0;
  AddDurationRisk(*doc, inner, kRiskTypeBetaPert, 6, 9, 15);
  AddDurationRisk(*doc, split, kRiskTypeNormal, 10, 14, 18);
  AddDurationRisk(*doc, after, kRiskTypeModifiedBetaPert, 4, 6, 11);
  CRisk* calendar = doc->GetCalendarRisk(1, true);
  ASSERT_NE(calendar, nullptr);
  for (CRiskCalendar& range : calendar->m_lstCalendar) range.m_dProbability = 0.3;
  const int first = AssignNewResource(*doc, split, 2.0, "Fitter");
  const int second = AssignNewResource(*doc, after, 3.0, "Welder");
  ASSERT_EQ(doc->AddQuickAssignmentRisk("SPLIT", first), 1);
  const int fitter = doc->GetAssignment(first)->Resource;
  const int welder = doc->GetAssignment(second)->Resource;
  doc->GetResource(fitter)->SubResources.push_back({welder, 0, 2.0, kSubResourceConstant, 0});
  ASSERT_EQ(doc->AddQuickResourceRisk(fitter, 0), 1);
  doc->RunTimeAnalysis(0, 0);

  // START is part done at the data date; SPLIT pauses for a while.
  CTask& started = Task(Id("START"));
  const int startDate = CBrenmoDoc::GetTaskStart(started);
  started.ActualStart = startDate;
  started.RemainingDuration = 4;
  doc->PlanInfo().TimeNow = startDate + 6;
  doc->RunTimeAnalysis(0, 0);
  const int splitStart = CBrenmoDoc::GetTaskStart(Task(split));
  ASSERT_GE(doc->InsertTaskSplit(split, splitStart + 3, splitStart + 8), 0);
  doc->RunTimeAnalysis(0, 0);
  ASSERT_GT(Task(split).SplitCount, 0);

  SlowOnThePlanHost hearing(*doc);
  const HostForAWhile hearingHost(*doc, hearing, host);
  for (const bool latinHypercube : {false, true}) {
    const RunShape shape{4, latinHypercube};
    const RunOutcome one = RunWith(shape, 1, 60);
    ASSERT_TRUE(one.completed);
    hearing.onCopies = 0;
    const RunOutcome many = RunWith(shape, 3, 60);
    EXPECT_GT(hearing.onCopies, 0) << "the copies never took over";
    ExpectSame(one, many, Format("Latin hypercube %d", latinHypercube ? 1 : 0));
  }
}

// A run cut short by an exception puts the plan back as it was before the
// run and publishes nothing, on one thread and on several (while the copies
// load and after they took over); the exception reaches the caller, and the
// next run gives what a run on the untouched plan gives.
TEST_F(ParallelRiskRunTest, ARunAnExceptionCutsShortPutsThePlanBack) {
  const RunShape shape{1, true};
  const RunOutcome clean = RunWith(shape, 1, 120);
  ASSERT_TRUE(clean.completed);
  doc->RunTimeAnalysis(0, 0);
  const std::vector<TaskScheduleSnapshot> before = SnapshotSchedule(*doc);
  std::vector<std::int16_t> linkIgnore;
  for (int l = 0; l < doc->GetRecords().GetLinkCount(); ++l) linkIgnore.push_back(doc->GetRecords().GetLink(l)->Ignore);

  SlowOnThePlanHost failing(*doc);
  for (const int threads : {1, 8}) {
    for (const int failAt : {1, 2, 100}) {
      SCOPED_TRACE(Format("%d threads, failing at iteration %d", threads, failAt));
      failing.failAt = failAt;
      context.GetProfile().WriteProfileInt("risk", "Threads", threads);
      doc->Settings().risk.m_nRiskIterations = 120;
      const std::vector<const CTask*> addresses = TaskAddresses();
      {
        const HostForAWhile failingHost(*doc, failing, host);
        EXPECT_THROW(doc->RunRiskAnalysis(&doc->Settings().risk.m_nRiskIterations, false, false), std::runtime_error);
      }
      if (threads > 1 && failAt == 100) {
        EXPECT_TRUE(failing.failedOnCopy);
      }
      EXPECT_EQ(TaskAddresses(), addresses);
      EXPECT_EQ(doc->GetRecords().GetSharedTaskChunkCount(), 0);
      EXPECT_FALSE(doc->IsRiskRunning());
      EXPECT_EQ(SnapshotSchedule(*doc), before);
      for (int l = 0; l < doc->GetRecords().GetLinkCount(); ++l) {
        EXPECT_EQ(doc->GetRecords().GetLink(l)->Ignore, linkIgnore[static_cast<std::size_t>(l)]) << "link " << l;
      }
      // The results of the earlier run stay.
      EXPECT_TRUE(ReadBytes(doc->GetRiskFilePath()) == clean.resultsFile);
      EXPECT_EQ(StoredIterations(), 120);
      ExpectSame(clean, RunWith(shape, threads, 120), "the run after");
    }
  }
}

// A run an exception cuts short publishes no cash-flow data either: the data
// file stays the one that goes with the results that stay.
TEST_F(ParallelRiskRunTest, ARunAnExceptionCutsShortKeepsTheCashFlowData) {
  doc->Settings().risk.m_bNPVRiskCashFlow = true;
  const std::filesystem::path dataFile = CPCFData::MakeDataFilePath(doc->GetRiskFilePath());
  const RunShape shape{1, false};
  ASSERT_TRUE(RunWith(shape, 1, 120).completed);
  ASSERT_TRUE(doc->Settings().risk.m_bNPVRiskCashFlow) << "the plan has no cash-flow settings";
  const std::string data = ReadBytes(dataFile);
  ASSERT_FALSE(data.empty());

  SlowOnThePlanHost failing(*doc);
  for (const int threads : {1, 8}) {
    for (const int failAt : {2, 100}) {
      SCOPED_TRACE(Format("%d threads, failing at iteration %d", threads, failAt));
      failing.failAt = failAt;
      context.GetProfile().WriteProfileInt("risk", "Threads", threads);
      doc->Settings().risk.m_nRiskIterations = 120;
      {
        const HostForAWhile failingHost(*doc, failing, host);
        EXPECT_THROW(doc->RunRiskAnalysis(&doc->Settings().risk.m_nRiskIterations, false, false), std::runtime_error);
      }
      EXPECT_EQ(StoredIterations(), 120);
      EXPECT_TRUE(ReadBytes(dataFile) == data) << "the cash-flow data file was replaced";
    }
  }
}

// A results file the disk refuses (in the middle of the iterations, or at
// the last writes that publish the run): the earlier results stay, and so
// does their cash-flow data.
class DiskFullHost final : public IRiskRunHost {
 public:
  void PrepareResultsWriter(CRiskFile& writer) override {
    writes = 0;
    writer.SetWriteCheck([this](std::uint64_t /*offset*/, std::size_t /*size*/, CFileException& error) {
      if (++writes <= goodWrites) return true;
      error = CFileException::FromErrno(ENOSPC, "");
      return false;
    });
  }
  std::optional<double> StandInRiskFingerprint(CBrenmoDoc& /*plan*/) override { return 1.0; }
  int goodWrites = 0;
  int writes = 0;
};

TEST_F(ParallelRiskRunTest, AResultsFileTheDiskRefusesKeepsTheCashFlowData) {
  doc->Settings().risk.m_bNPVRiskCashFlow = true;
  const std::filesystem::path dataFile = CPCFData::MakeDataFilePath(doc->GetRiskFilePath());
  ASSERT_TRUE(RunWith({1, false}, 1, 120).completed);
  ASSERT_TRUE(doc->Settings().risk.m_bNPVRiskCashFlow) << "the plan has no cash-flow settings";
  const std::string data = ReadBytes(dataFile);
  ASSERT_FALSE(data.empty());

  DiskFullHost full;
  for (const int threads : {1, 8}) {
    // The header and four records, or the header and every record.
    for (const int goodWrites : {5, 121}) {
      SCOPED_TRACE(Format("%d threads, %d good writes", threads, goodWrites));
      full.goodWrites = goodWrites;
      context.GetProfile().WriteProfileInt("risk", "Threads", threads);
      doc->Settings().risk.m_nRiskIterations = 120;
      {
        const HostForAWhile fullHost(*doc, full, host);
        EXPECT_FALSE(doc->RunRiskAnalysis(&doc->Settings().risk.m_nRiskIterations, false, false));
      }
      EXPECT_EQ(StoredIterations(), 120);
      EXPECT_TRUE(ReadBytes(dataFile) == data) << "the cash-flow data file was replaced";
    }
  }
}

// The process may write files of at most `bytes` bytes for a scope: a
// write past that fails as a full disk would, in the system itself.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes) : keptSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &kept_);
    rlimit limited = kept_;
    limited.rlim_cur = static_cast<rlim_t>(bytes);
    set_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &kept_);
    std::signal(SIGXFSZ, keptSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Set() const { return set_; }

 private:
  rlimit kept_{};
  void (*keptSignal_)(int);
  bool set_ = false;
};

// On the copies each worker writes its iteration's record itself: a record
// the system refuses there fails the run in iteration order, with the file
// named, and the earlier results stay as they were.
TEST_F(ParallelRiskRunTest, ARecordTheSystemRefusesOnAWorkerFailsTheRunAndKeepsTheEarlierResults) {
  const RunOutcome earlier = RunWith({1, false}, 1, 120);
  ASSERT_TRUE(earlier.completed);
  SlowOnThePlanHost slow(*doc);
  const HostForAWhile slowHost(*doc, slow, host);
  context.GetProfile().WriteProfileInt("risk", "Threads", 8);
  doc->Settings().risk.m_nUserSeed = 2;
  bool completed = true;
  {
    // The header and about half the records fit.
    const FileSizeLimit limit(earlier.resultsFile.size() / 2);
    ASSERT_TRUE(limit.Set());
    completed = Run(120);
  }
  EXPECT_FALSE(completed);
  // It ends at the first record refused, about half way, not at the
  // closing writes.
  EXPECT_GT(slow.onCopies, 0) << "the copies never took over";
  EXPECT_LT(slow.onCopies, 90) << "the run went on past the refused record";
  ASSERT_EQ(context.Prompt().Shown().size(), 1u);
  EXPECT_NE(context.Prompt().Shown().front().text.find(doc->GetRiskFilePath().filename().string()), std::string::npos)
      << context.Prompt().Shown().front().text;
  EXPECT_TRUE(ReadBytes(doc->GetRiskFilePath()) == earlier.resultsFile) << "the earlier results were replaced";
  EXPECT_EQ(StoredIterations(), 120);
}

// The iterations' cash flows differ: data files alike for every iteration
// would prove nothing above.
TEST_F(ParallelRiskRunTest, TheCashFlowDataDiffersBySeed) {
  doc->Settings().risk.m_bNPVRiskCashFlow = true;
  const std::filesystem::path dataFile = CPCFData::MakeDataFilePath(doc->GetRiskFilePath());
  ASSERT_TRUE(RunWith({1, false}, 1, 10).completed);
  const std::string first = ReadBytes(dataFile);
  ASSERT_TRUE(RunWith({2, false}, 1, 10).completed);
  EXPECT_NE(ReadBytes(dataFile), first);
}

// Where a run fails outside its iterations: at its set-up, at the results
// file's closing writes, at the cash-flow data, in the sensitivity
// calculation (its window's first text) or at the last status text.
enum class FailurePoint { kNowhere, kSetUp, kClosingWrites, kCashFlowData, kSensitivity, kLastStatus };

// A progress window that fails when told one text.
class FailingProgressWindow final : public IRiskProgressHost {
 public:
  void Open(CRiskCancel& /*progress*/, bool /*stepButtons*/) override {}
  void Close() override {}
  void ShowText(const std::string& text) override {
    if (!failOnText.empty() && text == failOnText) throw std::runtime_error("the window failed");
  }
  void ShowRange(int /*lower*/, int /*upper*/) override {}
  void ShowPosition(int /*position*/) override {}
  void ShowProgressBar(bool /*show*/) override {}
  void ShowGoCaption(const std::string& /*caption*/) override {}
  void EnableStepButtons(bool /*enable*/) override {}
  void ShowGoOrCompleteInfo() override {}
  bool DispatchPendingEvent() override { return false; }
  bool WaitForEvent() override { return false; }
  std::string failOnText;
};

// Fails at one point outside the iterations, as a full disk, a calculation
// or the application may; counts the wait cursor, which every way out must
// take down again. The results file's fingerprint is fixed, as in the
// fixture's own host.
class FailingOutsideTheIterationsHost final : public IRiskRunHost {
 public:
  explicit FailingOutsideTheIterationsHost(int iterations) : iterations_(iterations) {}
  void Fail(FailurePoint point) {
    where_ = point;
    window_.failOnText = point == FailurePoint::kSensitivity ? LoadResString(kStrRunning) : std::string();
    cursorShown = 0;
    cursorHidden = 0;
  }
  IRiskProgressHost* GetProgressHost() override { return &window_; }
  void ShowWaitCursor(bool show) override { ++(show ? cursorShown : cursorHidden); }
  void ShowStatusText(const std::string& text) override {
    if (where_ == FailurePoint::kLastStatus && text == LoadResString(kStrReady)) {
      throw std::runtime_error("the status bar failed");
    }
  }
  void PrepareResultsWriter(CRiskFile& writer) override {
    if (where_ == FailurePoint::kSetUp) throw std::runtime_error("the set-up failed");
    writes_ = 0;
    // The header, a record per iteration, then the writes that close the
    // file.
    writer.SetWriteCheck([this](std::uint64_t /*offset*/, std::size_t /*size*/, CFileException& /*error*/) {
      if (++writes_ > iterations_ + 1 && where_ == FailurePoint::kClosingWrites) {
        throw std::runtime_error("the disk failed");
      }
      return true;
    });
  }
  void FinishCashFlow(CBrenmoDoc& plan, int iterations) override {
    if (where_ == FailurePoint::kCashFlowData) throw std::runtime_error("the cash-flow data failed");
    IRiskRunHost::FinishCashFlow(plan, iterations);
  }
  std::optional<double> StandInRiskFingerprint(CBrenmoDoc& /*plan*/) override { return 1.0; }
  int cursorShown = 0;
  int cursorHidden = 0;

 private:
  const int iterations_;
  FailurePoint where_ = FailurePoint::kNowhere;
  FailingProgressWindow window_;
  int writes_ = 0;
};

// A run that fails outside its iterations — before its results are
// published or after — puts the plan back as it was before the run, is no
// longer on, takes the wait cursor down once and hands the exception to the
// caller. Results not yet published leave the earlier ones and their
// cash-flow data in place; published ones stay, with the plan's statistics
// that go with them. Nothing lingers: the next run is a clean one.
TEST_F(ParallelRiskRunTest, ARunFailingOutsideItsIterationsPutsThePlanBack) {
  constexpr int kIterations = 120;
  doc->Settings().risk.m_bNPVRiskCashFlow = true;
  doc->Settings().risk.m_bCalcCrucialDur = true;
  const std::filesystem::path dataFile = CPCFData::MakeDataFilePath(doc->GetRiskFilePath());
  // What the failing runs' seed publishes when nothing fails.
  const RunShape failingShape{2, false};
  const RunOutcome fresh = RunWith(failingShape, 1, kIterations);
  ASSERT_TRUE(fresh.completed);
  ASSERT_TRUE(doc->Settings().risk.m_bNPVRiskCashFlow) << "the plan has no cash-flow settings";
  const std::string freshData = ReadBytes(dataFile);

  struct Case {
    FailurePoint where;
    const char* name;
    bool published;
  };
  const std::vector<Case> cases{
      {FailurePoint::kSetUp, "set-up", false},
      {FailurePoint::kClosingWrites, "closing writes", false},
      {FailurePoint::kCashFlowData, "cash-flow data", true},
      {FailurePoint::kSensitivity, "sensitivity", true},
      {FailurePoint::kLastStatus, "last status", true},
  };
  FailingOutsideTheIterationsHost failing(kIterations);
  for (const int threads : {1, 8}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Format("%d threads, failing at the %s", threads, c.name));
      // The results the failing run finds.
      const RunOutcome earlier = RunWith({1, false}, 1, kIterations);
      ASSERT_TRUE(earlier.completed);
      const std::string earlierData = ReadBytes(dataFile);
      doc->RunTimeAnalysis(0, 0);
      const std::vector<TaskScheduleSnapshot> before = SnapshotSchedule(*doc);
      const std::vector<std::int16_t> linkIgnore = LinkIgnoreFlags();

      failing.Fail(c.where);
      context.GetProfile().WriteProfileInt("risk", "Threads", threads);
      doc->Settings().risk.m_nUserSeed = static_cast<std::uint64_t>(failingShape.seed);
      doc->Settings().risk.m_nRiskIterations = kIterations;
      {
        const HostForAWhile failingHost(*doc, failing, host);
        EXPECT_THROW(doc->RunRiskAnalysis(&doc->Settings().risk.m_nRiskIterations, false, false), std::runtime_error);
      }
      EXPECT_FALSE(doc->IsRiskRunning());
      EXPECT_EQ(failing.cursorShown, 1);
      EXPECT_EQ(failing.cursorHidden, 1);
      EXPECT_EQ(SnapshotSchedule(*doc), before);
      EXPECT_EQ(LinkIgnoreFlags(), linkIgnore);
      const RunOutcome& kept = c.published ? fresh : earlier;
      EXPECT_TRUE(ReadBytes(doc->GetRiskFilePath()) == kept.resultsFile) << "not the results expected";
      EXPECT_EQ(TaskOutputs(), kept.taskOutputs);
      if (c.where != FailurePoint::kCashFlowData) {
        EXPECT_TRUE(ReadBytes(dataFile) == (c.published ? freshData : earlierData)) << "not the cash-flow data expected";
      }
      ExpectSame(fresh, RunWith(failingShape, threads, kIterations), "the run after");
    }
  }
}

// A system that cannot start every thread a run on several asks for: the
// run makes do with the copies whose loading began (staying on the plan
// with fewer than two) and with the workers that started (the draws on the
// calling thread without a sampler thread, everything there without a
// worker), and gives what one thread gives, cash-flow data included. Eight
// copies take the first eight starts.
TEST_F(ParallelRiskRunTest, ARunWithoutEveryThreadItAsksForGivesTheResultsOfOne) {
  doc->Settings().risk.m_bNPVRiskCashFlow = true;
  const std::filesystem::path dataFile = CPCFData::MakeDataFilePath(doc->GetRiskFilePath());
  PlanRecordingHost hearing;
  hearing.slowOn = doc.get();
  const HostForAWhile hearingHost(*doc, hearing, host);
  constexpr int kIterations = 120;
  const RunShape shape{3, true};
  const RunOutcome one = RunWith(shape, 1, kIterations);
  ASSERT_TRUE(one.completed);
  ASSERT_TRUE(doc->Settings().risk.m_bNPVRiskCashFlow) << "the plan has no cash-flow settings";
  const std::string oneData = ReadBytes(dataFile);
  for (const int starts : {0, 1, 2, 8, 9, 12, 16}) {
    const std::string what = Format("%d thread starts", starts);
    hearing.plans.clear();
    RunOutcome many;
    {
      const RiskThreadStartLimit limit(starts);
      many = RunWith(shape, 8, kIterations);
    }
    ASSERT_EQ(hearing.plans.size(), static_cast<std::size_t>(kIterations)) << what;
    const auto onDocument = std::count(hearing.plans.begin(), hearing.plans.end(), doc.get());
    if (starts < 2) {
      EXPECT_EQ(onDocument, kIterations) << what << ": fewer than two copies took over";
    } else {
      EXPECT_LT(onDocument, kIterations) << what << ": the copies never took over";
    }
    ExpectSame(one, many, what);
    EXPECT_TRUE(ReadBytes(dataFile) == oneData) << what << ": the cash-flow data files differ";
  }
}

// An automation handler: told of each iteration with its plan, it reads the
// plan's schedule there (a copy a worker may be scheduling again it only
// notes).
class IterationListener final : public IApplicationEvents {
 public:
  explicit IterationListener(const CBrenmoDoc& document) : document_(document) {}
  void PlanAfterRiskIteration(CBrenmoDoc* plan, int iteration) override {
    std::string seen = Format("%d:", iteration);
    if (plan != &document_) {
      seen += " a copy";
    } else {
      seen += Format(" finish %d", plan->GetTimeAnalysis().GetPlanFinish());
      for (int t = 0; t < plan->GetTaskCount(); ++t) seen += Format(" %d", plan->GetTask(t)->CalculatedDuration);
    }
    heard.push_back(seen);
  }
  std::vector<std::string> heard;

 private:
  const CBrenmoDoc& document_;
};

// Raises the application's event of each iteration with the plan the run
// names, as the application does, and lets the listener join once the
// iteration `joinAt` was told; slow on the plan itself, so that the copies
// take over early.
class EventRaisingHost final : public IRiskRunHost {
 public:
  EventRaisingHost(const CBrenmoDoc& document, ApplicationEventHub& events, IApplicationEvents& listener)
      : document_(document), events_(events), listener_(listener) {}
  ~EventRaisingHost() override { events_.Leave(listener_); }
  EventRaisingHost(const EventRaisingHost&) = delete;
  EventRaisingHost& operator=(const EventRaisingHost&) = delete;
  void AfterRiskIteration(CBrenmoDoc& plan, int iterationNumber) override {
    events_.FirePlanAfterRiskIteration(&plan, iterationNumber);
    if (iterationNumber == joinAt) events_.Join(listener_);
    if (&plan != &document_) {
      ++onCopies;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  std::optional<double> StandInRiskFingerprint(CBrenmoDoc& /*plan*/) override { return 1.0; }
  int joinAt = 0;
  int onCopies = 0;

 private:
  const CBrenmoDoc& document_;
  ApplicationEventHub& events_;
  IApplicationEvents& listener_;
};

// A listener that joins while the copies run the iterations hears of every
// later iteration with the plan itself, scheduled for that iteration, as it
// does when it joins a run on one thread; the results are those of one
// thread.
TEST_F(ParallelRiskRunTest, AListenerJoiningDuringARunHearsOfEachIterationOnThePlan) {
  ApplicationEventHub& events = context.Context().events;
  events.SetStartupComplete(true);
  constexpr int kIterations = 120;
  for (const bool latinHypercube : {false, true}) {
    for (const int joinAt : {1, 60, 100}) {
      const std::string what = Format("joining after %d, Latin hypercube %d", joinAt, latinHypercube ? 1 : 0);
      const RunShape shape{2, latinHypercube};
      IterationListener listener(*doc);
      EventRaisingHost raising(*doc, events, listener);
      raising.joinAt = joinAt;
      const HostForAWhile raisingHost(*doc, raising, host);
      const RunOutcome one = RunWith(shape, 1, kIterations);
      ASSERT_TRUE(one.completed) << what;
      events.Leave(listener);
      const std::vector<std::string> heardOnOne = listener.heard;
      ASSERT_EQ(heardOnOne.size(), static_cast<std::size_t>(kIterations - joinAt)) << what;

      listener.heard.clear();
      raising.onCopies = 0;
      const RunOutcome many = RunWith(shape, 8, kIterations);
      events.Leave(listener);
      if (joinAt == 100) {
        EXPECT_GT(raising.onCopies, 0) << what << ": the copies never took over";
      }
      EXPECT_EQ(listener.heard, heardOnOne) << what;
      ExpectSame(one, many, what);
    }
  }
}

// Begins the plan's own cash-flow collection with the settings' first
// combination twice, so that a copy's collection, begun from the plan's
// settings, has fewer combinations; records the plan of each iteration and
// is slow on the plan itself, so that the copies would take over early.
class DoubledCombinationHost final : public IRiskRunHost {
 public:
  bool BeginCashFlow(CBrenmoDoc& plan, const std::string& settings,
                     const std::filesystem::path& resultsFile) override {
    std::string doubled = settings;
    const std::size_t at = doubled.find("<Combination ");
    const std::size_t close = at == std::string::npos ? std::string::npos : doubled.find('>', at);
    std::size_t end = std::string::npos;
    if (close != std::string::npos) {
      const std::string closing = "</Combination>";
      end = doubled[close - 1] == '/' ? close + 1 : doubled.find(closing, close);
      if (end != std::string::npos && doubled[close - 1] != '/') end += closing.size();
    }
    doubledOne = end != std::string::npos;
    if (doubledOne) doubled.insert(end, doubled.substr(at, end - at));
    return plan.BeginCashFlowCollection(doubled, resultsFile);
  }
  void AfterRiskIteration(CBrenmoDoc& plan, int /*iterationNumber*/) override {
    plans.push_back(&plan);
    if (&plan == slowOn) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::optional<double> StandInRiskFingerprint(CBrenmoDoc& /*plan*/) override { return 1.0; }
  const CBrenmoDoc* slowOn = nullptr;
  bool doubledOne = false;
  std::vector<const CBrenmoDoc*> plans;
};

// A copy whose cash-flow collection has other combinations than the plan's
// would read other values: the run stays on the plan, and gives what one
// thread gives.
TEST_F(ParallelRiskRunTest, ACopyWhoseCashFlowCombinationsDifferLeavesTheRunOnThePlan) {
  doc->Settings().risk.m_bNPVRiskCashFlow = true;
  const std::filesystem::path dataFile = CPCFData::MakeDataFilePath(doc->GetRiskFilePath());
  DoubledCombinationHost doubling;
  doubling.slowOn = doc.get();
  const HostForAWhile doublingHost(*doc, doubling, host);
  constexpr int kIterations = 120;
  const RunShape shape{1, false};
  const RunOutcome one = RunWith(shape, 1, kIterations);
  ASSERT_TRUE(one.completed);
  ASSERT_TRUE(doubling.doubledOne) << "the settings name no combination";
  ASSERT_TRUE(doc->Settings().risk.m_bNPVRiskCashFlow) << "the plan has no cash-flow settings";
  const std::string oneData = ReadBytes(dataFile);
  doubling.plans.clear();
  const RunOutcome many = RunWith(shape, 4, kIterations);
  ASSERT_EQ(doubling.plans.size(), static_cast<std::size_t>(kIterations));
  EXPECT_EQ(std::count(doubling.plans.begin(), doubling.plans.end(), doc.get()), kIterations)
      << "a copy with other combinations took over";
  ExpectSame(one, many, "combinations that differ");
  EXPECT_TRUE(ReadBytes(dataFile) == oneData) << "the cash-flow data files differ";
}

// A run the planner stops while it is set up (the correlations cannot all
// hold, and the planner cancels their repair) drops the cash-flow
// collection it had begun: none is left open, and the data of the run
// before stays as it was.
TEST_F(ParallelRiskRunTest, ARunStoppedInItsSetUpLeavesNoCashFlowCollectionOpen) {
  doc->Settings().risk.m_bNPVRiskCashFlow = true;
  const std::filesystem::path dataFile = CPCFData::MakeDataFilePath(doc->GetRiskFilePath());
  ASSERT_TRUE(RunWith(RunShape{}, 1, 40).completed);
  ASSERT_TRUE(doc->Settings().risk.m_bNPVRiskCashFlow) << "the plan has no cash-flow settings";
  const std::string earlierData = ReadBytes(dataFile);
  ASSERT_FALSE(earlierData.empty());

  CRisk& design = *doc->GetRisk(Task(Id("DESIGN")).DurationRisk);
  CRisk& build = *doc->GetRisk(Task(Id("BUILD")).DurationRisk);
  CRisk& left = *doc->GetRisk(Task(Id("LEFT")).DurationRisk);
  SetCorrelation(design, build, 0.9);
  SetCorrelation(build, left, 0.9);
  SetCorrelation(design, left, -0.9);
  context.Prompt().Script(PromptResult::Cancel);
  EXPECT_FALSE(Run(40));
  ASSERT_EQ(context.Prompt().Shown().size(), 1u) << "the repair was not offered";
  EXPECT_EQ(doc->GetCashFlow().GetRunCollection(), nullptr);
  EXPECT_TRUE(ReadBytes(dataFile) == earlierData) << "the earlier cash-flow data changed";
}


// A host that reads nothing of the plan it is told of but whether the
// plan's analysis kept the iteration's results from the records.
class KeptResultsHost final : public IRiskRunHost {
 public:
  explicit KeptResultsHost(const CBrenmoDoc& document) : document_(document) {}
  void AfterRiskIteration(CBrenmoDoc& plan, int /*iterationNumber*/) override {
    if (&plan == &document_ && plan.GetTimeAnalysis().KeptRiskResults() != nullptr) ++keptOnPlan;
  }
  std::optional<double> StandInRiskFingerprint(CBrenmoDoc& /*plan*/) override { return 1.0; }
  int keptOnPlan = 0;

 private:
  const CBrenmoDoc& document_;
};

// With a listener attached, whatever it does, every iteration's results
// reach the records before anything reads them.
class SilentRunListener final : public IApplicationEvents {};

struct KeptResultsRunCase {
  const char* name;
  bool netPresentValue;
  bool cashFlow;
  bool summary;
  bool kept;  // the plan's iterations keep their results from the records
};

// Iterations that keep their results in the analysis' working data write
// byte for byte what iterations storing them in the records write, on one
// thread and on all: the quantity risk's assignment follows each
// iteration's calculated duration, and its cost, the dates and the floats
// in the results file, the statistics and the plan after the run are
// those of the iteration, not of the one before. Where the net present
// value, the cash flow or a summary's roll-up reads the records, every
// iteration stores.
TEST_F(ParallelRiskRunTest, IterationsKeepingTheirResultsWriteWhatStoringIterationsWrite) {
  const KeptResultsRunCase cases[] = {
      {"kept", false, false, false, true},
      {"net present value", true, false, false, false},
      {"cash flow", false, true, false, false},
      {"summary", false, false, true, false},
  };
  // A crew loaded on every working sub-unit of BUILD, whose duration is
  // uncertain: its quantity and cost follow each iteration's calculated
  // duration.
  const int loaded = AssignNewResource(*doc, Id("BUILD"), 2.0, "Loaded crew");
  CAssignment& assignment = *doc->GetRecords().GetAssignment(loaded);
  assignment.Loading = kLoadingNormal;
  doc->GetRecords().GetResource(assignment.Resource)->UnitCost = 40.0;
  doc->RunTimeAnalysis(0, 0);
  ApplicationEventHub& events = context.Context().events;
  events.SetStartupComplete(true);
  KeptResultsHost keeping(*doc);
  const HostForAWhile keepingHost(*doc, keeping, host);
  for (const KeptResultsRunCase& c : cases) {
    doc->Settings().risk.m_bGenerateNPVRiskInfo = c.netPresentValue;
    doc->Settings().risk.m_bNPVRiskCashFlow = c.cashFlow;
    if (c.summary) {
      const int phase = Add("PHASE", 0);
      const int inner = Add("INNER", 9);
      ASSERT_TRUE(doc->AttachChildTask(phase, inner));
      Link(Id("START"), phase);
      AddDurationRisk(*doc, inner, kRiskTypeTriangle, 6, 9, 15);
      doc->RunTimeAnalysis(0, 0);
    }
    for (const bool latinHypercube : {false, true}) {
      const std::string what = Format("%s, Latin hypercube %d", c.name, latinHypercube ? 1 : 0);
      const RunShape shape{3, latinHypercube};
      SilentRunListener listener;
      events.Join(listener);
      const RunOutcome stored = RunWith(shape, 1, 40);
      events.Leave(listener);
      ASSERT_TRUE(stored.completed) << what;
      keeping.keptOnPlan = 0;
      ExpectSame(stored, RunWith(shape, 1, 40), what + ", one thread");
      EXPECT_EQ(keeping.keptOnPlan > 0, c.kept) << what;
      ExpectSame(stored, RunWith(shape, EveryThread(), 40), what + ", every thread");
    }
  }
}


// A host that reads the plan's schedule when told of an iteration on the
// plan finds that iteration's results in the records, as when every
// iteration stores them.
TEST_F(ParallelRiskRunTest, AHostReadingTheScheduleFindsEachIterationsResults) {
  doc->Settings().risk.m_bGenerateNPVRiskInfo = false;
  ApplicationEventHub& events = context.Context().events;
  events.SetStartupComplete(true);
  const auto durationsSeen = [&] {
    std::vector<std::vector<int>> seen;
    for (const SeenIteration& iteration : host.iterations) seen.push_back(iteration.durations);
    host.iterations.clear();
    return seen;
  };
  for (const bool latinHypercube : {false, true}) {
    const RunShape shape{2, latinHypercube};
    SilentRunListener listener;
    events.Join(listener);
    const RunOutcome stored = RunWith(shape, 1, 30);
    events.Leave(listener);
    const std::vector<std::vector<int>> storedDurations = durationsSeen();
    ASSERT_EQ(storedDurations.size(), 30u);
    ExpectSame(stored, RunWith(shape, 1, 30), "the results");
    EXPECT_EQ(durationsSeen(), storedDurations) << "Latin hypercube " << latinHypercube;
  }
}

}  // namespace
}  // namespace quel
