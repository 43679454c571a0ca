/*
 * Exercises path shortening, name checks, folder listing, folder deletion and working temporary
 * files. The cases on plain text need no disk, while the others build a small tree in a scratch
 * folder and look at what is left of it. The working files are steered into that folder through
 * XDG_RUNTIME_DIR, which is process-wide and therefore restored after each such test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_utilities.h"
#include "tests/platform/test_files.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

struct CompactCase {
  const char* name;
  std::string path;
  int maxLength;
  std::string expected;
};

// The start and the last folders that fit are kept around the dots. In the first case
// "C:\...\Reports\file.htm" has 23 characters; keeping "\Product" too would make 31, above 30.
// Without a separator the dots and the last 17 characters fill the limit of 20. The limit is no
// hard ceiling: for 2 the result is still three dots.
const CompactCase kCompactCases[] = {
    {"DropsLeadingFolders", "C:\\Program Files\\Company\\Product\\Reports\\file.htm", 30,
     "C:\\...\\Reports\\file.htm"},
    {"ShortPathUnchanged", "C:\\a\\b.htm", 30, "C:\\a\\b.htm"},
    {"ExactLengthUnchanged", "C:\\abc\\d", 8, "C:\\abc\\d"},
    {"NoSeparatorKeepsTheEnd", "abcdefghijklmnopqrstuvwxyz0123456789ABCD", 20, "...xyz0123456789ABCD"},
    {"SlashSeparates", "/home/user/plans/2026/bridge/plan.qpl", 24, "/ho.../bridge/plan.qpl"},
    {"ShortLimitGivesEllipsisOnly", "C:\\Program Files\\x", 2, "..."},
};

class CompactPath : public testing::TestWithParam<CompactCase> {};

TEST_P(CompactPath, ShortensForDisplay) {
  const CompactCase& c = GetParam();
  EXPECT_EQ(CompactPathText(c.path, c.maxLength), c.expected);
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Paths, CompactPath, testing::ValuesIn(kCompactCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CompactPathText, CountsCharactersNotBytes) {
  // 12 characters, 24 bytes: short enough for 12.
  const std::string path = "C:\\\xC3\xA4\xC3\xB6\xC3\xBC\\\xC3\xA4\xC3\xB6\xC3\xBC\\\xC3\xA4";
  EXPECT_EQ(CompactPathText(path, 12), path);
}

TEST(IsValidFileName, RefusesReservedCharacters) {
  EXPECT_TRUE(IsValidFileName("Plan 2026 (final).qpl"));
  for (const char* bad : {"\\a", "a?b", "a/b", "c:d", "a*", "\"q\"", "<x>", "a|b"}) EXPECT_FALSE(IsValidFileName(bad)) << bad;
}

TEST(GetUniversalPath, PathsAreAlreadyUniversal) {
  EXPECT_EQ(GetUniversalPath("/mnt/share/plan.qpl"), "/mnt/share/plan.qpl");
}

TEST(ListFilesWithExtension, ListsFilesLessTheirExtensionWithoutRegardToCase) {
  TempDir dir;
  PutFileText(dir.path() / "report.final.xml", "x");
  PutFileText(dir.path() / "report.xml", "x");
  PutFileText(dir.path() / "Budget.XML", "x");
  PutFileText(dir.path() / "notes.txt", "x");
  PutFileText(dir.path() / "xml", "x");
  // A folder is not listed even when its name has the extension, nor is the file "xml", which has
  // no dot.
  fs::create_directory(dir.path() / "folder.xml");
  std::vector<std::string> names{"old"};
  // The last argument tells whether the list is emptied first. With false "old" stays in front and
  // the sorted names follow it; with true, below, only "notes" remains.
  ListFilesWithExtension(names, dir.path(), "xml", false);
  // Each listed name leads back to its own file: "report.final" is not
  // taken for "report".
  EXPECT_EQ(names, (std::vector<std::string>{"old", "Budget", "report", "report.final"}));
  ListFilesWithExtension(names, dir.path(), "TXT", true);
  EXPECT_EQ(names, (std::vector<std::string>{"notes"}));
  // An empty folder path adds nothing and leaves the list alone.
  ListFilesWithExtension(names, fs::path(), "txt", false);
  EXPECT_EQ(names, (std::vector<std::string>{"notes"}));
}

TEST(DeleteFolderTree, WithoutRecursionDeletesTheFilesAndKeepsAFolderWithSubfolders) {
  TempDir dir;
  const fs::path top = dir.path() / "top";
  fs::create_directories(top / "sub");
  PutFileText(top / "a.txt", "a");
  PutFileText(top / ".hidden", "h");
  PutFileText(top / "sub" / "b.txt", "b");
  // A folder kept for its subfolder is no failure: the result is still 0, and hidden files go with
  // the rest.
  EXPECT_EQ(DeleteFolderTree(top, false), 0);
  EXPECT_EQ(FolderEntries(top), (std::vector<std::string>{"sub"}));
  EXPECT_TRUE(fs::exists(top / "sub" / "b.txt"));
}

TEST(DeleteFolderTree, WithRecursionDeletesEverythingButNotWhatALinkPointsTo) {
  TempDir dir;
  const fs::path top = dir.path() / "top";
  const fs::path outside = dir.path() / "outside";
  fs::create_directories(top / "sub" / "deeper");
  fs::create_directories(outside);
  PutFileText(outside / "keep.txt", "k");
  PutFileText(top / "sub" / "deeper" / "c.txt", "c");
  // Following this link would delete keep.txt outside the tree; only the link itself may go.
  fs::create_directory_symlink(outside, top / "sub" / "link");
  EXPECT_EQ(DeleteFolderTree(top, true), 0);
  EXPECT_FALSE(fs::exists(top));
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

TEST(DeleteFolderTree, MissingFolderGivesZeroAndFailuresGiveTheirCode) {
  TempDir dir;
  EXPECT_EQ(DeleteFolderTree(dir.path() / "none", true), 0);
  PutFileText(dir.path() / "file", "x");
  EXPECT_EQ(DeleteFolderTree(dir.path() / "file", true), ENOTDIR);
}

// Points XDG_RUNTIME_DIR at a folder for the life of the object.
class ScopedRuntimeDir {
 public:
  explicit ScopedRuntimeDir(const fs::path& folder) {
    // The old value is copied at once, because the pointer from getenv may not outlive the setenv
    // that follows.
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) previous_ = old;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  }
  ~ScopedRuntimeDir() {
    if (previous_) ::setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
  }

 private:
  // Empty when the variable was not set, so that it is then removed again and not left as an empty
  // text.
  std::optional<std::string> previous_;
};

// Uses lstat, so a link would report its own mode and not its target's.
mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0);
  return status.st_mode & 0777;
}

TEST(GetWorkingTempFileName, MakesUniquePrivateFilesInAPrivateFolder) {
  TempDir dir;
  ScopedRuntimeDir runtime(dir.path());
  const fs::path first = GetWorkingTempFileName("Import");
  const fs::path second = GetWorkingTempFileName("Import");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(first.parent_path(), dir.path() / "Quellarion" / "Working Files");
  // Only the first three characters of the prefix enter the name.
  EXPECT_EQ(first.filename().string().substr(0, 3), "Imp");
  // The file already exists, empty, when its name is returned.
  EXPECT_EQ(fs::file_size(first), 0u);
  EXPECT_EQ(ModeOf(first), 0600u);
  EXPECT_EQ(ModeOf(first.parent_path()), 0700u);
  EXPECT_EQ(ModeOf(first.parent_path().parent_path()), 0700u);
}

TEST(GetWorkingTempFileName, RefusesAFolderThatIsALink) {
  TempDir dir;
  ScopedRuntimeDir runtime(dir.path());
  fs::create_directory(dir.path() / "elsewhere");
  // The link stands where the private folder would be made; the call must give an empty path and
  // put nothing behind the link.
  fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "Quellarion");
  EXPECT_TRUE(GetWorkingTempFileName("x").empty());
  EXPECT_TRUE(fs::is_empty(dir.path() / "elsewhere"));
}

TEST(CheckFileNameValidity, TellsReservedDeviceNamesAndInvalidNames) {
  struct Case {
    const char* name;
    int code;
  };
  // 0 is a valid name, a positive code is the offending character itself, and a negative one is an
  // empty name or a reserved device. Devices match without regard to case on the part before the
  // first dot, so "Con.a.b" is refused and "conx.plan" is not. COM ports count down from -7 and
  // LPT ports from -16: COM9 is -6 - 9 = -15.
  for (const Case& c : {Case{"plan.plan", 0}, Case{"", -1}, Case{"a:b", ':'}, Case{"a\x01", 1}, Case{"...", '.'},
                        Case{".hidden", 0}, Case{"CLOCK$", -2}, Case{"aux.txt", -3}, Case{"con.plan", -4},
                        Case{"Con.a.b", -4}, Case{"conx.plan", 0}, Case{"nul", -5}, Case{"PRN", -6},
                        Case{"com1", -7}, Case{"COM9.x", -15}, Case{"com0", 0}, Case{"lpt1", -16},
                        Case{"LPT9", -24}}) {
    EXPECT_EQ(CheckFileNameValidity(c.name), c.code) << c.name;
  }
  // The longest name allowed has 255 bytes; a longer one shares the code of an empty name.
  EXPECT_EQ(CheckFileNameValidity(std::string(256, 'a')), -1);
  EXPECT_EQ(CheckFileNameValidity(std::string(255, 'a')), 0);
  EXPECT_EQ(GetReservedNameText(-4), "CON");
  // The way back from code to name: -9 is -6 - 3, so COM3. A code that stands for no device, such
  // as -1, gives "Error".
  EXPECT_EQ(GetReservedNameText(-9), "COM3");
  EXPECT_EQ(GetReservedNameText(-18), "LPT3");
  EXPECT_EQ(GetReservedNameText(-1), "Error");
}

}  // namespace
}  // namespace quel
