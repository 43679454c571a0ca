#pragma once
// Opens a workbook file, its format chosen by its content: a zip package is
// read as .xlsx, an OLE compound file as .xls; an encrypted package is
// refused. On failure `error` names the file and the reason, and `workbook`
// is left as it was: nothing is half-loaded.
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

class Workbook;

bool OpenWorkbook(const std::filesystem::path& file, Workbook& workbook, std::string& error);

// The same over bytes in memory; `name` names them in the error.
bool OpenWorkbookBytes(std::string_view bytes, std::string_view name, Workbook& workbook, std::string& error);

}  // namespace quel
