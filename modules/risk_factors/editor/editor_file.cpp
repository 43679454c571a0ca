// The editor's risk factors file: Save To File writes the grid's factors
// as shown, Load From File replaces the grid by a file's factors, refused
// while any task holds an assignment (assignments name factors by row).
#include "companions/quelgrid/quel_grid.h"
#include "modules/risk_factors/editor/risk_factor_editor.h"
#include "modules/risk_factors/module_ui.h"
#include "modules/risk_factors/plan_risk_factors.h"
#include "modules/risk_factors/risk_factors_xml.h"
#include "modules/risk_factors/whole_file.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::riskfactors {

namespace {

// The children of a saved factor, one per grid column.
constexpr const char* kFactorElements[RiskFactorEditor::kColumns] = {
    "Name", "Minimum", "MostLikely", "Maximum", "CostMinimum", "CostMostLikely", "CostMaximum", "Probability",
    "CorrelatedTo"};

}  // namespace

std::string RiskFactorGridDocument(QuelGrid& grid) {
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("RiskFactors", root);
  document.AddAttribute(root, "Version", kRiskFactorsVersion);
  for (std::int16_t row = 1; row < grid.Rows(); ++row) {
    if (grid.Text(row, 0).empty()) continue;
    CXmlNodeWrapper factor = root.AppendChildElement("RiskFactor");
    for (std::int16_t col = 0; col < RiskFactorEditor::kColumns; ++col)
      factor.AppendChildElement(kFactorElements[col]).SetText(grid.Text(row, col));
  }
  return root.GetXml();
}

void RiskFactorEditor::SaveToFile() {
  if (CheckDescriptions()) return;
  CommitCurrentRow();
  CompleteEntryRow();
  const std::string path = s_.ui.SaveFile("Risk Factors Template File", SamplesFolder(), "Risk Factors (*.xml)",
                                          "*.xml", "XML");
  if (path.empty()) {
    s_.ui.Message("Cannot create File as no File Name exists", "Warning No File Name Assigned", MessageButtons::Ok);
    return;
  }
  std::string problem;
  if (!WriteWholeFile(path, RiskFactorGridDocument(*grid_), problem))
    s_.ui.Message(problem, "Risk Factors", MessageButtons::Ok);
}

void RiskFactorEditor::LoadFromFile() {
  bool inUse = false;
  try {
    s_.plan.EnsureTextField(kRiskFactorsField);
    for (const HostTask& task : s_.plan.Tasks())
      if (!s_.plan.GetTaskField(*task.task, kRiskFactorsField).empty()) {
        inUse = true;
        break;
      }
  } catch (const AutomationFailure&) {
    // A plan that cannot be read is treated as in use: nothing is replaced.
    inUse = true;
  }
  const std::int32_t keptRow = grid_->CurrentRow();
  const std::int16_t keptCol = grid_->CurrentCol();
  if (inUse) {
    s_.ui.Message("This file cannot be used to replace the existing risk Risk Factors as some of the existing risk "
                  "Risk Factors have been assigned to tasks",
                  "Risk Factors", MessageButtons::Ok);
  } else {
    source_ = s_.ui.OpenFile("Risk Factors", PlanFolder(), "RiskFactors (*.xml)", "*.xml");
    loadFromFile_ = true;
    LoadData();
  }
  grid_->DeselectAll();
  multiSelect_ = false;
  const std::int32_t row = std::min<std::int32_t>(keptRow, Rows() - 1);
  if (row >= 0 && keptCol >= 0) {
    grid_->CurrentPos(row, keptCol);
    OpenEditorOnCurrent();
  }
}

}  // namespace quel::riskfactors
