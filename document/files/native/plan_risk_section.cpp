/*
 * Moves the plan's risk list through the value archive and then settles what a single record
 * cannot. ReadPlanRiskSection fills parts.risks, and FinishPlanRiskSection and RebindLoadedRisks
 * work on that filled list afterwards; the list may be null in all of them. riskRecordsLeftOut
 * must be the same on reading as it was on writing, because nothing in the section tells a bare
 * count from a count followed by records.
 */
#include "document/files/native/plan_risk_section.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/text_format.h"
#include "document/files/native/plan_file_parts.h"
#include "platform/archive.h"
#include "platform/value_archive.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/texts/risk_record_file.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

[[noreturn]] void ThrowDamagedSection(const CArchive& archive, const std::string& what) {
  throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                          Format("Cannot read \"%s\": %s", archive.GetFileName(), what));
}

}  // namespace

void WritePlanRiskSection(PlanFileParts& parts) {
  CValueArchive& values = parts.valueArchive;
  // A missing list is stored just like an empty one, so a reader cannot tell them apart.
  int count = parts.risks != nullptr ? parts.risks->GetCount() : 0;
  values.SerializeInt(count);
  if (parts.riskRecordsLeftOut) return;
  for (int i = 0; i < count; ++i) StoreRiskRecord(values, *parts.risks->GetRisk(i), false);
}

int ReadPlanRiskSection(PlanFileParts& parts) {
  CValueArchive& values = parts.valueArchive;
  CArchive& archive = *values.GetArchive();
  int count = 0;
  values.SerializeInt(count);
  if (parts.riskRecordsLeftOut) {
    // The records stay with the plan the stream was stored from; the count
    // is what the records' risk indexes are checked against.
    if (count < 0) ThrowDamagedSection(archive, Format("it announces %d risk inputs", count));
    if (parts.risks != nullptr) parts.risks->Replace({});
    return count;
  }
  // An empty section is settled before the test for a missing list, so a plan without one still
  // reads a file that has no risks.
  if (count == 0) {
    if (parts.risks != nullptr) parts.risks->Replace({});
    return 0;
  }
  if (parts.risks == nullptr) ThrowDamagedSection(archive, "its risk inputs cannot be read into this plan");
  // Every record takes far more than one byte.
  if (count < 0 || static_cast<std::size_t>(count) > archive.Remaining())
    ThrowDamagedSection(archive, Format("it announces %d risk inputs", count));

  std::vector<std::unique_ptr<CRisk>> loaded;
  // By now the count is at most the number of bytes left, which bounds the memory a damaged count
  // can ask for.
  loaded.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<CRisk> risk = parts.risks->MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
    if (!LoadRiskRecord(values, *risk, false))
      ThrowDamagedSection(archive, Format("risk input %d of %d has a record version this program cannot read", i + 1,
                                          count));
    loaded.push_back(std::move(risk));
  }
  parts.risks->Replace(std::move(loaded));
  return count;
}

void FinishPlanRiskSection(PlanFileParts& parts, bool pendingCorrelations) {
  if (parts.risks == nullptr) return;
  if (pendingCorrelations) parts.risks->ApplyPendingCorrelations();
  parts.risks->RepairSameAsParents();
}

void RebindLoadedRisks(PlanFileParts& parts) {
  if (parts.risks != nullptr) parts.risks->RebindOwners(parts.calendars.GetCalendarCount());
}

}  // namespace quel
