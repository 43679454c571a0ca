// Byte layouts of link, assignment and sub-resource records: every field at
// its offset, little-endian, independent of the struct's memory layout.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/resource_record.h"

namespace quel {

namespace {

// The little-endian bytes of a value, as a test oracle independent of the
// code under test.
std::vector<std::uint8_t> LE32(std::uint32_t v) {
  // Each cast keeps the low eight bits, so the lowest byte comes first whatever the machine's own
  // byte order: 0x01020304 gives 04 03 02 01.
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}
std::vector<std::uint8_t> LE64(double d) {
  // The record is expected to hold the exact bit pattern of the double, so the oracle shifts that
  // pattern and never converts the value.
  const auto v = std::bit_cast<std::uint64_t>(d);
  std::vector<std::uint8_t> out;
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  return out;
}

template <std::size_t N>
std::vector<std::uint8_t> Slice(const std::array<std::uint8_t, N>& bytes, std::size_t offset, std::size_t size) {
  // The caller must keep offset plus size within N, as nothing is checked here.
  return {bytes.begin() + static_cast<std::ptrdiff_t>(offset),
          bytes.begin() + static_cast<std::ptrdiff_t>(offset + size)};
}

// A link with a distinct value in every field.
CLink DistinctLink() {
  CLink link;
  link.Lag = -7;
  link.Task = 0x01020304;
  link.Kind = kLinkFinishToFinish;
  link.EndIgnored = 1;
  link.LagPercent = -12.5;
  link.LagCalendar = -3;
  link.Reserved28 = 0x11223344;
  link.RelativeFloat = -20;
  // The top bit is set on purpose: if this byte were sign-extended when packed into a word, it
  // would overwrite LagType and Ignore beside it.
  link.Category = 0xFE;
  link.LagType = kLagAsPercent;
  link.Ignore = -2;
  link.Reserved40 = 0x55667788;
  link.Reserved44 = -99;
  return link;
}

// No two amounts are equal. The doubles all have the same width, so a swap of two of them would go
// unnoticed if their values matched.
CAssignment DistinctAssignment() {
  CAssignment a;
  a.Resource = 3;
  a.Risk = 0x0A0B0C0D;
  a.Amount = 1.5;
  a.Budget = 2.25;
  a.Remaining = -3.75;
  a.Earned = 4e10;
  a.Actual = 5.125;
  a.Loading = kLoadingSpread;
  a.Reserved52 = -42;
  a.Reserved56 = 6.5;
  a.BudgetCost = 7.25;
  a.RemainingCost = 8.75;
  a.EarnedCost = 9.5;
  a.ActualCost = 1e-3;
  return a;
}

TEST(LinkRecord, DefaultLinkIs48BytesOfZeroWithMinusOneAtOffset28) {
  const LinkRecordBytes bytes = WriteLinkRecord(CLink{});
  ASSERT_EQ(bytes.size(), 48u);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Reserved28 is the one field whose default is not zero, and a 32-bit -1 is four bytes of
    // 0xFF.
    const std::uint8_t expected = (i >= 28 && i < 32) ? 0xFF : 0x00;
    EXPECT_EQ(bytes[i], expected) << "offset " << i;
  }
}

TEST(LinkRecord, EveryFieldIsWrittenAtItsOffsetLittleEndian) {
  const LinkRecordBytes bytes = WriteLinkRecord(DistinctLink());
  struct Field {
    std::size_t offset;
    std::vector<std::uint8_t> expected;
  };
  const Field fields[] = {
      {0, LE32(static_cast<std::uint32_t>(-7))},
      {4, {0x04, 0x03, 0x02, 0x01}},
      {8, LE32(3)},
      {12, LE32(1)},
      {16, LE64(-12.5)},
      {24, LE32(static_cast<std::uint32_t>(-3))},
      {28, {0x44, 0x33, 0x22, 0x11}},
      {32, LE32(static_cast<std::uint32_t>(-20))},
      {36, {0xFE}},
      {37, {0x01}},
      {38, {0xFE, 0xFF}},
      {40, {0x88, 0x77, 0x66, 0x55}},
      {44, LE32(static_cast<std::uint32_t>(-99))},
  };
  std::size_t covered = 0;
  for (const Field& f : fields) {
    EXPECT_EQ(Slice(bytes, f.offset, f.expected.size()), f.expected) << "offset " << f.offset;
    covered += f.expected.size();
  }
  // The fields add up to 48 bytes. With offsets that rise without overlap, the total proves that
  // no byte of the record was left unchecked.
  EXPECT_EQ(covered, kLinkRecordSize);
}

TEST(LinkRecord, ReadsBackWhatWasWritten) {
  const CLink link = DistinctLink();
  const LinkRecordBytes bytes = WriteLinkRecord(link);
  // A round trip alone would also pass if reader and writer shared the same wrong offset, which is
  // why the offsets have a test of their own. The span of fixed length selects the reader that
  // returns the record and cannot be given short input.
  EXPECT_EQ(ReadLinkRecord(std::span<const std::uint8_t, kLinkRecordSize>(bytes)), link);
  EXPECT_EQ(LinkFromWords(LinkToWords(link)), link);
}

TEST(LinkRecord, WordsAreTheLittleEndianWordsOfTheBytes) {
  const LinkRecordWords words = LinkToWords(DistinctLink());
  EXPECT_EQ(words[0], -7);
  EXPECT_EQ(words[1], 0x01020304);
  // Word n holds the bytes from offset 4n, so offset 28 is word 7.
  EXPECT_EQ(words[7], 0x11223344);
  // Category, LagType and Ignore share word 9.
  EXPECT_EQ(static_cast<std::uint32_t>(words[9]), 0xFFFE01FEu);
  EXPECT_EQ(LinkToWords(CLink{})[7], -1);
}

TEST(LinkRecord, ShortInputIsRefusedAndLeavesTheLinkUnchanged) {
  const LinkRecordBytes bytes = WriteLinkRecord(DistinctLink());
  CLink link;
  link.Lag = 5;
  // One byte short of a record. The length must be checked before the first field is stored, or
  // Lag would already have become -7.
  EXPECT_FALSE(ReadLinkRecord(std::span<const std::uint8_t>(bytes.data(), 47), link));
  EXPECT_EQ(link.Lag, 5);
  EXPECT_FALSE(ReadLinkRecord(std::span<const std::uint8_t>(), link));
  // Longer input: the record at its start.
  std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
  // The filler after byte 48 would change the result if it were read.
  longer.resize(100, 0xAB);
  ASSERT_TRUE(ReadLinkRecord(longer, link));
  EXPECT_EQ(link, DistinctLink());
}

TEST(LinkRecord, HierarchyKindsAndDriving) {
  EXPECT_FALSE(IsHierarchyLinkKind(kLinkStartToStart));
  EXPECT_FALSE(IsHierarchyLinkKind(kLinkFinishToFinish));
  EXPECT_TRUE(IsHierarchyLinkKind(kLinkParentEntry));
  EXPECT_TRUE(IsHierarchyLinkKind(kLinkChildEntry));
  CLink link;
  // Zero still counts as driving, and 1 is the first value that does not.
  const std::pair<int, bool> cases[] = {{-5, true}, {0, true}, {1, false}};
  for (const auto& [relativeFloat, driving] : cases) {
    link.RelativeFloat = relativeFloat;
    EXPECT_EQ(IsLinkDriving(link), driving) << relativeFloat;
  }
}

TEST(AssignmentRecord, DefaultAssignmentIs96BytesWithRiskAndLoadingMinusOne) {
  const AssignmentRecordBytes bytes = WriteAssignmentRecord(CAssignment{});
  ASSERT_EQ(bytes.size(), 96u);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Risk takes bytes 4 to 7 and Loading bytes 48 to 51, the two fields that start at -1.
    const bool minusOne = (i >= 4 && i < 8) || (i >= 48 && i < 52);
    EXPECT_EQ(bytes[i], minusOne ? 0xFF : 0x00) << "offset " << i;
  }
}

TEST(AssignmentRecord, EveryFieldIsWrittenAtItsOffsetLittleEndian) {
  const AssignmentRecordBytes bytes = WriteAssignmentRecord(DistinctAssignment());
  struct Field {
    std::size_t offset;
    std::vector<std::uint8_t> expected;
  };
  const Field fields[] = {
      {0, LE32(3)},         {4, {0x0D, 0x0C, 0x0B, 0x0A}},
      {8, LE64(1.5)},       {16, LE64(2.25)},
      {24, LE64(-3.75)},    {32, LE64(4e10)},
      {40, LE64(5.125)},    {48, LE32(3)},
      {52, LE32(static_cast<std::uint32_t>(-42))},
      {56, LE64(6.5)},      {64, LE64(7.25)},
      {72, LE64(8.75)},     {80, LE64(9.5)},
      {88, LE64(1e-3)},
  };
  std::size_t covered = 0;
  for (const Field& f : fields) {
    EXPECT_EQ(Slice(bytes, f.offset, f.expected.size()), f.expected) << "offset " << f.offset;
    covered += f.expected.size();
  }
  // Ten doubles and four 32-bit integers make 80 + 16 = 96 bytes, so the record has no gap.
  EXPECT_EQ(covered, kAssignmentRecordSize);
}

TEST(AssignmentRecord, ReadsBackWhatWasWritten) {
  const CAssignment a = DistinctAssignment();
  const AssignmentRecordBytes bytes = WriteAssignmentRecord(a);
  EXPECT_EQ(ReadAssignmentRecord(std::span<const std::uint8_t, kAssignmentRecordSize>(bytes)), a);
  const AssignmentRecordWords words = AssignmentToWords(a);
  EXPECT_EQ(words[12], kLoadingSpread);  // Loading at offset 48
  EXPECT_EQ(AssignmentFromWords(words), a);
}

TEST(AssignmentRecord, ShortInputIsRefused) {
  const AssignmentRecordBytes bytes = WriteAssignmentRecord(DistinctAssignment());
  CAssignment a;
  EXPECT_FALSE(ReadAssignmentRecord(std::span<const std::uint8_t>(bytes.data(), 95), a));
  EXPECT_EQ(a, CAssignment{});
  ASSERT_TRUE(ReadAssignmentRecord(std::span<const std::uint8_t>(bytes), a));
  EXPECT_EQ(a, DistinctAssignment());
}

TEST(SubResourceEntry, TwentyFourBytesFieldByField) {
  CSubResourceEntry entry;
  entry.Resource = 7;
  entry.Amount = 2.5;
  entry.Code = -4;  // profile row 2
  const SubResourceEntryBytes bytes = WriteSubResourceEntry(entry);
  EXPECT_EQ(Slice(bytes, 0, 4), LE32(7));
  // Bytes 4 to 7, and 20 to 23 below, belong to no field. They are written as zeros, so equal
  // entries always give equal bytes.
  EXPECT_EQ(Slice(bytes, 4, 4), LE32(0));
  EXPECT_EQ(Slice(bytes, 8, 8), LE64(2.5));
  EXPECT_EQ(Slice(bytes, 16, 4), LE32(static_cast<std::uint32_t>(-4)));
  EXPECT_EQ(Slice(bytes, 20, 4), LE32(0));
  EXPECT_EQ(ReadSubResourceEntry(std::span<const std::uint8_t, kSubResourceEntrySize>(bytes)), entry);
  CSubResourceEntry other;
  EXPECT_FALSE(ReadSubResourceEntry(std::span<const std::uint8_t>(bytes.data(), 23), other));
  EXPECT_EQ(other, CSubResourceEntry{});
}

TEST(SubResourceEntry, Codes) {
  EXPECT_EQ(CSubResourceEntry{}.Code, kSubResourceConstant);
  EXPECT_FALSE(IsProfiledSubResourceCode(-1));
  EXPECT_FALSE(IsProfiledSubResourceCode(0));  // a risk index
  EXPECT_TRUE(IsProfiledSubResourceCode(-2));
  // Code and row convert by the same rule both ways, -2 minus the value: row 0 is code -2 and row
  // 5 is code -7. The codes -1 and 0 lie above that range and name no row.
  EXPECT_EQ(ProfileRowOfSubResourceCode(-2), 0);
  EXPECT_EQ(ProfileRowOfSubResourceCode(-7), 5);
  EXPECT_EQ(SubResourceCodeOfProfileRow(5), -7);
}

TEST(ResourceRecord, CopiesOwnTheirArraysAndRemovingTheLastEntryFreesTheList) {
  CResource resource;
  resource.Supplies.push_back({10.0, 100, 0});
  resource.SubResources.push_back({});
  CResource copy = resource;
  copy.Supplies[0].Supply = 20.0;
  EXPECT_EQ(resource.Supplies[0].Supply, 10.0);
  EXPECT_EQ(copy.SupplyCount(), 1);

  // The list has one entry, so 1 is already past its end. A refused removal must leave that entry
  // for the valid call below.
  EXPECT_FALSE(copy.RemoveSubResource(1));
  EXPECT_FALSE(copy.RemoveSubResource(-1));
  EXPECT_TRUE(copy.RemoveSubResource(0));
  EXPECT_EQ(copy.SubResourceCount(), 0);
  // Clearing a vector keeps its storage, so a capacity of zero shows that removing the last entry
  // also gave the memory back.
  EXPECT_EQ(copy.SubResources.capacity(), 0u);
  EXPECT_EQ(resource.SubResourceCount(), 1);
}

TEST(ResourceRecord, MadeWithNoCalendarAndInfiniteSupply) {
  const CResource resource;
  EXPECT_EQ(resource.Calendar, -1);
  EXPECT_EQ(resource.WorkCalendar, resource.Calendar);
  EXPECT_EQ(resource.SupplyType, kSupplyInfinite);
  EXPECT_EQ(resource.UnitCost, 0.0);
  // Zero stands apart from the numbers MakeResourceNumber gives, which start at 1 in a new plan.
  EXPECT_EQ(resource.Number, 0);
}

}  // namespace

}  // namespace quel
