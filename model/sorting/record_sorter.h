#pragma once
// Orders items by several typed keys at once. Each item becomes one
// fixed-width record whose bytes compare in the wanted order (integers,
// reals and texts encoded so that byte order is key order); a stable
// byte-wise radix sort then orders the records, and the caller reads back
// the items' tags in sorted order. Time grows with records x record width,
// whatever the keys hold; nothing is compared record against record.
//
// Values are put column by column: the i-th value put into a column belongs
// to record i. A sorter is filled and sorted once.
#include <cstdint>
#include <string_view>
#include <vector>

namespace quel {

class CRecordSorter {
 public:
  static constexpr int kMaxColumns = 100;
  // Column types.
  static constexpr int kColumnInt = 1;
  static constexpr int kColumnDouble = 2;
  static constexpr int kColumnText = 3;
  static constexpr int kColumnDouble8 = 4;

  CRecordSorter() = default;
  CRecordSorter(const CRecordSorter&) = delete;
  CRecordSorter& operator=(const CRecordSorter&) = delete;

  // Appends a column (length: characters, for text columns). A column of
  // another type takes no bytes; columns beyond kMaxColumns, or added after
  // Allocate, are ignored.
  void AddColumn(int type, bool descending, int length = 0);
  // n zero-filled records tagged 0 to n - 1; the layout is then fixed.
  void Allocate(int n);
  void SetTag(int record, int tag);

  // Store a key into the column's next record. A value for a column of
  // another type, or beyond the last record, is ignored.
  void PutInt(std::int32_t value, int column);
  void PutDouble(double value, int column);
  // The text (UTF-8) from character `start` (counted from 1; 0 also means
  // the first), lower-cased unless caseSensitive, cut to the column width.
  void PutString(std::string_view text, int column, int start, bool caseSensitive);

  // The encodings the Put functions store, into a column's bytes: integers
  // in 4 bytes, reals in 8, texts in 2 bytes a UTF-16 unit up to `units`
  // units (the rest left as it is). EncodeText answers whether the whole
  // text from `start` fitted.
  static void EncodeInt(std::int32_t value, std::uint8_t* slot);
  static void EncodeDouble(double value, std::uint8_t* slot);
  static bool EncodeText(std::string_view text, std::uint8_t* slot, int units, int start, bool caseSensitive);
  // Bytes a column of the type takes (length: characters, for texts).
  static int ColumnWidth(int type, int length);

  void Sort();
  // The tag of the record at a sorted position; -1 outside the records.
  int GetSortedTag(int position) const;

  int GetRecordCount() const { return recordCount_; }
  int GetRecordWidth() const { return recordWidth_; }
  int GetColumnCount() const { return static_cast<int>(columns_.size()); }
  // The bytes of one record (for checks of the encodings).
  const std::uint8_t* GetRecord(int record) const;

 private:
  struct Column {
    int type = 0;
    bool descending = false;
    int offset = 0;
    int width = 0;
    int fill = 0;
  };
  // The bytes of the column's next record, advancing its fill counter; null
  // when the column is not of the type or is full.
  std::uint8_t* NextSlot(int column, int type, int otherType);

  std::vector<Column> columns_;
  std::vector<std::uint8_t> records_;
  std::vector<int> tags_;
  std::vector<int> sortedTags_;
  int recordCount_ = 0;
  int recordWidth_ = 0;
  bool allocated_ = false;
};

}  // namespace quel
