#pragma once
// The filter tests' small plan with the sort engine on top: tasks by ID,
// summaries, user fields, and the sorted IDs of a specification.
#include <memory>
#include <string>
#include <vector>

#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/sorting/sort_engine.h"
#include "model/sorting/sort_spec.h"
#include "model/summaries/outline_levels.h"
#include "tests/model/filters/filter_test_plan.h"

namespace quel {

class SortTestPlan : public FilterTestPlan {
 public:
  SortPlanAccess SortAccess() { return SortPlanAccess{store, fields, values, numbers}; }

  // A key on the field; returns it for further settings.
  CSortKey& AddKey(CSortSpec& spec, int fieldId, bool descending = false, int position = 0) {
    CSortKey& key = spec.GetKey(spec.AddKey());
    key.Field = CFieldName(fields, fieldId);
    key.Descending = descending;
    key.Position = position;
    return key;
  }
  int AddUserField(const std::string& name, int type, const std::vector<std::string>& codes = {}) {
    CTaskField field;
    field.LongName = name;
    field.SetTypeAttributes(type);
    field.Type = type;
    for (const std::string& code : codes) field.AddCodeValue(code, "");
    return fields.AddUserField(field);
  }
  void SetValue(const std::string& task, int fieldId, const std::string& value) {
    Task(task).SetUserFieldValue(std::make_unique<CTaskFieldAssigned>(fields.GetField(fieldId), value));
  }

  // The IDs of every task, in the order the sort keys give.
  std::vector<std::string> SortedIds(const CSortSpec& spec) {
    RecalcOutlineLevels(store);
    std::vector<int> source;
    for (int t = 0; t < store.GetTaskCount(); ++t) source.push_back(t);
    std::vector<int> sorted(source.size(), -1);
    CSortEngine::Sort(SortAccess(), spec, sorted, source);
    std::vector<std::string> ids;
    for (int t : sorted) ids.push_back(t >= 0 ? store.GetTask(t)->ID : "?");
    return ids;
  }
};

}  // namespace quel
