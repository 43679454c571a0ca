/*
 * Gives the cell code and the row lookups a plan and an evaluator whose answers follow plainly
 * from what they were asked. TestCellPlan writes the arguments of a text request into the text, so
 * a test can see which format reached it. TestEvaluator hands the formula back as its compiled
 * form and later picks the result from it. Both keep records of the calls made to them, which
 * tests compare afterwards.
 */
#pragma once
// A small plan for the Gantt view's cell and row tests: tasks held by value,
// field texts that name their field, and an evaluator that reads a column's
// formula as the name of its result.
#include <charconv>
#include <map>
#include <set>
#include <unordered_map>
#include <string>
#include <vector>

#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "views/barchart/barchart_cells.h"
#include "views/barchart/geometry/barchart_rows.h"

namespace quel {

class TestCellPlan final : public BarchartCellPlan, public TaskIdLookup {
 public:
  // Starts follow the position: the first task runs from 10 to 14, the second from 20 to 24. A
  // repeated id leaves byId pointing at the newer task. The next Add may move the tasks and so end
  // the returned reference.
  CTask& Add(const std::string& id, int type, int level = 0) {
    CTask task;
    task.ID = id;
    task.Description = "Task " + id;
    task.TaskType = type;
    task.SummaryLevel = level;
    task.Start = 10 * static_cast<int>(tasks.size() + 1);
    task.Finish = task.Start + 4;
    tasks.push_back(task);
    list.push_back(static_cast<int>(tasks.size()) - 1);
    byId[id] = list.back();
    return tasks.back();
  }

  const CTask& Task(int index) const override { return tasks.at(static_cast<std::size_t>(index)); }
  int TaskIndex(const CTask& task) const override { return static_cast<int>(&task - tasks.data()); }
  int ListCount() const override { return static_cast<int>(list.size()); }
  int ListTaskAt(int position) const override { return list.at(static_cast<std::size_t>(position)); }
  bool PassesFilter(int task) const override { return filteredOut.count(task) == 0; }
  bool FilterShowsParents() const override { return showParents; }
  bool IsSheetRestricted(const CTask& task) const override { return restricted.count(TaskIndex(task)) != 0; }
  // A task without an entry gives 0, the same as one whose setting is 0.
  int CellSetting(const CTask& task) const override {
    const auto found = cellSettings.find(TaskIndex(task));
    return found == cellSettings.end() ? 0 : found->second;
  }
  // Field 20 with format 3, two decimals and hidden zeros reads "f20/3/2z". The ID, description
  // and start come from the task and ignore the format.
  std::string FieldText(int field, const CTask& task, int format, int decimals, bool hideZeros, bool,
                        int) const override {
    if (field == task_field::kId) return task.ID;
    if (field == task_field::kDescription) return task.Description;
    if (field == task_field::kStart) return "S" + std::to_string(task.Start);
    return "f" + std::to_string(field) + "/" + std::to_string(format) + "/" + std::to_string(decimals) +
           (hideZeros ? "z" : "");
  }
  // The priority has no number of its own here: tests set RemainingDuration to give that column
  // values.
  double NumericField(int field, const CTask& task) const override {
    return field == task_field::kStart ? task.Start : task.RemainingDuration;
  }
  int NumericKind(int field) const override {
    if (field == task_field::kStart) return 1;
    if (field == task_field::kPriority) return 2;
    return 0;
  }
  // Rounds to the nearest digit with ties to even, so without decimals 1.5 gives "2" and 16.5
  // gives "16".
  std::string FormatNumber(double value, int, int decimals) const override {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
  }
  double ParseNumber(std::string_view text) const override {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }
  std::string FormatDuration(int subUnits) const override { return std::to_string(subUnits) + "d"; }
  std::string FormatDate(int date) const override { return "D" + std::to_string(date); }
  void SetStatusText(const std::string& text) const override { status.push_back(text); }

  // index stays as it was when the id is unknown, so only the result tells whether it may be used.
  bool FindTaskIndexById(std::string_view id, int& index) const override {
    const auto found = byId.find(std::string(id));
    if (found == byId.end()) return false;
    index = found->second;
    return true;
  }
  void ReportEditError(int code) const override { errors.push_back(code); }

  std::vector<CTask> tasks;
  std::vector<int> list;
  std::unordered_map<std::string, int> byId;
  std::set<int> filteredOut;
  std::set<int> restricted;
  std::map<int, int> cellSettings;
  bool showParents = false;
  // Mutable because SetStatusText and ReportEditError are const and still have to record their
  // calls.
  mutable std::vector<std::string> status;
  mutable std::vector<int> errors;
};

// Formulas name their results: "number:2.5", "index" (1.5 x task index),
// "weight" (task index + 1), "zero-weight", "error", "empty", "text",
// "duration:n", "date:n"; "bad" does not compile.
class TestEvaluator final : public ColumnFormulaEvaluator {
 public:
  // A refused formula leaves both outputs as they were.
  bool Compile(const std::string& formula, std::string& compiled, std::string& display) override {
    if (formula == "bad") return false;
    compiled = formula;
    display = "=" + formula;
    return true;
  }
  void CheckFormula(const std::string& formula, int columnNumber, int columnCount) override {
    checked.push_back(formula + " " + std::to_string(columnNumber) + "/" + std::to_string(columnCount));
  }
  void Evaluate(const std::string& compiled, int column, int task, CellValues& values, ColumnTexts& texts) override {
    ++evaluations;
    // Copied before this column's result is written, so it shows what the caller prepared. Each
    // call replaces the copy of the one before.
    prepared = values;
    CellValue& result = values.at(static_cast<std::size_t>(column));
    // Clears what the caller had put there; a formula that matches none of the names keeps this
    // default result.
    result = {};
    // Reads the number behind the prefix: "number:2.5" gives 2.5, and a missing number gives 0.
    const auto after = [&](std::string_view prefix) {
      double number = 0.0;
      std::from_chars(compiled.data() + prefix.size(), compiled.data() + compiled.size(), number);
      return number;
    };
    // rfind from position 0 matches only at the start, so it tests for a prefix.
    if (compiled.rfind("number:", 0) == 0) result = {1, CellValue::kNumber, after("number:")};
    else if (compiled == "index") result = {1, CellValue::kNumber, 1.5 * task};
    else if (compiled == "weight") result = {1, CellValue::kNumber, task + 1.0};
    else if (compiled == "zero-weight") result = {1, CellValue::kNumber, 0.0};
    else if (compiled == "error") result.type = CellValue::kError;
    else if (compiled == "empty") result.type = CellValue::kEmpty;
    else if (compiled == "text") {
      // The value carries only the type; the text itself goes into the column's place in texts.
      result = {1, CellValue::kText, 0.0};
      texts.at(static_cast<std::size_t>(column)) = "T" + std::to_string(task);
    } else if (compiled.rfind("duration:", 0) == 0) result = {1, CellValue::kDuration, after("duration:")};
    else if (compiled.rfind("date:", 0) == 0) result = {1, CellValue::kDate, after("date:")};
  }
  int evaluations = 0;
  CellValues prepared{};
  std::vector<std::string> checked;
};

}  // namespace quel
