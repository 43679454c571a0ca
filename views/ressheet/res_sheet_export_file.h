#pragma once
// Writes the resource sheet's export: each shown resource's series computed
// as the sheet computes them, over the time the page setup's range asks
// for, into a file whose lines end in CR LF in the program's code page.
#include <filesystem>
#include <span>
#include <string>

#include "core/file_exception.h"

namespace quel {

class CBrenmoDoc;
struct ResSheetSettings;

struct ResSheetExportInput {
  // The resource of each row (-1 none); rows before `firstRow` are left out.
  std::span<const int> rowResources;
  int firstRow = 0;
  // The view's listed tasks.
  std::span<const int> tasks;
  // The last plan time the series must cover.
  int rangeEnd = 0;
};

enum class ResSheetExportOutcome { Written, NoRows, FileError };

// `separator` is ',' or '\t'. A failed open or write fills `error` and
// leaves no partial file behind.
ResSheetExportOutcome WriteResSheetExport(CBrenmoDoc& document, const ResSheetSettings& settings,
                                          const ResSheetExportInput& input, const std::filesystem::path& path,
                                          char separator, CFileException& error);

}  // namespace quel
