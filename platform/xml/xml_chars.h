#pragma once
// libxml2 takes text as unsigned bytes; our text is UTF-8 in char.
#include <libxml/xmlstring.h>

#include <string>

namespace quel {

inline const xmlChar* XmlChars(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
inline const xmlChar* XmlChars(const std::string& text) { return XmlChars(text.c_str()); }

}  // namespace quel
