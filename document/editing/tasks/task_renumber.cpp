/*
 * Turns a first ID and an increment into a run of new task IDs and writes them to the plan. OnOk
 * drives it: it collects the task indices from the view's rows, builds the whole ID list in
 * memory, and has CheckNewIds and FindKeptDuplicate look it over before the first record changes.
 * ids[i] belongs to tasks[i] throughout, so both vectors must keep the same order and length. A
 * refusal at any check therefore needs no rollback. The numbering state is read and written only
 * after the renames, and both states go into the undo step with them.
 */
#include "document/editing/tasks/task_renumber.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <unordered_set>
#include <utility>

#include "core/app/wait_cursor_scope.h"
#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "document/editing/undo/rename_tasks_undo.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

constexpr int kMostPaddingZeros = 10;
// The writer's refusal of an ID with a bracket, brace or comma.
constexpr int kInvalidIdCharactersError = 122;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The whole number at the start of the text; 0 for none.
long long LeadingNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  long long value = 0;
  // Text after the number is ignored, so "10 days" reads as 10. A number too large for long long
  // gives 0, which CheckIncrement then refuses like missing input.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

}  // namespace

// Scans back from the end, so digits further forward stay in the prefix: "A1B20" gives A1B, 20 and
// 2.
SplitTaskId SplitFirstTaskId(std::string_view id) {
  std::size_t digits = id.size();
  while (digits > 0 && IsDigit(id[digits - 1])) --digits;
  SplitTaskId split;
  split.prefix = std::string(id.substr(0, digits));
  const std::string_view number = id.substr(digits);
  split.width = static_cast<int>(number.size());
  // An absurdly long number is read as far as a whole number holds it.
  for (const char c : number) {
    // Tested before multiplying: a value of at most 2^53 still fits 64 bits after one more digit.
    // The width counts all the digits even when reading stops here.
    if (split.number > (1LL << 53)) break;
    split.number = split.number * 10 + (c - '0');
  }
  return split;
}

// With width 4, 95 after T becomes T0095, while 12000 becomes T12000: a number wider than the
// width is never cut.
std::string BuildTaskId(std::string_view prefix, long long number, int width) {
  const std::string digits = std::to_string(number);
  const int zeros = std::clamp(width - static_cast<int>(digits.size()), 0, kMostPaddingZeros);
  std::string id(prefix);
  id.append(static_cast<std::size_t>(zeros), '0');
  id += digits;
  return id;
}

TaskRenumber::TaskRenumber(CBrenmoDoc& plan, const ITaskListRows& rows, std::vector<int> selectedRows)
    : plan_(plan), rows_(rows), selectedRows_(std::move(selectedRows)) {}

std::string TaskRenumber::GetFirstId() const {
  const CTask* task = plan_.GetTask(rows_.GetVisibleTask(HasSelection() ? selectedRows_.front() : 0));
  return task != nullptr ? task->ID : std::string();
}

int TaskRenumber::GetIncrement() const { return plan_.Settings().defaultTask.IdIncrement; }

bool TaskRenumber::CheckIncrement(std::string_view text, bool showMessage) const {
  if (LeadingNumber(text) > 0) return true;
  if (showMessage) ShowDocumentMessage(plan_.Context(), LoadResString(kStrValueNotValid));
  return false;
}

int TaskRenumber::FindKeptDuplicate(const std::vector<int>& tasks, const std::vector<std::string>& ids) const {
  const int count = plan_.GetTaskCount();
  if (static_cast<int>(tasks.size()) >= count) return -1;
  std::vector<char> renamed(static_cast<std::size_t>(count), 0);
  for (const int task : tasks)
    if (task >= 0 && task < count) renamed[static_cast<std::size_t>(task)] = 1;
  // The set holds views into ids, so that vector must stay unchanged while the set is in use.
  const std::unordered_set<std::string_view> newIds(ids.begin(), ids.end());
  for (int task = 0; task < count; ++task) {
    if (renamed[static_cast<std::size_t>(task)] != 0) continue;
    if (newIds.count(plan_.GetTask(task)->ID) != 0) return task;
  }
  return -1;
}

bool TaskRenumber::CheckNewIds(const std::vector<std::string>& ids) const {
  // The limit counts UTF-16 units, not the bytes of the stored string.
  const int maxLength = plan_.GetTaskFields().GetField(task_field::kId).MaxLength;
  for (const std::string& id : ids) {
    if (!CBrenmoDoc::IsValidTaskId(id)) {
      ShowEditError(plan_.Context(), kInvalidIdCharactersError, true);
      return false;
    }
    if (maxLength != kUnlimitedFieldLength && Utf16Length(id) > maxLength) {
      ShowDocumentMessage(plan_.Context(), Format(LoadResString(kStrTaskIdTooLong), id.c_str(), maxLength));
      return false;
    }
  }
  return true;
}

bool TaskRenumber::OnOk(std::string_view firstId, std::string_view incrementText, bool allTasks) {
  if (!CheckIncrement(incrementText)) return false;
  // The cap keeps the increment within int for the stored state and the running number far from
  // overflow.
  const long long increment = std::min<long long>(LeadingNumber(incrementText), 1LL << 30);
  const SplitTaskId split = SplitFirstTaskId(MakeUpper(firstId));
  std::vector<int> tasks;
  if (allTasks || !HasSelection()) {
    const int shown = rows_.GetVisibleCount();
    // With rows hidden, "all" would miss tasks, so the counts must match.
    if (shown != plan_.GetTaskCount()) {
      ShowDocumentMessage(plan_.Context(), LoadResString(kStrRenameAllNeedsAllRows));
      return false;
    }
    tasks.reserve(static_cast<std::size_t>(shown));
    for (int row = 0; row < shown; ++row) tasks.push_back(rows_.GetVisibleTask(row));
  } else {
    tasks.reserve(selectedRows_.size());
    for (const int row : selectedRows_) tasks.push_back(rows_.GetVisibleTask(row));
  }
  // Rows without a task record drop out before numbering, so they leave no gap in the new IDs.
  tasks.erase(std::remove_if(tasks.begin(), tasks.end(),
                             [this](int task) { return plan_.GetRecords().TryGetTask(task) == nullptr; }),
              tasks.end());
  if (tasks.empty()) return false;

  const WaitCursorScope waitCursor(plan_.Context());
  plan_.Context().SetStatusText(LoadResString(kStrCheckingNewNames));
  std::vector<std::string> ids;
  ids.reserve(tasks.size());
  long long number = split.number;
  for (std::size_t i = 0; i < tasks.size(); ++i, number += increment)
    ids.push_back(BuildTaskId(split.prefix, number, split.width));
  if (!CheckNewIds(ids)) {
    plan_.Context().SetStatusText({});
    return false;
  }
  // Only kept IDs need checking: the increment is at least 1, so the new IDs cannot repeat among
  // themselves.
  if (const int duplicate = FindKeptDuplicate(tasks, ids); duplicate >= 0) {
    plan_.Context().SetStatusText({});
    ShowDocumentMessage(plan_.Context(),
                        Format(LoadResString(kStrRenameWouldDuplicate), plan_.GetTask(duplicate)->ID.c_str()));
    return false;
  }

  auto undo = std::make_unique<CUndoRenameTasks>(plan_);
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    // Copied before the rename overwrites it, since undo needs the old text.
    std::string oldId = plan_.GetTask(tasks[i])->ID;
    RenameTaskInPlace(plan_, tasks[i], ids[i]);
    undo->AddChange(tasks[i], std::move(oldId), ids[i]);
  }
  // Must be read before after.Write replaces the plan's numbering state.
  undo->SetStateBefore(TaskRenumberingState::Read(plan_));
  TaskRenumberingState after;
  // The loop left number one step past the last ID: three tasks from T0010 by 10 end at T0030, and
  // this stores "T0040+10".
  after.nextIdText = BuildTaskId(split.prefix, number, split.width) + "+" + std::to_string(increment);
  after.digits = split.width;
  after.prefix = split.prefix;
  after.nextNumber = static_cast<int>(std::min<long long>(number, 0x7fffffff));
  after.increment = static_cast<int>(increment);
  after.Write(plan_);
  undo->SetStateAfter(std::move(after));
  plan_.AddUndo(std::move(undo));
  RefreshRenamedTaskReferences(plan_);
  plan_.Context().SetStatusText({});
  return true;
}

}  // namespace quel
