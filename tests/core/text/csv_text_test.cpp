#include "core/text/csv_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"

namespace quel {

namespace {

struct CsvRecord {
  std::string line;
  std::vector<std::string> fields;  // as GetCsvField gives them
};

// Lines written by Python's csv module (minimal quoting); the field boundaries
// are the ones its reader found. Quoted fields keep their doubled quotes here,
// where that reader un-doubles them.
const CsvRecord kRecords[] = {
    {"a,\"b,c\",d", {"a", "b,c", "d"}},
    {",,", {"", "", ""}},
    {"\"say \"\"hi\"\"\",x", {"say \"\"hi\"\"", "x"}},
    {"\"Gr\xC3\xB6\xC3\x9F" "e, Ma\xC3\x9F\",\xE6\x97\xA5\xE6\x9C\xAC,\xE2\x82\xAC",
     {"Gr\xC3\xB6\xC3\x9F" "e, Ma\xC3\x9F", "\xE6\x97\xA5\xE6\x9C\xAC", "\xE2\x82\xAC"}},
    {"\"\"\"\",\",\",\"\"\"\"\"\"", {"\"\"", ",", "\"\"\"\""}},
    {"1.5,-2,text with spaces ", {"1.5", "-2", "text with spaces "}},
    {"", {""}},
    {"a,b,", {"a", "b", ""}},
};

TEST(Csv, FieldsOfWellFormedRecords) {
  for (const CsvRecord& r : kRecords) {
    const int count = static_cast<int>(r.fields.size());
    ASSERT_EQ(CountCsvFields(r.line), count) << r.line;
    for (int i = 0; i < count; ++i) EXPECT_EQ(GetCsvField(r.line, i), r.fields[static_cast<std::size_t>(i)]) << r.line;
    // Beyond the last field, the last field; before the first, the first.
    EXPECT_EQ(GetCsvField(r.line, count + 5), r.fields.back()) << r.line;
    EXPECT_EQ(GetCsvField(r.line, -1), r.fields.front()) << r.line;
  }
  EXPECT_EQ(GetCsvField("a,\"b,c\",d", 7), "d");
}

TEST(Csv, OddQuotesAndUnbalancedFields) {
  struct Case { std::string line; int count; int n; std::string field; };
  const Case cases[] = {
      // An unclosed quote keeps the rest of the line in one field.
      {"a,\"b,c", 2, 1, "\"b,c"},
      {"a,\"b,c", 2, 9, "\"b,c"},
      // A lone quote is not a quoted field.
      {"\"", 1, 0, "\""},
      {"\"\"", 1, 0, ""},
      // Quotes in the middle still switch: the comma lies inside.
      {"a\"b,c\"d,e", 2, 0, "a\"b,c\"d"},
      {"\"x\"y", 1, 0, "\"x\"y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountCsvFields(c.line), c.count) << c.line;
    EXPECT_EQ(GetCsvField(c.line, c.n), c.field) << c.line;
  }
}

TEST(CsvQuote, QuotesOnlyWhenNeeded) {
  struct Case { std::string value; std::string quoted; };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"Gr\xC3\xB6\xC3\x9F" "e, Ma\xC3\x9F", "\"Gr\xC3\xB6\xC3\x9F" "e, Ma\xC3\x9F\""},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvQuote(c.value), c.quoted) << c.value;
}

TEST(CsvQuote, QuotedValuesReadBackAsOneFieldEach) {
  const std::vector<std::string> values = {"a", "", "b,c", "\"q\"", ",\",", "\xE6\x97\xA5,\xE6\x9C\xAC", "x y"};
  std::string line;
  for (std::size_t i = 0; i < values.size(); ++i) line += (i ? "," : "") + CsvQuote(values[i]);
  ASSERT_EQ(CountCsvFields(line), static_cast<int>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(GetCsvField(line, static_cast<int>(i)), ReplaceAll(values[i], "\"", "\"\"")) << values[i];
}

TEST(CsvQuoteField, QuotesLineBreaksAndTheSeparatorToo) {
  struct Case { std::string value; char separator; std::string quoted; };
  const Case cases[] = {
      {"plain", ',', "plain"},
      {"a,b", '\t', "\"a,b\""},
      {"a\tb", '\t', "\"a\tb\""},
      {"a\tb", ',', "a\tb"},
      {"two\nlines", ',', "\"two\nlines\""},
      {"cr\rhere", '\t', "\"cr\rhere\""},
      {"a;b", ';', "\"a;b\""},
      {"say \"hi\"", '\t', "\"say \"\"hi\"\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvQuoteField(c.value, c.separator), c.quoted) << c.value;
}

using ValueMap = std::map<std::string, std::string>;

TEST(SplitQuotedRecordToMap, StoresPiecesUnderNames) {
  struct Case { std::string record; char32_t separator; int first; StringArray names; ValueMap values; };
  const Case cases[] = {
      {"1;\"x;y\";3", U';', 0, {"A", "B", "C"}, {{"A", "1"}, {"B", "x;y"}, {"C", "3"}}},
      {"skip;a;b", U';', 1, {"A", "B"}, {{"A", "a"}, {"B", "b"}}},
      {"\"say \"\"hi\"\"\";z", U';', 0, {"A", "B"}, {{"A", "say \"hi\""}, {"B", "z"}}},
      // A piece that opens a quote but does not close it loses only the opening one.
      {"\"ab\"cd;e", U';', 0, {"A", "B"}, {{"A", "ab\"cd"}, {"B", "e"}}},
      // The text after the last separator is stored as it stands.
      {"a;\"q\"", U';', 0, {"A", "B"}, {{"A", "a"}, {"B", "\"q\""}}},
      // ...and always, whatever its number, when a name is left.
      {"a;b;c", U';', 5, {"A", "B"}, {{"A", "c"}}},
      // An unclosed quote hides every later separator.
      {"\"abc;d", U';', 0, {"A", "B"}, {{"A", "\"abc;d"}}},
      // Fewer pieces than names: the names left get nothing.
      {"a;b", U';', 0, {"A", "B", "C"}, {{"A", "a"}, {"B", "b"}}},
      {"", U';', 0, {"A"}, {{"A", ""}}},
      {"a\tb c", U'\t', 0, {"A", "B"}, {{"A", "a"}, {"B", "b c"}}},
      {"Gr\xC3\xB6\xC3\x9F" "e\xC2\xA7Ma\xC3\x9F", U'\u00A7', 0, {"A", "B"},
       {{"A", "Gr\xC3\xB6\xC3\x9F" "e"}, {"B", "Ma\xC3\x9F"}}},
      // U+00A7 must not match the tail of another character.
      {"gar\xC3\xA7on", U'\u00A7', 0, {"A", "B"}, {{"A", "gar\xC3\xA7on"}}},
  };
  for (const Case& c : cases) {
    ValueMap values;
    SplitQuotedRecordToMap(values, c.names, c.record, c.separator, c.first);
    EXPECT_EQ(values, c.values) << c.record;
  }
}

TEST(SplitQuotedRecordToMap, IgnoresPiecesBeyondTheNames) {
  ValueMap values{{"old", "kept"}};
  SplitQuotedRecordToMap(values, {"A"}, "a;\"b;c\";d;e", U';', 0);
  EXPECT_EQ(values, (ValueMap{{"old", "kept"}, {"A", "a"}}));
  SplitQuotedRecordToMap(values, {}, "x;y;z", U';', 0);
  EXPECT_EQ(values, (ValueMap{{"old", "kept"}, {"A", "a"}}));
  // A name already present is overwritten.
  SplitQuotedRecordToMap(values, {"old", "B"}, "new;b;c", U';', 0);
  EXPECT_EQ(values, (ValueMap{{"old", "new"}, {"A", "a"}, {"B", "b"}}));
}

}  // namespace

}  // namespace quel
