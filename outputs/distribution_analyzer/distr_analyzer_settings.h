#pragma once
// The distribution analyzer's look, kept in the data document's
// "Dialog_Properties": the settings keys, the bar width of each
// distribution type and the active tab (kept with its label, so that tabs
// rebuilt from other types keep it on the same type).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {

class CXmlNodeWrapper;

inline constexpr std::string_view kAnalyzerPropertiesName = "Dialog_Properties";

struct CDistrAnalyzerSettings {
  std::string title;
  double highlightedPercentile = 0.0;
  bool showSCurves = true;
  bool showHistograms = false;
  bool histogramAsTrace = false;
  double plotVertProportion = 0.7;
  int selectedTab = 0;
  // The label of the selected tab as last written; empty when unknown.
  std::string selectedTabLabel;
  // Type name and bar width (an amount, or a period code for time types;
  // -1 automatic), in the order first drawn.
  std::vector<std::pair<std::string, double>> barWidths;

  CDistrAnalyzerSettings();

  // Reads what the element holds, keeping the defaults for the rest.
  // Numbers are read with the point whatever the plan's settings; a bar
  // width its type does not offer reads as automatic.
  void ReadXml(const CXmlNodeWrapper& properties);
  // Appends the element's children to an empty "Dialog_Properties".
  void WriteXml(CXmlNodeWrapper& properties) const;

  // The stored width of the type; false when none is stored.
  bool FindBarWidth(std::string_view type, double& width) const;
  void SetBarWidth(std::string_view type, double width);
};

// The width as it may be used for the type: time types take the period
// codes offered for them, amounts a positive width; anything else -1.
double CheckedBarWidth(std::string_view type, double width);

}  // namespace quel
