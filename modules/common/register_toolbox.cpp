#include "modules/common/register_toolbox.h"

#include <charconv>
#include <stdexcept>

#include "companions/common/tool_box.h"
#include "companions/common/xml_toolbox.h"
#include "core/text.h"

namespace quel {

std::string ReplaceParams(std::string_view templateText, const std::vector<std::string>& values) {
  // Filled left to right over the template's own markers, so text brought
  // in by a value is never searched again.
  std::string result;
  std::size_t from = 0;
  for (const std::string& value : values) {
    const std::size_t marker = templateText.find("%x", from);
    if (marker == std::string_view::npos) break;
    result.append(templateText.substr(from, marker - from));
    result.append(value);
    from = marker + 2;
  }
  result.append(templateText.substr(from));
  return result;
}

bool RegisterFileExists(std::string_view path, bool showMessage, IPrompt* prompt, std::string_view caption) {
  return FileExists(path, showMessage, prompt, caption);
}

double StrToDouble(std::string_view text) {
  if (text.empty()) return 0.0;
  const std::optional<double> number = NumberOfText(text);
  if (!number) throw std::invalid_argument("Type mismatch: '" + std::string(text) + "' is not a number");
  return *number;
}

bool StrToBool(std::string_view text) {
  if (text.empty()) return false;
  const std::string trimmed = Trim(text);
  if (EqualsNoCase(trimmed, "True")) return true;
  if (EqualsNoCase(trimmed, "False")) return false;
  return StrToDouble(trimmed) != 0.0;
}

int StrToLong(std::string_view text) {
  if (text.empty()) return 0;
  const std::optional<int> rounded = RoundedToInt(StrToDouble(text));
  if (!rounded) throw std::out_of_range("Overflow: '" + std::string(text) + "' is past the whole-number range");
  return *rounded;
}

std::string RegisterNumberText(double value) {
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
  return std::string(digits, written.ptr);
}

std::string GetNodeXML(const CXmlNodeWrapper& node, std::string_view path) {
  const CXmlNodeWrapper found = SelectNode(node, path);
  if (!found.IsValid()) return {};
  // The serialiser adds no line breaks of its own and already writes the
  // breaks of attribute values as references; those left are the breaks of
  // texts (the register holds no comments or CDATA sections).
  const std::string xml = found.GetXml();
  std::string text;
  text.reserve(xml.size());
  for (const char c : xml) {
    if (c == '\n') {
      text += "&#10;";
    } else if (c == '\r') {
      text += "&#13;";
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace quel
