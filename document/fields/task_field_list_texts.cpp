// Task field texts that list the task's links or assignments.
#include <algorithm>
#include <string>
#include <vector>

#include "core/text/code_conversions.h"
#include "core/text_format.h"
#include "document/fields/task_field_reader.h"
#include "model/fields/task_field_ids.h"
#include "model/links/lag_calendars.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

namespace {

// The list separator of every list field.
constexpr char kListSeparator = ';';

// One half of a task's link block.
struct LinkRange {
  int first = 0;
  int count = 0;
};

// Predecessors come first in the block and successors follow directly. With FirstLink 10, three
// predecessors and two successors, the halves are links 10 to 12 and 13 to 14.
LinkRange LinkHalf(const CTask& task, bool successors) {
  if (successors) return {task.FirstLink + task.PredecessorCount, task.SuccessorCount};
  return {task.FirstLink, task.PredecessorCount};
}

// One group of a task's assignment block: its own resources or its summary
// resources.
struct AssignmentRange {
  int first = 0;
  int count = 0;
};

// The task's own resources come first. With FirstAssignment 20, two own and one summary
// assignment, the summary group is the single entry 22.
AssignmentRange AssignmentGroup(const CTask& task, bool summaryGroup) {
  if (summaryGroup) return {task.FirstAssignment + task.AssignmentCount, task.SummaryAssignmentCount};
  return {task.FirstAssignment, task.AssignmentCount};
}

bool HasLag(const CLink& link) {
  // LagPercent counts only while the lag type is percent; a value left there under another type is
  // ignored.
  return link.Lag != 0 || (link.LagType == kLagAsPercent && link.LagPercent != 0.0);
}

void AppendEntry(std::string& text, const std::string& entry) {
  // The separator goes in front of a later entry, so callers have nothing to trim at the end.
  if (!text.empty()) text += kListSeparator;
  text += entry;
}

}  // namespace

std::string TaskFieldReader::LinkLagText(const CLink& link) const {
  if (link.LagType == kLagAsPercent) return sources_.numbers.FormatDecimalTrimmed(link.LagPercent) + "%";
  return sources_.Durations().FormatDuration(link.Lag, false);
}

// Builds the bracketed part after a task ID in a link list. In the short form a finish-to-start
// link with a lag gives "[lag]", another type without lag gives "[type]", and another type with
// lag gives "[type;lag]".
std::string TaskFieldReader::LinkEntryDetail(const CLink& link) const {
  const bool lag = HasLag(link);
  const bool ignored = link.Ignore != 0;
  const bool marked = link.LagCalendar != 0 || link.Category != 0 || ignored;
  // The plain finish-to-start link is the default and adds nothing, so its entry is the bare task
  // ID.
  if (link.Kind == kLinkFinishToStart && !lag && !marked) return {};
  const std::string type = GetLinkTypeText(link.Kind);
  if (marked) {
    // The full form: type, lag and lag calendar, then the category when it
    // or the ignore mark is set, then the ignore mark.
    std::vector<std::string> names;
    // The conversion below takes the names of all calendars, so they are gathered in index order
    // for each marked link.
    for (int c = 0; c < sources_.calendars.GetCalendarCount(); ++c)
      names.push_back(sources_.calendars.GetCalendar(c)->Name);
    std::string text = "[" + type + ";" + LinkLagText(link) + ";" + LagCalendarToText(link.LagCalendar, names);
    // Parts are told apart by position, so a category of 0 is still written ahead of the ignore
    // mark: "[type;lag;calendar;0; ignored]", with the loaded word in the last place.
    if (link.Category != 0 || ignored) text += ";" + sources_.numbers.FormatDecimalTrimmed(link.Category);
    if (ignored) text += "; " + texts_.ignored;
    return text + "]";
  }
  std::string text = "[";
  if (link.Kind != kLinkFinishToStart) {
    text += type;
    if (lag) text += ';';
  }
  if (lag) text += LinkLagText(link);
  return text + "]";
}

std::string TaskFieldReader::LinkListRule(const Request& request, const CTask& task) const {
  const LinkRange range = LinkHalf(task, request.fieldId == task_field::kSucceedingTasks);
  std::string text;
  for (int i = 0; i < range.count; ++i) {
    const CLink* link = sources_.records.TryGetLink(range.first + i);
    // Hierarchy links share the block with the ordinary ones and are left out of the list.
    if (link == nullptr || IsHierarchyLinkKind(link->Kind)) continue;
    const CTask* other = sources_.records.TryGetTask(link->Task);
    // When the other task has no record, the entry keeps its detail and its separator but has no
    // ID.
    if (other != nullptr) text += other->ID;
    text += LinkEntryDetail(*link);
    text += kListSeparator;
  }
  // Every entry was followed by a separator, so "A;B;" becomes "A;B". Without any entry the text
  // is empty, and pop_back on an empty string is undefined.
  if (!text.empty()) text.pop_back();
  return text;
}

std::string TaskFieldReader::LinkSummaryRule(const Request& request, const CTask& task) const {
  const LinkRange range = LinkHalf(task, request.fieldId == kSuccessorSummaryFieldId);
  std::string text;
  for (int i = 0; i < range.count; ++i) {
    const CLink* link = sources_.records.TryGetLink(range.first + i);
    if (link == nullptr || IsHierarchyLinkKind(link->Kind)) continue;
    const CTask* other = sources_.records.TryGetTask(link->Task);
    // The same ";" divides the parts of an entry and the entries themselves, so the text reads in
    // groups of three: ID, type, category. Two links give "A;type;0;B;type;2". The type is written
    // even for plain finish-to-start links.
    AppendEntry(text, Format("%s%s%s%s%d", other != nullptr ? other->ID : std::string(), ";",
                             GetLinkTypeText(link->Kind), ";", static_cast<int>(link->Category)));
  }
  return text;
}

std::string TaskFieldReader::AssignmentListRule(const Request& request, const CTask& task) const {
  const int id = request.fieldId;
  // Relies on the numeric order of the field IDs: the summary resource fields must lie at or above
  // kSummaryResourceBudget and the fields of the task's own resources below it.
  const AssignmentRange range = AssignmentGroup(task, id >= task_field::kSummaryResourceBudget);
  std::string text;
  for (int i = 0; i < range.count; ++i) {
    const CAssignment* assignment = sources_.records.TryGetAssignment(range.first + i);
    if (assignment == nullptr) continue;
    double units = 0.0;
    switch (id) {
      case task_field::kAssignedUnits: units = assignment->Amount; break;
      case task_field::kBudgetUnits:
      case task_field::kSummaryResourceBudget: units = assignment->Budget; break;
      case task_field::kRemainingUnits:
      case task_field::kSummaryResourceRemaining: units = assignment->Remaining; break;
      case task_field::kEarnedUnits:
      case task_field::kSummaryResourceEarned: units = assignment->Earned; break;
      // Actual units are the fallback for both groups, so a new field routed to this rule shows
      // them until it gets its own case.
      default: units = assignment->Actual; break;
    }
    AppendEntry(text, ResourceId(assignment->Resource) + "[" + sources_.numbers.FormatDecimal(units) + "]");
  }
  return text;
}

std::string TaskFieldReader::SummaryResourceIdsRule(const Request&, const CTask& task) const {
  const AssignmentRange range = AssignmentGroup(task, true);
  std::string text;
  for (int i = 0; i < range.count; ++i) {
    const CAssignment* assignment = sources_.records.TryGetAssignment(range.first + i);
    if (assignment != nullptr) AppendEntry(text, ResourceId(assignment->Resource));
  }
  return text;
}

std::string TaskFieldReader::LoadingRule(const Request&, const CTask& task) const {
  const AssignmentRange range = AssignmentGroup(task, false);
  std::string text;
  for (int i = 0; i < range.count; ++i) {
    const CAssignment* assignment = sources_.records.TryGetAssignment(range.first + i);
    if (assignment == nullptr) continue;
    // A loading number outside the list gives an empty name, so the entry becomes the resource ID
    // followed by "[]".
    AppendEntry(text, ResourceId(assignment->Resource) + "[" + ListEntry(texts_.loadingNames, assignment->Loading) +
                          "]");
  }
  return text;
}

std::string TaskFieldReader::ResourceRisksRule(const Request&, const CTask& task) const {
  const AssignmentRange range = AssignmentGroup(task, false);
  std::string text;
  std::vector<int> named;
  for (int i = 0; i < range.count; ++i) {
    const CAssignment* assignment = sources_.records.TryGetAssignment(range.first + i);
    if (assignment == nullptr) continue;
    const CRisk* risk = sources_.Risk(assignment->Risk);
    // Tested before the duplicate check, so a disabled risk does not use up the resource's one
    // entry. If resource 7 is assigned twice, first with its risk off and then with it on, the
    // second assignment's distribution is listed.
    if (risk == nullptr || risk->m_bRiskOn == 0) continue;
    // A resource assigned twice is named once: a written text naming a
    // resource twice is refused.
    if (std::find(named.begin(), named.end(), assignment->Resource) != named.end()) continue;
    named.push_back(assignment->Resource);
    AppendEntry(text, Format("%s[%s]", ResourceId(assignment->Resource), FormatDistribution(*risk)));
  }
  return text;
}

std::string TaskFieldReader::ResourceRiskNotesRule(const Request&, const CTask& task) const {
  const AssignmentRange range = AssignmentGroup(task, false);
  std::string text;
  bool first = true;
  for (int i = 0; i < range.count; ++i) {
    const CAssignment* assignment = sources_.records.TryGetAssignment(range.first + i);
    const CRisk* risk = assignment != nullptr ? sources_.Risk(assignment->Risk) : nullptr;
    // Unlike ResourceRisksRule, this takes notes from risks that are switched off too, and from
    // each assignment of a repeated resource.
    if (risk == nullptr) continue;
    // A flag is used instead of testing for empty text, so that empty notes keep their line: notes
    // "" and "B" give a line break followed by "B".
    if (!first) text += "\r\n";
    text += risk->GetNotes();
    first = false;
  }
  return text;
}

}  // namespace quel
