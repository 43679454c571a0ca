#include "platform/files/atomic_file_writer.h"
#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/platform/test_files.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Restores the process's umask when the test ends.
class ScopedUmaskForWriter {
 public:
  explicit ScopedUmaskForWriter(mode_t mask) : previous_(::umask(mask)) {}
  ~ScopedUmaskForWriter() { ::umask(previous_); }
  ScopedUmaskForWriter(const ScopedUmaskForWriter&) = delete;
  ScopedUmaskForWriter& operator=(const ScopedUmaskForWriter&) = delete;

 private:
  mode_t previous_;
};

mode_t WrittenFileMode(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0);
  return status.st_mode & 07777;
}

void WriteThroughAtomicWriter(const fs::path& file) {
  AtomicFileWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Open(file, error)) << error;
  ASSERT_TRUE(writer.Write("new", error)) << error;
  ASSERT_TRUE(writer.Commit(error)) << error;
}

TEST(AtomicFileWriter, ANewFileTakesTheUmasksModeAndAnExistingOneKeepsItsOwn) {
  for (const auto& [mask, expected] : {std::pair{mode_t{022}, mode_t{0644}}, std::pair{mode_t{002}, mode_t{0664}},
                                       std::pair{mode_t{077}, mode_t{0600}}}) {
    ScopedUmaskForWriter umask(mask);
    TempDir dir;
    const fs::path file = dir.path() / "risks.csv";
    WriteThroughAtomicWriter(file);
    EXPECT_EQ(WrittenFileMode(file), expected) << std::oct << mask;
  }
  ScopedUmaskForWriter umask(022);
  TempDir dir;
  const fs::path file = dir.path() / "plan.xer";
  PutFileText(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  WriteThroughAtomicWriter(file);
  EXPECT_EQ(WrittenFileMode(file), mode_t{0640});
  EXPECT_EQ(FileText(file), "new");
}

// Another instance that has just taken the plan's lock sweeps the temporary
// files made before that while this one saves: a writer's file is never
// taken between its making and its lock, nor between its close and its
// rename.
TEST(AtomicFileWriter, ASweepBesideSavesNeverTakesALiveWritersFile) {
  TempDir folder;
  const fs::path file = folder.path() / "plan.plan";
  std::atomic<bool> saving{true};
  std::atomic<int> swept{0};
  std::thread sweeper([&] {
    while (saving.load()) swept += SweepStaleTemporaryFiles(file, fs::file_time_type::clock::now());
  });
  int failures = 0;
  std::string lastError;
  for (int i = 0; i < 100 && failures == 0; ++i) {
    std::string error;
    if (!WriteFileAtomically(file, std::to_string(i), error)) {
      ++failures;
      lastError = error;
    }
  }
  saving = false;
  sweeper.join();
  EXPECT_EQ(failures, 0) << lastError;
  EXPECT_EQ(swept.load(), 0);
}

TEST(AtomicFileWriter, ChunksReplaceTheFileOnlyAtCommit) {
  TempDir dir;
  const fs::path file = dir.path() / "plan.xer";
  PutFileText(file, "old");
  AtomicFileWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Open(file, error)) << error;
  ASSERT_TRUE(writer.Write("first ", error)) << error;
  ASSERT_TRUE(writer.Write(std::string(100000, 'x'), error)) << error;
  ASSERT_TRUE(writer.Write(" last", error)) << error;
  EXPECT_EQ(FileText(file), "old");
  ASSERT_TRUE(writer.Commit(error)) << error;
  EXPECT_EQ(FileText(file), "first " + std::string(100000, 'x') + " last");
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"plan.xer"});
}

TEST(AtomicFileWriter, AWriterDroppedBeforeCommitLeavesTheOldFileAlone) {
  TempDir dir;
  const fs::path file = dir.path() / "plan.xer";
  PutFileText(file, "old");
  {
    AtomicFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(file, error)) << error;
    ASSERT_TRUE(writer.Write("new", error)) << error;
  }
  EXPECT_EQ(FileText(file), "old");
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"plan.xer"});
}

// In a child process whose files may grow to `limit` bytes: a writer of
// `bytes` into `file` must fail naming the file, and every later chunk and
// the commit too. 0 when all of that held.
int WriteBeyondFileSizeLimitInChild(const fs::path& file, std::string_view bytes, rlim_t limit) {
  return RunInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit sizeLimit{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &sizeLimit) != 0) return 2;
    AtomicFileWriter writer;
    std::string error;
    if (!writer.Open(file, error)) return 3;
    if (writer.Write(bytes, error)) return 4;
    if (error.find(file.string()) == std::string::npos || error.find("writing") == std::string::npos) return 5;
    std::string later;
    if (writer.Write("y", later) || writer.Commit(later)) return 6;
    return 0;
  });
}

// After a chunk fails (here: the process's file size limit), every later
// chunk and the commit fail too, so a file with a hole never takes the
// target's place.
TEST(AtomicFileWriter, AFailedChunkFailsTheWholeFile) {
  TempDir dir;
  const fs::path file = dir.path() / "plan.xer";
  PutFileText(file, "old");
  EXPECT_EQ(WriteBeyondFileSizeLimitInChild(file, std::string(64, 'x'), 16), 0);
  EXPECT_EQ(FileText(file), "old");
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"plan.xer"});
}

// Bytes that differ from their neighbours at every position and every
// page, held in memory that starts on a page boundary (as a large archive's
// does), so that a chunk written out of place or twice shows.
class PageAlignedWriterBytes {
 public:
  explicit PageAlignedWriterBytes(std::size_t size)
      : bytes_(static_cast<char*>(::operator new[](size + kDirectWriteAlignment,
                                                   std::align_val_t{kDirectWriteAlignment}))) {
    for (std::size_t i = 0; i < size + kDirectWriteAlignment; ++i)
      bytes_.get()[i] = static_cast<char>((i * 131u) ^ (i >> 12));
  }
  // `count` bytes from `from`; `from` 0 is page-aligned.
  std::string_view View(std::size_t from, std::size_t count) const { return {bytes_.get() + from, count}; }

 private:
  struct Free {
    void operator()(char* bytes) const { ::operator delete[](bytes, std::align_val_t{kDirectWriteAlignment}); }
  };
  std::unique_ptr<char[], Free> bytes_;
};

struct WriterChunkCase {
  const char* name;
  // Each chunk: where it starts in the page-aligned bytes, and its size.
  std::vector<std::pair<std::size_t, std::size_t>> chunks;
};

// Large page-aligned chunks go to the disk directly, the rest through the
// page cache; the file is the chunks in their order either way.
TEST(AtomicFileWriter, ChunksOfEveryAlignmentAndSizeMakeTheFileInTheirOrder) {
  constexpr std::size_t kWriterMiB = std::size_t{1} << 20;
  const WriterChunkCase cases[] = {
      {"one aligned megabyte", {{0, kWriterMiB}}},
      {"an aligned head and an odd tail", {{0, 3 * kWriterMiB + 4095}}},
      {"just below the direct size", {{0, kWriterMiB - 1}}},
      {"out of line in memory", {{1, 2 * kWriterMiB}}},
      {"a small chunk puts the file out of line", {{0, 100}, {0, 2 * kWriterMiB}}},
      {"an aligned chunk after an aligned one", {{0, 2 * kWriterMiB}, {0, kWriterMiB + 7}}},
      {"a tail then a chunk out of line in the file", {{0, kWriterMiB + 5}, {0, 2 * kWriterMiB}}},
  };
  const PageAlignedWriterBytes source(4 * kWriterMiB);
  for (const WriterChunkCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path() / "plan.plan";
    PutFileText(file, "old");
    AtomicFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(file, error)) << error;
    std::string expected;
    for (const auto& [from, count] : c.chunks) {
      ASSERT_TRUE(writer.Write(source.View(from, count), error)) << error;
      expected += source.View(from, count);
    }
    EXPECT_EQ(FileText(file), "old");
    ASSERT_TRUE(writer.Commit(error)) << error;
    const std::string written = FileText(file);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"plan.plan"});
  }
}

// The descriptor a save hands over after a direct write reads through the
// page cache again: any buffer, any offset.
TEST(AtomicFileWriter, TheHandedOverFileReadsAsUsualAfterADirectWrite) {
  constexpr std::size_t kHandedOverSize = (std::size_t{2} << 20) + 3;
  const PageAlignedWriterBytes source(kHandedOverSize);
  TempDir dir;
  const fs::path file = dir.path() / "plan.plan";
  AtomicFileWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Open(file, error)) << error;
  ASSERT_TRUE(writer.Write(source.View(0, kHandedOverSize), error)) << error;
  FileDescriptor handedOver;
  ASSERT_TRUE(writer.Commit(error, &handedOver)) << error;
  ASSERT_TRUE(handedOver.IsOpen());
  EXPECT_EQ(::fcntl(handedOver.Get(), F_GETFL) & O_DIRECT, 0);
  char read[6] = {};
  ASSERT_EQ(::pread(handedOver.Get(), read + 1, 5, static_cast<off_t>(kHandedOverSize - 5)), 5);
  EXPECT_EQ(std::string_view(read + 1, 5), source.View(kHandedOverSize - 5, 5));
}

// A direct write cut short by the process's file size limit fails the
// file as a plain one does: the old file stays, no temporary file is left.
TEST(AtomicFileWriter, ADirectWriteFailingHalfWayKeepsTheOldFile) {
  constexpr std::size_t kCutShortSize = std::size_t{4} << 20;
  const PageAlignedWriterBytes source(kCutShortSize);
  TempDir dir;
  const fs::path file = dir.path() / "plan.plan";
  PutFileText(file, "old");
  EXPECT_EQ(WriteBeyondFileSizeLimitInChild(file, source.View(0, kCutShortSize), std::size_t{3} << 20), 0);
  EXPECT_EQ(FileText(file), "old");
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"plan.plan"});
}

TEST(AtomicFileWriter, AMissingFolderFailsAtOpenNamingTheFile) {
  TempDir dir;
  const fs::path file = dir.path() / "missing" / "plan.xer";
  AtomicFileWriter writer;
  std::string error;
  EXPECT_FALSE(writer.Open(file, error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  std::string later;
  EXPECT_FALSE(writer.Write("x", later));
  EXPECT_FALSE(writer.Commit(later));
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace quel
