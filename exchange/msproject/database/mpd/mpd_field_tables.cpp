// The task custom fields: their names (MSP_CONVERSIONS), aliases
// (MSP_FIELD_ATTRIBUTES, MSP_ATTRIBUTE_STRINGS), the values of each kind and
// the outline codes with the tasks' codes.
#include <map>
#include <set>
#include <string>
#include <utility>

#include "exchange/msproject/database/mpd/mpd_table_rows.h"
#include "exchange/msproject/database/mpd/mpd_table_writers.h"
#include "exchange/msproject/database/mpd/mpd_xml_values.h"
#include "exchange/msproject/facade/msp_project_file.h"
#include "exchange/msproject/facade/msp_task_fields.h"

namespace quel {
namespace {

// STRING_TYPE_ID of the MSP_CONVERSIONS rows written at the end of WriteMpdFieldTables.
constexpr long long kMpdFieldNameStrings = 105;
constexpr long long kMpdEnglish = 1033;
constexpr long long kMpdAliasAttribute = 206;
// Format stored for a duration value whose DurationFormat is missing or not a number.
constexpr long long kMpdDaysFormat = 7;
// A value of 480 minutes is stored as 4800.
constexpr double kMpdTenthsPerMinute = 10.0;
constexpr double kMpdHundredths = 100.0;

// The value tables, one per kind of field.
struct MpdValueTables {
  // Constructing a member creates its table, so all six tables exist even when no task has a value
  // of that kind. The CREATE TABLE has no IF NOT EXISTS, so a second MpdValueTables on the same
  // database would throw.
  explicit MpdValueTables(sqlite3* db)
      : text(db, "MSP_TEXT_FIELDS"),
        number(db, "MSP_NUMBER_FIELDS"),
        duration(db, "MSP_DURATION_FIELDS"),
        flag(db, "MSP_FLAG_FIELDS"),
        date(db, "MSP_DATE_FIELDS"),
        codes(db, "MSP_CODE_FIELDS") {}
  MpdTableRows text;
  MpdTableRows number;
  MpdTableRows duration;
  MpdTableRows flag;
  MpdTableRows date;
  MpdTableRows codes;
};

// One value row: the task (category 0), the field and the value column.
void InsertMpdValue(MpdTableRows& rows, std::string_view prefix, long long task, long long field,
                    std::string_view column, MpdValue value) {
  // The prefix builds the key columns, so "NUM" gives NUM_CATEGORY, NUM_REF_UID and NUM_FIELD_ID.
  // An empty value still produces a row, with NULL in the value column. Columns the caller set
  // beforehand belong to the same row, because nothing is cleared until Insert.
  const std::string head(prefix);
  rows.Set(head + "_CATEGORY", 0LL);
  rows.Set(head + "_REF_UID", task);
  rows.Set(head + "_FIELD_ID", field);
  rows.Set(column, std::move(value));
  rows.Insert();
}

}  // namespace

void WriteMpdFieldTables(sqlite3* db, const MspProjectFile& project) {
  // Collects field ids from the definitions and from the tasks' values, since a field may appear
  // in just one of them. Being a set, it yields one MSP_CONVERSIONS row at most for each field, in
  // ascending order of id.
  std::set<long long> fields;
  MpdTableRows attributes(db, "MSP_FIELD_ATTRIBUTES");
  MpdTableRows strings(db, "MSP_ATTRIBUTE_STRINGS");
  long long stringId = 0;
  for (const XmlElement* definition : MpdCollection(project, "ExtendedAttributes").ChildrenNamed("ExtendedAttribute")) {
    long long field = 0;
    if (!ParseMspInteger(ChildText(*definition, "FieldID"), field)) continue;
    // Done before the alias test, so that a field without an alias still gets its name row.
    fields.insert(field);
    const std::string_view alias = ChildText(*definition, "Alias");
    if (alias.empty()) continue;
    // The alias text and the attribute that uses it are separate rows joined by AS_ID. The number
    // advances only for a field with an alias, so the ids run 1, 2, 3 without gaps.
    strings.Set("AS_ID", ++stringId);
    strings.Set("AS_VALUE", std::string(alias));
    strings.Insert();
    attributes.Set("ATTRIB_FIELD_ID", field);
    attributes.Set("ATTRIB_ID", kMpdAliasAttribute);
    attributes.Set("AS_ID", stringId);
    attributes.Insert();
  }
  MpdValueTables values(db);
  MpdTableRows outlineCodes(db, "MSP_OUTLINE_CODES");
  // Each outline code text of a field is one code of the database, kept
  // with its full text.
  std::map<std::pair<long long, std::string>, long long> codeUids;
  // Tasks are matched to their values by UID alone, so a task whose UID does not parse contributes
  // no values.
  for (const XmlElement* task : MpdCollection(project, "Tasks").ChildrenNamed("Task")) {
    long long uid = 0;
    if (!ParseMspInteger(ChildText(*task, "UID"), uid)) continue;
    for (const XmlElement* value : task->ChildrenNamed("ExtendedAttribute")) {
      long long field = 0;
      if (!ParseMspInteger(ChildText(*value, "FieldID"), field)) continue;
      const MspTaskField* known = FindMspTaskField(static_cast<std::int32_t>(field));
      // The switch below relies on known being non-null. Ids that are not known task fields, or
      // are not custom ones, are dropped here and are not added to the name list either.
      if (known == nullptr || !IsMspCustomField(*known)) continue;
      fields.insert(field);
      const std::string text(ChildText(*value, "Value"));
      switch (known->kind) {
        case MspFieldKind::Text: InsertMpdValue(values.text, "TEXT", uid, field, "TEXT_VALUE", text); break;
        case MspFieldKind::Number:
          InsertMpdValue(values.number, "NUM", uid, field, "NUM_VALUE", MpdNumber(*value, "Value"));
          break;
        case MspFieldKind::Cost:
          // Costs share MSP_NUMBER_FIELDS with plain numbers but are scaled to hundredths: 12.5 is
          // stored as 1250, whereas a Number field keeps 12.5 by its own call.
          InsertMpdValue(values.number, "NUM", uid, field, "NUM_VALUE", MpdNumber(*value, "Value", kMpdHundredths));
          break;
        case MspFieldKind::Duration: {
          MpdValue format = MpdInteger(*value, "DurationFormat");
          if (std::holds_alternative<std::monostate>(format)) format = kMpdDaysFormat;
          // DUR_FMT has to be set before InsertMpdValue, which ends with Insert and so closes the
          // row. Set afterwards, it would land in the next duration row.
          values.duration.Set("DUR_FMT", format);
          InsertMpdValue(values.duration, "DUR", uid, field, "DUR_VALUE", MpdDuration(text, kMpdTenthsPerMinute));
          break;
        }
        case MspFieldKind::Flag:
          // Text other than "1" or "true", including an empty value, is stored as 0 and not as
          // NULL.
          InsertMpdValue(values.flag, "FLAG", uid, field, "FLAG_VALUE",
                         static_cast<long long>(text == "1" || text == "true" ? 1 : 0));
          break;
        case MspFieldKind::Date:
        case MspFieldKind::Start:
        // The three kinds share one table and are told apart only by the field id. Text that does
        // not parse as a date leaves DATE_VALUE NULL, but the row is still written.
        case MspFieldKind::Finish: InsertMpdValue(values.date, "DATE", uid, field, "DATE_VALUE", MpdDate(text)); break;
        case MspFieldKind::OutlineCode: {
          // The new uid is computed before emplace inserts, so the first code gets 1. For one
          // field with the texts A, B, A the uids are 1, 2 and again 1, because a repeated key
          // returns the existing entry. The same text under another field is a separate code with
          // its own uid.
          auto [code, added] = codeUids.emplace(std::make_pair(field, text), static_cast<long long>(codeUids.size() + 1));
          if (added) {
            outlineCodes.Set("CODE_UID", code->second);
            outlineCodes.Set("OC_FIELD_ID", field);
            // Codes are stored flat: the text is not split into levels, so each code has parent 0
            // and the same text as its name and its full name.
            outlineCodes.Set("OC_PARENT", 0LL);
            outlineCodes.Set("OC_NAME", text);
            outlineCodes.Set("OC_CACHED_FULL_NAME", text);
            outlineCodes.Insert();
          }
          // The task's row holds the uid of the code, not its text, so it depends on the
          // MSP_OUTLINE_CODES row written when the code first appeared.
          InsertMpdValue(values.codes, "CODE", uid, field, "CODE_UID", code->second);
          break;
        }
        case MspFieldKind::BuiltIn: break;
      }
    }
  }
  MpdTableRows conversions(db, "MSP_CONVERSIONS");
  // Runs after both loops because the set is complete only then. A field without a known name is
  // left out here, while its alias and values stay in their tables.
  for (long long field : fields) {
    const std::string name = FieldConstantToFieldName(static_cast<std::int32_t>(field));
    if (name.empty()) continue;
    conversions.Set("STRING_TYPE_ID", kMpdFieldNameStrings);
    conversions.Set("CONV_VALUE", field);
    conversions.Set("CONV_LANG_ID", kMpdEnglish);
    conversions.Set("CONV_STRING", "Task " + name);
    conversions.Insert();
  }
}

}  // namespace quel
