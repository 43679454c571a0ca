#include "outputs/distribution_analyzer/distr_analyzer_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "outputs/string_ids.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/results/result_bars.h"

namespace quel {
namespace {

bool ReadPointNumber(std::string_view text, double& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  if (text.empty()) return false;
  double read = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(read)) return false;
  value = read;
  return true;
}

void ReadNumberChild(const CXmlNodeWrapper& node, std::string_view name, double& value) {
  ReadPointNumber(node.GetChildText(name), value);
}

void ReadBoolChild(const CXmlNodeWrapper& node, std::string_view name, bool& value) {
  const std::string text = node.GetChildText(name);
  if (text == "true") value = true;
  if (text == "false") value = false;
}

std::string PointText(double value) { return FormatFixed(value, 6); }

bool IsTimeType(std::string_view type) {
  return type == "Start Date" || type == "Finish Date" || type == "Duration" || type == "Float";
}

}  // namespace

double CheckedBarWidth(std::string_view type, double width) {
  if (!std::isfinite(width) || width < 0) return -1;
  if (!IsTimeType(type)) return width > 0 ? width : -1;
  if (width != std::floor(width)) return -1;
  const int code = static_cast<int>(width);
  switch (code) {
    case kBarDay:
    case kBarWeek:
    case kBarFourWeeks:
    case kBarMonth:
    case kBarQuarter:
    case kBarYear:
    case kBarHour:
    case kBarSubUnit:
      return code;
    default:
      return -1;
  }
}

CDistrAnalyzerSettings::CDistrAnalyzerSettings() : title(LoadResString(kStrDistributionAnalyzerCaption)) {}

void CDistrAnalyzerSettings::ReadXml(const CXmlNodeWrapper& properties) {
  const CXmlNodeWrapper settings = properties.FindNode("Settings");
  if (settings.IsValid()) {
    const std::string text = settings.GetChildText("Title");
    if (!text.empty()) title = text;
    ReadNumberChild(settings, "HighlightedPercentile", highlightedPercentile);
    ReadBoolChild(settings, "ShowSCurves", showSCurves);
    ReadBoolChild(settings, "ShowHistograms", showHistograms);
    ReadBoolChild(settings, "HistogramAsTrace", histogramAsTrace);
    ReadNumberChild(settings, "PlotVertProportion", plotVertProportion);
    plotVertProportion = std::clamp(plotVertProportion, 0.0, 1.0);
    double tab = selectedTab;
    if (ReadPointNumber(settings.GetChildText("SelectedTab"), tab) && tab >= 0 && tab < 100) selectedTab = int(tab);
    selectedTabLabel = settings.GetChildText("SelectedTabLabel");
  }
  const CXmlNodeWrapper types = properties.FindNode("DistrTypes");
  if (!types.IsValid()) return;
  const CXmlNodeListWrapper list = types.SelectNodes("DistrType");
  for (int i = 0; i < list.GetCount(); ++i) {
    const CXmlNodeWrapper entry = list.GetItem(i);
    const std::string type = entry.GetChildText("Type");
    if (type.empty()) continue;
    double width = -1;
    ReadNumberChild(entry, "BarWidth", width);
    SetBarWidth(type, CheckedBarWidth(type, width));
  }
}

void CDistrAnalyzerSettings::WriteXml(CXmlNodeWrapper& properties) const {
  CXmlNodeWrapper types = properties.AppendChildElement("DistrTypes");
  for (const auto& [type, width] : barWidths) {
    CXmlNodeWrapper entry = types.AppendChildElement("DistrType");
    entry.SetChildText("Type", type);
    entry.SetChildText("BarWidth", PointText(width));
  }
  CXmlNodeWrapper settings = properties.AppendChildElement("Settings");
  settings.SetChildText("Title", title);
  settings.SetChildText("HighlightedPercentile", PointText(highlightedPercentile));
  settings.SetChildText("ShowSCurves", showSCurves ? "true" : "false");
  settings.SetChildText("ShowHistograms", showHistograms ? "true" : "false");
  settings.SetChildText("HistogramAsTrace", histogramAsTrace ? "true" : "false");
  settings.SetChildText("PlotVertProportion", PointText(plotVertProportion));
  settings.SetChildText("SelectedTab", std::to_string(selectedTab));
  settings.SetChildText("SelectedTabLabel", selectedTabLabel);
  properties.SetChildText("version", "8.5");
}

bool CDistrAnalyzerSettings::FindBarWidth(std::string_view type, double& width) const {
  for (const auto& [name, stored] : barWidths)
    if (name == type) {
      width = stored;
      return true;
    }
  return false;
}

void CDistrAnalyzerSettings::SetBarWidth(std::string_view type, double width) {
  for (auto& [name, stored] : barWidths)
    if (name == type) {
      stored = width;
      return;
    }
  barWidths.emplace_back(std::string(type), width);
}

}  // namespace quel
