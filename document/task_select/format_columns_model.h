#pragma once
// The working copy of "Format Columns": the list's columns, the fields a
// column can show (grouped or alphabetic) and the moves of the dialog's
// buttons. OK puts the copy back into the list; Cancel leaves the list as it
// was.
#include <string>
#include <vector>

#include "document/task_select/task_list_model.h"

namespace quel {

class CTaskFields;

struct FieldGroupRow {
  int group = 0;
  std::string text;
  std::vector<int> fields;  // field ids, in field order
};

class FormatColumnsModel {
 public:
  FormatColumnsModel(const CTaskFields& fields, std::vector<TaskSelectorColumn>& columns);

  const std::vector<TaskSelectorColumn>& Working() const { return working_; }
  std::string ColumnName(int row) const;
  std::string FieldName(int field) const;
  // The fields a column can show, by name; and the same in their groups,
  // the groups in the order of their texts.
  const std::vector<int>& OfferedFields() const { return offered_; }
  const std::vector<FieldGroupRow>& Groups() const { return groups_; }

  // "&>": each field in turn goes right after the current row (the last
  // row when none is current), 50 pixels wide, so several end in reverse
  // order; returns the new current row (the last inserted).
  int AddFields(const std::vector<int>& fieldIds, int currentRow);
  // "&<": the rows go; returns the row now at the last removed place, or -1.
  int RemoveRows(std::vector<int> rows);
  // "&Up" and "&Down" with one row: its new place; -1 when nothing moved.
  int MoveUp(int row);
  int MoveDown(int row);
  // OK.
  void Accept() { columns_ = working_; }

 private:
  const CTaskFields& fields_;
  std::vector<TaskSelectorColumn>& columns_;
  std::vector<TaskSelectorColumn> working_;
  std::vector<int> offered_;
  std::vector<FieldGroupRow> groups_;
};

}  // namespace quel
