// The plan-level tables: PROJECT, the user-field types (UDFTYPE), the code
// types and codes of the Code fields (ACTVTYPE, ACTVCODE), the WBS made of
// the summary tasks (PROJWBS), and each task's user values (UDFVALUE,
// TASKACTV).
#include "core/dates/numbers_dates.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/xer/export/xer_export.h"
#include "exchange/xer/export/xer_export_columns.h"
#include "exchange/xer/xer_filled_values.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/links/lag_calendars.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

// An empty result means that the field gets no UDFTYPE record. Code fields also end up there, but
// WriteUserFieldTypes handles them before it asks.
std::string_view LogicalDataType(int fieldType) {
  switch (fieldType) {
    case kFieldTypeText:
      return "FT_TEXT";
    case kFieldTypeStartDate:
      return "FT_START_DATE";
    case kFieldTypeFinishDate:
      return "FT_END_DATE";
    case kFieldTypeDuration:
    case kFieldTypeInteger:
      return "FT_INT";
    case kFieldTypeNumber:
      return "FT_FLOAT_2_DECIMALS";
    case kFieldTypeCost:
      return "FT_MONEY";
    default:
      return {};
  }
}

}  // namespace

void CXERExport::WriteProject() {
  const PlanDefaultTask& idTemplate = plan_.Settings().defaultTask;
  table_.Begin(fileText_, "PROJECT", kXerProjectColumns);
  table_.Set("proj_id", "1");
  // The base of new task codes is the prefix; the starting number is used only when there is no
  // prefix.
  table_.Set("task_code_base", idTemplate.IdPrefix.empty() ? IntToText(idTemplate.IdNumber) : idTemplate.IdPrefix);
  table_.Set("task_code_step", IntToText(idTemplate.IdIncrement));
  // The setting counts months from 0, the file from 1: a stored 3 is written as 4.
  table_.Set("fy_start_month_num", IntToText(plan_.Settings().display.m_nFiscalStartMonth + 1));
  table_.Set("proj_short_name", shortName_);
  table_.Set("plan_start_date", FormatXERDate(plan_.PlanInfo().StartDate, false));
  // The calendar of link lags, when it is a plan calendar.
  const int lagCalendar = plan_.Settings().options.FSLinkCalType;
  // Plan calendars are stored here as index + 1, so with three calendars a setting of 2 writes
  // "clndr_id" 1. Zero, negative codes and numbers past the last calendar leave the column unset.
  // WriteScheduleOptions makes the same test before it names the project's default calendar, so
  // the two must stay in step.
  if (lagCalendar > 0 && lagCalendar <= plan_.GetCalendars().GetCalendarCount())
    table_.Set("clndr_id", IntToText(lagCalendar - 1));
  table_.Set("last_recalc_date", FormatXERDate(plan_.PlanInfo().TimeNow, false));
  table_.Set("project_flag", "Y");
  table_.Set("export_flag", "Y");
  table_.Set("def_qty_type", QuantityType());
  table_.Set("rsrc_self_add_flag", "Y");
  table_.Set("rsrc_multi_assign_flag", "Y");
  table_.Set("loaded_scope_level", "7");
  AppendRow(table_);
}

// Goes through the plan's own fields once and fills three tables. UDFTYPE records go straight to
// the file text, while the two code tables gather in blocks of their own, since records of
// different tables must not mix. It also fills codeIds_ and the ids of the writer's own types, so
// it has to run before any user values are written.
void CXERExport::WriteUserFieldTypes() {
  const CTaskFields& fields = plan_.GetTaskFields();
  table_.Begin(fileText_, "UDFTYPE", kXerUdfTypeColumns);
  codeTypes_.Begin(codeTypeBlock_, "ACTVTYPE", kXerActvTypeColumns);
  codes_.Begin(codeBlock_, "ACTVCODE", kXerActvCodeColumns);
  // Runs on across all Code fields, so that a code id is unique in the file: if the first field
  // has three codes, the second field's codes start at 3.
  int codeCounter = 0;
  bool codeFieldMet = false;
  for (int id = kBuiltInFieldCount; id < fields.GetCount(); ++id) {
    const CTaskField& field = fields.GetField(id);
    const std::string fieldId = IntToText(id);
    if (field.Type == kFieldTypeCode) {
      codeFieldMet = true;
      codeTypes_.Set("proj_id", "1");
      codeTypes_.Set("wbs_id", IntToText(projectWbsId_));
      codeTypes_.Set("actv_short_len", "20");
      codeTypes_.Set("actv_code_type_id", fieldId);
      codeTypes_.Set("seq_num", "0");
      codeTypes_.Set("actv_code_type_scope", "AS_Project");
      codeTypes_.Set("actv_code_type", field.LongName);
      codeTypes_.Set("super_flag", "N");
      codeTypes_.AppendRecord(codeTypeBlock_);
      for (int j = 0; j < field.GetCodeValueCount(); ++j) {
        const std::string code = field.GetCodeValue(j);
        const std::string description = field.GetCodeDescription(j);
        codes_.Set("actv_code_type_id", fieldId);
        codes_.Set("actv_code_id", IntToText(codeCounter));
        codes_.Set("seq_num", IntToText(j));
        codes_.Set("actv_code_name", description);
        codes_.Set("actvcode_concat_name", code);
        codes_.Set("short_name", code);
        codes_.AppendRecord(codeBlock_);
        // A code listed twice in one field keeps both records, but tasks refer to the later one.
        codeIds_[{id, code}] = codeCounter;
        ++codeCounter;
      }
      continue;
    }
    const std::string_view dataType = LogicalDataType(field.Type);
    // Field types without a counterpart in the file are left out.
    if (dataType.empty()) continue;
    table_.Set("udf_type_id", fieldId);
    table_.Set("table_name", "TASK");
    table_.Set("udf_type_name", field.LongName);
    table_.Set("udf_type_label", field.LongName);
    table_.Set("logical_data_type", dataType);
    table_.Set("super_flag", "N");
    AppendRow(table_);
  }
  // Must come before the code blocks, because its records still belong to UDFTYPE.
  WriteFilledValueTypes();
  if (codeFieldMet) {
    fileText_ += codeTypeBlock_;
    fileText_ += "\r\n";
    fileText_ += codeBlock_;
    fileText_ += "\r\n";
  }
  codeTypeBlock_.clear();
  codeBlock_.clear();
}

// Decides which of the writer's own value types the file needs. Each type id stays at -1 when its
// type is not needed, and the methods that write the values return at once on that.
void CXERExport::WriteFilledValueTypes() {
  bool taskWritten = false;
  bool valueFilled = false;
  // One task with a missing value is enough to need the type, so the search stops there. Summaries
  // become WBS nodes and are passed over.
  for (int t = 0; t < plan_.GetTaskCount() && !valueFilled; ++t) {
    const CTask& task = *plan_.GetTask(t);
    if (task.TaskType == kTaskSummary) continue;
    taskWritten = true;
    valueFilled = task.TargetStart == 0 || task.TargetFinish == 0 || task.OriginalDuration == 0;
  }
  // Values are written with the tasks: without one there is none to say.
  if (!taskWritten) return;
  // Field ids end at the count less one, so these ids cannot clash with them. With 60 fields the
  // types are 60, 61 and 62, and each keeps its number even when another is not written.
  const int pastFields = plan_.GetTaskFields().GetCount();
  const auto writeType = [&](int id, std::string_view table, std::string_view label) {
    table_.Set("udf_type_id", IntToText(id));
    table_.Set("table_name", table);
    table_.Set("udf_type_name", label);
    table_.Set("udf_type_label", label);
    table_.Set("logical_data_type", "FT_TEXT");
    table_.Set("super_flag", "N");
    AppendRow(table_);
  };
  if (valueFilled) {
    filledTaskType_ = pastFields;
    writeType(filledTaskType_, "TASK", kXerFilledValuesLabel);
  }
  bool summaryCalendar = false;
  for (int t = 0; t < plan_.GetTaskCount() && !summaryCalendar; ++t)
    summaryCalendar = plan_.GetTask(t)->TaskType == kTaskSummary && !SummaryCalendarText(t).empty();
  // Needed when the root node is the writer's own, which has to be marked, or when some summary
  // has a calendar to keep.
  if (projectSummary_ < 0 || summaryCalendar) {
    wbsNodeType_ = pastFields + 1;
    writeType(wbsNodeType_, "PROJWBS", kXerFilledValuesLabel);
  }
  const PlanScheduleOptions& options = plan_.Settings().options;
  // SCHEDOPTIONS can state only the finish-to-start calendar, so the extra type is needed as soon
  // as another link type differs from it.
  if (options.SSLinkCalType != options.FSLinkCalType || options.SFLinkCalType != options.FSLinkCalType ||
      options.FFLinkCalType != options.FSLinkCalType) {
    lagCalendarsType_ = pastFields + 2;
    writeType(lagCalendarsType_, "PROJECT", kXerLagCalendarsLabel);
  }
}

// Lists the planned values that the task itself lacks, zero meaning none, as words parted by a
// blank. A task that lacks only its start gets one word, and a complete task gets no record.
void CXERExport::WriteFilledTaskValues(const CTask& task, int position) {
  if (filledTaskType_ < 0) return;
  std::string words;
  const auto add = [&words](std::string_view word) {
    if (!words.empty()) words += ' ';
    words += word;
  };
  if (task.TargetStart == 0) add(kXerFilledStart);
  if (task.TargetFinish == 0) add(kXerFilledFinish);
  if (task.OriginalDuration == 0) add(kXerFilledDuration);
  if (!words.empty()) AppendWriterValue(filledTaskType_, TaskIdText(position), words);
}

std::string CXERExport::SummaryCalendarText(int position) const {
  const int calendar = plan_.GetTask(position)->Calendar;
  // Index 2 gives "C2". The id of the row without a calendar equals the number of calendars, so it
  // falls outside the range just as a negative index does.
  return calendar >= 0 && calendar < NoCalendarId() ? "C" + IntToText(calendar) : std::string();
}

void CXERExport::WriteWbsNodeValues() {
  if (wbsNodeType_ < 0) return;
  // The root record carries either the mark of a node made by the writer or the calendar of the
  // summary that the node stands for, never both.
  const std::string root = projectSummary_ < 0 ? std::string(kXerFilledRoot) : SummaryCalendarText(projectSummary_);
  if (!root.empty()) AppendWriterValue(wbsNodeType_, IntToText(projectWbsId_), root);
  for (int t = 0; t < plan_.GetTaskCount(); ++t) {
    // The project summary has been dealt with as the root above, so it must not get a second
    // record under its task id.
    if (plan_.GetTask(t)->TaskType != kTaskSummary || t == projectSummary_) continue;
    const std::string calendar = SummaryCalendarText(t);
    if (!calendar.empty()) AppendWriterValue(wbsNodeType_, TaskIdText(t), calendar);
  }
}

// Uses the same UDFVALUE table as the tasks' field values, so the type id alone tells the two
// apart.
void CXERExport::AppendWriterValue(int type, std::string_view record, std::string_view text) {
  values_.Set("udf_type_id", IntToText(type));
  values_.Set("fk_id", record);
  values_.Set("proj_id", "1");
  values_.Set("udf_text", text);
  AppendRow(values_);
}

void CXERExport::WriteLagCalendarsValue() {
  if (lagCalendarsType_ < 0) return;
  const PlanScheduleOptions& options = plan_.Settings().options;
  const int calendars = plan_.GetCalendars().GetCalendarCount();
  // Numbers from 1 to the calendar count become "C" and the index, higher ones the code for no
  // calendar, and zero or negative codes stay as they are. With three calendars, SS 2, SF 0, FS 3
  // and FF 0 give "SS C1 SF 0 FS C2 FF 0".
  const auto code = [calendars](int value) {
    // A plan calendar by its "clndr_id", which is its index.
    if (value > 0 && value <= calendars) return "C" + IntToText(value - 1);
    return IntToText(value > 0 ? kLagCalendarCodeNone : value);
  };
  AppendWriterValue(lagCalendarsType_, "1",
                    "SS " + code(options.SSLinkCalType) + " SF " + code(options.SFLinkCalType) + " FS " +
                        code(options.FSLinkCalType) + " FF " + code(options.FFLinkCalType));
}

// Writes the root node first, then one node per summary task in plan order. The node id is the
// summary's task id, which is how child nodes find their parent.
void CXERExport::WriteWBS() {
  table_.Begin(fileText_, "PROJWBS", kXerProjWbsColumns);
  table_.Set("wbs_id", IntToText(projectWbsId_));
  table_.Set("proj_id", "1");
  table_.Set("proj_node_flag", "Y");
  // Without a project summary the root takes the project's short name for both texts.
  const CTask* project = projectSummary_ >= 0 ? plan_.GetTask(projectSummary_) : nullptr;
  table_.Set("wbs_short_name", project != nullptr ? project->ID : shortName_);
  table_.Set("wbs_name", project != nullptr ? project->Description : shortName_);
  table_.Set("status_code", "WS_OPEN");
  AppendRow(table_);
  for (int t = 0; t < plan_.GetTaskCount(); ++t) {
    const CTask& task = *plan_.GetTask(t);
    if (task.TaskType != kTaskSummary || t == projectSummary_) continue;
    table_.Set("wbs_id", TaskIdText(t));
    table_.Set("proj_id", "1");
    table_.Set("proj_node_flag", "N");
    // An ID that is its parent's path and its own name, as an import makes
    // it, gives only its name: the import puts the path in front again.
    std::string_view shortName = task.ID;
    const int parent = plan_.GetParentTaskIndex(t);
    // A summary without a usable parent keeps its whole ID.
    if (parent >= 0 && parent < plan_.GetTaskCount() && parent != t) {
      const std::string& path = plan_.GetTask(parent)->ID;
      // Under parent "A.1" the ID "A.1.2" is written as "2". "A.12" stays whole because no dot
      // follows the path, and so does "A.1.", which would leave an empty name.
      if (shortName.size() > path.size() + 1 && shortName.starts_with(path) && shortName[path.size()] == '.')
        shortName.remove_prefix(path.size() + 1);
    }
    table_.Set("wbs_short_name", shortName);
    table_.Set("wbs_name", task.Description);
    table_.Set("status_code", "WS_OPEN");
    table_.Set("parent_wbs_id", ParentWbsId(t));
    AppendRow(table_);
  }
}

void CXERExport::WriteScheduleOptions() {
  const PlanScheduleOptions& options = plan_.Settings().options;
  table_.Begin(fileText_, "SCHEDOPTIONS", kXerSchedOptionsColumns);
  table_.Set("proj_id", "1");
  table_.Set("sched_retained_logic", options.RetainedLogic ? "Y" : "N");
  // One calendar serves the lags of every link type in the file: the
  // finish-to-start one's. A plan calendar is the project's default.
  std::string_view lagCalendar = "rcal_24Hour";
  if (options.FSLinkCalType == kLagCalendarCodeSuccessor) lagCalendar = "rcal_Successor";
  if (options.FSLinkCalType == kLagCalendarCodePredecessor) lagCalendar = "rcal_Predecessor";
  // Any setting that matches none of the three tests keeps the 24-hour calendar, including a
  // number past the last plan calendar.
  if (options.FSLinkCalType > 0 && options.FSLinkCalType <= plan_.GetCalendars().GetCalendarCount())
    lagCalendar = "rcal_ProjDefault";
  table_.Set("sched_calendar_on_relationship_lag", lagCalendar);
  // The flag is the reverse of the setting: a plan that uses the actual start for start-to-start
  // lags writes "N".
  table_.Set("sched_lag_early_start_flag", options.UseActualStartForSS ? "N" : "Y");
  AppendRow(table_);
}

// One call handles only half of the task's values, either the Code fields or the others, because
// the halves go to different tables. A full export of a task's values therefore takes a call with
// each value of the flag.
void CXERExport::WriteTaskUserValues(const CTask& task, int position, bool codes) {
  const CTaskFields& fields = plan_.GetTaskFields();
  const std::string taskId = TaskIdText(position);
  for (const CTaskFieldAssigned& value : task.UserFieldValues) {
    int id = -1;
    // Values are tied to fields by GUID; one whose field is not found in the plan is skipped.
    if (!fields.FindFieldByGuid(id, value.Guid)) continue;
    const CTaskField& field = fields.GetField(id);
    // Passes over the values that belong to the other call.
    if ((field.Type == kFieldTypeCode) != codes) continue;
    if (codes) {
      // A value in no code list of its field has no code to refer to.
      const auto code = codeIds_.find(std::pair<int, std::string>(id, value.GetValue()));
      // The lookup needs the codes gathered by WriteUserFieldTypes, and the text must match a
      // listed code exactly.
      if (code == codeIds_.end()) continue;
      taskCodes_.Set("actv_code_id", IntToText(code->second));
      taskCodes_.Set("proj_id", "1");
      taskCodes_.Set("actv_code_type_id", IntToText(id));
      taskCodes_.Set("task_id", taskId);
      AppendRow(taskCodes_);
      continue;
    }
    values_.Set("udf_type_id", IntToText(id));
    values_.Set("fk_id", taskId);
    values_.Set("proj_id", "1");
    // Fills one value column to suit the logical type given in UDFTYPE. Numbers, costs and
    // durations go out as the text the value holds, without conversion to hours.
    switch (field.Type) {
      case kFieldTypeText:
        values_.Set("udf_text", value.GetValue());
        break;
      case kFieldTypeStartDate:
      case kFieldTypeFinishDate:
        // A finish is the end of its period, as the reader takes it back.
        values_.Set("udf_date",
                    FormatXERDate(plan_.GetTaskDateField(id, task), field.Type == kFieldTypeFinishDate));
        break;
      case kFieldTypeDuration:
      case kFieldTypeInteger:
      case kFieldTypeNumber:
      case kFieldTypeCost:
        values_.Set("udf_number", value.GetValue());
        break;
      default:
        break;
    }
    AppendRow(values_);
  }
}

}  // namespace quel
