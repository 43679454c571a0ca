#include "platform/files/atomic_file_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>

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

// After a chunk fails (here: the process's file size limit), every later
// chunk and the commit fail too, so a file with a hole never takes the
// target's place.
TEST(AtomicFileWriter, AFailedChunkFailsTheWholeFile) {
  TempDir dir;
  const fs::path file = dir.path() / "plan.xer";
  PutFileText(file, "old");
  const int code = RunInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    AtomicFileWriter writer;
    std::string error;
    if (!writer.Open(file, error)) return 3;
    if (writer.Write(std::string(64, 'x'), error)) return 4;
    if (error.find(file.string()) == std::string::npos || error.find("writing") == std::string::npos) return 5;
    std::string later;
    if (writer.Write("y", later) || writer.Commit(later)) return 6;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(FileText(file), "old");
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"plan.xer"});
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
