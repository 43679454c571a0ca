/*
 * Checks the reader and the writer of CR LF ini files against texts put into a temporary folder.
 * ReadIniValue runs through a table of small files with one lookup each, while the WriteIniValue
 * tests compare the whole file after a change, because the two sides follow different line rules.
 * The last tests work one level higher, on InitialisationFile, which reads the user's copy before
 * the one in the program folder and writes only the user's. ScopedConfigHome comes first in those
 * tests, so the user's copy lies in a folder of the test.
 */
#include "platform/profile/ini_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/profile/initialisation_file.h"
#include "tests/platform/test_files.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// One file text and one lookup in it. gtest takes name as the test's suffix, so it must be unique
// in the list and hold only letters, digits and underscores.
struct ReadCase {
  const char* name;
  const char* text;
  const char* section;
  const char* key;
  const char* expected;  // "<default>" when the key reads as absent
};

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

// The marker "<default>" is also the default passed in, so an absent key and a key with an empty
// value both have to give exactly this text.
TEST_P(IniReadTest, FindsTheValueByTheLineRules) {
  const ReadCase& c = GetParam();
  TempDir dir;
  const fs::path file = dir.path() / "quellarion.ini";
  PutFileText(file, c.text);
  EXPECT_EQ(ReadIniValue(true, file.string(), c.section, c.key, "<default>"), c.expected);
}

// A key line has the key in column one with "=" right behind it; the first "=" splits, so "K=a=B"
// gives "a=B". A bracketed name anywhere makes the line a header: "A=x[1]" therefore ends section
// S, and B=2 below it is no longer found there.
INSTANTIATE_TEST_SUITE_P(
    Lines, IniReadTest,
    ::testing::Values(
        ReadCase{"BlankBeforeEqualsIsNoKeyLine", "[newuserdefaults]\r\nPlansPath =/a\r\n", "NewUserDefaults",
                 "PlansPath", "<default>"},
        ReadCase{"ValueIsTrimmedAndNamesIgnoreCase", "[newuserdefaults]\r\nPLANSPATH=  /a b \t\r\n",
                 "NewUserDefaults", "PlansPath", "/a b"},
        ReadCase{"ValueWithBracketsEndsTheSection", "[S]\r\nA=x[1]\r\nB=2\r\n", "S", "B", "<default>"},
        ReadCase{"FirstMatchingLineWins", "[S]\nK=1\nK=2\n", "S", "K", "1"},
        ReadCase{"EmptyValueIsAbsent", "[S]\r\nK=   \r\n", "S", "K", "<default>"},
        ReadCase{"LinesBeforeAnyHeaderAreTheEmptySection", "K=top\r\n[S]\r\nK=s\r\n", "", "K", "top"},
        ReadCase{"KeyMustStartInColumnOne", "[S]\r\n K=1\r\n", "S", "K", "<default>"},
        ReadCase{"HeaderMayStandAnywhereInTheLine", "  [S] comment\r\nK=1\r\n", "S", "K", "1"},
        ReadCase{"ValueKeepsItsCaseAndLaterEquals", "[S]\r\nK=a=B\r\n", "S", "K", "a=B"},
        ReadCase{"OtherSectionIsNotSearched", "[T]\r\nK=1\r\n", "S", "K", "<default>"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(IniReadTest, AMissingFileOrABareNameGivesTheDefault) {
  TempDir dir;
  EXPECT_EQ(ReadIniValue(true, (dir.path() / "none.ini").string(), "S", "K", "d"), "d");
  PutFileText(dir.path() / "mallor.ini", "[S]\r\nK=1\r\n");
  // A bare name would lie in another platform's system folder.
  EXPECT_EQ(ReadIniValue(false, "mallor.ini", "S", "K", "d"), "d");
  std::string error;
  // The writer refuses a bare name as the reader does, but reports it: a false result and a text
  // in error.
  EXPECT_FALSE(WriteIniValue(false, "mallor.ini", "S", "K", "v", false, &error));
  EXPECT_FALSE(error.empty());
}

// Write passes the full path together with true, and leaves any error text in error_. No backup is
// made unless a test asks for one.
class IniWriteTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir_.path() / "quellarion.ini"; }
  bool Write(const char* section, const char* key, const char* value, bool backup = false) {
    return WriteIniValue(true, File().string(), section, key, value, backup, &error_);
  }
  TempDir dir_;
  std::string error_;
};

// The first write adds header and key at the end of the file; the second must find that line again
// and replace it, not add another K.
TEST_F(IniWriteTest, AMissingKeyInAMissingSectionIsAppendedThenReplaced) {
  PutFileText(File(), "[Other]\r\nA=1\r\n");
  ASSERT_TRUE(Write("S", "K", "V"));
  EXPECT_EQ(FileText(File()), "[Other]\r\nA=1\r\n[S]\r\nK=V\r\n");
  ASSERT_TRUE(Write("S", "K", "W"));
  EXPECT_EQ(FileText(File()), "[Other]\r\nA=1\r\n[S]\r\nK=W\r\n");
  EXPECT_EQ(ReadIniValue(true, File().string(), "s", "k", ""), "W");
}

// Only the part after "=" is replaced, and the blanks around the old value go with it: "PlansPath=
// /old " becomes "PlansPath=/new".
TEST_F(IniWriteTest, RewritingKeepsTheFilesSpellingOfTheKey) {
  PutFileText(File(), "[NewUserDefaults]\r\nPlansPath= /old \r\nOtherPath=/o\r\n");
  ASSERT_TRUE(Write("NEWUSERDEFAULTS", "PLANSPATH", "/new"));
  EXPECT_EQ(FileText(File()), "[NewUserDefaults]\r\nPlansPath=/new\r\nOtherPath=/o\r\n");
}

// Placed directly below [S], the new key also stands before any value with brackets, at which the
// reader would leave the section.
TEST_F(IniWriteTest, AMissingKeyGoesRightAfterItsSectionHeader) {
  PutFileText(File(), "[S]\r\nA=1\r\n[T]\r\nB=2\r\n");
  ASSERT_TRUE(Write("S", "K", "V"));
  EXPECT_EQ(FileText(File()), "[S]\r\nK=V\r\nA=1\r\n[T]\r\nB=2\r\n");
}

TEST_F(IniWriteTest, AValueWithBracketsIsAKeyLineForTheWriter) {
  // The reader takes "A=x[1]" as a header, so it never sees B in S; the
  // writer still finds B there and replaces it.
  PutFileText(File(), "[S]\r\nA=x[1]\r\nB=2\r\n");
  ASSERT_TRUE(Write("S", "B", "3"));
  EXPECT_EQ(FileText(File()), "[S]\r\nA=x[1]\r\nB=3\r\n");
}

// The .bak holds the content from before the write, so K=old is still there after K=new has
// reached the file itself.
TEST_F(IniWriteTest, BackupCopiesTheOldFileAndFailuresAreReported) {
  PutFileText(File(), "[S]\r\nK=old\r\n");
  ASSERT_TRUE(Write("S", "K", "new", true));
  EXPECT_EQ(FileText(File().string() + ".bak"), "[S]\r\nK=old\r\n");

  // A file that cannot be replaced (its folder is a file): the write fails,
  // says why and changes nothing.
  PutFileText(dir_.path() / "plain.txt", "text");
  EXPECT_FALSE(WriteIniValue(true, (dir_.path() / "plain.txt" / "a.ini").string(), "S", "K", "2", true, &error_));
  EXPECT_NE(error_.find("a.ini"), std::string::npos) << error_;
  EXPECT_EQ(FileText(dir_.path() / "plain.txt"), "text");
  // A file that cannot be read is not rewritten from nothing.
  fs::create_directory(dir_.path() / "folder.ini");
  EXPECT_FALSE(WriteIniValue(true, (dir_.path() / "folder.ini").string(), "S", "K", "2", false, &error_));
  EXPECT_TRUE(fs::is_directory(dir_.path() / "folder.ini"));
}

TEST(InitialisationFileTest, TheUsersCopyIsReadFirstAndTheInstalledCopyIsNeverWritten) {
  ScopedConfigHome home;
  TempDir program;
  const std::string installed = "[NewUserDefaults]\r\nPlansPath=/installed\r\nOtherPath=/installed/o\r\n";
  PutFileText(program.path() / "quellarion.ini", installed);
  InitialisationFile ini = InitialisationFile::ForProgramFolder(program.path());
  EXPECT_EQ(ini.UserCopy(), home.path() / "Quellarion Software" / "quellarion.ini");

  ASSERT_TRUE(ini.WriteIniString("NewUserDefaults", "PlansPath", "/mine")) << ini.LastError();
  // The second write is sure to meet a user's copy on disk, so there is an old file for the .bak
  // checked at the end.
  ASSERT_TRUE(ini.WriteIniString("NewUserDefaults", "PlansPath", "/mine2")) << ini.LastError();
  EXPECT_EQ(ini.GetIniString("NewUserDefaults", "PlansPath", ""), "/mine2");
  // The fallback works key by key: OtherPath was never written here and still gives the installed
  // value, although a user's copy exists by now.
  EXPECT_EQ(ini.GetIniString("NewUserDefaults", "OtherPath", ""), "/installed/o");
  EXPECT_EQ(ini.GetIniString("NewUserDefaults", "BackupsPath", "d"), "d");
  EXPECT_EQ(FileText(program.path() / "quellarion.ini"), installed);
  EXPECT_TRUE(fs::exists(home.path() / "Quellarion Software" / "quellarion.ini.bak"));
}

// The folder is XDG_DATA_HOME plus a name, "Quellarion8" unless FolderName gives another; true as
// the last argument adds a closing "/". The ini file appears only after ini was built and asked
// once, so an earlier miss must not be remembered.
TEST(InitialisationFileTest, TheApplicationDataFolderIsBelowTheUsersDataFolder) {
  ScopedConfigHome home;
  TempDir data, program;
  const InitialisationFile ini = InitialisationFile::ForProgramFolder(program.path());
  {
    ScopedEnvironmentVariable xdg("XDG_DATA_HOME", data.path().c_str());
    EXPECT_EQ(GetAppDataFolder(ini, program.path(), false), (data.path() / "Quellarion8").string());
    PutFileText(program.path() / "quellarion.ini", "[ApplicationDataFolder]\r\nFolderName=Mine\r\n");
    EXPECT_EQ(GetAppDataFolder(ini, program.path(), true), (data.path() / "Mine").string() + "/");
  }
}

}  // namespace
}  // namespace quel
