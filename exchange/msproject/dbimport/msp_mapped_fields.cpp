/*
 * Turns a data map row and a task into the text of one custom field value. The row supplies the
 * field constant and the kind, the kind selects the value table, and the rows of that field are
 * loaded on first use into a cache that lasts as long as the reader. A lookup that finds no single
 * usable value returns the caller's fallback. The reader keeps references to the connection, the
 * import state and the plan, so all three must outlive it, and the state needs its project id,
 * table suffix and minutes per day before the first lookup.
 */
#include "exchange/msproject/dbimport/msp_mapped_fields.h"

#include <charconv>
#include <exception>

#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/msproject/database/record_errors.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/msproject/dbimport/msp_db_columns.h"
#include "exchange/msproject/dbimport/msp_db_conversions.h"
#include "exchange/msproject/dbimport/msp_db_task_values.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

constexpr int kMinutesPerCalendarDay = 1440;
// A day of 24 hours in the unit of the stored durations: 1440 minutes times 10.
constexpr int kTenthsPerCalendarDay = 14400;

// The whole text has to be a number. An empty text, a leading blank or trailing characters as in
// "12a" give nothing, so a damaged map row is not read as some other field.
std::optional<long> ReadFieldConstant(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// Two units in a day plan of 480 minutes give 2 * 480 * 10 = 9600. Four units at 24 a day give 4 *
// 14400 / 24 = 2400, which is four hours. Multiplying before dividing keeps the fraction of a day.
long MSPDurationFromUnits(int units, int minutesPerDay, int subUnitsPerDay) {
  if (subUnitsPerDay <= 1) return static_cast<long>(units) * minutesPerDay * 10;
  return static_cast<long>(units) * kTenthsPerCalendarDay / subUnitsPerDay;
}

std::optional<MspFieldTable> MspFieldTableOfKind(std::string_view kind) {
  // The data map names the field in its second field, not the table: the
  // kind says where its values are kept.
  if (kind == "DUR") return MspFieldTable{"MSP_DURATION_FIELDS", "DUR"};
  if (kind == "TEXT") return MspFieldTable{"MSP_TEXT_FIELDS", "TEXT"};
  // Costs share the table of the numbers, so the kind is lost from here on and ValueOfRow tells
  // them apart by field constant.
  if (kind == "NUM" || kind == "COST") return MspFieldTable{"MSP_NUMBER_FIELDS", "NUM"};
  if (kind == "DATE" || kind == "START" || kind == "END") return MspFieldTable{"MSP_DATE_FIELDS", "DATE"};
  if (kind == "FLAG") return MspFieldTable{"MSP_FLAG_FIELDS", "FLAG"};
  if (kind == "OUTLINE") return MspFieldTable{"MSP_CODE_FIELDS", "CODE"};
  return std::nullopt;
}

// The constants lie in two separate runs, of three and of seven, which makes ten.
bool IsMspCostField(long fieldConstant) {
  return (fieldConstant >= 188743786 && fieldConstant <= 188743788) ||
         (fieldConstant >= 188743938 && fieldConstant <= 188743944);
}

MspMappedFieldReader::MspMappedFieldReader(RecordConnection& connection, const MspDatabaseState& state,
                                           const CBrenmoDoc& plan)
    : connection_(connection), state_(state), plan_(plan) {}

std::string MspMappedFieldReader::GetMappedFieldValue(const std::vector<std::string>& rows, int row,
                                                      const CTask& task, std::string_view fallback) {
  // A negative index is allowed and simply means the fallback.
  if (row < 0 || row >= static_cast<int>(rows.size())) return std::string(fallback);
  return GetMappedFieldValue(rows[static_cast<std::size_t>(row)], task, fallback);
}

std::string MspMappedFieldReader::GetMappedFieldValue(std::string_view mapRow, const CTask& task,
                                                      std::string_view fallback) {
  // The first part of the row is the constant and the third is the kind: "188743786|Cost1|COST"
  // reads constant 188743786 from MSP_NUMBER_FIELDS.
  const std::optional<long> constant = ReadFieldConstant(GetToken(mapRow, 0, U'|'));
  const std::optional<MspFieldTable> table = MspFieldTableOfKind(GetToken(mapRow, 2, U'|'));
  if (!constant || !table) return std::string(fallback);
  try {
    FieldRows& field = Rows(*table, *constant);
    const auto found = field.byTask.find(task.ExternalUnique);
    // A task with several rows for the field has no single value, so the count must be exactly 1.
    // The rows are absent when the table could not be opened.
    if (!field.rows || found == field.byTask.end() || found->second.second != 1) return std::string(fallback);
    if (!field.rows->MoveTo(found->second.first)) return std::string(fallback);
    return ValueOfRow(*field.rows, table->prefix, *constant, task, fallback);
  } catch (const std::exception&) {
    // A failure while reading costs this one value and does not stop the import.
    return std::string(fallback);
  }
}

MspMappedFieldReader::FieldRows& MspMappedFieldReader::Rows(const MspFieldTable& table, long fieldConstant) {
  const auto key = std::make_pair(table.table, fieldConstant);
  auto found = fields_.find(key);
  if (found != fields_.end()) return found->second;
  // The entry is made before the query, so a failed one is remembered as well and is not repeated
  // for every task. The reference stays valid because a std::map does not move its elements.
  FieldRows& field = fields_[key];
  // Only numbers go into the statement; a table or column the database
  // lacks leaves the field without rows.
  try {
    field.rows.emplace(connection_.OpenRecordset(
        Format("select * from %s%s where PROJ_ID = %d and %s_CATEGORY = 0 and %s_FIELD_ID = %ld", table.table,
               state_.tableSuffix, state_.projectId, table.prefix, table.prefix, fieldConstant)));
  } catch (const RecordSourceError&) {
    field.rows.reset();
    return field;
  }
  const std::string uidColumn = table.prefix + "_REF_UID";
  std::size_t at = 0;
  for (bool more = field.rows->MoveFirst(); more; more = field.rows->MoveNext(), ++at) {
    // The first row of an id sets the position with a count of 0, and each row then adds one. Ids
    // 5, 5, 9 give 5 the position 0 and count 2, and 9 the position 2 and count 1.
    auto& entry = field.byTask.try_emplace(GetLongColumn(*field.rows, uidColumn, 0), at, 0).first->second;
    ++entry.second;
  }
  return field;
}

std::string MspMappedFieldReader::ValueOfRow(Recordset& rows, const std::string& prefix, long fieldConstant,
                                             const CTask& task, std::string_view fallback) const {
  const std::string column = prefix + "_VALUE";
  if (prefix == "DUR") {
    std::string text(fallback);
    const std::optional<int> units = plan_.DurationTextToSubUnits(text, true, false);
    // The fallback is turned into tenths of a minute because it stands in for a stored value and
    // goes through the same conversion back below.
    const long defaultTenths =
        MSPDurationFromUnits(units.value_or(0), state_.minutesPerDay, plan_.GetSubUnitsPerDay());
    long value = GetLongColumn(rows, column, defaultTenths);
    const long format = GetLongColumn(rows, "DUR_FMT", 0);
    const bool elapsed = IsMspElapsedFormat(format);
    // A task on the elapsed calendar counts its working-time values in
    // whole calendar days.
    if (!elapsed && task.Calendar >= 0 && task.Calendar == plan_.FindCalendar(kMspElapsedCalendar) &&
        state_.minutesPerDay > 0)
      value *= kMinutesPerCalendarDay / state_.minutesPerDay;
    return plan_.FormatDuration(
        ConvertMSPDuration(value, state_.minutesPerDay, plan_.GetSubUnitsPerDay(), elapsed), false);
  }
  if (prefix == "NUM") {
    double number = GetDoubleColumn(rows, column, 0.0);
    if (IsMspCostField(fieldConstant)) number /= 100.0;
    return plan_.FormatDecimalTrimmed(number);
  }
  return GetStringColumn(rows, column, fallback);
}

}  // namespace quel
