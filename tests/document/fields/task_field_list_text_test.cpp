// Link and resource lists typed as one line of text, read with the plan's
// numbers and calendars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/links/link_list_text.h"
#include "model/links/link_list_text_tokens.h"
#include "model/resources/resource_list_text.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Both helpers return the parser's status, 0 for a readable list and 1 for a format error, and
// leave the entries in the members. Each call replaces the entries of the call before, so a test
// can parse several texts in a row.
class ListText : public ::testing::Test {
 protected:
  int Links(const std::string& text) { return document->ParseLinkListText(text, links); }
  int Resources(const std::string& text, bool textMode = false) {
    return document->ParseResourceListText(text, resources, textMode);
  }

  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> document = test.MakeNewPlan();
  std::vector<LinkListEntry> links;
  std::vector<ResourceListEntry> resources;
};

// One text and the entry it must give. The type numbers are 0 for ss, 1 for sf, 2 for fs and 3 for
// ff. A percentFlag of 1 says that the lag is in percent, and lagText is then empty.
struct LinkCase {
  const char* text;
  const char* id;
  int type;
  const char* lagText;
  double percent;
  int percentFlag;
};

TEST_F(ListText, SingleEntries) {
  // Ids come out in upper case, and round and curly brackets count as square ones. A bare lag
  // means type fs and is also put in upper case, so 2d alone gives 2D while ff;2d keeps 2d. A
  // bracket left open after a closing semicolon is accepted, unlike the plain A100[ss of the error
  // test.
  constexpr LinkCase kCases[] = {
      {"A100", "A100", 2, "", 0.0, 0},           {"A100[ss]", "A100", 0, "", 0.0, 0},
      {"a100(ss)", "A100", 0, "", 0.0, 0},       {"A100{SF}", "A100", 1, "", 0.0, 0},
      {"A100[ff;2d]", "A100", 3, "2d", 0.0, 0},  {"A100[2d]", "A100", 2, "2D", 0.0, 0},
      {"A100[50%]", "A100", 2, "", 50.0, 1},     {"A100[fs;12.5%]", "A100", 2, "", 12.5, 1},
      {"A100[ss;2d;", "A100", 0, "2d", 0.0, 0},  {"A100;", "A100", 2, "", 0.0, 0},
  };
  for (const LinkCase& c : kCases) {
    ASSERT_EQ(Links(c.text), 0) << c.text;
    ASSERT_EQ(links.size(), 1u) << c.text;
    const LinkListEntry& e = links[0];
    EXPECT_EQ(e.taskId, c.id) << c.text;
    EXPECT_EQ(e.linkType, c.type) << c.text;
    EXPECT_EQ(e.lagText, c.lagText) << c.text;
    EXPECT_DOUBLE_EQ(e.lagPercent, c.percent) << c.text;
    EXPECT_EQ(e.percentFlag, c.percentFlag) << c.text;
    EXPECT_EQ(e.lagCalendar, 0) << c.text;
    EXPECT_EQ(e.category, 0) << c.text;
    EXPECT_EQ(e.ignore, 0) << c.text;
  }
}

TEST_F(ListText, FullEntriesAndTheirCounts) {
  // The bracket holds type, lag, calendar, category and the ignore word, in that order. The
  // calendar is 0 for the default, -1 for none and otherwise the calendar's index plus 1. A
  // category of 12.9 is cut to 12, and a last part other than Ignored leaves the flag at 0.
  ASSERT_EQ(Links("A100[ss;0d;<Default>;3];B200"), 0);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].category, 3);
  EXPECT_EQ(links[0].lagCalendar, 0);
  EXPECT_EQ(links[0].lagText, "0d");
  EXPECT_EQ(links[1].taskId, "B200");
  // Nothing carries over from one entry to the next.
  EXPECT_EQ(links[1].linkType, 2);
  EXPECT_EQ(links[1].category, 0);

  ASSERT_EQ(Links("A100[fs;1d;<No Calendar>;0; Ignored]"), 0);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].ignore, 1);
  EXPECT_EQ(links[0].lagCalendar, -1);

  ASSERT_EQ(Links("A100[ff;1d;7 Day;12.9;x]"), 0);
  EXPECT_EQ(links[0].lagCalendar, document->GetSevenDayCalendar() + 1);
  EXPECT_EQ(links[0].category, 12);
  EXPECT_EQ(links[0].ignore, 0);

  // A leading semicolon makes an entry with an empty id, whereas the closing one in A100; adds
  // nothing. Empty text is a valid list without entries.
  ASSERT_EQ(Links(";A100"), 0);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].taskId, "");
  ASSERT_EQ(Links(""), 0);
  EXPECT_TRUE(links.empty());
  ASSERT_EQ(Links("A100[ss] ;B200"), 0);
  EXPECT_EQ(links.size(), 2u);
}

TEST_F(ListText, LinkFormatErrors) {
  for (const char* text : {"A100[xx;1d]", "A100[ss", "A100]", "A100[ss]x[", "A100[[ss]]",
                           "A100[ss;1d[", "A100[ss;1d;cal[", "A100[ss;1d;c;1;Ignored;x]", "]"}) {
    EXPECT_EQ(Links(text), 1) << text;
  }
  // Other characters after an entry's bracket are passed over.
  EXPECT_EQ(Links("A100[ss]B200;C300"), 0);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[1].taskId, "C300");
  // The entries read before the error are kept.
  EXPECT_EQ(Links("A100;B200;C300[xx;1]"), 1);
  EXPECT_EQ(links.size(), 2u);
}

TEST_F(ListText, LinkListLongerThanTheRoomIsRefused) {
  std::vector<LinkListEntry> few;
  // The third entry does not fit into two places, so the list is refused although two entries are
  // already stored. Callers must look at the status and not at the size.
  EXPECT_EQ(document->ParseLinkListText("A;B;C", few, 2), 1);
  EXPECT_EQ(few.size(), 2u);
  EXPECT_EQ(document->ParseLinkListText("A;B", few, 2), 0);
}

TEST_F(ListText, ResourceEntries) {
  // A number in the bracket sets the quantity and leaves the loading at -1, while a name sets the
  // loading, 0 for Front and 3 for spread. Without a bracket the quantity is 1.
  ASSERT_EQ(Resources("r1[2];R2"), 0);
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0].resourceId, "R1");
  EXPECT_DOUBLE_EQ(resources[0].quantity, 2.0);
  EXPECT_EQ(resources[0].loading, -1);
  EXPECT_EQ(resources[1].resourceId, "R2");
  EXPECT_DOUBLE_EQ(resources[1].quantity, 1.0);
  EXPECT_EQ(resources[1].loading, -1);

  ASSERT_EQ(Resources("R1[Front];R2(spread)"), 0);
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0].loading, 0);
  EXPECT_EQ(resources[1].loading, 3);

  ASSERT_EQ(Resources("R1;"), 0);
  EXPECT_EQ(resources.size(), 1u);
  ASSERT_EQ(Resources(";R1"), 0);
  EXPECT_EQ(resources.size(), 2u);
  // A semicolon inside the bracket does not split the list, so this stays one entry.
  ASSERT_EQ(Resources("R1[2;5]"), 0);
  EXPECT_EQ(resources.size(), 1u);
}

TEST_F(ListText, ResourceFormatErrors) {
  for (const char* text : {"R1[2", "R1[[2]", "R1]", "R1[2]R2[", "]R1"}) EXPECT_EQ(Resources(text), 1) << text;
  // Other characters after an entry's bracket are passed over.
  EXPECT_EQ(Resources("R1[2]R2;R3"), 0);
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[1].resourceId, "R3");
}

TEST_F(ListText, ResourceTextModeKeepsDistributionsWhole) {
  // In text mode the whole bracket is kept for a later reader, in upper case and with its inner
  // brackets made square: TRIANGLE(1,2,3) becomes TRIANGLE[1,2,3]. The closing bracket must match
  // the outer one, or the text would end inside the distribution.
  ASSERT_EQ(Resources("R1[TRIANGLE(1,2,3)]", true), 0);
  ASSERT_EQ(resources.size(), 1u);
  EXPECT_EQ(resources[0].bracketText, "TRIANGLE[1,2,3]");
  ASSERT_EQ(Resources("r1[normal(4,1)];R2[uniform{1,2}]", true), 0);
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0].bracketText, "NORMAL[4,1]");
  EXPECT_EQ(resources[1].resourceId, "R2");
  EXPECT_EQ(resources[1].bracketText, "UNIFORM[1,2]");
  EXPECT_EQ(Resources("R1[TRIANGLE", true), 1);
}

TEST_F(ListText, ResourceListStopsAtItsRoomWithoutError) {
  std::vector<ResourceListEntry> few;
  // Unlike the link list, a resource list that is too long gives 0, and the entries past the room
  // are dropped. The status alone does not tell the caller that C is gone.
  EXPECT_EQ(document->ParseResourceListText("A;B;C", few, false, 2), 0);
  EXPECT_EQ(few.size(), 2u);
}

TEST(ListTextTokens, SmallChecks) {
  EXPECT_TRUE(IsBlankText(""));
  EXPECT_TRUE(IsBlankText("   "));
  EXPECT_FALSE(IsBlankText(" a "));
  EXPECT_TRUE(IsValidTaskId("A-1.2_x"));
  for (const char* bad : {"A[", "A]", "(A", "A)", "{A", "A}", "A,B"}) EXPECT_FALSE(IsValidTaskId(bad)) << bad;
  std::string text = "a(b){c}[d]";
  NormalizeBrackets(text);
  EXPECT_EQ(text, "a[b][c][d]");
  std::size_t position = 0;
  // The last argument decides whether brackets stop the scan. Without it the scan passes the
  // bracket at 2 and stops at the semicolon at 4; with it the scan stops at 2. At the end of the
  // text it returns 0 and leaves the position at the length.
  EXPECT_EQ(ScanListToken("ab(c;d", position, false), ';');
  EXPECT_EQ(position, 4u);
  position = 0;
  EXPECT_EQ(ScanListToken("ab(c;d", position, true), '(');
  EXPECT_EQ(position, 2u);
  position = 1;
  EXPECT_EQ(ScanListToken("abc", position, true), 0);
  EXPECT_EQ(position, 3u);
  // Counting starts at index 3, after the first bracket, so that one is not counted. Brackets open
  // at 4 and 7 and close at 9 and 10, which makes 10 the partner of the first one met. Text that
  // never closes, or has no bracket, gives -1.
  EXPECT_EQ(FindClosingBracket("R1[T[1,[2]]]x", 3), 10);
  EXPECT_EQ(FindClosingBracket("R1[T[1,2", 3), -1);
  EXPECT_EQ(FindClosingBracket("abc", 0), -1);
  EXPECT_EQ(TextToLong("  -42abc"), -42);
  EXPECT_EQ(TextToLong("x1"), 0);
}

}  // namespace

}  // namespace quel
