#include "platform/files/atomic_file_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "tests/platform/test_files.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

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
