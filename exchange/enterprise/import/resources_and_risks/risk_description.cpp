/*
 * Cuts the plain description out of an HTML text by searching for its body tag, without parsing
 * the markup.
 */
#include "exchange/enterprise/import/resources_and_risks/risk_description.h"

namespace quel::enterprise {

std::string ExtractRiskDescription(std::string_view description) {
  std::string_view text = description;
  if (description.find("<BODY>") != std::string_view::npos) {
    const std::size_t body = description.find("<BODY");
    const std::size_t open = description.find('>', body);
    const std::size_t close = description.find('<', open + 1);
    // "<BODY>Pump late<BR>" gives "Pump late"; a body with no later "<" gives an empty text.
    text = close == std::string_view::npos ? std::string_view() : description.substr(open + 1, close - open - 1);
  }
  std::string result;
  result.reserve(text.size());
  for (const char c : text)
    if (c != '\r' && c != '\n' && c != '\t') result += c;
  return result;
}

}  // namespace quel::enterprise
