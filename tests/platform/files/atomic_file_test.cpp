/*
 * Writes, replaces and reads files in a scratch folder, then judges the outcome from outside by
 * content, permission bits and the folder's listing. The listing matters because a temporary file
 * left behind would show up there under an extra name. The failure cases break the write at
 * different stages, at a missing folder, in the middle of the bytes and at the rename, and check
 * that the error text names the file.
 */
#include "platform/files/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "tests/platform/test_files.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

namespace fs = std::filesystem;

// Gives 0 when the file cannot be examined, so a missing file shows as a wrong mode in the
// comparison. The mask keeps the set-id and sticky bits too, so a stray one also fails.
unsigned FileMode(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return 0;
  return status.st_mode & 07777u;
}

TEST(AtomicFile, WritesANewFileWithTheUmasksModeAndReadsItBack) {
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  // The length is given because the text holds a zero byte that would otherwise end it: 5 + 1 + 6
  // + 1 = 13 bytes.
  const std::string bytes = std::string("line\n\0binary\xff", 13);
  std::string error;
  // The umask belongs to the whole process, so it is put back before the first assertion that can
  // leave the test. With 022 a file asked for as 0666 ends as 0644.
  const mode_t previousMask = ::umask(022);
  const bool written = WriteFileAtomically(file, bytes, error);
  ::umask(previousMask);
  ASSERT_TRUE(written) << error;
  EXPECT_EQ(FileMode(file), 0644u);
  std::string read;
  ASSERT_TRUE(ReadWholeFile(file, read, error)) << error;
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"data.ini"});
}

TEST(AtomicFile, ANewFileTakesTheFirstFreeNameWhole) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir.path() / "name_1.txt", "old", error)) << error;
  int errorNumber = 0;
  // Attempt 0 gives name_1.txt, which is taken, and attempt 1 gives name_2.txt. The taken file
  // must keep its "old" content.
  const fs::path written = WriteNewFileExclusively(
      dir.path(), "new", [](int attempt) { return "name_" + std::to_string(attempt + 1) + ".txt"; }, 5, 0644, error,
      errorNumber);
  EXPECT_EQ(written, dir.path() / "name_2.txt") << error;
  EXPECT_EQ(FileMode(written), 0644u);
  std::string read;
  ASSERT_TRUE(ReadWholeFile(dir.path() / "name_1.txt", read, error));
  EXPECT_EQ(read, "old");
  ASSERT_TRUE(ReadWholeFile(written, read, error));
  EXPECT_EQ(read, "new");
  EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"name_1.txt", "name_2.txt"}));
  // With every name taken nothing is written and nothing is left behind.
  EXPECT_TRUE(WriteNewFileExclusively(dir.path(), "x", [](int) { return std::string("name_1.txt"); }, 3, 0644,
                                      error, errorNumber)
                  .empty());
  EXPECT_EQ(errorNumber, EEXIST);
  EXPECT_EQ(FolderEntries(dir.path()).size(), 2u);
}

TEST(AtomicFile, ReplacesAnExistingFileAndKeepsItsMode) {
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  // Longer than what replaces it, so that a tail of old bytes would show if the new ones were
  // merely written over the start.
  PutFileText(file, "a much longer old content");
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, "new", error)) << error;
  EXPECT_EQ(FileText(file), "new");
  EXPECT_EQ(FileMode(file), 0644u);
  // Empty content is a write like any other: the file stays, with no bytes in it.
  ASSERT_TRUE(WriteFileAtomically(file, "", error)) << error;
  EXPECT_EQ(FileText(file), "");
}

TEST(AtomicFile, WritesThroughASymbolicLinkAndKeepsTheLink) {
  TempDir dir;
  const fs::path real = dir.path() / "real.ini";
  const fs::path link = dir.path() / "link.ini";
  PutFileText(real, "old");
  // A rename onto the link's own name would turn link.ini into a plain file and leave "old" in
  // real.ini.
  fs::create_symlink(real, link);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(link, "new", error)) << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(FileText(real), "new");
}

TEST(AtomicFile, AFailedRenameLeavesTheTargetAndNoTemporaryFile) {
  TempDir dir;
  const fs::path target = dir.path() / "busy";
  // A plain file cannot be renamed over a folder, so the write gets as far as its last step and
  // fails there.
  fs::create_directories(target / "inside");
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(target, "bytes", error));
  EXPECT_NE(error.find(target.string()), std::string::npos) << error;
  EXPECT_NE(error.find("renaming"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"busy"});
}

TEST(AtomicFile, AMissingFolderFailsWithTheFileAndTheReasonNamed) {
  TempDir dir;
  const fs::path file = dir.path() / "missing" / "data.ini";
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(file, "bytes", error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  // The reason in the user's language: the system's text for a missing file.
  EXPECT_NE(error.find(std::generic_category().message(ENOENT)), std::string::npos) << error;
}

// A write that fails half-way (here: the file size limit of the process,
// which binds root too) must not leave a truncated file behind.
TEST(AtomicFile, AWriteFailingHalfWayKeepsTheOldFile) {
  TempDir dir;
  const fs::path file = dir.path() / "data.ini";
  PutFileText(file, "old content");
  // The size limit and the ignored signal would stay with the test process, so they are set in a
  // child. Its exit code tells which step went wrong: 2 the limit, 3 a write that wrongly
  // succeeded, 4 the error text.
  const int code = RunInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // With 16 bytes allowed, the 4096 asked for cannot all be stored. The signal is ignored so
    // that the write returns an error and does not end the child.
    const rlimit limit{16, 16};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    std::string error;
    if (WriteFileAtomically(file, std::string(4096, 'x'), error)) return 3;
    return error.find(file.string()) != std::string::npos && error.find("writing") != std::string::npos ? 0 : 4;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(FileText(file), "old content");
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"data.ini"});
}

TEST(AtomicFile, ReadingAMissingFileNamesIt) {
  TempDir dir;
  // A failed read must leave the caller's buffer as it was.
  std::string bytes = "untouched", error;
  EXPECT_FALSE(ReadWholeFile(dir.path() / "none.ini", bytes, error));
  EXPECT_EQ(bytes, "untouched");
  EXPECT_NE(error.find("none.ini"), std::string::npos);
}

}  // namespace

}  // namespace quel
