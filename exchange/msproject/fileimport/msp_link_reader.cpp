// The link reader of the object-model import: every task dependency becomes
// one plan link, added from its predecessor's side, with its type, its lag
// in plan units (percentage lags of the predecessor's remaining duration)
// and, for elapsed lags, the elapsed calendar.
#include <cmath>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import_log_file.h"
#include "exchange/msproject/msp_staged_progress.h"
#include "exchange/msp_xml/msp_file_import_mappings.h"
#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/msproject/fileimport/msp_dispatch_ids.h"
#include "exchange/msproject/fileimport/msp_elapsed_text.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "exchange/msproject/fileimport/msp_object_model_reader.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

using namespace mspid;

// Walks the tasks in reading order and turns their dependencies into plan links. ImportLinks
// decides which dependencies count and finds the plan index of both ends. ImportLink works out
// lag, calendar and kind and hands the link to the plan. Both ends must already be tasks of the
// plan, and m_lagTexts must be filled, before ImportLinks runs. Only links the plan accepts raise
// m_linksAdded, which is both the limit checked here and the total given to the log.
constexpr int kMspMaxLinkCount = 6400000;
constexpr int kMspMaxLinksPerTask = 254;
constexpr long kMspPercentLag = 19;
constexpr long kMspElapsedPercentLag = 20;

// Microsoft Project's 0 FF, 1 FS, 2 SF, 3 SS as the plan's link kinds.
int PlanLinkKind(long type) {
  // Type 1 and unknown values both end as finish to start, matching the fallback of 1 that
  // ImportLink passes when it reads the type.
  switch (type) {
    case 0: return kLinkFinishToFinish;
    case 2: return kLinkStartToFinish;
    case 3: return kLinkStartToStart;
    default: return kLinkFinishToStart;
  }
}

}  // namespace

void CImportMSP_API::ImportLinks() {
  CBrenmoDoc& plan = *m_pDoc;
  if (m_pProgress != nullptr) {
    m_pProgress->SetStageCount(kMspLinksStage, m_expectedLinks);
    m_pProgress->StepStage(kMspLinksStage, LoadResString(kStrMspImportingLinks));
  }
  m_linksAdded = 0;
  for (Ref<Dispatch> task = FirstTask(); task; task = NextTask()) {
    Ref<Dispatch> dependencies = MspGetObject(*task, kTaskDependencies);
    const int count = dependencies ? MspCount(*dependencies) : 0;
    const auto own = static_cast<std::int32_t>(MspGetLong(*task, kTaskUniqueId, 0));
    for (int position = 1; position <= count; ++position) {
      if (m_linksAdded >= kMspMaxLinkCount) {
        AddLog(kMspLogLinks, LoadResString(kStrMspMaxLinks), "", "");
        break;
      }
      // Positions start at 1, so the dependency at 254 is the last one read for a task. The limit
      // counts positions in the collection, skipped dependencies included.
      if (position > kMspMaxLinksPerTask) {
        AddLog(kMspLogLinks, LoadResString(kStrMspMaxTaskLinks), "", "");
        break;
      }
      Ref<Dispatch> dependency = MspItem(*dependencies, position);
      if (!dependency) continue;
      Ref<Dispatch> from = MspGetObject(*dependency, kDependencyFrom);
      Ref<Dispatch> to = MspGetObject(*dependency, kDependencyTo);
      if (!from || !to) continue;
      const std::string fromName = MspGetText(*from, kTaskName);
      const std::string toName = MspGetText(*to, kTaskName);
      std::int32_t successor = 0;
      // With inserted projects, a successor in another project is looked up by its task key, and
      // the link is dropped if that key is unknown. Within one project the ID comes from the
      // mapped unique ID field instead. Without inserted projects the task's own unique ID is
      // enough.
      if (m_pFileImport->hasSubProjects) {
        const std::string fromProject = ProjectNameFromPath(MspGetText(*from, kTaskProject));
        const std::string toProject = ProjectNameFromPath(MspGetText(*to, kTaskProject));
        if (fromProject != toProject) {
          const auto found = m_taskByKey.find(TaskKey(*to));
          if (found == m_taskByKey.end()) continue;
          successor = found->second;
        } else {
          successor = static_cast<std::int32_t>(
              m_pAutomation->GetPjFieldNum(*to, toName, static_cast<int>(m_pMappings->fields.uniqueId)));
        }
      } else {
        successor = static_cast<std::int32_t>(MspGetLong(*to, kTaskUniqueId, 0));
      }
      // Each link once, from its predecessor's side.
      if (successor == own) continue;
      int predecessorIndex = -1;
      int successorIndex = -1;
      // An end that never became a plan task drops the link without a log entry.
      if (!m_pFileImport->FindTaskIndex(own, predecessorIndex) ||
          !m_pFileImport->FindTaskIndex(successor, successorIndex))
        continue;
      if (ImportLink(*dependency, own, predecessorIndex, fromName, successor, successorIndex, toName)) continue;
      const CTask& predecessorTask = *plan.GetTask(predecessorIndex);
      AddLog(kMspLogLink,
             Format(LoadResString(kStrMspFailedLink), predecessorTask.ID, plan.GetTask(successorIndex)->ID),
             predecessorTask.ID, predecessorTask.Description);
    }
  }
  if (m_pLog != nullptr) m_pLog->SetItemsImported(kMspLogLinks, m_linksAdded);
}

bool CImportMSP_API::ImportLink(Dispatch& dependency, std::int32_t predecessor, int predecessorIndex,
                                const std::string& predecessorName, std::int32_t successor, int successorIndex,
                                const std::string& successorName) {
  CBrenmoDoc& plan = *m_pDoc;
  if (m_pProgress != nullptr)
    m_pProgress->StepItem(kMspLinksStage,
                          Format(LoadResString(kStrMspCreatingLink), predecessorName, successorName));
  const double lagValue = MspGetDouble(dependency, kDependencyLag, 0);
  const long format = MspGetLong(dependency, kDependencyLagFormat, 7);
  // Every version from 12 on hands percentage lags over as percentages.
  const bool percent =
      m_pAutomation->GetVersion() >= 12 && (format == kMspPercentLag || format == kMspElapsedPercentLag);
  // The key is successor first, the reverse of this method's parameter order. Elapsed is decided
  // by this text alone: a missing or empty text means a working-time lag, whatever the lag format
  // says.
  const auto lagText = m_lagTexts.find({successor, predecessor});
  const bool elapsed = lagText != m_lagTexts.end() && !lagText->second.empty() &&
                       MspTextIsElapsed(lagText->second, m_pMappings->settings.elapsedChar);
  int lag = 0;
  if (percent) {
    const CTask& before = *plan.GetTask(predecessorIndex);
    // The percentage is rounded to whole plan units before it becomes minutes. 25% of a remaining
    // duration of 10 gives 2.5, rounded to 3; with 480 minutes per unit that is 1440 minutes.
    // Halves round upwards, so -25% gives -2.
    const double minutes = std::floor(lagValue / 100 * before.RemainingDuration + 0.5) *
                           plan.GetDates().GetMinutesPerSubUnit();
    lag = m_pFileImport->DurationToPlanUnits(minutes, true, elapsed);
    AddLog(kMspLogLink,
           Format("Link lag percentage has been converted to a number. '%d%%' became '%d'",
                  static_cast<int>(lagValue), lag),
           before.ID, before.Description);
  } else {
    lag = m_pFileImport->DurationToPlanUnits(lagValue, true, elapsed);
  }
  int lagCalendar = 0;
  // Calendar 0 goes to AddLink for a lag that is not elapsed. The log entry is filed under the
  // successor, unlike the percentage entry, which names the predecessor.
  if (elapsed) {
    lagCalendar = plan.LagCalendarFromText(m_pAutomation->m_strEDays);
    const CTask& after = *plan.GetTask(successorIndex);
    AddLog(kMspLogLink, Format(LoadResString(kStrMspElapsedLinkCalendar), m_pAutomation->m_strEDays), after.ID,
           after.Description);
  }
  const int kind = PlanLinkKind(MspGetLong(dependency, kDependencyType, 1));
  // A refused link is logged by the caller; no message box per link.
  if (!plan.AddLink(predecessorIndex, successorIndex, lag, kind, false, 0, 0.0, lagCalendar)) return false;
  ++m_linksAdded;
  return true;
}

}  // namespace quel
