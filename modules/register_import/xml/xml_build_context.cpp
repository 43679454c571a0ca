/*
 * Supplies the text forms and the element helper that the node builders share, so that flags,
 * dates and empty texts are written alike.
 */
#include "modules/register_import/xml/xml_build_context.h"

#include "companions/common/xml_toolbox.h"
#include "core/app/clock.h"
#include "core/dates/ole_date_time.h"
#include "core/text/user_locale.h"

namespace quel::regimport {
namespace {

// Pads with leading zeros: 7 at width 2 becomes "07", and a number longer than the width stays
// whole. The size test keeps the unsigned subtraction from wrapping.
std::string PaddedNumber(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

}  // namespace

std::string FlagText(bool value) { return value ? "true" : "false"; }

std::string DateText(const XmlBuildContext& context, std::string_view text, bool emptyAllowed) {
  if (!text.empty()) return FormatXMLDate(context.locale, text);
  if (emptyAllowed) return {};
  // Today is taken from the context's clock; 7 March 2024 gives "2024-03-07".
  const OleDateTime today = OleDateTime::FromTimePoint(context.clock.Now(), true);
  return PaddedNumber(today.GetYear(), 4) + "-" + PaddedNumber(today.GetMonth(), 2) + "-" + PaddedNumber(today.GetDay(), 2);
}

CXmlNodeWrapper AppendTextElement(CXmlNodeWrapper& parent, std::string_view name, std::string_view text) {
  CXmlNodeWrapper element = parent.AppendChildElement(name);
  if (!text.empty()) element.SetText(text);
  return element;
}

}  // namespace quel::regimport
