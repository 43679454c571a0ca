/*
 * Runs the grid of one risk's mitigation actions, with a row per action and an empty entry row at
 * the end while the risk can take more. BuildColumns comes first, because cells are found through
 * the column ids it records. ShowRisk and FillRow carry the actions into the cells; ValidateEdit
 * carries typed text back through ApplyText, updates the risk and fills the rows again. The first
 * cell of each row keeps its action's address as item data, which ties editing, deleting and
 * sorting to the right action.
 */
#include "register/qualitative/grid_actions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "model/records/task_record.h"
#include "platform/drawing/canvas_types.h"
#include "register/qualitative/risk_grid_cells.h"
#include "register/qualitative_risk.h"
#include "register/risk_action.h"
#include "register/risk_pid.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr char kTaskDashes[] = "----------------------";

bool IsActionImpactColumn(int id) { return id >= action_column::kImpactFirst && id <= action_column::kImpactLast; }

// "Name     (range)" of every level from the highest down to 0.
std::vector<std::string> LevelChoices(const CRiskLevel& levels, const CRiskScore& scale) {
  std::vector<std::string> choices;
  for (int level = levels.GetCount(); level >= 0; --level)
    choices.push_back(levels.shortNames[level] + "     (" + scale.GetLevelDescription(level) + ")");
  return choices;
}

}  // namespace

CGridActions::CGridActions(CRiskRegisterDlg& owner) : register_(owner) {
  // With -1 everywhere, ColumnIndex answers "no such column" until BuildColumns has run.
  columnIndex_.assign(action_column::kCount, -1);
  // Both hooks capture this object, so it must stay at its address for as long as the cell model
  // can call them.
  cells_.SetValidateEditHook([this](int row, int column, const std::string& text) { return ValidateEdit(row, column, text); });
  cells_.SetBeginEditHook([this](int row, int column) { OnBeginEdit(row, column); });
  cells_.SetSortLastRow(false);
  CBrenmoDoc& document = *owner.m_pDoc;
  // The two leading entries are no tasks. ApplyText compares typed text with positions 0 and 1, so
  // they must stay in front of the task IDs.
  taskChoices_ = {LoadResString(kStrNoTaskChoice), kTaskDashes};
  for (int task = 0; task < document.GetTaskCount(); ++task) taskChoices_.push_back(document.GetTask(task)->ID);
}

void CGridActions::AddColumn(int id, const std::string& title, int width) {
  const int index = static_cast<int>(columnIds_.size());
  columnIds_.push_back(id);
  cells_.SetItemText(1, index, title);
  cells_.SetItemData(1, index, id);
  // A negative width asks for the grid's default.
  cells_.SetColumnWidth(index, width >= 0 ? width : GridCellModel::kDefaultColumnWidth);
  // The first column added under an id is the one recorded; a later one with the same id does not
  // replace it.
  if (columnIndex_[static_cast<std::size_t>(id)] == -1) columnIndex_[static_cast<std::size_t>(id)] = index;
}

// Puts one title over the columns added since the previous group, so it has to be called after the
// AddColumn calls it covers. groupFirst_ is the start of the open group and then moves past its
// end: the first group in BuildColumns covers columns 0 and 1, and the next starts at 2. Without
// new columns nothing happens.
void CGridActions::AddColumnGroup(const std::string& title) {
  const int end = static_cast<int>(columnIds_.size());
  if (groupFirst_ >= end) return;
  cells_.SetItemText(0, groupFirst_, title);
  if (end - 1 > groupFirst_) cells_.MergeCells(0, groupFirst_, end - 1);
  groupFirst_ = end;
}

void CGridActions::BuildColumns() {
  namespace c = action_column;
  const CRiskPID& scheme = register_.m_PID;
  // Impact columns have a limited range of ids, so types of the scheme beyond that range get no
  // column.
  const int impacts = std::min(static_cast<int>(scheme.impactTypes.size()), c::kImpactLast - c::kImpactFirst + 1);
  // AddColumn never overwrites a recorded index, so the old ones must be forgotten here, or a
  // rebuild for a changed scheme would keep looking up the previous positions.
  columnIndex_.assign(c::kCount, -1);
  columnIds_.clear();
  groupFirst_ = 0;
  cells_.SetSize(2, 16 + impacts);
  cells_.SetFixedRowCount(2);
  AddColumn(c::kDescription, LoadResString(kStrActionDescriptionHeading), 270);
  AddColumn(c::kResponsibility, LoadResString(kStrResponsibilityHeading), -1);
  AddColumnGroup(LoadResString(kStrMitigationActionsGroup));
  AddColumn(c::kStart, LoadResString(kStrActionStartHeading), -1);
  AddColumn(c::kFinish, LoadResString(kStrActionFinishHeading), -1);
  AddColumn(c::kBaselineStart, LoadResString(kStrBaselineStartHeading), -1);
  AddColumn(c::kBaselineFinish, LoadResString(kStrBaselineFinishHeading), -1);
  AddColumn(c::kRemainingCost, LoadResString(kStrRemainingCostHeading), -1);
  AddColumn(c::kActualCost, LoadResString(kStrActualCostHeading), -1);
  AddColumn(c::kTask, LoadResString(kStrActionTaskHeading), -1);
  AddColumn(c::kStatus, LoadResString(kStrActionStatusHeading), -1);
  AddColumnGroup(LoadResString(kStrTaskWorkGroup));
  AddColumn(c::kProbability, LoadResString(kStrActionProbabilityHeading), -1);
  for (int i = 0; i < impacts; ++i) {
    const std::string& name = scheme.impactTypes[static_cast<std::size_t>(i)].name;
    // Eight units per byte of the name, so "Performance" gets a width of 88.
    AddColumn(c::kImpactFirst + i, name, static_cast<int>(name.size()) * 8);
  }
  AddColumn(c::kScore, LoadResString(kStrActionScoreHeading), 50);
  AddColumnGroup(LoadResString(kStrPostMitigationPositionGroup));
  for (int i = 0; i < 5; ++i) AddColumn(c::kTextFirst + i, LoadResString(kStrActionText1 + static_cast<unsigned>(i)), -1);
  AddColumnGroup(LoadResString(kStrActionUserGroup));
  const ColourRef target = register_.m_Options.rgbTarget;
  for (int column = 0; column < cells_.ColumnCount(); ++column) {
    const int id = ColumnId(column);
    if (id != c::kProbability && id != c::kScore && !IsActionImpactColumn(id)) continue;
    cells_.Cell(1, column)->background = target;
    // The group's title sits in its first column, which is the probability, so the upper heading
    // row needs the colour there alone.
    if (id == c::kProbability) cells_.Cell(0, column)->background = target;
  }
  // Fills the rows again under the new columns for the risk shown before, if there was one.
  ShowRisk(m_pRisk);
}

int CGridActions::ColumnIndex(int id) const {
  return id >= 0 && id < action_column::kCount ? columnIndex_[static_cast<std::size_t>(id)] : -1;
}

int CGridActions::ColumnId(int column) const {
  return column >= 0 && column < static_cast<int>(columnIds_.size()) ? columnIds_[static_cast<std::size_t>(column)] : -1;
}

// Returns null for the heading rows, for rows past the end and for the entry row, which has no
// address stored. The grid does not own the action: the pointer is good only as long as the risk
// keeps it.
CRiskMitigationAction* CGridActions::GetRowAction(int row) const {
  if (row < kActionGridFirstRow || row >= cells_.RowCount()) return nullptr;
  return reinterpret_cast<CRiskMitigationAction*>(static_cast<std::intptr_t>(cells_.GetItemData(row, 0)));
}

void CGridActions::AddEmptyRow() {
  const int row = cells_.RowCount();
  cells_.SetRowCount(row + 1);
  // Fresh cells carry no address, and that is what marks the row as the entry row until an action
  // is bound to it.
  for (int column = 0; column < cells_.ColumnCount(); ++column) *cells_.Cell(row, column) = GridCell{};
  cells_.SetReadOnly(row, ColumnIndex(action_column::kScore), true);
}

void CGridActions::ShowRisk(CQualitativeRisk* risk) {
  // The risk is borrowed, not owned, and null is allowed: the grid then shows its heading without
  // rows.
  m_pRisk = risk;
  // Cutting back to the headings drops every row of the previous risk, along with the action
  // addresses kept in them.
  cells_.SetRowCount(kActionGridFirstRow);
  if (cells_.ColumnCount() == 0) return;
  if (risk == nullptr) {
    cells_.SetItemText(0, 0, LoadResString(kStrMitigationActionsHeading));
    return;
  }
  cells_.SetItemText(0, 0, Format(LoadResString(kStrMitigationActionsForRisk), risk->ID, risk->Title));
  // This sorts the risk's own list, not just the view. An order made by SortByColumn therefore
  // lasts only until the risk is shown again.
  risk->SortActions();
  for (const auto& action : risk->Actions) {
    AddEmptyRow();
    FillRow(action.get(), cells_.RowCount() - 1);
  }
  // SortByColumn repeats this condition to tell whether the last row is the entry row, so the two
  // must change together.
  if (risk->ResponseHasActions && !risk->IsClosed()) AddEmptyRow();
  ColourRows();
}

// Writes one action into one row and can be repeated on the same row at any time. The order
// matters: put clears the read-only mark and the colour of a cell, so each lock and level colour
// has to be set after it. A null action, as the entry row gives, leaves the row untouched.
void CGridActions::FillRow(CRiskMitigationAction* action, int row) {
  namespace c = action_column;
  if (action == nullptr || m_pRisk == nullptr) return;
  CQualitativeRisk& risk = *m_pRisk;
  const CRiskPID& scheme = register_.m_PID;
  CBrenmoDoc& document = *register_.m_pDoc;
  const auto cell = [&](int id) { return cells_.Cell(row, ColumnIndex(id)); };
  const auto put = [&](int id, const std::string& text, std::int64_t key = 0) {
    GridCell* target = cell(id);
    if (target == nullptr) return;
    // OnBeginEdit turns a cell into a combo box for the time of an edit; here it becomes plain
    // again.
    if (target->type == GridCellType::combo) target->type = GridCellType::plain;
    target->text = text;
    target->itemData = key;
    target->readOnly = false;
    target->background.reset();
  };
  put(c::kDescription, action->Description);
  for (int i = 0; i < 5; ++i) put(c::kTextFirst + i, action->UserText[i]);
  put(c::kResponsibility, action->Responsibility);
  put(c::kTask, action->TaskID);
  put(c::kStatus, action->GetStatusText());
  const auto date = [&](int id, const CAnyDate& value, bool finish) {
    // A blank or invalid date shows as an empty cell with 0 as its item data.
    const bool blank = value.IsBlank() || !value.IsValid();
    put(id, blank ? std::string() : document.FormatDate(value.GetPlanTime(), finish), blank ? 0 : value.GetPlanTime());
    GridCell* target = cell(id);
    target->type = GridCellType::dateTime;
    target->dateOnly = true;
    target->finishSense = finish;
  };
  date(c::kBaselineStart, action->TargetStartDate, false);
  date(c::kBaselineFinish, action->TargetFinishDate, true);
  date(c::kStart, action->StartDate, false);
  date(c::kFinish, action->FinishDate, true);
  for (const auto& [id, amount] : {std::pair{c::kRemainingCost, action->MitigationCost}, std::pair{c::kActualCost, action->ActualCost}}) {
    put(id, document.FormatCost(amount), static_cast<std::int64_t>(amount));
    cell(id)->format = kTextRight | kTextSingleLine;
  }
  // For a quantified risk, the governing action shows the risk's own probability in place of its
  // level text, and that cell cannot be edited. The other actions of the same risk keep their own.
  const bool quantified = risk.Quantified && risk.GetGoverningAction() == action;
  const int probability = CheckedRiskLevel(action->Probability);
  put(c::kProbability,
      quantified ? Format("%s (%s)", risk.GetProbabilityLevelName(1), risk.GetProbabilityText(1)) : action->GetProbabilityText(),
      probability);
  cell(c::kProbability)->readOnly = quantified;
  cell(c::kProbability)->background = scheme.probabilityLevels.colours[probability];
  for (std::size_t i = 0; i < scheme.impactTypes.size() && c::kImpactFirst + static_cast<int>(i) <= c::kImpactLast; ++i) {
    const CRiskScore& type = scheme.impactTypes[i];
    const int id = c::kImpactFirst + static_cast<int>(i);
    const int level = CheckedRiskLevel(action->GetImpactValue(type.name));
    // Of the impact types only cost and schedule have quantities. Others, such as performance,
    // keep their plain level and stay editable even on the governing action.
    const bool quantity = quantified && (type.type == RiskScoreType::Cost || type.type == RiskScoreType::Schedule);
    std::string text = action->GetImpactText(type.name);
    if (quantity) text += " " + risk.PostMitigation.GetMeanImpactText(type, document);
    put(id, text, level);
    cell(id)->readOnly = quantity;
    cell(id)->background = scheme.impactLevels.colours[level];
  }
  // Dates, costs and status of an action linked to a task are locked against typing. The task cell
  // is left out of the list so that the link can still be changed.
  const bool linked = action->HasLinkedTask();
  for (const int id : {c::kBaselineStart, c::kBaselineFinish, c::kStart, c::kFinish, c::kRemainingCost, c::kActualCost, c::kStatus})
    if (GridCell* target = cell(id)) target->readOnly = linked;
  // A negative score is shown as 0, but the item data and the colour lookup below use the real
  // number: -1 reads "0" and is coloured as -1.
  put(c::kScore, Format("%d", action->Score < 0 ? 0 : action->Score), action->Score);
  cell(c::kScore)->readOnly = true;
  cell(c::kScore)->background = scheme.GetToleranceColour(action->Score);
  // Has to come after the description is put: that cell is in column 0, and put leaves 0 as its
  // item data, which would make the row look like the entry row.
  cells_.SetItemData(row, 0, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(action)));
  // This lock comes last because it overrides everything above: a closed risk, or one whose
  // response has no actions, is shown but not edited.
  if (!risk.ResponseHasActions || risk.IsClosed())
    for (int column = 0; column < cells_.ColumnCount(); ++column) cells_.Cell(row, column)->readOnly = true;
}

void CGridActions::RefreshRows() {
  if (m_pRisk == nullptr) return;
  // The address is read before FillRow resets the cell that holds it. The entry row yields null
  // and is passed over.
  for (int row = kActionGridFirstRow; row < cells_.RowCount(); ++row) FillRow(GetRowAction(row), row);
  ColourRows();
}

void CGridActions::ColourRows() {
  if (m_pRisk == nullptr) return;
  const CRiskMitigationAction* current = m_pRisk->GetGoverningAction();
  const int score = ColumnIndex(action_column::kScore);
  for (int row = kActionGridFirstRow; row < cells_.RowCount(); ++row) {
    // The null test keeps the entry row, whose action is null too, from being highlighted when no
    // action governs.
    const bool highlighted = current != nullptr && GetRowAction(row) == current;
    for (int column = 0; column < cells_.ColumnCount(); ++column) {
      GridCell* cell = cells_.Cell(row, column);
      // Reads the locks FillRow has set, so it must run after it. Locked cells stay without the
      // highlight, and the score keeps its tolerance colour.
      if (cell->readOnly || column == score) continue;
      const int id = ColumnId(column);
      // Level cells show their level's colour.
      if (id == action_column::kProbability || IsActionImpactColumn(id)) continue;
      if (highlighted)
        cell->background = register_.m_Options.rgbTarget;
      else
        cell->background.reset();
    }
  }
}

void CGridActions::OnBeginEdit(int row, int column) {
  namespace c = action_column;
  if (row < kActionGridFirstRow || !cells_.IsCellEditable(row, column)) return;
  const CRiskPID& scheme = register_.m_PID;
  const int id = ColumnId(column);
  std::vector<std::string> choices;
  if (id == c::kResponsibility) {
    choices.push_back(LoadResString(kStrUnassigned));
    // Offers the names already used in this grid, each once, so nothing typed under another risk
    // appears here.
    for (int other = kActionGridFirstRow; other < cells_.RowCount(); ++other) {
      const std::string text = cells_.GetItemText(other, column);
      if (!text.empty() && std::find(choices.begin(), choices.end(), text) == choices.end()) choices.push_back(text);
    }
  } else if (id == c::kStatus) {
    for (const int status : {kActionProposed, kActionSanctioned, kActionRejected, kActionInProgress, kActionComplete})
      choices.push_back(CRiskMitigationAction::StatusText(status));
  } else if (id == c::kTask) {
    choices = taskChoices_;
  } else if (id == c::kProbability) {
    choices = LevelChoices(scheme.probabilityLevels, scheme.probability);
  } else if (IsActionImpactColumn(id)) {
    // The column id tells only the position of an impact type; the heading holds its name. The
    // lookup works as long as the headings come from the current scheme, and finding nothing
    // leaves the cell with its ordinary editor.
    const CRiskScore* type = scheme.FindImpactType(cells_.GetItemText(1, column));
    if (type == nullptr) return;
    choices = LevelChoices(scheme.impactLevels, *type);
  } else {
    return;
  }
  // The combo box lasts for this edit; the next FillRow makes the cell plain again.
  cells_.SetCellClass(row, column, GridCellClassName(GridCellType::combo));
  cells_.SetChoices(row, column, std::move(choices));
}

// Needs a risk to be shown, which ValidateEdit has checked. The governing action is applied
// between two recalculations, so it is applied to fresh scores and the final ones include its
// effect. The listener is called last and sees the finished risk.
void CGridActions::UpdateRisk() {
  m_pRisk->RecalculateScores();
  m_pRisk->ApplyGoverningAction();
  m_pRisk->RecalculateScores();
  if (changed_) changed_(*m_pRisk);
}

bool CGridActions::ValidateEdit(int row, int column, const std::string& typed) {
  if (m_pRisk == nullptr) return false;
  // The copy keeps the text independent of the grid, whose rows are added to below before
  // ApplyText reads it.
  const std::string text = typed;
  register_.SetModified(true);
  CRiskMitigationAction* action = GetRowAction(row);
  const int id = ColumnId(column);
  // Deletion arrives through the edit hook as a special text, whichever column it is sent to. This
  // branch returns false even after a deletion, since the edited row no longer exists.
  if (text == kDeleteRowText) {
    // The entry row holds nothing to delete.
    if (action == nullptr) return false;
    if (ShowDocumentMessage(register_.m_pDoc->Context(), LoadResString(kStrDeleteActionQuestion), PromptButtons::YesNo,
                            PromptIcon::Question, PromptResult::Yes)
            .result != PromptResult::Yes)
      return false;
    if (m_pRisk->RemoveAction(action)) {
      // The row goes straight after its action, because it still holds the address. RefreshRows
      // would otherwise pass that address to FillRow.
      cells_.DeleteRow(row);
      UpdateRisk();
      RefreshRows();
    }
    return false;
  }
  if (action == nullptr) {
    if (text.empty()) return false;
    // Typing in the entry row creates the action. The row is bound to it at once and a new entry
    // row is added below, while empty text creates nothing.
    action = &m_pRisk->CreateMitigationAction();
    cells_.SetItemData(row, 0, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(action)));
    AddEmptyRow();
  }
  ApplyText(*action, id, text, cells_.GetItemText(1, column));
  UpdateRisk();
  // All rows are filled, not just the edited one, because one change can move the governing action
  // and with it the locks and highlights of other rows.
  RefreshRows();
  return true;
}

void CGridActions::ApplyText(CRiskMitigationAction& action, int id, const std::string& text, const std::string& title) {
  namespace c = action_column;
  const CRiskPID& scheme = register_.m_PID;
  CBrenmoDoc& document = *register_.m_pDoc;
  const auto date = [&](CAnyDate& target, bool finish) {
    int time = 0;
    // Empty or unreadable text leaves the stored date as it is.
    if (!text.empty() && document.ParseDate(text, time, finish)) target.SetPlanTime(time, finish, document.GetDates());
  };
  if (IsActionImpactColumn(id)) {
    // Indexing Impacts adds a missing name, so the scheme is asked first; otherwise an unknown
    // heading would leave a stray entry in the action.
    if (scheme.FindImpactType(title) != nullptr) action.Impacts[title] = scheme.impactLevels.FindLevelByName(text, false);
    return;
  }
  // The distance from the first text id is the index of the user text.
  if (id >= c::kTextFirst && id <= c::kTextLast) {
    action.UserText[id - c::kTextFirst] = text;
    return;
  }
  switch (id) {
    case c::kDescription: action.Description = text; break;
    case c::kResponsibility: action.Responsibility = text; break;
    case c::kBaselineStart: date(action.TargetStartDate, false); break;
    case c::kBaselineFinish: date(action.TargetFinishDate, true); break;
    case c::kStart: date(action.StartDate, false); break;
    case c::kFinish: date(action.FinishDate, true); break;
    case c::kRemainingCost: action.MitigationCost = document.ParseNumber(text, true); break;
    case c::kActualCost: action.ActualCost = document.ParseNumber(text, true); break;
    case c::kStatus: action.Status = CRiskMitigationAction::StatusFromText(text); break;
    case c::kTask:
      if (text.empty() || text == taskChoices_[0] || text == taskChoices_[1]) {
        action.TaskID.clear();
        action.LinkedTaskID.clear();
      } else {
        action.TaskID = MakeUpper(text);
        // If no link can be made, the typed ID stays in TaskID in capitals and only the linked ID
        // is cleared.
        if (!action.LinkToTask()) action.LinkedTaskID.clear();
      }
      // Runs whether the link was made, failed or was removed.
      action.UpdateFromTask();
      break;
    case c::kProbability: action.Probability = scheme.probabilityLevels.FindLevelByName(text, false); break;
    default: break;
  }
}

// Reorders the rows by the values behind the cells and leaves the risk's own list alone. Without a
// risk, or for a column outside the grid, it returns false and changes nothing.
bool CGridActions::SortByColumn(int column, bool ascending) {
  namespace c = action_column;
  if (m_pRisk == nullptr || column < 0 || column >= cells_.ColumnCount()) return false;
  const int id = ColumnId(column);
  const std::string title = cells_.GetItemText(1, column);
  // Leaving out the entry row keeps it at the bottom. It also has no action, and the key loop
  // below dereferences every one it is given.
  const int end = m_pRisk->ResponseHasActions && !m_pRisk->IsClosed() ? cells_.RowCount() - 1 : cells_.RowCount();
  std::vector<CRiskMitigationAction*> actions;
  for (int row = kActionGridFirstRow; row < end; ++row) actions.push_back(GetRowAction(row));
  // The stored values: levels, plan times (a blank date last), costs, scores.
  const auto time = [](const CAnyDate& date) {
    // The largest double puts a blank date after every real one in ascending order; descending
    // order brings it to the front.
    return date.IsBlank() || !date.IsValid() ? std::numeric_limits<double>::max() : static_cast<double>(date.GetPlanTime());
  };
  const auto number = [&](const CRiskMitigationAction& action) -> double {
    switch (id) {
      case c::kBaselineStart: return time(action.TargetStartDate);
      case c::kBaselineFinish: return time(action.TargetFinishDate);
      case c::kStart: return time(action.StartDate);
      case c::kFinish: return time(action.FinishDate);
      case c::kRemainingCost: return action.MitigationCost;
      case c::kActualCost: return action.ActualCost;
      case c::kProbability: return action.Probability;
      case c::kScore: return action.Score;
      default: return IsActionImpactColumn(id) ? action.GetImpactValue(title) : 0.0;
    }
  };
  // Relies on the date and cost ids lying together between these two. An id added in that range
  // also needs a case in number, or it sorts as 0.
  const bool numeric = (id >= c::kBaselineStart && id <= c::kActualCost) || id == c::kProbability || id == c::kScore ||
                       IsActionImpactColumn(id);
  std::vector<double> keys;
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    keys.push_back(numeric ? number(*actions[i]) : 0.0);
    // All keys are collected before any row is written, because FillRow overwrites the cells these
    // texts come from. Lower case makes the order ignore capitals.
    texts.push_back(numeric ? std::string() : MakeLower(cells_.GetItemText(kActionGridFirstRow + static_cast<int>(i), column)));
  }
  std::vector<std::size_t> order(actions.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    // Swapping the operands reverses the order but still reports equal keys as not less, as the
    // sort requires, so ties keep their places: keys 3, 1, 3 in descending order give rows 0, 2,
    // 1.
    if (!ascending) std::swap(a, b);
    return numeric ? keys[a] < keys[b] : texts[a] < texts[b];
  });
  int row = kActionGridFirstRow;
  for (const std::size_t index : order) FillRow(actions[index], row++);
  // The rows now hold other actions, so the highlight has to be worked out again.
  ColourRows();
  return true;
}

}  // namespace quel
