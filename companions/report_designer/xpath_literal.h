#pragma once
// A text as an XPath string literal that means exactly that text: in single
// quotes, in double quotes when it holds a single one, and through concat()
// when it holds both.
#include <string>
#include <string_view>

namespace quel {

std::string XPathLiteral(std::string_view text);

}  // namespace quel
