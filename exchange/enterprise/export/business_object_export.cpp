#include "exchange/enterprise/export/business_object_export.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>

#include "core/text.h"
#include "exchange/enterprise/access/sqlite_connection.h"
#include "exchange/enterprise/export/business_object_writer.h"
#include "exchange/enterprise/export/calendar_structure.h"
#include "exchange/enterprise/export/rows_written_aside.h"
#include "exchange/enterprise/export/where_clause.h"

namespace quel::enterprise {
namespace {

// An extra child's content: its element's name and value.
struct ChildValue {
  std::string_view element;
  std::string value;
};
// The extra children of the activities, by activity id, in the part's order.
using ExtraChildren = std::map<std::string, std::vector<std::pair<const ExtraChild*, ChildValue>>>;

constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);
// A field whose value is the part's scope id: every row selected holds it.
constexpr std::size_t kScopeValue = kNoColumn - 1;
// A field worked out from two of the row's columns while the row is written.
constexpr std::size_t kPercentDone = kNoColumn - 2;
// A numbered user field, read apart.
constexpr std::size_t kNamedValue = kNoColumn - 3;

// One part made ready: its statement, parameters and fields.
struct PreparedPart {
  const ObjectMapping* mapping = nullptr;
  std::vector<const FieldMapping*> fields;
  // Each field's element tags.
  std::vector<BusinessObjectTag> tags;
  std::string sql;
  SqlParams params;
  const ExportPart* source = nullptr;
  // The where clause alone, and the positions of the numbered user fields,
  // which are read apart and put into each row.
  std::string where;
  std::vector<std::size_t> namedAt;
  // The columns the query selects, and the one of the object's id
  // (kNoColumn when it is not needed).
  std::size_t columns = 0;
  std::size_t idColumn = kNoColumn;
  // Each field's cell in a row; kNoColumn for one known to have no value,
  // kScopeValue, kPercentDone, kNamedValue. Fields of the same value share
  // its column.
  std::vector<std::size_t> columnOf;
  // The fields that may have a value, in order, and the slot in namedAt
  // of each named one.
  std::vector<std::size_t> written;
  std::vector<std::size_t> namedSlot;
  // The scope id, which kScopeValue fields hold.
  SqlValue scopeValue;
  // The columns of the whole and the remaining part of each kPercentDone
  // field, by field, and whether they hold the database's numbers rather
  // than the stored texts.
  std::vector<std::array<std::size_t, 2>> percentInputs;
  bool percentOfNumbers = false;
  // The fields whose values are looked up: the row's column holding the
  // key, the cell after the query's columns that takes the value, and the
  // query of the value of one key (its pair first), or of every pair for
  // the objects selected.
  struct Lookup {
    std::size_t keyColumn = 0;
    std::size_t valueCell = 0;
    std::string sql;
    bool byKey = false;
    // Set when `byKey`: the pairs of the keys of the export's scope, read first.
    std::string_view scopePairs;
  };
  std::vector<Lookup> lookups;
};

// The cell of a field in a row, null when the row has none for it (a
// value read apart or worked out).
const SqlValue* CellOf(const PreparedPart& part, const SqlRow& row, std::size_t field) {
  const std::size_t column = part.columnOf[field];
  if (column == kScopeValue) return &part.scopeValue;
  return column < row.size() ? &row[column] : nullptr;
}

// The numbered user fields of one exported object: the value of each of
// the part's named fields, in the order of `namedAt`, and whether it came.
struct NamedRow {
  std::vector<SqlValue> values;
  std::vector<bool> taken;
};
using NamedValues = std::map<std::string, NamedRow>;

// The element a user field value of a data type is written under, and the
// column that holds it.
std::pair<std::string_view, std::size_t> UdfValueElement(std::string_view dataType) {
  // Columns of the query below: 2 text, 3 number, 4 date.
  if (dataType == "FT_INT") return {"IntegerValue", 3};
  if (dataType == "FT_START_DATE") return {"StartDateValue", 4};
  if (dataType == "FT_END_DATE") return {"FinishDateValue", 4};
  if (dataType == "FT_FLOAT_2_DECIMALS") return {"DoubleValue", 3};
  if (dataType == "FT_MONEY") return {"CostValue", 3};
  return {"TextValue", 2};
}

// Each portfolio's member projects (ObjectId, Id, Name), in project order.
using PortfolioMembers = std::map<std::string, std::vector<std::vector<std::pair<std::string, std::string>>>>;
PortfolioMembers ReadPortfolioMembers(SqlConnection& connection) {
  PortfolioMembers members;
  if (connection.Columns("PFOLIOPROJ").empty()) return members;
  CheckColumnsPresent(connection, "PFOLIOPROJ.pfolio_id,PFOLIOPROJ.proj_id,PROJECT.proj_id,PROJECT.proj_short_name");
  connection.Query(
      "SELECT m.pfolio_id, p.proj_id, p.proj_short_name, COALESCE((SELECT w.wbs_name FROM PROJWBS w WHERE w.proj_id = "
      "p.proj_id AND w.proj_node_flag = 'Y' ORDER BY length(w.wbs_id), w.wbs_id LIMIT 1), p.proj_short_name) FROM "
      "PFOLIOPROJ m, PROJECT p WHERE p.proj_id = m.proj_id ORDER BY length(p.proj_id), p.proj_id",
      {}, [&](const SqlRow& row) {
        if (!row[0] || !row[1]) return;
        std::vector<std::pair<std::string, std::string>> member = {{"ObjectId", *row[1]}};
        if (row[2]) member.emplace_back("Id", *row[2]);
        if (row[3]) member.emplace_back("Name", *row[3]);
        members[*row[0]].push_back(std::move(member));
      });
  return members;
}

ExtraChildren ReadExtraChildren(SqlConnection& connection, const ExportPart& part) {
  ExtraChildren children;
  for (const ExtraChild& extra : part.extraChildren) {
    const SqlParams params = {IdOfText(extra.typeId)};
    if (extra.kind == ExtraChild::Kind::kCode) {
      CheckColumnsPresent(connection, "TASKACTV.task_id,TASKACTV.actv_code_type_id,TASKACTV.actv_code_id");
      connection.Query("SELECT task_id, actv_code_id FROM TASKACTV WHERE actv_code_type_id = $1 ORDER BY "
                       "length(actv_code_id), actv_code_id",
                       params, [&](const SqlRow& row) {
                         if (!row[0] || !row[1]) return;
                         auto& list = children[*row[0]];
                         // One value of a code type per activity.
                         for (const auto& [had, value] : list)
                           if (had == &extra) return;
                         list.push_back({&extra, {"ValueObjectId", *row[1]}});
                       });
      continue;
    }
    CheckColumnsPresent(connection,
                        "UDFVALUE.fk_id,UDFVALUE.udf_type_id,UDFVALUE.udf_text,UDFVALUE.udf_number,UDFVALUE.udf_date,"
                        "UDFTYPE.udf_type_id,UDFTYPE.table_name,UDFTYPE.logical_data_type");
    connection.Query("SELECT v.fk_id, t.logical_data_type, v.udf_text, v.udf_number, v.udf_date FROM UDFVALUE v, "
                     "UDFTYPE t WHERE t.udf_type_id = v.udf_type_id AND t.table_name = 'TASK' AND v.udf_type_id = $1",
                     params, [&](const SqlRow& row) {
                       if (!row[0]) return;
                       const auto [element, column] = UdfValueElement(row[1].value_or(""));
                       if (!row[column]) return;
                       auto& list = children[*row[0]];
                       for (const auto& [had, value] : list)
                         if (had == &extra) return;
                       list.push_back({&extra, {element, *row[column]}});
                     });
  }
  return children;
}

// The join of values worked out for the objects the where clause selects
// (the clause again, with the same parameters, inside). Over a table
// without rows it gives none, without working out the objects.
std::string JoinSql(const JoinedValues& join, const ObjectMapping& mapping, const std::string& where, bool noRows) {
  const std::string scope = noRows          ? std::string("0 = 1")
                            : where.empty() ? std::string("1 = 1")
                                            : std::string(join.key) + " IN (SELECT " + std::string(mapping.idColumn) +
                                                  " FROM " + std::string(mapping.table) + " WHERE " + where + ")";
  std::string inner(join.sql);
  const std::size_t at = inner.find("{scope}");
  if (at != std::string::npos) inner.replace(at, 7, scope);
  return " LEFT JOIN (" + inner + ") " + std::string(join.alias) + " ON " + std::string(join.alias) +
         ".id = " + std::string(mapping.idColumn);
}

// One query for every numbered user field of the part: the values of the
// types of those names, lowest type id first, as each field's own
// sub-select orders them.
NamedValues ReadNamedUserFields(SqlConnection& connection, const PreparedPart& part) {
  NamedValues values;
  if (part.namedAt.empty()) return values;
  const ObjectMapping& mapping = *part.mapping;
  SqlParams params = part.params;
  std::string names;
  std::vector<std::string> columns;
  for (const std::size_t at : part.namedAt) {
    const NamedUserField& named = *part.fields[at]->named;
    params.emplace_back(std::string(named.name));
    names += (names.empty() ? "$" : ", $") + std::to_string(params.size());
    if (std::find(columns.begin(), columns.end(), named.valueColumn) == columns.end())
      columns.emplace_back(named.valueColumn);
  }
  std::string sql = "SELECT v.fk_id, t.udf_type_name";
  for (const std::string& column : columns) sql += ", v." + column;
  sql += " FROM UDFTYPE t CROSS JOIN UDFVALUE v WHERE t.table_name = '" + std::string(mapping.table) +
         "' AND t.udf_type_name IN (" + names + ") AND v.udf_type_id = t.udf_type_id";
  if (!part.where.empty())
    sql += " AND v.fk_id IN (SELECT " + std::string(mapping.idColumn) + " FROM " + std::string(mapping.table) +
           " WHERE " + part.where + ")";
  sql += " ORDER BY v.udf_type_id";
  connection.Query(sql, params, [&](const SqlRow& row) {
    if (!row[0] || !row[1]) return;
    NamedRow& object = values[*row[0]];
    if (object.values.empty()) {
      object.values.resize(part.namedAt.size());
      object.taken.resize(part.namedAt.size(), false);
    }
    for (std::size_t slot = 0; slot < part.namedAt.size(); ++slot) {
      const NamedUserField& named = *part.fields[part.namedAt[slot]]->named;
      if (object.taken[slot] || named.name != *row[1]) continue;
      const auto column = std::find(columns.begin(), columns.end(), named.valueColumn) - columns.begin();
      object.values[slot] = row[2 + static_cast<std::size_t>(column)];
      object.taken[slot] = true;
    }
  });
  return values;
}

PreparedPart Prepare(SqlConnection& connection, const ExportPart& part) {
  PreparedPart prepared;
  prepared.source = &part;
  prepared.mapping = &MappingOf(part.kind);
  const ObjectMapping& mapping = *prepared.mapping;
  if (part.onlyFields.empty()) {
    for (const FieldMapping& field : mapping.fields) prepared.fields.push_back(&field);
  } else {
    for (const std::string& name : part.onlyFields) {
      const FieldMapping* field = mapping.Find(name);
      if (field != nullptr && std::find(prepared.fields.begin(), prepared.fields.end(), field) == prepared.fields.end())
        prepared.fields.push_back(field);
    }
  }
  for (const FieldMapping* field : prepared.fields) prepared.tags.emplace_back(field->element);
  int next = 1;
  std::string where;
  if (part.scopeId) {
    where = std::string(mapping.scopeColumn) + " = $" + std::to_string(next++);
    prepared.params.emplace_back(*part.scopeId);
  }
  if (part.objectIds) {
    std::string list;
    for (const std::string& id : *part.objectIds) {
      list += (list.empty() ? "$" : ", $") + std::to_string(next++);
      prepared.params.emplace_back(IdOfText(id));
    }
    where += std::string(where.empty() ? "" : " AND ") +
             (list.empty() ? std::string("1 = 0") : std::string(mapping.idColumn) + " IN (" + list + ")");
  }
  const WhereSql filter = ParseWhereClause(part.whereClause, mapping, next);
  if (!filter.sql.empty()) {
    where += (where.empty() ? "(" : " AND (") + filter.sql + ")";
    prepared.params.insert(prepared.params.end(), filter.params.begin(), filter.params.end());
  }
  if (part.kind == BusinessObject::kWbs && !connection.Columns("PROJWBS").empty()) {
    // The project's own node is the project, not one of its WBS elements.
    where += std::string(where.empty() ? "" : " AND ") +
             "(PROJWBS.proj_node_flag IS NULL OR PROJWBS.proj_node_flag <> 'Y')";
  }
  TableColumns columns;
  CheckColumnsPresent(connection, std::string(mapping.idColumn) + (part.scopeId ? "," + std::string(mapping.scopeColumn) : ""),
                      columns);
  for (const FieldMapping* field : prepared.fields) CheckColumnsPresent(connection, field->needs, columns);
  // Whether each joined table holds a row, asked once per table.
  std::map<std::string_view, bool> tablesWithoutRows;
  for (const FieldMapping* field : prepared.fields) {
    if (field->named != nullptr) continue;
    for (const JoinedValues* join : field->joins)
      if (join != nullptr && !tablesWithoutRows.contains(join->table))
        tablesWithoutRows.emplace(join->table,
                                  !connection.QueryValue("SELECT 1 FROM " + std::string(join->table) + " LIMIT 1"));
  }
  const auto withoutRows = [&tablesWithoutRows](const JoinedValues* join) {
    return join == nullptr || tablesWithoutRows.at(join->table);
  };
  std::string sql = "SELECT ";
  std::vector<const JoinedValues*> joins;
  // The column of each value selected, by its SQL: a value two fields give
  // (a planned and a baseline date, an id and a looked-up value's key) is
  // read once.
  std::map<std::string_view, std::size_t> columnOfValue;
  const auto columnFor = [&](std::string_view value) {
    if (const auto known = columnOfValue.find(value); known != columnOfValue.end()) return known->second;
    columnOfValue.emplace(value, prepared.columns);
    sql += (prepared.columns ? ", " : "") + std::string(value);
    return prepared.columns++;
  };
  prepared.percentInputs.resize(prepared.fields.size());
  std::vector<std::size_t> lookedUpFields;
  for (std::size_t i = 0; i < prepared.fields.size(); ++i) {
    const FieldMapping& field = *prepared.fields[i];
    // Read apart: no column of its own.
    if (field.named != nullptr) {
      prepared.namedSlot.resize(i + 1, kNoColumn);
      prepared.namedSlot[i] = prepared.namedAt.size();
      prepared.namedAt.push_back(i);
      prepared.columnOf.push_back(kNamedValue);
      continue;
    }
    // A joined value over tables without rows is none: no join is looked
    // up for it, and no column read for it, row by row.
    const bool joined = field.joins[0] != nullptr;
    if (joined && std::all_of(field.joins.begin(), field.joins.end(), withoutRows)) {
      prepared.columnOf.push_back(kNoColumn);
      continue;
    }
    if (field.lookup != nullptr) {
      // Its cell is set after the query's columns, once they are known.
      prepared.columnOf.push_back(kNoColumn);
      lookedUpFields.push_back(i);
      const LookedUpValue& lookup = *field.lookup;
      PreparedPart::Lookup& looked = prepared.lookups.emplace_back();
      looked.keyColumn = columnFor(lookup.key);
      if (connection.Engine() == SqlEngine::kSqlite) {
        // Equal keys in stored order, as the first match of a sub-select
        // by the key's index comes.
        looked.sql = std::string(lookup.sql) + " WHERE " + std::string(lookup.keyColumn) + " = $1 ORDER BY " +
                     std::string(lookup.keyColumn.substr(0, lookup.keyColumn.find('.'))) + ".rowid LIMIT 1";
        looked.byKey = true;
        if (part.scopeId) looked.scopePairs = lookup.scopePairs;
      } else {
        looked.sql = std::string(lookup.sql) + " WHERE " + std::string(lookup.keyColumn) + " IN (SELECT " +
                     std::string(lookup.key) + " FROM " + std::string(mapping.table) +
                     (where.empty() ? std::string() : " WHERE " + where) + ") ORDER BY " +
                     std::string(lookup.keyColumn);
      }
      continue;
    }
    // The scope column holds the scope id in every row the query selects
    // (compared as text, byte for byte): it is not read row by row.
    if (part.scopeId && !joined && field.sql == mapping.scopeColumn) {
      prepared.scopeValue = *part.scopeId;
      prepared.columnOf.push_back(kScopeValue);
      continue;
    }
    if (field.percentDone != nullptr) {
      // Elsewhere the statement's arithmetic fails the whole query for a
      // result beyond the doubles: the database reads the two numbers and
      // the percent is worked out here, that one value refused.
      const PercentDone& done = *field.percentDone;
      prepared.percentOfNumbers = connection.Engine() != SqlEngine::kSqlite;
      prepared.percentInputs[i] = prepared.percentOfNumbers
                                      ? std::array{columnFor(done.wholeNumber), columnFor(done.remainingNumber)}
                                      : std::array{columnFor(done.whole), columnFor(done.remaining)};
      prepared.columnOf.push_back(kPercentDone);
      continue;
    }
    prepared.columnOf.push_back(columnFor(joined ? field.joinedValue : field.sql));
    for (const JoinedValues* join : field.joins)
      if (join != nullptr && std::find(joins.begin(), joins.end(), join) == joins.end()) joins.push_back(join);
  }
  // The object's id, for its extra children.
  if (!part.extraChildren.empty() || part.kind == BusinessObject::kProjectPortfolio || !prepared.namedAt.empty())
    prepared.idColumn = columnFor(mapping.idColumn);
  if (prepared.columns == 0) {
    sql += "1";
    prepared.columns = 1;
  }
  for (std::size_t k = 0; k < lookedUpFields.size(); ++k) {
    prepared.lookups[k].valueCell = prepared.columns + k;
    prepared.columnOf[lookedUpFields[k]] = prepared.columns + k;
  }
  prepared.namedSlot.resize(prepared.fields.size(), kNoColumn);
  for (std::size_t i = 0; i < prepared.fields.size(); ++i)
    if (prepared.columnOf[i] != kNoColumn) prepared.written.push_back(i);
  sql += " FROM " + std::string(mapping.table);
  for (const JoinedValues* join : joins) sql += JoinSql(*join, mapping, where, tablesWithoutRows.at(join->table));
  if (!where.empty()) sql += " WHERE " + where;
  sql += " ORDER BY length(" + std::string(mapping.idColumn) + "), " + std::string(mapping.idColumn);
  prepared.sql = std::move(sql);
  prepared.where = std::move(where);
  return prepared;
}

using Writer = BusinessObjectWriter;

// The percent done of the database's own numbers (a real's text as the
// database writes it, which reads back as that real), in the statement's
// order and double arithmetic, so that it is the statement's own value;
// none where the statement gives none, or where it would fail: a result
// beyond the doubles.
std::optional<double> PercentDoneOfNumbers(const SqlValue& whole, const SqlValue& remaining) {
  const auto read = [](const SqlValue& text, double& number) {
    if (!text) return false;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    return error == std::errc() && end == text->data() + text->size();
  };
  double total = 0.0;
  double left = 0.0;
  if (!read(whole, total) || !(total > 0.0) || !read(remaining, left)) return std::nullopt;
  const double percent = (total - left) * 100.0 / total;
  if (!std::isfinite(percent)) return std::nullopt;
  return percent;
}

// The exported text of a percent done: SQLite's text of the real value,
// read back as a number. A whole number below a billion SQLite writes as
// its digits and ".0", which reads back as the number itself.
std::string_view PercentDoneText(double percent, ExportedNumberText& number) {
  if (percent != 0.0 && std::trunc(percent) == percent && std::fabs(percent) < 1e9) {
    const auto written = std::to_chars(number.data(), number.data() + number.size(), percent);
    return std::string_view(number.data(), static_cast<std::size_t>(written.ptr - number.data()));
  }
  ExportedNumberText real;
  return ExportedOfStored(SqliteRealText(percent, real), Translation::kNumber, number);
}

// `named`: the object's numbered user fields, in the order of the part's
// namedAt, standing in for their cells; null when it has none. Looked-up
// fields are written when the row holds their values (after the query's
// columns).
void WriteRow(Writer& writer, const PreparedPart& part, const SqlRow& row, const NamedRow* named = nullptr) {
  for (const std::size_t i : part.written) {
    const std::size_t column = part.columnOf[i];
    const SqlValue* value = nullptr;
    ExportedNumberText number;
    if (column < row.size()) {
      value = &row[column];
    } else if (column == kScopeValue) {
      value = &part.scopeValue;
    } else if (column == kNamedValue) {
      if (named != nullptr) value = &named->values[part.namedSlot[i]];
    } else if (column == kPercentDone) {
      const auto [whole, remaining] = part.percentInputs[i];
      if (part.percentOfNumbers) {
        if (const std::optional<double> percent = PercentDoneOfNumbers(row[whole], row[remaining])) {
          const auto written = std::to_chars(number.data(), number.data() + number.size(), *percent);
          writer.Field(part.tags[i], std::string_view(number.data(), static_cast<std::size_t>(written.ptr - number.data())));
        }
      } else if (const std::optional<double> percent = SqlitePercentDone(row[whole], row[remaining])) {
        writer.Field(part.tags[i], PercentDoneText(*percent, number));
      }
      continue;
    }
    if (value == nullptr || !*value) continue;
    writer.Field(part.tags[i], ExportedOfStored(**value, part.fields[i]->translation, number));
  }
}

// The values of a part's looked-up fields put into each row in place of
// their keys, on the thread that reads the rows, so that the writing reads
// the row alone. On SQLite each key is looked up once, when a row first
// brings it (some thousand look-ups by index for 10,000 activities): the
// pairs of every key of the selected objects made SQLite gather all their
// keys into a temporary index first, which cost a fifth of the export.
// Other engines read those pairs in one query.
class RowLookups {
 public:
  RowLookups(SqlConnection& connection, const PreparedPart& part) {
    cells_ = part.columns + part.lookups.size();
    for (const PreparedPart::Lookup& lookup : part.lookups) {
      Values& values = values_.emplace_back();
      values.keyColumn = lookup.keyColumn;
      values.valueCell = lookup.valueCell;
      if (lookup.byKey) {
        values.byKey = connection.PrepareQuery(lookup.sql);
        if (!lookup.scopePairs.empty()) ReadScopePairs(connection, lookup.scopePairs, part.scopeValue, values);
        continue;
      }
      connection.Query(lookup.sql, part.params, [&values](const SqlRow& row) {
        if (row.size() >= 2 && row[0]) values.values.try_emplace(*row[0], row[1]);
      });
    }
  }

  // A key that leads to no value, or to NULL, leaves the cell NULL.
  void PutInto(SqlRow& row) {
    if (values_.empty()) return;
    row.resize(cells_);
    for (Values& values : values_) {
      SqlValue& cell = row[values.valueCell];
      const SqlValue& key = row[values.keyColumn];
      if (!key) {
        cell.reset();
        continue;
      }
      auto found = values.values.find(*key);
      if (found == values.values.end()) {
        if (!values.byKey) {
          cell.reset();
          continue;
        }
        SqlValue value;
        values.byKey->Run({*key}, [&value](const SqlRow& pair) {
          if (pair.size() >= 2) value = pair[1];
        });
        found = values.values.emplace(*key, std::move(value)).first;
      }
      PutRowValue(cell, found->second ? found->second->data() : nullptr, found->second ? found->second->size() : 0);
    }
  }

 private:
  struct Values {
    std::size_t keyColumn = 0;
    std::size_t valueCell = 0;
    std::unordered_map<std::string, SqlValue> values;
    // Set: `values` holds the keys met so far, else every pair.
    std::unique_ptr<SqlQuery> byKey;
  };
  // The pairs that are their key's first in stored order, as its look-up
  // by key finds them; a key first stored elsewhere is looked up later.
  static void ReadScopePairs(SqlConnection& connection, std::string_view sql, const SqlValue& scope, Values& values) {
    connection.Query(sql, {scope}, [&](const SqlRow& row) {
      if (row.size() >= 4 && row[0] && row[2] && row[2] == row[3]) values.values.try_emplace(*row[0], row[1]);
    });
  }

  std::vector<Values> values_;
  // The query's columns and the looked-up values after them.
  std::size_t cells_ = 0;
};

// The rows of a query read straight into the storage of the rows to write,
// their looked-up values put in before they are handed on.
class RowsToWrite final : public SqlRowSink {
 public:
  RowsToWrite(RowsWrittenAside& aside, RowLookups& lookups) : aside_(aside), lookups_(lookups) {}
  SqlRow& NextRow() override {
    row_ = &aside_.NextRow();
    return *row_;
  }
  void RowRead() override {
    lookups_.PutInto(*row_);
    aside_.RowAdded();
  }

 private:
  RowsWrittenAside& aside_;
  RowLookups& lookups_;
  SqlRow* row_ = nullptr;
};

void WriteWorkTimes(Writer& writer, const std::vector<CalendarWorkTime>& times) {
  if (times.empty()) {
    writer.Start("WorkTime");
    writer.End();
    return;
  }
  for (const CalendarWorkTime& time : times) {
    writer.Start("WorkTime");
    writer.Field("Start", time.start);
    writer.Field("Finish", time.finish);
    writer.End();
  }
}

// A calendar's week and exceptions from its stored data, as the enterprise
// interface exports them: seven standard days from Sunday, then the days
// that differ. A holiday has no work time.
void WriteCalendarStructure(Writer& writer, const PreparedPart& part, const SqlRow& row) {
  static constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                              "Saturday"};
  for (std::size_t i = 0; i < part.fields.size(); ++i) {
    const SqlValue* data = CellOf(part, row, i);
    if (part.fields[i]->element != "CalendarData" || data == nullptr || !*data) continue;
    const CalendarStructure calendar = ReadCalendarStructure(**data);
    if (calendar.hasWeek) {
      writer.Start("StandardWorkWeek");
      for (std::size_t day = 0; day < calendar.week.size(); ++day) {
        writer.Start("StandardWorkHours");
        writer.Field("DayOfWeek", kDayNames[day]);
        WriteWorkTimes(writer, calendar.week[day]);
        writer.End();
      }
      writer.End();
    }
    writer.Start("HolidayOrExceptions");
    for (const CalendarException& exception : calendar.exceptions) {
      writer.Start("HolidayOrException");
      writer.Field("Date", exception.date);
      for (const CalendarWorkTime& time : exception.workTimes) {
        writer.Start("WorkTime");
        writer.Field("Start", time.start);
        writer.Field("Finish", time.finish);
        writer.End();
      }
      writer.End();
    }
    writer.End();
    return;
  }
}

// WBS elements and roles inside their parents, in the order read.
void WriteNested(Writer& writer, const PreparedPart& part, const std::vector<SqlRow>& rows) {
  // The fields of the element's id and its parent's.
  std::size_t idField = kNoColumn, parentField = kNoColumn;
  for (std::size_t i = 0; i < part.fields.size(); ++i) {
    if (part.fields[i]->element == "ObjectId") idField = i;
    if (part.fields[i]->element == "ParentObjectId") parentField = i;
  }
  const auto cell = [&part, &rows](std::size_t field, std::size_t row) -> const SqlValue* {
    return field != kNoColumn ? CellOf(part, rows[row], field) : nullptr;
  };
  std::map<std::string, std::vector<std::size_t>> children;
  std::map<std::string, std::size_t> byId;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (const SqlValue* id = cell(idField, r); id != nullptr && *id) byId.emplace(**id, r);
  std::vector<std::size_t> roots;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const SqlValue* parent = cell(parentField, r);
    if (parent && *parent && byId.count(**parent) && byId[**parent] != r)
      children[**parent].push_back(r);
    else
      roots.push_back(r);
  }
  // Depth-first without recursion; a parent loop cannot recur as each row is written once.
  std::vector<bool> written(rows.size(), false);
  struct Frame {
    std::size_t row;
    std::size_t next;
  };
  for (std::size_t root : roots) {
    std::vector<Frame> stack;
    writer.Start(part.mapping->element);
    WriteRow(writer, part, rows[root]);
    written[root] = true;
    stack.push_back({root, 0});
    while (!stack.empty()) {
      Frame& top = stack.back();
      const SqlValue* id = cell(idField, top.row);
      const auto found = id != nullptr && *id ? children.find(**id) : children.end();
      if (found == children.end() || top.next >= found->second.size()) {
        writer.End();
        stack.pop_back();
        continue;
      }
      const std::size_t child = found->second[top.next++];
      if (written[child]) continue;
      written[child] = true;
      writer.Start(part.mapping->element);
      WriteRow(writer, part, rows[child]);
      stack.push_back({child, 0});
    }
  }
}

}  // namespace

void CheckColumnsPresent(SqlConnection& connection, std::string_view needs) {
  TableColumns cache;
  CheckColumnsPresent(connection, needs, cache);
}

void CheckColumnsPresent(SqlConnection& connection, std::string_view needs, TableColumns& cache) {
  std::size_t at = 0;
  while (at < needs.size()) {
    std::size_t end = needs.find(',', at);
    if (end == std::string_view::npos) end = needs.size();
    const std::string_view item = needs.substr(at, end - at);
    at = end + 1;
    const std::size_t dot = item.find('.');
    const std::string table(item.substr(0, dot));
    const std::string column = dot == std::string_view::npos ? "" : MakeLower(item.substr(dot + 1));
    auto known = cache.find(table);
    if (known == cache.end()) known = cache.emplace(table, connection.Columns(table)).first;
    if (known->second.empty()) throw MissingDataError("The database has no table " + table + ".");
    if (!column.empty() && std::find(known->second.begin(), known->second.end(), column) == known->second.end())
      throw MissingDataError("The database has no column " + table + "." + column + ".");
  }
}

void ExportBusinessObjects(SqlConnection& connection, const std::vector<ExportPart>& parts,
                           const std::filesystem::path& file) {
  std::vector<PreparedPart> prepared;
  for (const ExportPart& part : parts) prepared.push_back(Prepare(connection, part));
  Writer writer(file);
  try {
    for (const PreparedPart& part : prepared) {
      if (part.mapping->kind == BusinessObject::kWbs || part.mapping->kind == BusinessObject::kRole) {
        std::vector<SqlRow> rows;
        RowLookups lookups(connection, part);
        connection.Query(part.sql, part.params, [&](const SqlRow& row) {
          rows.push_back(row);
          lookups.PutInto(rows.back());
        });
        WriteNested(writer, part, rows);
        continue;
      }
      const ExtraChildren extras = part.source->extraChildren.empty() || part.mapping->kind != BusinessObject::kActivity
                                       ? ExtraChildren()
                                       : ReadExtraChildren(connection, *part.source);
      const bool portfolios = part.mapping->kind == BusinessObject::kProjectPortfolio;
      const PortfolioMembers members = portfolios ? ReadPortfolioMembers(connection) : PortfolioMembers();
      const NamedValues named = ReadNamedUserFields(connection, part);
      RowLookups lookups(connection, part);
      RowsWrittenAside aside([&](const SqlRow& row) {
        writer.Start(part.mapping->element);
        const SqlValue* id = part.idColumn < row.size() && row[part.idColumn] ? &row[part.idColumn] : nullptr;
        const auto namedFields = part.namedAt.empty() || id == nullptr ? named.end() : named.find(**id);
        WriteRow(writer, part, row, namedFields != named.end() ? &namedFields->second : nullptr);
        if (part.mapping->kind == BusinessObject::kCalendar) WriteCalendarStructure(writer, part, row);
        if (portfolios && id != nullptr)
          if (const auto found = members.find(**id); found != members.end())
            for (const std::vector<std::pair<std::string, std::string>>& member : found->second) {
              writer.Start("MemberProject");
              for (const auto& [name, value] : member) writer.Field(name, value);
              writer.End();
            }
        if (!extras.empty() && id != nullptr) {
          if (const auto found = extras.find(**id); found != extras.end())
            for (const auto& [extra, child] : found->second) {
              writer.Start(extra->kind == ExtraChild::Kind::kCode ? "Code" : "UDF");
              writer.Field("TypeObjectId", extra->typeId);
              writer.Field(child.element, child.value);
              writer.End();
            }
        }
        writer.End();
      });
      RowsToWrite rows(aside, lookups);
      connection.QueryInto(part.sql, part.params, rows);
      aside.Finish();
    }
  } catch (const SqlError& error) {
    throw ExportError(error.what());
  }
  writer.Finish();
}

}  // namespace quel::enterprise
