// Merge script entries (stored line, file state, list text, change texts)
// and the ".mrg" script file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/files/plan_file_lock.h"
#include "document/merge/merge_script_file.h"
#include "document/merge/merge_script_object.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

// The three placements differ, and so do the three positions, so that swapped fields cannot go
// unnoticed.
CMergeScriptObject BuildFullScriptEntry(const std::string& path) {
  CMergeScriptObject entry;
  entry.path = path;
  entry.createSummaryTask = false;
  entry.summaryTaskId = "S1";
  // Holds both '#' and '|'. Fields are parted by TAB, so these stay as they are in the stored
  // line.
  entry.summaryTaskDescription = "Team #1 | civils";
  entry.removeDates = true;
  entry.nameText = "P1-";
  entry.descriptionText = "(1)";
  entry.wbsText = "1.";
  entry.namePlacement = kScriptTextAtStart;
  entry.descriptionPlacement = kScriptTextAtPosition;
  entry.wbsPlacement = kScriptTextAtEnd;
  entry.namePosition = 4;
  entry.descriptionPosition = 3;
  entry.wbsPosition = 2;
  entry.allowDemerge = false;
  return entry;
}

void ExpectSameScriptEntry(const CMergeScriptObject& a, const CMergeScriptObject& b) {
  // The stored line covers all saved fields at once. The checks after it repeat some fields so
  // that a failure points to one. The file state is no part of the line and is not compared.
  EXPECT_EQ(a.GetStoredLine(), b.GetStoredLine());
  EXPECT_EQ(a.path, b.path);
  EXPECT_EQ(a.summaryTaskDescription, b.summaryTaskDescription);
  EXPECT_EQ(a.allowDemerge, b.allowDemerge);
  EXPECT_EQ(a.descriptionPosition, b.descriptionPosition);
}

TEST(MergeScriptEntry, StoredLineRoundTrips) {
  const CMergeScriptObject entry = BuildFullScriptEntry("/plans/a.plan");
  // Fifteen fields in a fixed order. After the three texts come the placements 2, 1 and 0, for
  // start, position and end, and then the positions 4, 3 and 2. The last 0 says that de-merging is
  // not allowed.
  EXPECT_EQ(entry.GetStoredLine(),
            "/plans/a.plan\t0\tS1\tTeam #1 | civils\t1\tP1-\t(1)\t1.\t2\t1\t0\t4\t3\t2\t0");
  ExpectSameScriptEntry(CMergeScriptObject(entry.GetStoredLine()), entry);
  const CMergeScriptObject defaults;
  // A new entry asks for a summary task, puts texts at the end, has positions of 1 and allows
  // de-merging.
  EXPECT_EQ(defaults.GetStoredLine(), "\t1\t\t\t0\t\t\t\t0\t0\t0\t1\t1\t1\t1");
}

TEST(MergeScriptEntry, MissingFieldsReadAsEmptyAndZero) {
  // Only three of the fifteen fields are there. The rest read as empty or 0 and do not fall back
  // to what a new entry has.
  const CMergeScriptObject entry("/plans/b.plan\t1\tSUM");
  EXPECT_EQ(entry.path, "/plans/b.plan");
  EXPECT_TRUE(entry.createSummaryTask);
  EXPECT_EQ(entry.summaryTaskId, "SUM");
  EXPECT_TRUE(entry.nameText.empty() && entry.wbsText.empty());
  EXPECT_EQ(entry.namePosition, 0) << "not the empty entry's 1";
  EXPECT_FALSE(entry.allowDemerge) << "a missing allow de-merge reads as 0";
  EXPECT_EQ(entry.fileState, kMergeFileUnknown);
}

TEST(MergeScriptEntry, ChangeTexts) {
  struct Case {
    const char* text;
    int placement;
    int position;
    const char* expected;
  };
  // The position shows up only for text put at a position, so the 5 and the 9 are ignored. An
  // empty text gives the same words for any placement. They begin with a space because they are
  // the second half of a sentence.
  for (const Case& c : std::vector<Case>{{"P1-", kScriptTextAtStart, 5, "'P1-' was added to the start"},
                                         {"X", kScriptTextAtPosition, 3, "'X' was inserted at position 3"},
                                         {"-end", kScriptTextAtEnd, 9, "'-end' was added to the end"},
                                         {"", kScriptTextAtStart, 1, " were not modified"}}) {
    EXPECT_EQ(CMergeScriptObject::GetChangeText(c.text, c.placement, c.position), c.expected) << c.text;
  }
  CMergeScriptObject entry = BuildFullScriptEntry("/a.plan");
  EXPECT_EQ(entry.GetChangesText(),
            "Task Names: 'P1-' was added to the start\r\n"
            "Task Descriptions: '(1)' was inserted at position 3\r\n"
            "Task WBS: '1.' was added to the end\r\n");
  // Here an empty text leaves out its whole line, instead of giving the "were not modified" words
  // of GetChangeText.
  entry.descriptionText.clear();
  entry.nameText.clear();
  EXPECT_EQ(entry.GetChangesText(), "Task WBS: '1.' was added to the end\r\n");
}

TEST(MergeScriptEntry, DisplayTextNamesTheStateAndFitsThePath) {
  CMergeScriptObject entry;
  // One slash, 44 letters and ".plan" make exactly 50 characters, the longest path that is shown
  // whole.
  const std::string fifty = "/" + std::string(44, 'p') + ".plan";
  ASSERT_EQ(fifty.size(), 50u);
  entry.path = fifty;
  EXPECT_EQ(entry.GetDisplayText(), "[unknown] " + fifty);
  // With two more characters the path is 52 long and has to be shortened, with "..." marking the
  // gap.
  entry.path = "/x" + fifty;
  const std::string shown = entry.GetDisplayText();
  EXPECT_EQ(shown.rfind("[unknown] ", 0), 0u);
  // The prefix "[unknown] " is 10 characters long. The limit of 50 applies to the path after it.
  EXPECT_LE(shown.size() - 10, 50u) << shown;
  EXPECT_NE(shown.find("..."), std::string::npos) << shown;

  struct Case {
    int state;
    const char* prefix;
    ColourRef colour;
  };
  entry.path = "/a.plan";
  for (const Case& c : std::vector<Case>{{kMergeFileOk, "[ok] ", MakeRgb(0, 0, 0)},
                                         {kMergeFileInUse, "[in use] ", MakeRgb(255, 0, 0)},
                                         {kMergeFileNotFound, "[not found] ", MakeRgb(128, 128, 128)},
                                         {kMergeFileUnknown, "[unknown] ", MakeRgb(0, 0, 0)}}) {
    entry.fileState = c.state;
    EXPECT_EQ(entry.GetDisplayText(), std::string(c.prefix) + "/a.plan");
    EXPECT_EQ(entry.GetStateTextColour(), c.colour) << c.prefix;
  }
}

TEST(MergeScriptEntry, FileStateFollowsThePlansLock) {
  TempDir folder;
  const std::filesystem::path file = folder.path() / "sub.plan";
  std::ofstream(file) << "plan";
  CMergeScriptObject entry;
  entry.path = file.string();
  entry.CheckFileState();
  EXPECT_EQ(entry.fileState, kMergeFileOk);
  {
    // The lock lives until the end of this block, so leaving the block is what frees the file.
    PlanFileLock openPlan;
    ASSERT_TRUE(openPlan.Lock(file));
    // The state is a record of the last check and does not follow the file by itself, so each
    // change needs another call.
    entry.CheckFileState();
    EXPECT_EQ(entry.fileState, kMergeFileInUse) << "while a plan holds it";
  }
  entry.CheckFileState();
  EXPECT_EQ(entry.fileState, kMergeFileOk) << "once the plan lets go";
  entry.path = (folder.path() / "gone.plan").string();
  entry.CheckFileState();
  EXPECT_EQ(entry.fileState, kMergeFileNotFound);
  entry.path = (folder.path() / "no-folder" / "x.plan").string();
  // The check above has just left "not found" here. Setting another state first shows that this
  // check really writes its own result.
  entry.fileState = kMergeFileOk;
  entry.CheckFileState();
  EXPECT_EQ(entry.fileState, kMergeFileNotFound);
}

MergeScript BuildTwoPlanScript() {
  MergeScript script;
  script.target = kMergeToCurrentPlan;
  // The second path contains '#', which is also the separator of the options text, so the entry
  // lines must not be split at it.
  script.entries = {BuildFullScriptEntry("/plans/a.plan"), BuildFullScriptEntry("/plans/b#2.plan")};
  return script;
}

// A text as the archive writes it narrow: a length byte and the bytes.
std::string NarrowScriptText(const std::string& text) { return static_cast<char>(text.size()) + text; }

class MergeScriptFile : public ::testing::Test {
 protected:
  DocumentTestContext test;
};

TEST_F(MergeScriptFile, WritesWideTextsHeaderAndOptions) {
  const std::string bytes = MergeScriptToBytes(BuildTwoPlanScript());
  const std::string header = "Varendel Risk Analysis Script File v6.0";
  // A wide text has a three-byte mark and a length byte, then two bytes per character. The 39
  // characters of the header therefore take 4 + 78 = 82 bytes.
  ASSERT_GE(bytes.size(), 4 + 2 * header.size());
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE\xFF") + static_cast<char>(header.size()));
  // The length 4 is given because the text holds NUL bytes and would otherwise end after "V".
  EXPECT_EQ(bytes.substr(4, 4), std::string("V\0a\0", 4)) << "UTF-16LE";
  CArchive archive = CArchive::ForLoading(bytes);
  EXPECT_EQ(archive.ReadString(), header);
  // The options are the target, the cross link flag and the number of entries, joined by '#': the
  // current plan, no cross links and two entries.
  EXPECT_EQ(archive.ReadString(), "1#0#2");
  EXPECT_EQ(archive.ReadString(), BuildFullScriptEntry("/plans/a.plan").GetStoredLine());
}

TEST_F(MergeScriptFile, SavedScriptLoadsBack) {
  TempDir folder;
  MergeScript script = BuildTwoPlanScript();
  // Switched on because the script is built with it off, so the loaded value cannot be a mere
  // default.
  script.recreateCrossLinks = true;
  std::string error;
  ASSERT_TRUE(SaveMergeScript(folder.path() / "team.mrg", script, error)) << error;
  MergeScript loaded;
  ASSERT_TRUE(LoadMergeScript(test.Context(), folder.path() / "team.mrg", loaded, error)) << error;
  EXPECT_EQ(loaded.target, kMergeToCurrentPlan);
  EXPECT_TRUE(loaded.recreateCrossLinks);
  ASSERT_EQ(loaded.entries.size(), 2u);
  // Compares the second entry, the one with '#' in its path.
  ExpectSameScriptEntry(loaded.entries[1], script.entries[1]);
}

TEST_F(MergeScriptFile, EarlierHeaderAndNarrowTextsAreRead) {
  // Narrow texts have no mark, only the length byte. The options "0#1#1" mean a new plan, cross
  // links and one entry, and the entry line itself stops after three of its fields.
  const std::string bytes = NarrowScriptText("Quellarion Script File v6.0") + NarrowScriptText("0#1#1") +
                            NarrowScriptText("/plans/old.plan\t1\tOLD");
  MergeScript script;
  std::string error;
  ASSERT_TRUE(MergeScriptFromBytes(bytes, script, error)) << error;
  EXPECT_EQ(script.target, kMergeToNewPlan);
  EXPECT_TRUE(script.recreateCrossLinks);
  ASSERT_EQ(script.entries.size(), 1u);
  EXPECT_EQ(script.entries[0].summaryTaskId, "OLD");
}

TEST_F(MergeScriptFile, OtherHeadersAreRefusedWithNothingRead) {
  // Four ways to have no known header: a different one before valid options, no bytes at all, a
  // wide mark that promises 0x30 characters with none following, and plain text. In the last, 'p'
  // is taken as a length of 112, more than the bytes left.
  for (const std::string& bytes : {NarrowScriptText("Some Other File v6.0") + NarrowScriptText("0#0#1") +
                                       NarrowScriptText("/a.plan"),
                                   std::string(), std::string("\xFF\xFE\xFF\x30", 4), std::string("plan data")}) {
    // Starts out filled and aimed at the current plan, so the checks below can tell that a refused
    // file resets both the entries and the target.
    MergeScript script = BuildTwoPlanScript();
    std::string error;
    EXPECT_FALSE(MergeScriptFromBytes(bytes, script, error));
    EXPECT_EQ(error, "Invalid  file format!");
    EXPECT_TRUE(script.entries.empty());
    EXPECT_EQ(script.target, kMergeToNewPlan);
  }
}

TEST_F(MergeScriptFile, ScriptCutShortGivesTheEntriesPresent) {
  const std::string whole = MergeScriptToBytes(BuildTwoPlanScript());
  const std::size_t headerEnd = 4 + 2 * std::string("Varendel Risk Analysis Script File v6.0").size();
  std::size_t lastCount = 0;
  // Cuts the file after each byte from the end of the header on. At 82 bytes there are not even
  // options, and the script still loads, just without entries.
  for (std::size_t length = headerEnd; length <= whole.size(); ++length) {
    MergeScript script;
    std::string error;
    ASSERT_TRUE(MergeScriptFromBytes(whole.substr(0, length), script, error)) << length;
    EXPECT_GE(script.entries.size(), lastCount) << "never fewer as more is kept";
    lastCount = script.entries.size();
    // A cut in the middle of an entry must not leave behind an entry with no path.
    for (const CMergeScriptObject& entry : script.entries) EXPECT_FALSE(entry.path.empty()) << length;
  }
  // The last round used the whole file, so both entries have to be there by then.
  EXPECT_EQ(lastCount, 2u);

  // A count beyond the entries held.
  const std::string overCounted = NarrowScriptText("Quellarion Script File v6.0") + NarrowScriptText("0#0#9") +
                                  NarrowScriptText("/a.plan") + NarrowScriptText("/b.plan");
  MergeScript script;
  std::string error;
  ASSERT_TRUE(MergeScriptFromBytes(overCounted, script, error));
  EXPECT_EQ(script.entries.size(), 2u);
}

TEST_F(MergeScriptFile, MissingFileReportsWhyAndReadsNothing) {
  TempDir folder;
  MergeScript script = BuildTwoPlanScript();
  std::string error;
  EXPECT_FALSE(LoadMergeScript(test.Context(), folder.path() / "none.mrg", script, error));
  // Only the presence of a reason is checked, not its wording.
  EXPECT_FALSE(error.empty());
  // The script was filled before the call, so a failed load empties it and does not leave the old
  // entries in place.
  EXPECT_TRUE(script.entries.empty());
}

}  // namespace

}  // namespace quel
