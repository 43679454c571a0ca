/*
 * Runs the parameter grid from set-up through typing to the XML document and the name check. The
 * grid itself is the only state: its last row is the entry row, and FillParameterRow adds a fresh
 * one whenever that row is taken. SetUpParameterGrid has to run first, since the other functions
 * count on its two columns and its single empty row.
 */
#include "companions/report_designer/advanced_parameters.h"

#include <array>
#include <string_view>

#include "companions/common/xml_toolbox.h"
#include "companions/quelgrid/quel_grid.h"
#include "companions/report_designer/filter_grid.h"
#include "core/text.h"

namespace quel {

namespace {

// The grid takes 16-bit indexes, while the row arithmetic here is done in int.
std::int16_t At(int index) { return static_cast<std::int16_t>(index); }

// The parameters every build passes itself.
constexpr std::array<std::string_view, 27> kBuiltInParameters{
    "LOGO_DIR",         "TITLE_FONT",        "TITLE_SIZE",         "TITLE_STYLE",       "TABLE_HEADER_FONT",
    "TABLE_HEADER_SIZE", "TABLE_HEADER_STYLE", "TABLE_BODY_FONT",   "TABLE_BODY_SIZE",   "TABLE_BODY_STYLE",
    "BACKGROUND_COLOUR", "TITLE_BAR_COLOUR",  "TABLE_BODY_COLOUR",  "BORDER_COLOUR",     "m_bPageBreaks",
    "m_nPlanDecPlaces",  "m_strReportTitle",  "m_strOthersDir",     "m_bIndepthRiskInfo", "m_bAssessmentInfo",
    "m_bMitActions",     "m_bImpacts",        "m_TableConfig",      "m_Filters",         "m_strDecimalSeparator",
    "m_strThousandSeparator", "m_strCurrencySymbol"};

// Bytes from 0x80 up count as letters, so UTF-8 names pass without being decoded.
bool IsNameStart(unsigned char c) { return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80; }
bool IsNameChar(unsigned char c) { return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9'); }

// An XML name without a prefix, which an XSLT parameter must be.
bool IsParameterName(std::string_view name) {
  // A colon is no name character here, which is what turns prefixed names away.
  if (name.empty() || !IsNameStart(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name)
    if (!IsNameChar(static_cast<unsigned char>(c))) return false;
  return true;
}

// Worked out anew at each call, because the entry row moves down with every row added. It needs a
// grid of at least one row.
int EntryRow(const QuelGrid& grid) { return grid.Rows() - 1; }

}  // namespace

void SetUpParameterGrid(QuelGrid& grid) {
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  grid.SetCols(2);
  grid.SetRows(1);
  // Row -1 is the heading; data rows count from 0, so the single row set above is already the
  // entry row.
  grid.SetText(-1, 0, "Parameter Name");
  grid.SetText(-1, 1, "Parameter Value");
  grid.SetColWidth(0, 200);
  grid.SetColWidth(1, 200);
  grid.SetCellMode(0, 0, kCellModeTextBox);
  grid.SetCellMode(0, 1, kCellModeTextBox);
}

// Each parameter goes into the current entry row, which pushes the entry row one down: two
// parameters fill rows 0 and 1 and leave row 2 for typing. Rows already in the grid stay, and new
// ones follow them.
void GridFromParameters(QuelGrid& grid, const CXmlDocumentWrapper* parameters) {
  if (!parameters || !parameters->GetRoot().IsValid()) return;
  const CXmlNodeWrapper root = parameters->GetRoot();
  for (int i = 0; i < root.GetChildCount(); ++i) {
    const CXmlNodeWrapper node = root.GetChildAt(i);
    clsParam parameter;
    parameter.m_strVarName = GetNodeText(node, "Name");
    parameter.m_strVarValue = GetNodeText(node, "Value");
    FillParameterRow(grid, EntryRow(grid), &parameter);
  }
}

// A null parameter keeps the text already typed in the row and only adds the next entry row. For a
// row other than the entry row nothing changes but that editing starts.
void FillParameterRow(QuelGrid& grid, int row, const clsParam* parameter) {
  if (row == EntryRow(grid)) {
    if (parameter) {
      grid.SetText(At(row), 0, parameter->m_strVarName);
      grid.SetText(At(row), 1, parameter->m_strVarValue);
    }
    grid.SetRows(At(grid.Rows() + 1));
    grid.SetCellMode(At(EntryRow(grid)), 0, kCellModeTextBox);
    grid.SetCellMode(At(EntryRow(grid)), 1, kCellModeTextBox);
  }
  grid.EnterEdit();
}

// A complete row leads to the entry row, whichever row it was. With 3 rows and row 2 just
// completed, a fourth is added and the cursor lands on row 3. A row with a name but no value keeps
// the cursor in the value column.
void AdvanceParameterEntry(QuelGrid& grid) {
  const int row = grid.CurrentRow();
  const int col = grid.CurrentCol();
  if (row < 0) return;
  const std::string name = grid.Text(At(row), 0);
  const std::string value = grid.Text(At(row), 1);
  if (!name.empty() && !value.empty()) {
    FillParameterRow(grid, row, nullptr);
    grid.SetCurrentCell(At(EntryRow(grid)), 0);
  } else if (col == 1 && name.empty()) {
    grid.SetCurrentCell(At(row), 0);
    grid.SetCellMode(At(row), 0, kCellModeTextBox);
  } else if (col == 0) {
    grid.SetCurrentCell(At(row), 1);
    grid.SetCellMode(At(row), 1, kCellModeTextBox);
  }
  grid.EnterEdit();
}

void ParameterCellClick(QuelGrid& grid, int row, int col) {
  if (row >= 0 && col >= 0) grid.SetCellMode(At(row), At(col), kCellModeTextBox);
}

void DeleteSelectedParameter(QuelGrid& grid) {
  const int row = grid.CurrentRow();
  // The entry row is never deleted, so there is always a row to type in.
  if (row < 0 || row >= EntryRow(grid)) return;
  // Editing ends before the row goes, so that no open editor is left on a deleted cell.
  grid.ExitEdit();
  grid.DeleteRows(At(row), 1);
}

void DeleteAllParameters(QuelGrid& grid) {
  grid.ExitEdit();
  grid.DeleteRows(0, grid.Rows());
  // Deleting took the entry row too, so an empty one is put back; EntryRow relies on it.
  grid.SetRows(1);
  grid.SetText(0, 0, "");
  grid.SetText(0, 1, "");
  grid.SetCellMode(0, 0, kCellModeTextBox);
  grid.SetCellMode(0, 1, kCellModeTextBox);
}

CXmlDocumentWrapper ParametersFromGrid(const QuelGrid& grid) {
  CXmlDocumentWrapper document = CreateXMLDoc("Parameters", "");
  CXmlNodeWrapper root = document.GetRoot();
  for (int row = 0; row < grid.Rows(); ++row) {
    clsParam parameter;
    parameter.m_strVarName = grid.Text(At(row), 0);
    parameter.m_strVarValue = grid.Text(At(row), 1);
    // Half-filled rows and the empty entry row are left out without a message.
    if (parameter.m_strVarName.empty() || parameter.m_strVarValue.empty()) continue;
    AppendNode(root, parameter.GetNode());
  }
  return document;
}

// Checks from the top down and reports the first problem only.
std::string ParameterNamesProblem(const QuelGrid& grid) {
  for (int row = 0; row < grid.Rows(); ++row) {
    const std::string typed = grid.Text(At(row), 0);
    // Skips the same rows that ParametersFromGrid leaves out, so an unfinished row blocks nothing.
    if (typed.empty() || grid.Text(At(row), 1).empty()) continue;
    std::string name;
    // "my name" is checked as "myname", while the message quotes the name as typed. A name of
    // blanks alone ends up empty and is refused.
    for (char c : typed)
      if (c != ' ') name += c;
    if (!IsParameterName(name))
      return "'" + typed + "' cannot name a style sheet parameter: a name starts with a letter or '_' and holds "
             "letters, digits, '_', '-' and '.' only.";
    // Case counts: "TITLE_FONT" is refused, "title_font" passes.
    for (std::string_view builtIn : kBuiltInParameters)
      if (name == builtIn) return "'" + typed + "' is a parameter every report passes itself: please choose another name.";
  }
  return {};
}

}  // namespace quel
