// The project's WBS as summary tasks: a node per record of the STR file,
// each under the node whose code its level's separator cuts it to, the
// activities under the node of their WBS code. Nodes that no activity
// uses, directly or below, are left out.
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
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_hierarchy.h"

namespace quel {
namespace {

constexpr std::size_t kMallorStrLength = 104;
constexpr int kMallorStartDateType = 2;
constexpr int kMallorMaxWbsLevel = 40;

struct MallorWbsNode {
  std::string code;
  std::string title;
  int level = 0;
  int parent = -1;
  bool used = false;
  int task = -1;
};

}  // namespace

void MallorImport::OrganizeTasksByWbs() {
  if (OpenMallorFile("STR", false) != MallorFileState::Ready) return;
  MallorWorkingFile file(working_);
  if (!file.IsOpen()) return;
  const int activities = plan_.GetTaskCount();
  Report(LoadResString(kStrMallorOrganizingWbs));
  WaitCursorScope waitCursor(run_.Context());

  std::vector<MallorWbsNode> nodes;
  std::vector<std::uint8_t> bytes;
  while (file.ReadFixed(kMallorStrLength, bytes)) {
    const MallorRecord record(bytes);
    if (record.Byte(0) != 'W') continue;
    nodes.push_back({ApplyWbsMask(record.Trimmed(8, 48), wbsMask_), record.Trimmed(56, 48), record.Int16(2)});
  }
  // Where each level's parent code ends: nothing at level 1, then the
  // positions of the separators in turn.
  std::vector<std::size_t> cut(kMallorMaxWbsLevel + 1, 0);
  for (std::size_t position = 0, level = 2; position < wbsMask_.size() && level < cut.size(); ++position) {
    if (wbsMask_[position] != 0) cut[level++] = position;
  }
  std::unordered_map<std::string, int> nodeOfCode;
  for (std::size_t n = 0; n < nodes.size(); ++n) nodeOfCode.try_emplace(nodes[n].code, static_cast<int>(n));
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    MallorWbsNode& node = nodes[n];
    const bool known = node.level >= 1 && node.level <= kMallorMaxWbsLevel;
    const std::string parentCode = known ? node.code.substr(0, cut[static_cast<std::size_t>(node.level)]) : "";
    const auto parent = nodeOfCode.find(parentCode);
    if (parent != nodeOfCode.end() && parent->second != static_cast<int>(n)) node.parent = parent->second;
  }
  // The activities' nodes and every node above them are kept.
  std::vector<int> nodeOfActivity(static_cast<std::size_t>(activities), -1);
  for (int a = 0; a < activities; ++a) {
    const auto found = nodeOfCode.find(plan_.GetTask(a)->WBS);
    if (found == nodeOfCode.end()) continue;
    nodeOfActivity[static_cast<std::size_t>(a)] = found->second;
    for (int n = found->second; n >= 0 && !nodes[static_cast<std::size_t>(n)].used;
         n = nodes[static_cast<std::size_t>(n)].parent) {
      nodes[static_cast<std::size_t>(n)].used = true;
    }
  }

  std::unordered_set<std::string> ids;
  for (int t = 0; t < activities; ++t) ids.insert(plan_.GetTask(t)->ID);
  XerUserField earlyStart(LoadResString(kStrImportedEarlyStart), kMallorStartDateType);
  XerUserField lateStart(LoadResString(kStrImportedLateStart), kMallorStartDateType);
  const int pastAxis = plan_.GetTimeAxisLength();
  for (MallorWbsNode& node : nodes) {
    if (!node.used) continue;
    CTask task;
    plan_.NewTaskFromDefault(task, "");
    // A code that is an activity's ID already leaves the node its own ID.
    if (!ids.contains(node.code)) task.ID = node.code;
    ids.insert(task.ID);
    task.Calendar = plan_.Settings().defaultTask.Calendar;
    task.Description = node.title;
    task.WBS = node.code;
    task.GroupCode = node.code;
    if (!plan_.AppendTask(task, true)) break;
    node.task = plan_.GetTaskCount() - 1;
    CTask& stored = *plan_.GetTask(node.task);
    earlyStart.SetInt(plan_, stored, pastAxis);
    lateStart.SetInt(plan_, stored, pastAxis);
  }
  plan_.GetRecords().InvalidateTaskIdIndex();

  SummaryHierarchy& tree = plan_.GetSummaryHierarchy();
  {
    LinkBatch batch(plan_.GetRecords(), plan_.GetNetwork());
    for (const MallorWbsNode& node : nodes) {
      if (node.task < 0 || node.parent < 0) continue;
      const int parent = nodes[static_cast<std::size_t>(node.parent)].task;
      // A refused attach leaves the node where it is.
      if (parent >= 0) tree.AttachChildTask(batch, parent, node.task);
    }
    for (int a = 0; a < activities; ++a) {
      const int n = nodeOfActivity[static_cast<std::size_t>(a)];
      const int parent = n >= 0 ? nodes[static_cast<std::size_t>(n)].task : -1;
      if (parent >= 0 && tree.AttachChildTask(batch, parent, a)) {
        CTask& activity = *plan_.GetTask(a);
        activity.GroupCode = activity.WBS + ".0";
      }
    }
    batch.Commit();
  }
  plan_.RecalcOutlineLevels();
  run_.RollUpImportedDates(activities);
}

}  // namespace quel
