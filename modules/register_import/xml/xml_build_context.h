#pragma once
// What the register node builders build with: the document their elements
// belong to, the level positions of its scheme, and the user's settings
// and clock for dates. The value text forms every builder writes.
#include <string>
#include <string_view>

#include "modules/register_import/xml/level_positions.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
class IClock;
struct UserLocale;
}  // namespace quel

namespace quel::regimport {

struct XmlBuildContext {
  CXmlDocumentWrapper& document;
  LevelPositionLookup& levels;
  const UserLocale& locale;
  const IClock& clock;
};

// "true" or "false".
std::string FlagText(bool value);
// A date the user's way as "yyyy-mm-dd"; "" for a text that is no date; an
// empty text stays empty when allowed, else it is today.
std::string DateText(const XmlBuildContext& context, std::string_view text, bool emptyAllowed);

// Appends an element holding the text (an empty element for "").
CXmlNodeWrapper AppendTextElement(CXmlNodeWrapper& parent, std::string_view name, std::string_view text);

}  // namespace quel::regimport
