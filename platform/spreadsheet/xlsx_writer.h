#pragma once
// Writes a workbook as an .xlsx file. The file replaces its target only
// when complete; on failure the old file is untouched and `error` names the
// file and what failed.
#include <filesystem>
#include <string>

namespace quel {

class Workbook;

// The most characters a cell holds.
inline constexpr int kMaxCellTextLength = 32767;

bool SaveWorkbook(const Workbook& workbook, const std::filesystem::path& file, std::string& error);

}  // namespace quel
