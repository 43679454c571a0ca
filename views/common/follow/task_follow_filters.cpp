/*
 * Rebuilds a caller's filter around a single equality criterion, for a task chain or for
 * bookmarks, and searches rows circularly for a marked one. Both filter setters go through
 * SetSingleCriterion, which discards the criteria the filter had.
 */
#include "views/common/follow/task_follow_filters.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/filters/filter.h"

namespace quel {
namespace {

void SetSingleCriterion(CFilter& filter, int fieldId, std::string selection) {
  filter.ClearCriteria();
  FilterCriterion& criterion = filter.GetCriterion(filter.AppendCriterion());
  criterion.Logic = kFilterAnd;
  criterion.FieldName.FieldId = fieldId;
  criterion.FieldName.ByName = false;
  criterion.Position = 1;
  criterion.Test = kFilterEqual;
  criterion.Selection = std::move(selection);
  // A filter set to be ignored would otherwise stay out of force despite its new criterion.
  filter.SetIgnoreFilter(false);
}

}  // namespace

void SetChainCriterion(CFilter& filter, bool predecessors, const std::string& taskId) {
  SetSingleCriterion(filter, predecessors ? task_field::kPredecessorChain : task_field::kSuccessorChain, taskId);
}

void SetBookmarkedCriterion(CFilter& filter) {
  // The criterion compares with the text for "yes" from the string resources, not with a boolean.
  SetSingleCriterion(filter, task_field::kBookmarked, LoadResString(kStrYes));
  filter.SetShowParentTasks(false);
}

int FindBookmarkedRow(int count, int anchor, bool next, const std::function<bool(int row)>& marked) {
  if (count <= 0) return -1;
  // After clamping, the two loops of either direction together ask about each row at most once,
  // the anchor's own row last. With 5 rows and anchor 3, next tries 4, 0, 1, 2, 3 and previous
  // tries 2, 1, 0, 4, 3.
  anchor = std::clamp(anchor, -1, count);
  if (next) {
    for (int row = anchor + 1; row < count; ++row)
      if (marked(row)) return row;
    for (int row = 0; row <= std::min(anchor, count - 1); ++row)
      if (marked(row)) return row;
  } else {
    for (int row = std::min(anchor, count) - 1; row >= 0; --row)
      if (marked(row)) return row;
    for (int row = count - 1; row >= std::max(anchor, 0); --row)
      if (marked(row)) return row;
  }
  return -1;
}

}  // namespace quel
