// The document's members that hand a call to one of its components: the
// names views, automation and modules know the plan by.
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "model/links/link_list_text_tokens.h"
#include "model/resources/resource_supply.h"
#include "model/summaries/outline_levels.h"
#include "model/summaries/summary_children.h"

namespace quel {

// Gives callers one object to talk to while the work is done by the components in parts_, such as
// the records, resources, network, splits, risks and number format. Accessors come in const and
// writable forms, and many writable ones call CountChange before handing out their reference or
// pointer. What they return lies inside parts_ and must not be kept beyond it. Small text, supply
// and outline helpers go to free functions of the same name instead.
int CBrenmoDoc::GetDefaultCostResource(DefaultCostResource which) const { return parts_->costResources_.Get(which); }
void CBrenmoDoc::SetDefaultCostResources(const DefaultCostResourceIndexes& indexes) {
  parts_->costResources_.Set(indexes);
}
// The common end of a calendar edit: the change is counted, then both holders of working-time
// answers are told. Code that edits through the reference from GetCalendars() has to call this
// itself afterwards, because that accessor only counts the change.
void CBrenmoDoc::CalendarsChanged() {
  CountChange();
  parts_->workingTime_.CalendarsChanged();
  parts_->workingSubUnits_.CalendarsChanged();
}
int CBrenmoDoc::GetWorkingDurationOnTimeline(int calendar, int first, int second, int mode) const {
  return GetCalendarWorkingDuration(calendar, first, second, mode);
}
// The quel:: prefix picks the free function. Without it the call would find this member again and
// never return; the same holds for the other forwards to free functions with matching names and
// arguments.
int CBrenmoDoc::GetTaskStart(const CTask& task) { return quel::GetTaskStart(task); }
int CBrenmoDoc::GetTaskFinish(const CTask& task) { return quel::GetTaskFinish(task); }
PlanDates& CBrenmoDoc::GetDates() { return parts_->dates_; }
const PlanDates& CBrenmoDoc::GetDates() const { return parts_->dates_; }
PlanNumberFormat& CBrenmoDoc::GetNumberFormat() { return parts_->numberFormat_; }
const PlanNumberFormat& CBrenmoDoc::GetNumberFormat() const { return parts_->numberFormat_; }
// The writable accessors count a change: what they hand out may be written
// with no notice (the kept input fingerprint must not outlive that).
CTaskFields& CBrenmoDoc::GetTaskFields() {
  // The count goes up when the reference is handed out, not when something is written. A reference
  // that is kept and written to later adds no further count, so fetch it again for each round of
  // edits.
  CountChange();
  return parts_->taskFields_;
}
// On a non-const document the writable overload is chosen even for reading, which counts a change.
// Read through a const reference to get this one.
const CTaskFields& CBrenmoDoc::GetTaskFields() const { return parts_->taskFields_; }
PlanCalendars& CBrenmoDoc::GetCalendars() {
  // Only the count is raised here; the working-time answers stay as they are until
  // CalendarsChanged runs.
  CountChange();
  return parts_->calendars_;
}
const PlanCalendars& CBrenmoDoc::GetCalendars() const { return parts_->calendars_; }
TaskSplitTable& CBrenmoDoc::GetSplitTable() {
  CountChange();
  return parts_->splits_;
}
const TaskSplitTable& CBrenmoDoc::GetSplitTable() const { return parts_->splits_; }
PlanSettings& CBrenmoDoc::Settings() {
  CountChange();
  return parts_->settings_;
}
const PlanSettings& CBrenmoDoc::Settings() const { return parts_->settings_; }
PlanInformation& CBrenmoDoc::PlanInfo() {
  CountChange();
  return parts_->planInfo_;
}
const PlanInformation& CBrenmoDoc::PlanInfo() const { return parts_->planInfo_; }
std::vector<ColourRef>& CBrenmoDoc::LinkColours() { return parts_->linkColours_; }
const std::vector<ColourRef>& CBrenmoDoc::LinkColours() const { return parts_->linkColours_; }
RiskPercentileTable& CBrenmoDoc::RiskPercentiles() { return parts_->riskPercentiles_; }
const RiskPercentileTable& CBrenmoDoc::RiskPercentiles() const { return parts_->riskPercentiles_; }
// The index starts at 0. at() throws std::out_of_range for an index past the end, and also for a
// negative one, since -1 becomes a huge unsigned value in the cast.
CAnyDate& CBrenmoDoc::PlanUserDate(int n) { return parts_->planUserDates_.at(static_cast<std::size_t>(n)); }
PlanRecords& CBrenmoDoc::GetRecords() {
  CountChange();
  return parts_->records_;
}
const PlanRecords& CBrenmoDoc::GetRecords() const { return parts_->records_; }
int CBrenmoDoc::GetTaskCount() const { return parts_->records_.GetTaskCount(); }
CTask* CBrenmoDoc::GetTask(int index) { return parts_->records_.GetTask(index); }
const CTask* CBrenmoDoc::GetTask(int index) const { return parts_->records_.GetTask(index); }
// Fills the caller's own CTask, so later edits to it do not reach the plan until SetTask writes it
// back. The other Copy methods work the same way with their record types.
bool CBrenmoDoc::GetTaskCopy(int index, CTask& out) const { return parts_->records_.GetTaskCopy(index, out); }
bool CBrenmoDoc::SetTask(int index, const CTask& task) { return parts_->records_.SetTask(index, task); }
// New tasks go through network_, whereas SetTask above and the append methods for links, resources
// and assignments go straight to records_.
bool CBrenmoDoc::AppendTask(const CTask& task, bool notify) { return parts_->network_.AppendTask(task, notify); }
bool CBrenmoDoc::AppendFilledTask(const CTask& from, const std::function<void(CTask&)>& fill, bool notify) {
  return parts_->network_.AppendFilledTask(from, fill, notify);
}
CTask* CBrenmoDoc::FindTaskById(std::string_view id) { return parts_->records_.FindTaskById(id); }
int CBrenmoDoc::GetTaskIndexById(std::string_view id) const { return parts_->records_.GetTaskIndexById(id); }
bool CBrenmoDoc::FindTaskIndexById(std::string_view id, int& index) const {
  return parts_->records_.FindTaskIndexById(id, index);
}
// Not const, unlike FindTaskIndexById, so it cannot be called on a const document.
bool CBrenmoDoc::LookupTaskIndex(std::string_view id, int& index, bool bypass) {
  return parts_->records_.LookupTaskIndex(id, index, bypass);
}
bool CBrenmoDoc::GetTaskCopyById(std::string_view id, CTask& out) const {
  return parts_->records_.GetTaskCopyById(id, out);
}
bool CBrenmoDoc::FindTaskByReference(std::string_view text, int& index) const {
  return parts_->records_.FindTaskByReference(text, index);
}
std::string CBrenmoDoc::GetTaskReferenceText(std::string_view id) const {
  return parts_->records_.GetTaskReferenceText(id);
}
CLink* CBrenmoDoc::GetLink(int index) { return parts_->records_.GetLink(index); }
const CLink* CBrenmoDoc::GetLink(int index) const { return parts_->records_.GetLink(index); }
bool CBrenmoDoc::GetLinkCopy(int index, CLink& out) const { return parts_->records_.GetLinkCopy(index, out); }
// Adds to the records directly, past network_, which handles RemoveLink and AddParentChildLinks.
// Both overloads end in records_; they differ only in the form of the link they take.
bool CBrenmoDoc::AppendLinkRecord(const LinkRecordWords& words) { return parts_->records_.AppendLinkRecord(words); }
bool CBrenmoDoc::AppendLinkRecord(const CLink& link) { return parts_->records_.AppendLinkRecord(link); }
// Answered from the link alone, without this document's parts, so it also works for a link copy
// that is not in the plan.
bool CBrenmoDoc::IsLinkDriving(const CLink& link) { return PlanRecords::IsLinkDriving(link); }
CResource* CBrenmoDoc::GetResource(int index) {
  // Counts a change on each call, even if the caller only reads. A loop that just looks at
  // resources should use the const overload or GetResourceCopy.
  CountChange();
  return parts_->records_.GetResource(index);
}
const CResource* CBrenmoDoc::GetResource(int index) const { return parts_->records_.GetResource(index); }
bool CBrenmoDoc::GetResourceCopy(int index, CResource& out) const {
  return parts_->records_.GetResourceCopy(index, out);
}
bool CBrenmoDoc::SetResource(int index, const CResource& resource) {
  return parts_->records_.SetResource(index, resource);
}
int CBrenmoDoc::GetResourceIndex(const CResource* resource) const {
  return parts_->records_.GetResourceIndex(resource);
}
// Takes a finished record straight into records_, while AddResource has resources_ make one from
// separate values.
bool CBrenmoDoc::AppendResource(const CResource& resource) { return parts_->records_.AppendResource(resource); }
PlanResources& CBrenmoDoc::GetPlanResources() { return parts_->resources_; }
const PlanResources& CBrenmoDoc::GetPlanResources() const { return parts_->resources_; }
// The last three arguments are neighbouring bools, so a wrong order compiles. They are passed on
// in the order type, assignable, resource.
bool CBrenmoDoc::AddResource(std::string_view id, std::string_view description, int defaultLoading, double costPerUnit,
                             int calendar, bool isSystemType, bool isSystemAssignable, bool isSystemResource) {
  return parts_->resources_.AddResource(id, description, defaultLoading, costPerUnit, calendar, isSystemType,
                                        isSystemAssignable, isSystemResource);
}
int CBrenmoDoc::DeleteResource(int index, bool ask, bool askWithYesToAll, bool quiet) {
  return parts_->resources_.DeleteResource(index, ask, askWithYesToAll, quiet);
}
int CBrenmoDoc::FindResourceById(std::string_view id) const { return parts_->resources_.FindResourceById(id); }
bool CBrenmoDoc::FindResourceIndexById(std::string_view id, int& index) const {
  return parts_->resources_.FindResourceIndexById(id, index);
}
bool CBrenmoDoc::FindResourceByIdOrLabel(std::string_view text, int& index) const {
  return parts_->resources_.FindResourceByIdOrLabel(text, index);
}
bool CBrenmoDoc::GetResourceOrDefaults(std::string_view id, CResource& resource) const {
  return parts_->resources_.GetResourceOrDefaults(id, resource);
}
bool CBrenmoDoc::IsValidResourceId(std::string_view text) { return PlanResources::IsValidResourceId(text); }
bool CBrenmoDoc::HasLeveledResources() const { return parts_->resources_.HasLeveledResources(); }
void CBrenmoDoc::BuildResourceSortOrder() { parts_->resources_.BuildResourceSortOrder(); }
std::string CBrenmoDoc::FormatResourceAmount(double amount, int resource) const {
  return parts_->resources_.FormatResourceAmount(amount, resource);
}
// Goes through resources_ with a task and a group. AppendAssignment takes neither and only adds a
// record to records_.
bool CBrenmoDoc::InsertAssignment(int task, const AssignmentRecordWords& words, int group) {
  return parts_->resources_.InsertAssignment(task, words, group);
}
bool CBrenmoDoc::InsertAssignment(int task, const CAssignment& assignment, int group) {
  return parts_->resources_.InsertAssignment(task, assignment, group);
}
bool CBrenmoDoc::AddOrAccumulateAssignment(int task, const CAssignment& assignment, int group) {
  return parts_->resources_.AddOrAccumulateAssignment(task, assignment, group);
}
bool CBrenmoDoc::RemoveAssignment(int task, int resource, int group) {
  return parts_->resources_.RemoveAssignment(task, resource, group);
}
CAssignment* CBrenmoDoc::FindTaskAssignment(int task, int resource) {
  return parts_->resources_.FindTaskAssignment(task, resource);
}
CAssignment* CBrenmoDoc::FindTaskAssignment(const CTask& task, int resource) {
  return parts_->resources_.FindTaskAssignment(task, resource);
}
CAssignment* CBrenmoDoc::FindTaskAssignmentById(const CTask& task, std::string_view resourceId) {
  return parts_->resources_.FindTaskAssignmentById(task, resourceId);
}
void CBrenmoDoc::NewAssignmentFromDefaults(CAssignment& assignment, int resource) const {
  parts_->resources_.NewAssignmentFromDefaults(assignment, resource);
}
// Changes the CResource passed in, whichever one that is. If it is a copy from GetResourceCopy,
// the plan sees the new supply only after SetResource.
void CBrenmoDoc::AddResourceSupplyPoint(CResource& resource, double supply, int date, int reserved) {
  quel::AddResourceSupplyPoint(resource, supply, date, reserved);
}
bool CBrenmoDoc::RemoveResourceSupplyPoint(CResource& resource, int position) {
  return quel::RemoveResourceSupplyPoint(resource, position);
}
void CBrenmoDoc::SortResourceSupplies(CResource& resource) { quel::SortResourceSupplies(resource); }
double CBrenmoDoc::GetResourceSupply(const CResource& resource, int date) {
  return quel::GetResourceSupply(resource, date);
}
double CBrenmoDoc::GetResourceMaxSupplyFrom(const CResource& resource, int date) {
  return quel::GetResourceMaxSupplyFrom(resource, date);
}
bool CBrenmoDoc::AddSubResource(int resource, int subResource, double amount, int code) {
  return parts_->resources_.AddSubResource(resource, subResource, amount, code);
}
bool CBrenmoDoc::AddSubResourceEntry(int resource, const SubResourceEntryWords& words) {
  return parts_->resources_.AddSubResourceEntry(resource, words);
}
// The parent comes first and the sub-resource second. Both are plain int indexes, so a swap asks
// about the opposite nesting without an error.
bool CBrenmoDoc::CanAddSubResource(int parent, int subResource) const {
  return parts_->resources_.CanAddSubResource(parent, subResource);
}
bool CBrenmoDoc::AddSubResourceChecked(int parent, int subResource, double amount, int code, int reserved) {
  return parts_->resources_.AddSubResourceChecked(parent, subResource, amount, code, reserved);
}
CAssignment* CBrenmoDoc::GetAssignment(int index) {
  // Counted even when the caller only reads, as with GetResource; the const overload below leaves
  // the count alone.
  CountChange();
  return parts_->records_.GetAssignment(index);
}
const CAssignment* CBrenmoDoc::GetAssignment(int index) const { return parts_->records_.GetAssignment(index); }
bool CBrenmoDoc::GetAssignmentCopy(int index, CAssignment& out) const {
  return parts_->records_.GetAssignmentCopy(index, out);
}
bool CBrenmoDoc::AppendAssignment(const AssignmentRecordWords& words) {
  return parts_->records_.AppendAssignment(words);
}
bool CBrenmoDoc::AppendAssignment(const CAssignment& assignment) {
  return parts_->records_.AppendAssignment(assignment);
}
std::string CBrenmoDoc::FormatNumber(double value, int style, int decimals) const {
  return parts_->numberFormat_.FormatNumber(value, style, decimals);
}
std::string CBrenmoDoc::FormatCost(double value) const { return parts_->numberFormat_.FormatCost(value); }
std::string CBrenmoDoc::FormatDecimalTrimmed(double value) const {
  return parts_->numberFormat_.FormatDecimalTrimmed(value);
}
double CBrenmoDoc::ParseNumber(std::string_view text, bool mapSeparators) const {
  return parts_->numberFormat_.ParseNumber(text, mapSeparators);
}
double CBrenmoDoc::TextToDouble(std::string_view text) const { return parts_->numberFormat_.TextToDouble(text); }
// Uses no settings of this plan, unlike FormatNumber, FormatCost and TextToDouble, which go
// through the plan's own number format.
std::string CBrenmoDoc::DoubleToText(double value) { return PlanNumberFormat::DoubleToText(value); }
bool CBrenmoDoc::CheckNumberSeparators() { return parts_->numberFormat_.CheckNumberSeparators(); }
int CBrenmoDoc::InsertTaskSplit(int task, int pause, int resume) {
  // The split table is given the document on each of these calls, because the split methods name a
  // task by its index in this plan.
  return parts_->splits_.InsertTaskSplit(*this, task, pause, resume);
}
int CBrenmoDoc::DeleteTaskSplit(int task, int i) { return parts_->splits_.DeleteTaskSplit(*this, task, i); }
int CBrenmoDoc::GetSplitStart(int task, int i) const { return parts_->splits_.GetSplitStart(*this, task, i); }
int CBrenmoDoc::GetSplitFinish(int task, int i) const { return parts_->splits_.GetSplitFinish(*this, task, i); }
void CBrenmoDoc::SetSplitStart(int task, int i, int date) { parts_->splits_.SetSplitStart(*this, task, i, date); }
void CBrenmoDoc::SetSplitFinish(int task, int i, int date) { parts_->splits_.SetSplitFinish(*this, task, i, date); }
// The table knows this operation as TrimTaskSplits; look there for what happens to a split that
// the date falls into.
void CBrenmoDoc::RemoveSplitsAfterDate(int task, int date) { parts_->splits_.TrimTaskSplits(*this, task, date); }
int CBrenmoDoc::CountSplitsAfter(int task, int date) const {
  return parts_->splits_.CountSplitsAfter(*this, task, date);
}
// Builds a DurationText from the current settings each time, so the answer follows a changed
// setting at once. In a long loop, take the value once beforehand.
int CBrenmoDoc::SubUnitsPerHour() const { return GetDurationText().SubUnitsPerHour(); }
// Not interchangeable with GetSubUnitsPerDay: that one reads the units per day of the date
// settings, this one asks the duration settings.
int CBrenmoDoc::SubUnitsPerDay() const { return GetDurationText().SubUnitsPerDay(); }
int CBrenmoDoc::SubUnitsPerWeek() const { return GetDurationText().SubUnitsPerWeek(); }
StringArray CBrenmoDoc::SplitDurationText(std::string_view text) { return DurationText::SplitDurationText(text); }
PlanNetwork& CBrenmoDoc::GetNetwork() { return parts_->network_; }
const PlanNetwork& CBrenmoDoc::GetNetwork() const { return parts_->network_; }
// A link is named by both its ends together with lag and kind, not by an index, so the caller must
// pass the lag and kind the link has now.
bool CBrenmoDoc::RemoveLink(int from, int to, int lag, int kind) {
  return parts_->network_.RemoveLink(from, to, lag, kind);
}
bool CBrenmoDoc::AddParentChildLinks(int parent, int child) {
  return parts_->network_.AddParentChildLinks(parent, child);
}
int CBrenmoDoc::CheckLogicLoops(bool repair) { return parts_->network_.CheckLogicLoops(repair); }
// Takes one side of a link at a time, with successorSide telling which side `task` is on.
// FinishImportedLinks belongs after the last half, when both sides can be matched.
bool CBrenmoDoc::AddImportedLinkHalf(int task, int otherTask, int lag, int kind, bool successorSide,
                                     double lagPercent) {
  return parts_->network_.AddImportedLinkHalf(task, otherTask, lag, kind, successorSide, lagPercent);
}
bool CBrenmoDoc::FinishImportedLinks(bool placeHierarchy) {
  return parts_->network_.FinishImportedLinks(placeHierarchy);
}
TimeAnalysis& CBrenmoDoc::GetTimeAnalysis() { return parts_->timeAnalysis_; }
const TimeAnalysis& CBrenmoDoc::GetTimeAnalysis() const { return parts_->timeAnalysis_; }
bool CBrenmoDoc::IsAnalyseEnabled(bool suspendTimeAnalysis) const {
  // Three facts decide: whether an analysis is pending, whether the caller suspends it, and
  // whether automatic analysis is on. Only the second comes from the caller; the others are read
  // fresh from timeAnalysis_.
  return quel::IsAnalyseEnabled(parts_->timeAnalysis_.IsTimeAnalysisPending(), suspendTimeAnalysis,
                                parts_->timeAnalysis_.GetAutoTimeAnalyse());
}
PlanRiskList& CBrenmoDoc::GetRiskList() {
  CountChange();
  return parts_->risks_;
}
const PlanRiskList& CBrenmoDoc::GetRiskList() const { return parts_->risks_; }
DocumentRiskPlan& CBrenmoDoc::GetRiskPlan() {
  CountChange();
  return parts_->riskPlan_;
}
CRisk* CBrenmoDoc::GetRisk(int index) {
  CountChange();
  return parts_->risks_.GetRisk(index);
}
const CRisk* CBrenmoDoc::GetRisk(int index) const { return parts_->risks_.GetRisk(index); }
// Goes from key to index to pointer. For an unknown key the result is whatever GetRisk answers for
// the index that FindRisk uses for not found.
CRisk* CBrenmoDoc::FindRisk(std::string_view key) { return parts_->risks_.GetRisk(parts_->risks_.FindRisk(key)); }
// The same calculation as ComputeSameAsDepths, for callers that have no use for its result.
void CBrenmoDoc::UpdateSameAsDepths() { parts_->risks_.ComputeSameAsDepths(); }
int CBrenmoDoc::ComputeSameAsDepths() { return parts_->risks_.ComputeSameAsDepths(); }
bool CBrenmoDoc::IsInSameAsChain(int start, int sought) const { return parts_->risks_.IsInSameAsChain(start, sought); }
void CBrenmoDoc::ApplyPendingCorrelations() { parts_->risks_.ApplyPendingCorrelations(); }
RiskRandomGenerator& CBrenmoDoc::GetRiskRandom() { return parts_->riskRandom_; }
const RiskRunLists& CBrenmoDoc::GetRiskRunLists() const { return parts_->riskRunLists_; }
// Empties the lists behind GetRiskRunLists without replacing the object. A reference to the whole
// stays valid, but references to entries do not, so copy what is still needed first.
void CBrenmoDoc::ReleaseRiskRunLists() { parts_->riskRunLists_.Clear(); }
IRiskRunHost* CBrenmoDoc::GetRiskRunHost() const {
  // Gives the host that was set, else the document's own, so the result is never null. The caller
  // does not own it and must not delete it.
  return riskRunHost_ != nullptr ? riskRunHost_ : &parts_->ownRiskRunHost_;
}
RiskRunState& CBrenmoDoc::GetRiskRunState() { return parts_->riskRunState_; }
const RiskRunState& CBrenmoDoc::GetRiskRunState() const { return parts_->riskRunState_; }
// `position` is passed by reference and carries the scan from one call to the next, so keep one
// variable for the whole text.
char CBrenmoDoc::ScanListToken(std::string_view text, std::size_t& position, bool parentheses) {
  return quel::ScanListToken(text, position, parentheses);
}
int CBrenmoDoc::FindClosingBracket(std::string_view text, std::size_t start) {
  return quel::FindClosingBracket(text, start);
}
bool CBrenmoDoc::IsBlankText(std::string_view text) { return quel::IsBlankText(text); }
bool CBrenmoDoc::IsValidTaskId(std::string_view text) { return quel::IsValidTaskId(text); }
// Rewrites the text in place; keep a copy if the form the user typed is still needed.
void CBrenmoDoc::NormalizeBrackets(std::string& text) { quel::NormalizeBrackets(text); }
long CBrenmoDoc::TextToLong(std::string_view text) { return quel::TextToLong(text); }
// The same object as GetFieldReader returns, seen through its interface. Code that needs only
// field values can depend on the interface alone.
const ITaskFieldValues& CBrenmoDoc::GetFieldValues() const { return parts_->fieldReader_; }
const TaskFieldReader& CBrenmoDoc::GetFieldReader() const { return parts_->fieldReader_; }
SummaryHierarchy& CBrenmoDoc::GetSummaryHierarchy() { return parts_->summaries_; }
int CBrenmoDoc::GetParentTaskIndex(int task) const { return parts_->summaries_.GetParentTaskIndex(task); }
// Looks in the records passed in rather than in this plan's hierarchy, so it also serves a set of
// records that belongs to no document.
int CBrenmoDoc::GetParentTaskIndex(const PlanRecords& records, int task) {
  return quel::GetParentTaskIndex(records, task);
}
// Works on the records it is given. Passing GetRecords() of a writable document also counts a
// change, because that accessor does so itself.
void CBrenmoDoc::RecalcOutlineLevels(PlanRecords& records) { quel::RecalcOutlineLevels(records); }
bool CBrenmoDoc::AttachChildTask(int parent, int child) { return parts_->summaries_.AttachChildTask(parent, child); }
bool CBrenmoDoc::SetTaskParentFromText(int task, std::string_view parentId, bool force, bool interactive,
                                       std::string& errorText, int& errorCode, bool update) {
  // A refusal is described through errorText and errorCode as well as the return value, so the
  // caller has to supply both variables.
  return parts_->summaries_.SetTaskParentFromText(task, parentId, force, interactive, errorText, errorCode, update);
}
void CBrenmoDoc::DemoteTaskUnder(int task, int newParent) { parts_->summaries_.DemoteTaskUnder(task, newParent); }
int CBrenmoDoc::RemoveChildlessSummaries() { return parts_->summaries_.RemoveChildlessSummaries(); }
void CBrenmoDoc::QualifyChildTaskIds(int task) { parts_->summaries_.QualifyChildTaskIds(task); }
void CBrenmoDoc::AdjustMilestoneFinishDates() { parts_->summaries_.AdjustMilestoneFinishDates(); }
ITaskTypeServices& CBrenmoDoc::GetTaskTypeServices() { return parts_->taskServices_; }
// One of the two holders that CalendarsChanged tells about calendar edits; values read from it
// before such an edit should be read again.
TaskWorkingSubUnits& CBrenmoDoc::GetWorkingSubUnits() { return parts_->workingSubUnits_; }
PlanMonitors& CBrenmoDoc::GetMonitors() { return parts_->monitors_; }
const PlanMonitors& CBrenmoDoc::GetMonitors() const { return parts_->monitors_; }
DocumentMonitorFilters& CBrenmoDoc::GetMonitorFilters() { return parts_->monitorFilters_; }
ResourceLeveller& CBrenmoDoc::GetLeveller() { return parts_->leveller_; }

}  // namespace quel
