#pragma once
// Reads the records of one Btrieve record-manager file without the record
// manager: walks its data pages, reassembles fixed, variable, blank-truncated
// and compressed records, and writes them one after another into a flat
// working file (each optionally preceded by its 16-bit length), closed by the
// end-of-file byte 26. The older planner's project files are such files.
#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace quel {

enum class BtrieveResult {
  Converted = 0,
  NotBtrieve = 1,
  CannotOpen = 2,
};

// Record formats, decided from the file's header.
enum class BtrieveFormat {
  Fixed = 0,
  Variable = 1,
  VariableTruncated = 2,
  Compressed = 3,
  VariableAllocationTables = 4,  // not supported: no working file
  CompressedVariable = 5,
};

struct BtrieveConversion {
  BtrieveResult result = BtrieveResult::CannotOpen;
  BtrieveFormat format = BtrieveFormat::Fixed;
  // 1 for the older page layout, 2 for the newer one; 0 when not read.
  int layout = 0;
  // The header's record count and the records written.
  std::int64_t recordsCounted = 0;
  std::int64_t recordsWritten = 0;
  // The header was read and the records found are not as many as it counts
  // (fewer: records lost; more: a damaged count, and every record found is
  // kept): the caller tells the user the file appears damaged and goes on.
  bool RecordsLost() const { return result == BtrieveResult::Converted && recordsWritten != recordsCounted; }
};

// The name of a record format as the reader's messages give it.
const char* BtrieveFormatName(BtrieveFormat format);

// Converts `source` into `working` (deleted first). `console` receives the
// "is not a Btrieve file" line and the dumps of records too long to keep;
// the reason a file cannot be opened goes to `errors`.
BtrieveConversion ConvertBtrieveFile(const std::filesystem::path& source, const std::filesystem::path& working,
                                     bool withLengths, std::ostream& console, std::ostream& errors);

}  // namespace quel
