// The activities, their log notes and their WBS codes.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/olderplanner/mallor_import_steps.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_user_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

// Reads fixed-length records from the working file into the plan: ReadActivities appends a task
// per accepted record, and ReadLog and ReadWbs add notes and WBS codes to those tasks. The last
// two find their task by ID, so the activities must be read first. Within an activity, the early
// code, the late code and the activity type are applied in that order, each step building on the
// dates and constraint left by the one before. A working file that does not open counts as nothing
// to read.
constexpr int kMallorTextField = 1;
constexpr int kMallorStartDateField = 2;
constexpr int kMallorFinishDateField = 3;
constexpr int kMallorActualCode = 99;

// Indexed by the record's activity type, so the order is fixed: 3, 4 and 5 must stay the two
// milestones and the hammock that ApplyActivityType handles under the same numbers.
constexpr std::string_view kMallorActivityTypes[] = {"Task",       "Independent", "Meeting", "Start Milestone",
                                                     "Finish Milestone", "Hammock", "WBS",   "Topic",
                                                     "Start Flag", "Finish Flag"};

std::string_view MallorActivityTypeName(int type) {
  if (type < 0 || type >= static_cast<int>(std::size(kMallorActivityTypes))) return "unknown";
  return kMallorActivityTypes[type];
}

void Constrain(CTask& task, int type, int date) {
  task.ConstraintType = type;
  task.ConstraintDate = date;
}

// The early date's code: a constraint, an actual start or a nudge date.
// Only the two "must" codes replace a constraint already set.
void ApplyEarlyCode(CTask& task, int code, int early) {
  // The constraint may already be set by the record's flags: a task marked as late as possible
  // keeps that against codes 1, 3 and 6.
  const bool free = task.ConstraintType == kConstraintNone;
  switch (code) {
    case 0: break;
    case 1:
      if (free) Constrain(task, kConstraintStartOnOrAfter, early);
      break;
    case 3:
      // A date of 0 means none; a finish constraint is not set on it.
      if (free && early != 0) Constrain(task, kConstraintFinishOnOrAfter, early);
      break;
    case 6:
      if (free) Constrain(task, kConstraintStartOn, early);
      break;
    case 10: Constrain(task, kConstraintMustStartOn, early); break;
    case 11:
      if (early != 0) Constrain(task, kConstraintMustFinishOn, early);
      break;
    case kMallorActualCode: task.ActualStart = early; break;
    // Any code not listed, 5 for example, only moves the nudge date and sets no constraint.
    default: task.NudgeDate = early; break;
  }
}

// Runs after ApplyEarlyCode, so a constraint from the early date wins: early code 1 with late code
// 2 keeps start on or after.
void ApplyLateCode(CTask& task, int code, int late) {
  const bool free = task.ConstraintType == kConstraintNone;
  if (code == 2 && free) {
    Constrain(task, kConstraintStartOnOrBefore, late);
  } else if (code == 4 && free) {
    Constrain(task, kConstraintFinishOnOrBefore, late);
  } else if (code == kMallorActualCode) {
    // An actual finish needs a start. If the early code gave none, it is counted back: a finish of
    // 500 with an original duration of 200 starts at 300. OriginalDuration must therefore be set
    // before this call.
    if (task.ActualStart == 0) task.ActualStart = late - task.OriginalDuration;
    task.ActualFinish = late;
  }
}

// Type or status can each make a milestone, but type 0 ends the matter whatever the status. The
// start milestone is tested first, so type 4 with status '1' becomes a start milestone. The actual
// dates must be final by now, as they are made equal here.
void ApplyActivityType(CTask& task, int type, char status) {
  if (type == 0 || status == 'O') return;
  if (type == 3 || status == '1') {
    task.RemainingDuration = 0;
    task.TaskType = kTaskStartMilestone;
    task.ActualFinish = task.ActualStart;
  } else if (type == 4 || status == '2') {
    task.RemainingDuration = 0;
    task.TaskType = kTaskFinishMilestone;
    // An unfinished milestone keeps its 0, which would otherwise become 1 and look like an actual
    // date. A finish of 479 moves both dates to 480.
    if (task.ActualFinish != 0) {
      task.ActualFinish += 1;
      task.ActualStart = task.ActualFinish;
    }
  } else if (type == 5) {
    task.RemainingDuration = 0;
    task.TaskType = kTaskHammock;
  }
}

// Leaves '0' to '3', '5' and '6' as the expected values.
bool IsSuspectStatus(char status) { return status == '4' || status < '0' || status > '6'; }

}  // namespace

bool MallorImport::ReadActivities() {
  MallorWorkingFile file(working_);
  // Returning true lets the import go on without activities; false is kept for a task the plan
  // refuses.
  if (!file.IsOpen()) return true;
  XerUserField earlyStart(LoadResString(kStrImportedEarlyStart), kMallorStartDateField);
  XerUserField lateStart(LoadResString(kStrImportedLateStart), kMallorStartDateField);
  XerUserField earlyFinish(LoadResString(kStrImportedEarlyFinish), kMallorFinishDateField);
  XerUserField lateFinish(LoadResString(kStrImportedLateFinish), kMallorFinishDateField);
  XerUserField typeField(LoadResString(kStrMallorTaskTypeField), kMallorTextField);
  const Profile* profile = run_.Context().GetProfile();
  const bool askSuspects = profile != nullptr && profile->GetProfileInt("Options", "Debug", 0) != 0;
  // The number of missing activities limits how many suspect records may be dropped. Once it is
  // used up, or when nothing is missing, a record is taken whatever its status.
  std::int64_t suspectsLeft = missingActivities_;
  std::vector<std::uint8_t> bytes;
  int number = 0;
  while (file.ReadFixed(kMallorActLength, bytes)) {
    // Counts skipped records too, so the number in the question is the record's position in the
    // file.
    ++number;
    const MallorRecord record(bytes);
    const char status = static_cast<char>(record.Byte(58));
    // A damaged file's lost records may leave unreadable ones behind.
    if (suspectsLeft > 0 && IsSuspectStatus(status)) {
      // Used up even if the user then decides to keep the record.
      --suspectsLeft;
      bool skip = true;
      if (askSuspects) {
        PromptRequest request;
        request.text = Format(LoadResString(kStrMallorSuspectRecord), number,
                              std::string(bytes.begin(), bytes.end()));
        request.buttons = PromptButtons::YesNo;
        request.icon = PromptIcon::Question;
        skip = run_.Context().Prompt().Ask(request).result == PromptResult::Yes;
      }
      if (skip) continue;
    }
    CTask task = plan_.GetRecords().GetDefaultTask();
    task.ID = ActivityId(record, 0);
    const int calendar = PlanCalendarOf(record.Byte(14));
    // A calendar the plan does not have leaves the default task's calendar in place.
    if (calendar >= 0 && calendar < plan_.GetCalendars().GetCalendarCount()) task.Calendar = calendar;
    const std::int32_t flags = record.Int32(16);
    if (flags == 1) task.AlwaysCritical = true;
    if (flags == 2) task.ConstraintType = kConstraintAsLateAsPossible;
    // Negative durations are raised to 0.
    task.OriginalDuration = std::max(0, Duration(record.Int16(20)));
    task.RemainingDuration = std::max(0, Duration(record.Int16(22)));
    task.CalculatedDuration = task.RemainingDuration;
    // Stored in tenths of a percent: 455 becomes 45.5.
    task.EnteredPercentComplete = record.Int32(28) / 10.0;
    int importedEarlyStart = MallorDateToPlan(record.Int32(32), false);
    int importedLateStart = MallorDateToPlan(record.Int32(36), false);
    int importedEarlyFinish = MallorDateToPlan(record.Int32(48), false);
    int importedLateFinish = MallorDateToPlan(record.Int32(52), false);
    const int early = MallorDateToPlan(record.Int32(40), false);
    const int late = MallorFinishToPlan(record.Int32(44));
    const int earlyCode = record.Int16(24);
    const int lateCode = record.Int16(26);
    ApplyEarlyCode(task, earlyCode, early);
    // With an actual start the record's own computed dates give way, and both imported start
    // fields show the actual one. The finish fields do the same below.
    if (earlyCode == kMallorActualCode) importedEarlyStart = importedLateStart = early;
    ApplyLateCode(task, lateCode, late);
    if (lateCode == kMallorActualCode) importedEarlyFinish = importedLateFinish = late;
    const int activityType = record.Byte(68);
    ApplyActivityType(task, activityType, status);
    task.Description = record.Trimmed(136, 48);
    // The raw codes stay as the planner wrote them: their positions matter.
    std::string codes;
    // At most 64 bytes, ending at the first zero byte; blanks are kept.
    for (std::size_t i = 72; i < 136 && record.Byte(i) != 0; ++i) codes.push_back(static_cast<char>(record.Byte(i)));
    task.Comment = codes;
    if (!plan_.AppendTask(task, true)) return false;
    // The user fields are set on the plan's own task, since the local one has already been
    // appended.
    CTask& stored = *plan_.GetTask(plan_.GetTaskCount() - 1);
    earlyStart.SetInt(plan_, stored, importedEarlyStart);
    lateStart.SetInt(plan_, stored, importedLateStart);
    earlyFinish.SetInt(plan_, stored, importedEarlyFinish);
    lateFinish.SetInt(plan_, stored, importedLateFinish);
    typeField.SetText(plan_, stored, MallorActivityTypeName(activityType), false);
  }
  return true;
}

void MallorImport::ReadLog() {
  MallorWorkingFile file(working_);
  if (!file.IsOpen()) return;
  struct LogLine {
    int line;
    int task;
    std::string text;
  };
  std::vector<LogLine> lines;
  std::vector<std::uint8_t> bytes;
  while (file.ReadFixed(kMallorLogLength, bytes)) {
    const MallorRecord record(bytes);
    int task = 0;
    // Log lines of an ID that is not in the plan are dropped.
    if (!run_.FindTaskIndex(record.Trimmed(0, kMallorIdLength), task)) continue;
    lines.push_back({record.Int16(12), task, record.Trimmed(16, 48)});
  }
  // Lines in number order, a number's lines in file order.
  std::stable_sort(lines.begin(), lines.end(), [](const LogLine& a, const LogLine& b) { return a.line < b.line; });
  for (const LogLine& line : lines) {
    if (line.line < 1) continue;
    plan_.GetTask(line.task)->Notes1 += Format("%.2d: %s\r\n", line.line, line.text);
  }
}

void MallorImport::ReadWbs() {
  MallorWorkingFile file(working_);
  if (!file.IsOpen()) return;
  std::vector<std::uint8_t> bytes;
  while (file.ReadFixed(kMallorWbsLength, bytes)) {
    const MallorRecord record(bytes);
    // Other record kinds share this file and length, and are passed over.
    if (record.Byte(60) != 'W') continue;
    int task = 0;
    if (!run_.FindTaskIndex(ActivityId(record, 0), task)) continue;
    // Assigned, not appended: if a task has several such records, the last one counts.
    plan_.GetTask(task)->WBS = ApplyWbsMask(record.Trimmed(12, 48, false), wbsMask_);
  }
}

}  // namespace quel
