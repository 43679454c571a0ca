/*
 * Keeps four grids in step with a working copy of the scoring scheme, m_PID. The fill functions
 * write the scheme into the grids; the edit hooks parse a changed cell, store it in the scheme and
 * rewrite the cells that depend on it. Score colours come from the tolerance bands, so a change to
 * either leads to recolouring. The constructor only connects the hooks, so FillAll has to run once
 * the scheme has been copied in. On OK the matrix is checked from the grid's text before the score
 * method goes into the scheme.
 */
#include "register/scoring/risk_scores_dlg.h"

#include <vector>

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "register/scoring/scale_cell_texts.h"
#include "register/scoring/scoring_messages.h"
#include "register/string_ids.h"

namespace quel {

namespace {

// Impact grid: an empty narrow column, the names, the use boxes, the levels.
constexpr int kImpactNameColumn = 1;
constexpr int kImpactUseColumn = 2;
// Level 1 sits here, so a level's column is the level plus kImpactUseColumn: level 4 is in column
// 6.
constexpr int kImpactFirstLevelColumn = 3;
// Score grid: the "Impacts" heading row, then the level names.
constexpr int kScoreLevelRow = 1;
constexpr int kScoreFirstRow = 2;

std::string IntText(int value) { return std::to_string(value); }

}  // namespace

CRiskScoresDlg::CRiskScoresDlg(CBrenmoDoc* document) : m_PID(document), document_(document) {
  const auto copied = [](auto handler) {
    // The handlers refill grids, which would free the text they were given.
    return [handler](int row, int column, const std::string& text) { return handler(row, column, std::string(text)); };
  };
  // The hooks capture this object's address, so the dialog must stay where it was built; its copy
  // operations are deleted.
  probability_.SetValidateEditHook(
      copied([this](int row, int column, const std::string& text) { return OnProbabilityEdit(row, column, text); }));
  impacts_.SetValidateEditHook(
      copied([this](int row, int column, const std::string& text) { return OnImpactEdit(row, column, text); }));
  impacts_.SetCheckChangedHook([this](int row, int, bool checked) { OnImpactCheck(row, checked); });
  scores_.SetValidateEditHook(
      copied([this](int row, int column, const std::string& text) { return OnScoreEdit(row, column, text); }));
  tolerance_.SetValidateEditHook(
      copied([this](int row, int column, const std::string& text) { return OnToleranceEdit(row, column, text); }));
}

// ColourScores reads the numbers out of the score cells, so it must follow FillScoreGrid.
void CRiskScoresDlg::FillAll() {
  FillProbabilityGrid();
  FillImpactGrid();
  FillScoreGrid();
  ColourScores();
  FillToleranceGrid();
  m_nScoreMethod = m_PID.GetScoreMethod();
}

// Rows run from the highest level down: with 5 levels, level 5 is in row 1 and level 1 in row 5.
// The band in that last row cannot be edited.
void CRiskScoresDlg::FillProbabilityGrid() {
  const int count = m_PID.probabilityLevels.GetCount();
  probability_.SetSize(0, 0);
  probability_.SetSize(count + 1, 2);
  probability_.SetFixedRowCount(1);
  probability_.SetItemText(0, 1, m_PID.probability.name);
  probability_.SetReadOnly(0, 0, true);
  for (int level = 1; level <= count; ++level) {
    const int row = count - level + 1;
    probability_.SetItemText(row, 0, m_PID.probabilityLevels.fullNames[level]);
    probability_.SetItemData(row, 0, level);
    probability_.SetReadOnly(row, 0, true);
    WriteProbabilityCell(level);
  }
  probability_.SetReadOnly(count, 1, true);
}

void CRiskScoresDlg::WriteProbabilityCell(int level) {
  const int count = m_PID.probabilityLevels.GetCount();
  if (level < 1 || level > count) return;
  probability_.SetItemText(count - level + 1, 1, ProbabilityBandText(m_PID, level));
}

// Turns the row back into its level, so with 5 levels row 2 is level 4. The cell is then rewritten
// from the stored value, and the read-only band of level 1 is refreshed with it.
bool CRiskScoresDlg::OnProbabilityEdit(int row, int column, const std::string& text) {
  if (column != 1) return false;
  const int level = m_PID.probabilityLevels.GetCount() - row + 1;
  m_PID.probability.SetThresholdValue(level, ProbabilityFromBandText(document_, text));
  WriteProbabilityCell(level);
  WriteProbabilityCell(1);
  return true;
}

void CRiskScoresDlg::FillImpactGrid() {
  const int count = m_PID.impactLevels.GetCount();
  const int rows = static_cast<int>(m_PID.impactTypes.size()) + 1;
  impacts_.SetSize(0, 0);
  impacts_.SetSize(rows, count + 3);
  impacts_.SetFixedRowCount(1);
  impacts_.SetItemText(0, kImpactNameColumn, "Impact Types");
  impacts_.SetItemText(0, kImpactUseColumn, "Score?");
  for (int level = 1; level <= count; ++level)
    impacts_.SetItemText(0, level + kImpactUseColumn, m_PID.impactLevels.fullNames[level]);
  for (int row = 1; row < rows; ++row) {
    const CRiskScore& impactType = m_PID.impactTypes[static_cast<std::size_t>(row - 1)];
    impacts_.SetReadOnly(row, 0, true);
    impacts_.SetItemText(row, kImpactNameColumn, impactType.name);
    // Keeps the type's index in impactTypes with the row, which is one less than the row number.
    impacts_.SetItemData(row, kImpactNameColumn, row - 1);
    impacts_.SetCellClass(row, kImpactUseColumn, "CGridCellCheckBox");
    impacts_.SetCheck(row, kImpactUseColumn, impactType.useImpact);
    for (int level = 1; level <= count; ++level) WriteImpactCell(row, level);
    // The lowest band of a Cost or Schedule type is locked. User types hold free text, so all
    // their levels stay editable.
    if (impactType.type != RiskScoreType::User) impacts_.SetReadOnly(row, kImpactFirstLevelColumn, true);
  }
  impacts_.SetColumnWidth(0, 7);
}

void CRiskScoresDlg::WriteImpactCell(int row, int level) {
  if (row < 1 || row > static_cast<int>(m_PID.impactTypes.size())) return;
  if (level < 1 || level > m_PID.impactLevels.GetCount()) return;
  impacts_.SetItemText(row, level + kImpactUseColumn,
                       ImpactBandText(m_PID.impactTypes[static_cast<std::size_t>(row - 1)], level));
}

// The delete-row text is refused before anything is stored, so it can overwrite neither a name nor
// a band.
bool CRiskScoresDlg::OnImpactEdit(int row, int column, const std::string& text) {
  if (text == kDeleteRowText) return false;
  if (row < 1 || row > static_cast<int>(m_PID.impactTypes.size())) return false;
  CRiskScore& impactType = m_PID.impactTypes[static_cast<std::size_t>(row - 1)];
  if (column == kImpactNameColumn) {
    impactType.name = text;
    return true;
  }
  // Nothing is stored for the use column here, because its tick arrives through OnImpactCheck.
  if (column < kImpactFirstLevelColumn) return true;
  const int level = column - kImpactUseColumn;
  SetImpactBandFromText(impactType, level, text);
  // Cost and Schedule bands are rewritten from the parsed value, together with level 1. The text
  // of other types stays as typed.
  if (impactType.type == RiskScoreType::Cost || impactType.type == RiskScoreType::Schedule) {
    WriteImpactCell(row, level);
    WriteImpactCell(row, 1);
  }
  return true;
}

void CRiskScoresDlg::OnImpactCheck(int row, bool checked) {
  if (row < 1 || row > static_cast<int>(m_PID.impactTypes.size())) return;
  m_PID.impactTypes[static_cast<std::size_t>(row - 1)].useImpact = checked;
}

// The level numbers are kept as item data, on the names in column 0 and on the level heading row.
// OnScoreEdit reads them from there to find the matrix entry, so both must be set whenever the
// grid is rebuilt.
void CRiskScoresDlg::FillScoreGrid() {
  const int impactCount = m_PID.impactLevels.GetCount();
  const int probabilityCount = m_PID.probabilityLevels.GetCount();
  scores_.SetSize(0, 0);
  scores_.SetSize(probabilityCount + 2, impactCount + 1);
  scores_.SetFixedRowCount(2);
  scores_.SetItemText(0, 1, "Impacts");
  if (impactCount > 1) scores_.MergeCells(0, 1, impactCount);
  // The corner over the probability names spans both heading rows.
  scores_.MergeCellBlock(0, 0, kScoreLevelRow, 0);
  for (int level = 1; level <= impactCount; ++level) {
    scores_.SetItemText(kScoreLevelRow, level, m_PID.impactLevels.fullNames[level]);
    scores_.SetItemData(kScoreLevelRow, level, level);
  }
  for (int p = 1; p <= probabilityCount; ++p) {
    // The highest probability comes first below the two heading rows: with 5 levels, p = 5 is in
    // row 2 and p = 1 in row 6.
    const int row = probabilityCount - p + kScoreFirstRow;
    scores_.SetItemText(row, 0, m_PID.probabilityLevels.fullNames[p] + " %");
    scores_.SetItemData(row, 0, p);
    scores_.SetReadOnly(row, 0, true);
    for (int i = 1; i <= impactCount; ++i) scores_.SetItemText(row, i, IntText(m_PID.GetMatrixScore(p, i)));
  }
}

void CRiskScoresDlg::ColourScores() {
  for (int row = kScoreFirstRow; row < scores_.RowCount(); ++row) {
    for (int column = 1; column < scores_.ColumnCount(); ++column) {
      GridCell* cell = scores_.Cell(row, column);
      cell->background = m_PID.GetToleranceColour(ParseIntPrefix(cell->text));
    }
  }
}

// Heading rows and the name column are refused. The cell is rewritten with the parsed number, so
// the grid shows the same score the matrix receives, and only this cell needs a new colour.
bool CRiskScoresDlg::OnScoreEdit(int row, int column, const std::string& text) {
  if (row < kScoreFirstRow || column < 1) return false;
  const int score = ParseIntPrefix(text);
  scores_.SetItemText(row, column, IntText(score));
  const int p = static_cast<int>(scores_.GetItemData(row, 0));
  const int i = static_cast<int>(scores_.GetItemData(kScoreLevelRow, column));
  m_PID.SetMatrixScore(p, i, score);
  scores_.Cell(row, column)->background = m_PID.GetToleranceColour(score);
  return true;
}

void CRiskScoresDlg::FillToleranceGrid() {
  // The focus is read before the grid is emptied and put back at the end, because each tolerance
  // edit rebuilds the whole grid while the user is working in it.
  const GridCellPos focus = tolerance_.FocusCell();
  const int count = m_PID.toleranceLevels.GetCount();
  tolerance_.SetSize(0, 0);
  tolerance_.SetSize(count + 1, 3);
  tolerance_.SetFixedRowCount(1);
  tolerance_.SetItemText(0, 1, "Color");
  tolerance_.SetItemText(0, 2, "Score");
  for (int level = 1; level <= count; ++level) {
    const int row = count - level + 1;
    tolerance_.SetItemText(row, 0, m_PID.toleranceLevels.fullNames[level]);
    tolerance_.SetReadOnly(row, 0, true);
    tolerance_.SetCellClass(row, 1, "CGridCellColour");
    tolerance_.Cell(row, 1)->background = m_PID.toleranceLevels.colours[level];
    WriteToleranceCell(level);
  }
  // Level 1 has no limit of its own to edit, as its cell shows the limit of level 2.
  tolerance_.SetReadOnly(count, 2, true);
  tolerance_.SetFocusCell(focus);
}

// Level 1 is shown as everything up to the limit of level 2: a limit of 4 there gives "<=4" for
// level 1 and ">4" for level 2. Fractions are cut off, so 4.7 also shows as 4.
void CRiskScoresDlg::WriteToleranceCell(int level) {
  const int count = m_PID.toleranceLevels.GetCount();
  const int limit = static_cast<int>(m_PID.tolerance.GetThresholdValue(level == 1 ? 2 : level));
  tolerance_.SetItemText(count - level + 1, 2, (level == 1 ? "<=" : ">") + IntText(limit));
}

// The comparison signs are taken off before parsing, so ">12" is read as 12. The refill then also
// updates level 1, which repeats level 2's limit, and the scores are recoloured because limits and
// colours both affect them.
bool CRiskScoresDlg::OnToleranceEdit(int row, int column, const std::string& text) {
  const int count = m_PID.toleranceLevels.GetCount();
  const int level = count + 1 - row;
  if (level < 1 || level > count) return false;
  if (column == 1) {
    if (const GridCell* cell = tolerance_.Cell(row, 1); cell != nullptr && cell->background)
      m_PID.toleranceLevels.colours[level] = *cell->background;
  } else if (column == 2) {
    m_PID.tolerance.SetThresholdValue(level, ParseIntPrefix(WithoutSigns(text, "<>=")));
  }
  FillToleranceGrid();
  ColourScores();
  return true;
}

CRiskLevel& CRiskScoresDlg::Levels(ScoringScale scale) {
  switch (scale) {
    case ScoringScale::probability: return m_PID.probabilityLevels;
    case ScoringScale::impact: return m_PID.impactLevels;
    default: return m_PID.toleranceLevels;
  }
}

const CRiskLevel& CRiskScoresDlg::Levels(ScoringScale scale) const {
  // The other overload only selects a member and changes nothing, so the cast lets both share one
  // switch.
  return const_cast<CRiskScoresDlg*>(this)->Levels(scale);
}

// Counts outside 2 to kRiskMaxLevels are ignored without a message.
void CRiskScoresDlg::SetItemCount(ScoringScale scale, int count) {
  if (count < 2 || count > kRiskMaxLevels) return;
  CRiskLevel& levels = Levels(scale);
  levels.SetLevelNames(count);
  switch (scale) {
    case ScoringScale::probability:
      FillProbabilityGrid();
      break;
    case ScoringScale::impact:
      FillImpactGrid();
      break;
    case ScoringScale::tolerance:
      // The default colours must be in place before the scores are coloured. This case returns
      // early because the tolerance count does not affect the size of the matrix.
      levels.SetDefaultColours(count);
      ColourScores();
      FillToleranceGrid();
      return;
  }
  // A new probability or impact count changes the matrix's rows or columns, so it is rebuilt and
  // coloured again.
  FillScoreGrid();
  ColourScores();
  FillToleranceGrid();
}

// Unlike SetItemCount, this takes names and colours from the given set instead of defaults. The
// scores are recoloured for every scale, as refilling the matrix rebuilds its cells.
void CRiskScoresDlg::SetLevels(ScoringScale scale, const CRiskLevel& levels) {
  Levels(scale).CopyLevels(levels);
  if (scale == ScoringScale::probability) FillProbabilityGrid();
  if (scale == ScoringScale::impact) FillImpactGrid();
  FillScoreGrid();
  ColourScores();
  if (scale == ScoringScale::tolerance) FillToleranceGrid();
}

void CRiskScoresDlg::RefreshAfterImpactTypes() {
  FillImpactGrid();
  FillScoreGrid();
  ColourScores();
}

void CRiskScoresDlg::AddImpactType() {
  m_PID.AddImpactType(LoadResString(kStrNewImpactType), RiskScoreType::User);
  RefreshAfterImpactTypes();
}

// When nothing is removed, the grids are left as they are.
bool CRiskScoresDlg::DeleteImpactType(IPrompt& prompt) {
  if (!DeleteImpactTypeAtRow(m_PID, impacts_.FocusCell(), prompt)) return false;
  RefreshAfterImpactTypes();
  return true;
}

// A method outside 0 to 2 leaves both the dialog's value and the scheme's unchanged.
void CRiskScoresDlg::SetScoreMethod(int method) {
  if (method < 0 || method > 2) return;
  m_nScoreMethod = method;
  m_PID.SetScoreMethod(static_cast<ScoreMethod>(method));
}

// Works on the numbers shown in the grid, in two passes, and stops at the first No. After a Yes
// the accepted score becomes the one the next cell is compared with.
bool CRiskScoresDlg::CheckScoreMatrix(IPrompt& prompt) {
  const int lastColumn = scores_.ColumnCount() - 1;
  const int lastRow = scores_.RowCount() - 1;
  const auto number = [this](int row, int column) { return ParseIntPrefix(scores_.GetItemText(row, column)); };
  // True when the user goes on past the cell.
  const auto ask = [&](int row, int column) {
    scores_.SetFocusCell({row, column});
    return AskRegisterMessage(prompt, kStrScoresNotIncreasing, PromptButtons::YesNo, PromptIcon::Question) ==
           PromptResult::Yes;
  };
  for (int row = kScoreFirstRow; row <= lastRow; ++row) {
    int remembered = 0;
    for (int column = 1; column <= lastColumn; ++column) {
      const int score = number(row, column);
      // Equal neighbours pass: 2, 4, 4, 3 asks only at the 3. A zero asks from the second column
      // on, while the first column has nothing before it and is skipped.
      if (column > 1 && (score < remembered || score == 0) && !ask(row, column)) return false;
      remembered = score;
    }
  }
  for (int column = 1; column <= lastColumn; ++column) {
    int remembered = 0;
    for (int row = kScoreFirstRow; row <= lastRow; ++row) {
      const int score = number(row, column);
      // Going down means a lower probability, so a rise asks: 10 above 12 does, 10 above 10 does
      // not.
      if (row > kScoreFirstRow && score > remembered && !ask(row, column)) return false;
      remembered = score;
    }
  }
  return true;
}

bool CRiskScoresDlg::OnOK(IPrompt& prompt) {
  if (!CheckScoreMatrix(prompt)) return false;
  // m_nScoreMethod is public and may have been set directly, so it is passed to the scheme once
  // more here.
  SetScoreMethod(m_nScoreMethod);
  return true;
}

bool CRiskScoresDlg::SaveScheme(const std::filesystem::path& path, IPrompt& prompt) {
  return m_PID.SaveXmlFile(path, prompt);
}

bool CRiskScoresDlg::LoadScheme(const std::filesystem::path& path, IPrompt& prompt) {
  const bool loaded = m_PID.LoadXmlFile(path, prompt);
  // The refill runs whether or not the load succeeded, so the grids show whatever the scheme now
  // holds.
  FillAll();
  return loaded;
}

}  // namespace quel
