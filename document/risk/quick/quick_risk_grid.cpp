/*
 * Runs the rule grid on top of a cell model. SetUp builds lookup tables from shown text to fields,
 * summary tasks and distributions, and hooks edits into ValidateEdit, which sends each accepted
 * text to the handler of its column. The handlers recount the rule's tasks, open or close cells
 * and fill empty ones with defaults. Filter commands and change notices go out through the request
 * handler. SetUp must run before rows are loaded or edited, because the lookups start empty.
 */
#include "document/risk/quick/quick_risk_grid.h"

#include <algorithm>
#include <cstdlib>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "document/task_select/task_tree_model.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// SetUp offers every field from this ID to the end of the field table as a user field.
constexpr int kFirstUserFieldId = 203;
constexpr int kColumnWidths[kQuickRiskColumnCount] = {140, 15, 80, 40, 70, 40, 40, 40, 65, 140};
// Widths and headers follow the order of QuickRiskColumn, so a new or moved column needs both
// arrays changed. A header of 0 gives an empty heading.
constexpr unsigned kColumnHeaders[kQuickRiskColumnCount] = {
    kStrQuickRiskFieldHeader, 0, kStrQuickRiskValueHeader, kStrQuickRiskTasksHeader,
    kStrQuickRiskDistributionHeader, kStrQuickRiskMinHeader, kStrQuickRiskLikelyHeader, kStrQuickRiskMaxHeader,
    kStrQuickRiskCorrelationHeader, kStrQuickRiskDescriptionHeader};
// Tokens of the distribution names and their type codes.
constexpr int kDistributionCodes[] = {0, 1, 3, 10};

bool IsRightAligned(int column) {
  return column == kQuickRiskTasksColumn || (column >= kQuickRiskMinColumn && column <= kQuickRiskCorrelationColumn);
}

std::string WithoutPercent(std::string_view text) {
  std::string plain(text);
  std::erase(plain, '%');
  return plain;
}

bool SameTextNoCaseLess(const std::string& a, const std::string& b) { return CompareGridTextNoCase(a, b) < 0; }

}  // namespace

// Percent signs are dropped wherever they stand, and the fraction is cut, not rounded: "99.9%"
// gives "99%". There is no upper limit, so "250" gives "250%".
std::string NormaliseQuickRiskPercent(std::string_view text, const PlanNumberFormat& numbers) {
  double value = 0;
  if (!numbers.TryParseNumber(WithoutPercent(text), value) || value < 0) return LoadResString(kStrErrorLowerCase);
  return std::to_string(static_cast<long long>(value)) + "%";
}

// strtol stops at the first character that is not part of a whole number, so "45.9%" gives "45%",
// and text with no leading number counts as 0 and gives the no-correlation text.
std::string NormaliseQuickRiskCorrelation(std::string_view text) {
  const long n = std::strtol(WithoutPercent(text).c_str(), nullptr, 10);
  if (n <= 0) return LoadResString(kStrQuickRiskNoCorrelation);
  return std::to_string(n > 100 ? 100 : n) + "%";
}

CGridQuickRisk::CGridQuickRisk(CBrenmoDoc& plan, RequestHandler handler)
    : plan_(plan), handler_(std::move(handler)) {}

CGridQuickRisk::~CGridQuickRisk() = default;

void CGridQuickRisk::SetUp(const QuickRiskRowDefaults& defaults) {
  defaults_ = defaults;
  cells_.SetSize(1, kQuickRiskColumnCount);
  cells_.SetFixedRowCount(1);
  for (int c = 0; c < kQuickRiskColumnCount; ++c) {
    cells_.SetItemText(0, c, kColumnHeaders[c] == 0 ? std::string() : LoadResString(kColumnHeaders[c]));
    cells_.SetColumnWidth(c, kColumnWidths[c]);
  }
  // Both hooks capture this object, so the cell model may call them only while the grid lives.
  cells_.SetValidateEditHook([this](int row, int column, const std::string& text) {
    return ValidateEdit(row, column, text);
  });
  // By the time an edit is validated the cell holds the new text. The old one is kept here because
  // FilterRequest needs the filter the cell named before.
  cells_.SetBeginEditHook([this](int row, int column) { textBeforeEdit_ = cells_.GetItemText(row, column); });

  fields_.clear();
  fields_[LoadResString(kStrQuickRiskSummaryTaskField)] = {kQuickRiskBySummaryTask, {}};
  fields_[LoadResString(kStrQuickRiskAdvancedFilterField)] = {kQuickRiskByFilter, {}};
  const CTaskFields& taskFields = plan_.GetTaskFields();
  std::vector<std::string> userNames;
  // The table maps a name to one field, so when names repeat the last field with that name is the
  // one found.
  for (int id = kFirstUserFieldId; id < taskFields.GetCount(); ++id) {
    const std::string& name = taskFields.GetField(id).LongName;
    fields_[name] = {kQuickRiskByUserField, CFieldName(taskFields, id)};
    userNames.push_back(name);
  }
  // Only the user names are sorted, without regard to case; the two fixed choices and the
  // separator stay in front of them.
  std::stable_sort(userNames.begin(), userNames.end(), SameTextNoCaseLess);
  fieldChoices_ = {LoadResString(kStrQuickRiskSummaryTaskField), LoadResString(kStrQuickRiskAdvancedFilterField),
                   std::string(kQuickRiskFieldSeparator)};
  fieldChoices_.insert(fieldChoices_.end(), userNames.begin(), userNames.end());

  summaries_.clear();
  summaryChoices_.clear();
  for (int t = 0; t < plan_.GetTaskCount(); ++t) {
    const CTask& task = *plan_.GetTask(t);
    if (task.TaskType != kTaskSummary) continue;
    const std::string text = plan_.GetTaskFieldText(0, task) + " - " + plan_.GetTaskFieldText(2, task);
    // emplace keeps the first task for a text, so a repeated text resolves to the earliest summary
    // task in the plan.
    summaries_.emplace(text, t);
    summaryChoices_.push_back(text);
  }

  ClearFilters();

  distributions_.clear();
  distributionChoices_.clear();
  const std::string names = LoadResString(kStrDistributionNames);
  // The code is also the token's position in the names text. It differs from the position in the
  // choice list: choice 2 has code 3 and choice 3 has code 10. FillDefaults takes the choice
  // position, DistributionType returns the code.
  for (const int code : kDistributionCodes) {
    const std::string name = GetHashToken(names, code);
    distributions_[name] = code;
    distributionChoices_.push_back(name);
  }
  AddEmptyRow();
}

void CGridQuickRisk::AddEmptyRow() {
  const int row = cells_.RowCount();
  cells_.SetRowCount(row + 1);
  // Starts at column 1, leaving the Field cell out of the locking: a rule begins there, and
  // HandleField opens the others once the field is known.
  for (int c = 1; c < kQuickRiskColumnCount; ++c) {
    cells_.SetItemText(row, c, "");
    cells_.SetReadOnly(row, c, true);
    if (IsRightAligned(c)) cells_.Cell(row, c)->format |= kTextRight;
  }
}

const QuickRiskField* CGridQuickRisk::FindField(std::string_view text) const {
  const auto found = fields_.find(text);
  return found == fields_.end() ? nullptr : &found->second;
}

int CGridQuickRisk::DistributionType(std::string_view name) const {
  const auto found = distributions_.find(name);
  return found == distributions_.end() ? -1 : found->second;
}

int CGridQuickRisk::SummaryTaskOf(std::string_view text) const {
  const auto found = summaries_.find(text);
  return found == summaries_.end() ? -1 : found->second;
}

bool CGridQuickRisk::HasFilterEntry(std::string_view name) const { return filters_.find(name) != filters_.end(); }

// Null both for an unknown name and for the new-filter entry, which is in the table without a
// filter. HasFilterEntry tells the two apart.
const QuickRiskFilterEntry* CGridQuickRisk::FindFilter(std::string_view name) const {
  const auto found = filters_.find(name);
  return found == filters_.end() ? nullptr : found->second.get();
}

// Replacing an entry frees the old one, so a pointer from FindFilter or Filters must not be kept
// across this call. The same goes for RemoveFilter and ClearFilters.
void CGridQuickRisk::PutFilter(const std::string& name, QuickRiskFilterEntry entry) {
  filters_[name] = std::make_unique<QuickRiskFilterEntry>(std::move(entry));
  filterNames_.push_back(name);
}

void CGridQuickRisk::RemoveFilter(const std::string& name) {
  // The new-filter entry is permanent; asking to remove it does nothing.
  if (name == LoadResString(kStrQuickRiskNewFilter)) return;
  filters_.erase(name);
  const auto at = std::find(filterNames_.begin(), filterNames_.end(), name);
  if (at != filterNames_.end()) filterNames_.erase(at);
}

void CGridQuickRisk::ClearFilters() {
  filters_.clear();
  filterNames_.clear();
  filters_[LoadResString(kStrQuickRiskNewFilter)] = nullptr;
}

std::vector<const QuickRiskFilterEntry*> CGridQuickRisk::Filters() const {
  std::vector<const QuickRiskFilterEntry*> entries;
  for (const auto& [name, entry] : filters_)
    if (entry != nullptr) entries.push_back(entry.get());
  return entries;
}

std::vector<std::string> CGridQuickRisk::FilterChoices(std::string_view value) const {
  std::vector<std::string> choices;
  // Edit and delete are offered only while the cell names a stored filter, since they need one to
  // act on.
  if (FindFilter(value) != nullptr) {
    choices.push_back(LoadResString(kStrQuickRiskEditFilter));
    choices.push_back(LoadResString(kStrQuickRiskDeleteFilter));
  }
  choices.push_back(LoadResString(kStrQuickRiskNewFilter));
  choices.insert(choices.end(), filterNames_.begin(), filterNames_.end());
  return choices;
}

// Walks the task tree depth first and appends to `list` without clearing it, so a child's own
// descendants come before the child. Returns how many were added. The recursion ends only because
// parent entries form no cycle.
int CGridQuickRisk::CollectNormalTasksBelow(const CBrenmoDoc& plan, int task, std::vector<int>& list) {
  const PlanRecords& records = plan.GetRecords();
  const CTask* parent = records.TryGetTask(task);
  if (parent == nullptr || !records.IsLinkBlockInTable(*parent)) return 0;
  int added = 0;
  // A task's successors follow its predecessors in its link block. With FirstLink 40, 3
  // predecessors and 2 successors, the loop reads links 43 and 44. The block check above keeps
  // this range inside the table.
  const int first = parent->FirstLink + parent->PredecessorCount;
  for (int i = first; i < first + parent->SuccessorCount; ++i) {
    const CLink& link = *records.GetLink(i);
    if (link.Kind != kLinkParentEntry || !records.IsTaskIndex(link.Task)) continue;
    added += CollectNormalTasksBelow(plan, link.Task, list);
    if (records.GetTask(link.Task)->TaskType == kTaskNormal) {
      list.push_back(link.Task);
      ++added;
    }
  }
  return added;
}

std::vector<int> CGridQuickRisk::RowTasks(std::string_view field, std::string_view value, bool normalOnly) const {
  std::vector<int> tasks;
  const QuickRiskField* kind = FindField(field);
  if (kind == nullptr) return tasks;
  const int count = plan_.GetTaskCount();
  auto keep = [&](int t) { return !normalOnly || plan_.GetTask(t)->TaskType == kTaskNormal; };
  if (kind->kind == kQuickRiskBySummaryTask) {
    // Gives normal tasks only, whatever `normalOnly` says, and in tree order instead of plan
    // order.
    const int summary = SummaryTaskOf(value);
    if (summary >= 0) CollectNormalTasksBelow(plan_, summary, tasks);
  } else if (kind->kind == kQuickRiskByFilter) {
    const QuickRiskFilterEntry* entry = FindFilter(value);
    if (entry == nullptr) return tasks;
    // One pass of the filter over the plan, however many tasks it has.
    const std::vector<char> passes = TasksPassingFilter(plan_, entry->filter);
    for (int t = 0; t < count; ++t)
      if (passes[static_cast<std::size_t>(t)] != 0 && keep(t)) tasks.push_back(t);
  } else {
    // Resolve works on a copy, which leaves the stored reference untouched. A field that no longer
    // resolves picks no tasks.
    CFieldName reference = kind->field;
    const int id = reference.Resolve(plan_.GetTaskFields());
    if (id < 0) return tasks;
    double wanted = 0;
    const bool wantedIsNumber = plan_.GetNumberFormat().TryParseNumber(value, wanted);
    for (int t = 0; t < count; ++t) {
      if (!keep(t)) continue;
      const std::string text = plan_.GetTaskFieldText(id, *plan_.GetTask(t));
      double number = 0;
      // Equal text matches first, so an empty value picks the tasks whose field is empty.
      // Otherwise both sides must parse as numbers and be equal, which lets "5" match "05".
      if (text == value || (wantedIsNumber && plan_.GetNumberFormat().TryParseNumber(text, number) && number == wanted))
        tasks.push_back(t);
    }
  }
  return tasks;
}

int CGridQuickRisk::CountRowTasks(int /*row*/, std::string_view field, std::string_view value) const {
  if (FindField(field) == nullptr) return -1;
  return static_cast<int>(RowTasks(field, value, true).size());
}

// An open cell is painted white; a closed one loses its own background and falls back to the
// grid's.
void CGridQuickRisk::SetEditable(int row, int column, bool editable) {
  cells_.SetReadOnly(row, column, !editable);
  if (GridCell* cell = cells_.Cell(row, column)) {
    if (editable) cell->background = kWhiteCell;
    else cell->background.reset();
  }
}

void CGridQuickRisk::FillDefaults(int row) {
  // Only empty cells are filled, so what the user or a template put there stays. The default index
  // is clamped to the choice list, and HandleDistribution then opens the percentage cells to suit
  // the chosen name.
  if (cells_.GetItemText(row, kQuickRiskDistributionColumn).empty()) {
    const int index = std::clamp(defaults_.distribution, 0, static_cast<int>(distributionChoices_.size()) - 1);
    cells_.SetItemText(row, kQuickRiskDistributionColumn, distributionChoices_[static_cast<std::size_t>(index)]);
    HandleDistribution(row, distributionChoices_[static_cast<std::size_t>(index)]);
  }
  // In column order from Min: column 6 takes values[1], so the standard defaults give "100%" for
  // the likely value.
  const int values[] = {defaults_.minimum, defaults_.mostLikely, defaults_.maximum};
  for (int c = kQuickRiskMinColumn; c <= kQuickRiskMaxColumn; ++c)
    if (cells_.GetItemText(row, c).empty())
      cells_.SetItemText(row, c, std::to_string(values[c - kQuickRiskMinColumn]) + "%");
  if (cells_.GetItemText(row, kQuickRiskCorrelationColumn).empty())
    cells_.SetItemText(row, kQuickRiskCorrelationColumn, LoadResString(kStrQuickRiskNoCorrelation));
}

void CGridQuickRisk::HandleField(int row, std::string_view text) {
  const std::string value = cells_.GetItemText(row, kQuickRiskValueColumn);
  // Written before the field is checked, so an unknown field shows -1 while the cells keep the
  // state they had.
  cells_.SetItemText(row, kQuickRiskTasksColumn, std::to_string(CountRowTasks(row, text, value)));
  if (FindField(text) == nullptr) return;
  // Min, Likely and Max are left out because their state depends on the distribution, which
  // HandleDistribution decides.
  for (const int c : {kQuickRiskFieldColumn, kQuickRiskValueColumn, kQuickRiskDistributionColumn,
                      kQuickRiskCorrelationColumn, kQuickRiskDescriptionColumn})
    SetEditable(row, c, true);
  SetEditable(row, kQuickRiskEqualsColumn, false);
  cells_.SetItemText(row, kQuickRiskEqualsColumn, "=");
  FillDefaults(row);
  Request(QuickRiskGridRequest::ShowDescription);
}

void CGridQuickRisk::HandleValue(int row, std::string_view text) {
  const std::string field = cells_.GetItemText(row, kQuickRiskFieldColumn);
  cells_.SetItemText(row, kQuickRiskTasksColumn, std::to_string(CountRowTasks(row, field, text)));
  FillDefaults(row);
}

void CGridQuickRisk::HandleDistribution(int row, std::string_view text) {
  const int type = DistributionType(text);
  // An unknown or empty name gives type -1 and closes all three percentage cells.
  for (int c = kQuickRiskMinColumn; c <= kQuickRiskMaxColumn; ++c) SetEditable(row, c, type >= 0);
  GridCell* likely = cells_.Cell(row, kQuickRiskLikelyColumn);
  if (likely == nullptr) return;
  if (type == 1) {
    // Closing the cell must come first: it clears the background, so the text colour set below
    // becomes white.
    SetEditable(row, kQuickRiskLikelyColumn, false);
    // Drawn in its background colour: the value stays but is not seen.
    likely->textColour = likely->background.value_or(kWhiteCell);
  } else {
    likely->textColour.reset();
  }
}

void CGridQuickRisk::SwapRows(int a, int b) {
  if (!cells_.IsValid(a, 0) || !cells_.IsValid(b, 0)) return;
  // Whole cells change places, so colours and the task count travel with the text and nothing is
  // counted again.
  for (int c = 0; c < kQuickRiskColumnCount; ++c) std::swap(*cells_.Cell(a, c), *cells_.Cell(b, c));
}

bool CGridQuickRisk::ValidateEdit(int row, int column, const std::string& edited) {
  // The text may live in the cell, which adding a row moves.
  const std::string text = edited;
  // A Field naming a field in the last row: the next rule gets its row.
  const int last = cells_.RowCount() - 1;
  // The edited text is already in its cell, so this also sees a field just chosen in the bottom
  // row. It runs before any early return below, and keeps one empty row under the last rule.
  if (FindField(cells_.GetItemText(last, kQuickRiskFieldColumn)) != nullptr) AddEmptyRow();
  if (text == kDeleteRowText) {
    cells_.SetItemText(row, column, "");
    return true;
  }
  // Caught before the switch, so that a command text is not counted as a rule's value; returning
  // false refuses the edit.
  if (column == kQuickRiskValueColumn && FilterRequest(row, text)) return false;
  switch (column) {
    case kQuickRiskFieldColumn:
      if (text == kQuickRiskFieldSeparator) return false;
      HandleField(row, text);
      break;
    case kQuickRiskValueColumn: HandleValue(row, text); break;
    case kQuickRiskDistributionColumn: HandleDistribution(row, text); break;
    case kQuickRiskMinColumn:
    case kQuickRiskLikelyColumn:
    case kQuickRiskMaxColumn:
      // Replaces the typed text with its normal form, so "80.7" becomes "80%" in the cell.
      cells_.SetItemText(row, column, NormaliseQuickRiskPercent(text, plan_.GetNumberFormat()));
      break;
    case kQuickRiskCorrelationColumn: cells_.SetItemText(row, column, NormaliseQuickRiskCorrelation(text)); break;
    default: break;
  }
  Request(QuickRiskGridRequest::Changed);
  return true;
}

bool CGridQuickRisk::FilterRequest(int row, const std::string& text) {
  const QuickRiskField* kind = FindField(cells_.GetItemText(row, kQuickRiskFieldColumn));
  if (kind == nullptr || kind->kind != kQuickRiskByFilter) return false;
  // The three commands of the list act on the filter the cell named; the
  // cell keeps its text.
  filterInHand_ = textBeforeEdit_;
  // The filter name is stored before the request goes out, because the handler may read it through
  // FilterNameInHand during the call.
  if (text == LoadResString(kStrQuickRiskNewFilter)) Request(QuickRiskGridRequest::NewFilter);
  else if (text == LoadResString(kStrQuickRiskEditFilter)) Request(QuickRiskGridRequest::EditFilter);
  else if (text == LoadResString(kStrQuickRiskDeleteFilter)) Request(QuickRiskGridRequest::DeleteFilter);
  else return false;
  return true;
}

void CGridQuickRisk::PickChoice(int row, int column, const std::string& text) {
  if (!cells_.CommitText(row, column, text)) return;
  // Once a filter is picked, the list is rebuilt so that it also offers edit and delete for it.
  if (column == kQuickRiskValueColumn && FindFilter(text) != nullptr) cells_.SetChoices(row, column, FilterChoices(text));
}

void CGridQuickRisk::FocusCell(int row, int column) {
  cells_.SetFocusCell({row, column});
  // The header row can take the focus but gets no drop-down.
  if (row < 1 || !cells_.IsValid(row, column)) return;
  std::vector<std::string> choices;
  if (column == kQuickRiskFieldColumn) {
    choices = fieldChoices_;
  } else if (column == kQuickRiskValueColumn) {
    const QuickRiskField* kind = FindField(cells_.GetItemText(row, kQuickRiskFieldColumn));
    if (kind == nullptr) return;
    if (kind->kind == kQuickRiskBySummaryTask) {
      choices = summaryChoices_;
    } else if (kind->kind == kQuickRiskByFilter) {
      choices = FilterChoices(cells_.GetItemText(row, column));
    } else {
      CFieldName reference = kind->field;
      const int id = reference.Resolve(plan_.GetTaskFields());
      const CTaskField& field = plan_.GetTaskFields().GetField(id);
      if (id >= 0 && field.Type == kFieldTypeCode)
        for (int i = 0; i < field.GetCodeValueCount(); ++i) choices.push_back(field.GetCodeValue(i));
    }
  } else if (column == kQuickRiskDistributionColumn) {
    choices = distributionChoices_;
  }
  // With nothing to offer, as for a user field that is not a code field, the cell keeps its class
  // and any text can be typed.
  if (choices.empty()) return;
  cells_.SetCellClass(row, column, "CGridCellCombo");
  cells_.SetChoices(row, column, std::move(choices));
}

void CGridQuickRisk::LoadRows(const std::vector<std::array<std::string, kQuickRiskColumnCount>>& rows) {
  // Keeps the header only. Filters must be in the table before this call, or the rules that use
  // them count 0 tasks.
  cells_.SetRowCount(1);
  for (const auto& row : rows) {
    AddEmptyRow();
    const int r = cells_.RowCount() - 1;
    for (int c = 0; c < kQuickRiskColumnCount; ++c) cells_.SetItemText(r, c, row[static_cast<std::size_t>(c)]);
  }
  AddEmptyRow();
  // With three template rows the grid has 5 rows: header, rules 1 to 3 and the empty one, so the
  // loop covers 1 to 3.
  for (int r = 1; r <= RuleRowCount(); ++r) {
    HandleField(r, cells_.GetItemText(r, kQuickRiskFieldColumn));
    const std::string value = cells_.GetItemText(r, kQuickRiskValueColumn);
    if (!value.empty()) HandleValue(r, value);
    // Called even when the name was loaded, because FillDefaults sets the percentage cells' state
    // only when it fills in the distribution itself.
    HandleDistribution(r, cells_.GetItemText(r, kQuickRiskDistributionColumn));
  }
}

std::vector<std::array<std::string, kQuickRiskColumnCount>> CGridQuickRisk::Rows() const {
  std::vector<std::array<std::string, kQuickRiskColumnCount>> rows;
  // The empty bottom row is left out, so the result can go straight back into LoadRows.
  for (int r = 1; r <= RuleRowCount(); ++r) {
    auto& row = rows.emplace_back();
    for (int c = 0; c < kQuickRiskColumnCount; ++c) row[static_cast<std::size_t>(c)] = cells_.GetItemText(r, c);
  }
  return rows;
}

// The handler is optional; without one, requests are dropped.
void CGridQuickRisk::Request(QuickRiskGridRequest request) const {
  if (handler_) handler_(request);
}

}  // namespace quel
