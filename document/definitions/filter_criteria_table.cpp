/*
 * Edits a filter's criteria as grid rows, one criterion to a row below the header row. Open copies
 * the filter into the cells, ValidateEdit checks and completes what is entered, and ReadGrid
 * builds the criteria anew from the cells. The field id stored as item data of a row's number cell
 * is what the other steps go by: position, choices and checks depend on it, and -1 stands for no
 * field. OnOK ties this together and, outside list mode and the simple form, also writes the
 * filter file and rebuilds the plan's filter menu.
 */
#include "document/definitions/filter_criteria_table.h"

#include <algorithm>
#include <array>

#include "core/application_context.h"
#include "core/file_exception.h"
#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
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
#include "model/filters/filter_field_ids.h"
#include "model/records/plan_records.h"
#include "model/string_ids.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

namespace {

constexpr std::array<unsigned int, 6> kOperatorStrings{2136, 2137, 2138, 2139, 2140, 2141};
constexpr std::array<unsigned int, 2> kEqualityOperatorStrings{2140, 2141};
// The index in this array is the criterion's Test value: ParseOperator returns it, ReadGrid stores
// it and FillGrid turns it back into text. Reordering the array would change the meaning of
// filters already saved.
constexpr std::array<std::string_view, 6> kOperators{"=", ">", ">=", "<", "<=", "<>"};
constexpr int kTaskTypeCount = 6;
constexpr int kDistributionTypeCount = 11;

namespace ff = filter_field;

// Text fields whose criteria take no position.
constexpr std::array<int, 11> kPositionlessFields{ff::kTaskType, ff::kCalendar, ff::kResourceWithSubResources,
                                                  ff::kDurationDistribution, ff::kPredecessorChain,
                                                  ff::kSuccessorChain, ff::kResourceAssigned, ff::kCritical,
                                                  ff::kSchedulingWarnings, ff::kBookmarked, ff::kCanStretch};
// GetChoices offers two operators for these fields, and ValidateField resets any operator but "<>"
// to "=".
constexpr std::array<int, 8> kEqualityOnlyFields{ff::kTaskType,     ff::kCalendar,         ff::kStartTaskIndicator,
                                                 ff::kFinishTaskIndicator, ff::kCritical, ff::kSchedulingWarnings,
                                                 ff::kBookmarked,   ff::kCanStretch};
// Fields answered with yes or no; ValidateSelection looks at the first letter alone.
constexpr std::array<int, 5> kFlagFields{ff::kStartTaskIndicator, ff::kFinishTaskIndicator,
                                         ff::kUseDurationDistribution, ff::kAlwaysCritical, ff::kBookmarked};

template <std::size_t N>
bool Contains(const std::array<int, N>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool IsDateType(int type) { return type == kFieldTypeStartDate || type == kFieldTypeFinishDate; }

// "%s   %s" of code and long name: how date fields are offered as selections.
std::string DateFieldEntry(const CTaskField& field) { return Format("%s   %s", field.Code, field.LongName); }

// A count of -1 keeps the whole list; otherwise the entries past the first count are cut off, and
// a shorter list stays as it is.
std::vector<std::string> ListedTexts(unsigned int string, int count = -1) {
  StringArray texts;
  LoadStringList(texts, string);
  if (count >= 0 && texts.size() > static_cast<std::size_t>(count)) texts.resize(static_cast<std::size_t>(count));
  return texts;
}

// Lengths are counted in UTF-16 units, so the cut does not depend on how many bytes a character
// takes. Empty text is a prefix of any entry, which is how a blank selection passes.
bool IsPrefixOf(std::string_view text, std::string_view entry, bool ignoreCase) {
  const std::string head = Utf16Left(entry, Utf16Length(text));
  return ignoreCase ? EqualsNoCase(head, text) : head == text;
}

// Matches the end of an entry whatever the case: "BC" fits the entry "abc", "AB" does not.
bool IsSuffixOf(std::string_view text, std::string_view entry) {
  return EqualsNoCase(Utf16Right(entry, Utf16Length(text)), text);
}

}  // namespace

FilterCriteriaTable::FilterCriteriaTable(CBrenmoDoc& document, Mode mode, bool simple)
    : document_(document), mode_(mode), simple_(simple), filter_(&document.GetTaskFields()) {
  // The hook holds this object's address, so the table has to stay where it was built for as long
  // as the grid may call it.
  cells_.SetValidateEditHook(
      [this](int row, int column, const std::string& text) { return ValidateEdit(row, column, text); });
  ClearGrid();
}

// Works on the operator alone and on a longer choice text ending in it. The last two units are
// taken and trimmed: a text ending in " >" gives ">" and index 1, one ending in ">=" gives index
// 2. Empty or other text gives -1.
int FilterCriteriaTable::ParseOperator(std::string_view text) {
  const std::string last = Trim(Utf16Right(text, 2));
  for (std::size_t i = 0; i < kOperators.size(); ++i)
    if (last == kOperators[i]) return static_cast<int>(i);
  return -1;
}

int FilterCriteriaTable::RowField(int row) const {
  return static_cast<int>(cells_.GetItemData(row, kNumber));
}

// The filter has to be loaded before this call, since the cells and the name are copied from it
// here.
void FilterCriteriaTable::Open() {
  ClearGrid();
  for (int column = kLogic; column < kColumns; ++column)
    cells_.SetItemText(0, column, GetHashToken(LoadResString(kStrFilterColumnHeaders), column - 1));
  FillGrid();
  name = filter_.GetDescription();
  cells_.SetFocusCell({1, kField});
  // Called directly so that the first field cell has its choice list as soon as the grid is shown.
  OnFocusCell(1, kField);
}

// The header texts are taken out before the grid is resized and put back afterwards, so that
// clearing the rows does not cost the captions.
void FilterCriteriaTable::ClearGrid() {
  const std::vector<std::string> header = [&] {
    std::vector<std::string> texts;
    for (int column = 0; column < kColumns; ++column) texts.push_back(cells_.GetItemText(0, column));
    return texts;
  }();
  cells_.SetSize(kRows, kColumns);
  for (int column = 0; column < kColumns; ++column) cells_.SetItemText(0, column, header[static_cast<std::size_t>(column)]);
  // Field ids start at 0, so an unused row needs an explicit -1; 0 would name the first field.
  for (int row = 1; row < kRows; ++row) cells_.SetItemData(row, kNumber, -1);
  RenumberRows();
}

// Needed after any change of the row order, because the numbers are plain cell text. Row 1 has no
// criterion before it to be joined to, so its logic cell is emptied and locked: if row 1 is
// deleted, the "Or" that moves up from row 2 goes away here.
void FilterCriteriaTable::RenumberRows() {
  for (int row = 1; row < kRows; ++row) {
    cells_.SetItemText(row, kNumber, std::to_string(row));
    cells_.SetReadOnly(row, kNumber, true);
  }
  cells_.SetItemText(1, kLogic, "");
  cells_.SetReadOnly(1, kLogic, true);
}

void FilterCriteriaTable::FillGrid() {
  const CTaskFields& fields = document_.GetTaskFields();
  for (int index = 0; index < filter_.GetCriteriaCount(); ++index) {
    const FilterCriterion& criterion = filter_.GetCriterion(index);
    const int row = index + 1;
    // Resolve is called on a copy, as the filter's own criterion is only read here.
    CFieldName reference = criterion.FieldName;
    const int field = reference.Resolve(fields);
    // Has to come before UpdatePositionCell, which finds the row's field through this number.
    cells_.SetItemData(row, kNumber, field);
    if (row > 1) cells_.SetItemText(row, kLogic, LoadResString(criterion.Logic == kFilterOr ? kStrOr : kStrLogicAnd));
    cells_.SetItemText(row, kField, fields.GetField(field).LongName);
    UpdatePositionCell(row, criterion.Position);
    // The cast turns a negative Test into a huge number, so one comparison catches both ends: -1
    // and 6 are both shown as "=".
    const std::size_t test = static_cast<std::size_t>(criterion.Test);
    cells_.SetItemText(row, kOperator, std::string(test < kOperators.size() ? kOperators[test] : kOperators[0]));
    cells_.SetItemText(row, kSelection, criterion.Selection);
  }
  RenumberRows();
}

// Text fields outside kPositionlessFields get an editable position; for other fields the cell is
// emptied and locked. With a MaxLength of 20, position 7 shows "7", 0 shows the word for any
// position, and 25 falls back to "1". A row without a field is left alone.
void FilterCriteriaTable::UpdatePositionCell(int row, int position) {
  const int fieldId = RowField(row);
  if (fieldId < 0) return;
  const CTaskField& field = document_.GetTaskFields().GetField(fieldId);
  if (field.Type == kFieldTypeText && !Contains(kPositionlessFields, fieldId)) {
    const std::string text =
        position > field.MaxLength ? "1" : position == 0 ? LoadResString(kStrAny) : std::to_string(position);
    cells_.SetItemText(row, kPosition, text);
    cells_.SetReadOnly(row, kPosition, false);
  } else {
    cells_.SetItemText(row, kPosition, "");
    cells_.SetReadOnly(row, kPosition, true);
  }
}

// Finds offered fields alone, ignoring case; if two share a long name, the lower id wins. -1 when
// there is none.
int FilterCriteriaTable::FindFilterField(std::string_view longName) const {
  const CTaskFields& fields = document_.GetTaskFields();
  for (int id = 0; id < fields.GetCount(); ++id) {
    const CTaskField& field = fields.GetField(id);
    if (field.OfferFilter && EqualsNoCase(field.LongName, longName)) return id;
  }
  return -1;
}

// The list is worked out again at every focus, because the operators and selections offered depend
// on the field the row has at that moment. A cell without choices is not turned into a combo.
void FilterCriteriaTable::OnFocusCell(int row, int column) {
  if (row < 1 || row >= kRows || !cells_.IsCellEditable(row, column)) return;
  std::vector<std::string> choices = GetChoices(row, column);
  if (choices.empty()) return;
  cells_.SetCellClass(row, column, "CGridCellCombo");
  cells_.SetChoices(row, column, std::move(choices));
}

std::vector<std::string> FilterCriteriaTable::GetChoices(int row, int column) const {
  const CTaskFields& fields = document_.GetTaskFields();
  std::vector<std::string> choices;
  switch (column) {
    case kLogic:
      return {LoadResString(kStrLogicAnd), LoadResString(kStrOr)};
    case kField:
      for (int id = 0; id < fields.GetCount(); ++id)
        if (fields.GetField(id).OfferFilter) choices.push_back(fields.GetField(id).LongName);
      return choices;
    case kOperator:
      if (IsEmptyRow(row)) return {};
      if (Contains(kEqualityOnlyFields, RowField(row))) {
        for (unsigned int string : kEqualityOperatorStrings) choices.push_back(LoadResString(string));
      } else {
        for (unsigned int string : kOperatorStrings) choices.push_back(LoadResString(string));
      }
      return choices;
    case kSelection:
      return IsEmptyRow(row) ? choices : SelectionChoices(RowField(row));
    default:
      return {};
  }
}

// Gives suggestions for the field, which are not in every case the limit of what may be entered:
// ValidateSelection checks some fields against this list, while task ids and constraint types, for
// example, pass with any text. Date fields are handled before the switch, by type rather than by
// id. An empty result means there is nothing to offer.
std::vector<std::string> FilterCriteriaTable::SelectionChoices(int fieldId) const {
  const CTaskFields& fields = document_.GetTaskFields();
  const PlanRecords& records = document_.GetRecords();
  const CTaskField& field = fields.GetField(fieldId);
  std::vector<std::string> choices;
  const auto taskIds = [&](bool summariesOnly) {
    for (int i = 0; i < records.GetTaskCount(); ++i)
      if (const CTask* task = records.GetTask(i); !summariesOnly || task->TaskType == kTaskSummary)
        choices.push_back(task->ID);
  };
  if (IsDateType(field.Type)) {
    choices = {LoadResString(kStrIsBlank), LoadResString(kStrTypeADate), LoadResString(kStrDataDate)};
    // Every date field can be compared with another one, so all of them are offered, including the
    // row's own field.
    for (int id = 0; id < fields.GetCount(); ++id)
      if (IsDateType(fields.GetField(id).Type)) choices.push_back(DateFieldEntry(fields.GetField(id)));
    return choices;
  }
  switch (fieldId) {
    case ff::kId:
    case ff::kParentTask:
    case ff::kPredecessorChain:
    case ff::kSuccessorChain:
      taskIds(false);
      return choices;
    case ff::kSubtasksUnder:
      taskIds(true);
      return choices;
    case ff::kTaskType:
      for (const std::string& type : ListedTexts(kStrTaskTypeNames, kTaskTypeCount)) choices.push_back(MakeLower(type));
      return choices;
    case ff::kCalendar:
      choices.push_back(LoadResString(kStrNoCalendar));
      for (std::string& calendar : document_.GetCalendarNames()) choices.push_back(std::move(calendar));
      return choices;
    case ff::kResourceWithSubResources:
    case ff::kResourceAssigned:
      for (int i = 0; i < records.GetResourceCount(); ++i) choices.push_back(records.GetResource(i)->ID);
      return choices;
    case ff::kDurationDistribution:
      for (int type = 0; type < kDistributionTypeCount; ++type) choices.push_back(DistributionTypeName(type));
      return choices;
    case ff::kCritical:
      return ListedTexts(kStrCriticalList);
    case ff::kSchedulingWarnings:
      return ListedTexts(kStrWarningsList);
    case ff::kConstraintType:
      return ListedTexts(kStrConstraintList);
    case ff::kCanStretch:
      return ListedTexts(kStrCanStretchList);
    default:
      break;
  }
  if (Contains(kFlagFields, fieldId)) return {LoadResString(kStrYes), LoadResString(kStrNo)};
  // User code fields have no fixed id, so they are recognised by their type after the switch has
  // found no match.
  if (field.IsUserField && field.Type == kFieldTypeCode) {
    choices.push_back(LoadResString(kStrIsBlank));
    for (int i = 0; i < field.GetCodeValueCount(); ++i) choices.push_back(field.GetCodeValue(i));
  }
  return choices;
}

void FilterCriteriaTable::DeleteRow(int row) {
  DeleteGridRow(cells_, row);
  // The rows below have moved up, and the freed last row must be marked as having no field.
  cells_.SetItemData(kRows - 1, kNumber, -1);
  RenumberRows();
}

bool FilterCriteriaTable::ValidateEdit(int row, int column, const std::string& text) {
  if (row < 1 || row >= kRows) return false;
  // Tested before the column is looked at, so the delete entry works from any cell of a row.
  if (text == LoadResString(kStrDeleteRow)) {
    DeleteRow(row);
    return true;
  }
  switch (column) {
    case kField:
      return ValidateField(row, text);
    case kPosition:
      if (IsEmptyRow(row)) return false;
      UpdatePositionCell(row, ParseIntPrefix(text));
      return true;
    case kOperator:
      if (ParseOperator(text) < 0) return false;
      // Cuts a long choice text down to its operator. A one-character operator may keep a leading
      // blank, as in " >"; ParseOperator trims it when the cell is read.
      cells_.SetItemText(row, kOperator, Utf16Right(text, 2));
      return true;
    case kSelection:
      return ValidateSelection(row, text);
    default:
      return true;
  }
}

// Completes the row so that it can be read as a criterion: position, operator and, below row 1,
// logic get defaults where they are empty. An unknown name is reported and changes nothing.
bool FilterCriteriaTable::ValidateField(int row, const std::string& text) {
  const int fieldId = FindFilterField(text);
  if (fieldId < 0) {
    ShowDocumentMessage(document_.Context(), LoadResString(kStrUnknownFilterField));
    return false;
  }
  cells_.SetItemData(row, kNumber, fieldId);
  const std::string position = cells_.GetItemText(row, kPosition);
  // An earlier position is kept if the new field is long enough for it; coming from a field
  // without positions, the row starts at 1.
  UpdatePositionCell(row, position.empty() ? 1 : ParseIntPrefix(position));
  // For such a field ">=" is emptied here and becomes "=" on the next line, while "<>" stays.
  if (Contains(kEqualityOnlyFields, fieldId) && ParseOperator(cells_.GetItemText(row, kOperator)) != kFilterNotEqual)
    cells_.SetItemText(row, kOperator, "");
  if (cells_.GetItemText(row, kOperator).empty()) cells_.SetItemText(row, kOperator, "=");
  if (row > 1 && cells_.GetItemText(row, kLogic).empty()) cells_.SetItemText(row, kLogic, LoadResString(kStrLogicAnd));
  return true;
}

// Returns whether the text may stand as the selection of the row's field; a row without a field
// takes none. The "is blank" choice is treated as empty text from here on.
bool FilterCriteriaTable::ValidateSelection(int row, const std::string& typed) {
  if (IsEmptyRow(row)) return false;
  const int fieldId = RowField(row);
  const CTaskFields& fields = document_.GetTaskFields();
  const CTaskField& field = fields.GetField(fieldId);
  const std::string text = typed == LoadResString(kStrIsBlank) ? std::string() : typed;
  const auto anyPrefix = [&](const std::vector<std::string>& entries, bool ignoreCase) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::string& entry) { return IsPrefixOf(text, entry, ignoreCase); });
  };
  if (IsDateType(field.Type)) {
    std::vector<std::string> entries{LoadResString(kStrDataDate)};
    for (int id = 0; id < fields.GetCount(); ++id)
      if (IsDateType(fields.GetField(id).Type)) entries.push_back(DateFieldEntry(fields.GetField(id)));
    // The data date or a date field may be typed in part and in any case. Only text that matches
    // none of them is parsed as a date, and it is then rewritten in the plan's format; the finish
    // flag goes to both parsing and formatting so that the two agree.
    if (anyPrefix(entries, true)) return true;
    const bool finish = field.Type == kFieldTypeFinishDate;
    int date = 0;
    if (!document_.ParseDate(text, date, finish)) return false;
    cells_.SetItemText(row, kSelection, document_.FormatDate(date, finish));
    return true;
  }
  switch (fieldId) {
    case ff::kTaskType:
    case ff::kCritical:
    case ff::kSchedulingWarnings:
    case ff::kCanStretch: {
      const std::vector<std::string> entries = SelectionChoices(fieldId);
      return std::any_of(entries.begin(), entries.end(),
                         [&](const std::string& entry) { return IsSuffixOf(text, entry); });
    }
    case ff::kCalendar:
    case ff::kResourceWithSubResources:
    case ff::kResourceAssigned:
    case ff::kPredecessorChain:
    case ff::kSuccessorChain:
    case ff::kDurationDistribution:
      // Case counts here, unlike for dates: with a resource "Crane", "Cra" passes and "cra" does
      // not, unless another entry begins that way.
      return anyPrefix(SelectionChoices(fieldId), false);
    default:
      break;
  }
  if (Contains(kFlagFields, fieldId)) {
    // Without this test front() would be called on an empty string.
    if (text.empty()) return false;
    const char first = static_cast<char>(MakeUpper(Utf16Left(text, 1)).front());
    return first == 'Y' || first == 'N';
  }
  if (field.IsUserField && field.Type == kFieldTypeCode) {
    std::string code = text;
    // Blank passes without a lookup; other text must be one of the field's code values.
    return text.empty() || field.FindCodeValue(code) >= 0;
  }
  return true;
}

// The rows are checked first, so a gap is reported while the filter still has its old criteria.
// After that the criteria are cleared and rebuilt, which makes a second call give the same result.
bool FilterCriteriaTable::ReadGrid() {
  int gapRow = 0;
  const int filled = LastContiguousRow(kRows, [this](int row) { return !IsEmptyRow(row); }, gapRow);
  if (filled < 0) {
    ShowDocumentMessage(document_.Context(), Format(LoadResString(kStrFilterIncomplete), gapRow));
    return false;
  }
  filter_.ClearCriteria();
  const CTaskFields& fields = document_.GetTaskFields();
  for (int row = 1; row <= filled; ++row) {
    // The reference is used within this pass only, since appending the next criterion may move the
    // earlier ones.
    FilterCriterion& criterion = filter_.GetCriterion(filter_.AppendCriterion());
    criterion.Logic =
        row > 1 && StartsWithNoCase(cells_.GetItemText(row, kLogic), "O") ? kFilterOr : kFilterAnd;
    criterion.FieldName = CFieldName(fields, RowField(row));
    criterion.Position = ParseIntPrefix(cells_.GetItemText(row, kPosition));
    // An operator that cannot be parsed gives -1, which is raised to 0, the index of "=".
    criterion.Test = std::max(0, ParseOperator(cells_.GetItemText(row, kOperator)));
    criterion.Selection = cells_.GetItemText(row, kSelection);
  }
  filter_.SetDescription(name);
  filter_.SetIgnoreFilter(false);
  return true;
}

// False keeps the dialog open. In list mode the name is first compared, with regard to case, with
// the tab-separated names in use. List mode and the simple form end once the grid is read: no file
// is written and the result stays in the filter.
bool FilterCriteriaTable::OnOK() {
  ApplicationContext& context = document_.Context();
  if (mode_ == Mode::list && !existingNames.empty()) {
    StringArray used;
    SplitTokens(used, existingNames, U'\t');
    if (std::find(used.begin(), used.end(), name) != used.end()) {
      ShowDocumentMessage(context, LoadResString(kStrNameUsed));
      return false;
    }
  }
  // A gap in the rows keeps the dialog open: ending it would lose every edit.
  if (!ReadGrid()) return false;
  if (mode_ == Mode::list || simple_) return true;
  if (!CheckDefinitionName(context, GetDefinitionFolder(context, true), name, DocTypeFilter, true, false))
    return false;
  // Reads the grid a second time, which does no harm. The menu is rebuilt after a successful
  // write, as it takes its entries from the files.
  if (!SaveFilterFile()) return false;
  document_.RebuildFilterMenu();
  return true;
}

// The filter is replaced after a successful read, so a failure leaves it as it was. The cells are
// not touched; Open brings the new criteria into the grid.
bool FilterCriteriaTable::LoadFilterFile(const std::filesystem::path& path) {
  std::unique_ptr<CFilter> read = ReadFilterFile(document_.Context(), &document_.GetTaskFields(), path);
  if (!read) return false;
  filter_ = *read;
  return true;
}

// Writes over the filter's own file when keepFileName is set and the filter has one; otherwise a
// new file is made from the name in the user folder. WriteNewFilterFile signals failure by an
// empty result, and either failure is shown from the same error object.
bool FilterCriteriaTable::SaveFilterFile() {
  if (!ReadGrid()) return false;
  ApplicationContext& context = document_.Context();
  CFileException error;
  const bool written = keepFileName && !filter_.GetName().empty()
                           ? WriteFilterFile(filter_.GetName(), filter_, error)
                           : !WriteNewFilterFile(GetDefinitionFolder(context, true), name, filter_, error).empty();
  if (!written) GetFileExceptionText(context, error, true, false);
  return written;
}

}  // namespace quel
