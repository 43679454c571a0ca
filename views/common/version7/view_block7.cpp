/*
 * Decodes one stored view block front to back into a View7Block, vets it, and copies its filter
 * and sort into the model on request. The parts carry no tags or offsets, so the order and width
 * of each read decide where the next one starts, and values without a use are still read or
 * skipped. CheckBlock runs after the last read and sees only the finished block. The settings text
 * stays one string in the block; View7Settings splits it wherever single tokens are needed.
 */
#include "views/common/version7/view_block7.h"

#include <array>
#include <string_view>

#include "core/dates/number_conversion.h"
#include "model/filters/filter.h"
#include "model/sorting/sort_spec.h"
#include "platform/archive.h"

namespace quel {

namespace {

constexpr std::size_t kFixedTextLength = 65;
constexpr int kFilterSlots = 10;
// Four code bytes and a 65-byte selection text.
constexpr std::size_t kFilterSlotLength = 69;
constexpr int kSortSlots = 6;
constexpr std::size_t kTimescaleLength = 19;
constexpr std::size_t kGraphStylesLength = 24;
constexpr std::size_t kPertLength = 90;
// The highest colour code; shifted codes go one higher (0 is black there).
constexpr std::uint8_t kHighestColourCode = 15;
constexpr std::size_t kOutlineIndentsLength = 100;
// Token K+13 is a shifted colour code and K+30 the outline indents.
constexpr int kShiftedColourToken = 13;
constexpr int kOutlineIndentsToken = 30;

// The text of a fixed field: up to its first NUL.
std::string FixedText(std::string_view bytes) { return std::string(bytes.substr(0, bytes.find('\0'))); }

View7Column ReadColumn(CArchive& archive) {
  View7Column column;
  column.fieldAndTitle = ReadView7NarrowText(archive);
  column.heading1 = archive.ReadString();
  column.heading2 = archive.ReadString();
  column.alignment = archive.ReadUInt8();
  column.width = archive.ReadInt32();
  column.visible = archive.ReadUInt8();
  for (std::uint8_t& value : column.small) value = archive.ReadUInt8();
  column.value5 = archive.ReadInt32();
  return column;
}

// Fills the filter from a fixed run of ten slots, whether used or not, followed by the two option
// bytes.
void ReadFilter(CArchive& archive, View7Filter& filter) {
  archive.ReadString();  // the filter's name
  filter.description = FixedText(archive.ReadBytes(kFixedTextLength));
  for (int slot = 0; slot < kFilterSlots; ++slot) {
    const std::string bytes = archive.ReadBytes(kFilterSlotLength);
    // The slot's 69 bytes are already consumed, so skipping it keeps the position right. Used
    // slots close up: with only slots 0 and 3 filled, they become criteria 0 and 1.
    if (bytes[0] == '\0') continue;
    View7Criterion criterion;
    criterion.logic = static_cast<std::uint8_t>(bytes[0]);
    criterion.field = static_cast<std::uint8_t>(bytes[1]);
    criterion.position = static_cast<std::uint8_t>(bytes[2]);
    criterion.test = static_cast<std::uint8_t>(bytes[3]);
    criterion.selection = FixedText(std::string_view(bytes).substr(4));
    filter.criteria.push_back(std::move(criterion));
  }
  filter.showParentTasks = archive.ReadUInt8();
  filter.caseSensitive = archive.ReadUInt8();
}

void ReadSort(CArchive& archive, View7Sort& sort) {
  archive.ReadString();  // the sort's stored name
  sort.name = FixedText(archive.ReadBytes(kFixedTextLength));
  for (int slot = 0; slot < kSortSlots; ++slot) {
    const std::string bytes = archive.ReadBytes(4);
    // The direction letter, not the field id, decides whether a slot is used, so a key on field 0
    // is kept as long as it has a direction.
    if (bytes[1] == '\0') continue;
    sort.keys.push_back({static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                         static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3])});
  }
  sort.keepSummaryStructure = archive.ReadUInt8();
  sort.caseSensitive = archive.ReadUInt8();
}

bool IsColourCode(std::uint8_t code) { return code <= kHighestColourCode; }
// One wider than the plain range: 16 is valid here and stands for colour 15.
bool IsShiftedColourCode(std::int64_t code) { return code >= 0 && code <= kHighestColourCode + 1; }

// The first check the block's parts break, or nothing.
std::string CheckBlock(const View7Block& block) {
  // Both counts are bytes but add up as int, so 200 and 100 give 300 and are refused instead of
  // wrapping round to 44.
  if (block.leftColumns + block.rightColumns > kView7ColumnCapacity) return "more than 100 columns";
  if (block.sheetColumns.size() > static_cast<std::size_t>(kView7SheetColumnCapacity))
    return "more columns than a resource sheet holds";
  for (const auto& style : block.defaultStyles)
    if (!IsColourCode(style[2]) || !IsColourCode(style[3])) return "a default style's colour code";
  // Bytes 11 to 15 hold shifted codes and may be 16; byte 16, tested after them, is a plain code
  // and ends at 15.
  for (std::size_t tier = 11; tier < 16; ++tier)
    if (!IsShiftedColourCode(static_cast<std::uint8_t>(block.timescale[tier]))) return "a tier's colour code";
  if (!IsColourCode(static_cast<std::uint8_t>(block.timescale[16]))) return "a tier's colour code";
  // The colour code is the last byte of each four-byte entry, so the offsets run 3, 7 and on to
  // 23, the final byte of the part.
  for (std::size_t entry = 0; entry < 6; ++entry)
    if (!IsColourCode(static_cast<std::uint8_t>(block.graphStyles[entry * 4 + 3]))) return "a graph style's colour code";
  for (std::size_t entry = 43; entry < 68; ++entry)
    if (!IsColourCode(static_cast<std::uint8_t>(block.pert[entry]))) return "a box style's colour code";
  // As an unsigned number a negative value becomes very large, so the single comparison below
  // refuses both ends of the range.
  const auto pertColour = static_cast<std::uint32_t>(View7Int32(block.pert, 82));
  if (pertColour > kHighestColourCode) return "the network's colour code";
  const View7Settings tokens(block.settings);
  // The lookup may come before the Empty test because At gives an empty text for an index out of
  // range. With "2" in token 0, First is 3 and this reads token 16.
  const std::string& shifted = tokens.At(tokens.First() + kShiftedColourToken);
  if (!tokens.Empty() && !shifted.empty() && !IsShiftedColourCode(ParseIntegerPrefix(shifted)))
    return "a bar style's colour code";
  const std::string& indents = tokens.At(tokens.First() + kOutlineIndentsToken);
  if (!tokens.Empty() && !indents.empty() && indents.size() < kOutlineIndentsLength)
    return "a short outline indents text";
  // KindOfLetter takes any letter but g, s and p for a bar chart, so an unknown kind has to be
  // caught here.
  if (block.kind != 'b' && block.kind != 'g' && block.kind != 's' && block.kind != 'p') return "an unknown view kind";
  return {};
}

// Blue sits in the high byte and red in the low one: code 1, blue, is 0x800000 and code 4, red, is
// 0x000080.
constexpr std::array<std::uint32_t, 16> kPalette = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

}  // namespace

// Bytes missing past the end count as zero. Each byte is made unsigned before it is shifted, since
// a sign-extended one would overwrite the bits above it; four bytes of 0xFF still give -1.
std::int32_t View7Int32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t n = 0; n < 4 && at + n < bytes.size(); ++n)
    value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + n])) << (8 * n);
  return static_cast<std::int32_t>(value);
}

std::uint32_t View7Colour(int code) {
  return code >= 0 && code < static_cast<int>(kPalette.size()) ? kPalette[static_cast<std::size_t>(code)] : 0;
}

// Code 1 is black like code 0, and code 16 reaches the last palette entry, white.
std::uint32_t View7ShiftedColour(int code) { return code <= 0 ? 0 : View7Colour(code - 1); }

View7Settings::View7Settings(const std::string& settings) {
  // An empty text must give no tokens at all, as Empty relies on it; the split below would leave
  // one empty token.
  if (settings.empty()) return;
  std::size_t begin = 0;
  // Empty tokens are kept because the others are found by number: "2#a##b" gives "2", "a", an
  // empty token and "b".
  for (std::size_t hit; (hit = settings.find('#', begin)) != std::string::npos; begin = hit + 1)
    tokens_.push_back(settings.substr(begin, hit - begin));
  tokens_.push_back(settings.substr(begin));
}

// The reference points into this object or to the static empty text, so it must not be kept longer
// than the View7Settings it came from.
const std::string& View7Settings::At(int index) const {
  static const std::string kNone;
  return index >= 0 && index < Count() ? tokens_[static_cast<std::size_t>(index)] : kNone;
}

int View7Settings::Int(int index) const { return ParseIntPrefix(At(index)); }

int View7Settings::BarFontNumberCount() const {
  constexpr int kShortFullCount = 157;
  return Count() == kShortFullCount ? 11 : 12;
}

// With twelve font numbers this is K + 84 + 12 + 43, or K+139; in the 157-token form it is K+138.
int View7Settings::NetworkSummaryColour() const {
  // 33 and then 10 ignored tokens follow the font numbers.
  return BarFontNumbers() + BarFontNumberCount() + 33 + 10;
}

// The length prefix grows as needed: a byte below 255 is the length itself, while 255 followed by
// the 16-bit value 300 means 300 characters. The 16-bit value 0xFFFE instead marks two-byte
// characters and is followed by a fresh length, and 0xFFFF passes on to a 32-bit one.
std::string ReadView7NarrowText(CArchive& archive) {
  std::uint64_t length = archive.ReadUInt8();
  bool wide = false;
  if (length == 0xFF) {
    length = archive.ReadUInt16();
    if (length == 0xFFFE) {
      wide = true;
      length = archive.ReadUInt8();
      if (length == 0xFF) length = archive.ReadUInt16();
    }
    if (length == 0xFFFF) length = archive.ReadUInt32();
  }
  // Counted in 64 bits, so doubling a 32-bit length cannot wrap and slip past the check against
  // the remaining data.
  const std::uint64_t bytes = wide ? length * 2 : length;
  if (bytes > archive.Remaining())
    throw CArchiveException(CArchiveException::endOfFile, archive.GetFileName(), "a text longer than the data left");
  std::string text = archive.ReadBytes(static_cast<std::size_t>(bytes));
  if (!wide) return text;
  // Kept as 8-bit codes: each character's low byte.
  std::string narrow;
  for (std::size_t at = 0; at < text.size(); at += 2) narrow += text[at];
  return narrow;
}


View7Refusal ReadView7Block(CArchive& archive, View7Block& block) {
  block.settings = archive.ReadString();
  const std::int32_t titles = archive.ReadInt32();
  // A negative count reads no entries and is only noted here; the refusal waits until the rest has
  // been read.
  bool negativeCount = titles < 0;
  for (std::int32_t title = 0; title < titles; ++title) block.titles.push_back(archive.ReadString());
  archive.ReadStringArray();
  archive.ReadStringArray();
  archive.ReadInt32();
  archive.ReadString();
  archive.Skip(11 * 2);
  archive.ReadInt32();
  archive.ReadString();
  archive.Skip(1 + 60 + 60);
  block.planValue = archive.ReadInt32();
  ReadFilter(archive, block.filter);
  ReadSort(archive, block.sort);
  archive.ReadString();
  archive.Skip(33 * 3);
  for (auto& style : block.defaultStyles)
    for (std::uint8_t& value : style) value = archive.ReadUInt8();
  for (std::uint8_t& value : block.barStyleBytes) value = archive.ReadUInt8();
  block.barStyleText = archive.ReadString();
  block.leftColumns = archive.ReadUInt8();
  block.rightColumns = archive.ReadUInt8();
  // Every counted column is read, up to 510 of them, before CheckBlock compares the total with the
  // capacity.
  for (int column = 0; column < block.leftColumns + block.rightColumns; ++column)
    block.columns.push_back(ReadColumn(archive));
  block.barStyleValue = archive.ReadUInt8();
  block.columnValue = archive.ReadUInt8();
  for (std::int32_t& width : block.splitterWidths) width = archive.ReadInt32();
  block.graphWidth = archive.ReadInt32();
  block.sheetWidth = archive.ReadInt32();
  // The timescale, graph style and network parts stay raw bytes, and their values are picked out
  // by offset, so these lengths must cover the highest offset used.
  block.timescale = archive.ReadBytes(kTimescaleLength);
  // The resource views: styles, then the graph's and sheet's own values and
  // texts, then the sheet's columns.
  block.graphStyles = archive.ReadBytes(kGraphStylesLength);
  for (std::uint8_t& code : block.graphCodes) code = archive.ReadUInt8();
  for (float& end : block.graphScale) end = archive.ReadFloat();
  for (std::int32_t& value : block.graphValues) value = archive.ReadInt32();
  block.graphScaleUnit = archive.ReadFloat();
  block.graphText = archive.ReadString();
  for (std::int32_t& series : block.graphSeries) series = archive.ReadInt32();
  block.graphCalculation = archive.ReadUInt8();
  for (std::uint8_t& code : block.graphAccumulation) code = archive.ReadUInt8();
  block.sheetText = archive.ReadString();
  const std::int32_t sheetColumns = archive.ReadInt32();
  negativeCount = negativeCount || sheetColumns < 0;
  // More columns than a sheet holds are refused; their bytes are still read
  // unless the count is beyond reason.
  for (std::int32_t column = 0; column < sheetColumns && column <= kView7SheetColumnCapacity; ++column)
    block.sheetColumns.push_back(ReadColumn(archive));
  block.pert = archive.ReadBytes(kPertLength);
  block.kind = static_cast<char>(archive.ReadUInt8());
  for (std::int32_t& value : block.barStyleValues) value = archive.ReadInt32();
  archive.Skip(4 + 4 + 32 + 1 + 1 + 4);
  for (std::int32_t& value : block.sheetValues) value = archive.ReadInt32();
  const std::int32_t items = archive.ReadInt32();
  // No item is shorter than a byte: a larger count is a damaged block.
  if (items < 0 || static_cast<std::size_t>(items) > archive.Remaining())
    throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(), "a free-text count out of range");
  for (std::int32_t item = 0; item < items; ++item) block.freeText.emplace_back().Serialize(archive, true);
  block.ignoreFilter = archive.ReadInt32();
  archive.Skip(56 + 44);
  View7Refusal refusal;
  // A negative count takes precedence over whatever CheckBlock would report. An empty reason means
  // the block is accepted.
  refusal.reason = negativeCount ? "a negative count" : CheckBlock(block);
  return refusal;
}

void ApplyView7Filter(CFilter& filter, const View7Filter& stored, CTaskFields& fields) {
  filter.ClearCriteria();
  filter.SetDescription(stored.description);
  for (const View7Criterion& criterion : stored.criteria) {
    const int slot = filter.AppendCriterion();
    // When no further slot is given, the remaining criteria are dropped, but the two options after
    // the loop are still set.
    if (slot < 0) break;
    FilterCriterion& added = filter.GetCriterion(slot);
    added.Logic = criterion.logic == 'o' ? 1 : 0;
    added.FieldName.SetField(fields, criterion.field);
    added.Position = criterion.position;
    added.Test = criterion.test;
    added.Selection = criterion.selection;
  }
  filter.SetShowParentTasks(stored.showParentTasks != 0);
  filter.SetCaseSensitive(stored.caseSensitive != 0);
}

// Keys are added in stored order after the old ones are cleared, and a full key list ends the loop
// just as in ApplyView7Filter.
void ApplyView7Sort(CSortSpec& sort, const View7Sort& stored, CTaskFields& fields) {
  sort.ClearKeys();
  sort.SetName(stored.name);
  for (const View7SortKey& key : stored.keys) {
    const int slot = sort.AddKey();
    if (slot < 0) break;
    CSortKey& added = sort.GetKey(slot);
    added.Field.SetField(fields, key.field);
    added.Descending = key.direction != 'n';
    // The two option bytes of a stored key are its position and length.
    added.Position = key.option1;
    added.Length = key.option2;
  }
  sort.SetKeepSummaryStructure(stored.keepSummaryStructure != 0);
  sort.SetCaseSensitive(stored.caseSensitive != 0);
}

}  // namespace quel
