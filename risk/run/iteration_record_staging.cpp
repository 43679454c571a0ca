#include "risk/run/iteration_record_staging.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace quel {

void IterationRecordStaging::Prepare(std::uint64_t from, std::uint64_t to, std::uint64_t blockBytes, int buffers,
                                     Write write, Written written) {
  Free();
  from_ = from;
  to_ = std::max(from, to);
  blockBytes_ = std::max<std::uint64_t>(blockBytes, 1);
  write_ = std::move(write);
  written_ = std::move(written);
  closed_ = false;
  failed_ = false;
  const auto count = static_cast<std::uint64_t>(std::max(buffers, 2));
  buffers_.resize(count);
  const std::uint64_t first = from_ / blockBytes_;
  for (std::uint64_t k = 0; k < count; ++k) {
    Buffer& buffer = buffers_[k];
    buffer.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(blockBytes_));
    // The first block at or after the first one that this buffer gathers.
    buffer.block = first + (k + count - first % count) % count;
    buffer.filled = 0;
  }
}

std::uint64_t IterationRecordStaging::BlockStart(std::uint64_t block) const {
  return std::max(block * blockBytes_, from_);
}

std::uint64_t IterationRecordStaging::BlockEnd(std::uint64_t block) const {
  return std::min((block + 1) * blockBytes_, to_);
}

bool IterationRecordStaging::Put(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                                 std::vector<std::uint64_t>* completed) {
  const auto count = static_cast<std::uint64_t>(buffers_.size());
  if (count == 0 || offset < from_ || offset > to_ || bytes.size() > to_ - offset) return false;
  while (!bytes.empty()) {
    const std::uint64_t block = offset / blockBytes_;
    const std::uint64_t inBlock = offset - block * blockBytes_;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), blockBytes_ - inBlock));
    Buffer& buffer = buffers_[block % count];
    {
      std::unique_lock lock(mutex_);
      freed_.wait(lock, [&] { return closed_ || failed_ || buffer.block == block; });
      if (closed_ || failed_) return false;
    }
    // Other workers fill other parts of the block meanwhile; the lock below
    // hands these bytes to whichever of them completes it.
    std::memcpy(buffer.bytes.get() + inBlock, bytes.data(), n);
    bool complete = false;
    {
      const std::scoped_lock lock(mutex_);
      buffer.filled += n;
      complete = buffer.filled >= BlockEnd(block) - BlockStart(block);
    }
    if (complete) {
      if (completed != nullptr) {
        completed->push_back(block);
      } else if (!WriteComplete(block)) {
        return false;
      }
    }
    offset += n;
    bytes = bytes.subspan(n);
  }
  return true;
}

bool IterationRecordStaging::WriteCompleted(std::vector<std::uint64_t>& blocks) {
  bool written = true;
  for (const std::uint64_t block : blocks) written = WriteComplete(block) && written;
  blocks.clear();
  return written;
}

bool IterationRecordStaging::WriteComplete(std::uint64_t block) {
  const auto count = static_cast<std::uint64_t>(buffers_.size());
  Buffer& buffer = buffers_[block % count];
  // No one else touches a complete block's buffer until it comes free.
  const bool written = WriteBlock(buffer, block, BlockEnd(block));
  // A buffer no later block of the run needs goes here, beside the
  // others, rather than all at once on the thread that ends the run.
  std::unique_ptr<std::uint8_t[]> unused;
  {
    const std::scoped_lock lock(mutex_);
    if (!written) failed_ = true;
    buffer.block += count;
    buffer.filled = 0;
    if (buffer.block * blockBytes_ >= to_) unused = std::move(buffer.bytes);
  }
  freed_.notify_all();
  unused.reset();
  if (!written) return false;
  // Whatever follows a write (which may wait for the disk) holds no
  // buffer back.
  if (written_) written_(BlockStart(block), BlockEnd(block) - BlockStart(block));
  return true;
}

bool IterationRecordStaging::WriteBlock(Buffer& buffer, std::uint64_t block, std::uint64_t end) {
  const std::uint64_t start = BlockStart(block);
  end = std::min(end, BlockEnd(block));
  if (end <= start) return true;
  const std::span<const std::uint8_t> bytes(buffer.bytes.get() + (start - block * blockBytes_),
                                            static_cast<std::size_t>(end - start));
  return write_(start, bytes);
}

void IterationRecordStaging::Close() {
  {
    const std::scoped_lock lock(mutex_);
    closed_ = true;
  }
  freed_.notify_all();
}

bool IterationRecordStaging::Finish(std::uint64_t end) {
  // The blocks begun and not complete, in the file's order.
  std::vector<Buffer*> begun;
  {
    const std::scoped_lock lock(mutex_);
    if (failed_) return false;
    for (Buffer& buffer : buffers_) {
      if (buffer.filled > 0 && BlockStart(buffer.block) < end) begun.push_back(&buffer);
    }
  }
  std::sort(begun.begin(), begun.end(), [](const Buffer* a, const Buffer* b) { return a->block < b->block; });
  for (Buffer* buffer : begun) {
    if (!WriteBlock(*buffer, buffer->block, end)) {
      const std::scoped_lock lock(mutex_);
      failed_ = true;
      return false;
    }
    buffer->filled = 0;
    const std::uint64_t start = BlockStart(buffer->block);
    if (written_) written_(start, std::min(end, BlockEnd(buffer->block)) - start);
  }
  return true;
}

bool IterationRecordStaging::Failed() {
  const std::scoped_lock lock(mutex_);
  return failed_;
}

void IterationRecordStaging::Free() {
  buffers_.clear();
  buffers_.shrink_to_fit();
  write_ = nullptr;
  written_ = nullptr;
}

std::uint64_t IterationRecordStaging::BlockBytesFor(std::uint64_t runBytes) {
  constexpr std::uint64_t kLargest = std::uint64_t{1} << 20;
  constexpr std::uint64_t kSmallest = 4096;
  std::uint64_t block = kSmallest;
  while (block < kLargest && block < runBytes / 16) block *= 2;
  return block;
}

int IterationRecordStaging::BuffersFor(std::uint64_t recordBytes, int inFlight, std::uint64_t blockBytes) {
  // Records of a quarter of a block or more are written about as cheaply
  // on their own.
  if (recordBytes == 0 || blockBytes == 0 || recordBytes > blockBytes / 4) return 0;
  constexpr std::uint64_t kMostBuffers = 16;
  const std::uint64_t bytes = (static_cast<std::uint64_t>(std::max(inFlight, 1)) + 1) * recordBytes;
  const std::uint64_t needed = (bytes + blockBytes - 1) / blockBytes + 2;
  return static_cast<int>(std::min(needed, kMostBuffers));
}

}  // namespace quel
