// The link integrity check: every link is stored as two halves that must
// agree; the check reports the first disagreement or repairs them all.
#include <string>
#include <utility>
#include <vector>

#include "core/text/code_conversions.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/document_parts.h"
#include "document/string_ids.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"

namespace quel {

namespace {

// The position in `task`'s block of the half on the given side naming
// `other` with that kind; -1 when there is none.
int FindHalf(const PlanRecords& records, int task, int other, int kind, bool successorSide) {
  const CTask* record = records.TryGetTask(task);
  if (record == nullptr || !records.IsLinkBlockInTable(*record)) return -1;
  const int first = successorSide ? record->PredecessorCount : 0;
  const int last = successorSide ? record->PredecessorCount + record->SuccessorCount : record->PredecessorCount;
  for (int i = first; i < last; ++i) {
    const CLink& link = *records.GetLink(record->FirstLink + i);
    if (link.Task == other && link.Kind == kind) return record->FirstLink + i;
  }
  return -1;
}

}  // namespace

int CBrenmoDoc::CheckLinkIntegrity(bool reportSuccess, bool repair) {
  PlanRecords& records = parts_->records_;
  const auto idOf = [&](int task) {
    const CTask* record = records.TryGetTask(task);
    return record != nullptr ? record->ID : std::string();
  };
  const auto report = [&](unsigned int message, unsigned int header, const CLink& link, int task) {
    ShowDocumentMessage(context_, Format(LoadResString(message), LoadResString(header), GetLinkTypeText(link.Kind),
                                         idOf(task), idOf(link.Task)));
  };
  // Every task is read, not written (records read in place stay shared),
  // but stamped as the writable accessor stamps it.
  records.MarkEachTaskWritten();
  // The forward pass walks successor halves, the backward pass predecessor
  // halves; each looks for the mirror half on the other task.
  for (const bool forward : {true, false}) {
    const unsigned int header = forward ? kStrForwardLinksHeader : kStrBackwardLinksHeader;
    for (int t = 0; t < records.GetTaskCount(); ++t) {
      int i = 0;
      while (true) {
        const CTask& task = *std::as_const(records).GetTask(t);
        if (!records.IsLinkBlockInTable(task)) break;
        const int count = forward ? task.SuccessorCount : task.PredecessorCount;
        if (i >= count) break;
        const int index = task.FirstLink + (forward ? task.PredecessorCount : 0) + i;
        // Read too, and written only where a lag is mended.
        records.MarkLinkWritten(index);
        const CLink& half = *std::as_const(records).GetLink(index);
        const int mirror = FindHalf(records, half.Task, t, half.Kind, !forward);
        if (mirror < 0) {
          if (!repair) {
            report(kStrIntegrityLinkMissing, header, half, t);
            return 1;
          }
          // The entry that moves into this place is checked next.
          const CLink orphan = half;
          GetNetwork().RemoveLinkHalf(t, orphan.Task, orphan.Lag, orphan.Kind, forward);
          continue;
        }
        records.MarkLinkWritten(mirror);
        const CLink& other = *std::as_const(records).GetLink(mirror);
        if (other.Lag != half.Lag) {
          if (!repair) {
            report(kStrIntegrityLagDiscrepancy, header, half, t);
            return 1;
          }
          if (half.Lag == 0) {
            records.GetLink(index)->Lag = other.Lag;
          } else {
            records.GetLink(mirror)->Lag = half.Lag;
          }
        }
        ++i;
      }
    }
  }
  if (reportSuccess) ShowDocumentMessage(context_, LoadResString(kStrIntegrityNoErrors));
  return 0;
}

void CBrenmoDoc::RemoveInvalidLinkRiskEntries() {
  const PlanRecords& records = parts_->records_;
  DocumentRiskPlan& plan = parts_->riskPlan_;
  PlanRiskList& risks = parts_->risks_;
  for (int r = 0; r < risks.GetCount(); ++r) {
    CRisk& risk = *risks.GetRisk(r);
    if (risk.m_nKind != kRiskKindLinks) continue;
    std::erase_if(risk.m_lstLinkExist, [&](const CRiskLinkExist& entry) {
      return records.TryGetTask(entry.m_nTask) == nullptr ||
             !plan.FindLinkPair(risk.m_nTaskIndex, entry.m_nTask, entry.m_nLinkType);
    });
  }
}

}  // namespace quel
