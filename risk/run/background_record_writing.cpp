/*
 * Passes fixed-size records from one producer to a writer thread through a ring of buffers. Two
 * counters under mutex_, handed_ and written_, only grow between Starts: their difference is how
 * many records wait, and a counter modulo the ring size picks the place. Write fills a place,
 * WriteAll empties it into the file, and a failed write ends the thread and stays recorded until
 * the next Start, so Drain can report it even after Stop.
 */
#include "risk/run/background_record_writing.h"

#include <algorithm>
#include <limits>
#include <span>
#include <system_error>
#include <utility>

#include "risk/results/risk_results_file.h"
#include "risk/run/background_wake_batch.h"
#include "risk/run/iteration_thread_times.h"
#include "risk/run/risk_thread_start.h"

namespace quel {

bool BackgroundRecordWriting::Start(CRiskFile& file, std::size_t recordSize, int depth,
                                    OrderedIterationsTimes::Thread* times) {
  // An earlier thread must have ended first: it uses the ring and the counters reset below, which
  // are set without the lock.
  Stop();
  file_ = &file;
  times_ = times;
  buffer_.assign(static_cast<std::size_t>(std::max(depth, 1)), Waiting());
  for (Waiting& place : buffer_) place.record.resize(recordSize);
  batch_ = HelperWakeBatch(buffer_.size());
  // The largest value stands for "no offset yet", so the first record written sets the real start.
  writeBackFrom_ = std::numeric_limits<std::uint64_t>::max();
  draining_ = false;
  handed_ = 0;
  written_ = 0;
  closing_ = false;
  failed_ = false;
  error_ = CFileException();
  thrown_ = nullptr;
  try {
    thread_ = StartRiskThread([this] { WriteAll(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void BackgroundRecordWriting::WriteAll() {
  const ThreadSpanTimer span(times_);
  for (;;) {
    std::size_t next = 0;
    {
      const ThreadWaitTimer waiting(times_);
      std::unique_lock lock(mutex_);
      // With nothing left to write, woken for a batch rather than for each
      // record.
      if (written_ == handed_) {
        // A closing request alone does not end the thread: it leaves only when nothing is left to
        // write.
        handedSignal_.wait(lock, [&] { return closing_ || ShouldWake(); });
        if (written_ == handed_) return;
      }
      next = written_;
    }
    // The consumer does not touch this place until it is given back.
    const Waiting& place = buffer_[next % buffer_.size()];
    CFileException error;
    bool written = false;
    std::exception_ptr thrown;
    try {
      written = file_->WriteIterationAt(place.offset, place.record, error);
    } catch (...) {
      thrown = std::current_exception();
    }
    if (written) {
      // Contiguous: the records come in the order of their places.
      const std::uint64_t end = place.offset + place.record.size();
      // Records of 100 bytes from offset 500 make the span 500 to 600, then 500 to 700, until it
      // reaches the block size; the next span starts where this one ended.
      if (writeBackFrom_ > place.offset) writeBackFrom_ = place.offset;
      if (end - writeBackFrom_ >= CRiskFile::kRiskWriteBackBytes) {
        file_->StartWriteBack(writeBackFrom_, end - writeBackFrom_);
        writeBackFrom_ = end;
      }
    }
    {
      const std::scoped_lock lock(mutex_);
      // The count moves on after a failure too, so waiters must test failed_ before trusting it.
      written_ = next + 1;
      if (!written) {
        failed_ = true;
        error_ = std::move(error);
        thrown_ = thrown;
      }
    }
    writtenSignal_.notify_one();
    if (!written) return;
  }
}

bool BackgroundRecordWriting::Write(std::uint64_t offset, std::vector<std::uint8_t>& record) {
  std::size_t place = 0;
  {
    std::unique_lock lock(mutex_);
    writtenSignal_.wait(lock, [&] { return failed_ || handed_ - written_ < buffer_.size(); });
    if (failed_) return false;
    place = handed_ % buffer_.size();
  }
  // Filled without the lock: the writer does not look at this place until handed_ is raised below,
  // which therefore has to come after the swap.
  Waiting& waiting = buffer_[place];
  waiting.offset = offset;
  std::swap(waiting.record, record);
  bool wake = false;
  {
    const std::scoped_lock lock(mutex_);
    ++handed_;
    wake = ShouldWake();
  }
  if (wake) handedSignal_.notify_one();
  return true;
}

bool BackgroundRecordWriting::Drain(CFileException& error) {
  // Stopped, every record handed over was written or a write failed.
  std::unique_lock lock(mutex_);
  // With 8 places the batch is 2, so a single waiting record would leave the writer asleep; this
  // flag makes ShouldWake accept it.
  draining_ = true;
  handedSignal_.notify_one();
  writtenSignal_.wait(lock, [&] { return failed_ || written_ == handed_; });
  draining_ = false;
  if (!failed_) return true;
  if (thrown_) {
    // Told once: a later Drain reports the failure without the exception.
    std::exception_ptr thrown = std::exchange(thrown_, nullptr);
    std::rethrow_exception(thrown);
  }
  error = error_;
  return false;
}

void BackgroundRecordWriting::Stop() {
  if (!thread_.joinable()) return;
  {
    const std::scoped_lock lock(mutex_);
    closing_ = true;
  }
  handedSignal_.notify_one();
  // The thread writes what is still waiting before it ends.
  thread_.join();
  thread_ = std::jthread();
}

}  // namespace quel
