/*
 * Checks how item records, mapping texts and item values are read. Raw bytes from ItemBytes go
 * through a MallorRecord into the validity check and the loader. Mapping lists are turned into
 * text and parsed back, so the writer and the parser have to agree on the separators and the count
 * in front.
 */
#include "exchange/olderplanner/mallor_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/olderplanner/mallor_records.h"

namespace quel {
namespace {

// Builds the 22-byte item layout: name in bytes 0 to 3, type letter at 4, value length at 5,
// description from 6 to 21. The buffer starts as blanks, so a short name comes out padded, and
// longer texts are cut to their width.
std::vector<std::uint8_t> ItemBytes(const std::string& name, char type, int length, const std::string& description) {
  std::vector<std::uint8_t> bytes(22, ' ');
  for (std::size_t i = 0; i < 4 && i < name.size(); ++i) bytes[i] = static_cast<std::uint8_t>(name[i]);
  bytes[4] = static_cast<std::uint8_t>(type);
  bytes[5] = static_cast<std::uint8_t>(length);
  for (std::size_t i = 0; i < 16 && i < description.size(); ++i) bytes[6 + i] = static_cast<std::uint8_t>(description[i]);
  return bytes;
}

struct ItemValidityCase {
  std::string name;
  char type;
  int length;
  bool valid;
};

// The length limits are inclusive: 1 and 20 pass, 0 and 21 fail. A wholly blank name is refused,
// but leading blanks as in "   A" are fine.
TEST(MallorItemRecord, ValidityTable) {
  const std::vector<ItemValidityCase> cases = {
      {"AREA", 'C', 6, true},  {"    ", 'C', 6, false}, {"AREA", 'X', 6, false}, {"AREA", 'P', 0, false},
      {"AREA", 'N', 21, false}, {"AREA", 'S', 20, true}, {"   A", 'F', 1, true},
  };
  for (const ItemValidityCase& c : cases) {
    const auto bytes = ItemBytes(c.name, c.type, c.length, "Area");
    EXPECT_EQ(CMallorCDIObject::IsValidItemRecord(MallorRecord(bytes), 0), c.valid) << c.name << c.type << c.length;
  }
}

TEST(MallorItemRecord, ARecordCutShortIsNoItem) {
  auto bytes = ItemBytes("AREA", 'C', 6, "Area");
  // One byte less than the 22 an item needs, so even a missing last description byte makes the
  // record invalid.
  bytes.resize(21);
  EXPECT_FALSE(CMallorCDIObject::IsValidItemRecord(MallorRecord(bytes), 0));
}

// The three-character name loads as "AR  " because the code keeps its padding, while the
// description loses its own. The kind and start set beforehand must survive the load.
TEST(MallorItemRecord, LoadKeepsTheNameAndTrimsTheDescription) {
  const auto bytes = ItemBytes("AR ", 'P', 7, "Floor area");
  CMallorCDIObject item;
  item.kind = 1;
  item.start = 9;
  ASSERT_TRUE(item.LoadItemRecord(MallorRecord(bytes), 0, 1));
  EXPECT_EQ(item.code, "AR  ");
  EXPECT_EQ(item.type, 'P');
  EXPECT_EQ(item.length, 7);
  EXPECT_EQ(item.description, "Floor area");
  EXPECT_EQ(item.notActivity, 1);
  EXPECT_EQ(item.kind, 1);
  EXPECT_EQ(item.start, 9);
}

TEST(MallorMappingText, ListRoundTripsThroughText) {
  MallorCDIList list(2);
  list[0].field.FromText("AREA COST");
  list[0].code = "AREA";
  list[1].field.FromText("^^   5^^");
  list[1].code = "RESP";
  const std::string text = MallorCDIListToText(list);
  // The count comes first, then "|" before each entry and "#" between field and code. A field
  // wrapped in "^^" carries a number padded to four places, so "^^   5^^" reads back as field id
  // 5; other text is a field name.
  EXPECT_EQ(text, "2|AREA COST#AREA|^^   5^^#RESP");
  MallorCDIList back;
  MallorCDIListFromText(back, text);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].field.GetName(), "AREA COST");
  EXPECT_TRUE(back[0].field.ByName);
  EXPECT_EQ(back[1].field.GetFieldId(), 5);
  EXPECT_FALSE(back[1].field.ByName);
  EXPECT_EQ(back[1].code, "RESP");
}

struct MappingTextCase {
  std::string text;
  std::size_t items;
  std::string again;
};

TEST(MallorMappingText, CountsTable) {
  const std::vector<MappingTextCase> cases = {
      {"0", 0, "0"},
      {"", 0, "0"},
      {"3|^^  12^^#COST", 3, "3|^^  12^^#COST|#|#"},
      {"abc|X#Y", 0, "0"},
      // A huge count from a damaged file gives no more than the text holds.
      {"99999999|A#B", 13, ""},
  };
  for (const MappingTextCase& c : cases) {
    MallorCDIList list;
    MallorCDIListFromText(list, c.text);
    EXPECT_EQ(list.size(), c.items) << c.text;
    // An empty expected text skips the comparison, leaving just the entry count tested for that
    // case.
    if (!c.again.empty()) {
      EXPECT_EQ(MallorCDIListToText(list), c.again) << c.text;
    }
  }
  MallorCDIList list;
  MallorCDIListFromText(list, "3|^^  12^^#COST");
  EXPECT_EQ(list[0].field.GetFieldId(), 12);
  EXPECT_EQ(list[1].code, "");
  EXPECT_TRUE(list[1].field.ByName);
  EXPECT_EQ(list[1].field.GetName(), "");
}

// Value sizes are rounded up to whole groups of four bytes: a 'C' of length 5 takes 8, as does one
// of length 8. An unknown letter takes no bytes, yet its field type falls back to 1, the same as
// 'C'.
TEST(MallorItemValues, BytesAndFieldTypesPerTypeLetter) {
  EXPECT_EQ(MallorItemValueBytes('C', 5), 8u);
  EXPECT_EQ(MallorItemValueBytes('C', 8), 8u);
  EXPECT_EQ(MallorItemValueBytes('P', 3), 4u);
  EXPECT_EQ(MallorItemValueBytes('X', 3), 0u);
  EXPECT_EQ(MallorItemFieldType('C'), 1);
  EXPECT_EQ(MallorItemFieldType('F'), 3);
  EXPECT_EQ(MallorItemFieldType('N'), 5);
  EXPECT_EQ(MallorItemFieldType('P'), 6);
  EXPECT_EQ(MallorItemFieldType('S'), 2);
  EXPECT_EQ(MallorItemFieldType('Q'), 1);
}

}  // namespace
}  // namespace quel
