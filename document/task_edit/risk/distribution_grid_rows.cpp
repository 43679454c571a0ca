/*
 * Shows a risk's distribution in the two-column grid of a risk page and writes edited texts back
 * into the risk. A parametric type takes its labels from ValueLabels and its texts from
 * GetGridRowText; a point type gets a heading row and one row per point from FillPointRows. Type
 * and row number tie the parts together: ValueLabels, GetGridRowText and SetGridRowText must agree
 * on what each row means, so a new or moved value has to change in all three.
 * ShowDistributionControls fills the grid while it works out what the page shows.
 */
#include "document/task_edit/risk/distribution_grid_rows.h"

#include <vector>

#include "core/colour_ref.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "document/string_ids.h"
#include "platform/grid/grid_cell_model.h"
#include "risk/risk.h"
#include "risk/string_ids.h"
#include "risk/texts/risk_number_texts.h"

namespace quel {

namespace {

constexpr ColourRef kHeaderColour = MakeRgb(196, 217, 253);
constexpr int kStartColumnWidth = 30;

// The types whose rows 1 to 3 are minimum, most likely and maximum. Uniform is left out because
// its maximum sits in row 2.
bool HasTriple(int type) {
  return type == kRiskTypeTriangle || type == kRiskTypeBetaPert || type == kRiskTypeModifiedBetaPert ||
         type == kRiskTypeTrigen || type == kRiskTypeEnhanced;
}

bool IsMeanType(int type) { return type == kRiskTypeNormal || type == kRiskTypeLognormal; }

std::string ErrorText() { return LoadResString(kStrError); }

// Gives the bare number without a percent sign, so the Enhanced row can join three of them with
// semicolons and SetGridRowText can split them again.
std::string Percent(const CRisk& risk, int param) { return RiskDecimalText(risk.m_pDoc, risk.Param(param)); }

void SetHeader(GridCellModel& grid, int row, int column, const std::string& text) {
  grid.SetItemText(row, column, text);
  grid.SetReadOnly(row, column, true);
  if (GridCell* cell = grid.Cell(row, column)) cell->background = kHeaderColour;
}

void AddValueRow(GridCellModel& grid, unsigned int label, const std::string& value) {
  const int row = grid.RowCount();
  grid.SetRowCount(row + 1);
  grid.SetItemText(row, 0, LoadResString(label));
  grid.SetReadOnly(row, 0, true);
  grid.SetItemText(row, 1, value);
}

// The labels of the value rows of a parametric type, in row order.
std::vector<unsigned int> ValueLabels(int type) {
  // Index 0 here is grid row 1: for Trigen, index 3 is the lower percentage, which GetGridRowText
  // gives for row 4. The point types fall to the default and get no labels.
  switch (type) {
    case kRiskTypeTriangle:
    case kRiskTypeBetaPert:
      return {kStrMinimumLabel, kStrMostLikelyLabel, kStrMaximumLabel};
    case kRiskTypeUniform:
      return {kStrMinimumLabel, kStrMaximumLabel};
    case kRiskTypeNormal:
    case kRiskTypeLognormal:
      return {kStrMeanLabel, kStrStdDevLabel};
    case kRiskTypeModifiedBetaPert:
      return {kStrModMinimumLabel, kStrMostLikelyLabel, kStrModMaximumLabel, kStrShapeLabel};
    case kRiskTypeTrigen:
      return {kStrUpperMinLabel, kStrMostLikelyLabel, kStrLowerMaxLabel, kStrLowerPcentLabel, kStrUpperPcentLabel};
    case kRiskTypeEnhanced:
      return {kStrModMinimumLabel, kStrMostLikelyLabel, kStrModMaximumLabel, kStrEnhancedPcentLabel};
    default:
      return {};
  }
}

void AddPointRow(GridCellModel& grid, const std::string& value, const std::string& probability, int data,
                 bool valueEditable) {
  const int row = grid.RowCount();
  grid.SetRowCount(row + 1);
  grid.SetItemText(row, 0, value);
  grid.SetItemText(row, 1, probability);
  // Both cells carry the row data, so either column tells what sort of row it is. Point rows share
  // the value kPointRow, which does not say which point it is.
  grid.SetItemData(row, 0, data);
  grid.SetItemData(row, 1, data);
  if (!valueEditable) {
    grid.SetReadOnly(row, 0, true);
    grid.SetReadOnly(row, 1, true);
  }
}

void FillPointRows(const CRisk& risk, GridCellModel& grid) {
  const bool cumulative = risk.m_nType == kRiskTypeCumulative;
  // General and Cumulative show their minimum and maximum as locked rows around the points;
  // Discrete has just its points. With two points the grid has 2 + 1 + 2 + 1 = 6 rows, against 4
  // for Discrete.
  const bool ends = risk.m_nType != kRiskTypeDiscrete;
  grid.SetRowCount(2);
  SetHeader(grid, 1, 0, LoadResString(kStrValue));
  SetHeader(grid, 1, 1, LoadResString(cumulative ? kStrProbability : kStrWeighting));
  if (ends) AddPointRow(grid, risk.FormatMinimum(), cumulative ? "0%" : "0", kMinimumRow, false);
  for (const CRiskPoints& point : risk.m_lstPoints) {
    std::string probability = RiskDecimalText(risk.m_pDoc, point.m_dPercent);
    if (cumulative) probability += "%";
    AddPointRow(grid, risk.FormatPointValue(&point), probability, kPointRow, true);
  }
  if (ends) AddPointRow(grid, risk.FormatMaximum(), cumulative ? "100%" : "0", kMaximumRow, false);
}

}  // namespace

bool IsPointType(int type) {
  return type == kRiskTypeGeneral || type == kRiskTypeCumulative || type == kRiskTypeDiscrete;
}

std::string GetGridRowText(const CRisk& risk, int row) {
  const int type = risk.m_nType;
  switch (row) {
    case 1:
      if (IsMeanType(type)) return risk.FormatMean();
      return IsPointType(type) ? ErrorText() : risk.FormatMinimum();
    case 2:
      if (type == kRiskTypeUniform) return risk.FormatMaximum();
      if (IsMeanType(type)) return risk.FormatStdDeviation();
      return IsPointType(type) ? ErrorText() : risk.FormatMostLikely();
    case 3:
      return HasTriple(type) ? risk.FormatMaximum() : ErrorText();
    case 4:
      if (type == kRiskTypeModifiedBetaPert) return RiskDecimalText(risk.m_pDoc, risk.Param(kRiskParamShape));
      if (type == kRiskTypeTrigen) return Percent(risk, kRiskParamLowerPcent);
      // Enhanced packs three percentages into this one row, for instance 10;50;90, in the order in
      // which SetGridRowText reads them back.
      if (type == kRiskTypeEnhanced)
        return Percent(risk, kRiskParamLowerPcent) + ";" + Percent(risk, kRiskParamMostLikelyPcent) + ";" +
               Percent(risk, kRiskParamUpperPcent);
      return type > kRiskTypeEnhanced ? ErrorText() : std::string();
    case 5:
      return type == kRiskTypeTrigen ? Percent(risk, kRiskParamUpperPcent) : ErrorText();
    default:
      return {};
  }
}

bool SetGridRowText(CRisk& risk, int row, std::string_view text, bool showMessages) {
  // Taken before a setter runs, because the comparison at the end is between shown texts, not
  // stored numbers: retyping the same value, or a change too small to show, does not turn the risk
  // on.
  const std::string before = GetGridRowText(risk, row);
  const int type = risk.m_nType;
  bool done = false;
  switch (row) {
    case 1:
      if (IsMeanType(type)) done = risk.SetMeanText(text, showMessages);
      else if (type == kRiskTypeUniform || HasTriple(type)) done = risk.SetMinimumText(text, showMessages);
      break;
    case 2:
      if (HasTriple(type)) done = risk.SetMostLikelyText(text, showMessages);
      else if (type == kRiskTypeUniform) done = risk.SetMaximumText(text, showMessages);
      else if (IsMeanType(type)) done = risk.SetStdDeviationText(text, showMessages);
      break;
    case 3:
      if (HasTriple(type)) done = risk.SetMaximumText(text, showMessages);
      break;
    case 4:
      if (type == kRiskTypeModifiedBetaPert) done = risk.SetShapeText(text, showMessages);
      else if (type == kRiskTypeTrigen) done = risk.SetLowerPcentText(text, showMessages);
      else if (type == kRiskTypeEnhanced) {
        const std::string all(text);
        // With a count other than three, as in 10;50, no setter is tried and the break leaves the
        // switch with done still false.
        if (CountTokens(all, U';') != 3) break;
        // All three are tried, so the accepted ones stay set.
        const bool lower = risk.SetLowerPcentText(GetToken(all, 0, U';'), showMessages);
        const bool likely = risk.SetMostLikelyPcentText(GetToken(all, 1, U';'), showMessages);
        const bool upper = risk.SetUpperPcentText(GetToken(all, 2, U';'), showMessages);
        done = lower && likely && upper;
      }
      break;
    case 5:
      if (type == kRiskTypeTrigen) done = risk.SetUpperPcentText(text, showMessages);
      break;
    default:
      break;
  }
  if (done && GetGridRowText(risk, row) != before) risk.m_bRiskOn = 1;
  return done;
}

void FillDistributionGrid(const CRisk& risk, GridCellModel& grid) {
  grid.SetSize(0, 0);
  grid.SetSize(2, 2);
  grid.SetColumnWidth(0, kStartColumnWidth);
  grid.SetColumnWidth(1, kStartColumnWidth);
  SetHeader(grid, 0, 0, LoadResString(kStrDistributionLabel));
  grid.SetItemText(0, 1, GetHashToken(LoadResString(kStrDistributionNames), risk.m_nType));
  if (IsPointType(risk.m_nType)) {
    FillPointRows(risk, grid);
  } else {
    // Drops the second row of the starting size, so that the first value row appended lands in row
    // 1, where GetGridRowText and SetGridRowText expect it.
    grid.SetRowCount(1);
    const std::vector<unsigned int> labels = ValueLabels(risk.m_nType);
    for (std::size_t i = 0; i < labels.size(); ++i)
      AddValueRow(grid, labels[i], GetGridRowText(risk, static_cast<int>(i) + 1));
  }
  // Has to come after the value or point rows are added, since it locks the rows present at this
  // moment. The type cell in row 0 is locked along with them.
  if (risk.m_bRiskOn == 0)
    for (int row = 0; row < grid.RowCount(); ++row)
      for (int column = 0; column < grid.ColumnCount(); ++column) grid.SetReadOnly(row, column, true);
}

DistributionControls ShowDistributionControls(const CRisk& risk, GridCellModel& grid) {
  DistributionControls controls;
  // Relies on the order of the kind constants: kinds above kRiskKindSubResource get no grid even
  // with a distribution. The grid's cells are then left untouched, while the notes and the on mark
  // are still filled in.
  if (risk.HasDistribution() && risk.m_nKind <= kRiskKindSubResource) {
    controls.gridShown = true;
    controls.previewShown = true;
    FillDistributionGrid(risk, grid);
    controls.gridEnabled = risk.m_bRiskOn != 0;
    controls.pointButtonsShown = IsPointType(risk.m_nType);
  }
  controls.notesShown = true;
  controls.notes = risk.GetNotes();
  controls.onChecked = risk.m_bRiskOn != 0;
  return controls;
}

DistributionControls HideDistributionControls() { return {}; }

}  // namespace quel
