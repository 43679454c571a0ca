/*
 * Checks the decoding of single planner records and numbers. Most tests lay out bytes with
 * MallorRecordBytes and read them back through MallorRecord and the decoders, so the offsets used
 * here must match both sides. Damaged or short input is expected to give zeros and empty texts.
 */
#include "exchange/olderplanner/mallor_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/exchange/olderplanner/mallor_project_writer.h"

namespace quel {
namespace {

// The last two digits are quarter hours, with 99 meaning no time: 32 is a real time. A year below
// 1000 is returned as stored, so 5063032 gives year 5.
TEST(MallorRecords, DateNumbersSplitIntoTheirParts) {
  struct Case {
    std::int32_t value;
    int year, month, day, quarterHours;
    bool hasTime;
  };
  for (const Case& c : {Case{2005063099, 2005, 6, 30, 99, false}, Case{2005063032, 2005, 6, 30, 32, true},
                        Case{5063032, 5, 6, 30, 32, true}, Case{1970122599, 1970, 12, 25, 99, false}}) {
    const MallorDate date = DecodeMallorDate(c.value);
    EXPECT_EQ(date.year, c.year) << c.value;
    EXPECT_EQ(date.month, c.month) << c.value;
    EXPECT_EQ(date.day, c.day) << c.value;
    EXPECT_EQ(date.quarterHours, c.quarterHours) << c.value;
    EXPECT_EQ(date.HasTime(), c.hasTime) << c.value;
  }
}

TEST(MallorRecords, PlanningUnitsBecomeSubUnits) {
  struct Case {
    int value, unit, subUnits, expected;
  };
  // With 24 sub-units unit 3 keeps its value, with 1 it takes eight to one (16 gives 2), and with
  // 96 it multiplies (3 gives 288). Units 6, 7 and 8 count 7, 28 and 365 days: 2 of unit 7 give
  // 56.
  for (const Case& c : {Case{16, 3, 24, 16}, Case{16, 3, 1, 2}, Case{3, 3, 96, 288}, Case{5, 4, 1, 2},
                        Case{2, 6, 1, 14}, Case{2, 7, 1, 56}, Case{1, 8, 24, 8760}, Case{4, 5, 24, 96}, Case{4, 9, 1, 4}}) {
    EXPECT_EQ(ConvertMallorDuration(c.value, c.unit, c.subUnits), c.expected) << c.value << " unit " << c.unit;
  }
  EXPECT_DOUBLE_EQ(MallorMoney(12345, '2'), 123.45);
  EXPECT_DOUBLE_EQ(MallorMoney(12345, '0'), 12345.0);
}

TEST(MallorRecords, TheWbsMaskPutsSeparatorsWhereTheHeaderSays) {
  MallorRecordBytes header(504);
  // Positions count in the masked text, separators included. Skipping 2 puts the dot at 2, and
  // skipping 1 more after it puts the dash at 4.
  header.Byte(328, 2).Byte(329, '.').Byte(330, 1).Byte(331, '-');
  const auto mask = MallorWbsMask(MallorRecord(header.Bytes()), 328);
  EXPECT_EQ(mask[2], '.');
  EXPECT_EQ(mask[4], '-');
  EXPECT_EQ(ApplyWbsMask("ABCD", mask), "AB.C-D");
  EXPECT_EQ(ApplyWbsMask("AB", mask), "AB") << "no separator after the last character";
  EXPECT_EQ(ApplyWbsMask("", mask), "");
  const std::array<char, kMallorWbsMaskLength> none{};
  EXPECT_EQ(ApplyWbsMask(std::string(40, 'X'), none), std::string(32, 'X'));
  std::array<char, kMallorWbsMaskLength> leading{};
  leading[0] = '/';
  // A separator at position 0 appears even for an empty text, unlike one that would follow the
  // last character. The result is otherwise limited to 32 characters.
  EXPECT_EQ(ApplyWbsMask("", leading), "/");
}

TEST(MallorRecords, CodeLayoutComesFromEightDigitGroups) {
  MallorRecordBytes header(504);
  // 4020301 reads as 04 02 03 01 once the leading zero is restored, and 10000000 as 10 followed by
  // three zeros. A negative number yields a length of 0.
  header.Int32(32, 4020301).Int32(36, 10000000);
  const auto lengths = MallorCodeLengths(MallorRecord(header.Bytes()), 32);
  EXPECT_EQ((std::vector<int>(lengths.begin(), lengths.begin() + 8)), (std::vector<int>{4, 2, 3, 1, 10, 0, 0, 0}));
  MallorRecordBytes damaged(504);
  damaged.Int32(32, -5);
  EXPECT_EQ(MallorCodeLengths(MallorRecord(damaged.Bytes()), 32)[0], 0);
}

TEST(MallorRecords, TitleRecordsCarryTheCodesShortName) {
  MallorRecordBytes title(65);
  // The six asterisks mark a title and are removed from its value. An ordinary value is trimmed on
  // both sides instead.
  title.Int32(0, 3).Text(6, 10, "******RESP").Text(16, 48, "Responsibility").Byte(64, 0);
  const CMallorTTL heading{MallorRecord(title.Bytes())};
  EXPECT_EQ(heading.title, 1);
  EXPECT_EQ(heading.codeNumber, 3);
  EXPECT_EQ(heading.value, "RESP");
  EXPECT_EQ(heading.description, "Responsibility");
  MallorRecordBytes value(65);
  value.Int32(0, 3).Text(6, 10, "  CIV").Text(16, 48, "Civil works").Byte(64, 7);
  const CMallorTTL entry{MallorRecord(value.Bytes())};
  EXPECT_EQ(entry.title, 0);
  EXPECT_EQ(entry.value, "CIV");
  EXPECT_EQ(entry.order, 7);
}

TEST(MallorRecords, FieldsPastAShortRecordReadAsEmpty) {
  const std::vector<std::uint8_t> bytes = {1, 0, 'A', 'B'};
  const MallorRecord record(bytes);
  EXPECT_EQ(record.Int16(0), 1);
  // Two of the four bytes exist, and the missing high ones count as zero. Texts are likewise cut
  // at the record's end.
  EXPECT_EQ(record.Int32(2), 'A' | ('B' << 8));
  EXPECT_EQ(record.Int32(100), 0);
  EXPECT_EQ(record.Text(2, 10), "AB");
  EXPECT_EQ(record.Text(50, 10), "");
  EXPECT_EQ(TrimMallorText(" \t x y \f\r\n", true), "x y");
  // With false the leading blank stays and just the end is trimmed.
  EXPECT_EQ(TrimMallorText(" x ", false), " x");
}

}  // namespace
}  // namespace quel
