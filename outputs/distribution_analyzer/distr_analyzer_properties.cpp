// The analyzer's properties element: read from the data document (or the
// user's custom properties file, or the defaults) and written back whole.
#include <algorithm>

#include "outputs/distribution_analyzer/analyzer_data_file.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "platform/plot/plot_look.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

constexpr std::string_view kCustomPropertiesName = "DistrAnalyzerCustomProperties.xml";

}  // namespace

void CDistrAnalyzerDlg::LoadProperties() {
  if (customProperties_.empty()) customProperties_ = dataFile_.parent_path() / std::string(kCustomPropertiesName);
  CXmlNodeWrapper source;
  const CXmlNodeWrapper root = data_.GetRoot();
  if (root.IsValid() && root.GetBaseName() == kAnalyzerRootName) source = root.FindNode(kAnalyzerPropertiesName);
  CXmlDocumentWrapper custom(data_.GetContext());
  if (!source.IsValid() && LoadAnalyzerDocument(customProperties_, custom)) source = custom.GetRoot();

  // Widths of types the source does not name stay as they were.
  auto widths = std::move(settings_.barWidths);
  settings_ = CDistrAnalyzerSettings();
  settings_.barWidths = std::move(widths);
  if (source.IsValid()) settings_.ReadXml(source);

  if (source.IsValid()) highlighters_.LoadXml(source.GetXml());
  tabFlags_ = source.IsValid() ? ReadHighlighterTabLabels(source.FindNode("Highlighters")) : decltype(tabFlags_)();
  // The flags just read belong to the labels written beside them, not to
  // the tabs shown so far.
  tabs_.clear();
  std::string deterministicArrow;
  const bool defaults = highlighters_.GetCount() == 0;
  if (defaults) {
    highlighters_.ResetToDefaults();
    for (int i = 0; i < highlighters_.GetCount(); ++i) {
      const CHighlighter& h = highlighters_.GetAt(i);
      if (h.GetInt(CHighlighter::kEHLType) == HL_ARROW && h.GetInt(CHighlighter::kEHLValue) == HL_DETERMINISTIC) {
        deterministicArrow = h.GetId();
        break;
      }
    }
  }
  if (highlighters_.FindDynamic() == nullptr) {
    CHighlighter& dynamic = highlighters_.AddNew();
    dynamic.SetValue(CHighlighter::kStrName, "", true);
    dynamic.SetColour(CHighlighter::kRgbLineColour, 0, true);
    dynamic.SetInt(CHighlighter::kEHLType, HL_DYNAMIC_ARROW, true);
    dynamic.SetInt(CHighlighter::kEHLValue, HL_PERCENTILE, true);
  }

  columns_.clear();
  if (source.IsValid()) {
    const CXmlNodeListWrapper columns = source.SelectNodes("Columns/Column");
    for (int i = 0; i < columns.GetCount(); ++i) columns_.emplace_back().ReadXml(columns.GetItem(i));
  }
  if (columns_.empty()) {
    columns_.push_back(DistrAnalyzerColumn::Statistic(kAnalyzerStatDeterministicValue));
    if (defaults && !deterministicArrow.empty()) columns_.push_back(DistrAnalyzerColumn::Highlighter(deterministicArrow));
    for (const int statistic : {kAnalyzerStatMinimum, kAnalyzerStatMaximum, kAnalyzerStatMean})
      columns_.push_back(DistrAnalyzerColumn::Statistic(statistic));
    columns_.push_back(DistrAnalyzerColumn::Highlighter(highlighters_.FindDynamic()->GetId()));
  }

  annotations_.clear();
  if (source.IsValid()) {
    const CXmlNodeListWrapper annotations = source.SelectNodes("Annotations/Annotation");
    for (int i = 0; i < annotations.GetCount(); ++i) annotations_.emplace_back().ReadXml(annotations.GetItem(i));
  }

  // The plot's look: a text that does not read leaves the look it has.
  const std::string look = source.IsValid() ? source.GetChildText("PlotProperties") : std::string();
  PlotLook read = plot_.Look();
  std::string error;
  if (!look.empty() && LoadPlotLook(look, read, error)) plot_.Look() = read;
}

void CDistrAnalyzerDlg::WritePropertiesElement(CXmlNodeWrapper& properties) {
  SyncAnnotationPositions();
  CXmlNodeWrapper annotations = properties.AppendChildElement("Annotations");
  for (std::size_t i = 0; i < annotations_.size(); ++i) annotations_[i].WriteXml(annotations, static_cast<int>(i));
  CXmlNodeWrapper highlighters = properties.AppendChildElement("Highlighters");
  highlighters_.WriteElements(highlighters, tabs_);
  CXmlNodeWrapper columns = properties.AppendChildElement("Columns");
  for (std::size_t i = 0; i < columns_.size(); ++i) columns_[i].WriteXml(columns, static_cast<int>(i));
  settings_.WriteXml(properties);
  properties.AppendCDataElement("PlotProperties", SavePlotLook(plot_.Look()));
}

void CDistrAnalyzerDlg::StorePropertiesInData() {
  CXmlNodeWrapper root = data_.GetRoot();
  // A document with no analyzer root (nothing was ever added) takes no
  // properties: they would make a root that no producer expects.
  if (!root.IsValid() || root.GetBaseName() != kAnalyzerRootName) return;
  CXmlNodeWrapper old = root.FindNode(kAnalyzerPropertiesName);
  if (old.IsValid()) root.RemoveChild(old);
  CXmlNodeWrapper properties = root.AppendChildElement(kAnalyzerPropertiesName);
  WritePropertiesElement(properties);
}

void CDistrAnalyzerDlg::ResetFormatting() {
  CDistrAnalyzerSettings defaults;
  defaults.barWidths = std::move(settings_.barWidths);
  defaults.selectedTab = settings_.selectedTab;
  defaults.selectedTabLabel = settings_.selectedTabLabel;
  settings_ = std::move(defaults);
  plot_.Look() = PlotLook();
  RebuildChart();
}

void CDistrAnalyzerDlg::KeepHighlighterTabFlags() {
  if (tabs_.empty()) return;
  for (int i = 0; i < highlighters_.GetCount(); ++i) {
    const CHighlighter& h = highlighters_.GetAt(i);
    auto& flags = tabFlags_[h.GetId()];
    for (std::size_t t = 0; t < tabs_.size(); ++t) flags[tabs_[t]] = h.IsShownInTab(static_cast<int>(t)) ? 1 : 0;
  }
}

void CDistrAnalyzerDlg::ApplyHighlighterTabFlags() {
  for (int i = 0; i < highlighters_.GetCount(); ++i) {
    CHighlighter& h = highlighters_.GetAt(i);
    const auto found = tabFlags_.find(h.GetId());
    // Written without labels: the flags stay by index.
    if (found == tabFlags_.end()) continue;
    // A tab whose label it was never seen on keeps the flag it has.
    for (std::size_t t = 0; t < tabs_.size(); ++t) {
      const auto flag = found->second.find(tabs_[t]);
      if (flag != found->second.end()) h.SetShownInTab(static_cast<int>(t), flag->second != 0);
    }
  }
}

}  // namespace quel
