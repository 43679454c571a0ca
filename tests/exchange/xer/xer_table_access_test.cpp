/*
 * Checks the reader of tab-separated XER tables, from the splitting of one line up to seeking,
 * reading and decoding in whole files. The functions for lines, numbers and trimming are tested
 * straight on text, while the file tests write their content into a temporary folder and read it
 * back through one reader. Tests that read records follow a fixed order: seek a table, read its
 * field names, then step through the records, asking for values by name or by a field looked up
 * beforehand. Several tests derive their expected values from a simpler path, such as the plain
 * line split or the standard number conversion, and compare the two.
 */
#include "exchange/xer/xer_table_access.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/text/text_trim.h"
#include "platform/text/code_page_text.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Holds one reader at a time over one file of the temporary folder. Short-record warnings gather
// over the whole test and are not cleared by a second Open.
class XerTableAccessTest : public ::testing::Test {
 protected:
  // Replaces the file and the reader, so a reference from an earlier call must not be used after
  // the next one. Tests that loop over contents take a new reference in each round.
  XerTableAccess& Open(const std::string& content) {
    const std::filesystem::path file = folder_.path() / "plan.xer";
    // Binary mode keeps each line end as the test wrote it. The stream is a temporary, so it is
    // flushed and closed at the end of this statement, before the reader opens the file.
    std::ofstream(file, std::ios::binary) << content;
    access_ = std::make_unique<XerTableAccess>(file);
    // Each warning becomes table and line number, as in "RSRC:5". The sink captures this, which
    // holds because the fixture owns the reader and outlives it.
    access_->SetShortRecordSink([this](std::string_view table, int line) {
      shortRecords_.push_back(std::string(table) + ":" + std::to_string(line));
    });
    return *access_;
  }

  // Members are destroyed in reverse order, so the reader goes before the folder its file lies in.
  TempDir folder_;
  std::unique_ptr<XerTableAccess> access_;
  std::vector<std::string> shortRecords_;
};

struct SplitCase {
  std::string line;
  std::vector<std::string> values;
};

TEST(XerRecordLine, SplitsAtTabsOutsideQuotesAndUnquotesAllButTheLastValue) {
  // A tab has to follow a value for its quotes to go: in the first case the closing tab makes the
  // quoted text the first of two values, so it is unquoted and the doubled quote becomes one. In
  // the second case the same text stands last and keeps its quotes as written. A quote that never
  // closes takes the rest of the line, tab included, as one value. Without a tab after the mark,
  // as in "%R" and "%R x", there are no values at all.
  const std::vector<SplitCase> cases{
      {"%R\t\"a\tb\"\"c\"\t", {"a\tb\"c", ""}},
      {"%R\tx\t\"a\tb\"\"c\"", {"x", "\"a\tb\"\"c\""}},
      {"%R\t1\t\t3", {"1", "", "3"}},
      {"%R", {}},
      {"%R\t\"open\tnever closed", {"\"open\tnever closed"}},
      {"%R\t\"\"\t", {"", ""}},
      {"%R\t\t\t", {"", "", ""}},
      {"%R\ta b\t c\t", {"a b", " c", ""}},
      {"%R\t1\t\"2\"", {"1", "\"2\""}},
      {"%R x", {}},
  };
  for (const SplitCase& c : cases) {
    std::vector<std::string> values;
    // The limit of 100 is far above the values of any case here, so it never cuts one off.
    SplitXerRecordLine(c.line, 100, values);
    EXPECT_EQ(values, c.values) << c.line;
    // Views into the line give the same values.
    std::vector<std::string_view> views;
    // Unquoted text differs from the bytes of the line, so its views need storage of their own. A
    // deque keeps its elements in place while it grows at the end, where a vector could move them
    // and leave earlier views dangling. It must live as long as the views are read.
    std::deque<std::string> unquoted;
    SplitXerRecordLine(c.line, 100, views, unquoted);
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.values) << c.line;
  }
}

TEST(XerRecordLine, StopsAtTheNumberOfNamesOnAHugeLine) {
  std::string line = "%R";
  for (int i = 0; i < 100000; ++i) line += "\tv";
  std::vector<std::string> values;
  SplitXerRecordLine(line, 3, values);
  EXPECT_EQ(values.size(), 3U);
}

TEST(XerRecordLine, SaysWhetherValuesWentBeyondTheNames) {
  struct BeyondCase {
    std::string line;
    bool more;
  };
  // The limit is two names. Empty or blank values past it do not count as more, as the third case
  // shows, but a filled one does, quoted or not. In the last case the first tab lies inside
  // quotes, so the line has just two values and nothing is left over.
  for (const BeyondCase& c : {BeyondCase{"%R\ta\tb", false}, BeyondCase{"%R\ta\tb\tc", true},
                              BeyondCase{"%R\ta\tb\t\t \t", false}, BeyondCase{"%R\t\"a\"\tb\t\"c\"", true},
                              BeyondCase{"%R\t\"a\tb\"\tc", false}}) {
    std::vector<std::string> values;
    EXPECT_EQ(SplitXerRecordLine(c.line, 2, values), c.more) << c.line;
    EXPECT_EQ(values.size(), 2U) << c.line;
  }
}

TEST(XerIdentifierText, ReadsLeadingDigitsAndSaturates) {
  EXPECT_EQ(XerIdentifier("123abc"), 123);
  EXPECT_EQ(XerIdentifier(""), 0);
  EXPECT_EQ(XerIdentifier("x1"), 0);
  EXPECT_EQ(XerIdentifier("-4"), -4);
  EXPECT_EQ(XerIdentifier("12345678901234567890"), 2147483647);
  // Around the number of digits read without a check, and the limits.
  struct IdentifierCase {
    const char* text;
    int value;
  };
  // Nine digits always fit an int, since 999999999 is below 2147483647, while a tenth may pass the
  // limit. Eleven digits with leading zeros still give 12, so the count of digits alone must not
  // decide that a value saturates. The lowest int is written as -2147483647 - 1 because 2147483648
  // is no int literal that could be negated.
  for (const IdentifierCase& c :
       {IdentifierCase{"999999999", 999999999}, IdentifierCase{"999999999x", 999999999},
        IdentifierCase{"1000000000", 1000000000}, IdentifierCase{"2147483647", 2147483647},
        IdentifierCase{"2147483648", 2147483647}, IdentifierCase{"-2147483648", -2147483647 - 1},
        IdentifierCase{"-2147483649", -2147483647 - 1}, IdentifierCase{"+0012", 12}, IdentifierCase{"-", 0},
        IdentifierCase{"+", 0}, IdentifierCase{"00000000012", 12}, IdentifierCase{"12 3", 12},
        IdentifierCase{"-123456789012", -2147483647 - 1}})
    EXPECT_EQ(XerIdentifier(c.text), c.value) << c.text;
}

TEST(XerNumberText, LenientReadTakesTheLeadingNumberAndStrictReadOnlyAWholeOne) {
  struct Case {
    const char* text;
    double lenient;
    bool whole;
  };
  for (const Case& c : {Case{" 12.5 ", 12.5, true}, Case{"+3", 3.0, true}, Case{"-0.25", -0.25, true},
                        Case{"12abc", 12.0, false}, Case{"", 0.0, false}, Case{"+", 0.0, false},
                        Case{"abc", 0.0, false}, Case{"1e999", 0.0, false}, Case{"nan", 0.0, false}}) {
    EXPECT_EQ(XerNumber(c.text), c.lenient) << c.text;
    // No case has the value -7, so finding it afterwards proves that a refused text wrote nothing.
    // "12abc" shows the difference: the lenient read gives 12, the strict read returns false and
    // leaves -7.
    double strict = -7.0;
    EXPECT_EQ(ReadXerNumber(c.text, strict), c.whole) << c.text;
    EXPECT_EQ(strict, c.whole ? c.lenient : -7.0) << c.text << ": a refused text leaves the value as it was";
  }
}

TEST(XerValueTrim, TakesWhatTheGeneralTrimTakesFromEitherEnd) {
  // Blanks, tabs and line ends at either end or both, bytes below a blank
  // that are none of them, wide bytes at the ends and texts of one byte.
  for (const std::string_view text :
       {std::string_view("A1"), std::string_view(" A1"), std::string_view("A1 "), std::string_view("\tA1\r\n"),
        std::string_view("A 1"), std::string_view(" "), std::string_view(" \t "), std::string_view(""),
        std::string_view("x"), std::string_view("\x01" "A1\x1f"), std::string_view("\xc3\xa9t\xc3\xa9"),
        std::string_view("\n\xc3\xa9 "), std::string_view("\0A", 2)}) {
    // The text with a zero byte in front is built with its length, as a view made from the pointer
    // alone would end at that byte and be empty. The literal with "\x01" is split so that the A
    // after it is not read as another hex digit.
    const std::string_view trimmed = TrimXerValue(text);
    EXPECT_EQ(trimmed, TrimView(text)) << "[" << text << "]";
    // A view of the text itself, never of a copy.
    if (!trimmed.empty()) {
      // Checked only for a non-empty result, since an empty view may point just past the text or
      // nowhere.
      EXPECT_TRUE(trimmed.data() >= text.data() && trimmed.data() < text.data() + text.size());
    }
  }
}

TEST(XerNumberText, DecimalsReadToTheSameDoubleAsTheStandardConversion) {
  // Whole numbers, fractions of every length a file writes and texts just
  // past where a decimal stays exact, each also with an exponent, a sign
  // and something after it: the value is the nearest double, as the
  // standard conversion of the same text gives it.
  std::vector<std::string> texts{"0",   "-0",  "5.",   ".5",   "-.25", "1.1",  "0.1",       "0.3",
                                 "2.675", "9007199254740993", "999999999999999", "9999999999999999",
                                 "0.000000000000001", "0.0000000000000001", "123456789.123456", "1e3",
                                 "2.5E-1", "7e",  ".",    "-",    "1.2.3", "12abc", "0x10", "4.35"};
  // Gives fractions of one to six digits: i = 3 makes "111.23757". The largest product, 1999 *
  // 7919, is under 16 million and stays within an int.
  for (int i = 0; i < 2000; ++i)
    texts.push_back(std::to_string(i * 37 % 100000) + "." + std::to_string(i * 7919 % 1000000));
  for (const std::string& text : texts)
    for (const std::string& written : {text, "-" + text, text + " ", text + "x"}) {
      // The standard conversion takes neither a leading plus nor leading blanks, both of which the
      // XER reads accept, so no text in the list begins with one. A text such as "--0", from
      // putting a sign before "-0", fails here and must then read as 0.
      double expected = 0.0;
      const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), expected);
      const bool read = error == std::errc() && std::isfinite(expected);
      EXPECT_EQ(XerNumber(written), read ? expected : 0.0) << written;
      double whole = -7.0;
      // Blanks after the number are no part of the text.
      const bool all = read && std::string_view(end, written.data() + written.size()).find_first_not_of(' ') ==
                                   std::string_view::npos;
      // For "7e" the conversion stops after the 7, so the lenient read gives 7 while the strict
      // one must refuse the text because of the e left over.
      EXPECT_EQ(ReadXerNumber(written, whole), all) << written;
      // Comparing the bits tells -0 from 0, which == takes as equal, and shows a last-place
      // rounding difference that a tolerance would hide.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(whole), std::bit_cast<std::uint64_t>(all ? expected : -7.0)) << written;
    }
}

TEST_F(XerTableAccessTest, HeaderGivesItsFieldsAndTheVersionAtPositionSeven) {
  // The byte order mark stands in a literal of its own, as the E of ERMHDR would otherwise be read
  // into the hex escape before it. The mark must not show up in the header text. "ERMHDR" and its
  // tab take seven characters, so the version begins at offset 7.
  XerTableAccess& file = Open("\xEF\xBB\xBF" "ERMHDR\t6.0.0\t2009-01-01\tProject\ta\tb\tdb1\r\n%E\r\n");
  EXPECT_EQ(file.ReadXERHeader(), "ERMHDR\t6.0.0\t2009-01-01\tProject\ta\tb\tdb1");
  ASSERT_EQ(file.GetHeaderFields().size(), 7U);
  EXPECT_EQ(file.GetHeaderFields()[6], "db1");
  EXPECT_EQ(file.GetHeaderVersion(), "6.0.0");
  EXPECT_TRUE(file.HasEndLine());
}

TEST_F(XerTableAccessTest, TablesAreFoundByTrimmedExactNameAndOnlyTheFirstOfAName) {
  XerTableAccess& file = Open(
      "ERMHDR\t6.0.0\n%T\ttask\n%F\tx\n%R\tlower\n%T\t TASK \n%F\tx\n%R\tfirst\n%T\tTASK\n%F\tx\n%R\tsecond\n%E\n");
  file.ReadXERHeader();
  ASSERT_TRUE(file.SeekXERTable(kXerTableTask));
  file.ReadXERFieldNames();
  std::vector<std::string> read;
  while (file.ReadXERRecord()) read.push_back(file.GetXERValue("x"));
  // The lower-case table is passed over, " TASK " matches once trimmed, and the later TASK is
  // never reached, so "first" is the only record.
  EXPECT_EQ(read, std::vector<std::string>{"first"});
  EXPECT_FALSE(file.SeekXERTable(kXerTableProject));
  // Numbers just outside 1 to 18, the range the table-line test walks through, must be refused and
  // not looked up.
  EXPECT_FALSE(file.SeekXERTable(19));
  EXPECT_FALSE(file.SeekXERTable(0));
}

TEST_F(XerTableAccessTest, ATableCountsItsLinesUpToTheNextTableOrTheEnd) {
  // A table ends at the next table's line (a repeated name too), at the
  // end line, or at the file's end without one; line ends of either kind.
  struct LineCountCase {
    const char* content;
    int table;
    int lines;
  };
  // The count takes in the field-name line and the records but neither the table's own line nor
  // the end line: one %F and two %R give 3. In the fourth case the repeated TASK line ends the
  // first table at 2. In the fifth the last record has no line end and still counts.
  const LineCountCase cases[] = {
      {"ERMHDR\t6.0\n%T\tTASK\n%F\tx\n%R\t1\n%R\t2\n%T\tPROJECT\n%F\ty\n%E\n", kXerTableTask, 3},
      {"ERMHDR\t6.0\n%T\tTASK\n%F\tx\n%R\t1\n%R\t2\n%T\tPROJECT\n%F\ty\n%E\n", kXerTableProject, 1},
      {"ERMHDR\t6.0\r\n%T\tTASK\r\n%F\tx\r\n%R\t1\r\n%E\r\n", kXerTableTask, 2},
      {"ERMHDR\t6.0\n%T\tTASK\n%F\tx\n%R\t1\n%T\tTASK\n%F\tx\n%R\t2\n%R\t3\n%E\n", kXerTableTask, 2},
      {"ERMHDR\t6.0\n%T\tTASK\n%F\tx\n%R\t1\n%R\t2", kXerTableTask, 3},
      {"ERMHDR\t6.0\n%T\tTASK\n%E\n", kXerTableTask, 0},
  };
  for (const LineCountCase& c : cases) {
    XerTableAccess& file = Open(c.content);
    file.ReadXERHeader();
    ASSERT_TRUE(file.SeekXERTable(c.table)) << c.content;
    EXPECT_EQ(file.CurrentTableLineCount(), c.lines) << c.content;
    // Reading the table changes nothing of it; a table not found counts none.
    file.ReadXERFieldNames();
    while (file.ReadXERRecord()) {
    }
    EXPECT_EQ(file.CurrentTableLineCount(), c.lines) << c.content;
    // A failed seek also leaves the table found before it, so the count drops to 0 and does not
    // keep the old number.
    EXPECT_FALSE(file.SeekXERTable(kXerTableUdfValue));
    EXPECT_EQ(file.CurrentTableLineCount(), 0) << c.content;
  }
}

TEST_F(XerTableAccessTest, ShortLinesKeepThePreviousValuesWithAWarningAndExtraValuesAreIgnored) {
  XerTableAccess& file = Open("ERMHDR\t6.0.0\r\n%T\tRSRC\r\n%F\ta\tb\tc\r\n%R\t1\t2\t3\t4\t5\r\n%R\t9\r\n%E\r\n");
  ASSERT_TRUE(file.SeekXERTable(kXerTableRsrc));
  file.ReadXERFieldNames();
  ASSERT_TRUE(file.ReadXERRecord());
  EXPECT_EQ(file.GetXERValue("c"), "3");
  ASSERT_TRUE(file.ReadXERRecord());
  EXPECT_EQ(file.GetXERValue("a"), "9");
  EXPECT_EQ(file.GetXERValue("b"), "2");
  EXPECT_EQ(file.GetXERValue("missing"), "");
  EXPECT_EQ(shortRecords_, std::vector<std::string>{"RSRC:5"});
  EXPECT_FALSE(file.ReadXERRecord());
  // After a new seek nothing is carried over.
  ASSERT_TRUE(file.SeekXERTable(kXerTableRsrc));
  file.ReadXERFieldNames();
  ASSERT_TRUE(file.ReadXERRecord());
  ASSERT_TRUE(file.ReadXERRecord());
  EXPECT_EQ(file.GetXERValue("b"), "2");
}

TEST_F(XerTableAccessTest, ValuesCarriedByShortLinesSurviveTheReadBufferMovingOn) {
  // Many short lines after one whole record: they run through several
  // refills of the read buffer, which reads over the whole record's bytes.
  std::string content = "ERMHDR\t6.0.0\r\n%T\tTASK\r\n%F\ta\tb\tc\td\r\n%R\t1\t\"car\"\"ried\"\t\"plain\"\tlast\r\n";
  // The carried values come in different forms: one with a doubled quote that has to be rewritten,
  // one that only loses its quotes and one plain. Each must be kept by its text and not as a view
  // into a buffer that is filled again. The short lines take 6 bytes each, 720000 in all.
  constexpr int kShortLines = 120000;
  for (int r = 0; r < kShortLines; ++r) content += "%R\t" + std::to_string(r % 10) + "\r\n";
  content += "%E\r\n";
  XerTableAccess& file = Open(content);
  ASSERT_TRUE(file.SeekXERTable(kXerTableTask));
  file.ReadXERFieldNames();
  ASSERT_TRUE(file.ReadXERRecord());
  // ASSERT stops at the first wrong row, where EXPECT could report the same failure 120000 times.
  for (int r = 0; r < kShortLines; ++r) {
    ASSERT_TRUE(file.ReadXERRecord()) << r;
    ASSERT_EQ(file.GetRawXERValue("a"), std::to_string(r % 10)) << r;
    ASSERT_EQ(file.GetRawXERValue("b"), "car\"ried") << r;
    ASSERT_EQ(file.GetXERText("c"), "plain") << r;
    ASSERT_EQ(file.GetXERValue("d"), "last") << r;
  }
  EXPECT_FALSE(file.ReadXERRecord());
}

TEST_F(XerTableAccessTest, ValuesAreDecodedFromTheCodePageAndAnUndecodableValueReadsEmpty) {
  XerTableAccess& file = Open("ERMHDR\t6.0.0\n%T\tTASK\n%F\tjp\tbad\teuro\tgap\n%R\t\x82\xA0\t\x82\t\x80\t\x81\n%E\n");
  ASSERT_TRUE(file.SeekXERTable(kXerTableTask));
  file.ReadXERFieldNames();
  ASSERT_TRUE(file.ReadXERRecord());
  // The code page is changed after the record was read and takes effect on that same record, so
  // values must be decoded when asked for, or again after a change. In 932 the first value's two
  // bytes make one character, while 0x82 alone is a lead byte without its second half and reads
  // empty.
  file.SetCodePage(932);
  EXPECT_EQ(file.GetXERValue("jp"), "\xE3\x81\x82");
  EXPECT_EQ(file.GetXERValue("bad"), "");
  file.SetCodePage(1252);
  EXPECT_EQ(file.GetXERValue("euro"), "\xE2\x82\xAC");
  EXPECT_EQ(file.GetXERValue("gap"), "\xC2\x81");
  // Code page 0 must give the same euro sign as 1252 did above.
  file.SetCodePage(0);
  EXPECT_EQ(file.GetXERValue("euro"), "\xE2\x82\xAC");
}

TEST_F(XerTableAccessTest, ANameIsFoundByItsTextWhereverItIsHeldAndInEachTablesOwnColumns) {
  XerTableAccess& file = Open(
      "ERMHDR\t6.0.0\n%T\tRSRC\n%F\tab\tcd\n%R\tr1\tr2\n%T\tTASK\n%F\tcd\tef\tab\n%R\tt1\tt2\tt3\n%E\n");
  struct AskedName {
    const char* name;
    const char* inResources;
    const char* inTasks;
  };
  const AskedName asked[] = {{"ab", "r1", "t3"}, {"cd", "r2", "t1"}, {"ef", "", "t2"}, {"gh", "", ""}};
  for (const int table : {kXerTableRsrc, kXerTableTask}) {
    ASSERT_TRUE(file.SeekXERTable(table));
    file.ReadXERFieldNames();
    ASSERT_TRUE(file.ReadXERRecord());
    // One buffer holding each name in turn, then each name from a literal.
    std::string held(2, ' ');
    // In the first round every name sits at the same address with the same length, so a lookup
    // that remembered a name by its pointer would return the previous name's value. The second
    // round asks for the same names at other addresses. "ab" is the first column of RSRC but the
    // third of TASK, so a position remembered from one table would fail in the next.
    for (int round = 0; round < 2; ++round)
      for (const AskedName& name : asked) {
        held.assign(name.name);
        const std::string_view key = round == 0 ? std::string_view(held) : std::string_view(name.name);
        const char* expected = table == kXerTableRsrc ? name.inResources : name.inTasks;
        EXPECT_EQ(file.GetRawXERValue(key), expected) << table << " " << name.name;
        EXPECT_EQ(file.GetXERText(key), expected) << table << " " << name.name;
      }
  }
}

TEST_F(XerTableAccessTest, AsciiValuesReadAsTheirCodePageDecodesThem) {
  // Wide and escaping code pages change even plain ASCII bytes.
  XerTableAccess& file = Open("ERMHDR\t6.0.0\n%T\tTASK\n%F\tword\tsigns\n%R\tplain\ta+b-\n%E\n");
  ASSERT_TRUE(file.SeekXERTable(kXerTableTask));
  file.ReadXERFieldNames();
  ASSERT_TRUE(file.ReadXERRecord());
  // 1200 and 1201 are the two byte orders of UTF-16, where two ASCII bytes make one unit, and
  // 65000 is UTF-7, where a plus opens an encoded run. A shortcut that returns ASCII bytes
  // unchanged would be wrong for these.
  for (const int codePage : {0, 1252, 932, 1200, 1201, 65000}) {
    file.SetCodePage(codePage);
    for (const std::string_view name : {"word", "signs"}) {
      const std::string expected = DecodeCodePageBytes(file.GetRawXERValue(name), codePage);
      EXPECT_EQ(file.GetXERText(name), expected) << codePage << " " << name;
      EXPECT_EQ(file.GetXERValue(name), expected) << codePage << " " << name;
    }
  }
}

TEST_F(XerTableAccessTest, BrokenFilesReadWithoutFailing) {
  const std::vector<std::string> contents{
      "",
      "%R\tbefore\n%F\tnames\n",
      std::string("ERMHDR\t6.0.0\n%T\tTASK\n%F\ta\x00b\tc\n%R\t1\x00\t2", 35),
      "ERMHDR\t6.0.0\n%T\tTASK\n%F\ta\n%R\t\"cut mid",
  };
  for (const std::string& content : contents) {
    XerTableAccess& file = Open(content);
    file.ReadXERHeader();
    if (file.SeekXERTable(kXerTableTask)) {
      file.ReadXERFieldNames();
      while (file.ReadXERRecord()) {
      }
    }
    // None of the contents has an end line. The first two have no table line either, so the seek
    // fails and the reading loop is skipped.
    EXPECT_FALSE(file.HasEndLine());
  }
}

TEST_F(XerTableAccessTest, LongLinesAndTablesFarIntoTheFileReadWhole) {
  // Lines and tables well past what one read brings in, in both line ends.
  const std::string longValue(700000, 'v');
  std::string content = "ERMHDR\t6.0.0\r\n%T\tRSRC\r\n%F\tid\tname\r\n";
  for (int r = 0; r < 40000; ++r) content += "%R\t" + std::to_string(r) + "\tR" + std::to_string(r) + (r % 2 ? "\n" : "\r\n");
  content += "%T\tTASK\n%F\tid\tlong\n%R\t1\t" + longValue + "\n%R\t2\tshort\n%E\n";
  XerTableAccess& file = Open(content);
  file.ReadXERHeader();
  ASSERT_TRUE(file.SeekXERTable(kXerTableTask));
  file.ReadXERFieldNames();
  ASSERT_TRUE(file.ReadXERRecord());
  EXPECT_EQ(file.GetRawXERValue("long"), longValue);
  ASSERT_TRUE(file.ReadXERRecord());
  EXPECT_EQ(file.GetXERValue("long"), "short");
  EXPECT_EQ(file.GetCurrentLine(), 40007);
  // Back to the first table: every record in order, each without its line end.
  ASSERT_TRUE(file.SeekXERTable(kXerTableRsrc));
  file.ReadXERFieldNames();
  int read = 0;
  while (file.ReadXERRecord()) {
    ASSERT_EQ(file.GetXERValue("name"), "R" + std::to_string(read));
    ++read;
  }
  EXPECT_EQ(read, 40000);
  EXPECT_TRUE(file.HasEndLine());
}

TEST_F(XerTableAccessTest, AFileCutShortWhileReadEndsTheTable) {
  std::string content = "ERMHDR\t6.0.0\n%T\tTASK\n%F\tid\n";
  for (int r = 0; r < 100000; ++r) content += "%R\t" + std::to_string(r) + "\n";
  content += "%E\n";
  XerTableAccess& file = Open(content);
  ASSERT_TRUE(file.HasEndLine());
  ASSERT_TRUE(file.SeekXERTable(kXerTableTask));
  file.ReadXERFieldNames();
  ASSERT_TRUE(file.ReadXERRecord());
  // Cut only after the table was found and a record read, so the reader already knows of a table
  // that reaches further than the file now does.
  std::filesystem::resize_file(file.GetPath(), content.size() / 2);
  int read = 1;
  while (file.ReadXERRecord()) ++read;
  // The bounds are loose because records already in the read buffer may still come after the cut.
  // What matters is that the loop ends, and ends early.
  EXPECT_GT(read, 1);
  EXPECT_LT(read, 100000);
}

TEST_F(XerTableAccessTest, RecordValuesAreTheLineSplitWhereverTabsQuotesAndWideBytesFall) {
  // Lines of every length around the reader's block sizes, each with a
  // quote, a byte outside ASCII or neither at a place that moves with the
  // line, read as records of three names: each record's values are those of
  // the plain split of its line, values a short line lacks carried over.
  constexpr std::size_t kNames = 3;
  std::vector<std::string> lines;
  for (std::size_t length = 0; length < 52; ++length)
    for (const char special : {'x', '"', '\xE9'}) {
      // A tab stands at every fifth place from the first, and the special byte goes in the middle
      // unless a tab falls there. Length 7 gives a tab, "bc", the special byte, "e", a tab and
      // "g".
      std::string line = "%R";
      for (std::size_t i = 0; i < length; ++i)
        line += i % 5 == 0 ? '\t' : i == length / 2 ? special : static_cast<char>('a' + i % 26);
      lines.push_back(line);
    }
  // Two lines the loop does not make: a quote that opens beyond the last name, and a quoted tab
  // together with a wide byte and a value too many.
  lines.push_back("%R\ta\tb\tc\t\"beyond");
  lines.push_back("%R\t\"q\tq\"\t\xE9\tlast\textra");
  std::string content = "ERMHDR\t6.0.0\n%T\tTASK\n%F\tn0\tn1\tn2\n";
  for (const std::string& line : lines) content += line + "\n";
  content += "%E\n";
  XerTableAccess& file = Open(content);
  std::vector<int> longLines;
  file.SetLongRecordSink([&longLines](std::string_view, int line) { longLines.push_back(line); });
  file.SetCodePage(1252);
  ASSERT_TRUE(file.SeekXERTable(kXerTableTask));
  file.ReadXERFieldNames();
  // Starts as three empty texts, because the first line is a bare "%R" with no earlier record to
  // carry values from.
  std::vector<std::string> expected(kNames);
  std::vector<int> expectedLong;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    ASSERT_TRUE(file.ReadXERRecord()) << l;
    std::vector<std::string> split;
    if (SplitXerRecordLine(lines[l], kNames, split)) expectedLong.push_back(static_cast<int>(l) + 4);
    // Overwrites only as many values as the line has, so the rest stay from earlier lines, just as
    // the reader carries them. The split stops at kNames, which keeps the copy within expected.
    std::copy(split.begin(), split.end(), expected.begin());
    for (std::size_t n = 0; n < kNames; ++n) {
      const std::string name = "n" + std::to_string(n);
      EXPECT_EQ(file.GetRawXERValue(name), expected[n]) << l << " " << name;
      EXPECT_EQ(file.GetXERText(name), DecodeCodePageBytes(expected[n], 1252)) << l << " " << name;
    }
  }
  EXPECT_FALSE(file.ReadXERRecord());
  EXPECT_EQ(longLines, expectedLong);
  // Two empty lists would also be equal, so this makes sure that long lines did occur.
  EXPECT_FALSE(expectedLong.empty());
}

TEST_F(XerTableAccessTest, AColumnFoundOnceReadsWhatItsNameReadsInEveryRow) {
  // Plain, quoted, short and code-page rows; a name that stands twice reads
  // its later column; a name the table lacks reads empty, as does a column
  // found in another table once that table is left.
  XerTableAccess& file = Open("ERMHDR\t6.0.0\n%T\tRSRC\n%F\tid\tname\n%R\tr1\tn1\n%T\tTASK\n%F\tid\tname\tid\tnote\n"
                              "%R\t1\tplain\t2\tx\n%R\t3\t\"quo\"\"ted\"\t4\ty\n%R\t5\n%R\t6\t\x80\t7\t\xE9\n%E\n");
  file.SetCodePage(1252);
  ASSERT_TRUE(file.SeekXERTable(kXerTableTask));
  file.ReadXERFieldNames();
  // Looked up once, after the field names are read, and then used for every row of the table.
  const XerTableAccess::Field id = file.FindXERField("id");
  const XerTableAccess::Field name = file.FindXERField("name");
  const XerTableAccess::Field note = file.FindXERField("note");
  const XerTableAccess::Field missing = file.FindXERField("missing");
  // The two id columns share one value and the last one a row fills wins: the first row has 1 and
  // then 2 and reads "2". The third row fills only the first of them, so id reads "5" and not the
  // carried "4", while name and note are carried over.
  const std::vector<std::vector<std::string>> expectedRows{{"2", "plain", "x", ""},
                                                           {"4", "quo\"ted", "y", ""},
                                                           {"5", "quo\"ted", "y", ""},
                                                           {"7", "\xE2\x82\xAC", "\xC3\xA9", ""}};
  int rows = 0;
  // The bound on rows keeps the index into expectedRows valid should the reader return more
  // records than the file has.
  while (file.ReadXERRecord() && rows < 4) {
    ++rows;
    for (const auto& [field, text] : {std::pair{id, "id"}, std::pair{name, "name"}, std::pair{note, "note"},
                                      std::pair{missing, "missing"}}) {
      EXPECT_EQ(file.GetRawXERValue(field), file.GetRawXERValue(text)) << rows << " " << text;
      EXPECT_EQ(file.GetXERText(field), file.GetXERText(text)) << rows << " " << text;
      EXPECT_EQ(file.GetXERValue(field), file.GetXERValue(text)) << rows << " " << text;
    }
    const std::vector<std::string> seen{file.GetXERValue(id), file.GetXERValue(name), file.GetXERValue(note),
                                        file.GetXERValue(missing)};
    EXPECT_EQ(seen, expectedRows[static_cast<std::size_t>(rows - 1)]) << rows;
  }
  EXPECT_EQ(rows, 4);
  ASSERT_TRUE(file.SeekXERTable(kXerTableRsrc));
  file.ReadXERFieldNames();
  ASSERT_TRUE(file.ReadXERRecord());
  EXPECT_EQ(file.GetXERText(file.FindXERField("name")), "n1");
  EXPECT_EQ(file.GetXERText(note), "");
}

TEST_F(XerTableAccessTest, TablesAndTheEndLineAreFoundOnEveryLineWhateverItsEndAndPlace) {
  // Tables after runs of lines of every length (so that table lines fall at
  // every place of a sixteen-byte block), in both line ends, the end line
  // last and without a line end: each table is found at its own line.
  std::string content = "ERMHDR\t6.0.0\r\n";
  int line = 1;
  std::vector<std::pair<int, int>> tableLines;  // table number, line
  for (int table = 1; table <= 18; ++table) {
    for (int filler = 0; filler < table; ++filler) {
      content += "%R\t" + std::string(static_cast<std::size_t>(filler * 3 + table), 'v') + (filler % 2 ? "\n" : "\r\n");
      ++line;
    }
    // Odd tables get a blank after the name, which the match has to trim away.
    content += "%T\t" + std::string(XerTableName(table)) + (table % 2 ? " \n" : "\r\n") + "%F\tid\n%R\t" +
               std::to_string(table) + "\n";
    tableLines.emplace_back(table, ++line);
    line += 2;
  }
  content += "%E";
  XerTableAccess& file = Open(content);
  EXPECT_TRUE(file.HasEndLine());
  for (const auto& [table, at] : tableLines) {
    ASSERT_TRUE(file.SeekXERTable(table)) << table;
    EXPECT_EQ(file.GetCurrentLine(), at) << table;
    file.ReadXERFieldNames();
    ASSERT_TRUE(file.ReadXERRecord()) << table;
    EXPECT_EQ(file.GetXERValue("id"), std::to_string(table)) << table;
    // The seek stops on the table's own line, and the names and the first record follow it, hence
    // two lines further on.
    EXPECT_EQ(file.GetCurrentLine(), at + 2) << table;
  }
}

TEST_F(XerTableAccessTest, MissingFileCannotBeOpened) {
  // Built directly because Open would create the file. Constructing the reader on a missing file
  // must not throw; the failure shows as an empty header and a refused seek.
  XerTableAccess file(folder_.path() / "none.xer");
  EXPECT_EQ(file.ReadXERHeader(), "");
  EXPECT_FALSE(file.SeekXERTable(kXerTableTask));
}

}  // namespace
}  // namespace quel
