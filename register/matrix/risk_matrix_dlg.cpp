/*
 * Builds the probability-impact matrix as a grid and places the register's risks in it. Fill
 * leaves each level's number as item data on its heading, and PlaceRisks reads those numbers back
 * to find rows and columns, so it needs an earlier Fill. Refresh runs both, while PlaceRisks alone
 * is enough when just the risks or the display choices have changed. Print does not use the grid:
 * it writes the register as XML and passes that through a style sheet.
 */
#include "register/matrix/risk_matrix_dlg.h"

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "platform/xml/report_files.h"
#include "platform/string_ids.h"
#include "platform/xml/reports_folder.h"
#include "platform/xml/xml_messages.h"
#include "register/commands/register_commands.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

CGridRiskPID::CGridRiskPID() {
  cells_.SetValidateEditHook([](int, int, const std::string&) { return false; });
}

void CGridRiskPID::Fill(const CRiskPID& scheme) {
  const int impacts = scheme.impactLevels.GetCount();
  const int probabilities = scheme.probabilityLevels.GetCount();
  cells_.SetSize(0, 0);
  cells_.SetSize(probabilities + kFirstLevelRow, impacts + 1);
  cells_.SetFixedRowCount(kFirstLevelRow);
  cells_.SetItemText(0, 1, LoadResString(kStrMatrixImpacts));
  // A single impact column leaves nothing to merge.
  if (impacts > 1) cells_.MergeCells(0, 1, impacts);
  // The corner above the probability names spans both heading rows.
  cells_.MergeCellBlock(0, 0, kLevelRow, 0);
  for (int j = 1; j <= impacts; ++j) {
    cells_.SetItemText(kLevelRow, j, scheme.impactLevels.fullNames[j]);
    cells_.SetItemData(kLevelRow, j, j);
  }
  for (int i = 1; i <= probabilities; ++i) {
    // Turns the order round so that the highest probability is on top: with five levels, level 5
    // goes to row 2 and level 1 to row 6.
    const int row = probabilities - i + kFirstLevelRow;
    cells_.SetItemText(row, 0, scheme.probabilityLevels.fullNames[i] + " %");
    cells_.SetItemData(row, 0, i);
    for (int j = 1; j <= impacts; ++j)
      if (GridCell* cell = cells_.Cell(row, j)) cell->background = scheme.GetToleranceColour(scheme.GetMatrixScore(i, j));
  }
  for (int row = 0; row < cells_.RowCount(); ++row)
    for (int column = 0; column < cells_.ColumnCount(); ++column) cells_.SetReadOnly(row, column, true);
}

CRiskRegisterQualPIDDlg::CRiskRegisterQualPIDDlg(CRiskRegisterDlg& owner) : m_pRegister(owner) {}

void CRiskRegisterQualPIDDlg::Refresh() {
  m_gridPID.Fill(m_pRegister.m_PID);
  PlaceRisks();
}

namespace {

constexpr std::string_view kMatrixStyleSheet = "RiskMatrix.xsl";

// A level number of the grid's item data; 0 for one outside the slots.
std::size_t MatrixSlot(std::int64_t data) { return data > 0 && data < kRiskLevelSlots ? static_cast<std::size_t>(data) : 0; }

}  // namespace

void CRiskRegisterQualPIDDlg::PlaceRisks() {
  GridCellModel& cells = m_gridPID.Cells();
  // Zero stands for a level the grid does not have. It cannot be confused with a real position,
  // because row 0 and column 0 are headings.
  m_arrImpactColumn.fill(0);
  m_arrProbabilityRow.fill(0);
  for (int c = 1; c < cells.ColumnCount(); ++c) {
    if (const std::size_t level = MatrixSlot(cells.GetItemData(CGridRiskPID::kLevelRow, c))) m_arrImpactColumn[level] = c;
    for (int r = CGridRiskPID::kFirstLevelRow; r < cells.RowCount(); ++r) {
      if (const std::size_t level = MatrixSlot(cells.GetItemData(r, 0))) m_arrProbabilityRow[level] = r;
      cells.SetItemText(r, c, "");
    }
  }
  for (const auto& risk : m_pRegister.m_listRisks) {
    if (!m_pRegister.IsStatusShown(*risk)) continue;
    const RiskAssessment& assessment = m_bPreMitigated ? risk->PreMitigation : risk->PostMitigation;
    // A level outside the slots becomes slot 0, which the loop above never fills, so the risk gets
    // position 0 and is skipped below.
    const int column = m_arrImpactColumn[MatrixSlot(assessment.ImpactGridPos)];
    const int row = m_arrProbabilityRow[MatrixSlot(assessment.ProbabilityLevel)];
    if (column == 0 || row == 0) continue;
    std::string text = cells.GetItemText(row, column);
    switch (m_nDisplayMode) {
      case kMatrixCount:
        // The cell's own text is the counter: the next risk turns "2" into "3". This works only
        // because the cells were emptied before the first risk was placed.
        text = std::to_string(ParseRegisterInt(text) + 1);
        break;
      case kMatrixMarks:
        text += "X ";
        break;
      default:
        // The separator goes in front of every ID but the first, giving "R1, R2".
        text += (text.empty() ? "" : ", ") + risk->ID;
        break;
    }
    cells.SetItemText(row, column, text);
  }
}

bool CRiskRegisterQualPIDDlg::Print() {
  ApplicationContext& context = m_pRegister.m_pDoc->Context();
  const std::filesystem::path input = GetHtmlReportPath("RiskPIDSummary.xml");
  // An empty report path stops here, before the register is written.
  if (input.empty() || !m_pRegister.BuildRegisterXml(input, nullptr)) return false;
  // The style sheet receives the display mode as its enum number, 0 to 2. The mitigation mode runs
  // against the flag: pre-mitigated, where the flag is true, is "0" and post-mitigated is "1".
  std::vector<xslParameterStruct> parameters{{"LOGO_DIR", RegisterReportLogo(context).string()},
                                             {"m_strReportTitle", "Risk Matrix"},
                                             {"m_nReportMode", std::to_string(m_nDisplayMode)},
                                             {"m_nMitigationMode", m_bPreMitigated ? "0" : "1"}};
  // Without its style sheet the report would silently not appear.
  std::error_code error;
  if (!std::filesystem::is_regular_file(FindReportStyleSheet(context, kMatrixStyleSheet), error)) {
    ShowXmlMessage(&context, LoadResString(kStrTransformationFailed), "Error");
    return false;
  }
  TransformReportFile(context, input.string(), kMatrixStyleSheet, GetHtmlReportPath("RiskPIDSummary.html"),
                      parameters);
  // True says that the register was written and the style sheet found; the outcome of the
  // transformation does not enter into it.
  return true;
}

}  // namespace quel
