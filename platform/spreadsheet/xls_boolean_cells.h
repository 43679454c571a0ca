#pragma once
// The boolean and error cells of a 97-2003 workbook, which FreeXL gives as
// plain numbers or not at all: read from the BOOLERR records of the
// workbook stream in the compound file. A damaged file gives none (FreeXL
// tells what is wrong with it).
#include <cstdint>
#include <string_view>
#include <vector>

namespace quel {

struct XlsBoolErrCell {
  std::uint32_t sheet = 0;  // the worksheet's place among the worksheets
  std::uint32_t row = 0;
  std::uint32_t column = 0;
  bool isError = false;
  std::uint8_t value = 0;  // 1 or 0, or the error's code
};

std::vector<XlsBoolErrCell> ReadXlsBoolErrCells(std::string_view file);

// "#DIV/0!" for the code 0x07; "#N/A" for an unknown one.
std::string_view XlsErrorText(std::uint8_t code);

}  // namespace quel
