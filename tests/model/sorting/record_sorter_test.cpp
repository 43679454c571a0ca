/*
 * Checks CRecordSorter against hand-written orders and, for generated tables, against
 * std::stable_sort. Each case adds its columns, allocates the records, fills them column by column
 * and reads back tags, which are input positions unless a test sets its own. Records with equal
 * keys must keep their input order, so an expected list is one exact sequence. Raw record bytes
 * are compared where the encoding itself matters.
 */
#include "model/sorting/record_sorter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/text.h"

namespace quel {
namespace {

// Sorting comes first because tags are read by sorted position. An expected list names input
// positions in output order, not the rank of each input.
std::vector<int> SortedTags(CRecordSorter& sorter) {
  sorter.Sort();
  std::vector<int> tags;
  for (int i = 0; i < sorter.GetRecordCount(); ++i) tags.push_back(sorter.GetSortedTag(i));
  return tags;
}

std::vector<int> SortInts(const std::vector<std::int32_t>& values, bool descending) {
  CRecordSorter sorter;
  sorter.AddColumn(CRecordSorter::kColumnInt, descending);
  // Columns come before Allocate and values after it. Each PutInt fills the next record of its
  // column, so a value's tag is its index in the input.
  sorter.Allocate(static_cast<int>(values.size()));
  for (std::int32_t v : values) sorter.PutInt(v, 0);
  return SortedTags(sorter);
}

TEST(RecordSorter, IntegersSortAcrossTheWholeRangeIncludingTheLargest) {
  const std::vector<std::int32_t> values{-5, 0, 7, INT_MIN, INT_MAX};
  EXPECT_EQ(SortInts(values, false), (std::vector<int>{3, 0, 1, 2, 4}));
  EXPECT_EQ(SortInts(values, true), (std::vector<int>{4, 2, 1, 0, 3}));
}

TEST(RecordSorter, DoublesOrderNegativeZeroBeforeZero) {
  CRecordSorter sorter;
  sorter.AddColumn(CRecordSorter::kColumnDouble, false);
  // 0.0 and -0.0 compare equal with operator<, so a plain stable sort would leave tag 1 before tag
  // 2. The expected 3, 2, 1, 0 shows that the sign is ordered too.
  const std::vector<double> values{2.25, 0.0, -0.0, -1.5};
  sorter.Allocate(4);
  for (double v : values) sorter.PutDouble(v, 0);
  EXPECT_EQ(SortedTags(sorter), (std::vector<int>{3, 2, 1, 0}));
}

TEST(RecordSorter, TextsEqualButForCaseKeepInputOrderAndALaterLetterFollows) {
  CRecordSorter sorter;
  sorter.AddColumn(CRecordSorter::kColumnText, false, 5);
  sorter.Allocate(3);
  for (const char* text : {"beta", "Alpha", "ALPHA"}) sorter.PutString(text, 0, 0, false);
  EXPECT_EQ(SortedTags(sorter), (std::vector<int>{1, 2, 0}));
}

TEST(RecordSorter, CaseSensitiveTextsPutTheUpperCaseLetterFirst) {
  CRecordSorter sorter;
  sorter.AddColumn(CRecordSorter::kColumnText, false, 5);
  sorter.Allocate(2);
  sorter.PutString("alpha", 0, 0, true);
  sorter.PutString("Alpha", 0, 0, true);
  EXPECT_EQ(SortedTags(sorter), (std::vector<int>{1, 0}));
}

TEST(RecordSorter, TextsCompareByWholeUnitsNotTheirLowByte) {
  // U+0141 has low byte 0x41, below 'b'; it must still follow every ASCII letter.
  CRecordSorter sorter;
  sorter.AddColumn(CRecordSorter::kColumnText, false, 2);
  sorter.Allocate(2);
  sorter.PutString("\xC5\x81", 0, 0, true);
  sorter.PutString("B", 0, 0, true);
  EXPECT_EQ(SortedTags(sorter), (std::vector<int>{1, 0}));
}

TEST(RecordSorter, ATextCountsOnlyToItsColumnWidthAndFromItsStart) {
  CRecordSorter sorter;
  sorter.AddColumn(CRecordSorter::kColumnText, false, 2);
  sorter.AddColumn(CRecordSorter::kColumnText, false, 3);
  sorter.Allocate(2);
  sorter.PutString("abz", 0, 0, false);  // cut to "ab": equal to the next
  sorter.PutString("aba", 0, 0, false);
  // Start positions count from 1, so 3 skips "xx". The first column ties on "ab", so this one
  // decides and "a" puts tag 1 first.
  sorter.PutString("xxb", 1, 3, false);  // "b"
  sorter.PutString("xxa", 1, 3, false);  // "a"
  EXPECT_EQ(SortedTags(sorter), (std::vector<int>{1, 0}));
}

TEST(RecordSorter, WithoutDescendingColumnsTheRecordBytesAreUnchanged) {
  CRecordSorter sorter;
  sorter.AddColumn(CRecordSorter::kColumnInt, false);
  sorter.AddColumn(CRecordSorter::kColumnText, false, 3);
  sorter.Allocate(3);
  for (int v : {3, 1, 2}) sorter.PutInt(v, 0);
  for (const char* t : {"c", "a", "b"}) sorter.PutString(t, 1, 0, false);
  std::vector<std::uint8_t> before;
  // Ten bytes are one whole record: 4 for the integer and 3 text units of 2 bytes each.
  for (int r = 0; r < 3; ++r) before.insert(before.end(), sorter.GetRecord(r), sorter.GetRecord(r) + 10);
  sorter.Sort();
  std::vector<std::uint8_t> after;
  for (int r = 0; r < 3; ++r) after.insert(after.end(), sorter.GetRecord(r), sorter.GetRecord(r) + 10);
  EXPECT_EQ(before, after);
  EXPECT_EQ(sorter.GetSortedTag(0), 1);
}

TEST(RecordSorter, WithoutColumnsOrWithTagsTheTagsComeBack) {
  CRecordSorter none;
  none.Allocate(3);
  // Record 1 gets no tag and keeps its own index. With nothing to compare, the tags come back in
  // record order and are not sorted themselves.
  none.SetTag(0, 30);
  none.SetTag(2, 10);
  EXPECT_EQ(SortedTags(none), (std::vector<int>{30, 1, 10}));
  CRecordSorter empty;
  empty.AddColumn(CRecordSorter::kColumnInt, false);
  empty.Allocate(0);
  empty.Sort();
  EXPECT_EQ(empty.GetSortedTag(0), -1);
}

TEST(RecordSorter, ValuesBeyondTheRecordsOrOfTheWrongTypeAreIgnored) {
  CRecordSorter sorter;
  sorter.AddColumn(CRecordSorter::kColumnInt, false);
  sorter.Allocate(1);
  sorter.PutDouble(1.0, 0);
  sorter.PutInt(5, 0);
  sorter.PutInt(6, 0);
  sorter.PutInt(7, 3);
  sorter.PutString("x", 0, 0, false);
  // Only the 5 is stored, high byte first with the sign bit flipped, so that comparing bytes
  // orders signed values: -1 would be 7F FF FF FF and sort below it.
  const std::uint8_t expected[4]{0x80, 0, 0, 5};
  EXPECT_EQ(std::memcmp(sorter.GetRecord(0), expected, 4), 0);
}

// Generated tables against std::stable_sort with natural comparators: an
// integer column, a descending real column and a text column.
struct Row {
  std::int32_t i;
  double d;
  std::u16string text;
};

TEST(RecordSorter, GeneratedTablesSortLikeAStableSortWithNaturalComparators) {
  std::mt19937 random(12345);
  const std::vector<double> specials{0.0, -0.0, std::numeric_limits<double>::denorm_min(),
                                     -std::numeric_limits<double>::denorm_min(), 1e300, -1e300};
  // Each entry is a single UTF-16 unit, whatever its length in UTF-8. At most three are joined
  // below, so the column width of 4 cuts no text and comparing whole strings gives the same order.
  const std::vector<std::string> letters{"a", "b", "Z", "\xC5\x81", "\xC3\xA9", "\xE4\xB8\xAD", "0"};
  for (int round = 0; round < 20; ++round) {
    const int n = 1 + static_cast<int>(random() % 300);
    std::vector<Row> rows;
    std::vector<std::string> texts;
    CRecordSorter sorter;
    sorter.AddColumn(CRecordSorter::kColumnInt, false);
    sorter.AddColumn(CRecordSorter::kColumnDouble, true);
    sorter.AddColumn(CRecordSorter::kColumnText, false, 4);
    sorter.Allocate(n);
    for (int r = 0; r < n; ++r) {
      Row row;
      const int pick = static_cast<int>(random() % 6);
      // The cast precedes the subtraction because the generator is unsigned and 0 - 2 would wrap.
      // So few distinct values force ties, which the later columns must settle.
      row.i = pick == 0 ? INT_MAX : pick == 1 ? INT_MIN : static_cast<std::int32_t>(random() % 5) - 2;
      row.d = random() % 2 == 0 ? specials[random() % specials.size()] : static_cast<double>(random() % 3);
      std::string text;
      for (unsigned k = random() % 4; k > 0; --k) text += letters[random() % letters.size()];
      row.text = ToUtf16(text);
      rows.push_back(row);
      texts.push_back(text);
    }
    for (const Row& row : rows) sorter.PutInt(row.i, 0);
    for (const Row& row : rows) sorter.PutDouble(row.d, 1);
    for (const std::string& text : texts) sorter.PutString(text, 2, 0, true);
    std::vector<int> expected(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) expected[static_cast<std::size_t>(r)] = r;
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
      const Row& x = rows[static_cast<std::size_t>(a)];
      const Row& y = rows[static_cast<std::size_t>(b)];
      if (x.i != y.i) return x.i < y.i;
      // Descending reals, -0.0 below 0.0.
      if (x.d != y.d) return x.d > y.d;
      // For x = 0.0 and y = -0.0 the result is true, so 0.0 goes first in this descending column.
      if (std::signbit(x.d) != std::signbit(y.d)) return std::signbit(y.d);
      return x.text < y.text;
    });
    EXPECT_EQ(SortedTags(sorter), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace quel
