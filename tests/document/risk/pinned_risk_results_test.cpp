// The results of generated plans are pinned: a changed way of running the
// iterations (where the numbers are drawn, what the workers share) must
// write the very bytes an earlier build wrote, at every thread count, with
// plain and Latin hypercube sampling. The plans are made here from a seeded
// generator whose sequence the language fixes (std::minstd_rand), with every
// kind of risk input: durations of several shapes, task costs, existence,
// branches, uncertain links, a calendar risk, correlations, assignment and
// sub-resource quantities, and the cash flow collected. Each run's results
// file, cash-flow data file and task statistics are hashed and compared
// with tests/data/risk/pinned_risk_results.txt; a mismatch prints the line
// the file would hold now.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/text_format.h"
#include "document/cashflow/pcf_data.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/run/risk_thread_count.h"
#include "tests/document/risk/risk_run_fixture.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// FNV-1a over the bytes: the same value on every platform.
std::uint64_t PinnedBytesHash(const std::string& bytes, std::uint64_t hash = 14695981039346656037ULL) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string PinnedFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The pinned hashes by case name.
std::map<std::string, std::string> ReadPinnedRiskHashes() {
  std::map<std::string, std::string> pinned;
  std::ifstream in(SourceTreePath("tests/data/risk/pinned_risk_results.txt"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t space = line.find(' ');
    if (space != std::string::npos) pinned[line.substr(0, space)] = line.substr(space + 1);
  }
  return pinned;
}

// What a generated plan holds.
struct PinnedPlanShape {
  const char* name;
  unsigned seed;
  int tasks;
  bool everyKind;  // false: durations and costs only
  bool cashFlow;
  int iterations;
};

// Slow on the plan itself, so that the copies take over early, and counts
// the iterations the copies ran; the results file's fingerprint is fixed.
class PinnedRunHost final : public IRiskRunHost {
 public:
  explicit PinnedRunHost(const CBrenmoDoc& document) : document_(document) {}
  void AfterRiskIteration(CBrenmoDoc& plan, int /*iterationNumber*/) override {
    if (&plan != &document_) {
      ++onCopies;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  std::optional<double> StandInRiskFingerprint(CBrenmoDoc& /*plan*/) override { return 1.0; }
  int onCopies = 0;

 private:
  const CBrenmoDoc& document_;
};

class PinnedRiskResultsTest : public RiskRunFixture, public ::testing::WithParamInterface<PinnedPlanShape> {
 protected:
  PinnedRiskResultsTest() {
    doc->SetRiskRunHost(&slowHost);
    doc->Settings().risk.m_bGenerateNPVRiskInfo = true;
    doc->Settings().risk.m_bSaveResInfo = true;
  }

  // Tasks in blocks of three to eight, each block after one of the earlier
  // blocks' last tasks (so the network fans out and joins), every task
  // with a cost and most with a duration risk of a shape the generator
  // picks; with every kind, blocks also get existence, branch and link
  // risks, correlated pairs and assignment quantities, and one resource a
  // sub-resource risk, and the plan calendar a calendar risk.
  void BuildPinnedPlan(const PinnedPlanShape& shape) {
    std::minstd_rand random(shape.seed);
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    constexpr int kShapes[] = {kRiskTypeTriangle, kRiskTypeUniform, kRiskTypeNormal, kRiskTypeBetaPert,
                               kRiskTypeModifiedBetaPert};
    std::vector<int> blockEnds;
    CRisk* lastRisk = nullptr;
    int fitter = -1;
    for (int block = 0; doc->GetTaskCount() < shape.tasks; ++block) {
      const int size = 3 + pick(6);
      const std::string b = std::to_string(block);
      std::vector<int> made;
      for (int k = 0; k < size; ++k) {
        const int remaining = 2 + pick(25);
        const int task = Add("T" + b + "_" + std::to_string(k), remaining);
        Task(task).RemainingCost = 100.0 * (1 + pick(40));
        made.push_back(task);
        if (pick(10) < 8) {
          const double low = std::max(1, remaining - 1 - pick(remaining));
          CRisk& risk = AddDurationRisk(*doc, task, kShapes[pick(5)], low, remaining, remaining + 1 + pick(30));
          if (shape.everyKind && lastRisk != nullptr && pick(6) == 0) {
            SetCorrelation(*lastRisk, risk, 0.3 + 0.1 * pick(6));
          }
          lastRisk = &risk;
        }
      }
      // Inside a block: a chain, and the first task also straight to the last.
      for (std::size_t k = 1; k < made.size(); ++k) Link(made[k - 1], made[k]);
      if (made.size() > 2) Link(made.front(), made.back());
      if (!blockEnds.empty()) Link(blockEnds[static_cast<std::size_t>(pick(static_cast<int>(blockEnds.size())))],
                                   made.front());
      if (blockEnds.size() > 2 && pick(3) == 0) {
        // A second predecessor, unless the pick names the first again.
        const int from = blockEnds[static_cast<std::size_t>(pick(static_cast<int>(blockEnds.size())))];
        doc->AddLink(from, made.front(), 0, kLinkFinishToStart, false);
      }
      blockEnds.push_back(made.back());
      if (!shape.everyKind) continue;
      if (pick(3) == 0) doc->AddExistenceRisk(made[1])->m_lstTaskExist[0].m_dProbability = 50.0 + pick(45);
      if (pick(4) == 0) {
        // The first task branches into the second or the last.
        CRisk* branch = doc->AddBranchRisk(made.front());
        if (branch != nullptr && branch->m_lstTaskExist.size() == 2) {
          const double first = 20.0 + pick(60);
          branch->m_lstTaskExist[0].m_dProbability = first;
          branch->m_lstTaskExist[1].m_dProbability = 100.0 - first;
        }
      }
      if (pick(4) == 0 && made.front() != 0) {
        CRisk* links = doc->AddLinkRisk(made.front());
        if (links != nullptr && !links->m_lstLinkExist.empty()) {
          const double share = 100.0 / static_cast<double>(links->m_lstLinkExist.size());
          for (CRiskLinkExist& link : links->m_lstLinkExist) link.m_dProbability = share;
        }
      }
      if (pick(3) == 0) {
        const int crew = AssignNewResource(*doc, made[1], 1.0 + pick(4), "Crew" + b);
        doc->AddQuickAssignmentRisk(doc->GetTask(made[1])->ID, crew);
        if (fitter < 0) {
          fitter = doc->GetAssignment(crew)->Resource;
        } else if (doc->GetResource(fitter)->SubResources.empty()) {
          doc->GetResource(fitter)->SubResources.push_back(
              {doc->GetAssignment(crew)->Resource, 0, 2.0, kSubResourceConstant, 0});
          doc->AddQuickResourceRisk(fitter, 0);
        }
      }
    }
    if (shape.everyKind) {
      CRisk* calendar = doc->GetCalendarRisk(1, true);
      ASSERT_NE(calendar, nullptr);
      for (CRiskCalendar& range : calendar->m_lstCalendar) range.m_dProbability = 0.25;
    }
    doc->Settings().risk.m_bNPVRiskCashFlow = shape.cashFlow;
    doc->RunTimeAnalysis(0, 0);
  }

  PinnedRunHost slowHost{*doc};

  // The hash of what a run leaves: results file, cash-flow data, every
  // task's statistics and the run's errors.
  std::string RunAndHash(const PinnedPlanShape& shape, bool latinHypercube, int threads) {
    context.GetProfile().WriteProfileInt("risk", "Threads", threads);
    doc->Settings().risk.m_nUserSeed = 3;
    doc->Settings().risk.m_bUseLHS = latinHypercube;
    slowHost.onCopies = 0;
    EXPECT_TRUE(Run(shape.iterations));
    if (threads > 1) {
      EXPECT_GT(slowHost.onCopies, 0) << threads << " threads: the copies never took over";
    }
    const std::string results = PinnedFileBytes(doc->GetRiskFilePath());
    EXPECT_FALSE(results.empty());
    std::string data;
    if (shape.cashFlow) {
      EXPECT_TRUE(doc->Settings().risk.m_bNPVRiskCashFlow) << "the plan has no cash-flow settings";
      data = PinnedFileBytes(CPCFData::MakeDataFilePath(doc->GetRiskFilePath()));
      EXPECT_FALSE(data.empty());
      // The plan's input fingerprint there is not the same from one process
      // to the next: it is left out, the rest is what the iterations wrote.
      const std::size_t from = data.find("<CheckSum>");
      const std::size_t to = data.find("</CheckSum>");
      if (from != std::string::npos && to > from) data.erase(from, to - from);
    }
    std::string outputs;
    for (int t = 0; t < doc->GetTaskCount(); ++t) {
      const CTask& task = *doc->GetTask(t);
      outputs += Format("%.17g %.17g %d %d %.17g %.17g %.17g %.17g\n", task.CriticalityIndex, task.MeanDuration,
                        task.MeanStart, task.MeanFinish, task.DurationStdDeviation, task.MeanCost,
                        task.CostStdDeviation, task.PercentageTaskExisted);
    }
    for (const std::string& error : doc->GetRiskRunState().m_arrRiskRunErrors) outputs += error + "\n";
    outputs += Format("%lld", static_cast<long long>(doc->GetRiskRandom().State()));
    return Format("%016llx %016llx %016llx", static_cast<unsigned long long>(PinnedBytesHash(results)),
                  static_cast<unsigned long long>(PinnedBytesHash(data)),
                  static_cast<unsigned long long>(PinnedBytesHash(outputs)));
  }
};

constexpr PinnedPlanShape kPinnedPlanShapes[] = {
    {"every_kind_small", 11, 60, true, true, 40},
    {"every_kind_large", 23, 600, true, false, 30},
    {"durations_and_costs", 37, 400, false, false, 30},
    // Past the size at which the iterations' sums are added beside the
    // consumer on a thread of its own.
    {"every_kind_wide", 41, 1500, true, false, 24},
};

TEST_P(PinnedRiskResultsTest, WritesThePinnedResultsAtEveryThreadCount) {
  const PinnedPlanShape& shape = GetParam();
  const std::map<std::string, std::string> pinned = ReadPinnedRiskHashes();
  const int every = RiskThreadCount(std::thread::hardware_concurrency(), std::nullopt, 0);
  BuildPinnedPlan(shape);
  std::string now;
  for (const bool latinHypercube : {false, true}) {
    const std::string name = Format("%s_%s", shape.name, latinHypercube ? "lhs" : "mc");
    const auto found = pinned.find(name);
    for (const int threads : {1, 2, 4, 8, every}) {
      const std::string hashes = RunAndHash(shape, latinHypercube, threads);
      if (threads == 1) now += name + " " + hashes + "\n";
      EXPECT_TRUE(found != pinned.end() && found->second == hashes)
          << name << " on " << threads << " threads: " << hashes;
    }
  }
  // The lines the pinned file would hold, for a deliberate change of results.
  if (HasFailure()) std::cout << "pinned now:\n" << now;
}

INSTANTIATE_TEST_SUITE_P(GeneratedPlans, PinnedRiskResultsTest, ::testing::ValuesIn(kPinnedPlanShapes),
                         [](const ::testing::TestParamInfo<PinnedPlanShape>& planCase) {
                           return std::string(planCase.param.name);
                         });

}  // namespace
}  // namespace quel
