#pragma once
// The built-in task field table of a plan: fields 0-202 with their codes,
// types, display and offer attributes, names and headings, and the code
// lists of the four built-in Code fields.
#include <cstddef>
#include <string>
#include <vector>

#include "model/fields/task_fields.h"

namespace quel {

// One compiled row of the built-in table (generated from
// resources/task_fields.tsv at build time).
struct BuiltInTaskFieldRow {
  int id;
  const char* code;  // blank-padded to four characters
  int maxLength;
  int type;
  bool editable;
  int totalKind;
  int numberStyle;
  bool offerSort;
  bool offerFilter;
  bool offerColumn;
  bool offerBoxContents;
  bool offerBarText;
  bool offerDatePoint;
  bool offerResourceSheet;
  int defaultWidth;
  int category;
};

// Rows in id order; the row count equals kBuiltInFieldCount.
extern const BuiltInTaskFieldRow kBuiltInTaskFieldRows[];
extern const std::size_t kBuiltInTaskFieldRowCount;

// Built-in fields whose values are picked from a code list.
inline constexpr int kTaskTypeFieldId = 4;
inline constexpr int kTaskCalendarFieldId = 5;
inline constexpr int kConstraintTypeFieldId = 183;
inline constexpr int kCanStretchFieldId = 199;

// First string-table text of the field names: text 7000 + id holds the long
// name, heading 1 and heading 2 separated by '#'.
inline constexpr unsigned int kFirstFieldNameString = 7000;

// Replaces the collection's content by the built-in definitions: attributes
// from the compiled table, names and headings from the string table in force,
// and the code lists of fields 4, 5, 183 and 199 (field 5 lists
// "<No Calendar>" and then the given calendar names in calendar order).
// User fields, if any, are dropped.
void InitTaskFieldTable(CTaskFields& fields, const std::vector<std::string>& calendarNames);

// Rebuilds the code list of the task calendar field (5): "<No Calendar>",
// then the calendar names in order. Needed whenever the plan's calendars are
// rebuilt; does nothing when the collection has no field 5.
void RefreshCalendarCodeList(CTaskFields& fields, const std::vector<std::string>& calendarNames);

}  // namespace quel
