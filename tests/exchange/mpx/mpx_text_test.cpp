/*
 * Checks the text layer of the MPX reader without a plan: cutting a file into lines, taking one
 * field from a line, and mapping a definition record's fields to known positions.
 */
#include "exchange/mpx/mpx_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quel {
namespace {

struct MpxFieldCase {
  std::string line;
  char separator;
  int n;
  std::string expected;
};

// Field 0 is the record number, so n = 1 is the first value after it; an n below 0 or past the
// last field gives an empty text.
TEST(MpxTextTest, FieldsHonourQuotesAndSeparators) {
  const std::vector<MpxFieldCase> cases{
      {"70,a;b,c", ';', 1, "b,c"},
      {"70;\"a;b\";c", ';', 1, "a;b"},
      {"70;\"a;b\";c", ';', 2, "c"},
      {"70,\"say \"\"hi\"\"\",x", ',', 1, "say \"hi\""},
      {"70,1", ',', 5, ""},
      {"70,1", ',', -1, ""},
      {"70,,3", ',', 1, ""},
      {"70, padded ", ',', 1, " padded "},
      // A lone quote at the end reads nothing past the field.
      {"70,ab\"", ',', 1, "ab"},
      {"70,\"", ',', 1, ""},
      {"70,\"open,x", ',', 1, "open,x"},
  };
  for (const MpxFieldCase& c : cases)
    EXPECT_EQ(GetMpxField(c.line, c.n, c.separator), c.expected) << c.line << " field " << c.n;
}

TEST(MpxTextTest, LinesEndAtLineFeedsWithoutTheirCarriageReturns) {
  EXPECT_EQ(SplitMpxLines("MPX,x\r\n70,1\n71,a\rb\r\n75"),
            (std::vector<std::string>{"MPX,x", "70,1", "71,a\rb", "75"}));
  EXPECT_TRUE(SplitMpxLines("").empty());
  // Bytes are code page 1252.
  EXPECT_EQ(SplitMpxLines("10,\x80")[0], "10,\xE2\x82\xAC");
  // A line far beyond any old buffer is read whole.
  const std::string longLine = "71," + std::string(20000, 'x');
  EXPECT_EQ(SplitMpxLines(longLine + "\r\n70,2")[0], longLine);
}

// Each result entry belongs to one known field and holds its position in the record, or -1 when
// the record lacks it.
TEST(MpxTextTest, DefinitionRecordsMapFieldsByNumberOrByName) {
  const std::vector<int> numbers = MapFieldPositions(SplitMpxFields("61,90,1,40,61", ','), kMpxTaskFieldNumbers);
  const std::vector<int> names = MapFieldPositions(SplitMpxFields("60,id,NAME,duration,Finish1", ','), kMpxTaskFieldNames);
  ASSERT_EQ(numbers.size(), 46u);
  ASSERT_EQ(names.size(), 46u);
  std::vector<int> expected(46, -1);
  expected[0] = 1;
  expected[1] = 2;
  expected[2] = 3;
  expected[22] = 4;  // Finish1
  EXPECT_EQ(numbers, expected);
  EXPECT_EQ(names, expected);
  // Entries follow the table, not the record: number 40 stands in field 2 and fills entry 0,
  // number 1 stands in field 1 and fills entry 1.
  EXPECT_EQ(MapFieldPositions(SplitMpxFields("41,1,40", ','), kMpxResourceFieldNumbers),
            (std::vector<int>{2, 1, -1, -1, -1}));
}

}  // namespace
}  // namespace quel
