#pragma once
// The "_xHHHH_" form in which workbook texts carry characters XML cannot
// (a carriage return is "_x000D_", a literal "_x" starts "_x005F_").
#include <string>
#include <string_view>

namespace quel {

std::string DecodeEscapedCharacters(std::string_view text);

}  // namespace quel
