/*
 * Lays typed keys side by side in fixed-width byte records and orders those records with a
 * byte-wise radix sort. AddColumn gives each column its place, Allocate fixes the layout and
 * clears the records, and the Put methods ask NextSlot where the column's next value goes. Sort
 * then inverts the descending columns in the records themselves and leaves the reordered tags for
 * GetSortedTag. The calls must come in that order, since columns cannot be added after Allocate
 * and values find no record before it.
 */
#include "model/sorting/record_sorter.h"

#include <array>
#include <bit>
#include <cstring>

#include "core/text.h"

namespace quel {

// A text of length 5 takes 10 bytes. A zero-width column still keeps its column number, so the
// numbers of later columns do not shift.
int CRecordSorter::ColumnWidth(int type, int length) {
  switch (type) {
    case CRecordSorter::kColumnInt: return 4;
    case CRecordSorter::kColumnDouble:
    case CRecordSorter::kColumnDouble8: return 8;
    case CRecordSorter::kColumnText: return length > 0 ? 2 * length : 0;
    default: return 0;
  }
}

namespace {

// Fills from the last byte backwards, so the most significant byte lands in out[0]: 0x0102 in 4
// bytes becomes 00 00 01 02. The sort treats the first byte as the weightiest, so this order is
// essential.
void PutBigEndian(std::uint8_t* out, std::uint64_t bits, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) {
    out[i] = static_cast<std::uint8_t>(bits & 0xFF);
    bits >>= 8;
  }
}

}  // namespace

void CRecordSorter::AddColumn(int type, bool descending, int length) {
  if (allocated_ || static_cast<int>(columns_.size()) >= kMaxColumns) return;
  Column column;
  column.type = type;
  column.descending = descending;
  // The width so far is the new column's offset: an integer and then a text of 3 characters get
  // offsets 0 and 4, in records of 10 bytes.
  column.offset = recordWidth_;
  column.width = ColumnWidth(type, length);
  columns_.push_back(column);
  recordWidth_ += column.width;
}

void CRecordSorter::Allocate(int n) {
  if (allocated_) return;
  allocated_ = true;
  recordCount_ = n > 0 ? n : 0;
  const auto count = static_cast<std::size_t>(recordCount_);
  // The zero bytes also serve as text padding, which places "ab" before "abc" in an ascending
  // column.
  records_.assign(count * static_cast<std::size_t>(recordWidth_), std::uint8_t{0});
  tags_.resize(count);
  for (int i = 0; i < recordCount_; ++i) tags_[static_cast<std::size_t>(i)] = i;
}

void CRecordSorter::SetTag(int record, int tag) {
  if (record >= 0 && record < recordCount_) tags_[static_cast<std::size_t>(record)] = tag;
}

std::uint8_t* CRecordSorter::NextSlot(int column, int type, int otherType) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return nullptr;
  Column& c = columns_[static_cast<std::size_t>(column)];
  // A refused value leaves the fill counter alone, so the next accepted value still goes to the
  // record that was due.
  if ((c.type != type && c.type != otherType) || c.fill >= recordCount_) return nullptr;
  const std::size_t at = static_cast<std::size_t>(c.fill) * static_cast<std::size_t>(recordWidth_) +
                         static_cast<std::size_t>(c.offset);
  ++c.fill;
  return records_.data() + at;
}

void CRecordSorter::EncodeInt(std::int32_t value, std::uint8_t* slot) {
  // Flipping the sign bit maps the signed range onto the unsigned one in
  // order: INT_MIN becomes 0 and INT_MAX the largest.
  PutBigEndian(slot, std::bit_cast<std::uint32_t>(value) ^ 0x80000000u, 4);
}

void CRecordSorter::EncodeDouble(double value, std::uint8_t* slot) {
  // Negative values are inverted whole (larger magnitude sorts first);
  // positive ones get the sign bit so they follow every negative one.
  auto bits = std::bit_cast<std::uint64_t>(value);
  // -1.0 (0xBFF0...) becomes 0x400F... and 1.0 (0x3FF0...) becomes 0xBFF0..., so the order holds.
  // Negative zero lands just before positive zero.
  bits = (bits & 0x8000000000000000ull) != 0 ? ~bits : bits | 0x8000000000000000ull;
  PutBigEndian(slot, bits, 8);
}

// Both `start` and `units` count UTF-16 units, so a character beyond U+FFFF counts as two and can
// be split at either end. A text that ends before `start` stores nothing and still counts as
// fitting.
bool CRecordSorter::EncodeText(std::string_view text, std::uint8_t* slot, int units, int start, bool caseSensitive) {
  const int skip = start > 1 ? start - 1 : 0;
  int unit = 0;  // UTF-16 units of the text read so far
  int stored = 0;
  bool cut = false;
  const auto put = [&](char16_t u) {
    if (unit++ < skip) return;
    if (stored >= units) {
      cut = true;
      return;
    }
    // High byte first, so units compare by their value.
    slot[2 * stored] = static_cast<std::uint8_t>(u >> 8);
    slot[2 * stored + 1] = static_cast<std::uint8_t>(u & 0xFF);
    ++stored;
  };
  for (std::size_t pos = 0; pos < text.size() && !cut;) {
    std::size_t length = 1;
    char32_t c = DecodeUtf8At(text, pos, &length);
    // Moving on by at least one byte keeps the loop finite even if the decoder reports a length of
    // 0.
    pos += length > 0 ? length : 1;
    if (!caseSensitive) c = ToLowerChar(c);
    if (c >= 0x10000) {
      const char32_t v = c - 0x10000;
      // U+1F600 gives v = 0xF600 and the units D83D and DE00. Such pairs therefore sort before
      // characters from U+E000 to U+FFFF.
      put(static_cast<char16_t>(0xD800 + (v >> 10)));
      put(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      put(static_cast<char16_t>(c));
    }
  }
  return !cut;
}

void CRecordSorter::PutInt(std::int32_t value, int column) {
  std::uint8_t* slot = NextSlot(column, kColumnInt, kColumnInt);
  if (slot != nullptr) EncodeInt(value, slot);
}

void CRecordSorter::PutDouble(double value, int column) {
  std::uint8_t* slot = NextSlot(column, kColumnDouble, kColumnDouble8);
  if (slot != nullptr) EncodeDouble(value, slot);
}

void CRecordSorter::PutString(std::string_view text, int column, int start, bool caseSensitive) {
  std::uint8_t* slot = NextSlot(column, kColumnText, kColumnText);
  if (slot != nullptr) EncodeText(text, slot, columns_[static_cast<std::size_t>(column)].width / 2, start, caseSensitive);
}

void CRecordSorter::Sort() {
  const auto count = static_cast<std::size_t>(recordCount_);
  if (count == 0) return;
  if (recordWidth_ == 0) {
    sortedTags_ = tags_;
    return;
  }
  const auto width = static_cast<std::size_t>(recordWidth_);
  // Descending columns are inverted so that they sort in reverse.
  std::vector<std::uint8_t> mask(width, std::uint8_t{0});
  bool anyDescending = false;
  for (const Column& c : columns_) {
    if (!c.descending || c.width == 0) continue;
    anyDescending = true;
    // The padding of short texts is inverted too, so in a descending column "abc" comes before
    // "ab".
    std::memset(mask.data() + c.offset, 0xFF, static_cast<std::size_t>(c.width));
  }
  if (anyDescending) {
    for (std::size_t r = 0; r < count; ++r) {
      std::uint8_t* record = records_.data() + r * width;
      for (std::size_t b = 0; b < width; ++b) record[b] ^= mask[b];
    }
  }
  // Least significant byte first: one stable counting pass per byte.
  std::vector<int> order(count);
  std::vector<int> next(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<int>(i);
  std::array<std::size_t, 256> buckets{};
  const std::uint8_t* data = records_.data();
  for (std::size_t b = width; b-- > 0;) {
    buckets.fill(0);
    for (std::size_t i = 0; i < count; ++i) ++buckets[data[i * width + b]];
    // A byte that is the same in every record changes nothing.
    if (buckets[data[b]] == count) continue;
    // Turns counts into start positions: counts 2, 0, 3 become 0, 2, 2.
    std::size_t sum = 0;
    for (std::size_t& bucket : buckets) {
      const std::size_t n = bucket;
      bucket = sum;
      sum += n;
    }
    // Reading records in their current order keeps ties as the passes over less significant bytes
    // left them; without that the earlier passes would be lost.
    for (std::size_t i = 0; i < count; ++i) {
      const int r = order[i];
      next[buckets[data[static_cast<std::size_t>(r) * width + b]]++] = r;
    }
    order.swap(next);
  }
  sortedTags_.resize(count);
  for (std::size_t i = 0; i < count; ++i) sortedTags_[i] = tags_[static_cast<std::size_t>(order[i])];
}

int CRecordSorter::GetSortedTag(int position) const {
  if (position < 0 || static_cast<std::size_t>(position) >= sortedTags_.size()) return -1;
  return sortedTags_[static_cast<std::size_t>(position)];
}

const std::uint8_t* CRecordSorter::GetRecord(int record) const {
  if (record < 0 || record >= recordCount_ || recordWidth_ == 0) return nullptr;
  return records_.data() + static_cast<std::size_t>(record) * static_cast<std::size_t>(recordWidth_);
}

}  // namespace quel
