#pragma once
// A text's lines, ended by LF or CR LF.
#include <string_view>
#include <vector>

namespace quel {

// The pieces between line ends (LF, or CR LF whose CR is dropped); a line
// end that closes the text makes no empty last line. The views point into
// `text`.
std::vector<std::string_view> SplitTextLines(std::string_view text);

}  // namespace quel
