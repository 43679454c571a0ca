#pragma once
// Reading an XER file: the tab-separated text export of the enterprise
// planner. One header line ("ERMHDR" and its fields), then tables, each a
// "%T" line with the table's name, a "%F" line naming its columns and "%R"
// record lines, and a "%E" end line. Readers find a table by its number,
// read its field names once and then its records one by one, taking the
// values they need by field name; values are decoded from the import code
// page when taken.
//
// The file stays open and is read in blocks through one reused buffer, so
// memory does not grow with the file; a line longer than the buffer widens
// it. One pass over the file remembers where each table starts, so a seek
// costs one file seek however often the readers ask. A file cut short
// while it is read just ends early.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/text/text_trim.h"

namespace quel {

// Tables the readers ask for, by number.
inline constexpr int kXerTableProjWbs = 1;
inline constexpr int kXerTableProject = 2;
inline constexpr int kXerTableRsrc = 3;
inline constexpr int kXerTableRsrcRate = 4;
inline constexpr int kXerTableRoles = 5;
inline constexpr int kXerTableRoleRate = 6;
inline constexpr int kXerTableTaskRsrc = 7;
inline constexpr int kXerTableTask = 8;
inline constexpr int kXerTableActvType = 9;
inline constexpr int kXerTableActvCode = 10;
inline constexpr int kXerTableTaskActv = 11;
inline constexpr int kXerTableTaskPred = 12;
inline constexpr int kXerTableCalendar = 13;
inline constexpr int kXerTableUdfType = 14;
inline constexpr int kXerTableUdfValue = 15;
inline constexpr int kXerTableSchedOptions = 16;
inline constexpr int kXerTableProjRisk = 17;
inline constexpr int kXerTableProjCost = 18;

// The name of table 1-18 ("PROJWBS" ... "PROJCOST"); empty for any other.
std::string_view XerTableName(int number);

// Splits a record line into its values: tabs outside double quotes end a
// value, the first value (the line's marker) is dropped. A value followed by
// a tab that begins with a double quote loses its enclosing quotes and has
// its doubled quotes made single; the value after the last tab is kept as it
// stands. At most `maxValues` values are given; true when the line holds
// more than that (anything past them but tabs and blanks).
bool SplitXerRecordLine(std::string_view line, std::size_t maxValues, std::vector<std::string>& values);
// The same without a copy per value: each value is a view into the line,
// except that a quoted value holding doubled quotes is written into
// `unquoted` at its own place and viewed there. `unquoted` only grows, so a
// view stays valid until a later line writes to the same place.
bool SplitXerRecordLine(std::string_view line, std::size_t maxValues, std::vector<std::string_view>& values,
                        std::deque<std::string>& unquoted);

// The value without the blanks TrimView takes from its ends. Most values
// have none, which their first and last bytes tell without a search.
inline std::string_view TrimXerValue(std::string_view text) {
  if (!text.empty() && static_cast<unsigned char>(text.front()) > ' ' && static_cast<unsigned char>(text.back()) > ' ')
    return text;
  return TrimView(text);
}

// An integer read from the leading decimal digits (an optional sign first);
// 0 when there are none. Too many digits saturate.
int XerIdentifier(std::string_view text);
// A decimal number written with a point, as the file always writes them
// (blanks around it ignored); 0 for an empty text, a text that is no
// number and one that is not finite.
double XerNumber(std::string_view text);
// The same, strictly: true only when the whole text (blanks around it
// ignored) is one finite number.
bool ReadXerNumber(std::string_view text, double& value);

class XerTableAccess {
 public:
  // A column of the current table, found once by name after its field
  // names are read, so that a row's value is taken without asking by name.
  // Valid until the next seek; a name the table lacks reads empty.
  class Field {
   public:
    Field() = default;

   private:
    friend class XerTableAccess;
    explicit Field(std::size_t slot) : slot_(slot) {}
    std::size_t slot_ = static_cast<std::size_t>(-1);
  };
  // A short record line (fewer values than field names) goes to the sink
  // with the table's name and the line's number (1-based).
  using ShortRecordSink = std::function<void(std::string_view table, int line)>;
  // A record line holding more values than field names, the same way.
  using LongRecordSink = ShortRecordSink;

  explicit XerTableAccess(std::filesystem::path path);

  const std::filesystem::path& GetPath() const { return path_; }
  // Code page in which values are decoded; 0 is the system's narrow one.
  void SetCodePage(int codePage);
  int GetCodePage() const { return codePage_; }
  void SetShortRecordSink(ShortRecordSink sink) { shortRecordSink_ = std::move(sink); }
  void SetLongRecordSink(LongRecordSink sink) { longRecordSink_ = std::move(sink); }
  // A line inside a table that is neither a row ("%R") nor a table's or the
  // end line goes to the sink and is passed over; the table reads on.
  void SetUnmarkedLineSink(ShortRecordSink sink) { unmarkedLineSink_ = std::move(sink); }

  // Opens the file when that was not done yet; false when it cannot be opened.
  bool Open();
  bool IsOpen() const { return open_; }

  // The first line (a UTF-8 byte-order mark before it skipped), also split
  // at every tab into the header fields; empty when the file cannot be read.
  std::string ReadXERHeader();
  const std::vector<std::string>& GetHeaderFields() const { return headerFields_; }
  // The version field: the first line from position 7 up to the next tab
  // (or the line's end).
  std::string GetHeaderVersion() const;
  // True when some line of the file begins with "%E".
  bool HasEndLine();

  // Empties the field names and the current record and positions the file
  // after the first "%T" line naming table 1-18 (the name trimmed, case
  // counts); false when the number names no table or the file has none.
  bool SeekXERTable(int number);
  // The number of lines the current table holds after its "%T" line (its
  // field names and rows, up to the next table's line or the end line); 0
  // when no table is current. A reader may make room for its rows by it.
  int CurrentTableLineCount() const { return currentTableLines_; }
  // Appends the names of the next line (its first token dropped).
  void ReadXERFieldNames();
  // Reads the next line into the current record: true for a "%R" line,
  // false for any other line and at the end of the file. Names the line has
  // no value for keep the previous record's values.
  bool ReadXERRecord();
  // The value of the field in the current record, decoded; empty when the
  // record has no such field or the value does not decode. Always true.
  bool GetXERValue(std::string_view name, std::string& value) const;
  std::string GetXERValue(std::string_view name) const;
  // The same decoded value without a copy when decoding changes nothing;
  // valid until the next record is read.
  std::string_view GetXERText(std::string_view name) const;
  // The value as it stands in the file; valid until the next record is read.
  std::string_view GetRawXERValue(std::string_view name) const {
    const std::size_t slot = SlotOf(name);
    return slot == kNoSlot ? std::string_view() : values_[slot];
  }
  // The column of a name in the current table's field names.
  Field FindXERField(std::string_view name) const;
  // The same readings by a column found before.
  std::string_view GetRawXERValue(Field field) const {
    return field.slot_ < values_.size() ? values_[field.slot_] : std::string_view();
  }
  std::string_view GetXERText(Field field) const {
    if (field.slot_ >= values_.size()) return {};
    if (asciiKept_ && recordAscii_) return values_[field.slot_];
    return TextOfSlot(field.slot_);
  }
  std::string GetXERValue(Field field) const { return std::string(GetXERText(field)); }
  // Empties the current record (readers that want no carried values).
  void ClearXERRecord();

  // Calls `take` with the raw value of the named column in every record of
  // the table, each line split only as far as that column; afterwards no
  // table is current. False when there is no such table or column.
  bool ForEachColumnValue(int table, std::string_view name, const std::function<void(std::string_view)>& take);

  const std::vector<std::string>& GetFieldNames() const { return fieldNames_; }
  // The table last sought and the number of the line last read (1-based).
  const std::string& GetCurrentTable() const { return currentTable_; }
  int GetCurrentLine() const { return line_; }

 private:
  struct TableStart {
    std::size_t offset = 0;  // after the "%T" line
    int line = 0;            // number of the "%T" line
    int lines = 0;           // lines after it up to the next table or the end line
  };

  // The next line without its line end, valid until the next read or seek.
  bool ReadLine(std::string_view& line);
  // The table's next row line, unmarked lines passed over (told to their
  // sink when `tellUnmarked`); false at the table's end.
  bool ReadRowLine(std::string_view& line, bool tellUnmarked);
  // Moves the read position to a file offset, or past the last line.
  void SeekTo(std::size_t offset);
  void SeekToEnd();
  std::size_t Position() const { return bufferOffset_ + next_; }
  // Keeps the unread bytes and appends more; false at the end of the file.
  bool FillBuffer();
  // Copies the current record's values that still lie in the read buffer
  // out of it, before its bytes move or are read over.
  void KeepRecordValues();
  void IndexTables();
  // Splits a record line that quotes nothing into the current record; the
  // number of values it gave and whether it held more than the names. False,
  // with the record partly filled, when the line holds a double quote that
  // may matter.
  bool SplitPlainRecordLine(std::string_view line, std::size_t& count, bool& longer);

  std::filesystem::path path_;
  int codePage_ = 0;
  // Whether the code page reads every ASCII byte as itself, so that a plain
  // ASCII value needs no decoding.
  bool asciiKept_ = true;
  ShortRecordSink shortRecordSink_;
  LongRecordSink longRecordSink_;
  ShortRecordSink unmarkedLineSink_;

  bool open_ = false;
  std::filebuf file_;
  bool fileEnded_ = false;
  // Bytes of the file from `bufferOffset_`; the read position is `next_`
  // within them, `filled_` of them are valid.
  std::vector<char> buffer_;
  std::size_t bufferOffset_ = 0;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  std::size_t bodyStart_ = 0;  // after a byte-order mark
  int line_ = 0;

  bool indexed_ = false;
  bool hasEndLine_ = false;
  std::unordered_map<std::string, TableStart> tables_;

  std::vector<std::string> headerFields_;
  std::string headerLine_;

  std::string currentTable_;
  int currentTableLines_ = 0;
  std::vector<std::string> fieldNames_;
  // The current record: one value per distinct field name (a name that
  // stands twice shares its slot, the later column winning), columns mapped
  // to their slots once per table. A value is a view into the read buffer,
  // into the unquoted text of its column or, once the buffer moved under
  // it, into its slot's kept copy.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> slotOfName_;
  // The slots of the names asked for lately, in the order first asked,
  // so that a name asked for in every row is not hashed in every row;
  // forgotten with the field names.
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
  struct KnownName {
    const char* data = nullptr;
    std::string name;
    std::size_t slot = kNoSlot;
  };
  mutable std::array<KnownName, 64> knownNames_;
  mutable std::size_t knownCount_ = 0;
  // Where the current row's next name is looked for first.
  mutable std::size_t nextKnown_ = 0;
  // The name's slot in the current record; kNoSlot when the table has none.
  std::size_t SlotOf(std::string_view name) const {
    // Readers ask by the same literals in the same order row after row: the
    // name is looked for first where the order of the last row goes on, then
    // among all names asked for lately (the order goes on from there); a
    // name's address finds it, its text confirms it.
    if (nextKnown_ < knownCount_) {
      const KnownName& known = knownNames_[nextKnown_];
      if (known.data == name.data() && SameXerName(known.name, name)) {
        ++nextKnown_;
        return known.slot;
      }
    }
    return SlotOfAskedName(name);
  }
  std::size_t SlotOfAskedName(std::string_view name) const;
  // The decoded value of a slot of the current record.
  std::string_view TextOfSlot(std::size_t slot) const;
  // Field names are short: compared eight bytes at a time in place.
  static bool SameXerName(std::string_view known, std::string_view name) {
    if (known.size() != name.size()) return false;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= name.size(); i += sizeof(std::uint64_t)) {
      std::uint64_t a = 0;
      std::uint64_t b = 0;
      std::memcpy(&a, known.data() + i, sizeof a);
      std::memcpy(&b, name.data() + i, sizeof b);
      if (a != b) return false;
    }
    for (; i < name.size(); ++i)
      if (known[i] != name[i]) return false;
    return true;
  }
  void ForgetKnownNames();
  std::vector<std::size_t> slotOfColumn_;
  std::vector<std::string_view> values_;
  std::deque<std::string> keptValues_;
  std::vector<std::string_view> lineValues_;
  std::deque<std::string> unquotedValues_;
  // Decoded values that differ from their bytes, per slot.
  mutable std::deque<std::string> decodedValues_;
  // Every value of the current record is plain ASCII.
  bool recordAscii_ = false;
};

}  // namespace quel
