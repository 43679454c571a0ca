/*
 * Answers the painter's questions about rows, tasks, links, risks and calendars from the document,
 * the view's rows and, where given, its cells and task list. A row is first turned into a task
 * index, and the index or its record then leads to the rest. Stored style values are brought into
 * a small known range on the way out, and lookups that can fail mostly answer -1, null, false or
 * 0. The methods that return references check nothing, so their counting or index partners have to
 * be asked first.
 */
#include "views/barchart/painting/document_paint_plan.h"

#include <algorithm>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/fields/field_name.h"
#include "model/fields/field_type_queries.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "scheduling/calendars/plan_calendars.h"
#include "model/sorting/task_list.h"
#include "model/summaries/monitor_tasks.h"
#include "model/summaries/summary_children.h"
#include "views/barchart/geometry/bar_ends.h"
#include "views/barchart/barchart_cells.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/painting/document_custom_bar_values.h"
#include "views/barchart/styles/individual_style_parts.h"
#include "views/styles/custom_bars.h"

namespace quel {

namespace {

// Working periods between two dates, both included.
constexpr int kBothIncluded = 0;

using StyleParts = IndividualStyleParts;

// A stored value outside 0 to 3 is read as mode 0, so the painter meets only those four: 2 stays
// 2, while -1 and 7 become 0.
int RollUpModeOf(const CTask& task) {
  const int mode = StyleParts::MultipleBars(task);
  return mode >= 0 && mode <= 3 ? mode : 0;
}
// Only a stored 1 counts as yes; any other value keeps the outline colours.
bool IgnoresOutlineColours(const CTask& task) { return StyleParts::IgnoreOutlineColours(task) == 1; }
// Has three answers: 0 and 1 pass through as stored, and everything else becomes -1.
int ChildLinksOf(const CTask& task) {
  const int shown = StyleParts::ShowChildLinks(task);
  return shown == 0 || shown == 1 ? shown : -1;
}

// Lets the percent calculation count and add working time through the document without knowing the
// document itself. It holds a reference, so it must not outlive the document.
class DocumentWorkingTime final : public TaskWorkingTimeQuery {
 public:
  explicit DocumentWorkingTime(const CBrenmoDoc& document) : document_(document) {}
  int CountWorking(const CTask& task, int a, int b) const override {
    return document_.CountTaskWorkingSubUnits(task, a, b, true);
  }
  int AddWorking(const CTask& task, int a, int n) const override { return document_.AddWorkingSubUnits(task, a, n); }

 private:
  const CBrenmoDoc& document_;
};

// Distribution types drawn as a rectangle: they have no most likely value.
bool HasMostLikelyShape(int type) {
  return type != kRiskTypeUniform && type != kRiskTypeNormal && type != kRiskTypeGeneral &&
         type != kRiskTypeLognormal && type != kRiskTypeCumulative && type != kRiskTypeDiscrete;
}

// A negative calendar stands for none and is skipped. The order of first appearance is kept, and
// the plain search suits the handful of calendars one task has.
void AddOnce(std::vector<int>& calendars, int calendar) {
  if (calendar >= 0 && std::find(calendars.begin(), calendars.end(), calendar) == calendars.end())
    calendars.push_back(calendar);
}

}  // namespace

int DocumentPaintPlan::RowCount() const { return rows_.RowCount(); }

// Checks both the row and the task index the row holds, so a result of 0 or more lies inside the
// task table and can be handed to Task.
int DocumentPaintPlan::TaskIndexAtRow(int row) const {
  if (row < 0 || row >= rows_.RowCount()) return -1;
  const int task = rows_.GetTaskAtRow(row);
  return task >= 0 && task < document_.GetTaskCount() ? task : -1;
}

int DocumentPaintPlan::RowOfTask(int task) const { return rows_.FindRowOfTaskIndex(task); }

// The pointer is dereferenced unchecked: pass only an index known to exist.
const CTask& DocumentPaintPlan::Task(int index) const { return *document_.GetTask(index); }

int DocumentPaintPlan::DataDate() const { return document_.PlanInfo().TimeNow; }

bool DocumentPaintPlan::RetainedLogic() const { return document_.Settings().options.RetainedLogic; }

int DocumentPaintPlan::CriticalityMethod() const { return document_.Settings().options.CriticalityMethod; }

int DocumentPaintPlan::CriticalFloat() const { return document_.Settings().options.CriticalFloat; }

int DocumentPaintPlan::VeryCriticalFloat() const { return document_.Settings().options.VeryCriticalFloat; }

int DocumentPaintPlan::SplitStart(int task, int i) const { return document_.GetSplitStart(task, i); }

int DocumentPaintPlan::SplitFinish(int task, int i) const { return document_.GetSplitFinish(task, i); }

double DocumentPaintPlan::PercentPoint(int a, int b, const CTask& task, double percent) const {
  // The adapter is a temporary that lives until the call returns, which is long enough because the
  // result is a plain number.
  return GetPercentPoint(DocumentWorkingTime(document_), a, b, task, percent);
}

int DocumentPaintPlan::WorkingDuration(const CTask& task, int a, int b) const {
  return document_.GetTaskWorkingDuration(task, a, b, kBothIncluded);
}

int DocumentPaintPlan::AddWorkingPeriods(const CTask& task, int t, int n) const {
  return document_.AddWorkingPeriods(task, t, n, 0, false);
}

// A task's start float runs from its early start to its scheduled start.
int DocumentPaintPlan::StartFloatDate(const CTask& task) const { return task.EarlyStart; }

// The task record keeps no float-and-progress flag apart from its style
// words yet: every task shows its float and progress.
bool DocumentPaintPlan::ShowsFloatAndProgress(const CTask& /*task*/) const { return true; }

int DocumentPaintPlan::StartField(const CTask& task) const { return document_.GetTaskDateField(task_field::kStart, task); }

int DocumentPaintPlan::FinishField(const CTask& task) const { return document_.GetTaskDateField(task_field::kFinish, task); }

// A stored style byte is the painter's line style + 1 (1 "no line" draws
// nothing in the ruled line's place); a line without a colour is black.
TaskRowLines DocumentPaintPlan::RowLines(const CTask& task) const {
  const auto colourOf = [&task](std::size_t line) {
    const int colour = StyleParts::LineColour(task, line);
    return colour < 0 ? ColourRef{0} : static_cast<ColourRef>(colour);
  };
  TaskRowLines lines;
  lines.above = StyleParts::LineStyle(task, kLineAbove);
  lines.aboveColour = colourOf(kLineAbove);
  lines.below = StyleParts::LineStyle(task, kLineBelow);
  lines.belowColour = colourOf(kLineBelow);
  return lines;
}

TaskSheetColours DocumentPaintPlan::SheetColours(const CTask& task) const {
  TaskSheetColours colours;
  // Every negative stored colour is folded into -1, leaving callers a single value to test for "no
  // colour".
  colours.text = StyleParts::TextColour(task) < 0 ? -1 : StyleParts::TextColour(task);
  colours.back = StyleParts::BackColour(task) < 0 ? -1 : StyleParts::BackColour(task);
  colours.noOutlineColour = IgnoresOutlineColours(task);
  return colours;
}

int DocumentPaintPlan::RollUpMode(const CTask& task) const { return RollUpModeOf(task); }

int DocumentPaintPlan::ShowsChildLinks(const CTask& task) const { return ChildLinksOf(task); }

int DocumentPaintPlan::TaskCount() const { return document_.GetTaskCount(); }

// Counts by walking the children, as no count is read from the record; an unknown summary has
// none.
int DocumentPaintPlan::ChildCount(int summary) const {
  int count = 0;
  if (const CTask* task = document_.GetTask(summary))
    ForEachChildTask(document_.GetRecords(), *task, [&](int) { ++count; });
  return count;
}

// Each call walks the children again from the first, so a loop over all of them costs the square
// of their number. An index past the last child gives -1.
int DocumentPaintPlan::Child(int summary, int i) const {
  int found = -1;
  int position = 0;
  if (const CTask* task = document_.GetTask(summary))
    ForEachChildTask(document_.GetRecords(), *task, [&](int child) {
      // The position moves on at each child, so only one can match. With i = 2 among five children
      // the third is kept, and the last two are visited without effect.
      if (position++ == i) found = child;
    });
  return found;
}

bool DocumentPaintPlan::HasMonitorEntry(int monitor) const {
  return document_.GetMonitors().FindMonitorTask(monitor) != nullptr;
}

// A monitor without an entry or without a filter watches nothing, and the filter is asked only
// once the task record is known to exist.
bool DocumentPaintPlan::MonitorWatches(int monitor, int task) const {
  const MonitorTaskFilter* entry = document_.GetMonitors().FindMonitorTask(monitor);
  const CTask* record = document_.GetTask(task);
  return entry != nullptr && entry->GetFilter() != nullptr && record != nullptr &&
         entry->GetFilter()->MatchTask(*record);
}

// Gives -1 for a task without a parent as well as for an unknown one; IsIgnored relies on that to
// end its climb.
int DocumentPaintPlan::ParentIndex(int task) const {
  int parent = -1;
  const CTask* record = document_.GetTask(task);
  return record != nullptr && record->GetParentIndex(parent) ? parent : -1;
}

// Without a task list no task counts as collapsed.
bool DocumentPaintPlan::IsCollapsed(int task) const { return taskList_ != nullptr && taskList_->IsTaskCollapsed(task); }

bool DocumentPaintPlan::FilterInForce() const { return filterInForce_; }

std::string DocumentPaintPlan::FormatNumber(double value, int format, int decimals) const {
  return document_.FormatNumber(value, format, decimals);
}

double DocumentPaintPlan::ParseNumber(const std::string& text) const { return document_.ParseNumber(text, true); }

double DocumentPaintPlan::ColumnTotal(int column) const {
  return cells_ != nullptr && column >= 0 && column < kCellColumnCapacity ? cells_->ColumnTotal(column) : 0.0;
}

std::string DocumentPaintPlan::CellText(int field, const CTask& task, int column) const {
  if (cells_ == nullptr) return document_.GetTaskFieldText(field, task);
  return cells_->GetCellText(field, task, column, false, 0);
}

// The task's link block is checked against the link table before its count is believed, and a
// negative count becomes 0. A loop bounded by this count therefore never reaches SuccessorLink for
// a block outside the table.
int DocumentPaintPlan::SuccessorLinkCount(int task) const {
  const CTask* record = document_.GetTask(task);
  if (record == nullptr || !document_.GetRecords().IsLinkBlockInTable(*record)) return 0;
  return std::max(record->SuccessorCount, 0);
}

// A task's links lie in one run, predecessors first. With FirstLink 40 and three predecessors,
// links 40 to 42 are the predecessors and successor 0 is link 43. The index is not checked, so
// keep it below SuccessorLinkCount.
const CLink& DocumentPaintPlan::SuccessorLink(int task, int i) const {
  const CTask& record = *document_.GetTask(task);
  return *document_.GetLink(record.FirstLink + record.PredecessorCount + i);
}

int DocumentPaintPlan::PredecessorLinkCount(int task) const {
  const CTask* record = document_.GetTask(task);
  if (record == nullptr || !document_.GetRecords().IsLinkBlockInTable(*record)) return 0;
  return std::max(record->PredecessorCount, 0);
}

// Predecessors open the run, so no offset is added; keep the index below PredecessorLinkCount.
const CLink& DocumentPaintPlan::PredecessorLink(int task, int i) const {
  return *document_.GetLink(document_.GetTask(task)->FirstLink + i);
}

// A category outside the document's colour list is drawn in colour 0, black.
ColourRef DocumentPaintPlan::LinkCategoryColour(int category) const {
  const std::vector<ColourRef>& colours = document_.LinkColours();
  return category >= 0 && static_cast<std::size_t>(category) < colours.size()
             ? colours[static_cast<std::size_t>(category)]
             : ColourRef{0};
}

// Here -1.0 means that no branch probability applies, which keeps it apart from a real probability
// of 0. That covers a missing risk, one switched off, one of another kind, and a branch list that
// does not name the other task.
double DocumentPaintPlan::BranchProbability(int task, int other) const {
  const CTask* record = document_.GetTask(task);
  const CRisk* risk = record != nullptr && record->BranchRisk >= 0 ? document_.GetRisk(record->BranchRisk) : nullptr;
  if (risk == nullptr || risk->m_bRiskOn == 0 || risk->m_nKind != kRiskKindBranch) return -1.0;
  for (const CRiskTaskExist& branch : risk->m_lstTaskExist)
    if (branch.m_nTask == other) return branch.m_dProbability;
  return -1.0;
}

int DocumentPaintPlan::CalendarLength() const { return document_.GetTimeAxisLength(); }

// Puts the task's own calendar first, then those of its assigned resources, each once. The vector
// is not cleared, so calendars already in it stay and are not added again.
void DocumentPaintPlan::TaskCalendars(const CTask& task, std::vector<int>& calendars) const {
  AddOnce(calendars, task.Calendar);
  const PlanRecords& records = document_.GetRecords();
  const int first = task.FirstAssignment;
  // The assignments form one run from FirstAssignment; an entry whose assignment or resource
  // cannot be found is passed over.
  for (int i = first; i < first + task.AssignmentCount; ++i) {
    const CAssignment* assignment = records.TryGetAssignment(i);
    const CResource* resource = assignment != nullptr ? records.TryGetResource(assignment->Resource) : nullptr;
    if (resource != nullptr) AddOnce(calendars, resource->Calendar);
  }
}

// Null for a calendar index outside the table, so callers have to test the result.
const CalendarBitmap* DocumentPaintPlan::CalendarBits(int calendar) const {
  return calendar >= 0 && calendar < document_.GetCalendars().GetCalendarCount()
             ? document_.GetCalendars().GetBitmap(calendar)
             : nullptr;
}

bool DocumentPaintPlan::IsExceptionPeriod(int calendar, int period) const {
  // Only a period made non-working by an exception counts; every other state answers false.
  return document_.GetCalendars().GetPeriodExceptionState(period, calendar) == kNonWorkingByException;
}

int DocumentPaintPlan::AddWorkingSubUnits(const CTask& task, int t, int n) const {
  return document_.AddWorkingSubUnits(task, t, n);
}

// A risk that is switched off still returns true and is marked inactive in the shape, whereas
// ExistencePercent answers false for one. On false the shape is left untouched.
bool DocumentPaintPlan::DurationRisk(const CTask& task, DurationRiskShape& shape) const {
  const CRisk* risk = task.DurationRisk >= 0 ? document_.GetRisk(task.DurationRisk) : nullptr;
  if (risk == nullptr || risk->m_nKind != kRiskKindDuration) return false;
  // Distributions without a stated range (normal, lognormal) span the range
  // their plots show.
  if (!risk->GetMinimum(shape.minimum)) shape.minimum = risk->GetPlotMinimum();
  if (!risk->GetMaximum(shape.maximum)) shape.maximum = risk->GetPlotMaximum();
  // The type is tested first, so a distribution without a most likely value is never asked for
  // one. Read mostLikely only when hasMostLikely is set.
  shape.hasMostLikely = HasMostLikelyShape(risk->m_nType) && risk->GetMostLikely(shape.mostLikely);
  shape.active = risk->m_bRiskOn != 0;
  return true;
}

// The percent is written only when the answer is true.
bool DocumentPaintPlan::ExistencePercent(const CTask& task, double& percent) const {
  const CRisk* risk = task.ExistenceRisk >= 0 ? document_.GetRisk(task.ExistenceRisk) : nullptr;
  if (risk == nullptr || risk->m_bRiskOn == 0 || risk->m_nKind != kRiskKindExistence) return false;
  percent = risk->GetExistenceProbability();
  return true;
}

// A task is ignored when it or any summary above it is marked so; the climb stops at the first
// mark.
bool DocumentPaintPlan::IsIgnored(int task) const {
  const int limit = document_.GetTaskCount();
  // The step limit ends the climb even if parent records form a loop. No honest chain is longer
  // than the task count: with three tasks at most four steps are taken.
  for (int step = 0, at = task; at >= 0 && step <= limit; ++step, at = ParentIndex(at)) {
    const CTask* record = document_.GetTask(at);
    if (record == nullptr) return false;
    if (record->IgnoreTask) return true;
  }
  return false;
}

int DocumentPaintPlan::FieldId(const CFieldName& name) const { return name.FindCurrentId(document_.GetTaskFields()); }

int DocumentPaintPlan::TaskDateField(int field, const CTask& task) const {
  return document_.GetTaskDateField(field, task);
}

bool DocumentPaintPlan::IsFinishDateField(int field) const {
  // The namespace is needed: the bare name would find this member, which hides the free function.
  return quel::IsFinishDateField(field, &document_.GetTaskFields());
}

bool DocumentPaintPlan::CustomBarApplies(const CCustomBars& bar, const CTask& task) const {
  // The values object holds just a reference, so making one for each call costs next to nothing.
  return bar.AppliesToTask(DocumentCustomBarValues(document_), task);
}

}  // namespace quel
