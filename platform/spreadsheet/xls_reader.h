#pragma once
// Reads a 97-2003 workbook (.xls) through FreeXL: the sheets by name and
// the cells by FreeXL's types (texts, numbers, dates and times), booleans
// and errors from the file's own records. FreeXL gives a date under a
// format without hours as the day alone, and no sheet's hidden state.
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

class Workbook;

// Fills `workbook` (empty); false with the reason.
bool ReadXlsFile(const std::filesystem::path& file, Workbook& workbook, std::string& reason);
// FreeXL reads files only: the bytes go to a temporary file of the user's.
bool ReadXlsBytes(std::string_view bytes, Workbook& workbook, std::string& reason);

}  // namespace quel
