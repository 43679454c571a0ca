#pragma once
// A text as an XPath string literal that means exactly that text: in the
// preferred quotes, in the other kind when it holds the preferred one, and
// through concat() when it holds both.
#include <string>
#include <string_view>

namespace quel {

std::string XPathLiteral(std::string_view text, char preferredQuote = '\'');

}  // namespace quel
