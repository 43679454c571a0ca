/*
 * Drives Profile against real files in a temporary configuration home. Values are written, then
 * read back through the same object or a fresh one, and the bytes, modes and neighbours of the
 * file are looked at directly. Outside a batch a read picks up what others changed on disk, and a
 * write starts from the file's current content, so several objects on one file stay in step; the
 * read and write batches change that timing for a scope. The last tests make the file or its
 * folder unusable and expect a refusal, a text in LastError and nothing overwritten.
 */
#include "platform/profile/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "tests/platform/test_files.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using BinaryValue = std::vector<unsigned char>;
using Names = std::vector<std::string>;

// Gives the permission bits together with the set-id and sticky bits, or 0 when stat fails, so a
// missing file cannot pass for one with mode 0600 or 0700.
unsigned ProfileFileMode(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return 0;
  return status.st_mode & 07777u;
}

using ScopedEnvironment = ScopedEnvironmentVariable;

// File() spells the path out instead of asking Profile for it, so the tests also check where the
// file goes. Neither the file nor its folder exists until a test writes.
class ProfileTest : public ::testing::Test {
 protected:
  ScopedConfigHome home_;
  fs::path File() const { return home_.path() / "Quellarion Software" / "Test.ini"; }
};

// The empty section name addresses the values before the first header. Deleting it as a section is
// refused with a message and leaves them in place, while single values in it can be deleted like
// others.
TEST_F(ProfileTest, TheTopLevelHoldsValuesButCannotBeDeleted) {
  Profile profile(File());
  ASSERT_TRUE(profile.WriteProfileString("", "Version", "8.7.0012"));
  ASSERT_TRUE(profile.WriteProfileInt("Shutdown", "OK", 1));
  EXPECT_EQ(Profile(File()).GetProfileString("", "Version"), "8.7.0012");
  EXPECT_FALSE(profile.DeleteSection(""));
  EXPECT_FALSE(profile.LastError().empty());
  EXPECT_EQ(profile.GetProfileString("", "Version"), "8.7.0012");
  EXPECT_TRUE(profile.DeleteValue("", "Version"));
  EXPECT_EQ(profile.GetProfileString("", "Version", "gone"), "gone");
  EXPECT_EQ(profile.GetProfileInt("Shutdown", "OK", 0), 1);
}

// Another program may store a number as text; it reads as that number, and
// only a text that is not one whole integer gives the default.
TEST_F(ProfileTest, AnIntegerWrittenAsTextReadsAsThatInteger) {
  struct TextCase {
    const char* text;
    int expected;
  };
  // Blanks around the number and one sign are accepted. 99999999999 does not fit a 32-bit int and
  // must give the default, not a cut-off number. The default -9 is not the value of a text in the
  // table, so it cannot be mistaken for a successful read.
  const TextCase cases[] = {{"1", 1},     {"0", 0},      {"-42", -42}, {" 7 ", 7},       {"+5", 5},
                            {"", -9},     {"yes", -9},   {"1x", -9},   {"1.5", -9},      {"+-3", -9},
                            {"-", -9},    {"99999999999", -9}};
  Profile profile(File());
  for (const TextCase& c : cases) {
    ASSERT_TRUE(profile.WriteProfileString("Texts", "key", c.text));
    EXPECT_EQ(Profile(File()).GetProfileInt("Texts", "key", -9), c.expected) << '"' << c.text << '"';
  }
}

// A slash in a company or profile name would add a folder level, so it becomes "_". When
// XDG_CONFIG_HOME is missing or relative, ".config" below HOME is used; a relative path would make
// the file's place depend on the current folder.
TEST_F(ProfileTest, LivesInTheCompanyFolderOfTheConfigurationHome) {
  Profile profile(std::string(kDefaultProfileCompany), "Test");
  EXPECT_EQ(profile.File(), File());
  EXPECT_EQ(Profile::DefaultFile("Our/Company", "a/b"), home_.path() / "Our_Company" / "a_b.ini");
  {
    ScopedEnvironment noXdg("XDG_CONFIG_HOME", nullptr);
    ScopedEnvironment home("HOME", "/home/someone");
    EXPECT_EQ(Profile::DefaultFile("C", "P"), fs::path("/home/someone/.config/C/P.ini"));
  }
  {
    ScopedEnvironment relative("XDG_CONFIG_HOME", "relative/config");
    ScopedEnvironment home("HOME", "/home/someone");
    EXPECT_EQ(Profile::DefaultFile("C", "P"), fs::path("/home/someone/.config/C/P.ini"));
  }
}

// The read comes before the write on purpose: it has to give the default without making the
// folder. The first write then makes folder and file for the owner alone, and leaves the lock file
// beside the profile.
TEST_F(ProfileTest, TheFirstWriteCreatesPrivateFolderAndFile) {
  Profile profile(std::string(kDefaultProfileCompany), "Test");
  EXPECT_FALSE(fs::exists(File().parent_path()));
  EXPECT_EQ(profile.GetProfileInt("Options", "Count", 7), 7);
  EXPECT_FALSE(fs::exists(File().parent_path()));  // reading creates nothing
  ASSERT_TRUE(profile.WriteProfileInt("Options", "Count", 3)) << profile.LastError();
  EXPECT_EQ(ProfileFileMode(File().parent_path()), 0700u);
  EXPECT_EQ(ProfileFileMode(File()), 0600u);
  EXPECT_TRUE(fs::exists(File().string() + ".lock"));
  EXPECT_EQ(FileText(File()), "[Options]\nCount=i:3\n");
  EXPECT_EQ(profile.LastError(), "");
}

TEST_F(ProfileTest, EveryTypeRoundTripsThroughTheFile) {
  const std::vector<int> integers = {0, 1, -1, 255, INT_MAX, INT_MIN};
  // Each text serves as key and as value, so the escaping of keys is checked too: "a=b" must not
  // split early, "[Options]" must not become a header, and "; not a comment" must not turn into a
  // kept line. The s suffix matters for "nul\0x", since a plain literal would end at the NUL.
  const std::vector<std::string> texts = {
      "", "plain", "a=b", "[Options]", "  both ends  ", "line\nnext\r\n", "tab\t", "back\\slash\\",
      "Ä日本😀", "nul\0x"s, "\x01\x7f", "; not a comment", "s:i:5"};
  BinaryValue all;
  // All 256 byte values, so that no byte is lost or changed on the way through hex text.
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<unsigned char>(i));
  const std::vector<BinaryValue> binaries = {BinaryValue{}, BinaryValue{0}, all};
  {
    Profile writer(File());
    for (std::size_t i = 0; i < integers.size(); ++i) ASSERT_TRUE(writer.WriteProfileInt("Ints", "k" + std::to_string(i), integers[i]));
    for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_TRUE(writer.WriteProfileString("Texts", texts[i], texts[i]));
    for (std::size_t i = 0; i < binaries.size(); ++i) ASSERT_TRUE(writer.WriteProfileBinary("Bins", "k" + std::to_string(i), binaries[i]));
  }
  Profile reader(File());  // a fresh object reads only what is in the file
  for (std::size_t i = 0; i < integers.size(); ++i) EXPECT_EQ(reader.GetProfileInt("Ints", "k" + std::to_string(i), 12345), integers[i]);
  for (const std::string& text : texts) EXPECT_EQ(reader.GetProfileString("Texts", text, "default"), text);
  // Keys are listed in the order they were first written, the empty key included.
  EXPECT_EQ(reader.ListKeys("Texts"), texts);
  for (std::size_t i = 0; i < binaries.size(); ++i) {
    // The buffer starts with two bytes, so the empty binary value passes only if the read replaces
    // the old content instead of adding to it.
    BinaryValue read = {9, 9};
    EXPECT_TRUE(reader.GetProfileBinary("Bins", "k" + std::to_string(i), read));
    EXPECT_EQ(read, binaries[i]);
  }
}

// The second write finds the entry of the first, changes Left to 2 and keeps both spellings as
// they were. Matching goes beyond ASCII: "größe" finds "Größe" and "ÄRGER" finds "Ärger".
TEST_F(ProfileTest, NamesCompareWithoutRegardToCaseAndKeepTheirFirstCase) {
  Profile profile(File());
  ASSERT_TRUE(profile.WriteProfileInt("WindowPositions\\Main", "Left", 1));
  ASSERT_TRUE(profile.WriteProfileInt("WINDOWPOSITIONS\\main", "LEFT", 2));
  ASSERT_TRUE(profile.WriteProfileString("Größe", "Ärger", "x"));
  EXPECT_EQ(profile.GetProfileInt("windowpositions\\MAIN", "left", 0), 2);
  EXPECT_EQ(profile.GetProfileString("GRÖSSE", "ärger", "none"), "none");  // ß has no simple upper case
  EXPECT_EQ(profile.GetProfileString("größe", "ÄRGER", "none"), "x");
  EXPECT_EQ(profile.ListKeys("windowpositions\\main"), Names{"Left"});
  EXPECT_EQ(FileText(File()), "[WindowPositions\\Main]\nLeft=i:2\n\n[Größe]\nÄrger=s:x\n");
}

// Integers and their decimal texts convert both ways; binary values convert to neither.
// GetProfileBinary returns false for another type or a missing key and leaves the caller's buffer
// alone. None of this counts as a failure, so LastError stays empty at the end.
TEST_F(ProfileTest, ReadingAnotherTypeGivesTheDefaultExceptIntegersAndTheirTexts) {
  Profile profile(File());
  ASSERT_TRUE(profile.WriteProfileInt("S", "int", -42));
  ASSERT_TRUE(profile.WriteProfileString("S", "text", "12"));
  ASSERT_TRUE(profile.WriteProfileBinary("S", "bin", BinaryValue{1, 2}));

  EXPECT_EQ(profile.GetProfileString("S", "int", "d"), "-42");
  EXPECT_EQ(profile.GetProfileInt("S", "text", 7), 12);  // an integer's text reads as the integer
  EXPECT_EQ(profile.GetProfileInt("S", "bin", 7), 7);
  EXPECT_EQ(profile.GetProfileString("S", "bin", "d"), "d");
  for (const char* key : {"int", "text", "missing"}) {
    BinaryValue untouched = {5};
    EXPECT_FALSE(profile.GetProfileBinary("S", key, untouched)) << key;
    EXPECT_EQ(untouched, BinaryValue{5});
  }
  EXPECT_EQ(profile.GetProfileInt("S", "missing", 8), 8);
  EXPECT_EQ(profile.GetProfileInt("Missing", "int", 8), 8);
  EXPECT_EQ(profile.GetProfileString("Missing", "text", "d"), "d");
  EXPECT_EQ(profile.GetProfileInt("", "int", 8), 8);
  EXPECT_EQ(profile.LastError(), "");
}

// A name holds one value whatever its type: the integer takes the place of the text, and the count
// stays 1.
TEST_F(ProfileTest, AValueMayChangeItsType) {
  Profile profile(File());
  ASSERT_TRUE(profile.WriteProfileString("S", "v", "text"));
  ASSERT_TRUE(profile.WriteProfileInt("S", "v", 4));
  EXPECT_EQ(profile.GetProfileInt("S", "v", 0), 4);
  EXPECT_EQ(profile.GetValueCount("S"), 1);
}

TEST_F(ProfileTest, WritesToInvalidSectionNamesAreRefused) {
  Profile profile(File());
  // The top level ("") holds values; it is only never deleted.
  EXPECT_FALSE(profile.DeleteSection(""));
  for (const char* section : {"\\", "A\\", "\\A", "A\\\\B", "A\nB"}) {
    EXPECT_FALSE(profile.WriteProfileInt(section, "k", 1)) << section;
    EXPECT_NE(profile.LastError(), "") << section;
    EXPECT_FALSE(profile.WriteProfileString(section, "k", "v")) << section;
    EXPECT_FALSE(profile.WriteProfileBinary(section, "k", BinaryValue{1})) << section;
    EXPECT_FALSE(profile.DeleteSection(section)) << section;
  }
  // The name is checked before the disk is touched, so the refused writes have not even created
  // the file.
  EXPECT_FALSE(fs::exists(File()));
  // A failure is forgotten once an operation succeeds.
  ASSERT_TRUE(profile.WriteProfileInt("A", "k", 1));
  EXPECT_EQ(profile.LastError(), "");
}

// "OPTIONS" takes its whole tree with it, two levels deep, but not Options2, which only begins
// with the same letters. A second delete finds nothing and reports that, and the file ends with
// the one section left and no stray blank lines.
TEST_F(ProfileTest, DeleteSectionRemovesItsSubSectionsOnly) {
  Profile profile(File());
  for (const char* section : {"Options", "Options\\ShortMonthNames", "Options\\Colours\\Bars", "Options2", "Other"}) {
    ASSERT_TRUE(profile.WriteProfileInt(section, "v", 1));
  }
  EXPECT_TRUE(profile.DeleteSection("OPTIONS"));
  EXPECT_FALSE(profile.SectionExists("Options"));
  EXPECT_FALSE(profile.SectionExists("Options\\Colours\\Bars"));
  EXPECT_EQ(profile.GetProfileInt("Options\\ShortMonthNames", "v", 0), 0);
  EXPECT_EQ(profile.GetProfileInt("Options2", "v", 0), 1);
  EXPECT_EQ(profile.ListSubSections(""), (Names{"Options2", "Other"}));

  EXPECT_FALSE(profile.DeleteSection("Options"));
  EXPECT_NE(profile.LastError(), "");
  EXPECT_TRUE(profile.DeleteSection("Other"));
  EXPECT_EQ(FileText(File()), "[Options2]\nv=i:1\n");
}

// Deleting a value that is not there, or from a section that is not there, gives false, so the
// caller can tell whether something was removed.
TEST_F(ProfileTest, DeleteValue) {
  Profile profile(File());
  ASSERT_TRUE(profile.WriteProfileInt("S", "a", 1));
  ASSERT_TRUE(profile.WriteProfileInt("S", "b", 2));
  EXPECT_TRUE(profile.DeleteValue("s", "A"));
  EXPECT_FALSE(profile.DeleteValue("S", "a"));
  EXPECT_FALSE(profile.DeleteValue("Missing", "b"));
  EXPECT_EQ(profile.ListKeys("S"), Names{"b"});
  EXPECT_TRUE(profile.DeleteValue("S", "b"));
  EXPECT_TRUE(profile.SectionExists("S"));  // an emptied section stays, as a registry key does
  EXPECT_EQ(profile.GetValueCount("S"), 0);
}

// Keys and sub-sections keep the order of their first appearance and are not sorted. Only the next
// level is listed: "Options\Colours\Bars" gives Colours, and the later "SHORTMONTHNAMES\Deeper"
// joins ShortMonthNames under its first spelling. The top level does not count as a section, so
// SectionExists("") is false.
TEST_F(ProfileTest, ListsKeysAndDirectSubSections) {
  Profile profile(File());
  ASSERT_TRUE(profile.WriteProfileInt("Options", "Zeta", 1));
  ASSERT_TRUE(profile.WriteProfileInt("Options", "alpha", 1));
  ASSERT_TRUE(profile.WriteProfileInt("Options\\ShortMonthNames", "1", 1));
  ASSERT_TRUE(profile.WriteProfileInt("options\\Colours\\Bars", "x", 1));
  ASSERT_TRUE(profile.WriteProfileInt("Options\\SHORTMONTHNAMES\\Deeper", "x", 1));

  EXPECT_EQ(profile.ListKeys("Options"), (Names{"Zeta", "alpha"}));
  EXPECT_EQ(profile.ListKeys("Options\\Colours"), Names{});
  EXPECT_EQ(profile.ListSubSections("Options"), (Names{"ShortMonthNames", "Colours"}));
  EXPECT_EQ(profile.ListSubSections("Options\\Colours"), Names{"Bars"});
  EXPECT_EQ(profile.ListSubSections("Options\\Colours\\Bars"), Names{});
  EXPECT_EQ(profile.ListSubSections(""), Names{"Options"});
  EXPECT_TRUE(profile.SectionExists("Options\\Colours"));  // implied by Bars
  EXPECT_FALSE(profile.SectionExists("Options\\Col"));
  EXPECT_FALSE(profile.SectionExists(""));
}

TEST_F(ProfileTest, CountsValuesAndTheirLargestRegistrySize) {
  Profile profile(File());
  EXPECT_EQ(profile.GetValueCount("S"), 0);
  EXPECT_EQ(profile.GetLongestValueSize("S"), 0);
  // The value written is the integer if there is one, else the binary if it is not empty, else the
  // text. An empty binary value can therefore not be expressed as a case.
  struct Case {
    const char* key;
    std::optional<int> integer;
    std::string text;
    BinaryValue binary;
    // The largest size in the section so far, not the size of this value, so the order of the
    // cases matters: the empty text needs 2 bytes, but the 4 of the integer before it stays the
    // answer.
    int expectedLongest;
  };
  // Sizes follow registry storage: 4 bytes for an integer, the plain length for binary, and UTF-16
  // with a closing zero for text. Three emoji are 6 units, so (6 + 1) * 2 = 14. A case added at
  // the end has to expect at least 20.
  const std::vector<Case> cases = {
      {"int", 5, "", {}, 4},
      {"empty text", std::nullopt, "", {}, 4},       // (0 + 1) * 2 = 2
      {"abc", std::nullopt, "abc", {}, 8},           // (3 + 1) * 2
      {"cjk", std::nullopt, "日本語", {}, 8},         // 3 UTF-16 units, 9 UTF-8 bytes
      {"emoji", std::nullopt, "😀😀😀", {}, 14},     // a surrogate pair each
      {"bin", std::nullopt, "", BinaryValue(20, 1), 20},
  };
  int count = 0;
  for (const Case& c : cases) {
    bool written = false;
    if (c.integer) written = profile.WriteProfileInt("S", c.key, *c.integer);
    else if (!c.binary.empty()) written = profile.WriteProfileBinary("S", c.key, c.binary);
    else written = profile.WriteProfileString("S", c.key, c.text);
    ASSERT_TRUE(written) << c.key;
    EXPECT_EQ(profile.GetValueCount("S"), ++count) << c.key;
    EXPECT_EQ(profile.GetLongestValueSize("s"), c.expectedLongest) << c.key;
  }
}

// Neither object is told about the other; each must notice the change from the file. Turning 1
// into 2 leaves the length of the file the same, so the size alone would not show it.
TEST_F(ProfileTest, ASecondObjectOnTheSameFileSeesTheFirstOnesWrites) {
  Profile first(File());
  Profile second(File());
  ASSERT_TRUE(first.WriteProfileInt("S", "a", 1));
  EXPECT_EQ(second.GetProfileInt("S", "a", 0), 1);
  ASSERT_TRUE(first.WriteProfileInt("S", "a", 2));  // same size, new file
  EXPECT_EQ(second.GetProfileInt("S", "a", 0), 2);
  ASSERT_TRUE(second.WriteProfileString("S", "b", "from second"));
  EXPECT_EQ(first.GetProfileString("S", "b"), "from second");
  // A change made by first is not lost by second's next write.
  ASSERT_TRUE(first.WriteProfileInt("S", "c", 3));
  // second has not read c before this write. Had it saved its remembered content, c would be gone;
  // the list a, b, c, d shows that it added d to the current file.
  ASSERT_TRUE(second.WriteProfileInt("S", "d", 4));
  EXPECT_EQ(first.ListKeys("S"), (Names{"a", "b", "c", "d"}));
  ASSERT_TRUE(first.DeleteSection("S"));
  EXPECT_FALSE(second.SectionExists("S"));
}

TEST_F(ProfileTest, AFileEditedInPlaceOrRemovedIsReadAgain) {
  Profile profile(File());
  ASSERT_TRUE(profile.WriteProfileInt("S", "a", 1));
  {
    // Rewrite the same inode, as an editor saving in place does.
    FILE* file = std::fopen(File().c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("[S]\na=i:22\n", file);
    std::fclose(file);
  }
  EXPECT_EQ(profile.GetProfileInt("S", "a", 0), 22);
  fs::remove(File());
  // A removed file reads as an empty profile, not as the last known content, and the next write
  // starts from nothing: a does not come back with b.
  EXPECT_EQ(profile.GetProfileInt("S", "a", 0), 0);
  ASSERT_TRUE(profile.WriteProfileInt("S", "b", 1));
  EXPECT_EQ(FileText(File()), "[S]\nb=i:1\n");
}

// Within the batch the first read fixes what later reads see, so other's 2 stays hidden until this
// object writes. That write takes in the current file, and from then on a reads as 2. Once the
// batch has ended, the next read looks at the file again and finds 4.
TEST_F(ProfileTest, AReadBatchLooksAtTheFileOnceAndTheNextReadSeesOtherWriters) {
  Profile profile(File());
  Profile other(File());
  ASSERT_TRUE(profile.WriteProfileInt("S", "a", 1));
  {
    const ProfileReadBatch reads(&profile);
    EXPECT_EQ(profile.GetProfileInt("S", "a", 0), 1);
    ASSERT_TRUE(other.WriteProfileInt("S", "a", 2));
    // What the batch's first read saw, and this object's own writes.
    EXPECT_EQ(profile.GetProfileInt("S", "a", 0), 1);
    ASSERT_TRUE(profile.WriteProfileInt("S", "b", 3));
    EXPECT_EQ(profile.GetProfileInt("S", "b", 0), 3);
    // The write read the file under its lock: other's change is kept.
    EXPECT_EQ(profile.GetProfileInt("S", "a", 0), 2);
    ASSERT_TRUE(other.WriteProfileInt("S", "a", 4));
  }
  EXPECT_EQ(profile.GetProfileInt("S", "a", 0), 4);
  {
    const ProfileReadBatch reads(&profile);
    // b is still 3 although other wrote a afterwards, so that write kept this object's value as
    // well.
    EXPECT_EQ(profile.GetProfileInt("S", "b", 0), 3);
  }
}

// A write that changes something puts a new file in place, which has another inode; the same inode
// before and after shows that the equal writes, single or in a batch, left the file alone.
TEST_F(ProfileTest, WritingValuesAsTheyStandLeavesTheFileAlone) {
  Profile profile(File());
  ASSERT_TRUE(profile.WriteProfileInt("S", "a", 1));
  ASSERT_TRUE(profile.WriteProfileString("S", "t", "text"));
  struct stat before {};
  ASSERT_EQ(::stat(File().c_str(), &before), 0);
  EXPECT_TRUE(profile.WriteProfileInt("S", "a", 1));
  {
    ProfileWriteBatch batch(&profile);
    EXPECT_TRUE(profile.WriteProfileString("S", "t", "text"));
    EXPECT_TRUE(profile.WriteProfileInt("S", "a", 1));
    EXPECT_TRUE(batch.End());
  }
  struct stat after {};
  ASSERT_EQ(::stat(File().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // not replaced
  // Another type is another value.
  ASSERT_TRUE(profile.WriteProfileString("S", "a", "1"));
  // GetProfileValue shows the stored type. GetProfileInt would give 1 for the text "1" as well and
  // so hide the change.
  EXPECT_EQ(profile.GetProfileValue("S", "a"), std::optional<ProfileValue>(std::string("1")));
  EXPECT_EQ(FileText(File()).find("a=i:1"), std::string::npos);
}

TEST_F(ProfileTest, GarbageLinesWrittenBySomeoneElseSurviveAWrite) {
  // The file is put there by hand before a Profile has written, so the test has to make the folder
  // itself.
  fs::create_directories(File().parent_path());
  const std::string original =
      "; settings of the program\n"
      "\n"
      "[Options]\n"
      "Count=i:5\n"
      "this line has no equals sign\n"
      "Legacy=REG_SZ:old format\n"
      "Broken=s:dangling\\\n"
      "\n"
      "[Options\\\\Bad]\n"
      "x=i:1\n";
  PutFileText(File(), original);
  Profile profile(File());
  EXPECT_EQ(profile.GetProfileInt("Options", "Count", 0), 5);
  EXPECT_EQ(profile.GetProfileString("Options", "Legacy", "default"), "default");
  EXPECT_EQ(profile.ListKeys("Options"), Names{"Count"});

  ASSERT_TRUE(profile.WriteProfileInt("Options", "Count", 6));
  ASSERT_TRUE(profile.WriteProfileString("New", "k", "v"));
  // Only the Count line has changed. The section with a doubled backslash has a name that cannot
  // be addressed, yet it keeps its header and its value, and New follows after one blank line.
  EXPECT_EQ(FileText(File()),
            "; settings of the program\n"
            "\n"
            "[Options]\n"
            "Count=i:6\n"
            "this line has no equals sign\n"
            "Legacy=REG_SZ:old format\n"
            "Broken=s:dangling\\\n"
            "\n"
            "[Options\\\\Bad]\n"
            "x=i:1\n"
            "\n"
            "[New]\n"
            "k=s:v\n");
}

// Changes made in a write batch are held in the object: its own reads, lists and section checks
// include them, while the file keeps its old bytes until End. Deletes are held in the same way.
TEST_F(ProfileTest, ABatchsWritesAreReadAtOnceAndReachTheFileTogetherAtItsEnd) {
  Profile profile(File());
  Profile other(File());
  ASSERT_TRUE(profile.WriteProfileInt("S", "kept", 1));
  ASSERT_TRUE(profile.WriteProfileInt("S", "gone", 2));
  const std::string before = FileText(File());
  {
    ProfileWriteBatch batch(&profile);
    ASSERT_TRUE(profile.WriteProfileString("S", "text", "held"));
    ASSERT_TRUE(profile.WriteProfileInt("T\\U", "n", 7));
    ASSERT_TRUE(profile.WriteProfileBinary("S", "bytes", BinaryValue{1, 2}));
    ASSERT_TRUE(profile.DeleteValue("S", "gone"));
    EXPECT_EQ(profile.GetProfileString("S", "text"), "held");
    EXPECT_EQ(profile.GetProfileInt("S", "gone", -1), -1);
    EXPECT_EQ(profile.ListKeys("S"), (Names{"kept", "text", "bytes"}));
    EXPECT_TRUE(profile.SectionExists("T"));
    {
      // A nested batch ends without a write.
      ProfileWriteBatch inner(&profile);
      ASSERT_TRUE(profile.WriteProfileInt("S", "inner", 3));
    }
    // The inner batch has ended by now and the file is still as before, so only the end of the
    // outermost batch writes.
    EXPECT_EQ(FileText(File()), before);
    // Another writer's change meanwhile is read, and kept by the batch's write.
    ASSERT_TRUE(other.WriteProfileInt("S", "other", 4));
    EXPECT_EQ(profile.GetProfileInt("S", "other", 0), 4);
    EXPECT_TRUE(batch.End());
  }
  Profile reader(File());
  // At the end the held changes are applied to the file as it is then, not to its state at the
  // start. That is why other stands before text, bytes and inner, though it was written after
  // them, and why gone is missing.
  EXPECT_EQ(reader.ListKeys("S"), (Names{"kept", "other", "text", "bytes", "inner"}));
  EXPECT_EQ(reader.GetProfileString("S", "text"), "held");
  EXPECT_EQ(reader.GetProfileInt("T\\U", "n", 0), 7);
  EXPECT_EQ(reader.GetProfileInt("S", "gone", -1), -1);
}

// A batch delays the write to disk but not the checks: a bad name or a missing value fails at the
// call, with its reason in LastError. The check counts held changes too, so N, which is only in
// memory, can be deleted and never reaches the file.
TEST_F(ProfileTest, ABatchRefusesWhatAWriteWouldRefuseAtOnce) {
  Profile profile(File());
  ASSERT_TRUE(profile.WriteProfileInt("S", "a", 1));
  ProfileWriteBatch batch(&profile);
  EXPECT_FALSE(profile.WriteProfileInt("Bad\\\\Name", "a", 1));
  EXPECT_FALSE(profile.LastError().empty());
  EXPECT_FALSE(profile.DeleteValue("S", "missing"));
  EXPECT_NE(profile.LastError().find("missing"), std::string::npos) << profile.LastError();
  EXPECT_FALSE(profile.DeleteSection("Nothing"));
  // What the batch wrote itself may be taken back within it.
  ASSERT_TRUE(profile.WriteProfileInt("N", "b", 2));
  EXPECT_TRUE(profile.DeleteSection("N"));
  EXPECT_TRUE(profile.DeleteValue("S", "a"));
  EXPECT_TRUE(batch.End());
  Profile reader(File());
  EXPECT_EQ(reader.ListKeys("S"), Names{});
  EXPECT_FALSE(reader.SectionExists("N"));
}

TEST_F(ProfileTest, ABatchWhoseWriteFailsSaysSoAndLeavesTheFile) {
  Profile profile(home_.path() / "blocker" / "Test.ini");
  ProfileWriteBatch batch(&profile);
  // This succeeds because the value is only held for now. The error shows up no earlier than End,
  // so a caller who needs to know must look at what End returns.
  ASSERT_TRUE(profile.WriteProfileInt("S", "a", 1));
  // The folder the file goes to turns out to be a file by the batch's end.
  PutFileText(home_.path() / "blocker", "a file, not a folder");
  EXPECT_FALSE(batch.End());
  EXPECT_NE(profile.LastError().find("blocker"), std::string::npos) << profile.LastError();
  EXPECT_EQ(FileText(home_.path() / "blocker"), "a file, not a folder");
}

// A missing file reads as empty without an error, but one that exists and cannot be read sets
// LastError, even though the read still gives the default. The write must stop there as well:
// starting from empty content would wipe out what could not be read.
TEST_F(ProfileTest, AnUnreadableFileIsNeverOverwritten) {
  fs::create_directories(File());  // a folder where the file should be
  Profile profile(File());
  EXPECT_EQ(profile.GetProfileInt("S", "a", 9), 9);
  EXPECT_NE(profile.LastError().find(File().string()), std::string::npos);
  EXPECT_FALSE(profile.WriteProfileInt("S", "a", 1));
  EXPECT_NE(profile.LastError().find(File().string()), std::string::npos);
  EXPECT_TRUE(fs::is_directory(File()));
}

TEST_F(ProfileTest, AFileThatCannotBeOpenedIsNotReplaced) {
  fs::create_directories(File().parent_path());
  // On POSIX a rename onto the link would replace it without complaint, so the write has to stop
  // at the failed open and cannot rely on the last step to fail.
  fs::create_symlink(File().filename(), File());  // a link to itself cannot be opened
  Profile profile(File());
  EXPECT_EQ(profile.GetProfileString("S", "a", "d"), "d");
  EXPECT_NE(profile.LastError(), "");
  EXPECT_FALSE(profile.WriteProfileInt("S", "a", 1));
  EXPECT_NE(profile.LastError().find(File().string()), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(File()));
}

// The missing folder "sub" would have to be made below a plain file, which the system refuses. The
// write returns false, names the path and leaves the blocking file as it was.
TEST_F(ProfileTest, AFolderThatCannotBeCreatedFailsCleanly) {
  PutFileText(home_.path() / "blocker", "a file, not a folder");
  Profile profile(home_.path() / "blocker" / "sub" / "Test.ini");
  EXPECT_FALSE(profile.WriteProfileInt("S", "a", 1));
  EXPECT_NE(profile.LastError().find("blocker"), std::string::npos) << profile.LastError();
  EXPECT_EQ(FileText(home_.path() / "blocker"), "a file, not a folder");
}

// The folder may not be written to: the write fails, tells why, and the old
// file stays as it was. Runs in a child that gives up root's rights when it
// has them, since root may write anywhere.
TEST_F(ProfileTest, AWriteIntoAnUnwritableFolderFailsAndKeepsTheOldFile) {
  Profile setup(File());
  ASSERT_TRUE(setup.WriteProfileInt("S", "a", 1));
  const std::string before = FileText(File());
  const fs::path folder = File().parent_path();
  // The modes let another user get as far as the step under test: the home folder can be passed,
  // the profile read and the lock file opened for writing. Only the profile's folder refuses new
  // entries, so the failure comes from making the new file and not from an earlier step.
  ASSERT_EQ(::chmod(home_.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  ASSERT_EQ(::chmod(File().c_str(), 0644), 0);
  ASSERT_EQ(::chmod((File().string() + ".lock").c_str(), 0666), 0);

  // The child reports through its exit code, one number for each step, so the code compared below
  // tells which check failed: 4, for example, means that the write went through.
  const int code = RunInChild([&] {
    if (!quel::GiveUpRootRights()) return 2;
    Profile profile(File());
    if (profile.GetProfileInt("S", "a", 0) != 1) return 3;  // reading still works
    if (profile.WriteProfileInt("S", "a", 2)) return 4;
    const std::string error = profile.LastError();
    // The reason in the user's language: the system's text for a refused access.
    const std::string refused = std::generic_category().message(EACCES);
    if (error.find(File().string()) == std::string::npos || error.find(refused) == std::string::npos) return 5;
    // After the failed write the object must still read the old 1 and not the 2 it tried to store.
    return profile.GetProfileInt("S", "a", 0) == 1 ? 0 : 6;
  });
  // The folder gets its write permission back before the result is checked, so it can be cleared
  // away even when the check fails.
  ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(FileText(File()), before);
  // The failed write has left no temporary file behind.
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"Test.ini", "Test.ini.lock"}));
}

}  // namespace

}  // namespace quel
