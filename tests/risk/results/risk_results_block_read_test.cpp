// Reading many tasks' values in large blocks: every walk over the tasks, in
// any order and with any read limits, gives exactly what the one-value-per-
// read path gives, on small and large records, with absent tasks, and after
// the file grows, shrinks or is replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "core/file_exception.h"
#include "core/text_format.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_layout.h"
#include "risk/results/risk_results_storage.h"
#include "risk/results/risk_results_task_block.h"
#include "risk/run/sensitivity/sensitivity_series.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

namespace fs = std::filesystem;

constexpr int kTaskTypes[] = {kResultDuration, kResultStart, kResultFinish, kResultFloat, kResultCost};

// What the single-value path reads for one item: its value and whether the
// task took part, per type and iteration.
struct Oracle {
  std::vector<std::vector<double>> values;  // by type index
  std::vector<int> counted;
};

// Tasks T0..Tn-1; every fifth has two assignments, so entries differ in
// size; a task is absent in the iterations where (7 t + i) % 5 == 0; every
// value moves with the task and the iteration.
class BlockReadTest : public ::testing::Test {
 protected:
  BlockReadTest() : plan(dir.path() / "plan.rsk") {}

  void BuildPlan(int tasks) {
    plan.AddResource("ENG", "Engineer");
    for (int t = 0; t < tasks; ++t) {
      std::vector<CAssignment> assignments;
      if (t % 5 == 0) {
        assignments.push_back(FixtureResultsPlan::Assignment(0, 1.0 + t, 0));
        assignments.push_back(FixtureResultsPlan::Assignment(0, 2.0 + t, 0));
      }
      plan.AddTask(Id(t), "Task", kTaskNormal, assignments);
    }
    plan.options.saveResourceInfo = true;
  }

  static std::string Id(int task) { return task < 0 ? std::string() : Format("T%d", task); }

  void SetIteration(int i, int shift) {
    for (int t = 0; t < plan.records.GetTaskCount(); ++t) {
      plan.removed[static_cast<std::size_t>(t)] = (7 * t + i) % 5 == 0;
      CTask& task = plan.Task(t);
      task.RemainingDuration = 3 * t + i + shift;
      task.Start = 100 + t + i;
      task.Finish = 200 + t + 2 * i;
      task.TotalStartFloat = t - i;
      task.RemainingCost = 1.25 * t + 0.5 * i + shift;
    }
    plan.dates = {1, 1, 300 + i, 0};
    plan.totalCost = 1000.0 + i;
    plan.resourceTotals = {2.0 * i};
  }

  void Run(int iterations, int shift = 0) {
    plan.options.iterations = iterations;
    CRiskFile writer(&plan);
    ASSERT_TRUE(writer.OpenForWriting());
    ASSERT_TRUE(writer.WriteHeader());
    for (int i = 0; i < iterations; ++i) {
      SetIteration(i, shift);
      ASSERT_TRUE(writer.AppendIteration());
    }
    ASSERT_TRUE(writer.WriteIterationCount(iterations));
  }

  // The items' values one read at a time; item -1 is the plan.
  std::vector<Oracle> ReadOneByOne() {
    CRiskFile file(&plan);
    const int iterations = file.GetIterationCount();
    std::vector<Oracle> items;
    for (int t = -1; t < plan.records.GetTaskCount(); ++t) {
      Oracle oracle;
      oracle.values.resize(std::size(kTaskTypes));
      for (std::size_t k = 0; k < std::size(kTaskTypes); ++k) {
        for (int i = 0; i < iterations; ++i) {
          std::string error;
          double value = 0.0;
          EXPECT_TRUE(file.GetIterationValue(i, kTaskTypes[k], Id(t), error, value)) << error;
          oracle.values[k].push_back(value);
        }
      }
      for (int i = 0; i < iterations; ++i) {
        const auto at = static_cast<std::size_t>(i);
        bool counted = oracle.values[1][at] != -1.0;  // the start marks an absent task
        for (const auto& series : oracle.values) counted = counted && std::isfinite(series[at]);
        oracle.counted.push_back(counted ? 1 : 0);
      }
      items.push_back(oracle);
    }
    return items;
  }

  // The header's record size.
  int RecordBytes() {
    std::ifstream in(plan.file, std::ios::binary);
    unsigned char bytes[32] = {};
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    return static_cast<int>(bytes[28] | (bytes[29] << 8) | (bytes[30] << 16) | (bytes[31] << 24));
  }

  void ExpectEveryWalkMatches(int tasks, bool largeRecords);

  TempDir dir;
  FixtureResultsPlan plan;
};

// Task orders of a walk (indexes, -1 the plan).
std::vector<int> Forward(int tasks) {
  std::vector<int> order;
  for (int t = 0; t < tasks; ++t) order.push_back(t);
  order.push_back(-1);
  return order;
}

std::vector<int> Backward(int tasks) {
  std::vector<int> order{-1};
  for (int t = tasks - 1; t >= 0; --t) order.push_back(t);
  return order;
}

// The plan first, then every third task, then the others, twice over.
std::vector<int> Skipping(int tasks) {
  std::vector<int> order{-1};
  for (int pass = 0; pass < 2; ++pass) {
    for (int t = 0; t < tasks; t += 3) order.push_back(t);
    for (int t = 0; t < tasks; ++t)
      if (t % 3 != 0) order.push_back(t);
  }
  return order;
}

void ExpectWalkMatches(CRiskFile& file, const std::vector<int>& order, const std::vector<Oracle>& oracle,
                       const std::string& what) {
  std::vector<double> values;
  std::vector<int> counted;
  for (const int t : order) {
    const Oracle& expected = oracle[static_cast<std::size_t>(t + 1)];
    const std::string id = t < 0 ? std::string() : Format("T%d", t);
    for (std::size_t k = 0; k < std::size(kTaskTypes); ++k) {
      ASSERT_TRUE(file.ReadTaskValues(kTaskTypes[k], id, values, counted)) << what << " " << id;
      ASSERT_EQ(values, expected.values[k]) << what << " " << id << " type " << kTaskTypes[k];
      ASSERT_EQ(counted, expected.counted) << what << " " << id;
    }
    // The distribution of a load reads the same values.
    ASSERT_TRUE(file.LoadTaskDistribution(kResultFinish, id)) << what << " " << id;
    ASSERT_EQ(file.GetIterationValues(), expected.values[2]) << what << " " << id;
    ASSERT_EQ(file.GetCountedFlags(), expected.counted) << what << " " << id;
  }
}

void BlockReadTest::ExpectEveryWalkMatches(int tasks, bool largeRecords) {
  BuildPlan(tasks);
  Run(23);
  const int recordSize = RecordBytes();
  EXPECT_EQ(static_cast<std::size_t>(recordSize) > kRiskLargestBlockedRecord, largeRecords) << recordSize;
  const std::vector<Oracle> oracle = ReadOneByOne();
  ASSERT_EQ(oracle.size(), static_cast<std::size_t>(tasks) + 1);

  const std::size_t perEntry = 23 * sizeof(RiskTaskValues);
  const auto record = static_cast<std::size_t>(recordSize);
  struct Limits {
    const char* what;
    RiskReadLimits limits;
  };
  const Limits limits[] = {
      {"default", RiskReadLimits()},
      {"three entries, small reads", {3 * perEntry, 100}},
      {"one entry", {perEntry, 24}},
      {"values below one entry", {1, 1}},
      {"all entries, runs of one or two records", {1 << 24, record + 30}},
      {"all entries, runs of five records", {1 << 24, 5 * record}},
      {"all entries, one read", {1 << 24, 1 << 24}},
  };
  const std::vector<std::vector<int>> orders = {Forward(tasks), Backward(tasks), Skipping(tasks)};
  for (const Limits& l : limits) {
    for (std::size_t o = 0; o < orders.size(); ++o) {
      CRiskFile file(&plan);
      file.SetReadLimits(l.limits);
      ExpectWalkMatches(file, orders[o], oracle, Format("%s, order %d", l.what, static_cast<int>(o)));
    }
  }
}

TEST_F(BlockReadTest, WalksOverSmallRecordsGiveTheValuesOfSingleReads) { ExpectEveryWalkMatches(12, false); }

TEST_F(BlockReadTest, WalksOverLargeRecordsGiveTheValuesOfSingleReads) { ExpectEveryWalkMatches(230, true); }

// A long series of large records takes a read per iteration, made on several
// threads: the values are those of single reads, for the plan and tasks
// anywhere in the record, also once the file is cut short.
TEST_F(BlockReadTest, ALongSeriesOfLargeRecordsGivesTheValuesOfSingleReads) {
  BuildPlan(230);
  Run(300);
  ASSERT_GT(static_cast<std::size_t>(RecordBytes()), kRiskLargestBlockedRecord);
  const auto expectSeries = [&](int iterations, const std::string& what) {
    CRiskFile file(&plan);
    ASSERT_EQ(file.GetIterationCount(), iterations) << what;
    std::vector<double> values;
    std::vector<int> counted;
    // Tasks next to each other are read in blocks of several.
    for (const int t : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 117, 229}) {
      for (const int type : kTaskTypes) {
        ASSERT_TRUE(file.ReadTaskValues(type, Id(t), values, counted)) << what << " " << t;
        ASSERT_EQ(values.size(), static_cast<std::size_t>(iterations)) << what << " " << t;
        for (int i = 0; i < iterations; ++i) {
          std::string error;
          double single = 0.0;
          ASSERT_TRUE(file.GetIterationValue(i, type, Id(t), error, single)) << error;
          ASSERT_EQ(values[static_cast<std::size_t>(i)], single)
              << what << " task " << t << " type " << type << " iteration " << i;
        }
      }
    }
  };
  expectSeries(300, "whole file");
  fs::resize_file(plan.file, fs::file_size(plan.file) - 100 * static_cast<std::uintmax_t>(RecordBytes()) - 10);
  expectSeries(199, "cut short");
}

// A block read straight from the file's layout: blocks that span most of a
// large record are read in whole runs of records, in any size of run, and
// a block that wants more records than the file has reads nothing.
TEST_F(BlockReadTest, ABlockSpanningMostOfLargeRecordsReadsRunsOfRecords) {
  BuildPlan(230);
  Run(23);
  const std::vector<Oracle> oracle = ReadOneByOne();
  RiskResultsStorage storage;
  CFileException error;
  ASSERT_TRUE(storage.OpenForReading(plan.file, error));
  std::uint8_t headerBytes[kRiskResultsHeaderSize];
  ASSERT_TRUE(storage.ReadAt(0, headerBytes));
  const RiskResultsHeader header = RiskResultsHeader::Read(headerBytes);
  std::vector<std::uint8_t> table(static_cast<std::size_t>(header.EntryCount()) * kRiskResultsEntrySize);
  ASSERT_TRUE(storage.ReadAt(static_cast<std::uint64_t>(header.entryTableOffset), table));
  std::vector<RiskResultsEntry> entries;
  for (std::size_t at = 0; at < table.size(); at += kRiskResultsEntrySize)
    entries.push_back(RiskResultsEntry::Read(
        std::span<const std::uint8_t, kRiskResultsEntrySize>(table.data() + at, kRiskResultsEntrySize)));
  const auto record = static_cast<std::size_t>(header.recordSize);
  ASSERT_GT(record, kRiskLargestBlockedRecord);

  struct Case {
    int first;
    std::size_t buffer;
  };
  const Case cases[] = {{0, record + 30}, {0, 2 * record}, {0, 5 * record}, {0, 1 << 24}, {100, 3 * record}};
  for (const Case& c : cases) {
    RiskTaskValueBlock block;
    const int count = 231 - c.first;  // to the plan's entry
    ASSERT_TRUE(block.Read(storage, header, entries, c.first, count, 23, c.buffer));
    for (int e = c.first; e <= 230; ++e) {
      ASSERT_TRUE(block.Holds(e, 23));
      const std::span<const RiskTaskValues> series = block.Series(e);
      const Oracle& expected = oracle[static_cast<std::size_t>(e == 230 ? 0 : e + 1)];
      ASSERT_EQ(series.size(), 23u);
      for (std::size_t i = 0; i < series.size(); ++i) {
        for (std::size_t k = 0; k < std::size(kTaskTypes); ++k)
          ASSERT_EQ(series[i].Get(kTaskTypes[k]), expected.values[k][i]) << c.first << " " << e << " " << i;
      }
    }
    EXPECT_FALSE(block.Holds(c.first, 22));
    EXPECT_FALSE(block.Read(storage, header, entries, c.first, count, 24, c.buffer));
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_FALSE(block.Holds(c.first, 24));
  }
}

TEST_F(BlockReadTest, ReportedActualsAreAddedToEveryTaskOfABlock) {
  BuildPlan(200);
  Run(9);
  const std::vector<Oracle> oracle = ReadOneByOne();
  plan.options.addActuals = true;
  for (int t = 0; t < 200; ++t) plan.Task(t).ActualCost = 0.25 * t;
  CRiskFile file(&plan);
  std::vector<double> values;
  for (int t = 0; t < 200; ++t) {
    ASSERT_TRUE(file.ReadTaskValues(kResultCost, Format("T%d", t), values));
    std::vector<double> expected = oracle[static_cast<std::size_t>(t + 1)].values[4];
    for (double& value : expected) value += 0.25 * t;
    ASSERT_EQ(values, expected) << t;
    // Start dates get no actual part.
    ASSERT_TRUE(file.ReadTaskValues(kResultStart, Format("T%d", t), values));
    ASSERT_EQ(values, oracle[static_cast<std::size_t>(t + 1)].values[1]) << t;
  }
}

TEST_F(BlockReadTest, AWalkFollowsTheFileAsItGrowsShrinksAndIsReplaced) {
  BuildPlan(200);
  plan.options.iterations = 6;
  {
    // The writer reads its own records as they come.
    CRiskFile writer(&plan);
    ASSERT_TRUE(writer.OpenForWriting());
    ASSERT_TRUE(writer.WriteHeader());
    std::vector<double> values;
    for (int i = 0; i < 6; ++i) {
      SetIteration(i, 0);
      ASSERT_TRUE(writer.AppendIteration());
      // The last task of the previous walk first: it is still in memory.
      ASSERT_TRUE(writer.ReadTaskValues(kResultDuration, "T198", values));
      std::vector<double> expected;
      for (int j = 0; j <= i; ++j) expected.push_back((7 * 198 + j) % 5 == 0 ? -1.0 : 3.0 * 198 + j);
      ASSERT_EQ(values, expected);
      for (int t = 0; t < 200; t += 2) {
        ASSERT_TRUE(writer.ReadTaskValues(kResultDuration, Format("T%d", t), values));
        ASSERT_EQ(values.size(), static_cast<std::size_t>(i) + 1);
        EXPECT_EQ(values.back(), (7 * t + i) % 5 == 0 ? -1.0 : 3.0 * t + i) << t << " " << i;
      }
    }
    ASSERT_TRUE(writer.WriteIterationCount(6));
  }

  CRiskFile reader(&plan);
  std::vector<double> values;
  for (int t = 0; t < 200; ++t) ASSERT_TRUE(reader.ReadTaskValues(kResultCost, Format("T%d", t), values));
  ASSERT_EQ(values.size(), 6u);

  // Cut in place to four whole records and part of the fifth.
  const auto record = static_cast<std::uintmax_t>(RecordBytes());
  fs::resize_file(plan.file, fs::file_size(plan.file) - 2 * record + record / 3);
  EXPECT_EQ(reader.GetIterationCount(), 4);
  for (const int t : Backward(200)) {
    if (t < 0) continue;
    ASSERT_TRUE(reader.ReadTaskValues(kResultDuration, Format("T%d", t), values));
    std::vector<double> expected;
    for (int i = 0; i < 4; ++i) expected.push_back((7 * t + i) % 5 == 0 ? -1.0 : 3.0 * t + i);
    ASSERT_EQ(values, expected) << t;
  }

  // A new run replaces the file: the next read sees its values.
  for (int t = 0; t < 200; ++t) ASSERT_TRUE(reader.ReadTaskValues(kResultDuration, Format("T%d", t), values));
  Run(4, 1000);
  for (const int t : Backward(200)) {
    if (t < 0) continue;
    ASSERT_TRUE(reader.ReadTaskValues(kResultDuration, Format("T%d", t), values));
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[3], (7 * t + 3) % 5 == 0 ? -1.0 : 3.0 * t + 1003) << t;
  }
}

TEST_F(BlockReadTest, SensitivitySeriesMatchTheLoadedDistributions) {
  BuildPlan(180);
  Run(15);
  CRiskFile file(&plan);
  file.SetReadLimits({40 * 15 * sizeof(RiskTaskValues), RiskReadLimits().readBufferBytes});
  RiskFileSensitivitySeries series(file);
  ASSERT_TRUE(series.IsReadable());
  CRiskFile single(&plan);
  std::vector<double> values;
  std::vector<int> present;
  for (int t = -1; t < 180; ++t) {
    const std::string id = t < 0 ? std::string() : Format("T%d", t);
    for (const int type : {kResultDuration, kResultCost}) {
      ASSERT_TRUE(series.ReadSeries(type, id, values, &present)) << id;
      ASSERT_TRUE(single.LoadTaskDistribution(type, id)) << id;
      ASSERT_EQ(values, single.GetIterationValues()) << id;
      ASSERT_EQ(present, single.GetCountedFlags()) << id;
      ASSERT_TRUE(series.ReadSeries(type, id, values, nullptr)) << id;
      ASSERT_EQ(values, single.GetIterationValues()) << id;
    }
  }
  EXPECT_FALSE(series.ReadSeries(kResultDuration, "NOPE", values, &present));
}

// Every task's percentile from one pass over the records is the one its
// own loaded distribution gives, for every type, with absent iterations,
// reported actuals, on small and large records and in groups of tasks.
struct OnePassCase {
  const char* what;
  int tasks;
  bool actuals;
  std::size_t columnBytes;
  std::size_t columnReadBytes = RiskReadLimits().columnReadBytes;  // 0: runs of 17 whole records
  int iterations = 23;
};

class OnePassPercentileTest : public BlockReadTest, public ::testing::WithParamInterface<OnePassCase> {};

TEST_P(OnePassPercentileTest, PercentilesAreThoseOfEachLoadedDistribution) {
  const OnePassCase& c = GetParam();
  const double probabilities[] = {0.0, 0.1, 0.3, 0.5, 0.51, 0.8, 0.999, 1.0};
  BuildPlan(c.tasks);
  Run(c.iterations);
  plan.options.addActuals = c.actuals;
  for (int t = 0; t < c.tasks; ++t) {
    plan.Task(t).ActualCost = 0.25 * t;
    plan.Task(t).ActualDuration = t % 3;
  }
  CRiskFile pass(&plan);
  RiskReadLimits limits;
  limits.columnBytes = c.columnBytes;
  limits.columnReadBytes = c.columnReadBytes != 0 ? c.columnReadBytes : 17 * static_cast<std::size_t>(RecordBytes());
  pass.SetReadLimits(limits);
  CRiskFile single(&plan);
  for (const int type : kTaskTypes) {
    for (const double p : probabilities) {
      std::vector<double> byEntry;
      ASSERT_TRUE(pass.ReadTaskPercentiles(type, p, byEntry));
      ASSERT_EQ(byEntry.size(), static_cast<std::size_t>(c.tasks) + 1);
      for (int t = -1; t < c.tasks; ++t) {
        const std::string id = Id(t);
        ASSERT_TRUE(single.LoadTaskDistribution(type, id)) << id;
        const double expected = single.GetPercentileValue(p, false, false);
        const int entry = pass.TaskEntryOf(id);
        ASSERT_EQ(entry, t < 0 ? c.tasks : t);
        EXPECT_EQ(byEntry[static_cast<std::size_t>(entry)], expected) << id << " type " << type << " p " << p;
        double one = -1.0;
        ASSERT_TRUE(pass.ReadTaskPercentile(type, id, p, one));
        EXPECT_EQ(one, expected) << id << " type " << type << " p " << p;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Records, OnePassPercentileTest,
                         ::testing::Values(OnePassCase{"small records", 12, false, RiskReadLimits().columnBytes},
                                           OnePassCase{"large records", 230, false, RiskReadLimits().columnBytes},
                                           OnePassCase{"with actuals", 12, true, RiskReadLimits().columnBytes},
                                           OnePassCase{"groups of seven tasks", 230, false, 7 * 23 * sizeof(double)},
                                           OnePassCase{"one task a group", 12, true, 1},
                                           // A last run shorter than the others.
                                           OnePassCase{"runs of whole records", 12, true, RiskReadLimits().columnBytes, 0},
                                           // Records larger than a read go in pieces.
                                           OnePassCase{"pieces of five tasks", 230, true, RiskReadLimits().columnBytes,
                                                       16 * 5 * 24},
                                           OnePassCase{"a task a piece", 12, false, RiskReadLimits().columnBytes, 1},
                                           OnePassCase{"pieces in groups", 230, false, 7 * 23 * sizeof(double), 2000},
                                           // Enough blocks of tasks to be chosen on several threads.
                                           OnePassCase{"blocks shared among threads", 600, true,
                                                       RiskReadLimits().columnBytes},
                                           // Enough runs of records to be read on several threads,
                                           // the last one short.
                                           OnePassCase{"runs of pieces shared among threads", 230, true,
                                                       RiskReadLimits().columnBytes, 16 * 5 * 24, 101},
                                           OnePassCase{"runs of whole records shared among threads", 12, false,
                                                       RiskReadLimits().columnBytes, 0, 101},
                                           OnePassCase{"runs shared among threads in groups", 230, false,
                                                       40 * 101 * sizeof(double), 2000, 101}),
                         [](const ::testing::TestParamInfo<OnePassCase>& param) {
                           std::string name;
                           for (const char* at = param.param.what; *at != '\0'; ++at)
                             if (std::isalnum(static_cast<unsigned char>(*at)) != 0) name += *at;
                           return name;
                         });

// Rows of a few items read a run of iterations at a time hold what reading
// each item whole gives, however the reads are cut: whole records, or only
// the items' bytes of large records, in runs of any length.
class IterationRowsTest : public BlockReadTest, public ::testing::WithParamInterface<int> {};

TEST_P(IterationRowsTest, RowsHoldEachItemsValues) {
  const int tasks = GetParam();
  BuildPlan(tasks);
  Run(23);
  plan.options.addActuals = true;
  plan.Task(3).ActualCost = 7.5;
  CRiskFile file(&plan);
  std::vector<CRiskFile::IterationColumn> columns;
  std::vector<std::vector<double>> expected;
  std::vector<std::vector<int>> expectedCounted;
  std::vector<double> values;
  std::vector<int> counted;
  for (const int t : {3, -1, tasks - 1, 0}) {
    for (const int type : kTaskTypes) {
      columns.push_back(file.TaskColumn(type, Id(t)));
      ASSERT_TRUE(file.ReadTaskValues(type, Id(t), values, counted));
      expected.push_back(values);
      expectedCounted.push_back(counted);
    }
  }
  columns.push_back(file.ResourceColumn("ENG"));
  ASSERT_TRUE(file.ReadResourceValues("ENG", values));
  expected.push_back(values);
  expectedCounted.emplace_back(values.size(), 1);
  // Items the file has no values of keep empty cells.
  columns.push_back(file.TaskColumn(kResultFinish, "NOPE"));
  columns.push_back(file.ResourceColumn("NOPE"));
  columns.push_back(file.TaskColumn(kResultIrr, "T1"));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(columns[columns.size() - 1 - static_cast<std::size_t>(k)].entry, -1);

  for (const std::size_t buffer : {std::size_t{1}, std::size_t{300}, std::size_t{5000}, std::size_t{1} << 24}) {
    RiskReadLimits limits;
    limits.readBufferBytes = buffer;
    file.SetReadLimits(limits);
    const int perRead = file.IterationRowsPerRead(columns);
    ASSERT_GE(perRead, 1);
    for (const int step : {perRead, 1, 5, 23}) {
      std::vector<double> rows;
      std::vector<std::uint8_t> rowCounted;
      for (int first = 0; first < 23; first += step) {
        const int count = std::min(step, 23 - first);
        ASSERT_TRUE(file.ReadIterationRows(columns, first, count, rows, rowCounted));
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(count) * columns.size());
        for (int k = 0; k < count; ++k) {
          const auto i = static_cast<std::size_t>(first + k);
          for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::size_t at = static_cast<std::size_t>(k) * columns.size() + c;
            const std::string what = Format("buffer %d, step %d, column %d, iteration %d", static_cast<int>(buffer),
                                            step, static_cast<int>(c), static_cast<int>(i));
            if (c < expected.size()) {
              ASSERT_EQ(rows[at], expected[c][i]) << what;
              ASSERT_EQ(rowCounted[at], expectedCounted[c][i]) << what;
            } else {
              ASSERT_TRUE(std::isnan(rows[at])) << what;
              ASSERT_EQ(rowCounted[at], 0) << what;
            }
          }
        }
      }
    }
  }
  std::vector<double> rows;
  std::vector<std::uint8_t> rowCounted;
  EXPECT_FALSE(file.ReadIterationRows(columns, 20, 4, rows, rowCounted)) << "past the last iteration";
}

// Small records are read whole, large ones item by item.
INSTANTIATE_TEST_SUITE_P(Records, IterationRowsTest, ::testing::Values(12, 230));

TEST(RiskTaskBlockFitTest, ABlockStaysWithinTheTasksAndTheLimits) {
  // Ten tasks of 24 bytes, the third with 40 bytes of assignments, then
  // the plan: offsets 0, 24, 48, 112, 136, ... 280.
  RiskResultsHeader header;
  header.tasks = 10;
  header.recordSize = 11 * 24 + 40;
  std::vector<RiskResultsEntry> entries;
  int offset = 0;
  for (int e = 0; e <= 10; ++e) {
    entries.push_back({offset, e == 2 ? 64 : 24, 0, 0});
    offset += e == 2 ? 64 : 24;
  }
  const std::size_t entry = 4 * sizeof(RiskTaskValues);  // four iterations
  struct Case {
    int first;
    int wanted;
    RiskReadLimits limits;
    int count;
  };
  const Case cases[] = {
      {0, 1, {1 << 20, 1 << 20}, 1},
      {0, 100, {1 << 20, 1 << 20}, 11},  // every task and the plan
      {7, 100, {1 << 20, 1 << 20}, 4},
      {10, 100, {1 << 20, 1 << 20}, 1},  // the plan alone
      {0, 100, {3 * entry, 1 << 20}, 3},
      {0, 100, {3 * entry - 1, 1 << 20}, 2},
      {0, 100, {0, 0}, 1},          // always one
      {0, 100, {1 << 20, 48}, 2},   // entries 0 and 1 span 48 bytes
      {0, 100, {1 << 20, 135}, 3},  // with entry 2 they span 72, with entry 3 136
      {0, 100, {1 << 20, 136}, 4},
      {3, 100, {1 << 20, 48}, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitRiskTaskBlock(header, entries, c.first, c.wanted, 4, c.limits), c.count)
        << c.first << " " << c.wanted << " " << c.limits.taskValueBytes << " " << c.limits.readBufferBytes;
  }
}

}  // namespace

}  // namespace quel
