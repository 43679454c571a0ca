/*
 * Turns a sample into the bytes of one stored block. WriteView7Block goes through the items once,
 * in file order, and leaves length-prefixed texts, fixed-size texts and column records to the
 * three small writers above it. The layout has no markers between items, so one byte too many or
 * too few shifts all that follows. Counts and preset byte strings go out as the sample has them,
 * unchecked, which lets a test write a damaged block by changing a single member.
 */
#pragma once
// Writes stored version-7 view blocks byte by byte in the block layout, for
// the tests of the block reader: every item in order, the ignored ones as
// zeros, the rest from the sample below (`View7BlockSample`).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "views/styles/free_text_item.h"

namespace quel {

// The tests fill this by position, as in {2, "Description", "Task", "Description"}, so the order
// of the members matters.
struct View7ColumnSample {
  std::uint8_t field = 0;
  std::string title;
  std::string heading1;
  std::string heading2;
  char alignment = 'l';
  std::int32_t width = 80;
  char visible = 's';
};

// Takes up one slot of 69 bytes: four single bytes, then the selection, which has room for 65.
struct View7CriterionSample {
  char logic = 'a';
  std::uint8_t field = 0;
  std::uint8_t position = 0;
  std::uint8_t test = 0;
  std::string selection;
};

struct View7SortKeySample {
  std::uint8_t field = 0;
  char direction = 'n';
};

// The defaults make a complete block that the reader accepts, so a test sets only what it is
// about. The titles stand in the order Gantt, graph, sheet, network, whatever the kind is.
struct View7BlockSample {
  std::string settings;
  std::vector<std::string> titles{"Stored Gantt", "Stored Graph", "Stored Sheet", "Stored Network"};
  std::string filterDescription;
  std::vector<View7CriterionSample> criteria;  // at most ten
  std::uint8_t showParentTasks = 1;
  std::string sortName;
  std::vector<View7SortKeySample> sortKeys;  // at most six
  std::uint8_t keepSummaryStructure = 1;
  std::array<std::array<std::uint8_t, 9>, 5> defaultStyles{};
  // The two counts are written apart from the columns; a well-formed block needs as many columns
  // as their sum.
  std::uint8_t leftColumns = 0;
  std::uint8_t rightColumns = 0;
  std::vector<View7ColumnSample> columns;  // left then right
  // The byte strings here and below must keep their lengths of 19, 24 and 90; tests change single
  // bytes in place.
  std::string timescale = std::string(19, '\0');
  std::string graphStyles = std::string(24, '\0');
  std::int32_t sheetColumns = 0;  // columns of the resource sheet, each a plain ID column
  std::string sheetText = "sheet";
  std::int32_t sheetDecimals = 0;
  std::string pert = std::string(90, '\0');
  char kind = 'b';
  std::vector<std::string> freeTexts;  // text boxes with these texts
  std::int32_t freeTextCount = -1;      // -1: the number of free texts
};

// A narrow text: a one-byte length (below 255) and its bytes.
inline void WriteView7Narrow(CArchive& archive, const std::string& bytes) {
  // The length is cut to one byte: 300 letters would be announced as 44 and the reader would lose
  // its place.
  archive.WriteUInt8(static_cast<std::uint8_t>(bytes.size()));
  archive.WriteBytes(bytes);
}

inline void WriteView7Fixed(CArchive& archive, const std::string& text, std::size_t size) {
  // One byte is kept for a closing zero. With a size of 65, "abc" becomes three letters and 62
  // zeros, and a text of 80 letters is cut to 64.
  std::string field = text.substr(0, size - 1);
  field.resize(size, '\0');
  archive.WriteBytes(field);
}

inline void WriteView7Column(CArchive& archive, const View7ColumnSample& column) {
  // The field number travels as the first byte of the title text: field 2 with "Description" gives
  // length 12, a byte 2 and eleven letters.
  WriteView7Narrow(archive, std::string(1, static_cast<char>(column.field)) + column.title);
  archive.WriteString(column.heading1);
  archive.WriteString(column.heading2);
  archive.WriteUInt8(static_cast<std::uint8_t>(column.alignment));
  archive.WriteInt32(column.width);
  archive.WriteUInt8(static_cast<std::uint8_t>(column.visible));
  archive.WriteBytes(std::string(4, '\0'));
  archive.WriteInt32(0);
}

inline std::string WriteView7Block(const View7BlockSample& sample) {
  CArchive archive = CArchive::ForStoring();
  archive.WriteString(sample.settings);  // 1
  archive.WriteInt32(static_cast<std::int32_t>(sample.titles.size()));  // 2, 3
  for (const std::string& title : sample.titles) archive.WriteString(title);
  archive.WriteStringArray({});  // 4
  archive.WriteStringArray({"ignored"});
  archive.WriteInt32(0);  // 5
  archive.WriteString("");
  archive.WriteBytes(std::string(22, '\0'));
  archive.WriteInt32(0);
  archive.WriteString("");
  archive.WriteBytes(std::string(121, '\0'));
  archive.WriteInt32(0);  // 6
  archive.WriteString("filter name");  // 7
  WriteView7Fixed(archive, sample.filterDescription, 65);
  // All ten slots are written, 690 bytes in total, with unused ones left at zero. Criteria past
  // the tenth are dropped.
  for (std::size_t slot = 0; slot < 10; ++slot) {
    std::string bytes(69, '\0');
    if (slot < sample.criteria.size()) {
      const View7CriterionSample& criterion = sample.criteria[slot];
      bytes[0] = criterion.logic;
      bytes[1] = static_cast<char>(criterion.field);
      bytes[2] = static_cast<char>(criterion.position);
      bytes[3] = static_cast<char>(criterion.test);
      // Overwrites as many bytes as it inserts, so the slot stays at 69 bytes for up to 65
      // letters; a longer selection would make it grow.
      bytes.replace(4, criterion.selection.size(), criterion.selection);
    }
    archive.WriteBytes(bytes);
  }
  archive.WriteUInt8(sample.showParentTasks);
  archive.WriteUInt8(0);
  archive.WriteString("sort name");  // 8
  WriteView7Fixed(archive, sample.sortName, 65);
  // Six slots of four bytes, of which a sort key fills the first two.
  for (std::size_t slot = 0; slot < 6; ++slot) {
    std::string bytes(4, '\0');
    if (slot < sample.sortKeys.size()) {
      bytes[0] = static_cast<char>(sample.sortKeys[slot].field);
      bytes[1] = sample.sortKeys[slot].direction;
    }
    archive.WriteBytes(bytes);
  }
  archive.WriteUInt8(sample.keepSummaryStructure);
  archive.WriteUInt8(0);
  archive.WriteString("");  // 9
  archive.WriteBytes(std::string(99, '\0'));
  for (const auto& style : sample.defaultStyles)  // 10
    for (const std::uint8_t value : style) archive.WriteUInt8(value);
  archive.WriteBytes(std::string(12, '\0'));  // 11
  archive.WriteString("Standard");  // 12
  archive.WriteUInt8(sample.leftColumns);  // 13
  archive.WriteUInt8(sample.rightColumns);
  for (const View7ColumnSample& column : sample.columns) WriteView7Column(archive, column);
  archive.WriteUInt8(0);
  archive.WriteUInt8(0);
  archive.WriteInt32(300);  // 14
  archive.WriteInt32(600);
  archive.WriteInt32(200);  // 15
  archive.WriteInt32(150);  // 16
  archive.WriteBytes(sample.timescale);  // 17
  archive.WriteBytes(sample.graphStyles);  // 18
  archive.WriteBytes(std::string(2 + 8 + 12 + 4, '\0'));
  archive.WriteString("graph");
  archive.WriteBytes(std::string(24 + 1 + 2, '\0'));
  archive.WriteString(sample.sheetText);
  archive.WriteInt32(sample.sheetColumns);
  for (std::int32_t column = 0; column < sample.sheetColumns; ++column) WriteView7Column(archive, {});
  archive.WriteBytes(sample.pert);  // 19
  archive.WriteUInt8(static_cast<std::uint8_t>(sample.kind));  // 20
  archive.WriteBytes(std::string(12, '\0'));  // 21
  archive.WriteBytes(std::string(4 + 4 + 32 + 1 + 1 + 4, '\0'));  // 22
  archive.WriteInt32(sample.sheetDecimals);  // 23
  archive.WriteInt32(0);
  // A count set by the test replaces the real one, so a block can announce more texts than it
  // holds.
  archive.WriteInt32(sample.freeTextCount >= 0 ? sample.freeTextCount
                                             : static_cast<std::int32_t>(sample.freeTexts.size()));  // 24
  for (const std::string& text : sample.freeTexts) {  // 25
    CFreeTextItem item;
    item.text = text;
    item.Serialize(archive, true);
  }
  archive.WriteInt32(0);  // 26
  archive.WriteBytes(std::string(100, '\0'));  // 27
  return archive.TakeBuffer();
}

}  // namespace quel
