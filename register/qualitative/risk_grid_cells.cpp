/*
 * Writes one risk into one grid row, column by column. Write goes through the fields and calls
 * WriteSide twice, for the assessment before and after mitigation; both send each cell through
 * Put, which finds the column by its id and sets text, key, lock and colour. Anything special to a
 * cell, such as a check box, a date type or an unshaded colour, is applied after Put, because Put
 * sets the background itself. A closed risk has all its cells locked.
 */
#include "register/qualitative/risk_grid_cells.h"

#include "document/brenmo_doc.h"
#include "platform/drawing/canvas_types.h"
#include "platform/grid/grid_cell_model.h"
#include "register/qualitative/risk_grid_columns.h"
#include "register/qualitative_risk.h"
#include "register/risk_pid.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr ColourRef kLockShade = 0xC0C0C0;

}  // namespace

ColourRef RiskResponseColour(const RR2Options& options, int response) {
  switch (response) {
    case kResponseAvoid: return options.rgbEliminate;
    case kResponseTransfer: return options.rgbTransfer;
    case kResponseReduce: return options.rgbMitigate;
    case kResponseAccept: return options.rgbAccept;
    default: return kWhiteCell;
  }
}

// Averages each of the three colour bytes with the grey. White gives (255 + 192) / 2 = 223, so
// 0xFFFFFF becomes 0xDFDFDF; black becomes 0x606060. Bits above the lower 24 are dropped.
ColourRef LockedCellColour(ColourRef colour) {
  ColourRef shaded = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned part = (((colour >> shift) & 0xFFu) + ((kLockShade >> shift) & 0xFFu)) / 2;
    shaded |= static_cast<ColourRef>(part) << shift;
  }
  return shaded;
}

// Takes the plain colour and does the shading itself. A colour that is already shaded would be
// darkened again: 0xDF would become (223 + 192) / 2 = 207, or 0xCF.
void SetCellReadOnly(GridCellModel& cells, int row, int column, bool readOnly, ColourRef colour) {
  GridCell* cell = cells.Cell(row, column);
  if (cell == nullptr) return;
  cell->readOnly = readOnly;
  cell->background = readOnly ? LockedCellColour(colour) : colour;
}

// Replacing the whole cell clears the text, key, type and lock left by a risk that stood in this
// row before. The background has to be set after that, or the replacement would undo it.
void ClearRiskRow(GridCellModel& cells, int row, const RR2Options& /*options*/) {
  for (int column = 0; column < cells.ColumnCount(); ++column) {
    GridCell* cell = cells.Cell(row, column);
    if (cell == nullptr) continue;
    *cell = GridCell{};
    cell->background = kWhiteCell;
  }
}

// Does nothing where the grid has no cell for the column, so callers that go on to change the cell
// test for null too. The colour is the unlocked one; a locked cell that must keep it in full needs
// its background set again after this call.
void RiskRowWriter::Put(int id, const std::string& text, bool readOnly, ColourRef colour, long long key) {
  const int column = Column(id);
  GridCell* cell = cells_.Cell(row_, column);
  if (cell == nullptr) return;
  // A list cell left by the focus is plain again; check and date cells keep
  // their types.
  if (cell->type == GridCellType::combo) cell->type = GridCellType::plain;
  cell->text = text;
  // The cell in column 0 keeps the item data it has, whatever key is passed.
  if (column != 0) cell->itemData = key;
  SetCellReadOnly(cells_, row_, column, readOnly, colour);
}

// Side 0 is before mitigation and 1 after it. The two differ in their column ids and in the extra
// lock on the post side, where a position that follows something else cannot be edited by hand.
void RiskRowWriter::WriteSide(CQualitativeRisk& risk, int side) {
  const CRiskPID& scheme = register_.m_PID;
  CBrenmoDoc& document = *register_.m_pDoc;
  const bool closed = risk.IsClosed();
  const bool post = side == 1;
  // The post-mitigation position follows the actions, or the pre-mitigation
  // one for an accepted risk without actions.
  const bool followed = post && (risk.ResponseHasActions || (risk.Response == kResponseAccept && !risk.ResponseHasActions));
  const RiskAssessment& assessment = risk.Assessment(side);
  const int probabilityLevel = CheckedRiskLevel(assessment.ProbabilityLevel);
  std::string probability = scheme.probabilityLevels.shortNames[probabilityLevel];
  // A quantified risk shows its probability in brackets after the level name, and the cell is
  // locked below for the same reason: the figure does not come from a level picked in the grid.
  if (risk.Quantified) probability += " (" + risk.GetProbabilityText(side) + ")";
  Put(post ? risk_column::kPostProbability : risk_column::kPreProbability, probability,
      closed || risk.Quantified || followed, scheme.probabilityLevels.colours[probabilityLevel], probabilityLevel);
  const int first = post ? risk_column::kPostImpactFirst : risk_column::kPreImpactFirst;
  const int last = post ? risk_column::kPostImpactLast : risk_column::kPreImpactLast;
  // The column comes from the type's position in the scheme, the level from its name. The id
  // bounds must match those in the column chooser's tree.
  for (std::size_t i = 0; i < scheme.impactTypes.size() && first + static_cast<int>(i) <= last; ++i) {
    const CRiskScore& type = scheme.impactTypes[i];
    const int level = CheckedRiskLevel(assessment.GetImpactLevel(type.name));
    // Only cost and schedule impacts show a mean and are locked when the risk is quantified.
    // Impacts of other types stay editable by level in an open risk, unless the post side follows.
    const bool quantity = type.type == RiskScoreType::Cost || type.type == RiskScoreType::Schedule;
    std::string text = scheme.impactLevels.shortNames[level];
    if (risk.Quantified && quantity) text += " " + assessment.GetMeanImpactText(type, document);
    Put(first + static_cast<int>(i), text, closed || (risk.Quantified && quantity) || followed,
        scheme.impactLevels.colours[level], level);
  }
  const int score = assessment.Score;
  // The text never goes below 0, but key and colour use the real score: a score of -1 reads "0",
  // yet has the key -1 and so differs from a true 0 when sorted.
  Put(post ? risk_column::kPostScore : risk_column::kPreScore, std::to_string(score < 0 ? 0 : score), true,
      scheme.GetToleranceColour(score), score);
  // Score cells are always locked, so Put has shaded them; this brings back the full tolerance
  // colour.
  if (GridCell* cell = cells_.Cell(row_, Column(post ? risk_column::kPostScore : risk_column::kPreScore)))
    cell->background = scheme.GetToleranceColour(score);
}

// Order matters within each column: Put first, then format, type or background. The level columns
// pass the level as the key, so that they sort by level and not by its name.
void RiskRowWriter::Write(CQualitativeRisk& risk) {
  namespace c = risk_column;
  const CRiskPID& scheme = register_.m_PID;
  const RR2Options& options = register_.m_Options;
  CBrenmoDoc& document = *register_.m_pDoc;
  const bool closed = risk.IsClosed();
  Put(c::kId, risk.ID, closed, kWhiteCell);
  const ColourRef typeColour = risk.Type == kRiskOpportunity ? options.rgbOpportunity : options.rgbThreat;
  Put(c::kType, risk.GetTypeLetter(), closed, typeColour);
  // The type keeps its colour when locked: it marks threats and opportunities.
  if (GridCell* cell = cells_.Cell(row_, Column(c::kType))) cell->background = typeColour;
  Put(c::kTitle, risk.Title, closed, kWhiteCell);
  WriteSide(risk, 0);
  const ColourRef responseColour = RiskResponseColour(options, risk.Response);
  Put(c::kResponse, risk.GetResponseText(true), closed, responseColour);
  Put(c::kResponseTitle, risk.ResponseTitle, closed, responseColour);
  // With actions in use the cost cannot be typed here even in an open risk. The key is cut to a
  // whole number: 1200.75 gives 1200, so costs that differ only in the fraction share a key.
  Put(c::kTotalCost, document.FormatCost(risk.ResponseTotalCost), closed || risk.ResponseHasActions, responseColour,
      static_cast<long long>(risk.ResponseTotalCost));
  if (GridCell* cell = cells_.Cell(row_, Column(c::kTotalCost))) cell->format = kTextRight;
  WriteSide(risk, 1);
  Put(c::kOwner, risk.Owner, closed, kWhiteCell);
  Put(c::kDescription, risk.Description, closed, kWhiteCell);
  Put(c::kCause, risk.Cause, closed, kWhiteCell);
  Put(c::kEffect, risk.Effect, closed, kWhiteCell);
  Put(c::kRbs, risk.RBS, closed, kWhiteCell);
  Put(c::kStatus, risk.GetStatusDisplayText(), closed, kWhiteCell);
  const int manageability = CheckedRiskLevel(risk.Manageability);
  Put(c::kManageability, scheme.manageabilityLevels.shortNames[manageability], closed,
      scheme.manageabilityLevels.colours[manageability], manageability);
  const int proximity = CheckedRiskLevel(risk.ProximityLevel);
  Put(c::kProximity, scheme.proximityLevels.shortNames[proximity], true, scheme.proximityLevels.colours[proximity],
      proximity);
  // Proximity is locked in every risk, so the shading would carry no meaning; the level's own
  // colour is put back.
  if (GridCell* cell = cells_.Cell(row_, Column(c::kProximity))) cell->background = scheme.proximityLevels.colours[proximity];
  // A blank or invalid date gives an empty text and the key 0. Otherwise the key is the plan time,
  // which keeps sorting independent of the date format. The finish flag must go to both the text
  // and the cell, so that an end date is treated as one in each.
  const auto date = [&](int id, const CAnyDate& value, bool finish) {
    const bool blank = value.IsBlank() || !value.IsValid();
    const int time = blank ? 0 : value.GetPlanTime();
    Put(id, blank ? std::string() : document.FormatDate(time, finish), closed, kWhiteCell, time);
    if (GridCell* cell = cells_.Cell(row_, Column(id))) {
      cell->type = GridCellType::dateTime;
      cell->dateOnly = true;
      cell->finishSense = finish;
    }
  };
  date(c::kStartDate, risk.StartDate, false);
  date(c::kEndDate, risk.EndDate, true);
  Put(c::kExposure, document.FormatCost(risk.Exposure), closed, kWhiteCell);
  if (GridCell* cell = cells_.Cell(row_, Column(c::kExposure))) cell->format = kTextRight;
  // The state is held in the cell's checked flag and the text stays empty.
  const auto check = [&](int id, bool checked) {
    Put(id, std::string(), closed, kWhiteCell);
    if (GridCell* cell = cells_.Cell(row_, Column(id))) {
      cell->type = GridCellType::checkBox;
      cell->checked = checked;
      cell->withText = false;
      cell->format = kCellFormatCentre;
    }
  };
  check(c::kShowInQuantitative, risk.Quantifiable);
  check(c::kQuantified, risk.Quantified);
  const UserFieldDefinitions& fields = register_.m_listUserFields;
  // A field's column follows its position in the register's list, but its value is found by the
  // field's ID. A risk without a value for the field gets an empty cell.
  for (std::size_t i = 0; i < fields.size() && c::kUserFirst + static_cast<int>(i) <= c::kUserLast; ++i) {
    const CUserField& field = fields[i];
    const auto value = risk.UserFieldValues.find(field.ID);
    std::string text = value != risk.UserFieldValues.end() ? value->second.GetValueText() : std::string();
    // Cost values are parsed and formatted anew for display. An empty one is left out, so that it
    // stays empty and does not turn into a formatted amount.
    if (field.Type == kUserFieldCostType && !text.empty()) text = document.FormatCost(document.ParseNumber(text, false));
    Put(c::kUserFirst + static_cast<int>(i), text, closed, kWhiteCell);
  }
}

}  // namespace quel
