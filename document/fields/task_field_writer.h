#pragma once
// The one checked write path of task fields given as text. Every change of
// one task field typed in a sheet, the task details, the edit bar, undo and
// redo, automation and importers goes through CBrenmoDoc::SetTaskField: it
// checks for a running risk analysis, marks the plan modified, routes the
// field id to the rule of its topic (task_field_writer_*.h), and after a
// change runs the common step (link ends, time analysis or provisional
// dates, monitor tasks, view hints).
//
// A rule sees one call's state (TaskFieldWrite) and ends by returning a
// result at once (a refusal, or 0 when nothing changed) or by letting the
// after-change step run. Routing is a table by field id
// (task_field_writer_dispatch.cpp); ids whose rules are not built yet are
// refused with edit error 15.
#include <optional>
#include <string>

namespace quel {

class CBrenmoDoc;
class CTask;
class ITaskFieldWriterHost;

// What the writer reads of the sheet column a value was typed in: its
// formula (calculated columns), its format code and its duration unit (0:
// the plan's).
struct TaskFieldColumn {
  std::string formula;
  int format = 0;
  int durationUnit = 0;
};

// Results of SetTaskField besides 0 (applied or unchanged) and 2 x the time
// analysis' result.
inline constexpr int kTaskFieldRefused = 1;
inline constexpr int kTaskFieldDuplicateId = 3;
inline constexpr int kTaskFieldLinkLagsChanged = -1;

// Task indexes of records that are not stored in the task table.
inline constexpr int kUnstoredTaskIndex = -1;
inline constexpr int kUnstoredTaskIndex2 = -2;

// How a field rule ended.
struct TaskFieldRuleEnd {
  bool afterChange = true;  // run the after-change step
  int result = 0;           // returned at once when afterChange is false
};
inline constexpr TaskFieldRuleEnd GoOnAfterChange() { return {true, 0}; }
inline constexpr TaskFieldRuleEnd EndWrite(int result) { return {false, result}; }

// One call of SetTaskField.
struct TaskFieldWrite {
  CBrenmoDoc& document;
  ITaskFieldWriterHost& host;
  int taskIndex = kUnstoredTaskIndex;
  int fieldId = -1;
  CTask* task = nullptr;
  std::string text;
  bool showMessages = false;
  int strict = 0;
  const TaskFieldColumn* column = nullptr;
  int durationUnit = 0;
  // Cleared for fields that do not affect the schedule.
  bool recalculate = true;
  // Set by a successful parent change: the views get update hint 4.
  bool hierarchyHint = false;
  // A duration field's value already read from its text (empty text).
  std::optional<int> readDuration;

  // Records edit error `code` as the last error (shown with showMessages)
  // and ends the write with result 1.
  TaskFieldRuleEnd Refuse(int code) const;
  // Records a warning code without ending the write.
  void Warn(int code) const;
  // Writes another field of the same task by a recursive SetTaskField.
  int WriteOtherField(int otherFieldId, std::string value, bool show, const TaskFieldColumn* otherColumn) const;
};

using TaskFieldRule = TaskFieldRuleEnd (*)(TaskFieldWrite& write);

struct TaskFieldRoute {
  TaskFieldRule rule = nullptr;
  // The field does not affect the schedule: no link ends, no analysis.
  bool recalculateOff = false;
};

// The route of a field id: built-in ids 0-202 by the table, every other id
// to the user-field writer.
const TaskFieldRoute& GetTaskFieldRoute(int fieldId);

// The route of ids the user-field writer handles (ids from 203, below -1,
// and the built-in ids it stores as user values).
TaskFieldRuleEnd WriteUserFieldValue(TaskFieldWrite& write);
// Built-in ids whose rules are not available: edit error 15, result 1.
TaskFieldRuleEnd RefuseUnavailableField(TaskFieldWrite& write);

}  // namespace quel
