// The plan's risk list as the document offers it: adding and deleting risks,
// re-binding them to their owners, and the plan's risk-warning mask.
#include <memory>
#include <utility>

#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "risk/risk.h"
#include "risk/inputs/risk_paste_relink.h"
#include "risk/run/checks/risk_warning_mask.h"

namespace quel {

int CBrenmoDoc::AddRisk(std::unique_ptr<CRisk> risk) {
  if (risk == nullptr) return -1;
  // Set before the risk is moved into the list, because ownership leaves this function with the
  // Append call. A null risk has already been answered with -1.
  risk->m_pDoc = &parts_->riskPlan_;
  return parts_->risks_.Append(std::move(risk));
}

int CBrenmoDoc::DeleteRisk(int index) { return parts_->risks_.DeleteRisk(index) ? 1 : 0; }

int CBrenmoDoc::RenumberRiskTaskEntries(std::span<const int> table) {
  parts_->risks_.RenumberTaskEntries(table);
  return 1;
}

// The flag has no effect; owners are rebound with either value.
void CBrenmoDoc::UpdateRiskCache(bool /*flag*/) { RebindRiskOwners(); }

void CBrenmoDoc::RebindRiskOwners() { parts_->risks_.RebindOwners(parts_->calendars_.GetCalendarCount()); }

// Only ever clears enable and never sets it, so the caller must give it a starting value. The
// return value tells whether a run is in progress.
bool CBrenmoDoc::DisableIfRiskRunning(bool& enable) const {
  if (riskRunning_) enable = false;
  return riskRunning_;
}

int CBrenmoDoc::IsRiskWarningOn(int code) const { return quel::IsRiskWarningOn(parts_->settings_.risk.m_nRiskWarnings, code); }

void CBrenmoDoc::SetRiskWarning(int code, bool on) {
  parts_->settings_.risk.m_nRiskWarnings = quel::SetRiskWarning(parts_->settings_.risk.m_nRiskWarnings, code, on);
}

void CBrenmoDoc::RelinkCopiedRisks() { quel::RelinkCopiedRisks(parts_->risks_); }

}  // namespace quel
