/*
 * Keeps the rows of the Organize dialog and converts between field ids, the names shown in the
 * cells and the selections of the answer. The constructor lays out the heading, the field rows and
 * a last empty row; later the validate hook deletes or appends rows. OrganiseFieldIds reads the
 * names back through ResolveFieldName. The free functions at the end deal with the request, where
 * option 0 is the blank choice and field ids are therefore one lower than option numbers.
 */
#include "document/plan_services/organise_grid.h"

#include <charconv>
#include <utility>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/string_ids.h"

namespace quel {

namespace {

constexpr int kWorkBreakdownField = 3;
constexpr int kOrganisationalBreakdownField = 28;
constexpr int kFirstUserField = 203;

constexpr ColourRef kOrganiseHeadingColour = 0xFAAA7A;  // RGB(122, 170, 250)
constexpr ColourRef kOrganiseNumberColour = 0xFDD9C4;   // RGB(196, 217, 253)

// A field id in the stored form "^^%4d^^"; -1 when the text is not one.
int StoredFieldId(std::string_view text) {
  // At least one character must stand between the two marks, so "^^^^" is refused. Blanks before
  // the number are skipped: "^^ 203^^" gives 203.
  constexpr std::string_view kMark = "^^";
  if (text.size() <= 2 * kMark.size() || !text.starts_with(kMark) || !text.ends_with(kMark)) return -1;
  std::string_view digits = text.substr(kMark.size(), text.size() - 2 * kMark.size());
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  int id = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  return error == std::errc() && end == digits.data() + digits.size() ? id : -1;
}

}  // namespace

// Two rows are added to the fields, the heading at 0 and the empty row at the end. Three fields
// make five rows, with the fields in rows 1 to 3.
COrganGrid::COrganGrid(std::vector<std::string> fieldNames, const std::vector<int>& fieldIds)
    : fieldNames_(std::move(fieldNames)), cells_(static_cast<int>(fieldIds.size()) + 2, 2) {
  cells_.SetFixedRowCount(1);
  cells_.SetItemText(0, kOrganiseFieldColumn, LoadResString(kStrOrganiseByHeading));
  for (int column = 0; column < 2; ++column) cells_.Cell(0, column)->background = kOrganiseHeadingColour;
  for (std::size_t r = 0; r < fieldIds.size(); ++r) {
    const int id = fieldIds[r];
    if (id >= 0 && id < static_cast<int>(fieldNames_.size()))
      cells_.SetItemText(static_cast<int>(r) + 1, kOrganiseFieldColumn, fieldNames_[static_cast<std::size_t>(id)]);
  }
  Number();
  // The hook holds this object's address, so the grid must stay where it is while cells_ can call
  // it; a copy would share the wrong address.
  cells_.SetValidateEditHook(
      [this](int row, int column, const std::string& text) { return ValidateEdit(row, column, text); });
}

// Runs again whenever the row count changes: a new row needs its number, lock and colour, and a
// deletion shifts the rows below it.
void COrganGrid::Number() {
  for (int row = 1; row < cells_.RowCount(); ++row) {
    cells_.SetItemText(row, kOrganiseNumberColumn, Format("%d", row));
    cells_.SetReadOnly(row, kOrganiseNumberColumn, true);
    cells_.Cell(row, kOrganiseNumberColumn)->background = kOrganiseNumberColour;
  }
}

void COrganGrid::AppendEmptyRow() {
  cells_.SetRowCount(cells_.RowCount() + 1);
  Number();
}

std::vector<std::string> COrganGrid::FieldChoices() const {
  std::vector<std::string> choices;
  const auto add = [&](int id) {
    if (id < static_cast<int>(fieldNames_.size()) && !fieldNames_[static_cast<std::size_t>(id)].empty())
      choices.push_back(fieldNames_[static_cast<std::size_t>(id)]);
  };
  add(kWorkBreakdownField);
  add(kOrganisationalBreakdownField);
  for (int id = kFirstUserField; id < static_cast<int>(fieldNames_.size()); ++id) add(id);
  return choices;
}

void COrganGrid::MoveFocus(int row, int column) {
  cells_.SetFocusCell({row, column});
  if (column != kOrganiseFieldColumn || !cells_.IsCellEditable(row, column)) return;
  cells_.SetCellClass(row, column, GridCellClassName(GridCellType::combo));
  cells_.SetChoices(row, column, FieldChoices());
}

bool COrganGrid::ValidateEdit(int row, int column, const std::string& text) {
  if (column != kOrganiseFieldColumn || row < 1) return false;
  if (text == LoadResString(kStrDeleteRow)) {
    // The empty last row stays; the edit itself never sets the text.
    if (row >= cells_.RowCount() - 1) return false;
    // With rows 1 to 4, deleting row 2 moves the old row 3 up, and Number gives it 2.
    cells_.DeleteRow(row);
    Number();
    // The row is gone: there is no old text to put back.
    return true;
  }
  AppendEmptyRow();
  return true;
}

int COrganGrid::ResolveFieldName(const std::string& text) const {
  const int count = static_cast<int>(fieldNames_.size());
  // A text in the stored form is settled here: an id beyond the names gives -1 and is not tried as
  // a name.
  if (const int id = StoredFieldId(text); id >= 0) return id < count ? id : -1;
  if (text.empty()) return -1;
  // User fields come first and ignore case, so a user field wins over a built-in field of the same
  // name. Built-in names must match exactly.
  for (int id = kFirstUserField; id < count; ++id)
    if (EqualsNoCase(fieldNames_[static_cast<std::size_t>(id)], text)) return id;
  for (int id = 0; id < kFirstUserField && id < count; ++id)
    if (fieldNames_[static_cast<std::size_t>(id)] == text) return id;
  return -1;
}

std::vector<int> COrganGrid::OrganiseFieldIds() const {
  std::vector<int> ids;
  for (int row = 1; row < cells_.RowCount() - 1; ++row)
    if (const int id = ResolveFieldName(cells_.GetItemText(row, kOrganiseFieldColumn)); id >= 0) ids.push_back(id);
  return ids;
}

// The request's groups: "Organize By", then one per row of the grid whose
// options are no field, then every field by id.
std::vector<std::string> OrganiseRequestFieldNames(const ChoicePromptRequest& request) {
  if (request.groups.size() < 2 || request.groups[1].options.empty()) return {};
  const std::vector<std::string>& options = request.groups[1].options;
  return {options.begin() + 1, options.end()};
}

std::vector<int> OrganiseRequestFieldIds(const ChoicePromptRequest& request) {
  std::vector<int> ids;
  // Option n stands for field n - 1, so the blank option becomes -1. Selections 4, 0, 2, 0 give 3,
  // -1, 1 once the trailing blank is dropped; the blank in the middle stays as an empty row.
  for (std::size_t g = 1; g < request.groups.size(); ++g) ids.push_back(request.groups[g].selected - 1);
  // The request's own empty row is the grid's.
  while (!ids.empty() && ids.back() < 0) ids.pop_back();
  return ids;
}

bool IsOriginalStructureOffered(const ChoicePromptRequest& request) {
  if (request.groups.empty() || request.groups[0].options.size() <= kOrganiseByOriginalStructure) return false;
  const std::vector<bool>& enabled = request.groups[0].optionEnabled;
  // An enabled list too short to cover this option counts as enabled.
  return enabled.size() <= kOrganiseByOriginalStructure || enabled[kOrganiseByOriginalStructure];
}

ChoicePromptAnswer MakeOrganiseAnswer(int organiseBy, const std::vector<int>& fieldIds) {
  ChoicePromptAnswer answer;
  answer.result = kChoicePromptOk;
  answer.selections.push_back(organiseBy);
  // Reverses the offset of OrganiseRequestFieldIds: organiseBy 0 with fields 203 and 28 gives the
  // selections 0, 204, 29.
  for (const int id : fieldIds) answer.selections.push_back(id + 1);
  return answer;
}

}  // namespace quel
