#pragma once
// The compact text form of small XML documents kept as texts inside plan
// files: no declaration and no added white space; in text only &, < and >
// are escaped (a CR and any other character stand as they are); an element
// without text or children is written "<Name/>". Elements, attributes and
// text are written; comments and processing instructions are left out.
#include <string>
#include <string_view>

namespace quel {

class CXmlDocumentWrapper;
class CXmlNodeWrapper;

std::string WriteCompactXml(const CXmlNodeWrapper& element);
// Parses such a text (engine text, as LoadXml) so that a CR in character
// data reads back as CR, where XML's line-end rule would make it LF.
bool LoadCompactXml(CXmlDocumentWrapper& document, std::string_view text);

}  // namespace quel
