#pragma once
// The task record. Its fields come in two blocks (see task_schedule_fields.h
// and task_detail_fields.h): first the block every scheduling pass walks,
// then texts, costs, outputs and styles; the user-field values, the owning
// store and three per-slot values follow.
//
// Copying (construction and assignment) copies every field, the owning
// store pointer and the user-field values;
// the three per-slot values (UncopiedValue1, PurgePosition, UncopiedValue2)
// stay with the record that is assigned to, so records moved through a
// table by assignment keep them in their slot. Equals compares a fixed set
// of members (see task_record.cpp), not the user-field values.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "model/fields/field_name.h"
#include "core/shape_style.h"
#include "model/fields/task_detail_fields.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_schedule_fields.h"
#include "model/fields/task_user_field_values.h"

namespace quel {

class PlanRecords;
class ITaskStatusText;

// The members that together make a task's individual style, saved and
// restored together by the individual-task-style undo record.
struct TaskIndividualStyle {
  std::int32_t FontStyle = 0;
  std::array<std::int32_t, 5> RowStyle{-1, 0, 0, -1, -1};
  std::int32_t RowStyleValue = 0;
  std::array<ShapeStyle, 3> ShapeStyles;
  std::array<CFieldName, 4> BarTexts;
  std::array<CFieldName, 2> ExtraBarTexts;
  std::int32_t IndividualStyleValue = -1;
  std::int32_t IndividualStyleValue2 = 0;
  std::int32_t IndividualStyleValue3 = -1;
};

class CTask : public TaskScheduleFields, public TaskDetailFields {
 public:
  // A record with no owning store. Texts are empty, the user-field map is
  // empty, field references and styles are unset and every scalar has the
  // value of a new plan's default task (so an index member is never a
  // valid-looking 0 by accident). Plan records are made by copying the
  // store's default task.
  CTask() = default;
  explicit CTask(PlanRecords* document) : Document(document) {}
  CTask(const CTask& other);
  CTask(CTask&& other) noexcept;
  CTask& operator=(const CTask& other);
  CTask& operator=(CTask&& other) noexcept;
  ~CTask() = default;

  // True when every compared member is equal (texts exactly).
  bool Equals(const CTask& other) const;

  // Baseline dates with a missing one filled from the other: a milestone's
  // start is one sub-unit before its finish (and its finish one after its
  // start). 0 when the task has no baseline at all.
  std::int32_t GetTargetStart() const;
  std::int32_t GetTargetFinish() const;

  // The first parent entry (kind 4) of the predecessor list: its task index
  // and true; -1 and false when there is none, when the task has no owning
  // store or when its link block lies outside the store's link table.
  bool GetParentIndex(int& parent) const;
  // True when the task at index is this task's parent, grandparent, ...
  // (walking parents upward in the owning store; a damaged hierarchy that
  // loops ends the walk).
  bool IsDescendantOf(int index) const;

  // The one-line status summary (see task_status_text.h).
  std::string GetStatusText(const ITaskStatusText& text) const;

  TaskIndividualStyle GetIndividualStyle() const;
  void SetIndividualStyle(const TaskIndividualStyle& style);

  // The value of a user field by its GUID text; null when the task has none.
  const CTaskFieldAssigned* FindUserFieldValue(std::string_view guid) const;
  // Replaces (or adds) the value under its own GUID; a null value is ignored.
  void SetUserFieldValue(std::unique_ptr<CTaskFieldAssigned> value);
  void SetUserFieldValue(CTaskFieldAssigned value);

  TaskUserFieldValues UserFieldValues;
  // The store holding the plan's tables; compared by Equals.
  PlanRecords* Document = nullptr;

  // Not copied by assignment (they belong to the slot, not the task).
  std::int32_t UncopiedValue1 = 0;
  // The task's position, noted by the purge of deleted tasks.
  std::int32_t PurgePosition = 0;
  std::int32_t UncopiedValue2 = 0;
};

}  // namespace quel
