// Results-file records written beside the consumer: the file is byte for
// byte the one appended on the calling thread, whatever the depth; a write
// the check refuses fails where its record is placed; the first write the
// file refuses ends the writing and is told by the drain, with its cause;
// a system without a thread to spare is told so.
#include "risk/run/background_record_writing.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/atomic_file.h"
#include "risk/results/risk_results_file.h"
#include "risk/run/risk_thread_start.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

constexpr int kWrittenBesideIterations = 40;

std::string ReadWrittenBesideFile(const std::filesystem::path& file) {
  std::string bytes;
  std::string error;
  EXPECT_TRUE(ReadWholeFile(file, bytes, error)) << error;
  return bytes;
}

// Two tasks and a resource, the net present value saved (so the consumer
// puts a value of its own in each record); iteration i moves every value.
void BuildWrittenBesidePlan(FixtureResultsPlan& plan) {
  plan.AddResource("ENG", "Engineer");
  plan.AddTask("A1000", "Design", kTaskNormal, {FixtureResultsPlan::Assignment(0, 4.0, 0)});
  plan.AddTask("A1010", "Build", kTaskNormal);
  plan.options = RiskResultsOptions{6, true, true, false};
}

void SetWrittenBesideIteration(FixtureResultsPlan& plan, int i) {
  plan.Task(0).RemainingDuration = 10 + i;
  plan.Task(0).Start = 5 + i;
  plan.Task(0).Finish = 15 + 2 * i;
  plan.Task(1).Start = 20 + i;
  plan.removed[1] = i % 3 == 1;
  plan.records.GetAssignment(0)->Amount = 4.0 + 0.25 * i;
  plan.dates = {1, 1, 30 + i, 40};
  plan.totalCost = 1000.0 + i;
  plan.resourceTotals = {2.0 * i};
  plan.npv = 50.0 - i;
  plan.irr = 0.01 * i;
  plan.irrCode = i == 4 ? 3 : 0;
}

// The file a run on one thread writes.
std::string WrittenOnTheCallingThread(const std::filesystem::path& file) {
  FixtureResultsPlan plan(file);
  BuildWrittenBesidePlan(plan);
  {
    CRiskFile results(&plan);
    EXPECT_TRUE(results.OpenForWriting() && results.WriteHeader());
    for (int i = 0; i < kWrittenBesideIterations; ++i) {
      SetWrittenBesideIteration(plan, i);
      EXPECT_TRUE(results.AppendIteration());
    }
    EXPECT_TRUE(results.WriteConvergedIterations(0, 0) && results.WriteIterationCount(kWrittenBesideIterations));
  }
  return ReadWrittenBesideFile(file);
}

class BackgroundRecordWritingTest : public ::testing::TestWithParam<int> {};

TEST_P(BackgroundRecordWritingTest, TheFileIsTheOneWrittenOnTheCallingThread) {
  TempDir dir;
  const std::string direct = WrittenOnTheCallingThread(dir.path() / "direct.rsk");

  FixtureResultsPlan plan(dir.path() / "beside.rsk");
  BuildWrittenBesidePlan(plan);
  {
    CRiskFile results(&plan);
    ASSERT_TRUE(results.OpenForWriting() && results.WriteHeader());
    BackgroundRecordWriting writes;
    OrderedIterationsTimes::Thread times;
    ASSERT_TRUE(writes.Start(results, results.IterationRecordSize(), GetParam(), &times));
    std::vector<std::uint8_t> record(results.IterationRecordSize());
    std::vector<double> scratch;
    for (int i = 0; i < kWrittenBesideIterations; ++i) {
      SetWrittenBesideIteration(plan, i);
      ASSERT_TRUE(results.FillIterationValues(plan, record, scratch));
      std::uint64_t offset = 0;
      ASSERT_TRUE(results.PlaceIteration(record, offset));
      ASSERT_TRUE(writes.Write(offset, record));
      // A buffer of the same size comes back.
      ASSERT_EQ(record.size(), results.IterationRecordSize());
    }
    CFileException error;
    EXPECT_TRUE(writes.Drain(error));
    writes.Stop();
    EXPECT_GT(times.span, 0.0);
    // The closing writes follow the records.
    ASSERT_TRUE(results.WriteConvergedIterations(0, 0) && results.WriteIterationCount(kWrittenBesideIterations));
  }
  EXPECT_TRUE(ReadWrittenBesideFile(dir.path() / "beside.rsk") == direct);
  // The consumer's warning, once, as on the calling thread.
  EXPECT_EQ(plan.runErrors.size(), 1u);
  EXPECT_TRUE(plan.shownFileErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Depths, BackgroundRecordWritingTest, ::testing::Values(1, 2, 8, 100),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return "depth" + std::to_string(param.param);
                         });

// Records past the block that is sent to the disk while the run goes on
// (several blocks of it) are the same bytes, on the calling thread and
// beside it.
TEST(BackgroundRecordWritingBlocksTest, RecordsPastTheWriteBackBlocksAreTheBytesAppendedOnTheCallingThread) {
  constexpr int kTasks = 2000;
  TempDir dir;
  const auto build = [](FixtureResultsPlan& plan) {
    for (int t = 0; t < kTasks; ++t) plan.AddTask("T" + std::to_string(t), "Task", kTaskNormal);
    plan.options = RiskResultsOptions{6, false, false, false};
  };
  const auto set = [](FixtureResultsPlan& plan, int i) {
    for (int t = 0; t < kTasks; t += 7) plan.Task(t).Start = i + t;
    plan.dates = {1, 1, 30 + i, 40};
  };
  FixtureResultsPlan direct(dir.path() / "direct.rsk");
  build(direct);
  CRiskFile directFile(&direct);
  ASSERT_TRUE(directFile.OpenForWriting() && directFile.WriteHeader());
  const std::size_t recordSize = directFile.IterationRecordSize();
  const int iterations = static_cast<int>(3 * CRiskFile::kRiskWriteBackBytes / recordSize) + 5;
  for (int i = 0; i < iterations; ++i) {
    set(direct, i);
    ASSERT_TRUE(directFile.AppendIteration());
  }
  ASSERT_TRUE(directFile.WriteConvergedIterations(0, 0) && directFile.WriteIterationCount(iterations));
  directFile.Close();

  FixtureResultsPlan beside(dir.path() / "beside.rsk");
  build(beside);
  {
    CRiskFile results(&beside);
    ASSERT_TRUE(results.OpenForWriting() && results.WriteHeader());
    BackgroundRecordWriting writes;
    ASSERT_TRUE(writes.Start(results, recordSize, 8));
    std::vector<std::uint8_t> record(recordSize);
    std::vector<double> scratch;
    for (int i = 0; i < iterations; ++i) {
      set(beside, i);
      ASSERT_TRUE(results.FillIterationValues(beside, record, scratch));
      std::uint64_t offset = 0;
      ASSERT_TRUE(results.PlaceIteration(record, offset));
      ASSERT_TRUE(writes.Write(offset, record));
    }
    CFileException error;
    ASSERT_TRUE(writes.Drain(error));
    writes.Stop();
    ASSERT_TRUE(results.WriteConvergedIterations(0, 0) && results.WriteIterationCount(iterations));
  }
  EXPECT_TRUE(ReadWrittenBesideFile(dir.path() / "beside.rsk") == ReadWrittenBesideFile(dir.path() / "direct.rsk"));
}

// Where the disk gives out: at the first record, in the middle, at the
// last one.
struct RecordWriteFailureCase {
  const char* name;
  int failingRecord;  // from 0
};

// While it lives, the process may write files up to `bytes` only: a write
// past that fails as on a full disk (EFBIG), without the signal it would
// otherwise raise.
class WrittenBesideFileSizeLimit {
 public:
  explicit WrittenBesideFileSizeLimit(std::uint64_t bytes) {
    getrlimit(RLIMIT_FSIZE, &kept_);
    keptSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = kept_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~WrittenBesideFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &kept_);
    std::signal(SIGXFSZ, keptSignal_);
  }
  WrittenBesideFileSizeLimit(const WrittenBesideFileSizeLimit&) = delete;
  WrittenBesideFileSizeLimit& operator=(const WrittenBesideFileSizeLimit&) = delete;

 private:
  rlimit kept_{};
  void (*keptSignal_)(int) = SIG_DFL;
};

class BackgroundRecordWriteFailureTest : public ::testing::TestWithParam<RecordWriteFailureCase> {};

// The write check refuses a record: it is refused as it is placed, on the
// consumer, so the run ends at that very iteration.
TEST_P(BackgroundRecordWriteFailureTest, ARefusedWriteFailsWhereTheRecordIsPlaced) {
  TempDir dir;
  FixtureResultsPlan plan(dir.path() / "refused.rsk");
  BuildWrittenBesidePlan(plan);
  CRiskFile results(&plan);
  ASSERT_TRUE(results.OpenForWriting() && results.WriteHeader());
  const std::size_t recordSize = results.IterationRecordSize();
  int checkedRecords = 0;
  results.SetWriteCheck([&](std::uint64_t /*offset*/, std::size_t size, CFileException& error) {
    if (size != recordSize || checkedRecords++ != GetParam().failingRecord) return true;
    error = CFileException::FromErrno(ENOSPC, "");
    return false;
  });
  BackgroundRecordWriting writes;
  ASSERT_TRUE(writes.Start(results, recordSize, 4));
  std::vector<std::uint8_t> record(recordSize);
  std::vector<double> scratch;
  int placed = 0;
  for (int i = 0; i < kWrittenBesideIterations; ++i) {
    SetWrittenBesideIteration(plan, i);
    ASSERT_TRUE(results.FillIterationValues(plan, record, scratch));
    std::uint64_t offset = 0;
    if (!results.PlaceIteration(record, offset)) break;
    ASSERT_TRUE(writes.Write(offset, record));
    ++placed;
  }
  EXPECT_EQ(placed, GetParam().failingRecord);
  EXPECT_EQ(plan.shownFileErrors, std::vector<int>{CFileException::diskFull});
  EXPECT_FALSE(results.GetStatusText().empty());
  // What was placed before it is written.
  CFileException error;
  EXPECT_TRUE(writes.Drain(error));
}

// The file itself refuses a record the writer writes: nothing more is
// written, later records are refused, and the cause is told by the drain,
// once stopped too.
TEST_P(BackgroundRecordWriteFailureTest, AFailedWriteEndsTheWritingAndTheDrainTellsWhy) {
  TempDir dir;
  FixtureResultsPlan plan(dir.path() / "full.rsk");
  BuildWrittenBesidePlan(plan);
  CRiskFile results(&plan);
  ASSERT_TRUE(results.OpenForWriting() && results.WriteHeader());
  const std::size_t recordSize = results.IterationRecordSize();
  std::vector<std::uint8_t> record(recordSize);
  std::vector<double> scratch;
  std::vector<std::uint64_t> offsets;
  bool refused = false;
  {
    BackgroundRecordWriting writes;
    ASSERT_TRUE(writes.Start(results, recordSize, 4));
    std::uint64_t first = 0;
    {
      SetWrittenBesideIteration(plan, 0);
      ASSERT_TRUE(results.FillIterationValues(plan, record, scratch));
      ASSERT_TRUE(results.PlaceIteration(record, first));
    }
    const WrittenBesideFileSizeLimit limit(first + static_cast<std::uint64_t>(GetParam().failingRecord) * recordSize);
    ASSERT_TRUE(writes.Write(first, record));
    for (int i = 1; i < kWrittenBesideIterations; ++i) {
      SetWrittenBesideIteration(plan, i);
      ASSERT_TRUE(results.FillIterationValues(plan, record, scratch));
      std::uint64_t offset = 0;
      ASSERT_TRUE(results.PlaceIteration(record, offset));
      if (!writes.Write(offset, record)) {
        refused = true;
        break;
      }
    }
    CFileException error;
    EXPECT_FALSE(writes.Drain(error));
    EXPECT_EQ(error.m_cause, CFileException::diskFull);
    EXPECT_FALSE(writes.Write(first, record)) << "a record after the failure";
    writes.Stop();
    EXPECT_FALSE(writes.Drain(error));
    results.ReportWriteFailure(error);
  }
  // With room for four records waiting, a failure early on is seen while
  // the later records are handed over.
  if (GetParam().failingRecord + 8 < kWrittenBesideIterations) {
    EXPECT_TRUE(refused);
  }
  EXPECT_EQ(plan.shownFileErrors, std::vector<int>{CFileException::diskFull});
}

INSTANTIATE_TEST_SUITE_P(Records, BackgroundRecordWriteFailureTest,
                         ::testing::Values(RecordWriteFailureCase{"first", 0}, RecordWriteFailureCase{"middle", 17},
                                           RecordWriteFailureCase{"last", kWrittenBesideIterations - 1}),
                         [](const ::testing::TestParamInfo<RecordWriteFailureCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(BackgroundRecordWritingStartTest, WithoutAThreadToSpareItSaysSo) {
  TempDir dir;
  FixtureResultsPlan plan(dir.path() / "unstarted.rsk");
  BuildWrittenBesidePlan(plan);
  CRiskFile results(&plan);
  ASSERT_TRUE(results.OpenForWriting() && results.WriteHeader());
  BackgroundRecordWriting writes;
  {
    const RiskThreadStartLimit none(0);
    EXPECT_FALSE(writes.Start(results, results.IterationRecordSize(), 4));
  }
  EXPECT_FALSE(writes.Running());
  // Draining a writer that never started waits for nothing.
  CFileException error;
  EXPECT_TRUE(writes.Drain(error));
}

TEST(BackgroundRecordWritingStartTest, ARecordThatDoesNotFitThePlaceIsRefusedAndNothingIsPlaced) {
  TempDir dir;
  FixtureResultsPlan plan(dir.path() / "places.rsk");
  BuildWrittenBesidePlan(plan);
  CRiskFile results(&plan);
  std::vector<std::uint8_t> record(64);
  std::uint64_t offset = 0;
  EXPECT_FALSE(results.PlaceIteration(record, offset)) << "before the header";
  ASSERT_TRUE(results.OpenForWriting() && results.WriteHeader());
  for (const std::size_t size : {results.IterationRecordSize() - 1, results.IterationRecordSize() + 1, std::size_t{0}}) {
    record.assign(size, 0);
    EXPECT_FALSE(results.PlaceIteration(record, offset)) << size;
  }
  // Nothing was placed: the records placed next follow one another.
  record.assign(results.IterationRecordSize(), 0);
  std::uint64_t first = 0;
  ASSERT_TRUE(results.PlaceIteration(record, first));
  std::uint64_t second = 0;
  ASSERT_TRUE(results.PlaceIteration(record, second));
  EXPECT_EQ(second - first, results.IterationRecordSize());
}

}  // namespace
}  // namespace quel
