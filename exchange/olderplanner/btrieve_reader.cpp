/*
 * Rebuilds the records of a Btrieve file from its pages and writes them one after another to a
 * working file. The header is read first and gives the layout, the page size and the record format
 * on which all later offsets rest. The copier then marks the current version of each page, walks
 * the slots of the data pages and, for formats other than fixed length, follows a chain of
 * fragments through further pages. Compressed records are expanded from the collected chain. A
 * record that cannot be rebuilt is left out and the copy goes on with the next slot.
 */
#include "exchange/olderplanner/btrieve_reader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace quel {

namespace {

// Bounds a rebuilt record, which also lets its length fit the 16-bit prefix in the working file.
constexpr std::size_t kRecordLimit = 8192;
constexpr std::size_t kLargestPage = 4096;
// The bytes ReadHeader asks for at once; its furthest field ends at byte 263. It also serves as
// the smallest page size accepted.
constexpr std::size_t kHeaderBytes = 272;
// A compressed record's run stream may be longer than the record it
// expands to only by its count words; beyond this it is damaged.
constexpr std::size_t kStreamLimit = 4 * kRecordLimit;
constexpr std::uint8_t kEndOfFile = 26;
// Fragment numbers are single bytes, so 255 is the one value above this, and it ends a chain.
constexpr std::size_t kLastFragment = 254;

// Low byte first, read bytewise so that the address need not be even: 34 12 gives 0x1234.
std::uint16_t Word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The header's 32-bit counts are stored high word first.
std::uint32_t HighWordFirst(const std::uint8_t* p) {
  // The bytes 01 00 02 00 give 1 * 65536 + 2 = 65538.
  return (static_cast<std::uint32_t>(Word(p)) << 16) | Word(p + 2);
}

// recordLength is the part of a record kept in its slot, physicalLength the distance from one slot
// to the next. The record and page counts are the header's own claims.
struct BtrieveHeader {
  int layout = 0;
  std::size_t pageSize = 0;
  std::size_t recordLength = 0;
  std::size_t physicalLength = 0;
  std::uint32_t records = 0;
  std::uint32_t pages = 0;
  BtrieveFormat format = BtrieveFormat::Fixed;
};

// The order of the tests matters. In layout 2, flags 0x808 with indicator 0 give
// VariableAllocationTables, but 0x809 adds the variable bit and gives CompressedVariable.
// Truncation counts only together with variable length: flags 0x2 alone still mean Fixed.
BtrieveFormat DecideFormat(int layout, std::uint8_t indicator, std::uint16_t flags) {
  const bool variable = indicator != 0 || (flags & 0x1) != 0;
  const bool truncated = indicator == 253 || (flags & 0x2) != 0;
  const bool compressed = (flags & 0x8) != 0;
  const bool allocationTables = (flags & 0x800) != 0;
  if (compressed && variable) return BtrieveFormat::CompressedVariable;
  if (layout == 2 && allocationTables) return BtrieveFormat::VariableAllocationTables;
  if (compressed) return BtrieveFormat::Compressed;
  if (variable && truncated) return BtrieveFormat::VariableTruncated;
  if (variable) return BtrieveFormat::Variable;
  return BtrieveFormat::Fixed;
}

// The whole file in memory (the planner's files are small); every read is
// checked against its end.
class BtrieveImage {
 public:
  explicit BtrieveImage(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  // The size is compared with what is left after the offset, so no sum can overflow: in a file of
  // 1000 bytes, 200 bytes at 900 give null because only 100 remain. The pointer is valid as long
  // as the image lives.
  const std::uint8_t* At(std::uint64_t offset, std::size_t size) const {
    if (offset > bytes_.size() || size > bytes_.size() - offset) return nullptr;
    return bytes_.data() + offset;
  }
  std::uint64_t Size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

std::optional<BtrieveHeader> ReadHeader(const BtrieveImage& file) {
  const std::uint8_t* first = file.At(0, kHeaderBytes);
  if (first == nullptr || Word(first + 2) != 0) return std::nullopt;
  BtrieveHeader header;
  if (Word(first) == 0) {
    header.layout = 1;
  } else if (first[0] == 'F' && first[1] == 'C') {
    header.layout = 2;
  } else {
    return std::nullopt;
  }
  // Layout 1 has this one header; layout 2 may replace it below.
  const std::uint8_t* used = first;
  if (header.layout == 2) {
    // The newer layout keeps two copies; the one used more recently holds.
    const std::uint8_t* second = file.At(Word(first + 8), kHeaderBytes);
    // The counts are compared as signed values, and a tie or an unreadable second copy keeps the
    // first.
    if (second != nullptr &&
        static_cast<std::int16_t>(Word(second + 4)) > static_cast<std::int16_t>(Word(first + 4))) {
      used = second;
    }
  }
  header.pageSize = Word(used + 8);
  // The lower bound also protects later arithmetic: pageSize / 4 - 2 and pageSize - 6 are unsigned
  // and must stay above zero.
  if (header.pageSize < kHeaderBytes || header.pageSize > kLargestPage) return std::nullopt;
  header.recordLength = Word(used + 22);
  header.physicalLength = Word(used + 24);
  header.records = HighWordFirst(used + 26);
  header.pages = HighWordFirst(used + 38);
  header.format = DecideFormat(header.layout, used[56], Word(used + 262));
  return header;
}

// Prints blocks of 64 bytes as four lines: high hex digits, low hex digits, characters and a rule.
// The byte 0x41 shows as 4 above 1 above A, and bytes outside printable ASCII show as an asterisk.
void DumpRecord(const std::vector<std::uint8_t>& record, std::ostream& console) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const char* const kLineEnd = "\n\t  ";
  for (std::size_t block = 0; block < record.size(); block += 64) {
    const std::size_t end = std::min(record.size(), block + 64);
    for (std::size_t i = block; i < end; ++i) console << kDigits[record[i] >> 4];
    console << kLineEnd;
    for (std::size_t i = block; i < end; ++i) console << kDigits[record[i] & 0xF];
    console << kLineEnd;
    for (std::size_t i = block; i < end; ++i) {
      const std::uint8_t byte = record[i];
      console << ((byte >= 0x20 && byte < 0x7F) ? static_cast<char>(byte) : '*');
    }
    console << kLineEnd;
    console << std::string(end - block, '-') << kLineEnd;
  }
}

// Keeps references only, so the image, the header and the console must outlive the copier.
class BtrieveCopier {
 public:
  BtrieveCopier(const BtrieveImage& file, const BtrieveHeader& header, std::ostream& console)
      : file_(file), header_(header), console_(console) {}

  // Appends every record in page and slot order.
  void Copy(std::vector<std::vector<std::uint8_t>>& records) {
    // Logical page 0 has no table entry in layout 2. In layout 1 it is the header, which the
    // marking passes over because its second byte is 0.
    const std::uint32_t first = header_.layout == 2 ? 1 : 0;
    // A damaged header may count more pages than the file holds.
    const std::uint64_t pageLimit =
        std::min<std::uint64_t>(header_.pages, file_.Size() / header_.pageSize + 1);
    // With 4096-byte pages and a file of 40960 bytes, a header claiming 5000 pages is cut to 11.
    // The marking must be finished before the walk, as a later page can replace an earlier one.
    std::vector<char> inUse(static_cast<std::size_t>(pageLimit), 0);
    MarkCurrentPages(first, pageLimit, inUse);
    for (std::uint32_t page = first; page < pageLimit; ++page) {
      const std::uint8_t* bytes = PageBytes(page);
      if (bytes == nullptr) break;
      if (!inUse[page]) continue;
      // Variable pages hold the fragments the data pages point to.
      if (bytes[1] != 'D') continue;
      CopyPage(bytes, records);
    }
  }

 private:
  // Of the pages sharing one identity only the most used one counts.
  void MarkCurrentPages(std::uint32_t first, std::uint64_t pageLimit, std::vector<char>& inUse) const {
    // Maps a page's identity to the highest usage count met so far and the page that carries it.
    std::map<std::uint32_t, std::pair<std::uint16_t, std::uint32_t>> seen;
    for (std::uint32_t page = first; page < pageLimit; ++page) {
      const std::uint8_t* head = PageBytes(page);
      if (head == nullptr) break;
      const std::uint16_t usage = Word(head + 4);
      // Only data and variable pages with the top bit of the usage word set take part; the others
      // stay unmarked.
      if ((usage & 0x8000) == 0 || (head[1] != 'D' && head[1] != 'V')) continue;
      // The type letter is part of the identity, so a data page never displaces a variable page.
      const std::uint32_t identity = std::uint32_t{head[0]} | (std::uint32_t{head[1]} << 8) | (std::uint32_t{head[2]} << 16) |
                                     (std::uint32_t{head[3]} << 24);
      const auto found = seen.find(identity);
      if (found == seen.end()) {
        seen.emplace(identity, std::make_pair(usage, page));
        inUse[page] = 1;
      } else if (found->second.first < usage) {
        // If page 4 has usage 0x8003 and page 9 has 0x8005 under one identity, page 4 is unmarked
        // here and page 9 takes over. Equal counts keep the earlier page.
        inUse[found->second.second] = 0;
        found->second = {usage, page};
        inUse[page] = 1;
      }
    }
  }

  // The bytes of a logical page the file holds whole; null otherwise.
  const std::uint8_t* PageBytes(std::uint32_t logical) const {
    // In layout 1 the logical number is the physical one; layout 2 looks it up in page tables kept
    // in pairs.
    std::uint64_t physical = logical;
    if (header_.layout == 2) {
      if (logical == 0) return nullptr;
      // A table is a page of 4-byte cells less its first 8 bytes. With 1024-byte pages it maps 254
      // pages: logical page 254 is entry 254 of the pair at pages 2 and 3, and page 255 is entry 1
      // of the pair at pages 258 and 259.
      const std::size_t perTable = header_.pageSize / 4 - 2;
      const std::uint64_t pair = (logical - 1) / perTable;
      const std::size_t entry = (logical - 1) % perTable + 1;
      const std::uint64_t tablePage = 2 + pair * (header_.pageSize / 4);
      const std::uint8_t* copy1 = file_.At(tablePage * header_.pageSize, header_.pageSize);
      const std::uint8_t* copy2 = file_.At((tablePage + 1) * header_.pageSize, header_.pageSize);
      const std::uint8_t* table = copy2;
      // The copy with the higher usage count holds; on a tie it is the second, and a copy the file
      // lacks gives way to the other.
      if (copy1 != nullptr && (copy2 == nullptr || Word(copy1 + 4) > Word(copy2 + 4))) table = copy1;
      if (table == nullptr) return nullptr;
      const std::uint8_t* cell = table + 4 + 4 * entry;
      // The cell is stored high word first and its top byte is not part of the page number: 00 44
      // 05 00 reads as 0x44000005 and gives page 5. All 24 bits set means that no page is
      // assigned.
      physical = ((static_cast<std::uint32_t>(Word(cell)) << 16) | Word(cell + 2)) & 0xFFFFFF;
      if (physical == 0xFFFFFF) return nullptr;
    }
    return file_.At(physical * header_.pageSize, header_.pageSize);
  }

  void CopyPage(const std::uint8_t* page, std::vector<std::vector<std::uint8_t>>& records) {
    // Keeps the division below from dividing by zero.
    if (header_.physicalLength == 0) return;
    // Slots start after the 6-byte page head. With 1024-byte pages and 100-byte slots there are
    // 1018 / 100 = 10, and the last 18 bytes are ignored.
    const std::size_t slots = (header_.pageSize - 6) / header_.physicalLength;
    for (std::size_t slot = 0; slot < slots; ++slot) {
      const std::uint8_t* bytes = page + 6 + slot * header_.physicalLength;
      std::vector<std::uint8_t> record;
      if (ReadSlot(bytes, record)) records.push_back(std::move(record));
    }
  }

  // True with the record of a slot in use that could be rebuilt.
  bool ReadSlot(const std::uint8_t* slot, std::vector<std::uint8_t>& record) {
    const std::size_t length = header_.physicalLength;
    const BtrieveFormat format = header_.format;
    const bool compressed = format == BtrieveFormat::Compressed || format == BtrieveFormat::CompressedVariable;
    const std::uint8_t* buffer = slot;
    std::size_t size = length;
    if (header_.layout == 2 && !compressed) {
      // The newer layout starts each slot with its usage word: 0 is free.
      if (length < 2 || Word(slot) == 0) return false;
      buffer = slot + 2;
      size = length - 2;
    } else if (length <= 4 || std::all_of(slot + 4, slot + length, [](std::uint8_t b) { return b == 0; })) {
      // These slots have no usage word: one that is zero in all bytes after the first four is
      // free, and one of four bytes or fewer cannot hold a record.
      return false;
    }
    const std::size_t fixed = header_.recordLength;
    if (format == BtrieveFormat::Fixed) {
      // The slot may be longer than the record; what follows the record is not copied.
      if (fixed > size) return false;
      record.assign(buffer, buffer + fixed);
      return true;
    }
    // The 4-byte pointer to the first fragment follows the fixed part and must lie inside the
    // slot.
    if (fixed + 4 > size) return false;
    if (compressed) {
      if (buffer[4] == 0) return false;
      std::vector<std::uint8_t> stream;
      // For compressed records the slot supplies only the pointer; the whole record comes from the
      // expanded stream.
      if (!FollowChain(buffer + fixed, stream, kStreamLimit)) return false;
      return Expand(stream, record);
    }
    record.assign(buffer, buffer + fixed);
    // The fixed part is already in the record, so it counts towards the limit.
    if (!FollowChain(buffer + fixed, record, kRecordLimit)) return false;
    if (format == BtrieveFormat::VariableTruncated) {
      if (fixed + 6 > size) return false;
      // The word after the pointer counts the trailing blanks that were cut off: 100 bytes and a
      // count of 20 give a record of 120. The subtraction cannot wrap, as the fixed part fits in a
      // page and the chain has kept to the limit.
      const std::size_t blanks = std::min<std::size_t>(Word(buffer + fixed + 4), kRecordLimit - record.size());
      record.insert(record.end(), blanks, ' ');
    }
    return true;
  }

  // Appends the fragments of the chain starting at `pointer`; false when
  // the chain loops or passes `limit` bytes (the record is then lost).
  bool FollowChain(const std::uint8_t* pointer, std::vector<std::uint8_t>& out, std::size_t limit) const {
    // The page number is stored as high, low, middle byte, then the fragment: 00 05 01 02 is page
    // 261, fragment 2.
    std::uint32_t page = pointer[0] * 65536u + pointer[2] * 256u + pointer[1];
    std::size_t fragment = pointer[3];
    std::set<std::pair<std::uint32_t, std::size_t>> visited;
    // The fragment directory grows down from the end of the page. With 1024-byte pages this is
    // 511, so fragment 0 has its entry at byte 1022 and fragment 1 at byte 1020.
    const std::size_t topWord = (header_.pageSize - 1) / 2;
    while (fragment <= kLastFragment) {
      // A damaged chain may loop: no fragment twice, at most 255 in all.
      if (visited.size() > kLastFragment || !visited.emplace(page, fragment).second) return false;
      // A fragment on a page the file lacks, or one marked free, loses the
      // record rather than writing part of it.
      const std::uint8_t* bytes = PageBytes(page);
      // A fragment number above topWord would put the directory entry before the page; with
      // 272-byte pages topWord is only 135.
      if (bytes == nullptr || fragment > topWord) return false;
      const std::uint16_t entry = Word(bytes + 2 * (topWord - fragment));
      if (entry == 0xFFFF) return false;
      const std::size_t start = entry & 0x7FFF;
      // The fragment runs to the start of the next fragment in use.
      std::size_t end = start;
      // Free entries are stepped over, and the search stops where the directory would run into the
      // fragment itself. A fragment at 6 followed by a free entry and one at 60 covers bytes 6 to
      // 59.
      for (std::size_t next = fragment + 1; next <= topWord && 2 * (topWord - next) > start; ++next) {
        const std::uint16_t later = Word(bytes + 2 * (topWord - next));
        if (later != 0xFFFF) {
          end = later & 0x7FFF;
          break;
        }
      }
      if (end < start || end > header_.pageSize) return false;
      // In layout 2 each fragment begins with a pointer, and the chain ends when that names
      // fragment 255. In layout 1 the entry's top bit tells whether there is a pointer.
      const bool continued = header_.layout == 2 || (entry & 0x8000) != 0;
      const std::uint8_t* data = bytes + start;
      std::size_t size = end - start;
      std::array<std::uint8_t, 4> nextPointer{};
      if (continued) {
        if (size < 4) return false;
        std::copy(data, data + 4, nextPointer.begin());
        // The pointer is not record data: a continued fragment of 54 bytes adds 50.
        data += 4;
        size -= 4;
      }
      if (out.size() + size > limit) return false;
      out.insert(out.end(), data, data + size);
      if (!continued) break;
      page = nextPointer[0] * 65536u + nextPointer[2] * 256u + nextPointer[1];
      fragment = nextPointer[3];
    }
    return true;
  }

  // Expands alternating literal and repeat runs, each led by a 16-bit
  // count. A record that reaches the limit is dumped and dropped.
  bool Expand(const std::vector<std::uint8_t>& stream, std::vector<std::uint8_t>& record) {
    // The stream 03 00 41 42 43 05 00 20 expands to ABC and five blanks.
    bool literal = true;
    std::size_t at = 0;
    while (at + 2 <= stream.size() && record.size() < kRecordLimit) {
      const std::size_t count = Word(stream.data() + at);
      at += 2;
      const std::size_t room = kRecordLimit - record.size();
      if (literal) {
        // A last literal run cut short by the end of the stream is kept as far as it goes.
        const std::size_t take = std::min(count, stream.size() - at);
        record.insert(record.end(), stream.begin() + static_cast<std::ptrdiff_t>(at),
                      stream.begin() + static_cast<std::ptrdiff_t>(at + std::min(take, room)));
        at += take;
      } else {
        if (at >= stream.size()) break;
        // A repeat run takes one byte from the stream whatever its count, even 0.
        record.insert(record.end(), std::min(count, room), stream[at++]);
      }
      // The kinds alternate strictly, so two repeat runs in a row need a literal run of count 0
      // between them.
      literal = !literal;
    }
    // Exactly 8192 bytes already count as too long, since the loop cannot tell a full record from
    // a clipped one.
    if (record.size() < kRecordLimit) return true;
    DumpRecord(record, console_);
    return false;
  }

  const BtrieveImage& file_;
  const BtrieveHeader& header_;
  std::ostream& console_;
};

}  // namespace

const char* BtrieveFormatName(BtrieveFormat format) {
  switch (format) {
    case BtrieveFormat::Fixed: return "Fixed Length";
    case BtrieveFormat::Variable: return "Variable Length";
    case BtrieveFormat::VariableTruncated: return "Variable, truncated";
    case BtrieveFormat::Compressed: return "Compressed";
    case BtrieveFormat::VariableAllocationTables: return "Uses VAT, not supported";
    case BtrieveFormat::CompressedVariable: return "Compressed variable-length";
  }
  return "";
}

BtrieveConversion ConvertBtrieveFile(const std::filesystem::path& source, const std::filesystem::path& working,
                                     bool withLengths, std::ostream& console, std::ostream& errors) {
  BtrieveConversion conversion;
  std::error_code ignored;
  // Removed first, so that an early return does not leave an older run's records behind. That
  // there may be no such file is why the error is ignored.
  std::filesystem::remove(working, ignored);
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    errors << source.string() << ": " << std::generic_category().message(errno) << '\n';
    return conversion;
  }
  BtrieveImage file{std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
  const auto header = ReadHeader(file);
  if (!header) {
    console << source.string() << " is not a Btrieve file.\n";
    conversion.result = BtrieveResult::NotBtrieve;
    return conversion;
  }
  conversion.result = BtrieveResult::Converted;
  conversion.layout = header->layout;
  conversion.format = header->format;
  conversion.recordsCounted = header->records;
  // Both cases return Converted with the header's facts filled in, but write no working file.
  if (header->records < 1 || header->format == BtrieveFormat::VariableAllocationTables) return conversion;

  std::vector<std::vector<std::uint8_t>> records;
  BtrieveCopier(file, *header, console).Copy(records);
  std::ofstream out(working, std::ios::binary | std::ios::trunc);
  if (!out) {
    errors << working.string() << ": " << std::generic_category().message(errno) << '\n';
    conversion.result = BtrieveResult::CannotOpen;
    return conversion;
  }
  for (const auto& record : records) {
    if (withLengths) {
      const std::uint16_t length = static_cast<std::uint16_t>(record.size());
      // The prefix is low byte first: a record of 300 bytes is led by 2C 01.
      const char bytes[2] = {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
      out.write(bytes, 2);
    }
    out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  }
  out.put(static_cast<char>(kEndOfFile));
  // Closing flushes the buffer, so the test below also catches an error that appears only then.
  out.close();
  // Counts the records rebuilt, which can differ from the header's figure in recordsCounted.
  conversion.recordsWritten = static_cast<std::int64_t>(records.size());
  if (!out) {
    errors << working.string() << ": " << std::generic_category().message(errno) << '\n';
    conversion.result = BtrieveResult::CannotOpen;
  }
  return conversion;
}

}  // namespace quel
