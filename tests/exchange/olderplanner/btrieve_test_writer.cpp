/*
 * Lays out a Btrieve file page by page in memory and offers the small helpers the tests need
 * around it. Records go into slots on data pages; what does not belong in a slot is cut into
 * fragments on variable pages, linked by pointers that carry logical page numbers. Fragment tables
 * are written once all records are placed, and only then are the headers, and in layout 2 the page
 * tables, put in front. SplitWorkingFile works on the other end, taking apart what the reader
 * wrote.
 */
#include "tests/exchange/olderplanner/btrieve_test_writer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace quel {

namespace {

// Low byte first. The checked `at` makes an offset outside the page throw instead of writing past
// it.
void PutWord(BtrieveBytes& bytes, std::size_t at, std::uint32_t value) {
  bytes.at(at) = static_cast<std::uint8_t>(value & 0xFF);
  bytes.at(at + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Two words, high one first, each with its low byte first: 0x00010203 becomes 01 00 03 02.
void PutHighWordFirst(BtrieveBytes& bytes, std::size_t at, std::uint32_t value) {
  PutWord(bytes, at, value >> 16);
  PutWord(bytes, at + 2, value & 0xFFFF);
}

bool IsCompressed(BtrieveFormat format) {
  return format == BtrieveFormat::Compressed || format == BtrieveFormat::CompressedVariable;
}

// CompressedVariable is left out because its records go whole into a compressed stream.
// VariableAllocationTables is in neither group, so its slots look like fixed ones and only the
// header flag differs.
bool IsVariable(BtrieveFormat format) {
  return format == BtrieveFormat::Variable || format == BtrieveFormat::VariableTruncated;
}

// Remembers where a fragment went, so that its pointer can be filled in once the next fragment has
// a place. 0 can stand for "none" because fragments start at byte 6.
struct FragmentPlace {
  std::size_t page = 0;     // logical
  int fragment = 0;
  std::size_t pointerAt = 0;  // byte of its next pointer in the page; 0: none
};

// Good for one Build call: the pages and their tables are only ever added to.
class TestImageBuilder {
 public:
  explicit TestImageBuilder(const BtrieveTestFile& file) : file_(file) {}

  BtrieveBytes Build() {
    const std::size_t slotLength = BtrieveSlotLength(file_);
    // Six bytes go to the page header: a 1024-byte page with 18-byte slots holds 1018 / 18 = 56 of
    // them.
    const std::size_t perPage = (file_.pageSize - 6) / slotLength;
    std::size_t dataPage = 0;
    // Starting with a "full" page makes the first record open one; without records there is no
    // data page.
    std::size_t slot = perPage;
    for (const BtrieveBytes& record : file_.records) {
      if (slot == perPage) {
        dataPage = NewPage('D');
        slot = 0;
      }
      const std::size_t at = 6 + slot * slotLength;
      WriteSlot(dataPage, at, record);
      ++slot;
    }
    FinishVariablePages();
    return Assemble();
  }

 private:
  // Numbers pages from 1, which leaves 0 free to mean "no page yet" in `varPage_`. The number is
  // split around the type byte: page 258 gives 2, the type, 1.
  std::size_t NewPage(char type) {
    pages_.emplace_back(file_.pageSize, 0);
    const std::size_t logical = pages_.size();
    BtrieveBytes& page = pages_.back();
    page[0] = static_cast<std::uint8_t>(logical & 0xFF);
    page[1] = static_cast<std::uint8_t>(type);
    page[2] = static_cast<std::uint8_t>(logical >> 8);
    PutWord(page, 4, 0x8001);
    entries_.emplace_back();
    dataEnd_.push_back(6);
    return logical;
  }

  // Look the page up anew after anything that may call NewPage: adding a page can move the
  // elements of `pages_` and leave older references dangling.
  BtrieveBytes& Page(std::size_t logical) { return pages_.at(logical - 1); }

  void WriteSlot(std::size_t page, std::size_t at, const BtrieveBytes& record) {
    const std::size_t fixed = file_.recordLength;
    std::size_t pos = at;
    if (IsCompressed(file_.format)) {
      // The fixed part of a compressed slot only marks it in use.
      Page(page).at(at + 4) = 1;
      // The pointer follows the fixed part, so `recordLength` must be at least 5, or it would
      // overwrite the mark at byte 4.
      WriteChain(page, at + fixed, CompressRecord(record));
      return;
    }
    if (file_.layout == 2) {
      PutWord(Page(page), pos, 1);
      pos += 2;
    }
    const std::size_t head = std::min(fixed, record.size());
    std::copy(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(head), Page(page).begin() + static_cast<std::ptrdiff_t>(pos));
    if (!IsVariable(file_.format)) return;
    BtrieveBytes rest(record.begin() + static_cast<std::ptrdiff_t>(head), record.end());
    std::size_t blanks = 0;
    // Only blanks behind the fixed part are counted. A rest of "tail3" and three blanks is stored
    // as "tail3" with a count of 3, placed after the four pointer bytes.
    if (file_.format == BtrieveFormat::VariableTruncated) {
      while (!rest.empty() && rest.back() == ' ') {
        rest.pop_back();
        ++blanks;
      }
    }
    WriteChain(page, pos + fixed, rest);
    if (file_.format == BtrieveFormat::VariableTruncated) PutWord(Page(page), pos + fixed + 4, static_cast<std::uint32_t>(blanks));
  }

  // Page 0x010203 is written as 01 03 02, followed by the fragment number. Page 0 with fragment
  // 0xFF ends a chain.
  static void PutPointer(BtrieveBytes& bytes, std::size_t at, std::size_t page, int fragment) {
    bytes.at(at) = static_cast<std::uint8_t>(page >> 16);
    bytes.at(at + 1) = static_cast<std::uint8_t>(page & 0xFF);
    bytes.at(at + 2) = static_cast<std::uint8_t>((page >> 8) & 0xFF);
    bytes.at(at + 3) = static_cast<std::uint8_t>(fragment);
  }

  // Spreads `data` over fragments and points the slot's pointer at the first.
  void WriteChain(std::size_t slotPage, std::size_t pointerAt, const BtrieveBytes& data) {
    std::vector<FragmentPlace> places;
    const bool newer = file_.layout == 2;
    // Ten bytes with a fragment size of 4 give pieces of 4, 4 and 2. The size must be above zero,
    // or the loop would not advance.
    for (std::size_t from = 0; from < data.size(); from += file_.fragmentSize) {
      const std::size_t size = std::min(file_.fragmentSize, data.size() - from);
      const bool last = from + size >= data.size();
      // Layout 2 starts every fragment with a pointer. Layout 1 does so only where another
      // fragment follows, and marks that in the entry's top bit.
      const bool withPointer = newer || !last;
      const std::size_t needed = size + (withPointer ? 4 : 0);
      // The page stays current across records, so chains of several records share it. A fresh page
      // is used without asking Fits again, so a fragment has to fit on an empty one.
      if (varPage_ == 0 || !Fits(varPage_, needed)) varPage_ = NewPage('V');
      FragmentPlace place;
      place.page = varPage_;
      place.fragment = static_cast<int>(entries_[varPage_ - 1].size());
      std::size_t at = dataEnd_[varPage_ - 1];
      const std::uint32_t mark = (!newer && withPointer) ? 0x8000 : 0;
      entries_[varPage_ - 1].push_back(static_cast<std::uint32_t>(at) | mark);
      // A free entry takes a number but no bytes, so the fragments are then numbered 0, 2, 4 and
      // so on.
      if (file_.freeEntries) entries_[varPage_ - 1].push_back(0xFFFF);
      if (withPointer) {
        place.pointerAt = at;
        // Written as the end of the chain first; the loop below replaces it in every fragment but
        // the last.
        PutPointer(Page(varPage_), at, 0, 0xFF);
        at += 4;
      }
      std::copy(data.begin() + static_cast<std::ptrdiff_t>(from), data.begin() + static_cast<std::ptrdiff_t>(from + size),
                Page(varPage_).begin() + static_cast<std::ptrdiff_t>(at));
      dataEnd_[varPage_ - 1] = at + size;
      places.push_back(place);
    }
    if (places.empty()) {
      PutPointer(Page(slotPage), pointerAt, 0, 0xFF);
      return;
    }
    PutPointer(Page(slotPage), pointerAt, places.front().page, places.front().fragment);
    for (std::size_t i = 0; i + 1 < places.size(); ++i) {
      PutPointer(Page(places[i].page), places[i].pointerAt, places[i + 1].page, places[i + 1].fragment);
    }
  }

  bool Fits(std::size_t page, std::size_t size) const {
    const std::size_t count = entries_[page - 1].size() + (file_.freeEntries ? 1 : 0);
    // Fragment numbers are one byte and 0xFF is taken by the end pointer.
    if (count >= 254) return false;
    const std::size_t topWord = (file_.pageSize - 1) / 2;
    // After this fragment: entries 0..count and the free-space entry.
    const std::size_t tableLow = 2 * (topWord - (count + 1));
    return dataEnd_[page - 1] + size <= tableLow;
  }

  // Has to wait until all records are placed, because the free-space entry sits behind the last
  // fragment entry and holds the final end of the data.
  void FinishVariablePages() {
    const std::size_t topWord = (file_.pageSize - 1) / 2;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      if (pages_[i][1] != 'V') continue;
      const auto& entries = entries_[i];
      for (std::size_t f = 0; f < entries.size(); ++f) PutWord(pages_[i], 2 * (topWord - f), entries[f]);
      PutWord(pages_[i], 2 * (topWord - entries.size()), static_cast<std::uint32_t>(dataEnd_[i]));
    }
  }

  BtrieveBytes HeaderPage(std::int16_t usage, bool counts) const {
    BtrieveBytes header(file_.pageSize, 0);
    if (file_.layout == 2) {
      header[0] = 'F';
      header[1] = 'C';
      PutWord(header, 4, static_cast<std::uint16_t>(usage));
    }
    PutWord(header, 8, static_cast<std::uint32_t>(file_.pageSize));
    PutWord(header, 22, static_cast<std::uint32_t>(file_.recordLength));
    PutWord(header, 24, static_cast<std::uint32_t>(BtrieveSlotLength(file_)));
    if (counts) {
      // Zero counts as a given number; only a negative value falls back to the real one.
      const long long records = file_.countedRecords >= 0 ? file_.countedRecords : static_cast<long long>(file_.records.size());
      PutHighWordFirst(header, 26, static_cast<std::uint32_t>(records));
      PutHighWordFirst(header, 38, static_cast<std::uint32_t>(pages_.size() + 1));
    }
    std::uint32_t flags = 0;
    switch (file_.format) {
      case BtrieveFormat::Fixed: break;
      case BtrieveFormat::Variable: flags = 0x1; break;
      case BtrieveFormat::VariableTruncated: flags = 0x3; break;
      case BtrieveFormat::Compressed: flags = 0x8; break;
      case BtrieveFormat::VariableAllocationTables: flags = 0x800; break;
      case BtrieveFormat::CompressedVariable: flags = 0x9; break;
    }
    PutWord(header, 262, flags);
    return header;
  }

  BtrieveBytes Assemble() const {
    std::vector<BtrieveBytes> physical;
    if (file_.layout == 2) {
      // Only a strictly larger usage makes the second copy hold; on a tie both copies carry the
      // counts.
      const bool secondHolds = file_.secondHeaderUsage > file_.firstHeaderUsage;
      physical.push_back(HeaderPage(file_.firstHeaderUsage, !secondHolds));
      physical.push_back(HeaderPage(file_.secondHeaderUsage, true));
      // Both tables have the same entries and differ only in usage.
      for (std::uint16_t usage : {std::uint16_t{2}, std::uint16_t{1}}) {
        BtrieveBytes table(file_.pageSize, 0xFF);
        std::fill(table.begin(), table.begin() + 8, 0);
        table[1] = 'P';
        PutWord(table, 4, usage);
        // Entries take four bytes and the header fills the first two places, so a 1024-byte page
        // has room for 254.
        const std::size_t perTable = file_.pageSize / 4 - 2;
        if (pages_.size() > perTable) throw std::logic_error("test file too large for one page table");
        for (std::size_t logical = 1; logical <= pages_.size(); ++logical) {
          // Two headers and two tables come first, so logical page 1 is physical page 4. Its entry
          // is at byte 8.
          PutHighWordFirst(table, 4 + 4 * logical, static_cast<std::uint32_t>(logical + 3));
        }
        physical.push_back(table);
      }
    } else {
      physical.push_back(HeaderPage(0, true));
    }
    for (const auto& page : pages_) physical.push_back(page);
    BtrieveBytes image;
    for (const auto& page : physical) image.insert(image.end(), page.begin(), page.end());
    return image;
  }

  // Held by reference: the description must outlive the builder.
  const BtrieveTestFile& file_;
  std::vector<BtrieveBytes> pages_;                 // logical pages from 1
  std::vector<std::vector<std::uint32_t>> entries_;  // fragment entries per page
  // First unused byte of each page, with the same index as `pages_`.
  std::vector<std::size_t> dataEnd_;
  std::size_t varPage_ = 0;
};

}  // namespace

// Must agree with what WriteSlot puts down. Blank-truncated records of 24 bytes in layout 2 need
// 24 + 2 + 4 + 2 = 32.
std::size_t BtrieveSlotLength(const BtrieveTestFile& file) {
  if (IsCompressed(file.format)) return file.recordLength + 4;
  std::size_t length = file.recordLength;
  if (file.layout == 2) length += 2;
  if (IsVariable(file.format)) length += 4;
  if (file.format == BtrieveFormat::VariableTruncated) length += 2;
  return length;
}

BtrieveBytes WriteBtrieveImage(const BtrieveTestFile& file) { return TestImageBuilder(file).Build(); }

// "abZZZZZ" becomes 02 00 'a' 'b' 05 00 'Z'. Counts are one word, so a run may not exceed 65535
// bytes. An empty record gives an empty stream.
BtrieveBytes CompressRecord(const BtrieveBytes& record, std::size_t minimumRepeat) {
  BtrieveBytes stream;
  auto count = [&stream](std::size_t n) {
    stream.push_back(static_cast<std::uint8_t>(n & 0xFF));
    stream.push_back(static_cast<std::uint8_t>(n >> 8));
  };
  std::size_t at = 0;
  while (at < record.size()) {
    std::size_t runStart = at;
    std::size_t runLength = 0;
    for (std::size_t i = at; i < record.size();) {
      std::size_t j = i;
      while (j < record.size() && record[j] == record[i]) ++j;
      if (j - i >= minimumRepeat) {
        runStart = i;
        runLength = j - i;
        break;
      }
      // A run that is too short is skipped here and stays part of the literal bytes.
      i = j;
    }
    if (runLength == 0) runStart = record.size();
    count(runStart - at);
    stream.insert(stream.end(), record.begin() + static_cast<std::ptrdiff_t>(at), record.begin() + static_cast<std::ptrdiff_t>(runStart));
    if (runLength == 0) break;
    count(runLength);
    stream.push_back(record[runStart]);
    at = runStart + runLength;
  }
  return stream;
}

void WriteBytesFile(const std::filesystem::path& path, const BtrieveBytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

BtrieveBytes ReadBytesFile(const std::filesystem::path& path) {
  // Binary mode matters: on Windows, text mode would take the 0x1A end mark for the end of the
  // file and change line ends.
  std::ifstream in(path, std::ios::binary);
  return BtrieveBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<BtrieveBytes> SplitWorkingFile(const BtrieveBytes& working) {
  std::vector<BtrieveBytes> records;
  std::size_t at = 0;
  // The lone end mark is too short for a length, which ends the loop. A length running past the
  // end also stops it, and the bytes left are dropped.
  while (at + 2 <= working.size()) {
    const std::size_t length = std::size_t{working[at]} | (std::size_t{working[at + 1]} << 8);
    at += 2;
    if (at + length > working.size()) break;
    records.emplace_back(working.begin() + static_cast<std::ptrdiff_t>(at), working.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  }
  return records;
}

BtrieveBytes BytesOf(const std::string& text) { return BtrieveBytes(text.begin(), text.end()); }

}  // namespace quel
