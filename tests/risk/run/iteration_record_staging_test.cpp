// Records gathered into large blocks of the results file: whatever the
// order the workers put them in, the file holds the bytes a record-by-record
// writer would; every block is written once, whole, by one write, the
// partial ones at the end by Finish up to where the run stopped; the
// iteration the consumer waits for never waits on a later one; a worker
// waiting for a buffer is let go when the run closes; a block the file
// refuses fails every later put and the finish; a block its worker leaves
// for later is written only then, and its buffer holds back the block that
// gathers there next.
#include "risk/run/iteration_record_staging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <span>
#include <thread>
#include <vector>

#include "core/text_format.h"

namespace quel {
namespace {

// The file the blocks are written into, and each write made.
struct WrittenFile {
  struct Write {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
  };
  std::mutex mutex;
  std::vector<std::uint8_t> bytes;
  std::vector<Write> writes;
  // Writes from this offset on are refused (none: never).
  std::uint64_t refuseFrom = UINT64_MAX;

  IterationRecordStaging::Write Writer() {
    return [this](std::uint64_t offset, std::span<const std::uint8_t> data) {
      const std::scoped_lock lock(mutex);
      if (offset + data.size() > refuseFrom) return false;
      if (bytes.size() < offset + data.size()) bytes.resize(offset + data.size(), 0);
      std::copy(data.begin(), data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
      writes.push_back({offset, data.size()});
      return true;
    };
  }
};

// Record `r`'s bytes: different in every record and every byte.
std::vector<std::uint8_t> RecordBytes(int r, std::uint64_t size) {
  std::vector<std::uint8_t> bytes(size);
  const auto seed = static_cast<std::uint64_t>(r) * 131;
  for (std::uint64_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((seed + i * 7 + i / 251) & 0xFF);
  return bytes;
}

// `records` records of `size` bytes from `from` on, put by `threads`
// workers that take them in order (as a run's workers take iterations),
// each record in `pieces` parts, the last parts first. `later`: a worker
// writes the blocks its record completed only once the record is put, as
// a run's worker does once its iteration is handed on.
void PutRecords(IterationRecordStaging& staging, std::uint64_t from, std::uint64_t size, int records, int threads,
                int pieces, bool later = false) {
  std::atomic<int> next{0};
  std::vector<std::jthread> workers;
  for (int w = 0; w < threads; ++w) {
    workers.emplace_back([&] {
      std::vector<std::uint64_t> completed;
      for (int r = next++; r < records; r = next++) {
        const std::vector<std::uint8_t> bytes = RecordBytes(r, size);
        const std::uint64_t at = from + static_cast<std::uint64_t>(r) * size;
        const auto parts = static_cast<std::uint64_t>(pieces);
        const std::uint64_t piece = (size + parts - 1) / parts;
        for (std::uint64_t end = size; end > 0;) {
          const std::uint64_t begin = end > piece ? end - piece : 0;
          EXPECT_TRUE(staging.Put(at + begin, std::span(bytes).subspan(begin, end - begin), later ? &completed : nullptr));
          end = begin;
        }
        EXPECT_TRUE(staging.WriteCompleted(completed));
        completed.clear();
      }
    });
  }
}

TEST(IterationRecordStagingTest, TheFileHoldsEveryRecordWrittenInWholeBlocks) {
  struct Case {
    std::uint64_t from;
    std::uint64_t recordBytes;
    std::uint64_t blockBytes;
    int buffers;
    int records;
    int threads;
    int pieces;
  };
  const Case cases[] = {
      {0, 100, 1024, 2, 300, 1, 1},         // one worker, block-aligned start
      {4096 + 37, 100, 1024, 2, 300, 8, 1},  // two buffers, many workers
      {777, 24664, 1 << 16, 3, 200, 8, 3},  // records in pieces, put last part first
      {13, 4096, 4096, 4, 64, 4, 1},        // records exactly a block long
      {5, 1000, 1 << 16, 16, 500, 15, 2},   // the whole run fits in the buffers
      {1 << 20, 333, 1 << 12, 2, 1000, 6, 1},
  };
  for (const Case& c : cases) {
    for (const bool later : {false, true}) {
      SCOPED_TRACE(Format("from %d, records of %d, blocks of %d, %d buffers, %d workers%s", static_cast<int>(c.from),
                          static_cast<int>(c.recordBytes), static_cast<int>(c.blockBytes), c.buffers, c.threads,
                          later ? ", blocks written once the record is put" : ""));
      WrittenFile file;
      IterationRecordStaging staging;
      const std::uint64_t to = c.from + c.recordBytes * static_cast<std::uint64_t>(c.records);
      staging.Prepare(c.from, to, c.blockBytes, c.buffers, file.Writer());
      ASSERT_TRUE(staging.Active());
      PutRecords(staging, c.from, c.recordBytes, c.records, c.threads, c.pieces, later);
      const std::size_t beforeFinish = file.writes.size();
      ASSERT_TRUE(staging.Finish(to));
      EXPECT_FALSE(staging.Failed());

      std::vector<std::uint8_t> expected(to, 0);
      for (int r = 0; r < c.records; ++r) {
        const std::vector<std::uint8_t> bytes = RecordBytes(r, c.recordBytes);
        std::copy(bytes.begin(), bytes.end(),
                  expected.begin() + static_cast<std::ptrdiff_t>(c.from + static_cast<std::uint64_t>(r) * c.recordBytes));
      }
      EXPECT_TRUE(file.bytes == expected);
      // Every byte once, and each write during the run one whole block (cut
      // at the records' first and last byte).
      std::vector<WrittenFile::Write> writes = file.writes;
      std::sort(writes.begin(), writes.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
      std::uint64_t covered = c.from;
      for (const WrittenFile::Write& w : writes) {
        EXPECT_EQ(w.offset, covered);
        covered = w.offset + w.size;
      }
      EXPECT_EQ(covered, to);
      for (std::size_t i = 0; i < beforeFinish; ++i) {
        const WrittenFile::Write& w = file.writes[i];
        const std::uint64_t block = w.offset / c.blockBytes;
        EXPECT_EQ(w.offset, std::max(block * c.blockBytes, c.from));
        EXPECT_EQ(w.offset + w.size, std::min((block + 1) * c.blockBytes, to));
      }
      // Only the last block can be left for the finish.
      EXPECT_LE(file.writes.size() - beforeFinish, 1U);
    }
  }
}

TEST(IterationRecordStagingTest, ABlockLeftForLaterIsWrittenOnlyThenAndARefusalThenFailsTheRun) {
  WrittenFile file;
  file.refuseFrom = 2048;
  IterationRecordStaging staging;
  staging.Prepare(0, 4096, 1024, 2, file.Writer());
  const std::vector<std::uint8_t> bytes(612, 3);
  std::vector<std::uint64_t> completed;
  // The second put completes block 0 and starts block 1.
  ASSERT_TRUE(staging.Put(0, std::span(bytes).first(512), &completed));
  ASSERT_TRUE(staging.Put(512, bytes, &completed));
  EXPECT_EQ(completed, std::vector<std::uint64_t>{0});
  EXPECT_TRUE(file.writes.empty());
  // Block 2 gathers in block 0's buffer: it waits until that is written.
  std::atomic<bool> returned{false};
  std::jthread worker([&] {
    std::vector<std::uint64_t> own;
    EXPECT_TRUE(staging.Put(2048, std::span(bytes).first(100), &own));
    returned = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(returned.load());
  EXPECT_TRUE(staging.WriteCompleted(completed));
  worker.join();
  EXPECT_TRUE(returned.load());
  ASSERT_EQ(file.writes.size(), 1U);
  EXPECT_EQ(file.writes[0].offset, 0U);
  EXPECT_EQ(file.writes[0].size, 1024U);
  // Block 2 is refused when it is written: the run fails there and at the
  // finish.
  completed.clear();
  ASSERT_TRUE(staging.Put(1124, std::vector<std::uint8_t>(924, 4), &completed));
  ASSERT_TRUE(staging.Put(2148, std::vector<std::uint8_t>(924, 5), &completed));
  EXPECT_EQ(completed, (std::vector<std::uint64_t>{1, 2}));
  EXPECT_FALSE(staging.Failed());
  EXPECT_FALSE(staging.WriteCompleted(completed));
  EXPECT_TRUE(staging.Failed());
  EXPECT_FALSE(staging.Finish(3072));
}

TEST(IterationRecordStagingTest, ARunThatStopsEarlyWritesTheRecordsBeforeItsEnd) {
  WrittenFile file;
  IterationRecordStaging staging;
  constexpr std::uint64_t kFrom = 50;
  constexpr std::uint64_t kSize = 300;
  // Room for 100 records; 41 were put, the first 37 were taken.
  staging.Prepare(kFrom, kFrom + 100 * kSize, 1024, 4, file.Writer());
  PutRecords(staging, kFrom, kSize, 41, 3, 1);
  const std::uint64_t end = kFrom + 37 * kSize;
  ASSERT_TRUE(staging.Finish(end));
  ASSERT_GE(file.bytes.size(), end);
  for (int r = 0; r < 37; ++r) {
    const std::vector<std::uint8_t> bytes = RecordBytes(r, kSize);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.bytes.begin() + static_cast<std::ptrdiff_t>(kFrom + static_cast<std::uint64_t>(r) * kSize)))
        << "record " << r;
  }
  // Nothing the finish wrote lies past the end.
  for (const WrittenFile::Write& w : file.writes) {
    const bool wholeBlock = w.size == 1024 || w.offset == kFrom;
    EXPECT_TRUE(wholeBlock || w.offset + w.size <= end);
  }
}

TEST(IterationRecordStagingTest, AWorkerWaitingForABufferIsLetGoWhenTheRunCloses) {
  WrittenFile file;
  IterationRecordStaging staging;
  staging.Prepare(0, 4096, 1024, 2, file.Writer());
  const std::vector<std::uint8_t> bytes(100, 7);
  // Block 2 gathers in the buffer of block 0, which never completes.
  std::atomic<bool> returned{false};
  std::atomic<bool> put{true};
  std::jthread worker([&] {
    put = staging.Put(2048, bytes);
    returned = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(returned.load());
  staging.Close();
  worker.join();
  EXPECT_TRUE(returned.load());
  EXPECT_FALSE(put.load());
  // Later puts gather nothing either.
  EXPECT_FALSE(staging.Put(0, bytes));
  EXPECT_TRUE(file.writes.empty());
}

TEST(IterationRecordStagingTest, ABlockTheFileRefusesFailsTheRestOfTheRun) {
  WrittenFile file;
  file.refuseFrom = 2048;
  IterationRecordStaging staging;
  staging.Prepare(0, 100 * 128, 1024, 3, file.Writer());
  const std::vector<std::uint8_t> bytes(128, 1);
  bool refused = false;
  int r = 0;
  for (; r < 100 && !refused; ++r) refused = !staging.Put(static_cast<std::uint64_t>(r) * 128, bytes);
  EXPECT_TRUE(refused);
  // The third block (bytes 2048 on) was the first refused, when its last
  // record came.
  EXPECT_EQ(r, 24);
  EXPECT_TRUE(staging.Failed());
  EXPECT_FALSE(staging.Put(static_cast<std::uint64_t>(r) * 128, bytes));
  EXPECT_FALSE(staging.Finish(static_cast<std::uint64_t>(r) * 128));
  EXPECT_EQ(file.bytes.size(), 2048U);
}

TEST(IterationRecordStagingTest, OnlySmallRecordsAreGathered) {
  constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
  struct Case {
    std::uint64_t recordBytes;
    int inFlight;
    std::uint64_t blockBytes;
    int least;
    int most;
  };
  const Case cases[] = {
      {0, 10, kMegabyte, 0, 0},
      {kMegabyte / 4 + 1, 10, kMegabyte, 0, 0},
      {kMegabyte * 2, 10, kMegabyte, 0, 0},
      {2000, 10, 4096, 0, 0},              // a short run's small blocks
      {24 * 1024, 1, kMegabyte, 2, 3},
      {24 * 1024, 120, kMegabyte, 4, 6},   // the ring of a small plan
      {120 * 1024, 60, kMegabyte, 8, 10},  // a plan of a few thousand tasks
      {kMegabyte / 4, 1000, kMegabyte, 16, 16},  // never more than 16 blocks
  };
  for (const Case& c : cases) {
    const int buffers = IterationRecordStaging::BuffersFor(c.recordBytes, c.inFlight, c.blockBytes);
    EXPECT_GE(buffers, c.least) << c.recordBytes << " bytes, " << c.inFlight << " in flight";
    EXPECT_LE(buffers, c.most) << c.recordBytes << " bytes, " << c.inFlight << " in flight";
  }
}

TEST(IterationRecordStagingTest, AShortRunGathersInBlocksOfASixteenthOfIt) {
  const std::pair<std::uint64_t, std::uint64_t> cases[] = {
      {0, 4096},
      {30000, 4096},                   // a few hundred small records
      {16 * 8192, 8192},
      {16 * 8192 + 16, 16384},
      {24 << 20, 1 << 20},             // 1,000 records of 24 KB
      {std::uint64_t{1} << 40, 1 << 20},
  };
  for (const auto& [run, block] : cases) EXPECT_EQ(IterationRecordStaging::BlockBytesFor(run), block) << run;
}

}  // namespace
}  // namespace quel
