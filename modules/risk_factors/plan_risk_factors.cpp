/*
 * Keeps three things in step: the factor list stored in the plan's custom data, its parsed copy in
 * `context_.PlanRiskFactors`, and the factor numbers written in each task's text field. Tasks
 * refer to factors by number alone, so deleting a factor or loading another list means rewriting
 * the task texts too. `LoadPlanRiskFactors` has to run before assignments are checked or saved,
 * because the size of the parsed list is the limit for valid numbers. User questions go through
 * `ui_`, and their answers decide whether the plan is changed.
 */
#include "modules/risk_factors/plan_risk_factors.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/text.h"
#include "modules/risk_factors/assignment_text.h"
#include "modules/risk_factors/grid_store.h"
#include "modules/risk_factors/module_ui.h"
#include "modules/risk_factors/risk_factors_xml.h"
#include "modules/risk_factors/whole_file.h"

namespace quel::riskfactors {

namespace {

constexpr const char* kFileFilterName = "RiskFactors (*.xml)";
constexpr const char* kFilePattern = "*.xml";

std::string InvalidAssignmentText(const HostTask& task, const std::string& item) {
  return "Risk Factors are stored in the task custom field (RiskFactors) as a string of numbers that refers to a Risk "
         "Factors ID. Multiple assignments are separated by commas.\r\n\r\nHowever some of the text in this field for '" +
         task.id + " - " + task.description +
         "' contains an assignment that does not correspond to a Risk Category ID. This assignment text is: " + item +
         "\r\n\r\nThis can occur when the field has manually edited to store other information for about the task, "
         "the text has become corrupt or the RiskFactor number referenced does not exist.\r\n\r\nSelecting OK will "
         "delete the text that does not correspond to an existing Risk Category ID. Cancel will leave existing text in "
         "the Notes 2 field but you will not be able to assign any additional RiskFactors to this task.\r\n\r\nNote: "
         "You will receive a warning for each assignment that does not correspond to a Risk Category ID.";
}

std::string DuplicateText(const HostTask& task) {
  return "There is a duplicate RiskFactor assigned to task " + task.id + " - " + task.description +
         " and will be ignored.";
}

std::string NotRiskFactorsFileText(const std::string& path) {
  return "The file " + std::filesystem::path(path).filename().string() + " is not a valid Risk Factors file or may be " +
         "corrupted and cannot be loaded. ";
}

// Each run of an ensure step may fail on a plan that refuses new fields;
// the work goes on without them, as before.
void EnsureFields(HostPlan& plan, std::initializer_list<const char*> fields) {
  // The `try` sits inside the loop, so one refused field does not keep the next from being added.
  for (const char* field : fields) {
    try {
      plan.EnsureTextField(field);
    } catch (const AutomationFailure&) {
    }
  }
}

}  // namespace

void PlanRiskFactors::LoadPlanRiskFactors() {
  EnsureFields(plan_, {kRiskFactorsField, kIterationsField});
  // Cleared before the read, so empty data, a reported problem or a failed call leaves no factors
  // from an earlier load.
  context_.PlanRiskFactors.clear();
  const std::string data = plan_.GetCustomData(kRiskFactorsData);
  if (data.empty()) return;
  RiskFactorList list = ReadRiskFactorList(data);
  // One problem rejects the whole list: factors already read are not taken over, since a gap would
  // shift the numbers the tasks use.
  if (!list.problem.empty()) {
    ui_.Message(list.problem, "Risk Factors", MessageButtons::Ok);
    return;
  }
  context_.PlanRiskFactors = std::move(list.factors);
}

// Returns the valid numbers of one group, series or parallel, and asks about each invalid item.
// The field is rewritten only when the user agreed to drop something; duplicates alone are
// reported and leave the text as it is.
std::vector<std::int32_t> PlanRiskFactors::ParseTaskAssignments(const HostTask& task, bool series) {
  const std::string text = plan_.GetTaskField(*task.task, kRiskFactorsField);
  const std::string group = ExtractAssignmentGroup(text, series);
  const AssignmentReading reading =
      ReadAssignmentGroup(group, static_cast<std::int32_t>(context_.PlanRiskFactors.size()));
  std::vector<std::string> dropped;
  for (const std::string& item : reading.invalid) {
    // Only items answered with OK are dropped; after Cancel the item stays in the field and is
    // asked about again next time.
    if (ui_.Message(InvalidAssignmentText(task, item), "Warning", MessageButtons::OkCancel) == MessageAnswer::Ok)
      dropped.push_back(item);
  }
  for (int i = 0; i < reading.duplicates; ++i) ui_.Message(DuplicateText(task), "Risk Factors", MessageButtons::Ok);
  if (!dropped.empty()) {
    const std::string kept = RemoveItemsFromGroup(group, dropped);
    // The field holds both groups, so the untouched one is extracted again and put back.
    // `BuildAssignmentText` takes parallel first and series second, hence the swapped arguments.
    const std::string other = ExtractAssignmentGroup(text, !series);
    plan_.SetTaskField(*task.task, kRiskFactorsField,
                       series ? BuildAssignmentText(other, kept) : BuildAssignmentText(kept, other));
  }
  return reading.numbers;
}

// Reads both groups together without checking numbers against the factor list, and never changes
// the field.
std::vector<std::int32_t> PlanRiskFactors::ParseAllTaskAssignments(const HostTask& task) {
  const AssignmentReading reading = ReadAllAssignments(plan_.GetTaskField(*task.task, kRiskFactorsField));
  for (int i = 0; i < reading.duplicates; ++i) ui_.Message(DuplicateText(task), "Risk Factors", MessageButtons::Ok);
  return reading.numbers;
}

void PlanRiskFactors::RenumberAssignments(const std::vector<std::int16_t>& deleted) {
  if (deleted.empty()) return;
  EnsureFields(plan_, {kRiskFactorsField});
  for (const HostTask& task : plan_.Tasks()) {
    try {
      const std::string before = plan_.GetTaskField(*task.task, kRiskFactorsField);
      std::string parallel = ExtractAssignmentGroup(before, false);
      std::string series = ExtractAssignmentGroup(before, true);
      // Each number works on the texts as the previous one left them, so the order of `deleted`
      // matters. Going from high to low keeps the numbers still to come unaffected by the shifts.
      for (std::int16_t number : deleted) {
        const std::string text = std::to_string(number);
        for (std::string* group : {&parallel, &series}) {
          // Removal must come before the shift. With 3 deleted, "3,4" first becomes "4" and then
          // "3"; shifting first would turn the 4 into a 3 that could not be told from the deleted
          // one.
          if (ListContainsNumber(*group, text)) *group = RemoveNumberFromList(*group, text);
          *group = ShiftRiskFactorNumbers(*group, number);
        }
      }
      const std::string after = BuildAssignmentText(parallel, series);
      // Tasks whose text is unchanged are not written.
      if (after != before) plan_.SetTaskField(*task.task, kRiskFactorsField, after);
    } catch (const AutomationFailure&) {
      // One task that refuses its text does not stop the others.
    }
  }
}

// Does for links between factors what `RenumberAssignments` does for tasks. With 3 deleted, a link
// to 3 becomes 0, a link to 5 becomes 4 and a link to 2 stays.
void RenumberCorrelations(std::vector<clsRiskFactor>& factors, std::int32_t deleted) {
  for (clsRiskFactor& factor : factors) {
    if (factor.m_nCorrelatedTo == deleted)
      factor.m_nCorrelatedTo = 0;
    else if (factor.m_nCorrelatedTo > deleted)
      --factor.m_nCorrelatedTo;
  }
}

// The outcome is left in `context_.GridValidationFailed`. When validation fails, the plan's data
// and the parsed list stay as they were.
void PlanRiskFactors::StoreRiskFactorsFromGrid(RiskFactorGridCells& grid) {
  const GridStoreResult result = ValidateRiskFactorGrid(grid);
  if (!result.valid) {
    ui_.Message(result.message, "Risk Factors", MessageButtons::Ok);
    context_.GridValidationFailed = true;
    return;
  }
  plan_.SaveCustomData(kRiskFactorsData, result.xml);
  // Reading the saved text back makes the parsed list match what the plan now holds.
  LoadPlanRiskFactors();
  context_.GridValidationFailed = false;
}

bool PlanRiskFactors::WriteRiskFactorsFile(const std::string& path, std::string& problem) {
  // Saving reads the texts as they are: numbers that name no factor stay
  // out of the file, and nothing asks or changes the plan.
  const std::int32_t count = static_cast<std::int32_t>(context_.PlanRiskFactors.size());
  std::vector<TaskAssignments> tasks;
  for (const HostTask& task : plan_.Tasks()) {
    const std::string text = plan_.GetTaskField(*task.task, kRiskFactorsField);
    TaskAssignments assignments;
    assignments.taskId = task.id;
    assignments.series = ReadAssignmentGroup(ExtractAssignmentGroup(text, true), count).numbers;
    assignments.parallel = ReadAssignmentGroup(ExtractAssignmentGroup(text, false), count).numbers;
    tasks.push_back(std::move(assignments));
  }
  const std::string document = BuildRiskFactorsFile(plan_.GetCustomData(kRiskFactorsData), tasks, problem);
  // An empty document means the build failed, so no file is written; `problem` is there to carry
  // the reason to the caller.
  if (document.empty()) return false;
  return WriteWholeFile(path, document, problem);
}

void PlanRiskFactors::SaveRiskFactorsFile() {
  const std::string path =
      ui_.SaveFile("Save Risk Factors and Assignments", {}, kFileFilterName, kFilePattern, "XML");
  // An empty path is a cancelled dialog, not an error, so nothing is said.
  if (path.empty()) return;
  std::string problem;
  if (!WriteRiskFactorsFile(path, problem)) ui_.Message(problem, "Risk Factors", MessageButtons::Ok);
}

void PlanRiskFactors::LoadRiskFactorsFile() {
  const std::string path =
      ui_.OpenFile("Load Risk Factors and Assignments", {}, kFileFilterName, kFilePattern);
  if (!path.empty()) ReadRiskFactorsFile(path);
}

// Works in the order read, judge, ask, write: the plan is untouched until the file has been
// accepted and the user has said Yes. Returns true only after the factors and the task texts were
// replaced.
bool PlanRiskFactors::ReadRiskFactorsFile(const std::string& path) {
  const std::optional<std::string> text = ReadWholeFile(path);
  RiskFactorsFile file;
  std::string problem;
  // A file that cannot be read is treated like one with the wrong content.
  const FileReadOutcome outcome = text ? ReadRiskFactorsFileText(*text, file, problem) : FileReadOutcome::NotRiskFactors;
  if (outcome == FileReadOutcome::NotRiskFactors || outcome == FileReadOutcome::NewerVersion) {
    ui_.Message(NotRiskFactorsFileText(path), "Risk Factors", MessageButtons::OkCancel);
    return false;
  }
  // Only this outcome adds the detail from `problem` to the general text.
  if (outcome == FileReadOutcome::BadRecord) {
    ui_.Message(NotRiskFactorsFileText(path) + "\r\n\r\n" + problem, "Risk Factors", MessageButtons::Ok);
    return false;
  }
  // The headless answer to a YesNo question is Yes, so a run without a user overwrites here.
  if (ui_.Message("The Risk Factors and Risks Assigned to Tasks will be overwritten by selecting the Load Risk "
                  "Factors and Assignments Option",
                  "Risk Factors", MessageButtons::YesNo) != MessageAnswer::Yes)
    return false;
  EnsureFields(plan_, {kRiskFactorsField, kIterationsField});
  // Every ID is resolved before anything is written: a task the plan lacks
  // is left out (and named once), the rest all get their texts.
  std::vector<HostTask> tasks = plan_.Tasks();
  std::map<std::string, std::string> texts;
  std::vector<std::string> unknown;
  for (const TaskAssignments& read : file.tasks) {
    bool known = false;
    for (const HostTask& task : tasks) known = known || task.id == read.taskId;
    if (!known) {
      unknown.push_back(read.taskId);
      continue;
    }
    // A second record for the same task ID replaces the first; the two are not merged.
    texts[read.taskId] = BuildAssignmentText(JoinNumbers(read.parallel), JoinNumbers(read.series));
  }
  // Every task is written, including those the file does not name. Their old numbers refer to the
  // list being replaced, so they are emptied.
  for (const HostTask& task : tasks) {
    const auto found = texts.find(task.id);
    plan_.SetTaskField(*task.task, kRiskFactorsField, found == texts.end() ? std::string() : found->second);
  }
  plan_.SaveCustomData(kRiskFactorsData, file.storedData);
  // The parsed list is replaced last, so a failed call above leaves the previous one in memory.
  context_.PlanRiskFactors = std::move(file.factors);
  if (!unknown.empty()) {
    std::string list;
    // Two unknown IDs A1 and A2 come out as "A1, A2".
    for (const std::string& id : unknown) list += (list.empty() ? "" : ", ") + id;
    ui_.Message("The plan has no task with the ID " + list + ": the assignments of the file for it were not loaded.",
                "Risk Factors", MessageButtons::Ok);
  }
  return true;
}

// Finds the task under the active cell. A null result has two meanings: without an active Gantt
// chart the user has already been told, while a cell outside the task rows gives null silently.
Ref<Dispatch> GetActiveGanttTask(Dispatch& plan, RiskFactorsUi& ui) {
  const Variant view = GetValue(plan, "ActiveGanttChart");
  Ref<Dispatch> gantt(view.ObjectValue());
  if (!gantt) {
    ui.Message("Risk factors are assigned in the Gantt chart: make the Gantt chart the active view first.",
               "Risk Factors", MessageButtons::Ok);
    return nullptr;
  }
  // `GetActiveCell` returns its results through these two variants, so they are set up as 32-bit
  // integers and must live through the call.
  Variant row = Variant::I4(0);
  Variant col = Variant::I4(0);
  CallMethod(*gantt, "GetActiveCell", {Variant::ByRef(row), Variant::ByRef(col)});
  std::int32_t activeRow = static_cast<std::int32_t>(row.IntValue());
  const Ref<Dispatch> rows = GetObjectValue(*GetObjectValue(*gantt, "TaskList"), "Tasks");
  const std::int32_t count = static_cast<std::int32_t>(GetLong(*rows, "Count"));
  // A cell just below the last task is moved up onto it: with 5 tasks, row 6 becomes 5 and the
  // chart's active cell follows.
  if (activeRow > count) {
    --activeRow;
    CallMethod(*gantt, "SetActiveCell", {Variant::I4(activeRow), Variant::I4(static_cast<std::int32_t>(col.IntValue()))});
  }
  // Still needed after the move: it catches an empty list, a row below 1 and rows further down.
  // With no tasks, row 1 becomes 0 and ends here.
  if (activeRow < 1 || activeRow > count) return nullptr;
  // The list's item is a row of the chart; the plan's task is its `Task` member.
  return GetObjectValue(*GetObjectValue(*rows, "Item", {Variant::I4(activeRow)}), "Task");
}

}  // namespace quel::riskfactors
