/*
 * Keeps every setting as text: the typed setters format their value and go through SetValue, and
 * the typed getters parse what GetValue returns. A key without a value is therefore read as the
 * parse of an empty text. SetValue raises the changed flag, while ReadKeys goes past it through
 * LoadValue and then clears the flag.
 */
#include "outputs/common/settings_record.h"

#include "core/text/colour_text.h"
#include "core/dates/number_conversion.h"
#include "platform/value_archive.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_value_forms.h"

namespace quel {

void CSettings::AddKey(int key, std::string_view name) { m_keyNames[key] = std::string(name); }

std::string CSettings::GetKeyName(int key) const {
  const auto found = m_keyNames.find(key);
  return found != m_keyNames.end() ? found->second : std::string();
}

void CSettings::SetValue(int key, std::string_view value, bool bSilent) {
  // The lookup makes an empty entry for a new key, so storing an empty text under an unused key
  // counts as no change and leaves the flag alone.
  std::string& stored = m_values[key];
  if (stored == value) return;
  stored = std::string(value);
  if (!bSilent) m_bChanged = 1;
}

void CSettings::LoadValue(int key, std::string_view value) { m_values[key] = std::string(value); }

std::string CSettings::GetValue(int key) const {
  const auto found = m_values.find(key);
  return found != m_values.end() ? found->second : std::string();
}

void CSettings::SetBool(int key, bool value, bool bSilent) { SetValue(key, XmlBoolText(value), bSilent); }

bool CSettings::GetBool(int key) const { return ParseXmlBool(GetValue(key)); }

void CSettings::SetInt(int key, int value, bool bSilent) { SetValue(key, std::to_string(value), bSilent); }

int CSettings::GetInt(int key) const { return ParseIntPrefix(GetValue(key)); }

// Changes are judged on the formatted text: 0.1234561 and 0.1234564 both become "0.123456", so
// storing one over the other sets no flag.
void CSettings::SetDouble(int key, double value, bool bSilent) { SetValue(key, FormatDouble(value), bSilent); }

double CSettings::GetDouble(int key) const { return ParseDoublePrefix(GetValue(key)); }

void CSettings::SetColour(int key, ColourRef colour, bool bSilent) {
  SetValue(key, ColourToHexText(colour), bSilent);
}

ColourRef CSettings::GetColour(int key) const { return HexTextToColour(GetValue(key)); }

void CSettings::SetFont(int key, const LOGFONT& font, bool bSilent) {
  SetValue(key, LogFontToText(font), bSilent);
}

LOGFONT CSettings::GetFont(int key) const { return TextToLogFont(GetValue(key)); }

void CSettings::WriteXml(CXmlNodeWrapper& /*node*/) const {}

void CSettings::ReadXml(const CXmlNodeWrapper& /*node*/) {}

void CSettings::WriteKeys(CXmlNodeWrapper& node, int count) const {
  for (int key = 0; key < count; ++key) {
    const std::string name = GetKeyName(key);
    if (!name.empty()) node.SetChildText(name, GetValue(key));
  }
}

void CSettings::ReadKeys(const CXmlNodeWrapper& node, int count) {
  for (int key = 0; key < count; ++key) {
    const std::string name = GetKeyName(key);
    if (name.empty()) continue;
    const std::string text = node.GetChildText(name);
    // An empty text leaves the value already held, so defaults set before the read survive.
    if (!text.empty()) LoadValue(key, text);
  }
  m_bChanged = 0;
}

}  // namespace quel
