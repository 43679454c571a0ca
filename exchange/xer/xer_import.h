#pragma once
// The working state of one XER import and the small operations its table
// readers share: dates and hour counts in the plan's units, tasks and
// resources found again by their XER numbers, names of links to projects
// not imported, and progress reports. The driver (xer_import_driver.h)
// makes one per run.
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "exchange/xer/xer_project_choice.h"
#include "exchange/xer/xer_table_access.h"
#include "exchange/xer/xer_udf_mappings.h"
#include "exchange/xer/xer_user_fields.h"

namespace quel {

class CBrenmoDoc;
class CImport;
class TaskUserFieldBatch;

// The value the enterprise planner uses for a missing number.
inline constexpr int kXerMissingNumber = 1246576928;

class XerImport {
 public:
  XerImport(CImport& run, std::filesystem::path path);
  XerImport(const XerImport&) = delete;
  XerImport& operator=(const XerImport&) = delete;
  // Gives the tasks what values are still held.
  ~XerImport();

  CImport& Run() const { return run_; }
  // The plan being filled (the run's document).
  CBrenmoDoc& Plan() const;
  XerTableAccess& Tables() { return tables_; }

  // The project choice and the user-field mappings of the run.
  XerProjectChoice& ProjectChoice() { return projectChoice_; }
  XerUdfSettings& Mappings() { return mappings_; }

  // ---- Projects (filled by the projects reader) -------------------------------
  // The chosen projects by "proj_id" (their "proj_short_name"), their ids
  // in file order, and the projects not flagged for export.
  // Both are searched by a value of the current record, without a copy.
  using ProjectNames = std::map<std::string, std::string, std::less<>>;
  ProjectNames& ChosenProjects() { return chosenProjects_; }
  ProjectNames& OtherProjects() { return otherProjects_; }
  // Every project of the PROJECT table, chosen or not.
  ProjectNames& FileProjects() { return fileProjects_; }
  bool IsChosenProject(std::string_view projectId) const { return chosenProjects_.contains(projectId); }
  // WBS activities not imported (organised by WBS): "task_id" -> their
  // "wbs_id" and "proj_id".
  struct SkippedWbsActivity {
    std::string wbsId;
    std::string projectId;
  };
  std::unordered_map<int, SkippedWbsActivity>& SkippedWbsActivities() { return skippedWbsActivities_; }
  // The tasks the WBS reader made from nodes (organised by WBS), by index.
  std::vector<int>& WbsNodeTasks() { return wbsNodeTasks_; }

  // ---- Conversions ------------------------------------------------------------
  // The plan time of an XER date text (start flag 1: the date begins its
  // period); 0 for an empty text, the zero date and a text that is no date,
  // the last with a warning naming the table, the line and the text.
  int ParseXERDate(std::string_view text, int start);
  // Forgets the dates read lately: the plan's time axis may change between
  // two table readers.
  void ForgetReadDates();
  int HoursToPlanUnits(double hours) const;
  double PlanUnitsToHours(int units) const;
  // "%s days" in day plans (hours / hours per day), else "%s hours".
  std::string FormatHoursForMessage(double hours, int decimals) const;
  // Both hour counts as FormatHoursForMessage writes them with the fewest
  // decimals, from 2 to 9, at which they read differently (9 when none).
  std::pair<std::string, std::string> FormatDifferingHours(double read, double kept) const;

  // ---- Lookups ------------------------------------------------------------------
  // The first task, in table order, whose external number is n; -1 none.
  // Tasks appended since the last call are indexed on the way, so a reader
  // may ask once per row.
  int FindTaskByExternalId(int n);
  // Records that plan resource `resource` was read from the XER "rsrc_id"
  // n, or with `role` from the "role_id" n; the first resource of a number
  // keeps it. Resources and roles are numbered apart in the file.
  void SetResourceXerId(int resource, int n, bool role = false);
  // The first resource whose XER number is n, else the first role; -1 with
  // "WARNING - Resource not found" reported, except for the missing-number
  // value.
  int FindResourceByXERId(int n);
  // As FindResourceByXERId, among the roles only.
  int FindRoleByXERId(int n);
  // As FindResourceByXERId, among the resources only: what a "rsrc_id"
  // names (a role's number there names no resource).
  int FindResourceOnlyByXERId(int n);
  std::string GetTaskIDText(int task) const;
  // Task codes of the tasks of projects not imported, by "<project>-<task_id>".
  std::map<std::string, std::string>& ForeignTaskCodes() { return foreignTaskCodes_; }
  // "PROJ-CODE", with "[lag]" for a positive finish-to-start lag, "[SS]"
  // for another type without lag and "[FS;-2]", "[SS;8]" otherwise.
  std::string ExternalLinkName(std::string_view project, int taskId, std::string_view linkType, int lag) const;

  // ---- User fields and activity codes (filled before the activities) ----------
  XerUdfValues& UserFieldValues() { return udfValues_; }
  // "udf_type_id" -> its label and logical data type.
  std::unordered_map<int, XerUdfType>& UserFieldTypes() { return udfTypes_; }
  // The value text of an activity's user field; empty when there is none.
  std::string GetXERUDFValue(int fkId, int typeId) const { return udfValues_.Find(fkId, typeId); }
  // "actv_code_id" -> the code's full text (short names from the top code
  // down, joined by ".").
  std::unordered_map<std::string, std::string>& ActivityCodeTexts() { return activityCodeTexts_; }
  // Task user-field values set but not yet given to the tasks (made on
  // first use). The activity reader leaves its tasks' values here for the
  // reader after it, the activity codes, which adds its own and commits
  // them all: each task then takes its values in one pass rather than two.
  // The driver commits what is held once the reader after the one that
  // left it is done, so values wait for one reader at most.
  TaskUserFieldBatch& HeldTaskValues();
  bool HoldsTaskValues() const { return heldTaskValues_ != nullptr; }
  void CommitHeldTaskValues();

  // ---- Planned values this program's writer filled (xer_filled_values.h) ----
  struct FilledValues {
    // Their user-field types, which become no plan fields.
    std::unordered_set<int> types;
    // "task_id" -> the words naming what was filled.
    std::unordered_map<int, std::string> ofActivity;
    // "wbs_id" of root nodes the writer made.
    std::unordered_set<std::string> rootNodes;
    // "wbs_id" -> the "clndr_id" of the summary the node was made from.
    std::unordered_map<std::string, int> nodeCalendars;
    // The plan's lag calendar of each link type, by project ("proj_id").
    std::unordered_map<std::string, std::string> lagCalendars;
  };
  FilledValues& WriterFilledValues() { return filledValues_; }

  // ---- Risk texts waiting for all tasks ----------------------------------------
  // Branch and correlation texts name other tasks, so they are applied once
  // every task exists: kept by the task's XER number until then.
  struct PendingRiskText {
    int externalId = 0;
    std::string text;
  };
  std::vector<PendingRiskText>& PendingBranches() { return pendingBranches_; }
  // The first task the activity reader appended (the plan's task count when
  // it started); -1 before it ran.
  int FirstActivityTask() const { return firstActivityTask_; }
  void SetFirstActivityTask(int task) { firstActivityTask_ = task; }
  std::vector<PendingRiskText>& PendingCorrelations() { return pendingCorrelations_; }

  // What the import must tell once it is done (a file it could read no
  // activity from); empty for nothing.
  std::string& FinalNotice() { return finalNotice_; }

  // ---- Progress -----------------------------------------------------------------
  // Reports the text at the current step, which then advances (the run's
  // ReportProgress: shown and added to the warnings).
  int ReportProgress(std::string_view text, std::string_view argument = {});
  // The same without moving the bar or the step.
  int ReportWarning(std::string_view text, std::string_view argument = {});
  // Advances the step by two; nothing is shown or logged.
  void NoteProgress(std::string_view message, std::string_view detail);

 private:
  // The plan resource of number n in one of the number tables; -1 as
  // FindResourceByXERId gives it.
  int FindInXerIdTable(const std::unordered_map<int, int>& table, int n);

  CImport& run_;
  XerTableAccess tables_;
  XerProjectChoice projectChoice_;
  XerUdfSettings mappings_;
  // XER number -> the first plan resource read from it.
  std::unordered_map<int, int> resourceOfXerId_;
  std::unordered_map<int, int> roleOfXerId_;
  XerUdfValues udfValues_;
  std::unordered_map<int, XerUdfType> udfTypes_;
  std::unordered_map<std::string, std::string> activityCodeTexts_;
  std::unique_ptr<TaskUserFieldBatch> heldTaskValues_;
  std::map<std::string, std::string> foreignTaskCodes_;
  ProjectNames chosenProjects_;
  ProjectNames otherProjects_;
  ProjectNames fileProjects_;
  std::unordered_map<int, SkippedWbsActivity> skippedWbsActivities_;
  std::vector<int> wbsNodeTasks_;
  FilledValues filledValues_;
  std::vector<PendingRiskText> pendingBranches_;
  std::vector<PendingRiskText> pendingCorrelations_;
  int firstActivityTask_ = -1;
  std::string finalNotice_;
  // External number -> first task holding it, for the tasks below
  // `indexedTasks_`: open addressing over a power-of-two number of slots,
  // asked once or twice per row of the large tables.
  struct TaskOfExternalId {
    std::vector<int> numbers;
    std::vector<int> tasks;  // -1: a free slot
    std::size_t held = 0;
    void Clear();
    // The slot of the number, or the free slot where it would go.
    std::size_t SlotOf(int number) const;
    void Add(int number, int task);
    int Find(int number) const;
  };
  TaskOfExternalId taskOfExternalId_;
  // The last date text read in each sense (finish 0, start 1) and its plan
  // time: activities share their dates, row after row.
  struct ReadDate {
    std::string text;
    int value = 0;
    bool held = false;
  };
  std::array<ReadDate, 2> readDates_;
  int indexedTasks_ = 0;
};

}  // namespace quel
