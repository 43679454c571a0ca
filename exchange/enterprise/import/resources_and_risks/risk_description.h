#pragma once
// The text of an enterprise risk's description for the register: the
// enterprise product stores it as an HTML document, whose body up to its
// first tag is the description.
#include <string>
#include <string_view>

namespace quel::enterprise {

// With "<BODY>" in the text (capitals only): what follows the first ">"
// after the first "<BODY", up to the next "<" (empty when none follows);
// otherwise the whole text. Carriage returns, line feeds and tabs removed.
std::string ExtractRiskDescription(std::string_view description);

}  // namespace quel::enterprise
