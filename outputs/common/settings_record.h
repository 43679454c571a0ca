#pragma once
// The keyed settings record every risk graph window keeps its look in: small
// integer keys mapped to texts in fixed forms (bool "true"/"false", decimal
// int, "%f" double with the point, "#RRGGBB" colour, fourteen-field font
// text), each key with the XML element name it is stored under, and a changed
// flag that user changes set and that the windows test when they close.
// Texts are UTF-8 and kept as given.
#include <map>
#include <string>
#include <string_view>

#include "core/colour_ref.h"
#include "platform/log_font.h"

namespace quel {

class CBrenmoDoc;
class CXmlNodeWrapper;

class CSettings {
 public:
  // Empty maps, flag 0; the plan document may be null.
  explicit CSettings(CBrenmoDoc* document = nullptr) : m_pDoc(document) {}
  CSettings(const CSettings&) = default;
  CSettings& operator=(const CSettings&) = default;
  virtual ~CSettings() = default;

  // Registers (or replaces) the element name of a key.
  void AddKey(int key, std::string_view name);
  // The registered name; empty when none.
  std::string GetKeyName(int key) const;

  // Stores the text; a non-silent store of a text that differs (case
  // counts) from the previous one, empty when there was none, sets the
  // changed flag.
  void SetValue(int key, std::string_view value, bool bSilent);
  // Stores without comparing and without touching the flag.
  void LoadValue(int key, std::string_view value);
  // Empty when the key has no value.
  std::string GetValue(int key) const;

  void SetBool(int key, bool value, bool bSilent);
  // True only for the exact text "true".
  bool GetBool(int key) const;
  void SetInt(int key, int value, bool bSilent);
  // The leading decimal integer; 0 when none.
  int GetInt(int key) const;
  void SetDouble(int key, double value, bool bSilent);
  // The leading decimal number (point as decimal symbol); 0.0 when none.
  double GetDouble(int key) const;
  void SetColour(int key, ColourRef colour, bool bSilent);
  // White unless the text is '#' and six hexadecimal digits.
  ColourRef GetColour(int key) const;
  void SetFont(int key, const LOGFONT& font, bool bSilent);
  // Fields by position between the bars; missing fields read as 0.
  LOGFONT GetFont(int key) const;

  // Writes the record as child elements of the node, reads it back from
  // them; the base class keeps nothing in XML.
  virtual void WriteXml(CXmlNodeWrapper& node) const;
  virtual void ReadXml(const CXmlNodeWrapper& node);

  // Changed flag (0 or 1): read and cleared directly by the owning windows.
  int m_bChanged = 0;
  CBrenmoDoc* m_pDoc = nullptr;

 protected:
  // One child element per registered key 0..count-1, in key order, holding
  // the key's text (an empty element when it has none).
  void WriteKeys(CXmlNodeWrapper& node, int count) const;
  // For keys 0..count-1: the text of the first child of the key's name,
  // when not empty, replaces the value silently; then the flag is cleared.
  void ReadKeys(const CXmlNodeWrapper& node, int count);

 private:
  std::map<int, std::string> m_values;
  std::map<int, std::string> m_keyNames;
};

}  // namespace quel
