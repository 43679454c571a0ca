// Table "PROJWBS": the plan's title and notes from the projects' root
// nodes and, when the plan is organised by WBS, one summary task per node,
// nested by "parent_wbs_id" and named by the path of short names from the
// project's root.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/text_trim.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/xer_user_fields.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "model/links/link_batch.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_hierarchy.h"

namespace quel {
namespace {

constexpr int kStartDateField = 2;

// One summary task made from a "PROJWBS" row.
struct WbsSummary {
  int task = -1;
  int line = 0;
  std::string wbsId;
  std::string parentWbsId;
  int parent = -1;            // position in the summaries, -1 top level
  std::vector<int> children;  // positions in the summaries, file order
};

// "seq_num" as the sort text the OBS field holds: at least 13 digits, zeros
// in front.
std::string SequenceText(XerImport& xer) {
  XerTableAccess& file = xer.Tables();
  const std::string_view text = TrimView(file.GetXERText("seq_num"));
  // An optional sign and digits only: "1.5" or "12abc" is no whole number
  // and reads as 0, as the warning says, not as its leading digits.
  const std::size_t digits = !text.empty() && (text.front() == '+' || text.front() == '-') ? 1 : 0;
  const bool isNumber = text.empty() || (text.size() > digits &&
                                         text.find_first_not_of("0123456789", digits) == std::string_view::npos);
  if (!isNumber)
    xer.Run().AddWarning(
        Format(LoadResString(kStrBadSequence), file.GetCurrentLine(), file.GetCurrentTable(), text));
  return Format("%.13d", isNumber ? XerIdentifier(text) : 0);
}

// Appends the summary task of the current row (ID: the short name in upper
// case, after the prefix and "." when one is given; the plan's own new ID
// when it refuses that one). False when the plan holds no more tasks.
// The imported early and late start fields every summary is given, each
// looked up once.
struct WbsStartFields {
  XerUserField earlyStart{LoadResString(kStrImportedEarlyStart), kStartDateField};
  XerUserField lateStart{LoadResString(kStrImportedLateStart), kStartDateField};
};

bool AddWBSSummaryTask(XerImport& xer, std::string_view prefix, WbsStartFields& startFields, CTask& task) {
  CBrenmoDoc& plan = xer.Plan();
  XerTableAccess& file = xer.Tables();
  std::string id = MakeUpper(file.GetXERValue("wbs_short_name"));
  if (!prefix.empty()) id = MakeUpper(prefix) + "." + id;
  plan.NewTaskFromDefault(task, id);
  task.Description = file.GetXERValue("wbs_name");
  task.Comment = file.GetXERValue("wbs_id");
  task.OBS = SequenceText(xer);
  task.Calendar = plan.Settings().defaultTask.Calendar;
  task.TraceRole = kTraceTracedTask;
  // Summaries take the earliest start of their activities later on.
  const int lastPlanTime = plan.GetTimeAxisLength() - 1;
  startFields.earlyStart.SetInt(plan, task, lastPlanTime);
  startFields.lateStart.SetInt(plan, task, lastPlanTime);
  return plan.AppendTask(task, true);
}

// Hangs every summary under the summary of its "parent_wbs_id" in one pass
// over the link table; a node whose parent is not among the rows read
// stays at the top level, one that would close a loop too, with a warning.
void NestSummaries(XerImport& xer, std::vector<WbsSummary>& summaries,
                   const std::unordered_map<std::string, int>& summaryOfWbsId) {
  CBrenmoDoc& plan = xer.Plan();
  SummaryHierarchy& tree = plan.GetSummaryHierarchy();
  const std::string table(XerTableName(kXerTableProjWbs));
  LinkBatch batch(plan.GetRecords(), plan.GetNetwork());
  for (std::size_t s = 0; s < summaries.size(); ++s) {
    WbsSummary& child = summaries[s];
    const auto found = summaryOfWbsId.find(child.parentWbsId);
    if (found == summaryOfWbsId.end()) continue;
    WbsSummary& parent = summaries[static_cast<std::size_t>(found->second)];
    if (!tree.AttachChildTask(batch, parent.task, child.task)) {
      xer.Run().AddWarning(Format(LoadResString(kStrWbsLoop), child.line, table, child.wbsId, child.parentWbsId));
      continue;
    }
    child.parent = found->second;
    parent.children.push_back(static_cast<int>(s));
  }
  batch.Commit();
}

// Each summary below a top-level one takes its parent's ID, "." and its own
// ID, from the top down, so that its ID is the path from its root. A path
// that another task holds already gets "-1", "-2" ... (descendants then
// carry the changed path).
void PrefixPaths(XerImport& xer, const std::vector<WbsSummary>& summaries) {
  CBrenmoDoc& plan = xer.Plan();
  std::unordered_set<int> placedBelow;
  for (const WbsSummary& summary : summaries)
    if (summary.parent >= 0) placedBelow.insert(summary.task);
  std::unordered_set<std::string> taken;
  for (int t = 0; t < plan.GetTaskCount(); ++t)
    if (!placedBelow.contains(t)) taken.insert(plan.GetTask(t)->ID);
  std::vector<int> pending;
  for (std::size_t s = summaries.size(); s-- > 0;)
    if (summaries[s].parent < 0) pending.push_back(static_cast<int>(s));
  while (!pending.empty()) {
    const WbsSummary& summary = summaries[static_cast<std::size_t>(pending.back())];
    pending.pop_back();
    if (summary.parent >= 0) {
      CTask& task = *plan.GetTask(summary.task);
      const std::string wanted =
          plan.GetTask(summaries[static_cast<std::size_t>(summary.parent)].task)->ID + "." + task.ID;
      std::string id = wanted;
      for (int n = 1; taken.contains(id); ++n) id = Format("%s-%d", wanted, n);
      if (id != wanted) xer.Run().AddWarning(Format(LoadResString(kStrNameChanged), wanted, id));
      taken.insert(id);
      task.ID = std::move(id);
    }
    // Reversed, so that children come off the stack in file order.
    for (auto child = summary.children.rbegin(); child != summary.children.rend(); ++child)
      pending.push_back(*child);
  }
  plan.GetRecords().InvalidateTaskIdIndex();
}

}  // namespace

void ReadXERWBS(XerImport& xer) {
  CBrenmoDoc& plan = xer.Plan();
  CImport& run = xer.Run();
  XerTableAccess& file = xer.Tables();
  const bool byWbs = xer.ProjectChoice().organiseByWbs;
  xer.ReportProgress(LoadResString(kStrLoadingWbs));
  std::string notes;
  std::vector<WbsSummary> summaries;
  // "wbs_id" -> position in `summaries`; the first row of an id holds it.
  std::unordered_map<std::string, int> summaryOfWbsId;
  bool planFull = false;
  WbsStartFields startFields;
  if (file.SeekXERTable(kXerTableProjWbs)) {
    file.ReadXERFieldNames();
    while (file.ReadXERRecord()) {
      const std::string projectId = file.GetXERValue("proj_id");
      if (!xer.IsChosenProject(projectId)) continue;
      const std::string wbsId = file.GetXERValue("wbs_id");
      const std::string name = file.GetXERValue("wbs_name");
      if (file.GetXERValue("proj_node_flag") == "Y") {
        if (xer.ChosenProjects().size() == 1) {
          plan.PlanInfo().SubTitle1 = plan.PlanInfo().Title;
          plan.SetTitle(name);
          plan.PlanInfo().Title = name;
        }
        notes += file.GetXERValue("wbs_short_name") + "\t" + name + "\t" + projectId + "\r\n";
      }
      if (!byWbs || planFull) continue;
      // A root node the writer made over a plan that had none is left out:
      // its tasks stay at the top as they were.
      if (xer.WriterFilledValues().rootNodes.contains(wbsId)) continue;
      if (summaryOfWbsId.contains(wbsId)) {
        run.AddWarning(Format(LoadResString(kStrDuplicateWbsId), file.GetCurrentLine(), file.GetCurrentTable(),
                              wbsId));
        continue;
      }
      CTask task;
      if (!AddWBSSummaryTask(xer, {}, startFields, task)) {
        planFull = true;
        run.AddWarning(Format(LoadResString(kStrPlanFull), file.GetCurrentLine(), file.GetCurrentTable()));
        continue;
      }
      // The calendar of the summary a file of this program made the node from.
      if (const auto calendar = xer.WriterFilledValues().nodeCalendars.find(wbsId);
          calendar != xer.WriterFilledValues().nodeCalendars.end()) {
        const int index = run.FindReadCalendar(calendar->second);
        if (index >= 0) plan.GetTask(plan.GetTaskCount() - 1)->Calendar = index;
      }
      summaryOfWbsId.emplace(wbsId, static_cast<int>(summaries.size()));
      summaries.push_back({plan.GetTaskCount() - 1, file.GetCurrentLine(), wbsId,
                           file.GetXERValue("parent_wbs_id"), -1, {}});
    }
  }
  plan.PlanInfo().Notes = notes;
  if (!byWbs) return;
  for (const WbsSummary& summary : summaries) xer.WbsNodeTasks().push_back(summary.task);
  NestSummaries(xer, summaries, summaryOfWbsId);
  plan.RecalcOutlineLevels();
  PrefixPaths(xer, summaries);
  run.ReportProgress(run.GetProgressWindow(), run.GetProgressStep(), LoadResString(kStrWbsLoaded), std::string());
}

}  // namespace quel
