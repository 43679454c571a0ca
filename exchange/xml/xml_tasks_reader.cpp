// Reading the "Tasks" section of the XML plan file: task user-field
// definitions, the tasks with their summary structure, splits, user-field
// values, assignments and risks, then the links once every task exists.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/dates/numbers_dates.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/xml/xml_light_tree.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "exchange/xml/xml_child_elements.h"
#include "exchange/xml/xml_element_values.h"
#include "exchange/xml/xml_link_loop_candidates.h"
#include "exchange/xml/xml_outline_structure.h"
#include "exchange/xml/xml_plan_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/links/link_batch.h"
#include "model/links/logic_loop_check.h"
#include "model/links/plan_network.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/assignment_batch.h"
#include "model/resources/plan_resources.h"
#include "model/summaries/summary_hierarchy.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_parse.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

constexpr char kOutlineNumberField[] = "Outline Number";

constexpr int kFirstFinishConstraint = 5;
constexpr int kLastConstraint = 9;

void ShowProgress(CImport& run, int position, const std::string& text) {
  if (IProgressWindow* window = run.GetProgressWindow()) window->SetProgress(position, text, {});
}

// A link read and checked, waiting to go into the plan with the others.
struct StagedXmlLink {
  int predecessor = -1;
  int successor = -1;
  LinkValues values;
  std::string from;
  std::string to;
};

void WarnLinkNotAdded(CImport& run, const StagedXmlLink& link) {
  run.AddWarning(Format("The link from \"%s\" to \"%s\" was not added: it repeats a link or closes a loop",
                        link.from.c_str(), link.to.c_str()));
}

// The two tasks of a link, one number; kinds are told apart by set.
std::uint64_t TaskPairKey(int predecessor, int successor) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(predecessor)) << 32) |
         static_cast<std::uint32_t>(successor);
}

// Marks each link that repeats an earlier one of the file as the plan
// would refuse it once the earlier one is in: the same two tasks in the
// same kind, or the other way round in the mirrored kind. The links are of
// the four logic kinds; those marked to leave out are not there at all.
std::vector<char> MarkRepeats(const std::vector<StagedXmlLink>& links, const std::vector<char>& leftOut) {
  std::array<std::unordered_set<std::uint64_t>, kLinkFinishToFinish + 1> seen;
  std::vector<char> repeats(links.size(), 0);
  for (std::size_t l = 0; l < links.size(); ++l) {
    if (leftOut[l] != 0) continue;
    const StagedXmlLink& link = links[l];
    const auto kind = static_cast<std::size_t>(link.values.kind);
    const auto mirrored = static_cast<std::size_t>(MirroredLinkKind(link.values.kind));
    repeats[l] = seen[kind].contains(TaskPairKey(link.predecessor, link.successor)) ||
                 seen[mirrored].contains(TaskPairKey(link.successor, link.predecessor));
    if (repeats[l] == 0) seen[kind].insert(TaskPairKey(link.predecessor, link.successor));
  }
  return repeats;
}

// The file's lag as written, percentage or not, as the links placed at
// once keep it: a file read gives back the plan that was written.
bool AddOneLink(CBrenmoDoc& plan, const StagedXmlLink& link) {
  return plan.GetNetwork().AddLink(link.predecessor, link.successor, link.values, true);
}

// Places the links not left out in one pass. Entries go to the front of
// their list: successor halves are placed in file order, as one by one,
// and predecessor halves last first, so each task's predecessor entries
// keep the order the file lists them in. False when the plan refused a
// half (it held a link between the two already); `placed` tells which
// halves went in.
bool PlaceAtOnce(CBrenmoDoc& plan, const std::vector<StagedXmlLink>& links, const std::vector<char>& leftOut,
                 std::vector<char>& placed) {
  placed.assign(links.size() * 2, 0);
  bool refused = false;
  LinkBatch batch(plan.GetRecords(), plan.GetNetwork());
  batch.Reserve(2 * links.size(), static_cast<std::size_t>(plan.GetTaskCount()));
  for (std::size_t l = 0; l < links.size() && !refused; ++l) {
    if (leftOut[l] != 0) continue;
    const StagedXmlLink& link = links[l];
    placed[2 * l] = batch.AddLinkHalf(link.predecessor, link.successor, link.values, true) ? 1 : 0;
    refused = placed[2 * l] == 0;
  }
  for (std::size_t l = links.size(); l-- > 0 && !refused;) {
    if (leftOut[l] != 0) continue;
    const StagedXmlLink& link = links[l];
    placed[2 * l + 1] = batch.AddLinkHalf(link.successor, link.predecessor, link.values, false) ? 1 : 0;
    refused = placed[2 * l + 1] == 0;
  }
  batch.Commit();
  return !refused;
}

// Puts the file's links into the plan, refusing what adding them one by
// one in file order refuses, each loop told once. One by one, each link's
// loop check and each record moving every later one make a large plan
// quadratic. So only the links that lie on a possible loop (most files
// have none) are tried one by one, in file order: a link on no possible
// loop is never refused for one nor helps close one, so these checks go as
// they would with every link in. The links kept, with those on no loop
// less the repeats, then go in at once in file order, and the network is
// checked for loops once. Should that check find one, or the plan refuse
// a half, every link is taken out and added one by one in file order.
void PlaceXmlLinks(CImport& run, CBrenmoDoc& plan, const std::vector<StagedXmlLink>& links) {
  if (links.empty()) return;
  std::vector<WaitingLink> waiting;
  waiting.reserve(links.size());
  for (const StagedXmlLink& link : links) waiting.push_back({link.predecessor, link.successor});
  const std::vector<char> onLoop = MarkLinksOnPossibleLoops(plan.GetRecords(), waiting);
  PlanNetwork& network = plan.GetNetwork();
  // Refused for a loop or as a repeat, one by one.
  std::vector<char> refused(links.size(), 0);
  std::vector<std::size_t> kept;
  for (std::size_t l = 0; l < links.size(); ++l) {
    if (onLoop[l] == 0) continue;
    if (AddOneLink(plan, links[l]))
      kept.push_back(l);
    else
      refused[l] = 1;
  }
  // Taken out again to go in with the others in file order.
  for (auto k = kept.rbegin(); k != kept.rend(); ++k) {
    const StagedXmlLink& link = links[*k];
    network.RemoveLink(link.predecessor, link.successor, link.values.lag, link.values.kind);
  }
  const std::vector<char> repeats = MarkRepeats(links, refused);
  std::vector<char> leftOut(links.size(), 0);
  for (std::size_t l = 0; l < links.size(); ++l) leftOut[l] = refused[l] != 0 || repeats[l] != 0;
  std::vector<char> placed;
  if (PlaceAtOnce(plan, links, leftOut, placed) && plan.CheckLogicLoops(false) == kNoLogicLoop) {
    for (std::size_t l = 0; l < links.size(); ++l)
      if (leftOut[l] != 0) WarnLinkNotAdded(run, links[l]);
    return;
  }
  for (std::size_t l = 0; l < links.size(); ++l) {
    const StagedXmlLink& link = links[l];
    if (placed[2 * l] != 0)
      network.RemoveLinkHalf(link.predecessor, link.successor, link.values.lag, link.values.kind, true);
    if (placed[2 * l + 1] != 0)
      network.RemoveLinkHalf(link.successor, link.predecessor, link.values.lag, link.values.kind, false);
  }
  for (const StagedXmlLink& link : links)
    if (!AddOneLink(plan, link)) WarnLinkNotAdded(run, link);
}

// One "ResourceAssignment" of a task, over the tree's values or the
// record's: false, with a warning, when the plan has no resource of its
// name.
template <typename Values>
bool ReadXmlAssignmentValues(CImport& run, const Values& values, int task, CAssignment& assignment) {
  CBrenmoDoc& plan = *run.GetDocument();
  values.ReadNumber("Actual", assignment.Actual);
  values.ReadNumber("Amount", assignment.Amount);
  values.ReadNumber("Budget", assignment.Budget);
  values.ReadNumber("Remaining", assignment.Remaining);
  values.ReadNumber("Earned", assignment.Earned);
  values.ReadNumber("ActualCost", assignment.ActualCost);
  values.ReadNumber("BudgetCost", assignment.BudgetCost);
  values.ReadNumber("EarnedCost", assignment.EarnedCost);
  values.ReadNumber("RemainingCost", assignment.RemainingCost);
  values.ReadInt("Loading", assignment.Loading);
  const std::string name = MakeUpper(values.Text("Name"));
  assignment.Resource = plan.FindResourceById(name);
  if (assignment.Resource >= 0) return true;
  run.AddWarning(Format("An assignment of task \"%s\" names resource \"%s\", which the plan does not have, and was not "
                        "read",
                        plan.GetTask(task)->ID.c_str(), name.c_str()));
  return false;
}

// Adds the assignment to a new task's list as the plan's add-or-accumulate
// does: a resource already in the list has the amounts added to its entry.
void AccumulateAssignment(std::vector<CAssignment>& list, const CAssignment& assignment) {
  for (CAssignment& existing : list) {
    if (existing.Resource != assignment.Resource) continue;
    existing.Actual += assignment.Actual;
    existing.Amount += assignment.Amount;
    existing.Budget += assignment.Budget;
    existing.Remaining += assignment.Remaining;
    return;
  }
  list.push_back(assignment);
}

}  // namespace

// The running task number for the progress texts, the risks, read once
// every task exists, the tasks by ID for the links (a
// later task of an ID takes it over), the batch the summary links of the
// tasks pass go into, and the links read, placed together at the end.
struct XmlTaskReadState {
  int number = 1;
  int count = 0;
  // Existence, duration and assignment risks in file order, read once
  // every task exists.
  // Each with the index of the task whose element holds it.
  std::vector<std::pair<XmlLightTree::Index, int>> taskRisks;
  std::vector<std::pair<XmlLightTree::Index, int>> branchRisks;
  std::vector<std::pair<XmlLightTree::Index, int>> linkRisks;
  std::unordered_map<std::string, int> taskById;
  LinkBatch* summaryLinks = nullptr;
  // The assignments of the tasks pass, placed in one pass once every task
  // is read (one at a time, each moves every later block).
  AssignmentBatch* assignments = nullptr;
  // The numbers of the names the task reader looks for.
  XmlLightTree::NameId taskName = XmlLightTree::kNoName;
  // Filled by the link reader, which only reads the rest of the state.
  mutable std::vector<StagedXmlLink> links;
};

void CImport::ReadXmlTasks(const CXmlNodeWrapper& root) {
  if (xmlTaskRecord_ != nullptr) {
    ReadXmlTasks(*xmlTaskRecord_);
    return;
  }
  XmlLightTree record;
  for (const CXmlNodeWrapper& tasks : XmlChildElements(root, "Tasks")) RecordXmlElement(tasks.GetInterface(), record);
  ReadXmlTasks(record);
}

void CImport::ReadXmlTasks(const XmlLightTree& record) {
  if (document_ == nullptr) return;
  CBrenmoDoc& plan = *document_;
  CTaskFields& fields = plan.GetTaskFields();
  // The record's top elements: each "Tasks" section of the file.
  std::vector<XmlLightTree::Index> sections;
  const XmlLightTree::NameId tasksName = record.FindName("Tasks");
  for (XmlLightTree::Index top = 0; top < record.Size(); top = record.End(top))
    if (tasksName != XmlLightTree::kNoName && record.NameOf(top) == tasksName) sections.push_back(top);
  const auto onPath = [&](std::string_view path) {
    std::vector<XmlLightTree::Index> found;
    for (const XmlLightTree::Index section : sections) {
      const std::vector<XmlLightTree::Index> more = record.FindAll(section, path);
      found.insert(found.end(), more.begin(), more.end());
    }
    return found;
  };
  const std::vector<XmlLightTree::Index> topTasks = onPath("Task");
  // A converted file carries its summary structure as outline numbers,
  // kept in this field.
  const int outlineField = IsXmlStyleSheetImport() ? fields.FindOrAddUserField(kOutlineNumberField, kFieldTypeText) : -1;

  const std::vector<XmlLightTree::Index> definitions = onPath("Configuration/UserFieldDefinitions/UserFieldDefinition");
  const int definitionCount = static_cast<int>(definitions.size());
  for (int i = 0; i < definitionCount; ++i) {
    const XmlRecordValues definition(*this, record, definitions[static_cast<std::size_t>(i)]);
    const std::string name = definition.Text("Name");
    ShowProgress(*this, i + 1,
                 Format(LoadResString(kStrImportingUserField).c_str(), i + 1, definitionCount, name.c_str()));
    if (name.empty()) {
      AddWarning(Format("Task user field %d has no name and was not read", i + 1));
      continue;
    }
    // A definition without a type is a text field.
    int type = kFieldTypeText;
    definition.ReadInt("Type", type);
    const int id = fields.FindOrAddUserField(name, type);
    CTaskField* field = fields.GetEditableField(id);
    if (type != kFieldTypeCode || field == nullptr) continue;
    for (const XmlLightTree::Index value : record.FindAll(definitions[static_cast<std::size_t>(i)], "ListValues/ListValue")) {
      const XmlRecordValues entry(*this, record, value);
      field->AddCodeValue(entry.Text("Value"), entry.Text("Description"));
    }
  }

  XmlTaskReadState state;
  state.taskName = record.FindName("Task");
  for (const XmlLightTree::Index section : sections) state.count += record.CountBelow(section, state.taskName);
  // A duration risk per task is common; growing the list copies it each time.
  state.taskRisks.reserve(static_cast<std::size_t>(state.count));
  {
    // Summary links go into the table in one pass once every task is read.
    LinkBatch summaryLinks(plan.GetRecords(), plan.GetNetwork());
    AssignmentBatch assignments(plan.GetRecords(), plan.GetPlanResources());
    // Every task is new, and each one below another adds four halves (two
    // on each side); one assignment per task is the common case.
    const auto tasks = static_cast<std::size_t>(state.count);
    const std::size_t children = tasks - std::min(tasks, topTasks.size());
    summaryLinks.Reserve(4 * children, tasks);
    assignments.Reserve(tasks, tasks);
    state.summaryLinks = &summaryLinks;
    state.assignments = &assignments;
    for (const XmlLightTree::Index task : topTasks) ReadXmlTask(record, task, state);
    if (outlineField >= 0) {
      ShowProgress(*this, 0, LoadResString(kStrImportingSummaryStructure));
      std::vector<std::string> refusals;
      PlaceXmlTasksByOutline(plan, outlineField, summaryLinks, refusals);
      for (const std::string& refusal : refusals) AddWarning(refusal);
    }
    assignments.Commit();
    summaryLinks.Commit();
    state.assignments = nullptr;
    state.summaryLinks = nullptr;
  }
  ShowProgress(*this, 0, LoadResString(kStrImportingLinks));
  if (!topTasks.empty()) {
    for (int t = 0; t < plan.GetTaskCount(); ++t) state.taskById[plan.GetTask(t)->ID] = t;
    // Every "PredecessorLink" in a "PredecessorLinks" below a section, in
    // file order.
    std::vector<XmlLightTree::Index> links;
    const XmlLightTree::NameId linkName = record.FindName("PredecessorLink");
    const XmlLightTree::NameId listName = record.FindName("PredecessorLinks");
    for (XmlLightTree::Index e = 0; e < record.Size() && linkName != XmlLightTree::kNoName; ++e) {
      if (record.NameOf(e) != linkName) continue;
      const XmlLightTree::Index list = record.Parent(e);
      if (list != XmlLightTree::kNone && record.NameOf(list) == listName && record.Parent(list) != XmlLightTree::kNone)
        links.push_back(e);
    }
    const int count = static_cast<int>(links.size());
    for (int i = 0; i < count; ++i) {
      if (IsXmlProgressShown(i + 1, count))
        ShowProgress(*this, i + 1, Format(LoadResString(kStrImportingLink).c_str(), i + 1, count));
      ReadXmlLink(record, links[static_cast<std::size_t>(i)], state);
    }
    PlaceXmlLinks(*this, plan, state.links);
  }
  // Risks name their task by ID: found through one index of every task.
  // They come after the links, which so need not renumber the risks'
  // references as each link record goes in.
  SortTasksById();
  for (const auto& [risk, task] : state.taskRisks) ReadXmlRiskDistribution(record, risk, task);
  for (const auto& [risk, task] : state.branchRisks) ReadXmlRiskDistribution(record, risk, task);
  for (const auto& [risk, task] : state.linkRisks) ReadXmlRiskDistribution(record, risk, task);
}

int CImport::ReadXmlTask(const XmlLightTree& record, std::uint32_t element, XmlTaskReadState& state) {
  CBrenmoDoc& plan = *document_;
  CTask task = plan.GetRecords().GetDefaultTask();
  const XmlRecordValues values(*this, record, element);
  const std::string id = values.Text("ID");
  if (IsXmlProgressShown(state.number, state.count))
    ShowProgress(*this, state.number,
                 Format(LoadResString(kStrImportingTask).c_str(), state.number, state.count, id.c_str(),
                        values.Text("Description").c_str()));
  ++state.number;
  if (id.empty()) {
    // Links, risks and children find their task by its ID: without one the
    // task and everything below it are left out.
    AddWarning(Format("A task without \"ID\" was not read (task %d of the file), nor the %d tasks below it",
                      state.number - 1, record.CountBelow(element, state.taskName)));
    return -1;
  }

  values.ReadBool("AlwaysCritical", task.AlwaysCritical);
  values.ReadInt("CalculatedDuration", task.CalculatedDuration);
  task.Calendar = plan.FindCalendar(values.Text("CalendarName"));
  if (task.Calendar < 0) task.Calendar = -1;
  values.ReadString("Comment", task.Comment);
  values.ReadInt("Constraint/Type", task.ConstraintType);
  if (task.ConstraintType >= 1 && task.ConstraintType <= kLastConstraint)
    values.ReadInt("Constraint/Date", task.ConstraintDate, 0, task.ConstraintType >= kFirstFinishConstraint);
  values.ReadNumber("Costs/Actual", task.ActualCost);
  values.ReadNumber("Costs/BaselineBudget", task.BaselineBudgetCost);
  values.ReadNumber("Costs/Budget", task.BudgetCost);
  values.ReadNumber("Costs/Earned", task.EarnedCost);
  values.ReadNumber("Costs/Remaining", task.RemainingCost);
  bool critical = task.Critical != 0;
  values.ReadBool("Critical", critical);
  task.Critical = critical ? 1 : 0;
  values.ReadInt("Dates/ActualFinish", task.ActualFinish, 0, true);
  values.ReadInt("Dates/ActualStart", task.ActualStart, 0, false);
  values.ReadInt("Dates/InterimActFinish", task.InterimActFinish, 0, true);
  values.ReadInt("Dates/InterimActStart", task.InterimActStart, 0, false);
  values.ReadInt("Dates/NudgeDate", task.NudgeDate, 1, false);
  values.ReadInt("Dates/TargetFinish", task.TargetFinish, 0, true);
  values.ReadInt("Dates/TargetStart", task.TargetStart, 0, false);
  values.ReadBool("Bookmark", task.Bookmark);
  values.ReadString("Description", task.Description);
  values.ReadInt("ExternalUnique", task.ExternalUnique);
  values.ReadInt("FreeFloat", task.FreeFloat);
  values.ReadInt("FreeStartFloat", task.FreeStartFloat);
  values.ReadBool("IgnoreTask", task.IgnoreTask);
  if (task.IgnoreTask) {
    values.ReadInt("KeptWhileIgnored/NudgeDate", task.SavedNudgeDate, 1, false);
    values.ReadInt("KeptWhileIgnored/RemainingDuration", task.SavedRemainingDuration);
  }
  task.ID = id;
  values.ReadString("Notes1", task.Notes1);
  values.ReadString("Notes2", task.Notes2);
  values.ReadString("OBS", task.OBS);
  values.ReadInt("OriginalDuration", task.OriginalDuration);
  values.ReadNumber("PercentComplete", task.PercentComplete);
  values.ReadInt("PercentCompleteDefinition", task.PercentCompleteDefinition);
  values.ReadInt("Priority", task.Priority);
  values.ReadInt("RemainingDuration", task.RemainingDuration);
  if (task.ActualFinish != 0 && task.ActualStart == 0) task.ActualStart = task.ActualFinish - task.OriginalDuration;
  values.ReadNumber("RiskStatistics/CostSensitivity", task.CostSensitivity);
  values.ReadNumber("RiskStatistics/CostStdDeviation", task.CostStdDeviation);
  values.ReadNumber("RiskStatistics/CriticalityIndex", task.CriticalityIndex);
  values.ReadNumber("RiskStatistics/DurationCruciality", task.DurationCruciality);
  values.ReadNumber("RiskStatistics/DurationSensitivity", task.DurationSensitivity);
  values.ReadNumber("RiskStatistics/DurationStdDeviation", task.DurationStdDeviation);
  values.ReadNumber("RiskStatistics/MeanCost", task.MeanCost);
  values.ReadNumber("RiskStatistics/MeanDuration", task.MeanDuration);
  values.ReadInt("RiskStatistics/MeanFinish", task.MeanFinish, 0, true);
  values.ReadInt("RiskStatistics/MeanStart", task.MeanStart, 0, false);
  values.ReadNumber("RiskStatistics/PercentageTaskExisted", task.PercentageTaskExisted);
  values.ReadNumber("RiskStatistics/ScheduleSensitivityIndex", task.ScheduleSensitivityIndex);
  values.ReadInt("SplitOptions/MaxDurationPerNonWorkPeriod", task.MaxDurationPerNonWorkPeriod);
  values.ReadInt("SplitOptions/MaxSplitAllowed", task.MaxSplitAllowed);
  values.ReadInt("SplitOptions/MinDurationPerWorkPeriod", task.MinDurationPerWorkPeriod);
  values.ReadInt("SplitOptions/SplitMode", task.SplitMode);
  values.ReadInt("TaskType", task.TaskType);
  values.ReadInt("TotalFloat", task.TotalFloat);
  values.ReadInt("TotalStartFloat", task.TotalStartFloat);
  ReadXmlTaskUserFields(record, element, task);
  values.ReadString("WBS", task.WBS);

  if (!plan.AppendTask(task, false)) throw std::runtime_error("Task \"" + id + "\" could not be added.");
  const int index = plan.GetTaskCount() - 1;

  for (const XmlLightTree::Index split : record.FindAll(element, "SplitDates/SplitDate")) {
    const XmlRecordValues splitValues(*this, record, split);
    int pause = 0;
    int resume = 0;
    splitValues.ReadInt("PauseDate", pause, 1, false);
    splitValues.ReadInt("ResumeDate", resume, 1, false);
    // A split needs both ends.
    if (pause != 0 && resume != 0) plan.InsertTaskSplit(index, pause, resume);
  }
  const auto keepRisk = [&](std::string_view name, std::vector<std::pair<XmlLightTree::Index, int>>& risks) {
    const XmlLightTree::Index risk = record.FirstChildNamed(element, record.FindName(name));
    if (risk != XmlLightTree::kNone) risks.emplace_back(risk, index);
  };
  keepRisk("RiskBranch", state.branchRisks);
  keepRisk("RiskExistence", state.taskRisks);
  keepRisk("RiskLinks", state.linkRisks);
  keepRisk("RiskRemainingDuration", state.taskRisks);
  // The task is new: its assignments are gathered here, a resource named
  // again adding to its first entry, and then handed to the batch.
  std::vector<CAssignment> taskAssignments;
  for (const XmlLightTree::Index entry : record.FindAll(element, "ResourceAssignments/ResourceAssignment")) {
    CAssignment assignment;
    if (!ReadXmlAssignmentValues(*this, XmlRecordValues(*this, record, entry), index, assignment)) continue;
    // The entry's risk, read once its assignment is in the plan.
    state.taskRisks.emplace_back(entry, index);
    AccumulateAssignment(taskAssignments, assignment);
  }
  for (const CAssignment& assignment : taskAssignments) {
    if (state.assignments != nullptr)
      state.assignments->InsertAssignment(index, assignment, kAssignmentGroupResources);
    else
      plan.AddOrAccumulateAssignment(index, assignment, kAssignmentGroupResources);
  }

  for (XmlLightTree::Index childElement = record.FirstChild(element); childElement != XmlLightTree::kNone;
       childElement = record.NextSibling(childElement)) {
    if (record.NameOf(childElement) != state.taskName) continue;
    const int child = ReadXmlTask(record, childElement, state);
    if (child < 0) continue;
    // The parent is the task just read, whatever later tasks share its ID.
    const bool attached = state.summaryLinks != nullptr
                              ? plan.GetSummaryHierarchy().AttachChildTask(*state.summaryLinks, index, child)
                              : plan.AttachChildTask(index, child);
    if (!attached)
      AddWarning(Format("Task \"%s\" could not be placed under summary task \"%s\"", plan.GetTask(child)->ID.c_str(),
                        id.c_str()));
  }
  return index;
}

void CImport::ReadXmlTaskUserFields(const XmlLightTree& record, std::uint32_t element, CTask& task) {
  CTaskFields& fields = document_->GetTaskFields();
  for (const XmlLightTree::Index entry : record.FindAll(element, "UserFieldValues/UserFieldValue")) {
    const XmlRecordValues value(*this, record, entry);
    int type = 0;
    value.ReadInt("Type", type);
    const std::string name = value.Text("Name");
    if (name.empty()) {
      AddWarning(Format("A user-field value of task \"%s\" names no field and was not read", task.ID.c_str()));
      continue;
    }
    const int id = fields.FindOrAddUserField(name, type);
    CTaskField* field = fields.GetEditableField(id);
    if (field == nullptr) continue;
    std::string text = value.Text("Value");
    if (type == kFieldTypeStartDate || type == kFieldTypeFinishDate) {
      text = text.empty() ? std::string("0") : IntToText(XmlDateTimeToPlanTime(text, type == kFieldTypeFinishDate));
    } else if (type == kFieldTypeCode) {
      // Entries are matched on their code, so a code that has a
      // description is found and not appended again.
      bool known = false;
      for (int i = 0; i < field->GetCodeValueCount() && !known; ++i) known = field->GetCodeValue(i) == text;
      if (!known && !text.empty()) field->AddCodeValue(text, "");
    }
    task.SetUserFieldValue(std::make_unique<CTaskFieldAssigned>(*field, std::move(text)));
  }
}

void CImport::ReadXmlLink(const XmlLightTree& record, std::uint32_t element, const XmlTaskReadState& state) {
  CBrenmoDoc& plan = *document_;
  const XmlRecordValues values(*this, record, element);
  const std::string calendarText = values.Text("Calendar");
  const int calendar = plan.FindCalendar(calendarText);
  int lagCalendar = calendar >= 0 && !calendarText.empty() ? calendar + 1 : ParseIntPrefix(calendarText);
  const std::string from = values.Text("LinkedFrom");
  const std::string to = values.Text("LinkedTo");
  if (lagCalendar > 0 && plan.GetCalendars().GetCalendar(lagCalendar - 1) == nullptr) {
    AddWarning(Format("The link from \"%s\" to \"%s\" names lag calendar %d, which the plan does not have: the "
                      "default calendar is used",
                      from.c_str(), to.c_str(), lagCalendar));
    lagCalendar = 0;
  }
  bool ignore = false;
  values.ReadBool("Ignore", ignore);
  int lag = 0;
  values.ReadInt("Lag", lag);
  double lagPercent = 0;
  values.ReadNumber("LagPercent", lagPercent);
  int lagType = 0;
  values.ReadInt("LagType", lagType);
  int category = 0;
  values.ReadInt("LinkCategory", category);
  int kind = -1;
  values.ReadInt("LinkType", kind);
  if (kind == kLinkChildEntry) return;
  const auto predecessorFound = state.taskById.find(from);
  const auto successorFound = state.taskById.find(to);
  const int predecessor = predecessorFound != state.taskById.end() ? predecessorFound->second : -1;
  const int successor = successorFound != state.taskById.end() ? successorFound->second : -1;
  if (predecessor < 0 || successor < 0) {
    AddWarning(Format("The link from \"%s\" to \"%s\" names a task the plan does not have and was not read",
                      from.c_str(), to.c_str()));
    return;
  }
  if (kind < kLinkStartToStart || kind > kLinkFinishToFinish) {
    AddWarning(Format("The link from \"%s\" to \"%s\" has no valid \"LinkType\" and was not read", from.c_str(),
                      to.c_str()));
    return;
  }
  if (predecessor == successor) {
    AddWarning(Format("The link from \"%s\" to itself was not read", from.c_str()));
    return;
  }
  if (lagType != 0 && lagType != 1) lagType = 0;
  if (category < 0 || category > 255) category = 0;
  StagedXmlLink staged;
  staged.predecessor = predecessor;
  staged.successor = successor;
  staged.values.lag = lag;
  staged.values.kind = kind;
  staged.values.lagType = lagType;
  staged.values.lagPercent = lagPercent;
  staged.values.lagCalendar = lagCalendar;
  staged.values.category = category;
  staged.values.ignore = ignore ? 1 : 0;
  staged.from = from;
  staged.to = to;
  state.links.push_back(std::move(staged));
}

void CImport::ReadXmlAssignment(const CXmlNodeWrapper& element, int task) {
  CAssignment assignment;
  if (ReadXmlAssignmentValues(*this, XmlElementValues(*this, element), task, assignment))
    document_->AddOrAccumulateAssignment(task, assignment, kAssignmentGroupResources);
}

}  // namespace quel
