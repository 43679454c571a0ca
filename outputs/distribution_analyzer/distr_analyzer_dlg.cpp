#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"

#include <algorithm>
#include <unordered_map>

#include "core/resource_strings.h"
#include "core/text/sha1.h"
#include "outputs/distribution_analyzer/analyzer_colours.h"
#include "outputs/distribution_analyzer/analyzer_data_file.h"
#include "outputs/common/save_changes_question.h"
#include "document/string_ids.h"
#include "outputs/string_ids.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/results/risk_results_file.h"

namespace quel {
namespace {

constexpr std::string_view kDistributionsPath = "Distribution_Analyzer/Distributions/Distribution";
constexpr std::string_view kEntirePlanId = "Entire Plan";

// The Distributions element of the analyzer root; empty for a document of
// another kind.
CXmlNodeWrapper DistributionsNode(const CXmlDocumentWrapper& data) {
  const CXmlNodeWrapper root = data.GetRoot();
  if (!root.IsValid() || root.GetBaseName() != kAnalyzerRootName) return {};
  return root.FindNode("Distributions");
}

std::string IdBeforeBrace(const std::string& id) {
  const std::size_t brace = id.find('}');
  return brace == std::string::npos ? id : id.substr(0, brace + 1);
}

}  // namespace

CDistrAnalyzerDlg::CDistrAnalyzerDlg(IRiskResultsPlan* plan, std::filesystem::path dataFile, bool rememberData)
    : plan_(plan), dataFile_(std::move(dataFile)), rememberData_(rememberData) {
  rebuilding_ = true;
  LoadAnalyzerDocument(dataFile_, data_);
  plot_.AddXAxis("x0");
  plot_.AddYAxis(kAnalyzerCumulativeAxis);
  plot_.AddYAxis(kAnalyzerHistogramAxis);
  for (PlotAxis& axis : plot_.YAxes()) axis.SetRange(0, 1);
  plot_.YAxes()[0].title = LoadResString(kStrAnalyzerCumulativeTitle);
  plot_.YAxes()[1].title = LoadResString(kStrAnalyzerFrequencyTitle);
  plot_.SetLabelCallback([this](std::size_t axis, double value, std::string& text) {
    // The plot numbers its horizontal axes first.
    const std::size_t horizontal = plot_.XAxes().size();
    if (axis < horizontal)
      OnAxisLabel(axis, true, value, text);
    else
      OnAxisLabel(axis - horizontal, false, value, text);
  });
  LoadProperties();
}

CDistrAnalyzerDlg::~CDistrAnalyzerDlg() = default;

void CDistrAnalyzerDlg::Initialise() {
  rebuilding_ = true;
  LoadDistributionList();
  RebuildChart();
  if (plot_.Channels().empty() && plan_ != nullptr) {
    settings_.barWidths.clear();
    noDataPrompt_ = true;
  }
  StoreDisplayStateInData();
  StorePropertiesInData();
  fingerprint_ = GetDataFingerprint();
  rememberDataChanged_ = false;
  rebuilding_ = false;
}

int CDistrAnalyzerDlg::KindOfType(std::string_view type) {
  if (type == "Start Date" || type == "Finish Date") return kAnalyzerKindDate;
  if (type == "Duration" || type == "Float") return kAnalyzerKindDuration;
  if (type == "Cost" || type == "NPV") return kAnalyzerKindMoney;
  if (type == "IRR") return kAnalyzerKindIrr;
  if (type == "Resources") return kAnalyzerKindResources;
  return -1;
}

std::string CDistrAnalyzerDlg::GetDistributionDisplayName(const CXmlNodeWrapper& distribution) {
  std::string custom = distribution.GetChildText("CustomName");
  if (!custom.empty()) return custom;
  const std::string plan = distribution.GetChildText("Plan");
  const std::string id = distribution.GetChildText("ID");
  if (id == kEntirePlanId) return plan + " - " + id;
  return plan + " - " + id + " - " + distribution.GetChildText("Description");
}

void CDistrAnalyzerDlg::LoadDistributionList() {
  entries_.clear();
  const CXmlNodeListWrapper nodes = data_.AsNode().SelectNodes(kDistributionsPath);
  std::vector<ColourRef> colours;
  std::vector<bool> coloured;
  for (int i = 0; i < nodes.GetCount(); ++i) {
    const CXmlNodeWrapper node = nodes.GetItem(i);
    DistributionEntry entry;
    entry.type = node.GetChildText("Type");
    entry.kind = KindOfType(entry.type);
    entry.results = std::make_unique<CRiskFile>(plan_, node);
    entry.objectId = node.GetAttribute("ObjectId");
    if (i == 0) {
      dateFormat_ = node.GetChildText("DateFormat", "%d/%m/%y");
      if (dateFormat_.empty()) dateFormat_ = "%d/%m/%y";
      currency_ = node.GetChildText("Currency");
      currencyPrefix_ = node.GetChildText("CurrencyIsPrefix") == "true";
    }
    entry.name = GetDistributionDisplayName(node);
    const bool hasColour = !node.GetChildText("Color").empty();
    colours.push_back(hasColour ? node.GetChildColour("Color") : 0);
    coloured.push_back(hasColour);
    entry.visible = node.GetChildBool("Visible", true);
    entry.lineStyle = std::clamp(node.GetChildInt("LineStyle", 0), 0, 4);
    entries_.push_back(std::move(entry));
  }
  AssignAnalyzerColours(colours, coloured);
  for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].colour = colours[i];
  RebuildTabs();
}

void CDistrAnalyzerDlg::RebuildTabs() {
  const bool wasRebuilding = rebuilding_;
  rebuilding_ = true;
  const std::string keptLabel =
      !settings_.selectedTabLabel.empty()
          ? settings_.selectedTabLabel
          : (settings_.selectedTab >= 0 && static_cast<std::size_t>(settings_.selectedTab) < tabs_.size()
                 ? tabs_[static_cast<std::size_t>(settings_.selectedTab)]
                 : std::string());
  KeepHighlighterTabFlags();
  tabs_.clear();
  for (const std::string_view type : kAnalyzerTypeOrder)
    if (std::any_of(entries_.begin(), entries_.end(), [type](const DistributionEntry& e) { return e.type == type; }))
      tabs_.emplace_back(type);
  tabs_.push_back(LoadResString(kStrAll));
  int selected = -1;
  for (std::size_t i = 0; i < tabs_.size() && !keptLabel.empty(); ++i)
    if (tabs_[i] == keptLabel) selected = static_cast<int>(i);
  if (selected < 0) selected = settings_.selectedTab >= 0 && static_cast<std::size_t>(settings_.selectedTab) < tabs_.size()
                                   ? settings_.selectedTab
                                   : 0;
  settings_.selectedTab = selected;
  settings_.selectedTabLabel = tabs_[static_cast<std::size_t>(selected)];
  ApplyHighlighterTabFlags();
  rebuilding_ = wasRebuilding;
}

const std::string& CDistrAnalyzerDlg::GetActiveTabLabel() const {
  return tabs_[static_cast<std::size_t>(std::clamp(settings_.selectedTab, 0, static_cast<int>(tabs_.size()) - 1))];
}

void CDistrAnalyzerDlg::OnActiveTabChanged(int tab) {
  if (rebuilding_ || tab < 0 || static_cast<std::size_t>(tab) >= tabs_.size()) return;
  settings_.selectedTab = tab;
  settings_.selectedTabLabel = tabs_[static_cast<std::size_t>(tab)];
  RebuildChart();
}

bool CDistrAnalyzerDlg::IsShownOnActiveTab(std::size_t entry) const {
  if (entry >= entries_.size() || tabs_.empty()) return false;
  const std::string& label = GetActiveTabLabel();
  return settings_.selectedTab == static_cast<int>(tabs_.size()) - 1 || label == entries_[entry].type;
}

void CDistrAnalyzerDlg::OnDistributionShownChanged(std::size_t entry, bool shown) {
  if (rebuilding_ || entry >= entries_.size()) return;
  entries_[entry].visible = shown;
  ApplyVisibility();
  UpdateLegend();
  RedrawHighlighters();
  for (AnalyzerGridRow& row : grid_.rows)
    if (row.entry == static_cast<int>(entry)) row.shown = shown;
}

void CDistrAnalyzerDlg::StoreDisplayStateInData() {
  const CXmlNodeWrapper distributions = DistributionsNode(data_);
  if (!distributions.IsValid()) return;
  // One walk over the children finds every element by its id.
  std::unordered_map<std::string, CXmlNodeWrapper> byId;
  for (int i = 0; i < distributions.GetChildCount(); ++i) {
    CXmlNodeWrapper child = distributions.GetChildAt(i);
    if (child.GetBaseName() != "Distribution") continue;
    byId.try_emplace(child.GetAttribute("ObjectId"), child);
  }
  for (const DistributionEntry& entry : entries_) {
    const auto found = byId.find(entry.objectId);
    if (found == byId.end()) continue;
    CXmlNodeWrapper& node = found->second;
    node.SetChildBool("Visible", entry.visible, true);
    node.SetChildColour("Color", entry.colour, true);
    node.SetChildText("CustomName", entry.name, {}, true);
    node.SetChildInt("LineStyle", entry.lineStyle, true);
  }
}

std::array<std::uint8_t, 20> CDistrAnalyzerDlg::GetDataFingerprint() const {
  SHA1 sha;
  sha.AddText(data_.GetXml());
  std::uint32_t words[5] = {};
  std::array<std::uint8_t, 20> digest{};
  if (!sha.GetDigest(words)) return digest;
  for (int w = 0; w < 5; ++w)
    for (int b = 0; b < 4; ++b) digest[static_cast<std::size_t>(w * 4 + b)] = std::uint8_t(words[w] >> (24 - 8 * b));
  return digest;
}

void CDistrAnalyzerDlg::RemoveDistribution(std::size_t entry) {
  if (entry >= entries_.size()) return;
  StoreDisplayStateInData();
  const std::string id = IdBeforeBrace(entries_[entry].objectId);
  CXmlNodeWrapper distributions = DistributionsNode(data_);
  for (int i = 0; distributions.IsValid() && i < distributions.GetChildCount(); ++i) {
    CXmlNodeWrapper child = distributions.GetChildAt(i);
    if (child.GetBaseName() == "Distribution" && child.GetAttribute("ObjectId") == id) {
      distributions.RemoveChild(child);
      break;
    }
  }
  LoadDistributionList();
  RebuildChart();
}

void CDistrAnalyzerDlg::ClearReport() {
  settings_.barWidths.clear();
  CXmlNodeWrapper distributions = DistributionsNode(data_);
  if (distributions.IsValid()) data_.GetRoot().RemoveChild(distributions);
  LoadDistributionList();
  RebuildChart();
}

bool CDistrAnalyzerDlg::Open(const std::filesystem::path& path) {
  CXmlDocumentWrapper opened(data_.GetContext());
  if (!LoadAnalyzerDocument(path, opened)) return false;
  data_ = opened;
  LoadProperties();
  LoadDistributionList();
  RebuildChart();
  return true;
}

bool CDistrAnalyzerDlg::Save() {
  if (analyzerFile_.empty()) return false;
  return data_.Save(analyzerFile_);
}

bool CDistrAnalyzerDlg::SaveAs(const std::filesystem::path& path) {
  StorePropertiesInData();
  if (!SaveAnalyzerDocument(data_, path)) return false;
  analyzerFile_ = path;
  return true;
}

bool CDistrAnalyzerDlg::SaveToDataFile() {
  StoreDisplayStateInData();
  StorePropertiesInData();
  if (!SaveAnalyzerDocument(data_, dataFile_)) return false;
  fingerprint_ = GetDataFingerprint();
  rememberDataChanged_ = false;
  return true;
}

void CDistrAnalyzerDlg::SetRememberData(bool remember) {
  rememberData_ = remember;
  rememberDataChanged_ = true;
}

bool CDistrAnalyzerDlg::HasChanges() {
  StoreDisplayStateInData();
  StorePropertiesInData();
  return rememberDataChanged_ || GetDataFingerprint() != fingerprint_;
}

CDistrAnalyzerDlg::CloseAnswer CDistrAnalyzerDlg::QueryClose(IPrompt& prompt) {
  if (!HasChanges()) return CloseAnswer::close;
  switch (AskToSaveChanges(prompt, kStrSaveAnalyzerChanges)) {
    case PromptResult::Yes:
      return CloseAnswer::saveAndClose;
    case PromptResult::No:
      return CloseAnswer::close;
    default:
      return CloseAnswer::stay;
  }
}

}  // namespace quel
