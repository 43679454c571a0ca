// The plan's logic links between tasks that are not summaries, each added
// to the successor's task dependencies with its type and lag in minutes.
#include <string>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/msproject/export/msp_export.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/string_ids.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

constexpr int kLinksItemText = 8116;
constexpr DispId kProjectTasks = 1;
constexpr DispId kTasksUniqueId = 65521;
constexpr DispId kTaskDependencies = 188744125;
constexpr DispId kDependenciesAdd = 65526;
constexpr DispId kDependencyType = 4;
constexpr int kMspFinishToStart = 1;

// Plan link kinds 0 SS, 1 SF, 2 FS, 3 FF as Microsoft Project's 3, 2, 1, 0.
int MspLinkType(int kind) { return 3 - kind; }

}  // namespace

int CMSPExport::ExportLinks() {
  m_progress.SetStageCount(ItemName(kLinksItemText), m_nLinkCount);
  StepOverall(kLinksItemText, kStrMspExportingLinks);
  int written = 0;
  for (int t = 0; t < m_pDoc->GetTaskCount(); ++t) {
    const CTask& successor = *m_pDoc->GetTask(t);
    if (successor.TaskType == kTaskSummary) continue;
    for (int l = successor.FirstLink; l < successor.FirstLink + successor.PredecessorCount; ++l) {
      const CLink* link = m_pDoc->GetLink(l);
      if (link == nullptr || link->Kind > 3) continue;
      const CTask* predecessor = m_pDoc->GetTask(link->Task);
      if (predecessor == nullptr || predecessor->TaskType == kTaskSummary) continue;
      written += ExportLink(*predecessor, successor, *link);
    }
  }
  return written > 0 ? 1 : 0;
}

int CMSPExport::ExportLink(const CTask& predecessor, const CTask& successor, const CLink& link) {
  StepItem(kLinksItemText, Format(LoadResString(kStrMspCreatingLink), predecessor.ID, successor.ID));
  const auto from = m_mapTaskUids.find(predecessor.ID);
  const auto to = m_mapTaskUids.find(successor.ID);
  // A task Microsoft Project refused has no link to give.
  if (from == m_mapTaskUids.end() || to == m_mapTaskUids.end()) return 0;
  Ref<Dispatch> tasks = MspGetObject(*m_project, kProjectTasks);
  Ref<Dispatch> fromTask = MspGetObject(*tasks, kTasksUniqueId, {Variant::I4(from->second)});
  Ref<Dispatch> toTask = MspGetObject(*tasks, kTasksUniqueId, {Variant::I4(to->second)});
  try {
    Ref<Dispatch> dependencies = MspGetObject(*toTask, kTaskDependencies);
    Ref<Dispatch> added = MspCallMethod(*dependencies, kDependenciesAdd,
                                        {Variant::Object(fromTask), Variant::I4(kMspFinishToStart),
                                         Variant::I4(m_msp.SubUnitsToMinutes(link.Lag))})
                              .ObjectRef();
    if (added) MspPut(*added, kDependencyType, Variant::I4(MspLinkType(link.Kind)));
  } catch (const MspComError&) {
    // Logged rather than a box per link: the run goes on with the next one.
    const std::string text = Format(LoadResString(kStrMspFailedLink), predecessor.ID, successor.ID);
    if (m_msp.Errors() != nullptr) m_msp.Errors()->AddLine(text);
    m_log.push_back(text);
    return 0;
  }
  return 1;
}

}  // namespace quel
