#pragma once
// The mapping of the enterprise business objects onto the tables: which
// element of an exported object comes from which column, and how its value
// is translated. One table drives the exports, the where clauses and the
// project settings; README lists it.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quel::enterprise {

enum class BusinessObject {
  kEps,
  kProject,
  kWbs,
  kActivity,
  kRelationship,
  kResource,
  kResourceAssignment,
  kCalendar,
  kActivityCodeType,
  kActivityCode,
  kActivityCodeAssignment,
  kUdfValue,
  kProjectRisk,
  kRole,
  kProjectPortfolio,
};

// How a stored text becomes the exported value.
enum class Translation {
  kNone,
  kActivityType,      // TT_Task 0, TT_Rsrc 1, TT_LOE 2, TT_Mile 3, TT_FinMile 4, TT_WBS 5
  kConstraintType,    // CS_MSO 0, CS_MSOB 1, CS_MSOA 2, CS_MEO 3, CS_MEOB 4, CS_MEOA 5, CS_ALAP 6,
                      // CS_MANDSTART 7, CS_MANDFIN 8
  kRelationshipType,  // PR_FS 0, PR_FF 1, PR_SS 2, PR_SF 3
  kResourceType,      // RT_Labor 0, RT_Equip 1, RT_Mat 2
  kYesNo,             // N 0, Y 1
  kNumber,            // a computed number in its shortest form, the same from either engine
};

// Values of other tables worked out once per export for all the objects it
// selects, and joined to each object by its id: a sub-select per object
// and value made the export of a large project take seconds.
struct JoinedValues {
  std::string_view alias;
  // The column inside `sql` that holds the object's id ("r.task_id").
  std::string_view key;
  // One row per object id, its id as "id": a query holding "{scope}" where
  // the condition on `key` goes that keeps it to the exported objects.
  std::string_view sql;
  // The table whose rows it sums: while that holds no row, no object has
  // a value and the query is not run.
  std::string_view table;
};

// A value of another table found by a column of the object's own: the
// export selects that column and writes the value it leads to, read once
// for all the objects it selects; a sub-select per object cost more than
// the rest of the row.
struct LookedUpValue {
  // The object's column selected in the value's place ("TASK.wbs_id").
  std::string_view key;
  // The pairs of key and value, as "SELECT <key>, <value> FROM <table> <alias>".
  std::string_view sql;
  // The key's column inside `sql` ("w.wbs_id"); the pairs are read in its
  // order and, on SQLite, in stored order among equal keys: the first one
  // stands, as the sub-select's first match did.
  std::string_view keyColumn;
  // On SQLite, the pairs of the keys the objects of one scope mostly bring
  // (the scope id as $1), each with its row's place in stored order and
  // the first place of its key: read at once for a scoped export before
  // other keys are looked up one by one.
  std::string_view scopePairs{};
};

// A numbered user field of the oldest interface (UserText1 ...): the value
// in `valueColumn` of the object's user field of that name. Exports read
// them for all their objects in one query by type.
struct NamedUserField {
  std::string_view name;
  std::string_view valueColumn;
};

// "(whole - remaining) * 100 / whole" of two columns where the whole is above 0.
struct PercentDone {
  std::string_view whole;      // "TASK.target_drtn_hr_cnt"
  std::string_view remaining;  // "TASK.remain_drtn_hr_cnt"
  // The two columns read as numbers by the database ("stored_number(...)").
  std::string_view wholeNumber;
  std::string_view remainingNumber;
};

struct FieldMapping {
  std::string_view element;
  // SQL of our own giving the value: a column of the object's table written
  // "TABLE.column", or a sub-query over other tables. Where clauses filter
  // by it.
  std::string_view sql;
  // Every "TABLE.column" the value needs (comma-separated).
  std::string_view needs;
  Translation translation = Translation::kNone;
  // When a join is set, an export selects the value as `joinedValue` (over
  // the joins' aliases), which gives what `sql` gives, and none where no
  // join gives a row (an export selects none when their tables hold no
  // row); a named user field is read apart, by type, for all the objects.
  std::array<const JoinedValues*, 2> joins{};
  std::string_view joinedValue{};
  const NamedUserField* named = nullptr;
  // Set: an export selects the lookup's key and writes the value it finds
  // (none where it finds none), which is what `sql` gives.
  const LookedUpValue* lookup = nullptr;
  // Set: the value is the percent done of two of the object's columns, as
  // `sql` computes it; an export reads the two columns (over SQLite as
  // stored, elsewhere as the database's numbers) and works it out while it
  // writes.
  const PercentDone* percentDone = nullptr;
};

struct ObjectMapping {
  BusinessObject kind;
  std::string_view element;  // "Activity"
  std::string_view table;    // "TASK"
  std::string_view idColumn;
  // The column an export's scope id selects by (project, code type); empty
  // when the object has no scoped export.
  std::string_view scopeColumn;
  std::vector<FieldMapping> fields;

  const FieldMapping* Find(std::string_view element) const;
};

const ObjectMapping& MappingOf(BusinessObject kind);

// The exported value of a stored text; the text itself when the translation
// does not know it.
std::string TranslateStored(std::string_view stored, Translation translation);
// The same without a string of its own (an export writes hundreds of
// thousands): a view of the stored text, of a constant or of `number`.
using ExportedNumberText = std::array<char, 32>;
std::string_view ExportedOfStored(std::string_view stored, Translation translation, ExportedNumberText& number);
// The stored text of an exported value (for where clauses); none when the
// translation has no such value.
std::optional<std::string> StoredOfExported(std::string_view exported, Translation translation);

// An id text read as the C library's strtol reads it in base 10 (leading
// blanks and a sign, up to the first other character, no digits 0, the
// 32-bit limits beyond them), written back in decimal.
std::string IdOfText(std::string_view text);

}  // namespace quel::enterprise
