/*
 * Fills the risk factor grid from the plan's stored list or from a file, keeps the rows consistent
 * while they are edited, and stores them on OK. Row 0 is hidden, factors take rows 1 to Rows() -
 * 2, and the last row is the entry row where a new factor is started; most loops depend on this
 * layout. CommitCurrentRow tidies the values, passes likelihoods on to correlated rows and
 * refreshes the cell states. Deletions are noted in deletedRows_ as they happen, and Ok uses them
 * to renumber the tasks' assignments before it stores the list.
 */
#include "modules/risk_factors/editor/risk_factor_editor.h"

#include <filesystem>

#include "companions/quelgrid/quel_grid.h"
#include "modules/common/module_host.h"
#include "modules/risk_factors/editor/value_texts.h"
#include "modules/risk_factors/grid_looks.h"
#include "modules/risk_factors/module_settings.h"
#include "modules/risk_factors/module_ui.h"
#include "modules/risk_factors/options_form.h"
#include "modules/risk_factors/plan_risk_factors.h"
#include "modules/risk_factors/quel_grid_cells.h"
#include "modules/risk_factors/risk_factors_xml.h"
#include "modules/risk_factors/whole_file.h"

namespace quel::riskfactors {

namespace {

constexpr const char* kTitle = "Risk Factors";
constexpr const char* kNeutral = "100.00%";

struct EditorColumn {
  const char* heading;
  std::int16_t width;  // 0: the grid's default
  std::int32_t alignment;
};
// SetUpGrid looks entries up by column number, so there must be one for each of the kColumns
// columns, in grid order.
constexpr EditorColumn kEditorColumns[] = {
    {"\r\nDescription", 275, kGridSingleLine},      {"\r\nDur Min", 0, kGridSingleLine + kGridTxtRight},
    {"\r\nDur Likely", 0, kGridSingleLine + kGridTxtRight}, {"\r\nDur Max", 0, kGridSingleLine + kGridTxtRight},
    {"\r\nCost Min", 0, kGridSingleLine + kGridTxtRight},   {"\r\nCost Likely", 0, kGridSingleLine + kGridTxtRight},
    {"\r\nCost Max", 0, kGridSingleLine + kGridTxtRight},   {"\r\nLikelihood", 0, kGridSingleLine + kGridTxtRight},
    {"Likelihood\r\nCorrelated to", 75, kGridTxtCenter}};

// The error_code overload makes a path that cannot be examined count as missing instead of
// throwing.
bool FileExistsAt(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

// Reading the count also resets it, so each beep is reported once.
int RiskFactorEditor::TakeBeeps() {
  const int beeps = beeps_;
  beeps_ = 0;
  return beeps;
}

std::int16_t RiskFactorEditor::Rows() const { return grid_->Rows(); }

std::string RiskFactorEditor::Cell(std::int16_t row, std::int16_t col) const { return grid_->Text(row, col); }

// Commits run over many cells that have not changed, so the grid is written only where the text
// differs.
void RiskFactorEditor::SetCell(std::int16_t row, std::int16_t col, const std::string& text) {
  if (grid_->Text(row, col) != text) grid_->SetText(row, col, text);
}

std::string RiskFactorEditor::SamplesFolder() const {
  return (std::filesystem::path(s_.settings.ExePath()) / "Samples").string() + "/";
}

std::string RiskFactorEditor::PlanFolder() const {
  // The program's own folder for plans, as its options keep it.
  const std::string folder = ModulePlansFolder();
  return folder.empty() ? SamplesFolder() : folder;
}

bool RiskFactorEditor::Activate() {
  // Deleted row numbers belong to one editing session. Left over from an earlier one, they would
  // make Ok renumber assignments for rows that were not deleted now.
  deletedRows_.clear();
  typeOver_ = false;
  multiSelect_ = false;
  return LoadData();
}

void RiskFactorEditor::SetUpGrid() {
  QuelGrid& grid = *grid_;
  // Redraw stays off while the grid is filled; StartAtFirstRow turns it on again in an interactive
  // session.
  grid.SetRedraw(false);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  grid.SetBackColor(kSysButtonFace);
  // Going back to one row drops the earlier factors, so a reload starts from the hidden row alone.
  grid.SetRows(1);
  grid.SetCols(kColumns);
  grid.SetColWidth(-1, 24);
  grid.SetColTextAlign(-1, kGridCheck3D);
  for (std::int16_t col = 0; col < kColumns; ++col) {
    const EditorColumn& column = kEditorColumns[col];
    if (column.width > 0) grid.SetColWidth(col, column.width);
    grid.SetColTextAlign(col, column.alignment);
    // Row -1 holds the headings, just as column -1 holds the row labels that Label writes.
    grid.SetText(-1, col, column.heading);
  }
  grid.SetRowTextAlign(-1, kGridCheck3D + kGridTxtCenter);
  grid.SetRowHeight(-1, 30);
  grid.SetRowHide(0, true);
}

void RiskFactorEditor::Label(std::int16_t row) { grid_->SetText(row, -1, std::to_string(row) + "."); }

void RiskFactorEditor::Relabel() {
  grid_->SetRedraw(false);
  for (std::int16_t row = 1; row < Rows(); ++row) Label(row);
  grid_->SetRedraw(true);
}

void RiskFactorEditor::FillFromFactors(const std::vector<clsRiskFactor>& factors, bool labelEntryRow) {
  std::int16_t row = 0;
  for (const clsRiskFactor& factor : factors) {
    ++row;
    // Two rows more than the factor's index: the hidden row 0 and the entry row. Three factors end
    // with 5 rows, where 1 to 3 are factors and 4 is the entry row.
    grid_->SetRows(static_cast<std::int16_t>(row + 2));
    Label(row);
    // The order must match columns 1 to 7, because column col shows values[col - 1].
    const double values[] = {factor.dblMin,     factor.dblML,     factor.dblMax, factor.dblCostMin,
                             factor.dblCostML,  factor.dblCostMax, factor.dblProb};
    grid_->SetText(row, kDescriptionCol, factor.strDescription);
    for (std::int16_t col = 1; col <= kLikelihoodCol; ++col)
      grid_->SetText(row, col, PercentCellText(values[col - 1]));
    grid_->SetText(row, kCorrelatedCol, std::to_string(factor.m_nCorrelatedTo));
  }
  // Without factors the loop never made an entry row, so one is added here.
  if (factors.empty()) {
    AddEmptyEntryRow();
  } else if (labelEntryRow) {
    Label(static_cast<std::int16_t>(Rows() - 1));
  }
}

void RiskFactorEditor::AddEmptyEntryRow() {
  grid_->SetRows(static_cast<std::int16_t>(Rows() + 1));
  Label(static_cast<std::int16_t>(Rows() - 1));
}

void RiskFactorEditor::StartAtFirstRow() {
  if (!s_.interactive) return;
  grid_->SetRedraw(true);
  grid_->CurrentPos(1, 0);
  grid_->EnterEdit();
  SelectOnly(1);
}

// The sources are tried in order: a file the user asked to load, the list stored in the plan, then
// the file that the settings lead to. The result is false when the chosen source could not be
// shown. The request to load from a file is cleared on each way out, so it cannot carry over to
// the next load.
bool RiskFactorEditor::LoadData() {
  std::string option;
  if (loadFromFile_) {
    // A file that is not there changes nothing.
    if (!FileExistsAt(source_)) {
      loadFromFile_ = false;
      return false;
    }
    option = "1";
  }
  // An explicit load skips the stored list, which would otherwise win over the chosen file.
  const std::string stored = loadFromFile_ ? std::string() : s_.plan.GetCustomData(kRiskFactorsData);
  if (!stored.empty()) {
    const RiskFactorList list = ReadRiskFactorList(stored);
    if (!list.problem.empty()) {
      // An unreadable list is not shown empty, so that OK cannot store
      // an empty one over it.
      s_.ui.Message(list.problem, kTitle, MessageButtons::Ok);
      return false;
    }
    SetUpGrid();
    FillFromFactors(list.factors, false);
  } else {
    std::string path;
    if (loadFromFile_) {
      path = source_;
    } else {
      // "1" takes the file location kept in the settings and "2" asks for a file. Any other value
      // leaves the path empty, which gives a blank grid with just an entry row.
      option = s_.settings.GetOptionSetting();
      if (option == "1") path = s_.settings.GetFileLocation();
      if (option == "2") path = s_.ui.OpenFile(kTitle, PlanFolder(), "Risk Factors (*.xml)", "*.xml");
    }
    // A missing file leads to another question, and the loop goes round until a file is found or
    // the path is empty. An empty path is not an error but starts an empty list.
    for (;;) {
      if (path.empty()) {
        SetUpGrid();
        AddEmptyEntryRow();
        if (s_.interactive) grid_->EnterEdit();
        StartAtFirstRow();
        loadFromFile_ = false;
        return true;
      }
      if (FileExistsAt(path)) {
        if (!ReadFactorsFile(path)) {
          loadFromFile_ = false;
          return false;
        }
        break;
      }
      path = s_.ui.OpenFile(kTitle, SamplesFolder(), "Risk Factors (*.xml)", "*.xml");
      // The replacement is remembered only where the path came from a fixed location; under "2"
      // the user is asked anew each time.
      if (option == "1" && FileExistsAt(path)) s_.settings.SaveFileLocation(path);
    }
  }
  StartAtFirstRow();
  FillDefaults();
  RefreshCellStates();
  loadFromFile_ = false;
  return true;
}

// The grid is not touched until all checks have passed, so a refused file leaves the factors on
// show as they were.
bool RiskFactorEditor::ReadFactorsFile(const std::string& path) {
  const std::optional<std::string> text = ReadWholeFile(path);
  RiskFactorsFile file;
  std::string problem;
  const FileReadOutcome outcome = text ? ReadRiskFactorsFileText(*text, file, problem) : FileReadOutcome::NotRiskFactors;
  // A file that could not be read counts as not being a risk factors file, and so does one without
  // a version. A newer version is let through here to get its own message below.
  if (outcome == FileReadOutcome::NotRiskFactors || (outcome != FileReadOutcome::NewerVersion && file.version.empty())) {
    s_.ui.Message("The file '" + path + "' is not a valid Risk Factors file.", kTitle, MessageButtons::Ok);
    return false;
  }
  if (outcome == FileReadOutcome::NewerVersion) {
    s_.ui.Message("The file " + path +
                      " is not a valid Risk Factors file or may be corrupted and cannot be loaded into Varendel Risk "
                      "Analysis",
                  kTitle, MessageButtons::OkCancel);
    return false;
  }
  if (outcome == FileReadOutcome::BadRecord) {
    // A factor that cannot be read whole is named, and none is taken.
    s_.ui.Message("The file '" + path + "' is not a valid Risk Factors file.\r\n\r\n" + problem, kTitle,
                  MessageButtons::Ok);
    return false;
  }
  SetUpGrid();
  FillFromFactors(file.factors, true);
  return true;
}

void RiskFactorEditor::FillDefaults() {
  // Counts the blank descriptions, not the rows: if rows 2 and 5 are blank they become "Risk
  // Factor1" and "Risk Factor2".
  int counter = 0;
  for (std::int16_t row = 1; row <= Rows() - 2; ++row) {
    if (!HasDescription(row)) SetCell(row, kDescriptionCol, "Risk Factor" + std::to_string(++counter));
    for (std::int16_t col = 1; col <= kLikelihoodCol; ++col)
      if (Cell(row, col).empty()) SetCell(row, col, kNeutral);
    if (Cell(row, kCorrelatedCol).empty()) SetCell(row, kCorrelatedCol, "0");
  }
}

void RiskFactorEditor::CommitCurrentRow() {
  const std::int32_t row32 = grid_->CurrentRow();
  const std::int16_t col = grid_->CurrentCol();
  // The entry row is left out because it is not yet a factor; CompleteEntryRow gives it its
  // values.
  if (row32 >= 0 && row32 <= Rows() - 2 && col >= 0 && col < kColumns) {
    const auto row = static_cast<std::int16_t>(row32);
    // Values are tidied before the likelihood is passed on, so correlated rows receive the
    // committed text and not what was typed. CheckCorrelation comes last and may replace this
    // row's own likelihood with that of the row it follows.
    for (std::int16_t value = 1; value <= kLikelihoodCol; ++value)
      SetCell(row, value, CommittedValueText(Cell(row, value)));
    SyncCorrelatedLikelihood(row);
    CheckCorrelation(row);
  }
  RefreshCellStates();
}

// Copies one row's likelihood to the rows correlated to it: after a change in row 2, a row 5 that
// holds "2" shows the same likelihood.
void RiskFactorEditor::SyncCorrelatedLikelihood(std::int16_t row) {
  const std::string likelihood = Cell(row, kLikelihoodCol);
  for (std::int16_t other = 1; other <= Rows() - 2; ++other) {
    if (Cell(other, kCorrelatedCol).empty()) SetCell(other, kCorrelatedCol, "0");
    if (WholeNumberOrZero(Cell(other, kCorrelatedCol)) == row) SetCell(other, kLikelihoodCol, likelihood);
  }
}

void RiskFactorEditor::CheckCorrelation(std::int16_t row) {
  if (!HasDescription(row)) return;
  if (Cell(row, kCorrelatedCol).empty()) SetCell(row, kCorrelatedCol, "0");
  // There is no target when the text is not a whole number; it then falls through to the "Invalid
  // entry" message.
  const std::optional<int> target = WholeNumberText(Cell(row, kCorrelatedCol));
  if (target && *target == 0) {
    SetCell(row, kCorrelatedCol, "0");
    SetCellEnabledLook(row, kLikelihoodCol, true);
    RefreshCellStates();
    return;
  }
  if (target && *target == row) {
    s_.ui.Message("A Risk Factor cannot be correlated to itself.", kTitle, MessageButtons::Ok);
  } else if (target && *target >= 1 && *target <= Rows() - 2) {
    const auto followed = static_cast<std::int16_t>(*target);
    // The row now takes its likelihood from the row it follows, so its own cell is closed to
    // typing.
    SetCell(row, kLikelihoodCol, Cell(followed, kLikelihoodCol));
    SetCellEnabledLook(row, kLikelihoodCol, false);
    SetCellEnabledLook(followed, kCorrelatedCol, false);
    return;
  } else {
    s_.ui.Message("Invalid entry. Please enter the number of the risk factor you wish to correlate this risk factor "
                  "to, for example 12.  Enter 0 to remove correlation.",
                  kTitle, MessageButtons::Ok);
  }
  // Both refusals end here: after the message the correlation is removed, so a bad number does not
  // stay in the grid.
  SetCell(row, kCorrelatedCol, "0");
  RefreshCellStates();
}

void RiskFactorEditor::RefreshCellStates() {
  // How many rows follow each row, counted in one pass.
  const std::int16_t last = static_cast<std::int16_t>(Rows() - 2);
  if (last < 1) return;
  // One element more than there are factors, so that row numbers index directly and element 0
  // stays unused.
  std::vector<int> followers(static_cast<std::size_t>(last) + 1, 0);
  std::vector<int> targets(static_cast<std::size_t>(last) + 1, 0);
  for (std::int16_t row = 1; row <= last; ++row) {
    const int target = WholeNumberOrZero(Cell(row, kCorrelatedCol));
    targets[static_cast<std::size_t>(row)] = target;
    if (target >= 1 && target <= last) ++followers[static_cast<std::size_t>(target)];
  }
  for (std::int16_t row = 1; row <= last; ++row) {
    // A row that follows another cannot edit its likelihood, and a row that is followed cannot
    // edit its correlation. If row 5 holds "2", the likelihood of row 5 and the correlation cell
    // of row 2 are greyed.
    SetCellEnabledLook(row, kLikelihoodCol, targets[static_cast<std::size_t>(row)] <= 0);
    SetCellEnabledLook(row, kCorrelatedCol, followers[static_cast<std::size_t>(row)] == 0);
  }
}

void RiskFactorEditor::SetCellEnabledLook(std::int16_t row, std::int16_t col, bool enabled) {
  if (grid_->CellEnabled(row, col) != enabled) grid_->SetCellEnabled(row, col, enabled);
  const std::int32_t colour = enabled ? kWhite : kSysGreyText;
  if (grid_->CellBackColor(row, col) != colour) grid_->SetCellBackColor(row, col, colour);
}

// Turns a described entry row into a factor with neutral values and no correlation, then adds a
// fresh entry row below. A blank one is left alone, so calling this after each move is harmless.
void RiskFactorEditor::CompleteEntryRow() {
  if (Rows() < 2) return;
  const auto entry = static_cast<std::int16_t>(Rows() - 1);
  if (!HasDescription(entry)) return;
  // An entry row that already has its first value is completed only while it is the current row.
  if (!Cell(entry, 1).empty() && grid_->CurrentRow() != entry) return;
  for (std::int16_t col = 1; col <= kLikelihoodCol; ++col) SetCell(entry, col, kNeutral);
  SetCell(entry, kCorrelatedCol, "0");
  AddEntryRow(false, false);
}

// Adds an entry row when the last one is described or when forced. A blank last row gets a beep
// and its editor opened if it is current; from any other row nothing happens.
void RiskFactorEditor::AddEntryRow(bool makeCurrent, bool force) {
  const auto entry = static_cast<std::int16_t>(Rows() - 1);
  const bool described = entry >= 0 && HasDescription(entry);
  if (!force && !described && grid_->CurrentRow() != entry) return;
  if (described || force) {
    AddEmptyEntryRow();
    if (makeCurrent) grid_->SetCurrentRow(Rows() - 1);
    return;
  }
  Beep();
  OpenEditorOnCurrent();
}

void RiskFactorEditor::OpenEditorOnCurrent() {
  grid_->EnterEdit();
  SelectOnly(grid_->CurrentRow());
}

void RiskFactorEditor::SelectOnly(std::int32_t row) {
  if (row < 0 || row >= Rows()) return;
  const auto at = static_cast<std::int16_t>(row);
  // Nothing is written when the row is already the only one selected.
  if (grid_->SelectedRowCount() != 1 || !grid_->RowSelected(at)) {
    grid_->DeselectAll();
    grid_->SetRowSelected(at, true);
  }
}

// Returns true when a blank description was found, so callers stop on true. The first such row is
// left open for typing.
bool RiskFactorEditor::CheckDescriptions() {
  for (std::int16_t row = 1; row <= Rows() - 2; ++row) {
    if (HasDescription(row)) continue;
    s_.ui.Message("A Risk Factor's description cannot be blank.  Please enter a valid description.", kTitle,
                  MessageButtons::Ok);
    grid_->CurrentPos(row, kDescriptionCol);
    grid_->EnsureCellVisible(row, kDescriptionCol);
    grid_->SetCellMode(row, kDescriptionCol, kGridTextBoxMode);
    grid_->EnterEdit();
    grid_->DeselectAll();
    grid_->SetRowSelected(row, true);
    return true;
  }
  return false;
}

void RiskFactorEditor::DeleteRisk() {
  if (s_.ui.Message("Do you want to delete the selected Risk?", kTitle, MessageButtons::YesNo) != MessageAnswer::Yes)
    return;
  if (multiSelect_) {
    // Goes from the bottom up because selectedRows_ holds the row numbers as they were when the
    // mouse went down. For rows 2 and 4, deleting 4 first leaves 2 where it was; the other way
    // round, 4 would name a different row.
    for (std::int32_t row = Rows(); row >= 1; --row) {
      const bool selected = static_cast<std::size_t>(row) < selectedRows_.size() && selectedRows_[static_cast<std::size_t>(row)];
      // The entry row is skipped, and Rows() is read again each time because it shrinks with each
      // deletion.
      if (!selected || row >= Rows() - 1) continue;
      const auto at = static_cast<std::int16_t>(row);
      deletedRows_.push_back(at);
      grid_->DeleteRows(at);
      RenumberCorrelations(at);
    }
    multiSelect_ = false;
  } else {
    const std::int32_t keptRow = grid_->CurrentRow();
    const std::int16_t keptCol = grid_->CurrentCol();
    for (std::int16_t row = 1; row < Rows();) {
      if (!grid_->RowSelected(row)) {
        ++row;
        continue;
      }
      // A blank row ends the whole deletion. Rows deleted before it stay deleted, so the labels
      // are still renewed.
      if (!HasDescription(row)) {
        s_.ui.Message("Cannot Delete Selected Risk as Row Empty", kTitle, MessageButtons::Ok);
        Relabel();
        if (keptRow >= 0 && keptRow < Rows()) grid_->CurrentPos(keptRow, keptCol);
        OpenEditorOnCurrent();
        return;
      }
      // The number noted is the row's place at that moment. Deleting row 2 and then the row that
      // moved into its place notes 2 twice, so the list must be applied in order.
      deletedRows_.push_back(row);
      grid_->DeleteRows(row);
      RenumberCorrelations(row);
      // The row below has moved into this place: it is looked at next.
    }
  }
  Relabel();
  if (grid_->CurrentRow() < 0 && Rows() > 0) {
    grid_->CurrentPos(Rows() - 1, 0);
    grid_->EnterEdit();
  }
  SelectOnly(grid_->CurrentRow());
  // One row means that only the hidden row is left, so an entry row is forced.
  if (Rows() <= 1) AddEntryRow(true, true);
}

// Runs once per deleted row, after the row has gone, with its old number. With 3 deleted, a
// correlation to 3 becomes 0 and its likelihood opens again, one to 5 becomes 4, and one to 2
// stays.
void RiskFactorEditor::RenumberCorrelations(std::int16_t deleted) {
  for (std::int16_t row = 1; row <= Rows() - 2; ++row) {
    const int target = WholeNumberOrZero(Cell(row, kCorrelatedCol));
    if (target == deleted) {
      SetCell(row, kCorrelatedCol, "0");
      SetCellEnabledLook(row, kLikelihoodCol, true);
    } else if (target > deleted) {
      SetCell(row, kCorrelatedCol, std::to_string(target - 1));
    }
  }
  CommitCurrentRow();
}

void RiskFactorEditor::Ok() {
  if (CheckDescriptions()) return;
  CommitCurrentRow();
  // A factor typed into the entry row without leaving it becomes a full row here, so it is checked
  // and stored with the others.
  CompleteEntryRow();
  // The list is checked before anything changes: the tasks' assignments are
  // renumbered only together with a list the store takes.
  QuelGridCells cells(*grid_);
  const GridStoreResult checked = ValidateRiskFactorGrid(cells);
  if (!checked.valid) {
    s_.ui.Message(checked.message, kTitle, MessageButtons::Ok);
    s_.context.GridValidationFailed = true;
    return;
  }
  s_.store.RenumberAssignments(deletedRows_);
  // Emptied once applied, so that another OK does not renumber the assignments a second time.
  deletedRows_.clear();
  s_.store.StoreRiskFactorsFromGrid(cells);
  // The editor stays open if the flag is set after the store.
  if (!s_.context.GridValidationFailed) closing_ = true;
}

void RiskFactorEditor::Help() { ShowHelpTopic(s_.ui, s_.settings.ExePath(), "Defining_Risk_Factors.html"); }

void RiskFactorEditor::CellClick(std::int16_t row, std::int16_t) {
  // Puts cells still in text box mode back to fixed, so that no earlier cell stays editable after
  // a click elsewhere.
  for (std::int16_t r = 0; r < Rows(); ++r)
    for (std::int16_t col = 0; col < kColumns; ++col)
      if (grid_->CellMode(r, col) != kGridFixedMode) grid_->SetCellMode(r, col, kGridFixedMode);
  CompleteEntryRow();
  typeOver_ = false;
  SelectOnly(row);
}

void RiskFactorEditor::CellDblClick(std::int16_t row, std::int16_t col) {
  // As with F2, the entry row opens only its description until that has been filled in.
  if (row < 0 || col < 0 || (row == Rows() - 1 && !HasDescription(row) && col > 0)) {
    Beep();
    return;
  }
  grid_->SetCellMode(row, col, kGridTextBoxMode);
  OpenEditorOnCurrent();
  // Taken before anything is typed, as this is the text that Escape puts back.
  cellBefore_ = Cell(static_cast<std::int16_t>(grid_->CurrentRow()), grid_->CurrentCol());
  typeOver_ = false;
}

void RiskFactorEditor::MouseDown(std::int16_t, std::int16_t shift) {
  multiSelect_ = shift >= 1;
  if (!multiSelect_) return;
  // One element more than there are rows, because DeleteRisk starts its loop at Rows(). The
  // selection is copied now so that later changes to it in the grid do not alter which rows are
  // deleted.
  selectedRows_.assign(static_cast<std::size_t>(Rows()) + 1, false);
  for (std::int16_t row = 1; row < Rows(); ++row) selectedRows_[static_cast<std::size_t>(row)] = grid_->RowSelected(row);
}

void RiskFactorEditor::RestoreCellBefore() {
  const std::int32_t row = grid_->CurrentRow();
  const std::int16_t col = grid_->CurrentCol();
  if (row < 0 || col < 0) return;
  grid_->SetText(static_cast<std::int16_t>(row), col, cellBefore_);
  // Back in fixed mode the cell is typed over again instead of edited in place.
  grid_->SetCellMode(static_cast<std::int16_t>(row), col, kGridFixedMode);
}

}  // namespace quel::riskfactors
