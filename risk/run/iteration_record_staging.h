#pragma once
// The results-file records that a run's workers write, gathered in memory
// into large blocks of the file, each written whole by the worker that
// puts in its last byte. The system writes to one file one write at a
// time, and a write of a large block costs a fraction of what its bytes
// cost in record-sized writes: small records written one by one from many
// workers make the file a stage every iteration waits on.
//
// Block b (the file's bytes from b * blockBytes on) is gathered in buffer
// b % buffers, which comes free once block b - buffers is written. A
// record lies in blocks after those of every earlier iteration's record,
// so the record of the earliest iteration in flight finds its buffers
// free once the blocks before it, which only earlier iterations fill, are
// written: the iteration the consumer waits for never waits on a later
// one.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace quel {

class IterationRecordStaging {
 public:
  // Writes `bytes` at `offset` of the file; false when the file refused.
  using Write = std::function<bool(std::uint64_t offset, std::span<const std::uint8_t> bytes)>;
  // Told of each block written, once its buffer is free for the next one.
  using Written = std::function<void(std::uint64_t offset, std::uint64_t size)>;

  // The records to come lie at `from` .. `to` of the file; `buffers` (at
  // least two) blocks of `blockBytes` are gathered at a time. `write` is
  // called on the thread that completes a block (and by Finish), then
  // `written`, if any.
  void Prepare(std::uint64_t from, std::uint64_t to, std::uint64_t blockBytes, int buffers, Write write,
               Written written = nullptr);
  bool Active() const { return !buffers_.empty(); }
  // A worker: `bytes` go at `offset` of the file (within from .. to, each
  // byte once), once their blocks' buffers are free; a block they complete
  // is written here, or, given `completed`, noted there for the worker to
  // write with WriteCompleted once nothing waits for it. False when the
  // run closed meanwhile (nothing more is gathered) or a write failed.
  bool Put(std::uint64_t offset, std::span<const std::uint8_t> bytes,
           std::vector<std::uint64_t>* completed = nullptr);
  // Writes the complete blocks Put noted, each as Put would have, and
  // frees their buffers; clears the list. False when one could not be
  // written.
  bool WriteCompleted(std::vector<std::uint64_t>& blocks);
  // Any thread, once the run takes no more iterations: every worker that
  // waits for a buffer, and every later one, gathers nothing.
  void Close();
  // Once no worker puts any more: writes what was gathered of the bytes
  // before `end` and not yet written (every record before it must have
  // been put). False when a write failed, then or before.
  bool Finish(std::uint64_t end);
  // A block could not be written.
  bool Failed();
  // Drops the buffers.
  void Free();
  // The block size for a run of `runBytes` of records: 1 MB, or a
  // sixteenth of a shorter run (a power of two, at least a page), so that a
  // block the file refuses fails the run within a sixteenth of it.
  static std::uint64_t BlockBytesFor(std::uint64_t runBytes);
  // The buffers of `blockBytes` a run needs so that a ring of `inFlight`
  // records of `recordBytes` rarely waits; 0 where records are too large
  // to gain from it.
  static int BuffersFor(std::uint64_t recordBytes, int inFlight, std::uint64_t blockBytes);

 private:
  struct Buffer {
    // Left unset: its pages are first touched by the workers that fill it,
    // not by the thread that prepares the run.
    std::unique_ptr<std::uint8_t[]> bytes;
    std::uint64_t block = 0;   // the block it gathers now
    std::uint64_t filled = 0;  // its bytes put so far
    bool written = false;      // written before it came free
  };
  // The bytes of block `block` that lie within from .. to.
  std::uint64_t BlockStart(std::uint64_t block) const;
  std::uint64_t BlockEnd(std::uint64_t block) const;
  // Writes the gathered `block` (whose buffer is `buffer`) up to `end`;
  // without the lock.
  bool WriteBlock(Buffer& buffer, std::uint64_t block, std::uint64_t end);
  // Writes the complete `block`, then frees its buffer for the block
  // `buffers` on.
  bool WriteComplete(std::uint64_t block);

  std::uint64_t from_ = 0;
  std::uint64_t to_ = 0;
  std::uint64_t blockBytes_ = 1;
  std::vector<Buffer> buffers_;
  Write write_;
  Written written_;
  std::mutex mutex_;
  std::condition_variable freed_;
  bool closed_ = false;
  bool failed_ = false;
};

}  // namespace quel
