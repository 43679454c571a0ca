#pragma once
// A run's results-file records written on a thread of their own. Copying
// a record into the file costs about as much as the rest of the consumer's
// work on an iteration of a large plan, and writes to one file do not run
// side by side in the system, so they get one thread beside the consumer:
// the consumer gives each record its place in the file (in iteration
// order, so the file is the one the run on one thread writes) and hands it
// over; the records are written in the order handed over. Handing over
// swaps the record with a free buffer of the same size, so nothing is
// allocated per iteration. After the first write that fails nothing more
// is written: the run ends as a failed one. Each block of records written
// is sent on to the disk without waiting (CRiskFile::StartWriteBack), so
// the flush that publishes the file waits for little.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "core/file_exception.h"
#include "risk/run/ordered_iterations.h"

namespace quel {

class CRiskFile;

class BackgroundRecordWriting {
 public:
  BackgroundRecordWriting() = default;
  ~BackgroundRecordWriting() { Stop(); }
  BackgroundRecordWriting(const BackgroundRecordWriting&) = delete;
  BackgroundRecordWriting& operator=(const BackgroundRecordWriting&) = delete;

  // Writes records of `recordSize` bytes with `file` (which must outlive
  // the thread; CRiskFile::WriteIterationAt) on a thread of its own, with
  // `depth` (at least 1) records waiting at most. `times`, when given, gets
  // the thread's span, waits and CPU time once it ends. False when no thread
  // could be started.
  bool Start(CRiskFile& file, std::size_t recordSize, int depth, OrderedIterationsTimes::Thread* times = nullptr);
  bool Running() const { return thread_.joinable(); }
  // Hands over a record placed at `offset` (CRiskFile::PlaceIteration);
  // waits while `depth` records wait. `record` gets a buffer of the same
  // size back. False once a write failed or threw: this record and every
  // later one are not written.
  bool Write(std::uint64_t offset, std::vector<std::uint8_t>& record);
  // Waits until every record handed over is written, or a write failed
  // (also once stopped). False when one failed, with its cause in `error`;
  // an exception a write threw is thrown again here, once.
  bool Drain(CFileException& error);
  // Writes what was handed over (unless a write failed), then ends the
  // thread. Throws nothing: a failure is Drain's to tell.
  void Stop();

 private:
  struct Waiting {
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> record;
  };
  void WriteAll();
  // Under the lock: the writer, waiting, has records enough to wake for.
  bool ShouldWake() const { return handed_ - written_ >= batch_ || (draining_ && handed_ > written_); }

  CRiskFile* file_ = nullptr;
  // The writer's own: where the records it has not yet sent to the disk
  // begin (the first record's place until it is written).
  std::uint64_t writeBackFrom_ = 0;
  OrderedIterationsTimes::Thread* times_ = nullptr;
  std::mutex mutex_;
  std::condition_variable handedSignal_;    // the writer: a record came
  std::condition_variable writtenSignal_;   // the consumer: a record was written
  std::vector<Waiting> buffer_;
  std::size_t batch_ = 1;
  std::size_t handed_ = 0;
  std::size_t written_ = 0;
  bool closing_ = false;
  bool draining_ = false;
  bool failed_ = false;
  CFileException error_;
  std::exception_ptr thrown_;
  std::jthread thread_;
};

}  // namespace quel
