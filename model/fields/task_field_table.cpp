/*
 * Fills a field collection with the built-in definitions in three passes: attributes from the
 * compiled rows, names from the string table, then code lists. The collection must be sized first,
 * because the later steps look fields up by id and skip those that are absent. Calendar names can
 * change later, so their list has its own rebuild function, which the full setup also calls.
 */
#include "model/fields/task_field_table.h"

#include <string_view>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "model/string_ids.h"

namespace quel {

namespace {

std::vector<std::string> SplitAtHash(std::string_view text) {
  std::vector<std::string> tokens;
  std::size_t start = 0;
  while (true) {
    const std::size_t hash = text.find('#', start);
    // At the last token hash is npos and the huge length is clamped to the rest of the text.
    // "A#B#" gives "A", "B" and an empty token.
    tokens.emplace_back(text.substr(start, hash - start));
    if (hash == std::string_view::npos) return tokens;
    start = hash + 1;
  }
}

std::string Token(const std::vector<std::string>& tokens, std::size_t index) {
  return index < tokens.size() ? tokens[index] : std::string();
}

void SetNames(CTaskField& field, int id) {
  const std::string text = LoadResString(kFirstFieldNameString + static_cast<unsigned int>(id));
  // A field without a text keeps the names it has, which are empty after a reset.
  if (text.empty()) return;
  const std::vector<std::string> tokens = SplitAtHash(text);
  field.LongName = Token(tokens, 0);
  field.Heading1 = Token(tokens, 1);
  field.Heading2 = Token(tokens, 2);
}

void SetCodeList(CTaskFields& fields, int id, std::vector<std::string> entries) {
  CTaskField* field = fields.GetEditableField(id);
  if (field == nullptr) return;
  field->Type = kFieldTypeCode;
  field->SetCodeValues(entries);
}

std::vector<std::string> StringCodeList(unsigned int number) {
  const std::string text = LoadResString(number);
  // SplitAtHash would turn an empty text into one empty entry, a blank choice in the list.
  if (text.empty()) return {};
  return SplitAtHash(text);
}

}  // namespace

void InitTaskFieldTable(CTaskFields& fields, const std::vector<std::string>& calendarNames) {
  // Must come first: SetBuiltInField ignores ids the collection does not hold yet.
  fields.ResetBuiltInFields();
  for (std::size_t index = 0; index < kBuiltInTaskFieldRowCount; ++index) {
    const BuiltInTaskFieldRow& row = kBuiltInTaskFieldRows[index];
    fields.SetBuiltInField(row.id, row.code, row.maxLength, row.type, row.editable, row.totalKind, row.numberStyle,
                           row.offerSort, row.offerFilter, row.offerColumn, row.offerBoxContents, row.offerBarText,
                           row.offerDatePoint, row.offerResourceSheet, row.defaultWidth, row.category);
  }
  for (int id = 0; id < kBuiltInFieldCount; ++id) {
    if (CTaskField* field = fields.GetEditableField(id)) SetNames(*field, id);
  }
  // Code lists follow the rows because SetCodeList sets the type to Code, which a later
  // SetBuiltInField would overwrite with the row's type.
  SetCodeList(fields, kTaskTypeFieldId, StringCodeList(kStrTaskTypeNames));
  RefreshCalendarCodeList(fields, calendarNames);
  SetCodeList(fields, kConstraintTypeFieldId, StringCodeList(kStrConstraintList));
  SetCodeList(fields, kCanStretchFieldId, StringCodeList(kStrCanStretchList));
}

void RefreshCalendarCodeList(CTaskFields& fields, const std::vector<std::string>& calendarNames) {
  std::vector<std::string> entries;
  entries.reserve(calendarNames.size() + 1);
  // Takes position 0, so calendar n sits at n + 1 and position - 1 yields -1 for no calendar.
  entries.push_back(LoadResString(kStrNoCalendar));
  entries.insert(entries.end(), calendarNames.begin(), calendarNames.end());
  SetCodeList(fields, kTaskCalendarFieldId, std::move(entries));
}

}  // namespace quel
