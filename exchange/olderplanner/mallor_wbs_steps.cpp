// The project's WBS as summary tasks: a node per record of the STR file,
// each under the node whose code its level's separator cuts it to, the
// activities under the node of their WBS code. Nodes that no activity
// uses, directly or below, are left out. The plan stands in outline order:
// each summary right before its own activities, then its lower nodes in
// file order; activities without a node come first.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/app/wait_cursor_scope.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/olderplanner/mallor_import_steps.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_user_fields.h"
#include "model/links/link_batch.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_hierarchy.h"

namespace quel {
namespace {

constexpr std::size_t kMallorStrLength = 104;
constexpr int kMallorStartDateType = 2;
constexpr int kMallorMaxWbsLevel = 40;

// The outline: the node's activities, then its children, depth first.
struct MallorWbsOutline {
  std::vector<std::vector<int>> children;  // node -> child nodes, file order
  std::vector<int> roots;                  // used top nodes, file order
};

}  // namespace

void MallorImport::ArrangeActivitiesByWbs() {
  wbsNodes_.clear();
  wbsRead_ = false;
  if (OpenMallorFile("STR", false) != MallorFileState::Ready) return;
  MallorWorkingFile file(working_);
  if (!file.IsOpen()) return;
  wbsRead_ = true;
  std::vector<std::uint8_t> bytes;
  while (file.ReadFixed(kMallorStrLength, bytes)) {
    const MallorRecord record(bytes);
    if (record.Byte(0) != 'W') continue;
    wbsNodes_.push_back({ApplyWbsMask(record.Trimmed(8, 48), wbsMask_), record.Trimmed(56, 48), record.Int16(2)});
  }
  std::vector<WbsNode>& nodes = wbsNodes_;
  // Where each level's parent code ends: nothing at level 1, then the
  // positions of the separators in turn.
  std::vector<std::size_t> cut(kMallorMaxWbsLevel + 1, 0);
  for (std::size_t position = 0, level = 2; position < wbsMask_.size() && level < cut.size(); ++position) {
    if (wbsMask_[position] != 0) cut[level++] = position;
  }
  std::unordered_map<std::string, int> nodeOfCode;
  for (std::size_t n = 0; n < nodes.size(); ++n) nodeOfCode.try_emplace(nodes[n].code, static_cast<int>(n));
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    WbsNode& node = nodes[n];
    const bool known = node.level >= 1 && node.level <= kMallorMaxWbsLevel;
    const std::string parentCode = known ? node.code.substr(0, cut[static_cast<std::size_t>(node.level)]) : "";
    const auto parent = nodeOfCode.find(parentCode);
    // A parent code is shorter than the code, so no chain of parents loops.
    if (parent != nodeOfCode.end() && parent->second != static_cast<int>(n)) node.parent = parent->second;
  }
  // The activities' nodes and every node above them are kept.
  const int activities = plan_.GetTaskCount();
  std::vector<std::vector<int>> activitiesOfNode(nodes.size());
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(activities));
  for (int a = 0; a < activities; ++a) {
    const auto found = nodeOfCode.find(plan_.GetTask(a)->WBS);
    if (found == nodeOfCode.end()) {
      order.push_back(a);
      continue;
    }
    activitiesOfNode[static_cast<std::size_t>(found->second)].push_back(a);
    for (int n = found->second; n >= 0 && !nodes[static_cast<std::size_t>(n)].used;
         n = nodes[static_cast<std::size_t>(n)].parent) {
      nodes[static_cast<std::size_t>(n)].used = true;
    }
  }
  MallorWbsOutline outline;
  outline.children.resize(nodes.size());
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    if (!nodes[n].used) continue;
    if (nodes[n].parent < 0)
      outline.roots.push_back(static_cast<int>(n));
    else
      outline.children[static_cast<std::size_t>(nodes[n].parent)].push_back(static_cast<int>(n));
  }
  std::vector<int> pending(outline.roots.rbegin(), outline.roots.rend());
  while (!pending.empty()) {
    const auto n = static_cast<std::size_t>(pending.back());
    pending.pop_back();
    order.insert(order.end(), activitiesOfNode[n].begin(), activitiesOfNode[n].end());
    pending.insert(pending.end(), outline.children[n].rbegin(), outline.children[n].rend());
  }
  // Nothing refers to an activity by its index yet but the item values.
  std::vector<CTask> tasks(static_cast<std::size_t>(activities));
  for (int a = 0; a < activities; ++a) tasks[static_cast<std::size_t>(a)] = *plan_.GetTask(a);
  const bool withItems = customData_.size() == static_cast<std::size_t>(activities);
  std::vector<MallorItemValues> items = withItems ? customData_ : std::vector<MallorItemValues>{};
  for (std::size_t position = 0; position < order.size(); ++position) {
    const auto from = static_cast<std::size_t>(order[position]);
    *plan_.GetTask(static_cast<int>(position)) = std::move(tasks[from]);
    if (withItems) customData_[position] = std::move(items[from]);
  }
  plan_.GetRecords().InvalidateTaskIdIndex();
  run_.SortTasksById();
}

void MallorImport::OrganizeTasksByWbs() {
  if (!wbsRead_) return;
  const int activities = plan_.GetTaskCount();
  Report(LoadResString(kStrMallorOrganizingWbs));
  WaitCursorScope waitCursor(run_.Context());
  std::vector<WbsNode>& nodes = wbsNodes_;
  std::unordered_map<std::string, int> nodeOfCode;
  for (std::size_t n = 0; n < nodes.size(); ++n) nodeOfCode.try_emplace(nodes[n].code, static_cast<int>(n));

  // Each used node goes right before the first activity at or below it;
  // the activities stand in outline order already, so every node lands
  // before its own activities and its lower nodes.
  std::vector<int> taskOfNode(nodes.size(), -1);
  std::vector<int> nodeOfActivity(static_cast<std::size_t>(activities), -1);
  std::vector<int> positions;
  std::vector<int> placed;  // node of each position, in rising order
  std::vector<int> chain;
  for (int a = 0; a < activities; ++a) {
    const auto found = nodeOfCode.find(plan_.GetTask(a)->WBS);
    if (found == nodeOfCode.end()) continue;
    nodeOfActivity[static_cast<std::size_t>(a)] = found->second;
    chain.clear();
    for (int n = found->second; n >= 0 && taskOfNode[static_cast<std::size_t>(n)] == -1;
         n = nodes[static_cast<std::size_t>(n)].parent) {
      taskOfNode[static_cast<std::size_t>(n)] = -2;  // placed below
      chain.push_back(n);
    }
    for (auto n = chain.rbegin(); n != chain.rend(); ++n) {
      positions.push_back(a + static_cast<int>(positions.size()));
      placed.push_back(*n);
    }
  }

  std::unordered_set<std::string> ids;
  for (int t = 0; t < activities; ++t) ids.insert(plan_.GetTask(t)->ID);
  std::vector<CTask> summaries(placed.size());
  for (std::size_t p = 0; p < placed.size(); ++p) {
    const WbsNode& node = nodes[static_cast<std::size_t>(placed[p])];
    CTask& task = summaries[p];
    plan_.NewTaskFromDefault(task, "");
    // A code that is an activity's ID already leaves the node its own ID.
    if (!ids.contains(node.code)) task.ID = node.code;
    ids.insert(task.ID);
    task.Calendar = plan_.Settings().defaultTask.Calendar;
    task.Description = node.title;
    task.WBS = node.code;
    task.GroupCode = node.code;
  }
  std::vector<const CTask*> pointers;
  for (const CTask& task : summaries) pointers.push_back(&task);
  // A plan that cannot take them all is left without WBS summaries.
  if (!plan_.GetNetwork().InsertTasksAt(positions, pointers)) return;
  plan_.GetRecords().InvalidateTaskIdIndex();
  XerUserField earlyStart(LoadResString(kStrImportedEarlyStart), kMallorStartDateType);
  XerUserField lateStart(LoadResString(kStrImportedLateStart), kMallorStartDateType);
  const int pastAxis = plan_.GetTimeAxisLength();
  for (std::size_t p = 0; p < placed.size(); ++p) {
    taskOfNode[static_cast<std::size_t>(placed[p])] = positions[p];
    CTask& stored = *plan_.GetTask(positions[p]);
    earlyStart.SetInt(plan_, stored, pastAxis);
    lateStart.SetInt(plan_, stored, pastAxis);
  }

  SummaryHierarchy& tree = plan_.GetSummaryHierarchy();
  {
    LinkBatch batch(plan_.GetRecords(), plan_.GetNetwork());
    for (const int n : placed) {
      const int parent = nodes[static_cast<std::size_t>(n)].parent;
      // A refused attach leaves the node where it is.
      if (parent >= 0)
        tree.AttachChildTask(batch, taskOfNode[static_cast<std::size_t>(parent)],
                             taskOfNode[static_cast<std::size_t>(n)]);
    }
    std::size_t before = 0;  // summaries inserted before the activity
    for (int a = 0; a < activities; ++a) {
      while (before < positions.size() && positions[before] <= a + static_cast<int>(before)) ++before;
      const int n = nodeOfActivity[static_cast<std::size_t>(a)];
      if (n < 0) continue;
      const int task = a + static_cast<int>(before);
      if (tree.AttachChildTask(batch, taskOfNode[static_cast<std::size_t>(n)], task)) {
        CTask& activity = *plan_.GetTask(task);
        activity.GroupCode = activity.WBS + ".0";
      }
    }
    batch.Commit();
  }
  plan_.RecalcOutlineLevels();
  run_.RollUpImportedDates(plan_.GetTaskCount());
}

}  // namespace quel
