#pragma once
// Writes Btrieve record files for the reader's tests: both page layouts,
// fixed, variable, blank-truncated and compressed records, with records
// spread over variable-page fragments of a chosen size.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/olderplanner/btrieve_reader.h"

namespace quel {

using BtrieveBytes = std::vector<std::uint8_t>;

struct BtrieveTestFile {
  int layout = 2;
  std::size_t pageSize = 1024;
  BtrieveFormat format = BtrieveFormat::Fixed;
  // Length of the fixed part (the whole record for fixed-length files).
  std::size_t recordLength = 16;
  std::vector<BtrieveBytes> records;
  // The longest piece of a record's variable part (or compressed stream)
  // one fragment holds: small values spread a record over several.
  std::size_t fragmentSize = 200;
  // A free fragment-table entry after each fragment.
  bool freeEntries = false;
  // The header's record count; -1: the number of records.
  long long countedRecords = -1;
  // Usage counts of the two header copies of the newer layout: with the
  // second larger, the counts above are written in the second copy only
  // (the first one then counts no records).
  std::int16_t firstHeaderUsage = 2;
  std::int16_t secondHeaderUsage = 1;
};

// The file's bytes. Data pages come first, then variable pages.
BtrieveBytes WriteBtrieveImage(const BtrieveTestFile& file);

// The run stream of a compressed record: alternating literal and repeat
// runs, each repeat taken where a byte repeats `minimumRepeat` times.
BtrieveBytes CompressRecord(const BtrieveBytes& record, std::size_t minimumRepeat = 4);

// The slot size the writer uses for a file of this shape.
std::size_t BtrieveSlotLength(const BtrieveTestFile& file);

// Byte offset of physical page `page`.
inline std::size_t BtrievePageOffset(const BtrieveTestFile& file, std::size_t page) { return page * file.pageSize; }
// The physical page holding logical page `logical`.
inline std::size_t BtrievePhysicalPage(const BtrieveTestFile& file, std::size_t logical) {
  return file.layout == 2 ? logical + 3 : logical;
}

void WriteBytesFile(const std::filesystem::path& path, const BtrieveBytes& bytes);
BtrieveBytes ReadBytesFile(const std::filesystem::path& path);

// The records of a working file written with lengths; stops at the end mark.
std::vector<BtrieveBytes> SplitWorkingFile(const BtrieveBytes& working);

BtrieveBytes BytesOf(const std::string& text);

}  // namespace quel
