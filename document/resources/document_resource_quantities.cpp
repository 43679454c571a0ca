// The document's members on the sub-resource profile table and the
// resource quantities component.
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "model/resources/assignment_progress.h"
#include "scheduling/analysis/task_results_view.h"

namespace quel {

// ---- Profiles ----

SubResourceProfiles& CBrenmoDoc::GetProfiles() { return parts_->profiles_; }
const SubResourceProfiles& CBrenmoDoc::GetProfiles() const { return parts_->profiles_; }

// Whether profiles are in use is answered by the quantities component, not by the profile table
// itself.
bool CBrenmoDoc::ProfilesInUse() const { return parts_->quantities_.ProfilesInUse(); }

double CBrenmoDoc::GetSubResourceAmount(const CSubResourceEntry& entry, int period) const {
  return parts_->profiles_.GetSubResourceAmount(entry, period);
}

double CBrenmoDoc::GetProfileValue(int code, int period) const {
  return parts_->profiles_.GetProfileValue(code, period);
}

bool CBrenmoDoc::SetSubResourceProfileValue(const CSubResourceEntry& entry, int period, double value) {
  return parts_->profiles_.SetSubResourceProfileValue(entry, period, value);
}

int CBrenmoDoc::FindProfilePeriod(int date) const { return parts_->profiles_.FindProfilePeriod(date); }

// A code of 0 or more names a risk, which the entry gives up before it gets a profile. With Code
// 3, the 3 is saved, the entry becomes constant, and then risk 3 is deleted. This order means the
// entry no longer names the risk while DeleteRisk runs, and the saved copy is needed because Code
// is overwritten.
bool CBrenmoDoc::AddSubResourceProfile(CSubResourceEntry& entry) {
  if (entry.Code >= 0) {
    const int risk = entry.Code;
    entry.Code = kSubResourceConstant;
    DeleteRisk(risk);
  }
  parts_->profiles_.AddSubResourceProfile(entry);
  return true;
}

// The table needs the plan's records for this, so callers go through the document, which supplies
// them. The result is true whatever the table did.
bool CBrenmoDoc::RemoveSubResourceProfile(CSubResourceEntry& entry) {
  parts_->profiles_.RemoveSubResourceProfile(parts_->records_, entry);
  return true;
}

// Unlike the two members above, this one returns the table's own answer.
bool CBrenmoDoc::ClearAllSubResourceProfiles() {
  return parts_->profiles_.ClearAllSubResourceProfiles(parts_->records_);
}

std::string CBrenmoDoc::ProfilesToText() const { return parts_->profiles_.ProfilesToText(parts_->records_); }

// The length of the document's time axis goes along with the text, so the axis should be set up
// before profiles are read.
bool CBrenmoDoc::ProfilesFromText(std::string_view text, int resourceBase) {
  return parts_->profiles_.ProfilesFromText(text, resourceBase, parts_->records_, GetTimeAxisLength());
}

// ---- Quantities and costs ----

ResourceQuantities& CBrenmoDoc::GetResourceQuantities() { return parts_->quantities_; }
const ResourceQuantities& CBrenmoDoc::GetResourceQuantities() const { return parts_->quantities_; }

// With automatic resource calculation off, nothing happens unless force is set.
void CBrenmoDoc::UpdateAssignmentProgress(bool force) {
  if (!force && !context_.options.autoCalcResources) return;
  // Between the iterations of a risk run the analysis may keep the results
  // from the records.
  parts_->quantities_.UpdateAssignmentProgress(TaskResultsView(parts_->timeAnalysis_.KeptRiskResults()));
}

// The single-task update does not consult the automatic calculation option; a caller that must
// respect it has to test it first.
void CBrenmoDoc::UpdateTaskAssignmentProgress(int task) { parts_->quantities_.UpdateTaskAssignmentProgress(task); }

// The quel:: qualifier is essential: the member hides the free function of the same name, so an
// unqualified call would find this member again and recurse without end.
void CBrenmoDoc::UpdateAssignmentAmount(const CTask& task, CAssignment& assignment) {
  quel::UpdateAssignmentAmount(task, assignment);
}

// The roll-ups and cost calculations here run whenever called, whatever the automatic calculation
// option says.
void CBrenmoDoc::RollUpSummaryResources() { parts_->quantities_.RollUpSummaryResources(); }
void CBrenmoDoc::RollUpSummaryResourcesOf(int summary) { parts_->quantities_.RollUpSummaryResourcesOf(summary); }
void CBrenmoDoc::RollUpSummaryCosts() { parts_->quantities_.RollUpSummaryCosts(); }
void CBrenmoDoc::RollUpTaskCosts(int task) { parts_->quantities_.RollUpTaskCosts(task); }
void CBrenmoDoc::CalcTaskCosts(int task) { parts_->quantities_.CalcTaskCosts(task); }

// The totals go into storage the caller owns; a span cannot grow, so its size must be settled
// before the call.
void CBrenmoDoc::GetResourceRemainingTotals(std::span<double> totals) {
  parts_->quantities_.GetResourceRemainingTotals(totals);
}

void CBrenmoDoc::ComputeProfiledUnitCosts() { parts_->quantities_.ComputeProfiledUnitCosts(); }

double CBrenmoDoc::GetPeriodUnitCost(int resource, int period) const {
  return parts_->quantities_.GetPeriodUnitCost(resource, period);
}

void CBrenmoDoc::GetSubResourceShare(int outer, int wanted, double& share) const {
  parts_->quantities_.GetSubResourceShare(outer, wanted, share);
}

// ---- What resource removals tell ----

void DocumentResourceAmountReferences::DeleteRisk(int risk) { document_.DeleteRisk(risk); }

// Going through the document member rather than the table lets the document add its records to the
// call.
void DocumentResourceAmountReferences::RemoveSubResourceProfile(CSubResourceEntry& entry) {
  document_.RemoveSubResourceProfile(entry);
}

}  // namespace quel
