#pragma once
// One MPX import: the file's records held in memory, the settings of its
// records 10 to 12, the value conversions they govern, and the passes that
// fill the run's plan (project, calendars, resources, tasks with notes and
// assignments, links). The driver (mpx_import_driver.h) makes one per run.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/dates/plan_dates.h"

namespace quel {

class AssignmentBatch;
class CBrenmoDoc;
class CImport;
struct MpxOutlineState;

// One record line split into its fields; field 0 is the record number.
struct MpxRecord {
  int line = 0;  // 1-based line of the file
  std::vector<std::string> fields;
  const std::string& Number() const;
};

// Whether a record number is one the format has (read or skipped by
// design); a record of any other number is passed over with notice.
bool IsKnownMpxRecordNumber(std::string_view number);

// A predecessor item as read: the ID, the plan's link kind and the lag
// text ("" for none) as written.
struct MpxPredecessor {
  std::string id;
  int kind = 0;
  std::string lag;
};

// Positions of the task fields in the task field list.
enum MpxTaskField : int {
  kMpxTaskId = 0,
  kMpxTaskName = 1,
  kMpxTaskDuration = 2,
  kMpxTaskWbs = 3,
  kMpxTaskOutlineLevel = 4,
  kMpxTaskPredecessors = 5,
  kMpxTaskConstraintType = 6,
  kMpxTaskConstraintDate = 7,
  kMpxTaskActualStart = 8,
  kMpxTaskActualFinish = 9,
  kMpxTaskBaselineStart = 10,
  kMpxTaskBaselineFinish = 11,
  kMpxTaskBaselineDuration = 12,
  kMpxTaskMilestone = 13,
  kMpxTaskPercentComplete = 14,
  kMpxTaskHideBar = 15,
  kMpxTaskRemainingDuration = 16,
  kMpxTaskStart1 = 17,
  kMpxTaskFinish1 = 22,
  kMpxTaskNumber1 = 27,
  kMpxTaskText1 = 32,
  kMpxTaskDuration1 = 37,
  kMpxTaskEarlyStart = 40,
  kMpxTaskEarlyFinish = 41,
  kMpxTaskLateStart = 42,
  kMpxTaskLateFinish = 43,
  kMpxTaskStart = 44,
  kMpxTaskFinish = 45,
};

class CMPXImport {
 public:
  CMPXImport(CImport& run, std::filesystem::path path);

  CImport& Run() const { return run_; }
  CBrenmoDoc& Plan() const;
  const std::filesystem::path& Path() const { return path_; }
  // Why ReadTasks stopped when it returned false.
  const std::string& TaskRefusal() const { return taskRefusal_; }

  // ---- The file --------------------------------------------------------------
  // Takes the file's bytes: false, with the reason in `error`, when it
  // cannot be read.
  bool OpenFile(std::string& error);
  // Takes the file's text as it is (tests).
  void SetText(std::string_view bytes);
  // The first line: false when it does not begin with "MPX"; sets the
  // separator and the written-by-Microsoft-Project flag, and splits every
  // record with that separator.
  bool ReadFileHeader();
  const std::vector<MpxRecord>& Records() const { return records_; }
  char Separator() const { return separator_; }
  bool IsWrittenByMicrosoftProject() const { return writtenByMicrosoftProject_; }
  // Adds "<file>: line <n>: <text>" to the run's warnings.
  void Warn(int line, std::string_view text) const;
  void WarnFile(std::string_view text) const;

  // ---- Settings (mpx_settings.cpp) -----------------------------------------
  // Records 10, 11 and 12 in that order; false when the user declined the
  // question about an unsupported date format.
  bool ReadSettingsRecords();
  void SetSubUnitsPerDay(int units) { subUnitsPerDay_ = units; }
  int SubUnitsPerDay() const { return subUnitsPerDay_; }
  int DefaultDurationUnit() const { return defaultDurationUnit_; }
  int HoursPerWeek() const { return hoursPerWeek_; }
  double HoursPerDay() const;
  bool IsDayFirst() const { return dayFirst_; }
  int TimeFormat() const { return timeFormat_; }
  int DefaultStartHour() const { return defaultStartHour_; }
  // Record 30: title, company, manager, notes, the plan's planning unit
  // and time axis around its start date, and the data date.
  void ReadProjectRecord();
  // After the tasks, when record 30 gave no start: the plan starts on the
  // day of the earliest task start (planned or actual), else on the file's
  // data date, so that its week numbers and timescales begin with the work.
  void TakeStartFromTasks();
  const std::string& ProjectCalendarName() const { return projectCalendarName_; }

  // ---- Values (mpx_values.cpp) ------------------------------------------------
  // The calendar day of a date text ("Mon 03/02/04 8:00"): none when it is
  // empty or no date.
  std::optional<DateParts> ParseDateParts(std::string_view text) const;
  // The plan date of a date text, its time added in plans of hours; 0 for none.
  int ParseDateText(std::string_view text) const;
  // The same for a date field of the record on that line; a text with a
  // digit that gives no date is a warning naming the line.
  int ReadDateField(std::string_view text, int line) const;
  // The hour of a time text; 0 in day plans.
  int ParseHour(std::string_view text) const;
  // A duration text in the plan's sub-units, halves away from zero.
  int ParseDuration(std::string_view text) const;
  double ParseNumber(std::string_view text) const;
  static bool ParseFlag(std::string_view text);

  // ---- Calendars and resources (mpx_calendar_reader.cpp, mpx_resource_reader.cpp)
  void ReadCalendars();
  void ReadResources();
  void UseResourceNamesAsIds();

  // ---- Tasks, notes, assignments, links (mpx_task_reader.cpp, mpx_link_reader.cpp)
  // False when the plan refused a task.
  bool ReadTasks();
  void ReadLinks();
  // The predecessor items of a list, in order.
  std::vector<MpxPredecessor> ConvertPredecessors(std::string_view list) const;
  // The plan's task ID for a file ID: upper-cased, "0000" in front and the
  // last five characters kept.
  static std::string PaddedTaskId(std::string_view fileId);
  // The plan task a file task ID was imported as; -1 none.
  int FindImportedTask(std::string_view fileId) const;
  // The task field positions found by ReadTasks.
  const std::vector<int>& TaskFieldPositions() const { return taskPositions_; }

  // Status bar text, with the count after it.
  void ShowStatus(std::string_view text) const;
  void ShowStatusCount(unsigned int textId, int count) const;

 private:
  bool FindTaskDefinition(std::size_t& at);
  bool ReadTask(const MpxRecord& record, MpxOutlineState& outline);
  void ReadAssignment(const MpxRecord& record, int task, AssignmentBatch& assignments);
  int ReadBaseCalendar(std::size_t& at);
  void ReadCalendarHours(const MpxRecord& record, int calendar);
  void ReadCalendarExceptions(std::size_t& at, int calendar, std::string_view number);
  void ReadResource(const MpxRecord& record, const std::vector<int>& positions, int& last);
  void ReadResourceCalendar(std::size_t& at, int resource);
  double ConvertRate(std::string_view text) const;

  CImport& run_;
  std::filesystem::path path_;
  std::string bytes_;
  std::vector<std::string> lines_;
  std::vector<MpxRecord> records_;
  std::string taskRefusal_;
  char separator_ = ',';
  bool writtenByMicrosoftProject_ = false;
  // The file's last byte is no line feed: it ends inside its last record.
  bool endsInsideRecord_ = false;

  int subUnitsPerDay_ = 1;
  int defaultDurationUnit_ = 2;
  int hoursPerWeek_ = 40;
  bool dayFirst_ = true;
  int timeFormat_ = 1;
  int defaultStartHour_ = 8;
  char dateSeparator_ = '/';
  std::string afternoonMarker_ = "pm";
  std::string projectCalendarName_;
  bool projectStartGiven_ = false;
  bool dataDateGiven_ = false;
  // The earliest task start read (plan time); 0 none.
  int earliestTaskStart_ = 0;

  std::vector<int> taskPositions_;
  // File task ID (upper-cased) -> plan task index, one map for both passes.
  std::unordered_map<std::string, int> taskOfFileId_;
  // Plan task ID -> plan task index, for the tasks this import made.
  std::unordered_map<std::string, int> taskOfPlanId_;
  // File resource ID (upper-cased) -> plan resource index.
  std::unordered_map<std::string, int> resourceOfFileId_;
  // Calendars the file's records 20 defined.
  std::unordered_set<int> fileCalendars_;
  // File task IDs whose five-character form another task of the file shares.
  std::unordered_map<std::string, bool> padding_;
  // Tasks with a predecessor list: plan task index and record index.
  std::vector<std::pair<int, int>> predecessorLists_;
};

}  // namespace quel
