// The risk error list: browsing, the saved text and failed saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/atomic_file.h"
#include "risk/run/checks/risk_error_list.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

namespace fs = std::filesystem;

// The 90 bytes put before each saved text: CR LF, 86 dashes, CR LF. Parentheses matter in
// std::string(86, '-'): braces would make a string of two characters instead.
const std::string kSeparator = "\r\n" + std::string(86, '-') + "\r\n";

// GetCurrent counts from 0 while GetPositionText counts from 1, so index 2 of three texts reads
// "Record 3 of 3".
TEST(RiskErrorListTest, BrowsingEnablesPrevAndNextAtTheRightPlaces) {
  CRiskErrorList one({"Only"});
  EXPECT_EQ(one.GetPositionText(), "Record 1 of 1");
  EXPECT_FALSE(one.CanGoPrev());
  EXPECT_FALSE(one.CanGoNext());
  EXPECT_EQ(one.GetCurrentText(), "Only");

  CRiskErrorList three({"First", "Second", "Third"});
  EXPECT_EQ(three.GetPositionText(), "Record 1 of 3");
  EXPECT_FALSE(three.CanGoPrev());
  EXPECT_TRUE(three.CanGoNext());
  three.Next();
  three.Next();
  EXPECT_EQ(three.GetPositionText(), "Record 3 of 3");
  EXPECT_EQ(three.GetCurrentText(), "Third");
  EXPECT_FALSE(three.CanGoNext());
  EXPECT_TRUE(three.CanGoPrev());
  // The index has to stay at 2 here. If it moved to 3, the Prev below would land on "Third"
  // instead of "Second".
  three.Next();  // nothing past the end
  EXPECT_EQ(three.GetCurrent(), 2);
  three.Prev();
  EXPECT_EQ(three.GetCurrentText(), "Second");

  // With no texts the index rests at 0 although nothing is there, so the current text must come
  // back empty rather than be read from the list.
  CRiskErrorList empty;
  EXPECT_EQ(empty.GetCurrentText(), "");
  EXPECT_EQ(empty.GetPositionText(), "Record 0 of 0");
  EXPECT_FALSE(empty.CanGoNext());
  empty.Prev();
  EXPECT_EQ(empty.GetCurrent(), 0);
}

TEST(RiskErrorListTest, SavedFormIsTitleThenSeparatorAndTextEach) {
  EXPECT_EQ(BuildRiskErrorListFile({"One", "Two"}), "Risk Errors" + kSeparator + "One" + kSeparator + "Two");
  // The separator leads each text instead of ending it, so an empty list leaves the bare title
  // with no line break after it.
  EXPECT_EQ(BuildRiskErrorListFile({}), "Risk Errors");
  // Line breaks inside a text come out as one CR LF each, never doubled.
  struct Case {
    std::string text;
    std::string saved;
  };
  // A CR LF pair counts as one break, so the fourth text keeps its blank line and only its lone
  // closing LF grows to CR LF. The last text shows that bytes above 0x7F pass through unchanged.
  for (const Case& c : {Case{"a\r\nb", "a\r\nb"}, Case{"a\nb", "a\r\nb"}, Case{"a\rb", "a\r\nb"},
                        Case{"a\r\n\r\nb\n", "a\r\n\r\nb\r\n"}, Case{"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}}) {
    EXPECT_EQ(BuildRiskErrorListFile({c.text}), "Risk Errors" + kSeparator + c.saved) << c.text;
  }
}

TEST(RiskErrorListTest, SaveWritesAndReplacesTheFile) {
  TempDir dir;
  const fs::path file = dir.path() / "ErrorList.txt";
  std::string error;
  ASSERT_TRUE(SaveRiskErrorList(file, {"Old"}, error)) << error;
  // The second save meets an existing file. Comparing all the bytes below shows that "Old" was
  // replaced, not appended to.
  ASSERT_TRUE(SaveRiskErrorList(file, {"New 1", "New 2"}, error)) << error;
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(file, bytes, error)) << error;
  EXPECT_EQ(bytes, "Risk Errors" + kSeparator + "New 1" + kSeparator + "New 2");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "no temporary left";
}

TEST(RiskErrorListTest, SaveToAMissingFolderFailsCleanlyAndWritesNothing) {
  TempDir dir;
  const fs::path file = dir.path() / "missing" / "ErrorList.txt";
  std::string error;
  EXPECT_FALSE(SaveRiskErrorList(file, {"Text"}, error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  // The missing parent folder must not be created on the way to the failure.
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(RiskErrorListTest, SaveOverAFolderFailsAndLeavesItAlone) {
  TempDir dir;
  const fs::path target = dir.path() / "ErrorList.txt";
  fs::create_directory(target);
  // A file inside the folder lets the test see that the contents survive the refused save, not
  // just the folder's name.
  fs::path inside = target / "keep.txt";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(inside, "kept", error)) << error;
  EXPECT_FALSE(SaveRiskErrorList(target, {"Text"}, error));
  EXPECT_FALSE(error.empty());
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(inside, bytes, error));
  EXPECT_EQ(bytes, "kept");
  // The folder itself is the one entry, so the failed save left no temporary beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace

}  // namespace quel
