// The task custom field values of a project database (CImport::
// ReadMSPTextFields, ReadMSPNumberFields, ReadMSPDurationFields,
// ReadMSPFlagFields, ReadMSPDateFields): each value becomes the task's value
// of the plan user field of the field's name, made on first use.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "exchange/framework/import.h"
#include "exchange/msproject/database/record_source.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/msproject/dbimport/msp_db_columns.h"
#include "exchange/msproject/dbimport/msp_db_conversions.h"
#include "exchange/msproject/dbimport/msp_db_frame.h"
#include "exchange/msproject/dbimport/msp_db_task_values.h"
#include "exchange/string_ids.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

// These type codes go to the plan with each value. The start and finish codes match those in
// msp_db_tasks.cpp.
constexpr int kTextField = 1;
constexpr int kStartDateField = 2;
constexpr int kFinishDateField = 3;
constexpr int kDurationField = 4;
constexpr int kNumberField = 6;
constexpr int kCostField = 7;
// Has to equal kCodeFieldType in msp_task_index.cpp, since FillEmptyMspFlagFields writes to flag
// fields under that code.
constexpr int kCodeField = 8;
constexpr int kMinutesPerCalendarDay = 1440;

using MspValueStep = std::function<void(const Recordset& rows, CTask& task, const std::string& name)>;

// The frame of the value tables: the task rows (category 0) of imported
// tasks whose field number has a name, each handed to `step`.
int ReadMspValueRows(CImport& run, RecordConnection& connection, const MspDatabaseState& state, CBrenmoDoc& plan,
                     const char* table, const std::string& prefix, const MspValueStep& step) {
  // The tasks and the field names have to be in the state before this runs, as rows are matched
  // against both. Returns 0 when the table does not open, and 1 once the rows are read, whether or
  // not one of them was used.
  std::optional<Recordset> rows = OpenMspTable(run, connection, state, table);
  if (!rows) return 0;
  // The column names are built from the prefix: "TEXT" gives TEXT_CATEGORY, TEXT_REF_UID and
  // TEXT_FIELD_ID.
  const std::string category = prefix + "_CATEGORY";
  const std::string owner = prefix + "_REF_UID";
  const std::string fieldColumn = prefix + "_FIELD_ID";
  for (bool more = rows->MoveFirst(); more; more = rows->MoveNext()) {
    if (GetLongColumn(*rows, category, 0) != 0) continue;
    int task = 0;
    // A value whose task was not imported has nowhere to go and is skipped.
    if (!state.tasks.FindTaskByUid(GetLongColumn(*rows, owner, 0), task)) continue;
    // The name is the key of the plan's user field, so a field constant without a name, or with an
    // empty one, cannot be stored.
    const auto name = state.fieldNames.find(GetLongColumn(*rows, fieldColumn, 0));
    if (name == state.fieldNames.end() || name->second.empty()) continue;
    // The step gets the plan's own task and writes straight into it.
    step(*rows, *plan.GetTask(task), name->second);
  }
  return 1;
}

}  // namespace

// The lambda captures locals by reference. That holds here and in the readers below because
// ReadMspValueRows calls the step while it runs and does not keep it.
int CImport::ReadMSPTextFields(RecordConnection& connection, MspDatabaseState& state) {
  CBrenmoDoc& plan = *document_;
  return ReadMspValueRows(*this, connection, state, plan, "MSP_TEXT_FIELDS", "TEXT",
                          [&](const Recordset& rows, CTask& task, const std::string& name) {
                            plan.SetTaskUserFieldTextByName(task, name, kTextField,
                                                            GetStringColumn(rows, "TEXT_VALUE"), false);
                          });
}

int CImport::ReadMSPNumberFields(RecordConnection& connection, MspDatabaseState& state) {
  CBrenmoDoc& plan = *document_;
  return ReadMspValueRows(*this, connection, state, plan, "MSP_NUMBER_FIELDS", "NUM",
                          [&](const Recordset& rows, CTask& task, const std::string& name) {
                            // The field's name decides whether the value is a cost, with a
                            // case-sensitive search: 12345 in "Cost1" is stored as 123.45 in a
                            // cost field, while in "Number1" it stays 12345 in a number field.
                            double value = GetDoubleColumn(rows, "NUM_VALUE", 0.0);
                            // Costs are kept in hundredths.
                            const bool cost = name.find("Cost") != std::string::npos;
                            if (cost) value /= 100.0;
                            plan.SetTaskUserFieldTextByName(task, name, cost ? kCostField : kNumberField,
                                                            plan.FormatDecimalTrimmed(value), false);
                          });
}

// Runs after ReadMSPTasks, because the scaling depends on the calendar that was given to the task
// there.
int CImport::ReadMSPDurationFields(RecordConnection& connection, MspDatabaseState& state) {
  CBrenmoDoc& plan = *document_;
  const int perDay = plan.GetSubUnitsPerDay();
  const int elapsedCalendar = plan.FindCalendar(kMspElapsedCalendar);
  return ReadMspValueRows(
      *this, connection, state, plan, "MSP_DURATION_FIELDS", "DUR",
      [&](const Recordset& rows, CTask& task, const std::string& name) {
        long raw = GetLongColumn(rows, "DUR_VALUE", 0);
        // Each value carries its own format, so it can be elapsed when its task is not, or the
        // other way round. Where the scaling below applies, a day of 480 minutes gives the factor
        // 1440 / 480 = 3 and turns 4800 into 14400. The test for a calendar index of 0 or more
        // keeps a missing elapsed calendar from matching, and the test on minutesPerDay prevents a
        // division by zero.
        const bool elapsed = IsMspElapsedFormat(GetLongColumn(rows, "DUR_FMT", 0));
        // A task on the elapsed calendar counts working-time values in
        // whole calendar days.
        if (!elapsed && elapsedCalendar >= 0 && task.Calendar == elapsedCalendar && perDay == 1 &&
            state.minutesPerDay > 0)
          raw *= kMinutesPerCalendarDay / state.minutesPerDay;
        const int units = ConvertMSPDuration(raw, state.minutesPerDay, perDay, elapsed);
        plan.SetTaskUserFieldTextByName(task, name, kDurationField, std::to_string(units), false);
        // Gets the raw value after scaling, the same one that units was converted from, so that
        // the two can be compared.
        WarnMspRounding(*this, plan, state, kStrMspDurationFieldChanged, task.Comment, raw, units, elapsed);
      });
}

int CImport::ReadMSPFlagFields(RecordConnection& connection, MspDatabaseState& state) {
  CBrenmoDoc& plan = *document_;
  // Collects the names of the flag fields met in this run. FillEmptyMspFlagFields works from such
  // a list, so names from an earlier run must not remain in it.
  state.flagFields.clear();
  const std::string yes = LoadResString(kStrYes);
  // FillEmptyMspFlagFields loads the same string, so the value it fills in is one of the codes
  // offered here.
  const std::string no = LoadResString(kStrNo);
  return ReadMspValueRows(
      *this, connection, state, plan, "MSP_FLAG_FIELDS", "FLAG",
      [&](const Recordset& rows, CTask& task, const std::string& name) {
        // Each flag field, when first met, offers the two answers.
        if (std::find(state.flagFields.begin(), state.flagFields.end(), name) == state.flagFields.end()) {
          // The name is noted even when the plan already has the field, so the list covers old and
          // new fields alike.
          state.flagFields.push_back(name);
          int field = -1;
          // A field that the plan already has keeps its type and its codes. Just a newly made one
          // is given the two answers, and it needs them before the first value is written below.
          if (!plan.GetTaskFields().FindUserFieldByName(field, name)) {
            field = plan.GetTaskFields().FindOrAddUserField(name, kCodeField);
            if (CTaskField* definition = plan.GetTaskFields().GetEditableField(field)) {
              definition->AddCodeValue(yes, "");
              definition->AddCodeValue(no, "");
            }
          }
        }
        // Nonzero counts as yes. A task without a row gets no value here.
        const bool set = GetShortColumn(rows, "FLAG_VALUE", 0) != 0;
        plan.SetTaskUserFieldTextByName(task, name, kCodeField, set ? yes : no, false);
      });
}

int CImport::ReadMSPDateFields(RecordConnection& connection, MspDatabaseState& state) {
  CBrenmoDoc& plan = *document_;
  return ReadMspValueRows(*this, connection, state, plan, "MSP_DATE_FIELDS", "DATE",
                          [&](const Recordset& rows, CTask& task, const std::string& name) {
                            // "Finish3" becomes a finish date field; a name without "Finish", such
                            // as "Start3" or "Date3", becomes a start date field. Dates are stored
                            // as integers, not as text like the other values.
                            const int type =
                                name.find("Finish") != std::string::npos ? kFinishDateField : kStartDateField;
                            plan.SetTaskUserFieldIntByName(task, name, type, GetDateColumn(rows, "DATE_VALUE", plan));
                          });
}

}  // namespace quel
