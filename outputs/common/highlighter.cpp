/*
 * Keeps a graph marker's settings as keyed values plus an array of tab flags, and converts both to
 * and from XML. The constructor registers the keys before it sets defaults; WriteElement and
 * ReadXml handle the tab flags here and leave the keys to the base class. GetLabel derives the
 * display text from name, type and values.
 */
#include "outputs/common/highlighter.h"

#include <algorithm>

#include "core/guid.h"
#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "platform/xml/xml_node_wrapper.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

// The order must match the Key enum, because the constructor pairs them by index. One name too few
// would leave a null pointer at the end.
constexpr const char* kKeyNames[CHighlighter::kKeyCount] = {
    "BRightArrow", "BBottomArrow", "BLow", "NLineThickness", "NOrderNumber", "DPercentile", "DPercentile2",
    "RgbLineColour", "EHLType", "EHLValue", "EHLValue2", "StrName", "StrUniqueId"};

std::string PercentText(double percentile) { return Format("%.0f%%", percentile); }

std::string ShowInTabName(int tab) { return "ShowInTab" + std::to_string(tab); }

}  // namespace

CHighlighter::CHighlighter() : m_showInTab(kTabCount, 1) {
  for (int key = 0; key < kKeyCount; ++key) AddKey(key, kKeyNames[key]);
  SetInt(kNLineThickness, 1, false);
  SetInt(kNOrderNumber, -1, false);
  SetDouble(kDPercentile, 50, false);
  SetColour(kRgbLineColour, 0, false);
  SetValue(kStrUniqueId, NewGuidText(), false);
  // Comes last so that setting the defaults does not leave a new record flagged as changed.
  m_bChanged = 0;
}

bool CHighlighter::IsShownInTab(int tab) const {
  // Exactly 1 counts as shown. ReadXml stores the parsed number as it is, so a 2 reads as hidden.
  return tab >= 0 && tab < kTabCount && m_showInTab[static_cast<std::size_t>(tab)] == 1;
}

void CHighlighter::SetShownInTab(int tab, bool shown) {
  if (tab >= 0 && tab < kTabCount) m_showInTab[static_cast<std::size_t>(tab)] = shown ? 1 : 0;
}

void CHighlighter::WriteElement(CXmlNodeWrapper& parent, const std::vector<std::string>& tabNames,
                                int index) const {
  CXmlNodeWrapper element = parent.InsertChildElement(index, "Highlighter");
  // Tabs past the given names are not written, and ReadXml later takes them as hidden.
  const int tabs = std::min(static_cast<int>(tabNames.size()), kTabCount);
  for (int tab = 0; tab < tabs; ++tab)
    element.SetChildText(ShowInTabName(tab), IsShownInTab(tab) ? "1" : "0",
                         tabNames[static_cast<std::size_t>(tab)]);
  WriteKeys(element, kKeyCount);
}

void CHighlighter::ReadXml(const CXmlNodeWrapper& node) {
  for (int tab = 0; tab < kTabCount; ++tab)
    m_showInTab[static_cast<std::size_t>(tab)] = ParseIntPrefix(node.GetChildText(ShowInTabName(tab), "0"));
  ReadKeys(node, kKeyCount);
}

std::string CHighlighter::GetLabel() const {
  const std::string name = GetValue(kStrName);
  const int type = GetType();
  std::string prefix;
  if (!name.empty()) {
    // A name replaces the label except on a dynamic arrow, where it goes before the value.
    if (type != HL_DYNAMIC_ARROW) return name;
    prefix = name + ": ";
  }
  std::string first;
  switch (GetInt(kEHLValue)) {
    case HL_DETERMINISTIC: first = LoadResString(kStrDeterministicProbability); break;
    case HL_BASELINE: first = prefix.empty() ? LoadResString(kStrBaselineProbability) : std::string(); break;
    default: first = PercentText(GetDouble(kDPercentile)); break;
  }
  if (type == HL_ARROW || type == HL_DYNAMIC_ARROW) return prefix + first;
  if (type != HL_SHADE) return {};
  std::string second;
  switch (GetInt(kEHLValue2)) {
    case HL_DETERMINISTIC: second = LoadResString(kStrDeterministic); break;
    case HL_BASELINE: second = LoadResString(kStrBaseline); break;
    default: second = PercentText(GetDouble(kDPercentile2)); break;
  }
  // Just shaded bands get here: percentiles 10 and 90 give "10% - 90%".
  return prefix + first + " - " + second;
}

}  // namespace quel
