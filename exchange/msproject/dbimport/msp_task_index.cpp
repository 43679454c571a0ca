/*
 * Finds imported tasks by unique id or outline number through two hash maps, filled by Add one
 * task at a time or by Rebuild from the whole plan. The maps hold task positions, so inserting,
 * removing or reordering tasks makes them stale until Rebuild runs. FillEmptyMspFlagFields does
 * not use the index and works on the plan alone.
 */
#include "exchange/msproject/dbimport/msp_task_index.h"

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/records/task_record.h"

namespace quel {
namespace {
constexpr int kCodeFieldType = 8;
}  // namespace

void MspTaskIndex::Add(int task, long uid, std::string_view outline) {
  // An id that is already present keeps its first task.
  byUid_.try_emplace(uid, task);
  if (!outline.empty()) byOutline_.try_emplace(std::string(outline), task);
}

void MspTaskIndex::Rebuild(const CBrenmoDoc& plan, std::string_view outlineField) {
  byUid_.clear();
  byOutline_.clear();
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    Add(t, task.ExternalUnique, plan.GetTaskUserFieldTextByName(task, outlineField));
  }
}

bool MspTaskIndex::FindTaskByUid(long uid, int& task) const {
  const auto found = byUid_.find(uid);
  if (found == byUid_.end()) return false;
  // The output is written on success alone; a failed search leaves the caller's value as it was.
  task = found->second;
  return true;
}

bool MspTaskIndex::FindParentByOutline(std::string_view outline, int& task) const {
  // "1.2.3" searches for "1.2".
  const std::size_t dot = outline.rfind('.');
  if (dot == std::string_view::npos) return false;
  const auto found = byOutline_.find(std::string(outline.substr(0, dot)));
  if (found == byOutline_.end()) return false;
  task = found->second;
  return true;
}

void FillEmptyMspFlagFields(CBrenmoDoc& plan, const std::vector<std::string>& flagFields) {
  if (flagFields.empty()) return;
  const std::string no = LoadResString(kStrNo);
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    CTask& task = *plan.GetTask(t);
    for (const std::string& name : flagFields)
      if (plan.GetTaskUserFieldTextByName(task, name).empty())
        plan.SetTaskUserFieldTextByName(task, name, kCodeFieldType, no, false);
  }
}

}  // namespace quel
