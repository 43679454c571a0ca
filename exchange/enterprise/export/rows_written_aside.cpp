/*
 * Passes rows from the reading thread to a writing thread in batches through a bounded queue. The
 * first 256 rows are written by the caller itself; the thread starts with the first full batch or
 * at Finish, so write_ does not run on two threads at once. The mutex guards the queue, the spare
 * batches, the flags and the failure, while the batch being filled belongs to the caller. Call
 * Finish after the last row, as the destructor drops batches still queued.
 */
#include "exchange/enterprise/export/rows_written_aside.h"

#include <utility>

namespace quel::enterprise {
namespace {

constexpr std::size_t kRowsWrittenAtOnce = 256;
constexpr std::size_t kRowsPerBatch = 128;
// Batches read but not yet written, at most: the reading waits beyond.
constexpr std::size_t kBatchesQueued = 8;

void CopyRowInto(SqlRow& into, const SqlRow& row) {
  into.resize(row.size());
  for (std::size_t i = 0; i < row.size(); ++i)
    PutRowValue(into[i], row[i] ? row[i]->data() : nullptr, row[i] ? row[i]->size() : 0);
}

}  // namespace

RowsWrittenAside::RowsWrittenAside(WriteRow write) : write_(std::move(write)) {}

RowsWrittenAside::~RowsWrittenAside() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  ready_.notify_all();
  thread_.join();
}

void RowsWrittenAside::Add(const SqlRow& row) {
  if (writtenAtOnce_ < kRowsWrittenAtOnce) {
    write_(row);
    ++writtenAtOnce_;
    return;
  }
  if (filling_.count == filling_.rows.size()) filling_.rows.emplace_back();
  CopyRowInto(filling_.rows[filling_.count++], row);
  if (filling_.count == kRowsPerBatch) HandOver();
}

// Lends the slot without counting it, so a second call before RowAdded lends the same row again.
SqlRow& RowsWrittenAside::NextRow() {
  if (writtenAtOnce_ < kRowsWrittenAtOnce) return atOnce_;
  if (filling_.count == filling_.rows.size()) filling_.rows.emplace_back();
  return filling_.rows[filling_.count];
}

void RowsWrittenAside::RowAdded() {
  if (writtenAtOnce_ < kRowsWrittenAtOnce) {
    write_(atOnce_);
    ++writtenAtOnce_;
    return;
  }
  if (++filling_.count == kRowsPerBatch) HandOver();
}

void RowsWrittenAside::HandOver() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  std::unique_lock<std::mutex> lock(mutex_);
  // The failure must end this wait too: the writing thread returns after one, and a full queue
  // would never drain.
  room_.wait(lock, [this] { return queued_.size() < kBatchesQueued || failure_; });
  if (failure_) {
    lock.unlock();
    ThrowFailure();
  }
  // Moving empties the rows but leaves the old count, so filling_ must be replaced before another
  // row is added.
  queued_.push_back(std::move(filling_));
  if (spare_.empty()) {
    filling_ = Batch();
  } else {
    filling_ = std::move(spare_.back());
    spare_.pop_back();
  }
  lock.unlock();
  ready_.notify_one();
}

void RowsWrittenAside::Finish() {
  if (filling_.count > 0) HandOver();
  if (!thread_.joinable()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  // An empty queue is not enough, since the last batch may have been taken and still be in
  // writing.
  room_.wait(lock, [this] { return (queued_.empty() && !writing_) || failure_; });
  lock.unlock();
  ThrowFailure();
}

void RowsWrittenAside::ThrowFailure() {
  std::exception_ptr failure;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    failure = failure_;
  }
  if (failure) std::rethrow_exception(failure);
}

void RowsWrittenAside::Run() {
  for (;;) {
    Batch batch;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return !queued_.empty() || stop_; });
      // A stop goes before queued batches, so destruction waits for the batch in hand at most.
      if (stop_ || failure_) return;
      batch = std::move(queued_.front());
      queued_.pop_front();
      writing_ = true;
    }
    std::exception_ptr failure;
    try {
      for (std::size_t i = 0; i < batch.count; ++i) write_(batch.rows[i]);
    } catch (...) {
      failure = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Only the count is reset; the rows stay, so their storage serves the next batch.
      batch.count = 0;
      spare_.push_back(std::move(batch));
      writing_ = false;
      if (failure) failure_ = failure;
    }
    room_.notify_all();
    if (failure) return;
  }
}

}  // namespace quel::enterprise
