/*
 * Edits a sort's keys as text in a grid and turns them back into a sort specification that can be
 * saved to a file. Open or FillGrid copies the keys into the rows, ValidateEdit corrects finished
 * edits in place, and ReadGrid rebuilds the keys before OnOK or SaveSortFile uses them. Key edits
 * therefore stay in the grid until ReadGrid succeeds. A row's field is held twice, as its long
 * name and as item data in the number cell; RebindRows derives the second from the first.
 */
#include "document/definitions/sort_key_table.h"

#include "core/application_context.h"
#include "core/file_exception.h"
#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_files.h"
#include "document/definitions/definition_library.h"
#include "document/definitions/grid_rows.h"
#include "document/document_messages.h"
#include "document/files/native/native_file_header.h"
#include "document/string_ids.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"

namespace quel {

namespace {

// Only the first letter decides, so with "Descending" as the resource both "d" and "Down" count.
// Just the typed side is uppercased, so the resource text has to begin with a capital.
bool IsDescendingText(std::string_view text) {
  return !text.empty() && MakeUpper(Utf16Left(text, 1)) == Utf16Left(LoadResString(kStrDescending), 1);
}

std::int32_t LengthValue(const std::string& text) {
  return EqualsNoCase(text, LoadResString(kStrAll)) ? kSortKeyLengthAll : ParseIntPrefix(text);
}

}  // namespace

SortKeyTable::SortKeyTable(CBrenmoDoc& document, bool editOnly)
    : document_(document), editOnly_(editOnly), spec_(&document.GetTaskFields()), cells_(kRows, kColumns) {
  // The hook captures this, so it is valid only while the table stays at the same address.
  cells_.SetValidateEditHook(
      [this](int row, int column, const std::string& text) { return ValidateEdit(row, column, text); });
  // The number column has no heading, so token 0 of the header text belongs to kField.
  for (int column = kField; column < kColumns; ++column)
    cells_.SetItemText(0, column, GetHashToken(LoadResString(kStrSortColumnHeaders), column - 1));
  RenumberRows();
}

void SortKeyTable::Open() {
  const PlanRecords& records = document_.GetRecords();
  showsOrderBy_ = false;
  // One task with a group code is enough to offer the choice, so the scan stops there.
  for (int i = 0; i < records.GetTaskCount() && !showsOrderBy_; ++i)
    showsOrderBy_ = !records.GetTask(i)->GroupCode.empty();
  // Must come before FillGrid, which copies this setting into orderByGroupCode.
  if (!showsOrderBy_) spec_.SetOrderByGroupCode(false);
  FillGrid();
  name = spec_.GetName();
  cells_.SetFocusCell({1, kField});
  OnFocusCell(1, kField);
}

void SortKeyTable::RenumberRows() {
  for (int row = 1; row < kRows; ++row) {
    cells_.SetItemText(row, kNumber, std::to_string(row));
    cells_.SetReadOnly(row, kNumber, true);
  }
}

void SortKeyTable::FillGrid() {
  orderByGroupCode = spec_.GetOrderByGroupCode();
  const CTaskFields& fields = document_.GetTaskFields();
  // Marks all rows as empty first, so that rows past the last key carry no field id.
  for (int row = 1; row < kRows; ++row) cells_.SetItemData(row, kNumber, 0);
  for (int index = 0; index < spec_.GetKeyCount(); ++index) {
    const CSortKey& key = spec_.GetKey(index);
    // Resolves a copy, leaving the key in the specification as it is.
    CFieldName reference = key.Field;
    const int field = reference.Resolve(fields);
    const int row = index + 1;
    cells_.SetItemText(row, kField, fields.GetField(field).LongName);
    cells_.SetItemData(row, kNumber, field + 1);
    cells_.SetItemText(row, kDirection, LoadResString(key.Descending ? kStrDescending : kStrAscending));
    cells_.SetItemText(row, kPosition, key.Position != 0 ? std::to_string(key.Position) : std::string());
    cells_.SetItemText(row, kLength,
                       key.Length == kSortKeyLengthAll ? LoadResString(kStrAll)
                       : key.Length != 0               ? std::to_string(key.Length)
                                                       : std::string());
    // Comes last because it reads the item data and the texts set above.
    AdjustRow(row);
  }
}

// The loop runs on after a match, so if two sortable fields share a long name the higher id wins.
int SortKeyTable::FindSortField(std::string_view longName) const {
  const CTaskFields& fields = document_.GetTaskFields();
  int found = -1;
  for (int id = 0; id < fields.GetCount(); ++id)
    if (fields.GetField(id).OfferSort && EqualsNoCase(fields.GetField(id).LongName, longName)) found = id;
  return found;
}

// Brings Position and Length in line with the row's field. It works from the cells, so the field's
// item data and any new text must already be there; an empty row is left alone.
void SortKeyTable::AdjustRow(int row) {
  const int fieldId = RowField(row);
  if (fieldId < 0) return;
  const CTaskField& field = document_.GetTaskFields().GetField(fieldId);
  // Only text fields can be sorted on part of their value; for other types both cells are blanked
  // and locked until a text field is chosen.
  if (field.Type != kFieldTypeText) {
    for (int column : {kPosition, kLength}) {
      cells_.SetItemText(row, column, "");
      cells_.SetReadOnly(row, column, true);
    }
    return;
  }
  cells_.SetReadOnly(row, kPosition, false);
  cells_.SetReadOnly(row, kLength, false);
  const int position = ParseIntPrefix(cells_.GetItemText(row, kPosition));
  const std::int32_t length = LengthValue(cells_.GetItemText(row, kLength));
  const bool unlimited = field.MaxLength == kUnlimitedFieldLength;
  // An unusable position resets both cells to the whole field: with MaxLength 30, position 40
  // becomes 1 and length 30.
  if (position == 0 || position > field.MaxLength) {
    cells_.SetItemText(row, kPosition, "1");
    cells_.SetItemText(row, kLength, unlimited ? LoadResString(kStrAll) : std::to_string(field.MaxLength));
  } else if (field.MaxLength - position < length) {
    // Cuts the length to what remains from the position, counting from 1: with MaxLength 30,
    // position 10 and length 25, the length becomes 21, covering characters 10 to 30.
    cells_.SetItemText(row, kLength,
                       unlimited ? LoadResString(kStrAll) : std::to_string(field.MaxLength - position + 1));
  }
}

void SortKeyTable::OnFocusCell(int row, int column) {
  if (row < 1 || row >= kRows || (column != kField && column != kDirection) || !cells_.IsCellEditable(row, column))
    return;
  std::vector<std::string> choices;
  if (column == kField) {
    const CTaskFields& fields = document_.GetTaskFields();
    // Same OfferSort test as FindSortField, so a name picked from the list is also accepted by
    // ValidateEdit.
    for (int id = 0; id < fields.GetCount(); ++id)
      if (fields.GetField(id).OfferSort) choices.push_back(fields.GetField(id).LongName);
  } else {
    choices = {LoadResString(kStrAscending), LoadResString(kStrDescending)};
  }
  cells_.SetCellClass(row, column, "CGridCellCombo");
  cells_.SetChoices(row, column, std::move(choices));
}

void SortKeyTable::RebindRows() {
  for (int row = 1; row < kRows; ++row) {
    const std::string text = cells_.GetItemText(row, kField);
    cells_.SetItemData(row, kNumber, text.empty() ? 0 : FindSortField(text) + 1);
  }
}

void SortKeyTable::DeleteRow(int row) {
  DeleteGridRow(cells_, row);
  // The shift copies number cells too: after deleting row 3, the new row 3 would still show 4.
  // Rebinding makes the ids follow the moved names, and renumbering restores the numbers and their
  // read-only state.
  RebindRows();
  RenumberRows();
}

bool SortKeyTable::ValidateEdit(int row, int column, const std::string& text) {
  if (row < 1 || row >= kRows) return false;
  // Checked before the column, so this text deletes the row from whichever column it was entered
  // in.
  if (text == LoadResString(kStrDeleteRow)) {
    DeleteRow(row);
    return true;
  }
  switch (column) {
    case kField: {
      const int fieldId = FindSortField(text);
      if (fieldId < 0) {
        ShowDocumentMessage(document_.Context(), LoadResString(kStrUnknownSortField));
        return false;
      }
      cells_.SetItemData(row, kNumber, fieldId + 1);
      AdjustRow(row);
      // A new key starts ascending, while changing the field of an existing key keeps its
      // direction.
      if (cells_.GetItemText(row, kDirection).empty())
        cells_.SetItemText(row, kDirection, LoadResString(kStrAscending));
      return true;
    }
    case kDirection:
      cells_.SetItemText(row, kDirection, LoadResString(IsDescendingText(text) ? kStrDescending : kStrAscending));
      return true;
    case kPosition:
      if (ParseIntPrefix(text) == 0) return false;
      // AdjustRow reads the cell, not the text argument, so the cell must already hold the edited
      // text.
      AdjustRow(row);
      return true;
    case kLength:
      if (!EqualsNoCase(text, LoadResString(kStrAll)) && ParseIntPrefix(text) == 0) return false;
      AdjustRow(row);
      return true;
    default:
      return true;
  }
}

void SortKeyTable::ClearAll() {
  // The specification keeps its keys here; they go when ReadGrid next succeeds.
  cells_.SetSize(kRows, kColumns);
  for (int column = kField; column < kColumns; ++column)
    cells_.SetItemText(0, column, GetHashToken(LoadResString(kStrSortColumnHeaders), column - 1));
  RenumberRows();
  name.clear();
}

void SortKeyTable::InsertRow(int row) {
  if (row < 1 || row >= kRows) return;
  // Runs from the bottom up so that each row is copied before it is overwritten; what row 50 held
  // is dropped.
  for (int r = kRows - 1; r > row; --r) {
    for (int column = kField; column < kColumns; ++column) *cells_.Cell(r, column) = *cells_.Cell(r - 1, column);
    // The number column is not copied, to keep the row numbers in place, so the field id has to be
    // moved separately.
    cells_.SetItemData(r, kNumber, cells_.GetItemData(r - 1, kNumber));
    AdjustRow(r);
  }
}

bool SortKeyTable::ReadGrid() {
  // Ids are refreshed from the names first, since the gap check and the keys below rely on them.
  RebindRows();
  int gapRow = 0;
  const int filled = LastContiguousRow(kRows, [this](int row) { return RowField(row) >= 0; }, gapRow);
  if (filled < 0) {
    ShowDocumentMessage(document_.Context(), Format(LoadResString(kStrSortIncomplete), gapRow));
    return false;
  }
  // Reached only when the rows have no gap, so a refused grid leaves the old keys intact. With no
  // filled row the result is a sort without keys, and that counts as success.
  spec_.ClearKeys();
  for (int row = 1; row <= filled; ++row) {
    CSortKey& key = spec_.GetKey(spec_.AddKey());
    key.Field = CFieldName(document_.GetTaskFields(), RowField(row));
    key.Descending = IsDescendingText(cells_.GetItemText(row, kDirection));
    key.Position = ParseIntPrefix(cells_.GetItemText(row, kPosition));
    key.Length = LengthValue(cells_.GetItemText(row, kLength));
  }
  spec_.SetName(name);
  spec_.SetOrderByGroupCode(orderByGroupCode);
  return true;
}

bool SortKeyTable::OnOK() {
  // Ending the dialog on a gap would lose every edit.
  if (!ReadGrid()) return false;
  // In this mode the caller takes the result from GetSortSpec; the name is not checked and no file
  // is written.
  if (editOnly_) return true;
  ApplicationContext& context = document_.Context();
  if (!CheckDefinitionName(context, GetDefinitionFolder(context, true), name, DocTypeSort, true, false)) return false;
  if (!SaveSortFile()) return false;
  document_.RebuildSortMenu();
  return true;
}

bool SortKeyTable::SaveSortFile() {
  // Reads the rows again so that saving also works when called without OnOK.
  if (!ReadGrid()) return false;
  ApplicationContext& context = document_.Context();
  CFileException error;
  // Overwriting needs a known path; a sort that has none yet gets a new file even with overwrite
  // set. An empty returned path means the new file was not written.
  const bool written = overwrite && !spec_.GetFilePath().empty()
                           ? WriteSortFile(spec_.GetFilePath(), spec_, error)
                           : !WriteNewSortFile(GetDefinitionFolder(context, true), name, spec_, error).empty();
  if (!written) GetFileExceptionText(context, error, true, false);
  return written;
}

bool SortKeyTable::LoadSortFile(const std::filesystem::path& path) {
  std::unique_ptr<CSortSpec> read = ReadSortFile(document_.Context(), &document_.GetTaskFields(), path);
  if (!read) return false;
  // Only the specification changes; the rows show the loaded keys after Open or FillGrid.
  spec_.Copy(*read);
  return true;
}

}  // namespace quel
