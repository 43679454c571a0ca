// The tasks and their links.
#include "exchange/msproject/database/mpd/mpd_table_rows.h"
#include "exchange/msproject/database/mpd/mpd_table_writers.h"
#include "exchange/msproject/database/mpd/mpd_xml_values.h"
#include "exchange/msproject/facade/msp_project_file.h"

namespace quel {
namespace {

// Two days of 8 hours are 960 minutes and are stored as 9600.
constexpr double kMpdDurationPerMinute = 10.0;
constexpr double kMpdCostScale = 100.0;
constexpr long long kMpdFinishToStart = 1;
// Also the fallback for a task's own duration format, not just for lags.
constexpr long long kMpdLagInDays = 7;

// The fallback replaces a child that is missing or does not parse, as MpdInteger returns an empty
// value for both. A 0 in the file is a value and is kept.
MpdValue MpdIntegerOr(const XmlElement& record, std::string_view child, long long fallback) {
  MpdValue value = MpdInteger(record, child);
  if (std::holds_alternative<std::monostate>(value)) value = fallback;
  return value;
}

// Only fills the row; the caller has to call Insert before the next task, or the two would mix.
// Values that are absent from the file stay NULL.
void SetMpdTaskRow(MpdTableRows& rows, const XmlElement& task) {
  rows.Set("TASK_UID", MpdInteger(task, "UID"));
  rows.Set("TASK_ID", MpdInteger(task, "ID"));
  rows.Set("TASK_NAME", MpdText(task, "Name"));
  rows.Set("TASK_OUTLINE_NUM", MpdText(task, "OutlineNumber"));
  rows.Set("TASK_OUTLINE_LEVEL", MpdInteger(task, "OutlineLevel"));
  rows.Set("TASK_WBS", MpdText(task, "WBS"));
  rows.SetFlag("TASK_IS_MILESTONE", MpdFlag(task, "Milestone"));
  rows.SetFlag("TASK_IS_SUMMARY", MpdFlag(task, "Summary"));
  rows.Set("TASK_TYPE", MpdInteger(task, "Type"));
  rows.Set("TASK_DUR_FMT", MpdIntegerOr(task, "DurationFormat", kMpdLagInDays));
  rows.Set("TASK_DUR", MpdDurationOf(task, "Duration", kMpdDurationPerMinute));
  // A task without progress has its whole duration to go.
  MpdValue remaining = MpdDurationOf(task, "RemainingDuration", kMpdDurationPerMinute);
  // Tests for a missing value, not for zero: a finished task with a remaining duration of 0 keeps
  // 0. If Duration is missing too, the column stays NULL.
  if (std::holds_alternative<std::monostate>(remaining)) remaining = MpdDurationOf(task, "Duration", kMpdDurationPerMinute);
  rows.Set("TASK_REM_DUR", remaining);
  rows.Set("TASK_CONSTRAINT_TYPE", MpdInteger(task, "ConstraintType"));
  rows.Set("TASK_CONSTRAINT_DATE", MpdDateOf(task, "ConstraintDate"));
  rows.Set("TASK_START_DATE", MpdDateOf(task, "Start"));
  rows.Set("TASK_FINISH_DATE", MpdDateOf(task, "Finish"));
  rows.Set("TASK_EARLY_START", MpdDateOf(task, "EarlyStart"));
  rows.Set("TASK_EARLY_FINISH", MpdDateOf(task, "EarlyFinish"));
  rows.Set("TASK_LATE_START", MpdDateOf(task, "LateStart"));
  rows.Set("TASK_LATE_FINISH", MpdDateOf(task, "LateFinish"));
  rows.Set("TASK_ACT_START", MpdDateOf(task, "ActualStart"));
  rows.Set("TASK_ACT_FINISH", MpdDateOf(task, "ActualFinish"));
  // The baseline columns come from the baseline numbered 0 and stay NULL together when the task
  // has none.
  if (const XmlElement* baseline = MpdFirstBaseline(task)) {
    rows.Set("TASK_BASE_DUR", MpdDurationOf(*baseline, "Duration", kMpdDurationPerMinute));
    rows.Set("TASK_BASE_START", MpdDateOf(*baseline, "Start"));
    rows.Set("TASK_BASE_FINISH", MpdDateOf(*baseline, "Finish"));
    // A cost of 1500.5 becomes 150050. MpdNumber does not round, so costs are bound as
    // floating-point values, while durations are whole numbers.
    rows.Set("TASK_BASE_COST", MpdNumber(*baseline, "Cost", kMpdCostScale));
  }
  rows.Set("TASK_CAL_UID", MpdInteger(task, "CalendarUID"));
  rows.Set("TASK_FIXED_COST", MpdNumber(task, "FixedCost", kMpdCostScale));
  rows.Set("TASK_REM_COST", MpdNumber(task, "RemainingCost", kMpdCostScale));
}

}  // namespace

// Each task's row is written before its links. A link may name a predecessor that comes later in
// the file, since UIDs are copied without a lookup.
void WriteMpdTasks(sqlite3* db, const MspProjectFile& project) {
  MpdTableRows tasks(db, "MSP_TASKS");
  MpdTableRows links(db, "MSP_LINKS");
  // Counts across all tasks, because LINK_UID numbers the links of the whole project.
  long long linkUid = 0;
  for (const XmlElement* task : MpdCollection(project, "Tasks").ChildrenNamed("Task")) {
    // Blank rows of the task sheet are not tasks of the database.
    if (MpdFlag(*task, "IsNull")) continue;
    // Reached only for real tasks, so the links of a blank row are passed over with it.
    SetMpdTaskRow(tasks, *task);
    tasks.Insert();
    // The file keeps a link inside its successor. A PredecessorLink naming 3 within task 5 becomes
    // LINK_PRED_UID 3 and LINK_SUCC_UID 5.
    for (const XmlElement* link : task->ChildrenNamed("PredecessorLink")) {
      // Links to other projects are not this project's rows.
      if (MpdFlag(*link, "CrossProject")) continue;
      // Advanced only after the test for other projects, so skipped links leave no gaps in the
      // numbers.
      links.Set("LINK_UID", ++linkUid);
      links.Set("LINK_PRED_UID", MpdInteger(*link, "PredecessorUID"));
      links.Set("LINK_SUCC_UID", MpdInteger(*task, "UID"));
      // A link without a type counts as finish-to-start; a type of 0 in the file is kept as 0.
      links.Set("LINK_TYPE", MpdIntegerOr(*link, "Type", kMpdFinishToStart));
      // Copied without scaling, unlike durations, because LinkLag is already in tenths of a
      // minute: 4800 is one day of 8 hours.
      links.Set("LINK_LAG", MpdIntegerOr(*link, "LinkLag", 0));
      links.Set("LINK_LAG_FMT", MpdIntegerOr(*link, "LagFormat", kMpdLagInDays));
      links.Insert();
    }
  }
}

}  // namespace quel
