/*
 * Turns the scatter plot window's settings into XML text and back. Reading starts from a record of
 * defaults, lays the stored values over it, and then drops item choices that were made for another
 * plan file or that the plan no longer has. The text comes from the plan, or from the default file
 * when the plan has none. The plot's properties travel beside the record as one text that is not
 * interpreted here.
 */
#include "outputs/scatter/scatter_settings.h"

#include "platform/files/atomic_file.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "outputs/common/histogram_settings.h"
#include "risk/results/risk_results_types.h"

namespace quel {
namespace {

constexpr const char* kScatterRootElement = "ScatterPlot";
constexpr const char* kScatterVersionText = "2.0";

// Matched to the keys by position, so the order must follow the key constants of
// CScatterPlotSettings.
constexpr const char* kScatterKeyNames[CScatterPlotSettings::kKeyCount] = {
    "FileName",     "XTask", "YTask", "XRes",          "YRes",    "DialogMaximised", "LockXYPerc",
    "ShowDeterministicPoint", "AutoGridFont", "XType", "YType", "LockXYPercVal", "GridFont"};

// A stored item the plan no longer has falls back to the entire plan: its
// finish for X, its cost for Y.
void CheckScatterItem(CScatterPlotSettings& record, int typeKey, int taskKey, int resourceKey, int fallbackType,
                      const IScatterItemCheck& plan) {
  // Only a missing resource changes the type. A missing task is just blanked: the cost of a
  // deleted task becomes the cost of the entire plan.
  if (record.GetInt(typeKey) != kResultResources) {
    const std::string task = record.GetValue(taskKey);
    if (!task.empty() && !plan.HasTask(task)) record.SetValue(taskKey, "", true);
  } else if (!plan.HasResource(record.GetValue(resourceKey))) {
    record.SetInt(typeKey, fallbackType, true);
    record.SetValue(resourceKey, "", true);
  }
}

}  // namespace

CScatterPlotSettings::CScatterPlotSettings(std::string_view planFile) {
  for (int key = 0; key < kKeyCount; ++key) AddKey(key, kScatterKeyNames[key]);
  SetValue(kFileName, planFile, false);
  SetBool(kDialogMaximised, false, false);
  SetBool(kLockXYPerc, false, false);
  SetBool(kShowDeterministicPoint, true, false);
  SetBool(kAutoGridFont, true, false);
  SetInt(kXType, kResultFinish, false);
  SetInt(kYType, kResultCost, false);
  SetDouble(kLockXYPercVal, 50, false);
  SetValue(kGridFont, kHistogramDefaultFontText, false);
  // Cleared last, so that filling in the defaults does not count as a change.
  m_bChanged = 0;
}

void CScatterPlotSettings::WriteXml(CXmlNodeWrapper& node) const { WriteKeys(node, kKeyCount); }

void CScatterPlotSettings::ReadXml(const CXmlNodeWrapper& node) { ReadKeys(node, kKeyCount); }

ScatterSettingsDocument ReadScatterSettings(std::string_view text, const std::filesystem::path& defaultFile,
                                            std::string_view planFile, const IScatterItemCheck& plan) {
  std::string source(text);
  // Only an empty text leads to the default file; a text that is present but does not parse leaves
  // the defaults of the record instead.
  if (source.empty()) {
    std::string error;
    if (!ReadWholeFile(defaultFile, source, error)) source.clear();
  }
  CXmlDocumentWrapper document;
  // A text that does not parse gives no root: every key keeps its default.
  const bool readable = !source.empty() && document.LoadXml(source);
  const CXmlNodeWrapper root = readable ? document.GetRoot() : CXmlNodeWrapper();
  const CXmlNodeWrapper settings = root.IsValid() ? root.FindNode("Settings") : CXmlNodeWrapper();

  ScatterSettingsDocument result{CScatterPlotSettings(planFile), {}};
  CScatterPlotSettings& record = result.record;
  // Taken from the node and not from the record, which already holds planFile and would hide a
  // missing name.
  const std::string storedFile = settings.IsValid() ? settings.GetChildText("FileName") : std::string();
  record.ReadXml(settings);
  if (storedFile != planFile) {
    // Choices made for another plan are not applied to this one.
    for (const int key : {CScatterPlotSettings::kXTask, CScatterPlotSettings::kYTask, CScatterPlotSettings::kXRes,
                          CScatterPlotSettings::kYRes})
      record.SetValue(key, "", true);
    record.SetValue(CScatterPlotSettings::kFileName, planFile, true);
  }
  // Runs after the clearing above, so that a resource type left with a blank ID is checked too.
  // Types, lock and font survive a change of plan file; the items do not.
  CheckScatterItem(record, CScatterPlotSettings::kXType, CScatterPlotSettings::kXTask, CScatterPlotSettings::kXRes,
                   kResultFinish, plan);
  CheckScatterItem(record, CScatterPlotSettings::kYType, CScatterPlotSettings::kYTask, CScatterPlotSettings::kYRes,
                   kResultCost, plan);
  // The repairs above do not leave the record marked as changed.
  record.m_bChanged = 0;
  result.plotProperties = root.IsValid() ? root.GetChildText("PlotProperties") : std::string();
  return result;
}

std::string WriteScatterSettings(const CScatterPlotSettings& record, std::string_view plotProperties) {
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot(kScatterRootElement, root);
  root.SetChildText("version", kScatterVersionText);
  CXmlNodeWrapper settings = root.InsertChildElement(0, "Settings");
  record.WriteXml(settings);
  // CDATA lets the properties hold markup characters as they are. ReadScatterSettings finds this
  // element and "Settings" by name, not by position, and does not look at the version.
  root.AppendCDataElement("PlotProperties", plotProperties);
  return document.GetXml();
}

}  // namespace quel
