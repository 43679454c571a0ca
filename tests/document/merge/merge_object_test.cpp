// Merge entries: their stored lines, lines of earlier plans, and the plan's
// merge list in memory and through the native plan file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/merge/merge_object.h"
#include "document/merge/plan_merge_entries.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/document_test_context.h"
#include "tests/document/files/plan_load_test_support.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

// Every field off its default, texts holding `text`.
CMergeObject BuildFullMergeEntry(const std::string& text) {
  // The result serves as the expected value in several round trips, so a field that is lost or
  // swapped shows up as an unequal entry. The given text goes into each text field to carry
  // separators and escapes through all of them.
  CMergeObject entry;
  entry.id = 7;
  entry.originalPath = "/plans/" + text + ".plan";
  entry.nameText = "N" + text;
  entry.descriptionText = "D" + text;
  entry.wbsText = "W" + text;
  entry.namePlacement = kMergeTextAtStart;
  entry.descriptionPlacement = kMergeTextAtEnd;
  // The placement is one number, and named values such as kMergeTextAtStart share it with plain
  // ones. The 3 has to come back as 3.
  entry.wbsPlacement = 3;
  entry.demergePath = "/out/" + text + ".plan";
  entry.demerge = true;
  entry.title = "T" + text;
  entry.subtitle1 = "S1" + text;
  entry.subtitle2 = "S2" + text;
  entry.planner = "P" + text;
  entry.company = "C" + text;
  entry.manager = "M" + text;
  // A line break inside a text must survive too, because the entry is stored as a single line.
  entry.notes = "first line\r\nsecond " + text;
  entry.password = "pw" + text;
  entry.summaryTask = true;
  entry.originalFileTime = 4102444800;  // 2100-01-01, beyond 32 bits
  // The three flags alternate so that a mix-up between neighbouring flags is noticed.
  entry.restoreNames = false;
  entry.restoreDescriptions = true;
  entry.restoreWbs = false;
  return entry;
}

class MergeEntryTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(MergeEntryTexts, AllFieldsComeBackWhole) {
  const CMergeObject entry = BuildFullMergeEntry(GetParam());
  const std::string line = entry.GetStoredLine();
  // In the plan's merge list '|' parts the entries, so a bare one inside a line would cut the
  // entry in two. A bare '#' must not appear either, whatever the texts hold.
  EXPECT_EQ(line.find('|'), std::string::npos) << line;
  EXPECT_EQ(line.find('#'), std::string::npos) << line;
  // TAB parts the fields, so 23 fields have exactly 22 of them. A TAB inside a text, as in
  // "tab\there", has to be written in another form or the count would rise.
  EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 22) << "23 fields";
  EXPECT_EQ(CMergeObject(line), entry);
}

// Besides the separators, the values hold texts that look like escapes themselves. "%41" must come
// back as those three characters and not as "A", and "||^||" must not turn into the '#' it stands
// for in earlier lines. The empty text and the UTF-8 bytes cover the remaining edges.
INSTANTIATE_TEST_SUITE_P(, MergeEntryTexts,
                         ::testing::Values("plain", "a#b", "x|y", "tab\there", "100%", "%41", "%zz", "||^||",
                                           "C:\\Plans\\A", "", "\xC3\xA9t\xC3\xA9"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           // Test names may hold only letters, digits and underscores, so the
                           // index is used instead of the text, as in "Text0".
                           return "Text" + std::to_string(param.index);
                         });

TEST(MergeEntryLine, EmptyEntryHasTheDefaults) {
  const CMergeObject entry;
  EXPECT_EQ(entry.id, -1);
  EXPECT_TRUE(entry.restoreNames && entry.restoreDescriptions && entry.restoreWbs);
  EXPECT_FALSE(entry.demerge || entry.summaryTask);
  // The id -1 has to be read back with its sign, unlike the 0 that a line without an id gives.
  EXPECT_EQ(CMergeObject(entry.GetStoredLine()), entry);
}

TEST(MergeEntryLine, PasswordIsNotStoredInClear) {
  CMergeObject entry;
  entry.password = "Secret42";
  const std::string line = entry.GetStoredLine();
  // Only the readable form is ruled out here. The stored form must still give the password back,
  // as the next check shows.
  EXPECT_EQ(line.find("Secret42"), std::string::npos);
  EXPECT_EQ(CMergeObject(line).password, "Secret42");
}

// Lines as earlier plans wrote them: TAB-separated, '#' as "||^||", the time
// as a signed 32-bit number, the password in clear.
TEST(MergeEntryLine, EarlierLinesStillRead) {
  // All 23 fields are present. The sixth, -2, is the name placement, the eighteenth is the
  // password and the last three, 1, 0 and 1, are the restore flags.
  const CMergeObject entry(
      "3\tC:\\Plans\\No||^||1.pln\tP1-\t\t\t-2\t0\t0\tC:\\Out\\No||^||1.pln\t1\tTitle\t\t\tAnn\tCo\tBob\tNotes\t"
      "clearpw\t1\t1700000000\t1\t0\t1");
  EXPECT_EQ(entry.id, 3);
  EXPECT_EQ(entry.originalPath, "C:\\Plans\\No#1.pln");
  EXPECT_EQ(entry.demergePath, "C:\\Out\\No#1.pln");
  EXPECT_EQ(entry.nameText, "P1-");
  EXPECT_EQ(entry.namePlacement, kMergeTextAtStart);
  EXPECT_TRUE(entry.demerge);
  EXPECT_EQ(entry.planner, "Ann");
  EXPECT_EQ(entry.password, "clearpw") << "a clear password is read";
  EXPECT_EQ(entry.originalFileTime, 1700000000);
  EXPECT_TRUE(entry.restoreNames);
  EXPECT_FALSE(entry.restoreDescriptions);
  const std::string rewritten = entry.GetStoredLine();
  // Reading accepts the clear form, but a plan saved again no longer holds it. The comparison
  // below shows that the protected form still reads as the same entry.
  EXPECT_EQ(rewritten.find("clearpw"), std::string::npos) << "and written protected";
  EXPECT_EQ(CMergeObject(rewritten), entry);
}

TEST(MergeEntryLine, EarlierClearPasswordEndsAtANul) {
  std::string line = "1\t\t\t\t\t0\t0\t0\t\t0\t\t\t\t\t\t\t\tab";
  // The NUL is appended by itself because a string built from a literal would end there and lose
  // the rest of the line.
  line += '\0';
  line += "cd\t0\t0\t1\t1\t1";
  const CMergeObject entry(line);
  // The password field holds "ab", a NUL and "cd", and only the part before the NUL counts.
  EXPECT_EQ(entry.password, "ab");
  EXPECT_EQ(CMergeObject(entry.GetStoredLine()), entry);
}

TEST(MergeEntryLine, EarlierTimeWrappedPast2038ReadsForward) {
  // 2040-01-01 as the old signed 32-bit field wrote it.
  const std::int64_t seconds = 2208988800;
  // 2208988800 less 2^32 is -2085978496, the number found in such a line. Reading has to add the
  // 2^32 back to give a date in 2040 instead of one before 1970.
  const std::string line = "1\t\t\t\t\t0\t0\t0\t\t0\t\t\t\t\t\t\t\t\t0\t" +
                           std::to_string(seconds - (std::int64_t{1} << 32)) + "\t1\t1\t1";
  EXPECT_EQ(CMergeObject(line).originalFileTime, seconds);
}

TEST(MergeEntryLine, MissingFieldsReadAsEmptyAndZero) {
  // The lines stop after no field, one field or two. In "@5" the leading sign is passed over and
  // the id still reads as 5.
  for (const std::string line : {"", "5", "5\t/a.plan\t", "@5\t/a.plan"}) {
    const CMergeObject entry(line);
    // An empty line gives id 0, not the -1 of an entry made without a line.
    EXPECT_EQ(entry.id, line.empty() ? 0 : 5) << line;
    EXPECT_TRUE(entry.nameText.empty() && entry.notes.empty() && entry.password.empty()) << line;
    EXPECT_EQ(entry.namePlacement, 0) << line;
    EXPECT_FALSE(entry.demerge || entry.summaryTask) << line;
    // The flags are true in a new entry, but a flag missing from a line reads as 0 and so as
    // false.
    EXPECT_FALSE(entry.restoreNames || entry.restoreDescriptions || entry.restoreWbs) << line;
    EXPECT_EQ(entry.originalFileTime, 0) << line;
  }
}

class PlanMergeList : public ::testing::Test {
 protected:
  DocumentTestContext test;
  // Members are built in the order they are declared, so the context must stay above the plan that
  // is made from it. They are destroyed in reverse, so the plan goes first.
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_F(PlanMergeList, EntriesWithSeparatorsInTheirTextsStayWhole) {
  const std::vector<CMergeObject> entries = {BuildFullMergeEntry("a|b#c"), BuildFullMergeEntry("tab\tx")};
  AppendPlanMergeEntries(*plan, entries);
  // Both entries have id 7. Equality shows that the list neither renumbers them nor drops one as a
  // duplicate.
  EXPECT_EQ(GetPlanMergeEntries(*plan), entries);
  AppendPlanMergeEntries(*plan, {BuildFullMergeEntry("third")});
  ASSERT_EQ(GetPlanMergeEntries(*plan).size(), 3u) << "appended after those held";
  EXPECT_EQ(GetPlanMergeEntries(*plan)[2].nameText, "Nthird");
}

TEST_F(PlanMergeList, EarlierListWithHashesReadsEachEntryWhole) {
  // The leading 2 is the count and each '|' after it starts an entry. The '#' code contains bars
  // itself, so splitting at every '|' would tear "C:\A#1.pln" apart. The last entry ends in the
  // code, which covers the end of the text.
  ASSERT_TRUE(plan->MergeListFromText("2|1\tC:\\A||^||1.pln\tP1-|2\tC:\\B.pln\tP2||^||"));
  const std::vector<CMergeObject> entries = GetPlanMergeEntries(*plan);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].originalPath, "C:\\A#1.pln");
  EXPECT_EQ(entries[0].nameText, "P1-");
  EXPECT_EQ(entries[1].id, 2);
  EXPECT_EQ(entries[1].nameText, "P2#");
}

TEST_F(PlanMergeList, CountsThatDisagreeWithTheTextGiveTheEntriesPresent) {
  struct Case {
    const char* text;
    std::size_t entries;
  };
  // The smaller of the count and the entries present decides. A count of 5 over two entries gives
  // 2, and a count of 1 over two gives 1. A count that is no number, or is negative, gives none.
  for (const Case& c : std::vector<Case>{{"0", 0}, {"", 0}, {"5|1\ta|2\tb", 2}, {"1|1\ta|2\tb", 1}, {"x|1\ta", 0},
                                         {"-3|1\ta", 0}}) {
    DocumentTestContext context;
    auto fresh = context.MakeNewPlan();
    fresh->MergeListFromText(c.text);
    EXPECT_EQ(GetPlanMergeEntries(*fresh).size(), c.entries) << c.text;
  }
}

TEST_F(PlanMergeList, EntriesSurviveSavingAndOpeningThePlan) {
  FakeDocumentShell shell;
  TempDir folder;
  const std::vector<CMergeObject> entries = {BuildFullMergeEntry("#1|x"), BuildFullMergeEntry("two")};
  AppendPlanMergeEntries(*plan, entries);
  // The comparison is made on a second document read from the file, so nothing can pass merely
  // because it was still in memory.
  auto reopened = SaveAndReopenPlan(test, shell, *plan, folder.path() / "merged.plan");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(GetPlanMergeEntries(*reopened), entries);
}

}  // namespace

}  // namespace quel
