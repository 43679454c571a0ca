/*
 * Turns a window's highlighters into editable rows of text and back again. The constructor copies
 * the collection and fills the rows from that copy; edits then change the rows, and deleting a row
 * also removes its highlighter from the copy. Cells hold display names rather than type and value
 * codes, so both the read-only rules and the final store look the codes up again from the text.
 * Apply writes the rows into the copy and then assigns the copy to the window.
 */
#include "outputs/common/highlighters_editor.h"

#include <algorithm>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "outputs/string_ids.h"
#include "risk/string_ids.h"

namespace quel {
namespace {

constexpr const char* kDeleteText = "__DELETE__";

std::string TypeName(int type) {
  switch (type) {
    case HL_ARROW: return LoadResString(kStrHighlighterArrow);
    case HL_SHADE: return LoadResString(kStrHighlighterShade);
    case HL_DYNAMIC_ARROW: return LoadResString(kStrHighlighterDynamicArrow);
    default: return {};
  }
}

// Compares against the loaded names, so a cell must hold exactly what TypeName returns; other text
// gives -1.
int TypeOfName(const std::string& name) {
  for (const int type : {HL_ARROW, HL_SHADE, HL_DYNAMIC_ARROW})
    if (TypeName(type) == name) return type;
  return -1;
}

std::string ValueName(int value) {
  switch (value) {
    case HL_DETERMINISTIC: return LoadResString(kStrDeterministic);
    case HL_BASELINE: return LoadResString(kStrBaseline);
    case HL_PERCENTILE: return LoadResString(kStrHighlighterPercentile);
    default: return {};
  }
}

int ValueOfName(const std::string& name) {
  for (const int value : {HL_DETERMINISTIC, HL_BASELINE, HL_PERCENTILE})
    if (ValueName(value) == name) return value;
  return -1;
}

// Whole percents, the form SetCellText also writes: 50 becomes "50%".
std::string PercentCell(double percent) { return FormatFixed(percent, 0) + "%"; }

}  // namespace

CHighlightersEditor::CHighlightersEditor(const CHighlighterCollection& window, int tab) : working_(window), tab_(tab) {
  if (const CHighlighter* dynamic = working_.FindDynamic()) FillRow(rows_.emplace_back(), *dynamic);
  for (int i = 0; i < working_.GetCount(); ++i) {
    const CHighlighter& h = working_.GetAt(i);
    // The dynamic arrow already has its row at the top; skipping it here keeps it from appearing
    // twice.
    if (h.GetType() != HL_DYNAMIC_ARROW) FillRow(rows_.emplace_back(), h);
  }
  // FillRow writes a thickness and a second value whatever the type, so the cells that do not
  // apply to the row are emptied here.
  UpdateCellStates();
}

// The dynamic arrow is left out, so the list does not offer it as a type for an ordinary row.
std::vector<std::string> CHighlightersEditor::TypeChoices() { return {TypeName(HL_ARROW), TypeName(HL_SHADE)}; }

std::vector<std::string> CHighlightersEditor::ValueChoices() {
  return {ValueName(HL_DETERMINISTIC), ValueName(HL_BASELINE), ValueName(HL_PERCENTILE)};
}

void CHighlightersEditor::FillRow(HighlighterEditRow& row, const CHighlighter& h) const {
  row.shown = h.IsShownInTab(tab_);
  row.cells[HighlighterEditRow::kType] = TypeName(h.GetType());
  row.cells[HighlighterEditRow::kValue1] = ValueName(h.GetInt(CHighlighter::kEHLValue));
  if (h.GetInt(CHighlighter::kEHLValue) == HL_PERCENTILE)
    row.cells[HighlighterEditRow::kPercent1] = PercentCell(h.GetDouble(CHighlighter::kDPercentile));
  row.cells[HighlighterEditRow::kValue2] = ValueName(h.GetInt(CHighlighter::kEHLValue2));
  if (h.GetInt(CHighlighter::kEHLValue2) == HL_PERCENTILE)
    row.cells[HighlighterEditRow::kPercent2] = PercentCell(h.GetDouble(CHighlighter::kDPercentile2));
  row.colour = h.GetColour(CHighlighter::kRgbLineColour);
  row.cells[HighlighterEditRow::kThickness] = std::to_string(h.GetInt(CHighlighter::kNLineThickness));
  row.cells[HighlighterEditRow::kDescription] = h.GetValue(CHighlighter::kStrName);
  // The ID ties the row to its highlighter in the working copy; DeleteRow and Apply find it again
  // by this.
  row.id = h.GetId();
}

// Decides from the row's current texts, so a changed type or value counts at the next call. A row
// index past the end is read-only; columns without a case, such as colour and description, are
// editable.
bool CHighlightersEditor::IsReadOnly(std::size_t row, int column) const {
  if (row >= rows_.size()) return true;
  const HighlighterEditRow& r = rows_[row];
  const int type = TypeOfName(r.cells[HighlighterEditRow::kType]);
  switch (column) {
    case HighlighterEditRow::kType:
    case HighlighterEditRow::kValue1:
      return type == HL_DYNAMIC_ARROW;
    case HighlighterEditRow::kPercent1:
      return ValueOfName(r.cells[HighlighterEditRow::kValue1]) != HL_PERCENTILE;
    case HighlighterEditRow::kValue2:
      return type != HL_SHADE;
    case HighlighterEditRow::kPercent2:
      return !(type == HL_SHADE && ValueOfName(r.cells[HighlighterEditRow::kValue2]) == HL_PERCENTILE);
    case HighlighterEditRow::kThickness:
      return type == HL_SHADE;
    default:
      return false;
  }
}

// The dynamic arrow's type and first value are read-only too but are not cleared, since the row
// must still show them. Clearing is final: turning a shade into an arrow and back leaves value 2
// empty.
void CHighlightersEditor::UpdateCellStates() {
  for (std::size_t r = 0; r < rows_.size(); ++r)
    for (const int column : {HighlighterEditRow::kPercent1, HighlighterEditRow::kValue2, HighlighterEditRow::kPercent2,
                             HighlighterEditRow::kThickness})
      if (IsReadOnly(r, column)) rows_[r].cells[column].clear();
}

bool CHighlightersEditor::SetCellText(std::size_t row, int column, const std::string& text) {
  if (row >= rows_.size() || column < 0 || column >= HighlighterEditRow::kColumnCount) return false;
  std::string& cell = rows_[row].cells[column];
  if (text == kDeleteText) {
    cell.clear();
  } else if (column == HighlighterEditRow::kPercent1 || column == HighlighterEditRow::kPercent2) {
    std::string number = text;
    std::erase(number, '%');
    std::size_t used = 0;
    // The cast drops the fraction: "37.9%" loses its percent sign, reads as 37.9 and is kept as
    // "37%". Text without a leading number, or a negative one such as "-5", becomes the error
    // text, and the edit still counts as accepted.
    const double value = ParseDoublePrefix(number, &used);
    // The text stays as typed ("120%"); wherever it is used it reads as
    // at most 100.
    cell = used == 0 || value < 0 ? LoadResString(kStrErrorLowerCase)
                                  : std::to_string(static_cast<long long>(value)) + "%";
  } else if (column == HighlighterEditRow::kThickness) {
    const long long value = ParseIntegerPrefix(text);
    // Leaves before the cell is written, so the old text stays; 0 and 100 are both accepted.
    if (value < 0 || value > 100) return false;
    cell = std::to_string(value);
  } else {
    cell = text;
  }
  // Runs after the text is stored, because a new type or value can make other cells of the row
  // read-only.
  UpdateCellStates();
  return true;
}

// The new row has no ID, and the working copy gets no highlighter for it until Apply.
std::size_t CHighlightersEditor::AddRow() {
  HighlighterEditRow& row = rows_.emplace_back();
  row.shown = true;
  row.colour = 0;
  row.cells[HighlighterEditRow::kType] = TypeName(HL_ARROW);
  row.cells[HighlighterEditRow::kValue1] = ValueName(HL_PERCENTILE);
  row.cells[HighlighterEditRow::kPercent1] = "50%";
  row.cells[HighlighterEditRow::kThickness] = "1";
  UpdateCellStates();
  return rows_.size() - 1;
}

bool CHighlightersEditor::DeleteRow(std::size_t row) {
  if (!CanDelete(row)) return false;
  // A row without an ID has no highlighter to remove. The removal comes before the erase because
  // it reads the ID from the row.
  if (!rows_[row].id.empty()) working_.RemoveById(rows_[row].id);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  return true;
}

// Swaps rows in the editor only; the new order reaches the highlighters in Apply. Row 1 cannot
// move up, because row 0 keeps its place.
bool CHighlightersEditor::MoveUp(std::size_t row) {
  if (!CanMoveUp(row)) return false;
  std::swap(rows_[row], rows_[row - 1]);
  return true;
}

bool CHighlightersEditor::MoveDown(std::size_t row) {
  if (!CanMoveDown(row)) return false;
  std::swap(rows_[row], rows_[row + 1]);
  return true;
}

void CHighlightersEditor::Apply(CHighlighterCollection& window) {
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    HighlighterEditRow& row = rows_[r];
    CHighlighter* h = row.id.empty() ? nullptr : working_.FindById(row.id);
    // Storing the new ID in the row lets a second Apply update this highlighter instead of adding
    // another.
    if (h == nullptr) {
      h = &working_.AddNew();
      row.id = h->GetId();
    }
    h->SetInt(CHighlighter::kNOrderNumber, static_cast<int>(r), false);
    h->SetValue(CHighlighter::kStrName, row.cells[HighlighterEditRow::kDescription], false);
    if (const int type = TypeOfName(row.cells[HighlighterEditRow::kType]); type >= 0) h->SetInt(CHighlighter::kEHLType, type, false);
    if (const int value = ValueOfName(row.cells[HighlighterEditRow::kValue1]); value >= 0)
      h->SetInt(CHighlighter::kEHLValue, value, false);
    h->SetDouble(CHighlighter::kDPercentile, ParseDoublePrefix(row.cells[HighlighterEditRow::kPercent1]), false);
    // An empty or unknown name gives -1 and leaves the stored code alone, so a shade turned into
    // an arrow keeps its earlier second value.
    if (const int value = ValueOfName(row.cells[HighlighterEditRow::kValue2]); value >= 0)
      h->SetInt(CHighlighter::kEHLValue2, value, false);
    h->SetDouble(CHighlighter::kDPercentile2, ParseDoublePrefix(row.cells[HighlighterEditRow::kPercent2]), false);
    h->SetColour(CHighlighter::kRgbLineColour, row.colour, false);
    h->SetInt(CHighlighter::kNLineThickness, static_cast<int>(ParseIntegerPrefix(row.cells[HighlighterEditRow::kThickness])), false);
    h->SetShownInTab(tab_, row.shown);
  }
  window = working_;
}

}  // namespace quel
