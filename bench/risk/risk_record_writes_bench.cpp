// The results-file records of a run on every hardware thread, written the
// way the workers write them: 1,000 records of a plan of 1,000 or 5,000
// tasks (24 or 120 KB), taken in iteration order by the workers and each
// written at its iteration's place in one file, either one write a record
// (staged:0) or gathered into blocks each written whole by the worker that
// completes it (staged:1), into a results file whose space is set aside
// first (reserved:1) or not, through the run's own file storage, each
// block sent on to the disk as the run does, and the file published at the
// end. The system takes writes to one file one at a time, so this stage
// bounds a run whose iterations cost less than their records' writes.
// Reports the records per second, the process' CPU seconds (spinning on
// the file's lock shows there) and the load average.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "bench/risk/generated_results_file.h"
#include "core/file_exception.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_storage.h"
#include "risk/run/iteration_record_staging.h"

namespace quel {

namespace {

// Writes `bytes` at `offset` and sends them on to the disk, as a run's
// worker does; false on a refused write.
bool WriteAndSend(RiskResultsStorage& file, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  CFileException error;
  if (!file.WriteChecked(offset, bytes, error)) return false;
  file.StartWriteBack(offset, bytes.size(), CRiskFile::kRiskWriteBehindBytes);
  return true;
}

void BM_RiskRecordWrites(benchmark::State& state) {
  const auto tasks = static_cast<std::uint64_t>(state.range(0));
  const bool staged = state.range(1) != 0;
  const bool reserved = state.range(2) != 0;
  // A record: 24 bytes a task and the plan's values.
  const std::uint64_t recordBytes = 24 * tasks + 88;
  constexpr int kRecords = 1000;
  // Past a header, as in a results file.
  constexpr std::uint64_t kFrom = 13579;
  const int threads = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  BenchFolder folder("risk-record-writes");
  double cpuSeconds = 0.0;
  bool failed = false;
  for (auto _ : state) {
    RiskResultsStorage file;
    CFileException error;
    if (!file.CreateForWriting(folder.path() / "records.rsk", error)) {
      state.SkipWithError("the file could not be made");
      return;
    }
    IterationRecordStaging staging;
    const std::uint64_t to = kFrom + recordBytes * kRecords;
    const std::clock_t cpuStart = std::clock();
    const auto start = std::chrono::steady_clock::now();
    if (reserved) file.Reserve(to);
    if (staged) {
      const std::uint64_t block = IterationRecordStaging::BlockBytesFor(to - kFrom);
      const int buffers = IterationRecordStaging::BuffersFor(recordBytes, 3 * threads, block);
      staging.Prepare(
          kFrom, to, block, std::max(buffers, 2),
          [&file](std::uint64_t offset, std::span<const std::uint8_t> bytes) {
            CFileException refusal;
            return file.WriteChecked(offset, bytes, refusal);
          },
          [&file](std::uint64_t offset, std::uint64_t bytes) {
            file.StartWriteBack(offset, bytes, CRiskFile::kRiskWriteBehindBytes);
          });
    }
    std::atomic<int> next{0};
    std::atomic<bool> refused{false};
    {
      std::vector<std::jthread> workers;
      for (int w = 0; w < threads; ++w) {
        workers.emplace_back([&, w] {
          std::vector<std::uint8_t> record(recordBytes, static_cast<std::uint8_t>(w));
          std::vector<std::uint64_t> completed;
          for (int r = next++; r < kRecords; r = next++) {
            const std::uint64_t offset = kFrom + recordBytes * static_cast<std::uint64_t>(r);
            // Gathered, the blocks a record completed are written once it
            // is put, as a run's worker writes them once its iteration is
            // handed on.
            const bool written = staged ? staging.Put(offset, record, &completed) && staging.WriteCompleted(completed)
                                        : WriteAndSend(file, offset, record);
            completed.clear();
            if (!written) refused = true;
          }
        });
      }
    }
    if (staged && !staging.Finish(to)) refused = true;
    file.StartWriteBackOfAll();
    if (!file.Publish(error)) refused = true;
    const auto end = std::chrono::steady_clock::now();
    cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    failed = failed || refused;
    file.Close();
    std::filesystem::remove(folder.path() / "records.rsk");
  }
  if (failed) state.SkipWithError("a write was refused");
  const double runs = static_cast<double>(state.iterations());
  state.counters["records_per_s"] =
      benchmark::Counter(static_cast<double>(kRecords) * runs, benchmark::Counter::kIsRate);
  state.counters["cpu_ms"] = 1000.0 * cpuSeconds / runs;
  state.counters["threads"] = threads;
  double load[1] = {0.0};
  getloadavg(load, 1);
  state.counters["load_1min"] = load[0];
}
BENCHMARK(BM_RiskRecordWrites)
    ->ArgsProduct({{1000, 5000}, {0, 1}, {0, 1}})
    ->ArgNames({"tasks", "staged", "reserved"})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
