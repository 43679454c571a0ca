/*
 * Edits a private copy of the selector's columns and prepares the fields on offer. The constructor
 * copies the list and sorts the fields and groups once; the add, remove and move methods then
 * touch only the copy, and the caller's vector changes when the copy is accepted. The field table
 * and that vector are held by reference, so both must outlive the model. Row arguments are places
 * in the copy as it stands at the call.
 */
#include "document/task_select/format_columns_model.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"

namespace quel {
namespace {

constexpr int kAddedColumnWidth = 50;

struct FieldGroupText {
  int group;
  unsigned int text;
};
constexpr FieldGroupText kFieldGroupTexts[] = {
    {0, kStrFieldGroupGeneral},   {1, kStrFieldGroupDates},      {2, kStrFieldGroupDurations},
    {3, kStrFieldGroupCost},      {4, kStrFieldGroupResources},  {5, kStrFieldGroupUserFields},
    {6, kStrFieldGroupRiskInputs}, {7, kStrFieldGroupRiskOutputs}};

}  // namespace

FormatColumnsModel::FormatColumnsModel(const CTaskFields& fields, std::vector<TaskSelectorColumn>& columns)
    : fields_(fields), columns_(columns), working_(columns) {
  for (int id = 0; id < fields.GetCount(); ++id) {
    const CTaskField& field = fields.GetField(id);
    if (field.OfferColumn && !field.LongName.empty()) offered_.push_back(id);
  }
  std::stable_sort(offered_.begin(), offered_.end(),
                   [&fields](int a, int b) { return TaskFieldLessByLongName(fields.GetField(a), fields.GetField(b)); });
  for (const FieldGroupText group : kFieldGroupTexts) groups_.push_back({group.group, LoadResString(group.text), {}});
  std::stable_sort(groups_.begin(), groups_.end(), [](const FieldGroupRow& a, const FieldGroupRow& b) {
    return a.text != b.text ? a.text < b.text : a.group < b.group;
  });
  // Walking the sorted fields on the outside gives each group its fields in the same order. A
  // field whose category matches no group is found only in the alphabetic list.
  for (const int id : offered_)
    for (FieldGroupRow& group : groups_)
      if (group.group == fields.GetField(id).Category) group.fields.push_back(id);
}

std::string FormatColumnsModel::FieldName(int field) const { return fields_.GetField(field).LongName; }

std::string FormatColumnsModel::ColumnName(int row) const {
  if (row < 0 || row >= static_cast<int>(working_.size())) return {};
  return working_[static_cast<std::size_t>(row)].field.GetDisplayName(fields_);
}

int FormatColumnsModel::AddFields(const std::vector<int>& fieldIds, int currentRow) {
  const int count = static_cast<int>(working_.size());
  // In an empty list this is -1, so the insertion below lands at place 0.
  const int at = currentRow >= 0 && currentRow < count ? currentRow : count - 1;
  int inserted = -1;
  for (const int id : fieldIds) {
    if (id < 0 || id >= fields_.GetCount()) continue;
    working_.insert(working_.begin() + (at + 1), TaskSelectorColumn{CFieldName(fields_, id), kAddedColumnWidth});
    inserted = at + 1;
  }
  return inserted;
}

int FormatColumnsModel::RemoveRows(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  int last = -1;
  // Erasing from the highest row down keeps the places of the rows still to be erased valid.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (*row < 0 || *row >= static_cast<int>(working_.size())) continue;
    working_.erase(working_.begin() + *row);
    last = std::max(last, *row);
  }
  if (last < 0) return -1;
  // The last removed place moves up by the removed rows before it: removing 1 and 3 of five rows
  // gives 3 - 1 = 2, which is the old row 4. Removing the bottom row leaves nothing at that place,
  // hence -1.
  const int place = last - static_cast<int>(std::count_if(rows.begin(), rows.end(), [last](int r) { return r < last; }));
  return place < static_cast<int>(working_.size()) ? place : -1;
}

int FormatColumnsModel::MoveUp(int row) {
  if (row < 1 || row >= static_cast<int>(working_.size())) return -1;
  std::swap(working_[static_cast<std::size_t>(row)], working_[static_cast<std::size_t>(row - 1)]);
  return row - 1;
}

int FormatColumnsModel::MoveDown(int row) {
  if (row < 0 || row + 1 >= static_cast<int>(working_.size())) return -1;
  std::swap(working_[static_cast<std::size_t>(row)], working_[static_cast<std::size_t>(row + 1)]);
  return row + 1;
}

}  // namespace quel
