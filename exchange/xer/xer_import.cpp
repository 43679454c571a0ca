/*
 * Gives the table readers one shared working state for an import: it turns date texts and hour
 * counts into the plan's units, finds tasks and resources by their file numbers, names links into
 * other projects and passes messages to the run. Results depend on the plan as it stands at the
 * call, so the caches are tied to it: read dates are dropped between readers, and the task index
 * catches up with appended tasks at each lookup. Task user-field values wait in one batch until
 * the driver or the destructor commits them.
 */
#include "exchange/xer/xer_import.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/fields/user_field_values.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_dates.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/widgets/progress_window.h"

namespace quel {
namespace {

// Compared with the plan's sub-units per day; a plan with any other count than these two is
// handled as a day plan.
constexpr int kHourPlan = 24;
constexpr int kQuarterHourPlan = 96;
constexpr int kNumberStyle = 3;
// Added to an hour count before rounding, so that a half stored a hair too low still rounds up:
// 2.4999999999 in an hour plan gives 3, not 2.
constexpr double kRoundingNudge = 0.000000001;
constexpr int kFirstMessageDecimals = 2;
constexpr int kLastMessageDecimals = 9;

}  // namespace

// The sinks capture this, so the object has to stay at one address while tables_ can call them;
// the deleted copy operations see to that.
XerImport::XerImport(CImport& run, std::filesystem::path path) : run_(run), tables_(std::move(path)) {
  tables_.SetShortRecordSink([this](std::string_view table, int line) {
    run_.AddWarning(Format(LoadResString(kStrShortRecord), line, table));
  });
  tables_.SetLongRecordSink([this](std::string_view table, int line) {
    run_.AddWarning(Format(LoadResString(kStrLongRecord), line, table));
  });
  tables_.SetUnmarkedLineSink([this](std::string_view table, int line) {
    run_.PassOver(kStrPassedUnmarkedLine, Format("%s line %d", table, line));
  });
}

// Committing still needs the plan, so the run and its document must outlive this object.
XerImport::~XerImport() { CommitHeldTaskValues(); }

// Needs a run with a document; ImportXER returns before making this object when there is none.
CBrenmoDoc& XerImport::Plan() const { return *run_.GetDocument(); }

TaskUserFieldBatch& XerImport::HeldTaskValues() {
  // The reference handed out ends with the next CommitHeldTaskValues; a reader must not keep it
  // past that.
  if (heldTaskValues_ == nullptr) heldTaskValues_ = std::make_unique<TaskUserFieldBatch>(Plan());
  return *heldTaskValues_;
}

void XerImport::CommitHeldTaskValues() {
  if (heldTaskValues_ == nullptr) return;
  // Taken out first: the batch commits as it ends.
  std::unique_ptr<TaskUserFieldBatch> held = std::move(heldTaskValues_);
  held->Commit();
}

int XerImport::ParseXERDate(std::string_view text, int start) {
  if (text.empty()) return 0;
  // Only the senses 0 and 1 have a slot; any other start value is parsed anew at each call.
  ReadDate* const last = start == 0 || start == 1 ? &readDates_[static_cast<std::size_t>(start)] : nullptr;
  if (last != nullptr && last->held && last->text == text) return last->value;
  const std::optional<int> value = XerDateTextToPlanTime(Plan(), text, start);
  // A bad text is not remembered, so each row holding it gets a warning with its own line number.
  if (!value) {
    run_.AddWarning(Format(LoadResString(kStrBadDate), tables_.GetCurrentLine(), tables_.GetCurrentTable(), text));
    return 0;
  }
  if (last != nullptr) {
    last->text.assign(text);
    last->value = *value;
    last->held = true;
  }
  return *value;
}

void XerImport::ForgetReadDates() {
  // Without this, a text read before the axis changed would still return its old plan time.
  for (ReadDate& date : readDates_) date.held = false;
}

int XerImport::HoursToPlanUnits(double hours) const {
  const double x = hours + kRoundingNudge;
  const int unitsPerDay = Plan().GetSubUnitsPerDay();
  double units = 0.0;
  if (unitsPerDay == kHourPlan)
    units = std::floor(x + 0.5);
  else if (unitsPerDay == kQuarterHourPlan)
    units = std::floor(4.0 * x + 0.5);
  else
    units = std::floor(x / Plan().GetDates().Settings().m_dHoursPerDay + 0.5);
  // Converting NaN, an infinity or a value beyond int's range to int is undefined, hence this test
  // and the clamp below.
  if (!std::isfinite(units)) return 0;
  return static_cast<int>(std::clamp(units, -2147483647.0, 2147483647.0));
}

double XerImport::PlanUnitsToHours(int units) const {
  const int unitsPerDay = Plan().GetSubUnitsPerDay();
  if (unitsPerDay == kHourPlan) return units;
  if (unitsPerDay == kQuarterHourPlan) return units / 4.0;
  return units * Plan().GetDates().Settings().m_dHoursPerDay;
}

std::string XerImport::FormatHoursForMessage(double hours, int decimals) const {
  if (Plan().GetSubUnitsPerDay() != kHourPlan && Plan().GetSubUnitsPerDay() != kQuarterHourPlan)
    return Format(LoadResString(kStrDays),
                  Plan().FormatNumber(hours / Plan().GetDates().Settings().m_dHoursPerDay, kNumberStyle, decimals));
  return Format(LoadResString(kStrHours), Plan().FormatNumber(hours, kNumberStyle, decimals));
}

std::pair<std::string, std::string> XerImport::FormatDifferingHours(double read, double kept) const {
  std::pair<std::string, std::string> texts;
  for (int decimals = kFirstMessageDecimals; decimals <= kLastMessageDecimals; ++decimals) {
    texts = {FormatHoursForMessage(read, decimals), FormatHoursForMessage(kept, decimals)};
    if (texts.first != texts.second) break;
  }
  return texts;
}

void XerImport::TaskOfExternalId::Clear() {
  numbers.clear();
  tasks.clear();
  held = 0;
}

// Needs a table with a power-of-two size and at least one free slot, or the probe for an absent
// number would not end; Add keeps both true.
std::size_t XerImport::TaskOfExternalId::SlotOf(int number) const {
  const std::size_t mask = tasks.size() - 1;
  // Numbers run in steps: every bit of one is spread over the slot's.
  std::uint64_t mixed = static_cast<std::uint32_t>(number) * 0x9E3779B97F4A7C15ull;
  // The mask takes low bits only, and a product's low bits come from the number's low bits alone:
  // in 64 slots all multiples of 64 would start at slot 0 without this fold.
  mixed ^= mixed >> 29;
  std::size_t slot = static_cast<std::size_t>(mixed) & mask;
  while (tasks[slot] >= 0 && numbers[slot] != number) slot = (slot + 1) & mask;
  return slot;
}

void XerImport::TaskOfExternalId::Add(int number, int task) {
  // At most half the slots in use.
  constexpr std::size_t kFirstSlots = 64;
  // 64 slots take 32 numbers; the 33rd makes 66 > 64 and doubles them to 128. The empty table
  // starts here too, as 2 > 0.
  if ((held + 1) * 2 > tasks.size()) {
    std::vector<int> oldNumbers = std::move(numbers);
    std::vector<int> oldTasks = std::move(tasks);
    const std::size_t slots = std::max(kFirstSlots, oldTasks.size() * 2);
    numbers.assign(slots, 0);
    // The new size must be set before SlotOf runs, which takes its mask from it; every entry is
    // then placed again because its slot depends on that mask.
    tasks.assign(slots, -1);
    for (std::size_t i = 0; i < oldTasks.size(); ++i) {
      if (oldTasks[i] < 0) continue;
      const std::size_t slot = SlotOf(oldNumbers[i]);
      numbers[slot] = oldNumbers[i];
      tasks[slot] = oldTasks[i];
    }
  }
  const std::size_t slot = SlotOf(number);
  if (tasks[slot] >= 0) return;  // the first task of a number keeps it
  numbers[slot] = number;
  tasks[slot] = task;
  ++held;
}

int XerImport::TaskOfExternalId::Find(int number) const {
  if (tasks.empty()) return -1;
  // For an absent number SlotOf ends on a free slot, whose -1 is the answer.
  return tasks[SlotOf(number)];
}

int XerImport::FindTaskByExternalId(int n) {
  // The record table's own accessors, which the compiler sees through: a
  // reader asks once or twice per row.
  const PlanRecords& records = Plan().GetRecords();
  const int count = records.GetTaskCount();
  if (count < indexedTasks_) {
    // Tasks went away: the indexes behind them moved.
    taskOfExternalId_.Clear();
    // Makes the loop below index all remaining tasks again.
    indexedTasks_ = 0;
  }
  for (; indexedTasks_ < count; ++indexedTasks_)
    taskOfExternalId_.Add(records.GetTask(indexedTasks_)->ExternalUnique, indexedTasks_);
  const int found = taskOfExternalId_.Find(n);
  if (found < 0) return -1;
  // A number changed after it was indexed is looked for the slow way.
  if (records.GetTask(found)->ExternalUnique == n) return found;
  for (int i = 0; i < count; ++i)
    if (records.GetTask(i)->ExternalUnique == n) return i;
  return -1;
}

void XerImport::SetResourceXerId(int resource, int n, bool role) {
  (role ? roleOfXerId_ : resourceOfXerId_).try_emplace(n, resource);
}

int XerImport::FindResourceByXERId(int n) {
  // A miss here is not reported yet, since the number may still be a role's; only the role lookup
  // reports.
  const auto found = resourceOfXerId_.find(n);
  if (found != resourceOfXerId_.end() && found->second < Plan().GetRecords().GetResourceCount()) return found->second;
  return FindRoleByXERId(n);
}

int XerImport::FindRoleByXERId(int n) { return FindInXerIdTable(roleOfXerId_, n); }

int XerImport::FindResourceOnlyByXERId(int n) { return FindInXerIdTable(resourceOfXerId_, n); }

int XerImport::FindInXerIdTable(const std::unordered_map<int, int>& table, int n) {
  const auto found = table.find(n);
  // An index past the plan's present resource count is treated as not found.
  if (found != table.end() && found->second < Plan().GetRecords().GetResourceCount()) return found->second;
  if (n != kXerMissingNumber) ReportProgress(LoadResString(kStrImportResourceNotFound));
  return -1;
}

std::string XerImport::GetTaskIDText(int task) const {
  const CTask* record = task >= 0 && task < Plan().GetTaskCount() ? Plan().GetTask(task) : nullptr;
  return record == nullptr ? std::string() : record->ID;
}

// With code "A100" known for the task, project "P1", type "PR_SS" and lag 8 give "P1-A100[SS;8]".
// An unknown task leaves the code empty: "P1-".
std::string XerImport::ExternalLinkName(std::string_view project, int taskId, std::string_view linkType, int lag) const {
  const auto found = foreignTaskCodes_.find(Format("%s-%d", project, taskId));
  const std::string name = Format("%s-%s", project, found == foreignTaskCodes_.end() ? std::string() : found->second);
  const std::string type = MakeUpper(linkType.size() > 2 ? linkType.substr(linkType.size() - 2) : linkType);
  if (type == "FS" && lag == 0) return name;
  if (type == "FS" && lag > 0) return Format("%s[%d]", name, lag);
  if (lag == 0) return Format("%s[%s]", name, type);
  // Also reached by finish-to-start links with a negative lag.
  return Format("%s[%s;%d]", name, type, lag);
}

int XerImport::ReportProgress(std::string_view text, std::string_view argument) {
  const int step = run_.GetProgressStep();
  // The step advances before the report, which still shows the old one.
  run_.SetProgressStep(step + 1);
  return run_.ReportProgress(run_.GetProgressWindow(), step, std::string(text), std::string(argument));
}

int XerImport::ReportWarning(std::string_view text, std::string_view argument) {
  return run_.ReportProgress(run_.GetProgressWindow(), kProgressLeaveBar, std::string(text), std::string(argument));
}

void XerImport::NoteProgress(std::string_view /*message*/, std::string_view /*detail*/) {
  run_.SetProgressStep(run_.GetProgressStep() + 2);
}

}  // namespace quel
