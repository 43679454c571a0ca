#pragma once
// A highlighter: a marker on a distribution graph, either an arrow line at
// the deterministic value, the baseline value or a percentile, or a shaded
// band between two such values. It is a settings record of thirteen keys
// plus the tabs it shows in, stored as a "Highlighter" element.
#include <string>
#include <vector>

#include "outputs/common/settings_record.h"

namespace quel {

enum enmHLType { HL_ARROW = 0, HL_SHADE = 1, HL_UNUSED = 2, HL_DYNAMIC_ARROW = 3 };
enum enmHLValue { HL_DETERMINISTIC = 0, HL_BASELINE = 1, HL_PERCENTILE = 2 };

class CHighlighter : public CSettings {
 public:
  enum Key {
    kBRightArrow = 0,
    kBBottomArrow,
    kBLow,
    kNLineThickness,
    kNOrderNumber,
    kDPercentile,
    kDPercentile2,
    kRgbLineColour,
    kEHLType,
    kEHLValue,
    kEHLValue2,
    kStrName,
    kStrUniqueId,
    kKeyCount
  };
  static constexpr int kTabCount = 100;

  // Thickness 1, order -1, 50th percentile, black, a new unique id, shown in
  // every tab, unchanged.
  CHighlighter();

  // Inserts a "Highlighter" element into `parent` before its child at
  // `index` (appended when there are fewer children): one "ShowInTab<t>"
  // per tab name (at most 100), then the thirteen keys.
  void WriteElement(CXmlNodeWrapper& parent, const std::vector<std::string>& tabNames, int index) const;
  // Reads a "Highlighter" element: tabs without an element are hidden, keys
  // without text keep their defaults; the record is then unchanged.
  void ReadXml(const CXmlNodeWrapper& node) override;

  // The text the windows show for the highlighter: its name, or the value
  // it marks ("80%", "Deterministic probability - 90%", "Selected: 50%").
  std::string GetLabel() const;

  std::string GetId() const { return GetValue(kStrUniqueId); }
  int GetOrderNumber() const { return GetInt(kNOrderNumber); }
  int GetType() const { return GetInt(kEHLType); }
  bool IsShownInTab(int tab) const;
  void SetShownInTab(int tab, bool shown);

  std::vector<int> m_showInTab;
};

}  // namespace quel
