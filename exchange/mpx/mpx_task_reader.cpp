// Tasks (records 60/61 and 70) with their outline, notes (71) and
// resource assignments (75).
#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/shape_style.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/mpx/mpx_import.h"
#include "exchange/mpx/mpx_task_pass.h"
#include "exchange/mpx/mpx_text.h"
#include "exchange/string_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/assignment_batch.h"
#include "model/resources/plan_resources.h"

namespace quel {
namespace {

constexpr std::size_t kTaskIdLength = 32;
constexpr std::size_t kPaddedIdLength = 5;
constexpr std::size_t kResourceIdLength = 16;
// A record ends at its line feed, so a break inside a note is written as this character; ReadTasks
// turns it back.
constexpr char kNotesLineBreak = '\x7f';

// Both texts have to stay in capitals, because ReadTask puts the field in capitals and compares it
// whole.
struct ConstraintKeyword {
  std::string_view english;
  std::string_view french;
  int kind;
};
constexpr std::array<ConstraintKeyword, 7> kConstraints{{
    {"AS LATE AS POSSIBLE", "LE PLUS TARD POSSIBLE", kConstraintAsLateAsPossible},
    {"FINISH NO EARLIER THAN", "FIN AU PLUS TÔT LE", kConstraintFinishOnOrAfter},
    {"FINISH NO LATER THAN", "FIN AU PLUS TARD LE", kConstraintFinishOnOrBefore},
    {"MUST FINISH ON", "DOIT FINIR LE", kConstraintMustFinishOn},
    {"MUST START ON", "DOIT COMMENCER LE", kConstraintMustStartOn},
    {"START NO EARLIER THAN", "DÉBUT AU PLUS TÔT LE", kConstraintStartOnOrAfter},
    {"START NO LATER THAN", "DÉBUT AU PLUS TARD LE", kConstraintStartOnOrBefore},
}};

constexpr int kUserText = 1;
constexpr int kUserStart = 2;
constexpr int kUserFinish = 3;
constexpr int kUserNumber = 6;

// The loops add i to the first position of a group, so the five positions of each group have to
// stay adjacent and in order. A field moved in the position table would fill the wrong user field
// without any warning.
std::vector<MspUserField> MakeMspUserFields() {
  std::vector<MspUserField> fields;
  for (int i = 0; i < 5; ++i) fields.push_back({Format("MSP Start %d", i + 1), kUserStart, kMpxTaskStart1 + i});
  for (int i = 0; i < 5; ++i) fields.push_back({Format("MSP Finish %d", i + 1), kUserFinish, kMpxTaskFinish1 + i});
  for (int i = 0; i < 5; ++i) fields.push_back({Format("MSP Number %d", i + 1), kUserNumber, kMpxTaskNumber1 + i});
  for (int i = 0; i < 5; ++i) fields.push_back({Format("MSP Text %d", i + 1), kUserText, kMpxTaskText1 + i});
  fields.push_back({"MSP Start", kUserStart, kMpxTaskStart});
  fields.push_back({"MSP Finish", kUserFinish, kMpxTaskFinish});
  fields.push_back({"MSP Early Start", kUserStart, kMpxTaskEarlyStart});
  fields.push_back({"MSP Early Finish", kUserFinish, kMpxTaskEarlyFinish});
  fields.push_back({"MSP Late Start", kUserStart, kMpxTaskLateStart});
  fields.push_back({"MSP Late Finish", kUserFinish, kMpxTaskLateFinish});
  return fields;
}

int LeadingInteger(std::string_view text) { return ParseIntPrefix(text); }

// The one form in which task IDs of the file are compared: trimmed, in capitals, at most 32
// characters. The maps keyed by file ID are filled and searched with it, so " a1" and "A1" are the
// same task.
std::string FileTaskKey(std::string_view id) {
  std::string key = MakeUpper(Trim(id));
  if (key.size() > kTaskIdLength) key.resize(kTaskIdLength);
  return key;
}

}  // namespace

// Keeps the last five characters after filling with zeros: "12" becomes "0000012" and then
// "00012", while "1234567" is cut to "34567". Different keys can therefore meet in one padded ID,
// which ReadTasks looks for before it reads a task.
std::string CMPXImport::PaddedTaskId(std::string_view fileId) {
  // Zeros enough for any key, a blank one too.
  const std::string padded = std::string(kPaddedIdLength, '0') + FileTaskKey(fileId);
  return padded.substr(padded.size() - kPaddedIdLength);
}

// The exact key of the file goes first, since the padded form can be shared. The second search
// finds an ID written with other zeros: "007" is not the key "7", but both pad to "00007". Returns
// -1 when neither map has it.
int CMPXImport::FindImportedTask(std::string_view fileId) const {
  const auto found = taskOfFileId_.find(FileTaskKey(fileId));
  if (found != taskOfFileId_.end()) return found->second;
  const auto padded = taskOfPlanId_.find(PaddedTaskId(fileId));
  return padded != taskOfPlanId_.end() ? padded->second : -1;
}

// A definition by number (61) anywhere in the file wins over one by name (60), even if the 60
// comes first. On success "at" is the index of the definition, and the task records are read from
// the one after it.
bool CMPXImport::FindTaskDefinition(std::size_t& at) {
  std::string_view list = kMpxTaskFieldNumbers;
  at = 0;
  while (at < records_.size() && records_[at].Number() != "61") ++at;
  if (at == records_.size()) {
    list = kMpxTaskFieldNames;
    at = 0;
    while (at < records_.size() && records_[at].Number() != "60") ++at;
    if (at == records_.size()) return false;
  }
  taskPositions_ = MapFieldPositions(records_[at].fields, list);
  return true;
}

// Goes over the records twice: first to learn which IDs collide when cut, then to read tasks,
// notes and assignments in file order, as notes and assignments go to the last task appended.
// Returns false only when ReadTask does; a file without a task table is no failure.
bool CMPXImport::ReadTasks() {
  CBrenmoDoc& plan = Plan();
  std::size_t at = 0;
  if (!FindTaskDefinition(at)) {
    // Without a definition each position is -1, which FieldAt answers with an empty text. The size
    // relies on kMpxTaskFinish being the last position.
    taskPositions_.assign(kMpxTaskFinish + 1, -1);
    bool anyTask = false;
    for (const MpxRecord& record : records_) anyTask = anyTask || record.Number() == "70";
    if (anyTask) WarnFile(LoadResString(kStrNoTaskTable));
    return true;
  }
  const std::size_t first = at + 1;

  // IDs cut to their last five characters stay cut only where no other
  // task of the file is cut to the same text.
  std::unordered_map<std::string, std::vector<std::string>> fileIdsOfPadded;
  int taskRecords = 0;
  for (std::size_t r = first; r < records_.size(); ++r) {
    if (records_[r].Number() != "70") continue;
    ++taskRecords;
    const std::string key = FileTaskKey(FieldAt(records_[r].fields, taskPositions_[kMpxTaskId]));
    // ReadTask passes over these IDs as well, so they must not count as a collision.
    if (key.empty() || key == "0") continue;
    std::vector<std::string>& ids = fileIdsOfPadded[PaddedTaskId(key)];
    // The same ID twice is a duplicate for ReadTask to report, not a collision. "100001" and
    // "200001" do collide: both pad to "00001", so both are kept in full.
    if (std::find(ids.begin(), ids.end(), key) == ids.end()) ids.push_back(key);
  }
  // Holds the keys whose cut form is ambiguous. ReadTask asks only whether a key is present.
  padding_.clear();
  for (const auto& [padded, ids] : fileIdsOfPadded)
    if (ids.size() > 1)
      for (const std::string& id : ids) padding_.emplace(id, false);

  const int calendar = plan.FindCalendar(projectCalendarName_);
  MpxOutlineState outline;
  // A project calendar the plan does not know falls back to calendar 0.
  outline.projectCalendar = calendar < 0 ? 0 : calendar;
  outline.planHadTasks = plan.GetTaskCount() > 0;
  // Only the size matters to ReadTask, which takes size - 1 as the deepest level: 3 task records
  // give 5 entries and level 4.
  outline.parents.assign(static_cast<std::size_t>(taskRecords) + 2, 0);
  outline.userFields = MakeMspUserFields();
  int count = 0;
  // Placed in one pass: one at a time, each record moves every later block.
  AssignmentBatch assignments(plan.GetRecords(), plan.GetPlanResources());
  for (std::size_t r = first; r < records_.size(); ++r) {
    const MpxRecord& record = records_[r];
    const std::string& number = record.Number();
    if (number == "70") {
      if (!ReadTask(record, outline)) return false;
      ShowStatusCount(kStrAddingTask, count++);
    } else if (number == "71") {
      if (outline.lastTask < 0) {
        Warn(record.line, Format(LoadResString(kStrOrphanRecord), "71", "70"));
        continue;
      }
      // Goes by way of a plain line feed, so that the second replacement makes each break a
      // carriage return and line feed.
      std::string notes = ReplaceAll(FieldAt(record.fields, 1), std::string(1, kNotesLineBreak), "\n");
      plan.GetTask(outline.lastTask)->Notes1 = ReplaceAll(notes, "\n", "\r\n");
    } else if (number == "75") {
      if (outline.lastTask < 0) {
        Warn(record.line, Format(LoadResString(kStrOrphanRecord), "75", "70"));
        continue;
      }
      ReadAssignment(record, outline.lastTask, assignments);
    }
  }
  // Comes after the loop, when the last assignment has been collected. A refused task returns
  // before this point.
  assignments.Commit();
  // Summaries carry no duration of their own, so no duration risk either.
  for (const MpxDurationTriple& triple : outline.risks)
    if (plan.GetTask(triple.task)->TaskType == kTaskNormal)
      plan.SetTaskDurationRisk(triple.minimum, triple.mostLikely, triple.maximum, triple.task, false);
  return true;
}

// Builds the task from the plan's default, appends it, then hangs it into the outline. A record
// that is skipped with or without a warning returns true, so the pass goes on; false means the
// plan refused the task and ends it.
bool CMPXImport::ReadTask(const MpxRecord& record, MpxOutlineState& outline) {
  CBrenmoDoc& plan = Plan();
  // A column the file does not define has position -1 and reads as empty text, so the code below
  // needs no check for missing columns.
  const auto field = [&](int position) -> const std::string& {
    return FieldAt(record.fields, position < static_cast<int>(taskPositions_.size()) ? taskPositions_[static_cast<std::size_t>(position)] : -1);
  };
  const std::string key = FileTaskKey(field(kMpxTaskId));
  if (key.empty()) {
    Warn(record.line, LoadResString(kStrMpxTaskWithoutId));
    return true;
  }
  if (key == "0") return true;
  if (taskOfFileId_.contains(key)) {
    Warn(record.line, Format(LoadResString(kStrDuplicateTask), key));
    return true;
  }
  std::string id = PaddedTaskId(key);
  // Tells the user that the ID stays uncut, then uses the whole key as the plan's ID.
  if (padding_.contains(key)) {
    Warn(record.line, Format(LoadResString(kStrCutIdCollides), key, id, key));
    id = key;
  }
  int existing = -1;
  // The map covers the tasks made by this import; the plan itself is searched only if it had tasks
  // before.
  if (taskOfPlanId_.contains(id) || (outline.planHadTasks && plan.GetRecords().LookupTaskIndex(id, existing))) {
    Warn(record.line, Format(LoadResString(kStrDuplicateTask), id));
    return true;
  }

  CTask task = plan.GetRecords().GetDefaultTask();
  task.ID = id;
  task.Description = field(kMpxTaskName);
  task.WBS = field(kMpxTaskWbs);
  task.ActualFinish = ReadDateField(field(kMpxTaskActualFinish), record.line);
  task.ActualStart = ReadDateField(field(kMpxTaskActualStart), record.line);
  if (task.TaskType == kTaskNormal) task.PercentCompleteDefinition = 0;
  // Held to 0 to 100, so that the share left over below cannot become negative: "250" counts as
  // 100.
  const int percent = std::clamp(LeadingInteger(field(kMpxTaskPercentComplete)), 0, 100);
  if (percent != 0) {
    task.PercentCompleteDefinition = 0;
    task.EnteredPercentComplete = percent;
  }
  const std::string& remainingText = field(kMpxTaskRemainingDuration);
  const std::string& durationText = remainingText.empty() ? field(kMpxTaskDuration) : remainingText;
  int remaining = ParseDuration(durationText);
  // A full duration is reduced by the work done only when the task has started, has not finished
  // and gives no remaining duration: 10 at 30 percent leaves 10 * 70 / 100 = 7. The product is
  // taken in long long because it can exceed an int.
  if (remainingText.empty() && task.ActualStart != 0 && task.ActualFinish == 0)
    remaining = static_cast<int>(static_cast<long long>(remaining) * (100 - percent) / 100);
  // A duration that is not zero in the file must not vanish by rounding: "0.2d" in a plan of days
  // rounds to 0 and becomes 1.
  if (remaining == 0 && ParseDoublePrefix(TrimLeft(durationText)) != 0.0) remaining = 1;
  if (task.ActualFinish != 0) {
    // Has to run before the remaining duration is cleared, as it counts back from the finish:
    // finish 20 with 5 left gives start 15.
    if (task.ActualStart == 0) task.ActualStart = task.ActualFinish - remaining;
    remaining = 0;
  }
  task.RemainingDuration = std::max(remaining, 0);
  // The start is parsed without a warning here, because the "MSP Start" user field reads the same
  // text below with ReadDateField and reports a bad date there. A date of 0 means none and must
  // not become the minimum.
  for (const int start : {ParseDateText(field(kMpxTaskStart)), task.ActualStart})
    if (start != 0 && (earliestTaskStart_ == 0 || start < earliestTaskStart_)) earliestTaskStart_ = start;
  task.TargetStart = ReadDateField(field(kMpxTaskBaselineStart), record.line);
  task.TargetFinish = ReadDateField(field(kMpxTaskBaselineFinish), record.line);
  task.Calendar = outline.projectCalendar;

  const int constraintDate = ReadDateField(field(kMpxTaskConstraintDate), record.line);
  // Both languages are tried, whatever the file is written in. A text that matches no entry leaves
  // the default task's constraint in place.
  const std::string keyword = MakeUpper(Trim(field(kMpxTaskConstraintType)));
  for (const ConstraintKeyword& constraint : kConstraints) {
    if (keyword != constraint.english && keyword != constraint.french) continue;
    // A dated constraint without its date would hold the task to nothing.
    if (constraint.kind == kConstraintAsLateAsPossible) {
      task.ConstraintType = constraint.kind;
    } else if (constraintDate != 0) {
      task.ConstraintType = constraint.kind;
      task.ConstraintDate = constraintDate;
    }
  }
  task.OriginalDuration = ParseDuration(field(kMpxTaskBaselineDuration));
  // Has to follow the duration and percent steps, whose results it overrides. The new task type
  // also keeps a milestone out of the duration risks below.
  if (ParseFlag(field(kMpxTaskMilestone))) {
    task.RemainingDuration = 0;
    task.OriginalDuration = 0;
    task.TaskType = kTaskStartMilestone;
    task.PercentComplete = 0.0;
    task.EnteredPercentComplete = 0.0;
    task.PercentCompleteDefinition = plan.GetRecords().GetDefaultTask().PercentCompleteDefinition;
  }
  // The task's own bar style: style 0 draws no bar.
  if (ParseFlag(field(kMpxTaskHideBar))) task.ShapeStyles[0].Value(ShapeStyle::kBarStyle) = 0;
  for (const MspUserField& user : outline.userFields) {
    const std::string& text = field(user.position);
    // The first task writes blank values too, so that each user field exists in the plan; later
    // tasks skip them.
    if (text.empty() && !outline.userFieldsMade.empty()) continue;
    std::string value = text;
    if (user.type == kUserStart || user.type == kUserFinish) {
      const int date = ReadDateField(text, record.line);
      // Dates are rewritten in the plan's own format; one that cannot be read becomes blank.
      value = date == 0 ? std::string() : plan.FormatDate(date, false);
    }
    plan.SetTaskUserFieldTextByName(task, user.name, user.type, value, false);
  }
  outline.userFieldsMade = "made";
  task.FirstLink = kStagedFirstLink;
  if (!plan.AppendTask(task, false)) {
    taskRefusal_ = Format(LoadResString(kStrTaskRefused), id);
    return false;
  }
  // The new task is the last one of the plan. The maps are filled only now, so a refused task is
  // never found by its ID.
  const int index = plan.GetTaskCount() - 1;
  taskOfFileId_.emplace(key, index);
  taskOfPlanId_.emplace(id, index);
  outline.lastTask = index;
  if (task.TaskType == kTaskNormal) {
    const int minimum = ParseDuration(field(kMpxTaskDuration1));
    const int mostLikely = ParseDuration(field(kMpxTaskDuration1 + 1));
    const int maximum = ParseDuration(field(kMpxTaskDuration1 + 2));
    // Three zeros mean that the file gives no estimate. The others wait in the list, since a later
    // child can still turn this task into a summary.
    if (minimum != 0 || mostLikely != 0 || maximum != 0) outline.risks.push_back({index, minimum, mostLikely, maximum});
  }
  // The record is kept as its index in records_, so the argument has to be an element of that
  // vector and not a copy.
  if (!field(kMpxTaskPredecessors).empty()) predecessorLists_.emplace_back(index, static_cast<int>(&record - records_.data()));

  if (taskPositions_[kMpxTaskOutlineLevel] < 0) return true;
  const int read = LeadingInteger(field(kMpxTaskOutlineLevel));
  // A written 0 shifts this task and all later ones by one: 0, 1, 2 become 1, 2, 3. A blank level
  // also parses as 0 but must not switch the offset on.
  if (read == 0 && !field(kMpxTaskOutlineLevel).empty()) outline.levelOffset = 1;
  const long long wanted = static_cast<long long>(read) + outline.levelOffset;
  const int deepest = static_cast<int>(outline.parents.size()) - 1;
  // The range reaches one step past both valid ends, so a bad level still fits an int and is still
  // noticed below. With a deepest level of 4, a 9 becomes 5 here, is reported and is kept as 4.
  int level = static_cast<int>(std::clamp<long long>(wanted, 0, deepest + 1LL));
  if (level < 1 || level > deepest) {
    const int kept = std::clamp(level, 1, deepest);
    Warn(record.line, Format(LoadResString(kStrOutlineLevel), field(kMpxTaskOutlineLevel), kept));
    level = kept;
  }
  // The parent is the nearest earlier task of a lower level, whatever
  // levels were skipped on the way down (1, 2, 1, 3 puts the last task under
  // the second task of level 1).
  while (!outline.open.empty() && outline.open.back().level >= level) outline.open.pop_back();
  const int parent = outline.open.empty() ? -1 : outline.open.back().task;
  outline.open.push_back({level, index});
  if (parent < 0 || parent >= index) return true;
  // The outline link takes four halves: two with the flag false and two with it true, in which the
  // tasks change places. Change them together.
  plan.AddImportedLinkHalf(parent, index, 0, kLinkChildEntry, false, 0.0);
  plan.AddImportedLinkHalf(index, parent, 0, kLinkParentEntry, false, 0.0);
  plan.AddImportedLinkHalf(index, parent, 0, kLinkChildEntry, true, 0.0);
  plan.AddImportedLinkHalf(parent, index, 0, kLinkParentEntry, true, 0.0);
  CTask* summary = plan.GetTask(parent);
  // Any task that gets a child becomes a summary, a milestone too. ReadTasks relies on this type
  // when it drops the risks of summaries.
  summary->TaskType = kTaskSummary;
  summary->RemainingDuration = 0;
  return true;
}

// Looks the resource up among those of the file first, then in the plan. An unknown one is
// reported and the record skipped, leaving the task as it is.
void CMPXImport::ReadAssignment(const MpxRecord& record, int task, AssignmentBatch& assignments) {
  CBrenmoDoc& plan = Plan();
  std::string id = MakeUpper(FieldAt(record.fields, 1));
  if (id.size() > kResourceIdLength) id.resize(kResourceIdLength);
  int resource = -1;
  const auto found = resourceOfFileId_.find(id);
  if (found != resourceOfFileId_.end())
    resource = found->second;
  else if (!plan.FindResourceIndexById(id, resource))
    resource = -1;
  if (resource < 0) {
    Warn(record.line, Format(LoadResString(kStrUnknownResource), FieldAt(record.fields, 1)));
    return;
  }
  CAssignment assignment;
  // Defaults go in first, so that the file's amount and the zeros below replace them.
  plan.NewAssignmentFromDefaults(assignment, resource);
  assignment.Amount = ParseNumber(FieldAt(record.fields, 2));
  assignment.Budget = 0.0;
  assignment.Remaining = 0.0;
  assignment.Earned = 0.0;
  assignment.Actual = 0.0;
  // Only hands the assignment to the batch; ReadTasks commits them together at the end.
  assignments.InsertAssignment(task, assignment, kAssignmentGroupResources);
}

}  // namespace quel
