/*
 * Gives the chart settings their default values and moves them to and from XML. The constructor
 * registers each key under its XML name and then fills in defaults, so a record is usable before
 * anything is read. Loading starts from such a record and lays the stored XML over it, while
 * BuildXmlText wraps the keys in a root element for storing. Reading and writing pass the same key
 * count to the base class, so both cover the same keys.
 */
#include "outputs/cashflow/pcf_graph_settings.h"

#include <array>
#include <system_error>

#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "outputs/string_ids.h"
#include "platform/files/atomic_file.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

namespace {

// Indexed by PcfSettingKey, so the order here must match the enum exactly. An entry inserted in
// one place and not the other would store values under the wrong names, and a missing entry at the
// end would leave a null pointer for the constructor to register.
constexpr std::array<const char*, kPcfKeyCount> kPcfKeyNames = {
    "CumProbPercentiles", "CumProbMean", "CumDetPreferred", "CumDetEarly", "CumDetLate",
    "CumDetShadeLateEarly", "CumEVActual", "CumEVPlanned", "CumEVEarned", "CumEVEstimated",
    "PPProbPercentiles", "PPProbMean", "PPDetPreferred", "PPDetEarly", "PPDetLate",
    "PPEVActual", "PPEVPlanned", "PPEVEarned", "PPEVEstimated", "PPSettingsSBS",
    "PPSettingsDiff", "PPDiffChannel1", "PPDiffChannel2", "Scatter", "AnnDetCostFinish",
    "AnnPercentileDates", "AnnTimeNow", "AnnEV", "AnnEVCPIAndSPI", "Percentiles",
    "SelectedResource", "SelectedFilter", "CumYLabel", "NonCumYLabel", "Title",
    "XLabel", "DisplayPeriod", "XAxisCustomStart", "XAxisCustomFinish", "XAxisStart",
    "XAxisFinish", "ShowPercentilesInReverse"};

constexpr std::string_view kPcfRootElement = "PCFSettings";

}  // namespace

CPCFSettings::CPCFSettings() {
  for (int key = 0; key < kPcfKeyCount; ++key) AddKey(key, kPcfKeyNames[static_cast<std::size_t>(key)]);
  // The two ranges leave out the difference channels between them, which hold text and get their
  // defaults further down. A new on/off key placed inside either range starts as false without a
  // line of its own.
  for (int key = kPcfCumProbPercentiles; key <= kPcfPPSettingsDiff; ++key) SetBool(key, false, false);
  for (int key = kPcfScatter; key <= kPcfAnnEVCPIAndSPI; ++key) SetBool(key, false, false);
  SetBool(kPcfCumProbPercentiles, true, false);
  SetBool(kPcfCumProbMean, true, false);
  SetBool(kPcfScatter, true, false);
  SetValue(kPcfPPDiffChannel1, "", false);
  SetValue(kPcfPPDiffChannel2, "", false);
  SetValue(kPcfPercentiles, "20, 80", false);
  SetValue(kPcfSelectedResource, "_COST", false);
  SetValue(kPcfSelectedFilter, "", false);
  SetValue(kPcfCumYLabel, LoadResString(kStrPcfCumulativeAxis), false);
  SetValue(kPcfNonCumYLabel, LoadResString(kStrPcfNonCumulativeAxis), false);
  SetValue(kPcfTitle, LoadResString(kStrPcfTitle), false);
  SetValue(kPcfXLabel, LoadResString(kStrTimeTab), false);
  SetBool(kPcfXAxisCustomStart, false, false);
  SetBool(kPcfXAxisCustomFinish, false, false);
  SetDouble(kPcfXAxisStart, -1.0, false);
  SetDouble(kPcfXAxisFinish, -1.0, false);
  SetBool(kPcfShowPercentilesInReverse, false, false);
  // Comes last so that filling in the defaults does not count as a change to the record.
  m_bChanged = 0;
}

void CPCFSettings::WriteXml(CXmlNodeWrapper& node) const { WriteKeys(node, kPcfKeyCount); }

void CPCFSettings::ReadXml(const CXmlNodeWrapper& node) { ReadKeys(node, kPcfKeyCount); }

std::string CPCFSettings::BuildXmlText() const {
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot(kPcfRootElement, root);
  // Written for readers of the file; never read back.
  root.SetChildText("title", "Probabilistic Cash Flow");
  root.SetChildText("version", "1.0");
  WriteXml(root);
  return document.GetXml();
}

CPCFSettings LoadPcfSettings(std::string_view planText, const std::filesystem::path& defaultFile) {
  CPCFSettings settings;
  CXmlDocumentWrapper document;
  // A non-empty plan text decides the source alone: if it does not parse, the defaults are
  // returned and the default file is not tried.
  const bool loaded = !planText.empty() ? document.LoadXml(planText) : document.Load(defaultFile.string());
  if (!loaded) return settings;
  const CXmlNodeWrapper root = document.GetRoot();
  if (root.IsValid()) settings.ReadXml(root);
  return settings;
}

bool WritePcfDefaultSettings(const std::filesystem::path& file, std::string_view text, std::string& error) {
  // A planner's first default makes the data folder.
  std::error_code made;
  // The error_code form reports a failure without throwing. Its result is not examined, so the
  // return value and the error text come from the file write alone.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), made);
  return WriteFileAtomically(file, text, error);
}

}  // namespace quel
