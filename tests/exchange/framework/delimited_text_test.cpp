/*
 * Feeds single lines or short in-memory files to DelimitedTextReader and checks what it makes of
 * them. The field and header tests go through ReaderOf, which reads one line and hands back the
 * reader holding it; fields or header positions are then asked of that stored line. The
 * line-reading tests keep the stream themselves, because they follow the reader across blank lines
 * to the end of the input.
 */
#include "exchange/framework/delimited_text.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace quel {
namespace {

// The stream is gone when this returns, so callers can query the stored line but must not read
// further.
DelimitedTextReader ReaderOf(const std::string& line) {
  DelimitedTextReader reader;
  std::istringstream file(line);
  reader.ReadNextLine(file);
  return reader;
}

struct FieldCase {
  std::string name;
  std::string line;
  int field;
  std::string expected;
};

class DelimitedField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(DelimitedField, TakesTheFieldByPosition) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(ReaderOf(c.line).GetDelimitedField(c.field), c.expected);
}

// Positions count from 0: in a,"b,c",d field 1 is b,c, because the quoted comma does not split,
// and d is field 2. A position outside the line, 9 or -1, gives an empty string just like an empty
// field, so the result alone cannot tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Table, DelimitedField,
    ::testing::Values(FieldCase{"QuotedSeparator", R"(a,"b,c",d)", 1, "b,c"},
                      FieldCase{"FieldAfterQuotedOne", R"(a,"b,c",d)", 2, "d"},
                      FieldCase{"DoubledQuote", R"("x""y")", 0, R"(x"y)"},
                      FieldCase{"EmptyBetweenSeparators", "a,,b", 1, ""},
                      FieldCase{"LastAfterEmpty", "a,,b", 2, "b"},
                      FieldCase{"BeyondTheLast", "a,,b", 9, ""},
                      FieldCase{"Negative", "a,b", -1, ""},
                      FieldCase{"NoSeparator", "abc", 0, "abc"},
                      FieldCase{"QuoteInsideUnquotedFieldIsDropped", R"(x,a"b)", 1, "ab"},
                      FieldCase{"TrailingSeparator", "a,", 1, ""},
                      FieldCase{"LongFieldKept", "x," + std::string(1200, 'n'), 1, std::string(1200, 'n')},
                      FieldCase{"Utf8Kept", "\xC3\xA9t\xC3\xA9,\"\xE2\x82\xAC,1\"", 1, "\xE2\x82\xAC,1"}),
    [](const ::testing::TestParamInfo<FieldCase>& param) { return param.param.name; });

TEST(DelimitedText, OtherSeparator) {
  DelimitedTextReader reader = ReaderOf("a;b,c;d");
  // The separator changes after the line was read and still takes effect, so splitting has to
  // happen when a field is requested.
  reader.SetSeparator(';');
  EXPECT_EQ(reader.GetDelimitedField(1), "b,c");
}

TEST(DelimitedText, HeaderMapsExpectedColumnsWhateverTheirCase) {
  DelimitedTextReader reader = ReaderOf("risk_id,Type,notes,TYPE");
  reader.SetExpectedColumns("RISK_ID,TYPE,GUID");
  EXPECT_TRUE(reader.MapHeaderColumns());
  EXPECT_EQ(reader.GetColumnPosition(0), 0);
  // A later equal field wins.
  EXPECT_EQ(reader.GetColumnPosition(1), 3);
  // GUID is expected but not in the header, hence -1. Position 3 lies past the three expected
  // columns and gives the same answer.
  EXPECT_EQ(reader.GetColumnPosition(2), -1);
  EXPECT_EQ(reader.GetColumnPosition(3), -1);
}

TEST(DelimitedText, HeaderWithoutAnyExpectedColumnIsRefused) {
  DelimitedTextReader reader = ReaderOf("a,b");
  reader.SetExpectedColumns("RISK_ID,TYPE");
  EXPECT_FALSE(reader.MapHeaderColumns());
  EXPECT_EQ(reader.GetExpectedColumns(), (std::vector<std::string>{"RISK_ID", "TYPE"}));
}

TEST(DelimitedText, BlankLinesAreSkippedAndTheEndIsTheFilesEnd) {
  std::istringstream file("first\r\n\r\n   \nsecond\n\nthird");
  DelimitedTextReader reader;
  std::vector<std::string> lines;
  while (reader.ReadNextLine(file)) {
    lines.push_back(reader.GetCurrentLine());
    // The end must already be reported together with the third line, not first by the failing read
    // after it.
    EXPECT_EQ(reader.IsEndOfFile(), lines.size() == 3);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_TRUE(reader.IsEndOfFile());
  EXPECT_EQ(reader.GetCurrentLine(), "");
}

TEST(DelimitedText, LastLineWithLineBreakEndsTheFile) {
  std::istringstream file("only\n");
  DelimitedTextReader reader;
  EXPECT_TRUE(reader.ReadNextLine(file));
  EXPECT_TRUE(reader.IsEndOfFile());
  EXPECT_FALSE(reader.ReadNextLine(file));
}

}  // namespace
}  // namespace quel
