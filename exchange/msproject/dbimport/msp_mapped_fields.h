#pragma once
// The value of the custom field a data map row names, for one task, as the
// plan shows it (GetMappedFieldValue). Each field's rows are read once and
// found by task unique id, so a mapping costs one table read per import,
// not one query per task.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "exchange/msproject/database/record_source.h"

namespace quel {

class CBrenmoDoc;
class CTask;
struct MspDatabaseState;

// Tenths of a minute of plan sub-units: a working day of `minutesPerDay` in
// a day plan, else the part of a 24-hour day.
long MSPDurationFromUnits(int units, int minutesPerDay, int subUnitsPerDay);

// The value table and column prefix of a data map row's kind; nothing for
// a kind that names no table.
struct MspFieldTable {
  std::string table;
  std::string prefix;
};
std::optional<MspFieldTable> MspFieldTableOfKind(std::string_view kind);

// Cost1 to Cost10: stored in hundredths.
bool IsMspCostField(long fieldConstant);

class MspMappedFieldReader {
 public:
  MspMappedFieldReader(RecordConnection& connection, const MspDatabaseState& state, const CBrenmoDoc& plan);

  // The task's value of the field of data map row `row` of `rows`; the
  // fallback when the index is no row, the row names no field, the task has
  // no single value, or the table cannot be read.
  std::string GetMappedFieldValue(const std::vector<std::string>& rows, int row, const CTask& task,
                                  std::string_view fallback);
  // The same for the row's text itself (a mapping entry).
  std::string GetMappedFieldValue(std::string_view mapRow, const CTask& task, std::string_view fallback);

 private:
  struct FieldRows {
    std::optional<Recordset> rows;
    // Unique id to its first row and the number of its rows.
    std::unordered_map<long, std::pair<std::size_t, int>> byTask;
  };
  FieldRows& Rows(const MspFieldTable& table, long fieldConstant);
  std::string ValueOfRow(Recordset& rows, const std::string& prefix, long fieldConstant, const CTask& task,
                         std::string_view fallback) const;

  RecordConnection& connection_;
  const MspDatabaseState& state_;
  const CBrenmoDoc& plan_;
  std::map<std::pair<std::string, long>, FieldRows> fields_;
};

}  // namespace quel
