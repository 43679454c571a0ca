/*
 * Shows a task's predecessor and successor links in two grids and turns cell edits into a rewrite
 * of the task's whole link list. Build sets up the columns and calls Fill, which keeps each link's
 * record index in its row. Edits enter through ValidateEdit; BuildListText composes the list from
 * the link records plus the one edited cell, the field writer takes it, and AfterEdit reloads both
 * grids. The reload matters because a rewritten list can leave the stored indexes stale. A null
 * document_ means that the grid shows no task.
 */
#include "document/task_edit/links_page.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/code_conversions.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/editing/recorded_field_edit.h"
#include "document/editing/text_edit_undo.h"
#include "document/string_ids.h"
#include "model/dates/duration_text.h"
#include "model/fields/link_dialog_columns.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/links/link_list_text_tokens.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"
#include "platform/grid/grid_column_widths.h"
#include "platform/profile/profile.h"

namespace quel {

namespace tf = task_field;

namespace {

constexpr ColourRef kLinkTitleColour = 0xFAAA7A;    // RGB(122,170,250)
constexpr ColourRef kLinkHeadingColour = 0xFDD9C4;  // RGB(196,217,253)
constexpr ColourRef kDrivingTextColour = 0x0000FF;  // RGB(255,0,0)
constexpr ColourRef kPlainTextColour = 0x000000;
constexpr int kFourLinksError = 21;
constexpr int kCannotGoToError = 114;
constexpr char kLinkPickerSettings[] = "LinksDialog";
constexpr char kLinkWidthSection[] = "LinkDlg";

// A range test, so it depends on the four kinds being consecutive, with start-to-start first and
// finish-to-finish last. Fill leaves out links of any other kind.
bool IsLogicLinkKind(std::int32_t kind) { return kind >= kLinkStartToStart && kind <= kLinkFinishToFinish; }

// Columns whose cells rewrite the list field (the others edit the linked
// task's own field).
bool IsListColumn(int field) {
  switch (field) {
    case tf::kId:
    case tf::kLinkTaskIdDescription:
    case tf::kLinkType:
    case tf::kLinkLag:
    case tf::kLinkCategory:
    case tf::kLinkLagCalendar:
    case tf::kLinkIgnored:
      return true;
    default:
      return false;
  }
}

bool IsTaskColumn(int field) { return field == tf::kId || field == tf::kLinkTaskIdDescription; }

// "ss", "sf", "fs", "ff" (any case); anything else FS.
int LinkTypeOfText(std::string_view text) {
  // The four type words must have consecutive string ids in the order of the link kinds, since the
  // id is computed as the base plus the kind.
  for (int type = kLinkStartToStart; type <= kLinkFinishToFinish; ++type)
    if (EqualsNoCase(text, LoadResString(kStrLinkTypeWord + static_cast<unsigned int>(type)))) return type;
  return kLinkFinishToStart;
}

// A task's links lie together in the link records from FirstLink on, predecessors before
// successors. The loop runs over both groups, so a link to the other task in either direction
// counts.
bool HasLinkOfKind(const CBrenmoDoc& plan, int task, int other, int kind) {
  const PlanRecords& records = plan.GetRecords();
  const CTask* record = records.TryGetTask(task);
  if (record == nullptr) return false;
  const int count = record->PredecessorCount + record->SuccessorCount;
  for (int i = 0; i < count; ++i) {
    const CLink* link = records.TryGetLink(record->FirstLink + i);
    if (link != nullptr && link->Task == other && link->Kind == kind) return true;
  }
  return false;
}

// The parts of one entry of a list text.
struct LinkEntryParts {
  std::string id;
  std::string type;
  std::string lag;
  std::string calendar;
  std::string category;
  std::string ignored;
};

// Gives "id[type;lag;calendar;category;ignored]". The semicolons stay when a part is empty, so
// that the parts after it keep their places.
std::string JoinEntry(const LinkEntryParts& parts) {
  return Format("%s[%s%s%s%s%s%s%s%s%s]", parts.id, parts.type, ";", parts.lag, ";", parts.calendar, ";",
                parts.category, ";", parts.ignored);
}

}  // namespace

// Tries three matches in falling order of strength: the exact ID, the full "ID - description" in
// any case, then the first task whose reference starts with the text. Gives -1 when none fits.
int FindTaskByIdDescription(const CBrenmoDoc& plan, std::string_view text) {
  // Empty text would be a prefix of every reference and so find the first task.
  if (text.empty()) return -1;
  int index = -1;
  // The exact ID first: "A1" must not find "A10 - ..." listed before A1.
  if (plan.FindTaskIndexById(MakeUpper(text), index)) return index;
  const PlanRecords& records = plan.GetRecords();
  int prefix = -1;
  for (int i = 0; i < records.GetTaskCount(); ++i) {
    const CTask* task = records.TryGetTask(i);
    if (task == nullptr) continue;
    const std::string reference = Format("%s - %s", task->ID, task->Description);
    if (EqualsNoCase(reference, text)) return i;
    // The prefix match is remembered but not returned yet, because a later task may match the
    // whole text.
    if (prefix < 0 && StartsWithNoCase(reference, text)) prefix = i;
  }
  return prefix;
}

// Finish-to-start is the first choice, or finish-to-finish when the pair already has a
// start-to-start link. If that is taken, the first free kind in the loop's order is used: a pair
// with just finish-to-start gets start-to-start, and one with start-to-start and finish-to-finish
// gets finish-to-start. Gives -1 when all four exist.
int ChooseNewLinkType(const CBrenmoDoc& plan, int task, int target) {
  const auto exists = [&](int kind) { return HasLinkOfKind(plan, task, target, kind); };
  const int start = exists(kLinkStartToStart) ? kLinkFinishToFinish : kLinkFinishToStart;
  if (!exists(start)) return start;
  for (const int kind : {kLinkStartToStart, kLinkFinishToFinish, kLinkFinishToStart, kLinkStartToFinish})
    if (!exists(kind)) return kind;
  return -1;
}

// ---- CLinkGrid3 ----------------------------------------------------------------

CLinkGrid3::CLinkGrid3(CTaskBoxLinks& page, bool successor) : page_(page), successor_(successor) {
  cells_.SetHeaderSort(true);
  // The last row is the empty one for adding a link, which must stay at the bottom whatever the
  // sort.
  cells_.SetSortLastRow(false);
  cells_.SetValidateEditHook(
      [this](int row, int column, const std::string& text) { return ValidateEdit(row, column, text); });
  // The comparison is chosen when a sort runs, from the field the column shows at that moment.
  // Field types from duration to cost compare by their digits; other types, and columns without a
  // known field, compare as text.
  cells_.SetSortCompareHook([this](int column) -> GridTextCompare {
    const int field = FieldOfColumn(column);
    const int type = document_ != nullptr && field >= 0 ? document_->GetTaskFields().GetField(field).Type
                                                        : kFieldTypeText;
    return type >= kFieldTypeDuration && type <= kFieldTypeCost ? &CompareGridDigits : &CompareGridTextNoCase;
  });
}

// Rows are matched to links by the index stored in column 0, not by position, because sorting
// changes the order. The title, heading and entry rows give -1, which callers use as the test for
// a real link.
int CLinkGrid3::LinkOfRow(int row) const {
  if (row < kFirstLinkRow || row >= EntryRow()) return -1;
  return static_cast<int>(cells_.GetItemData(row, 0));
}

int CLinkGrid3::FieldOfColumn(int column) const {
  return column >= 0 && column < static_cast<int>(fields_.size()) ? fields_[static_cast<std::size_t>(column)] : -1;
}

// Can run before the page has a task: the plan then comes from the view state, and with no plan at
// all the columns stay unresolved at -1 and the headings get no text. The title is unmerged before
// the size changes and merged again over the new column count. Fill comes last, since it reads
// fields_.
void CLinkGrid3::Build() {
  CBrenmoDoc* plan = page_.GetDocument() != nullptr ? page_.GetDocument() : page_.ViewState().document;
  std::vector<CFieldName>& columns = page_.Columns();
  const int count = static_cast<int>(columns.size());
  fields_.assign(static_cast<std::size_t>(count), -1);
  if (plan != nullptr)
    for (int c = 0; c < count; ++c) fields_[static_cast<std::size_t>(c)] = columns[static_cast<std::size_t>(c)].Resolve(plan->GetTaskFields());
  cells_.UnmergeCells(kTitleRow);
  if (cells_.ColumnCount() != count) cells_.SetSize(2, count);
  else cells_.SetRowCount(2);
  cells_.SetFixedRowCount(2);
  if (count > 1) cells_.MergeCells(kTitleRow, 0, count - 1);
  if (GridCell* title = cells_.Cell(kTitleRow, 0)) {
    title->text = LoadResString(successor_ ? kStrSuccessorsTitle : kStrPredecessorsTitle);
    title->background = kLinkTitleColour;
    title->readOnly = true;
  }
  for (int c = 0; c < count; ++c) {
    GridCell* heading = cells_.Cell(kHeadingRow, c);
    heading->readOnly = true;
    heading->background = kLinkHeadingColour;
    if (plan == nullptr) continue;
    const int field = fields_[static_cast<std::size_t>(c)];
    if (field < 0) {
      heading->text = columns[static_cast<std::size_t>(c)].GetName();
    } else {
      const CTaskField& definition = plan->GetTaskFields().GetField(field);
      heading->text = definition.Heading1;
      if (!definition.Heading2.empty()) heading->text += " " + definition.Heading2;
    }
  }
  Fill();
}

// ResolveLagCalendar takes the preceding task before the succeeding one. The shown task precedes
// in the successor grid and succeeds in the other, hence the swapped arguments. A linked task that
// cannot be found is replaced by the shown task. Needs a non-null document_ and a valid
// taskIndex_.
int CLinkGrid3::ResolveCalendarOfLink(const CLink& link, int kind, int calendarCode) const {
  const CTask& self = *document_->GetTask(taskIndex_);
  const CTask* other = document_->GetRecords().TryGetTask(link.Task);
  if (other == nullptr) other = &self;
  return successor_ ? document_->ResolveLagCalendar(calendarCode, kind, self, *other)
                    : document_->ResolveLagCalendar(calendarCode, kind, *other, self);
}

void CLinkGrid3::Fill() {
  const TaskBoxViewState& view = page_.ViewState();
  const bool planView = view.hasView && view.document != nullptr &&
                        (view.viewType == CTaskBox::kBarchartView || view.viewType == CTaskBox::kPertView) &&
                        view.hasCurrentTask && view.currentTask >= 0 &&
                        view.document->GetRecords().TryGetTask(view.currentTask) != nullptr;
  // Without a current task in a barchart or PERT view the grid shrinks to its title row. Clearing
  // document_ and taskIndex_ makes the editing methods refuse until a later Fill finds a task.
  if (!planView) {
    document_ = nullptr;
    taskIndex_ = -1;
    page_.SetTask(nullptr, -1);
    cells_.UnmergeCells(kTitleRow);
    cells_.SetRowCount(1);
    if (cells_.ColumnCount() > 1) cells_.MergeCells(kTitleRow, 0, cells_.ColumnCount() - 1);
    page_.SetWindowText(LoadResString(successor_ ? kStrSucceedingTaskLinks : kStrPrecedingTaskLinks));
    return;
  }
  page_.SetTask(view.document, view.currentTask);
  page_.SetWindowText({});
  document_ = view.document;
  taskIndex_ = view.currentTask;
  const CTask& task = *document_->GetTask(taskIndex_);
  // Read before the rows are rebuilt and applied again at the end, so a reload after an edit keeps
  // the user's sort.
  const int sortColumn = cells_.GetSortColumn();
  const bool ascending = cells_.GetSortAscending();
  // Successors follow the predecessors in the records: with FirstLink 10 and three predecessors,
  // the successors start at 13.
  const int first = successor_ ? task.FirstLink + task.PredecessorCount : task.FirstLink;
  const int count = successor_ ? task.SuccessorCount : task.PredecessorCount;
  // Cutting the grid back to its headings first drops the old link rows, so no cell class or
  // read-only state carries over to another link.
  cells_.SetRowCount(kFirstLinkRow);
  cells_.SetRowCount(kFirstLinkRow + count + 1);
  const PlanRecords& records = document_->GetRecords();
  int row = kFirstLinkRow;
  for (int index = first; index < first + count; ++index) {
    const CLink* link = records.TryGetLink(index);
    if (link == nullptr || !IsLogicLinkKind(link->Kind)) continue;
    const CTask* linked = records.TryGetTask(link->Task);
    if (linked == nullptr) continue;
    const bool driving = CBrenmoDoc::IsLinkDriving(*link);
    const int calendar = ResolveCalendarOfLink(*link, link->Kind, link->LagCalendar);
    for (int c = 0; c < cells_.ColumnCount(); ++c) {
      const int field = FieldOfColumn(c);
      bool readOnly = false;
      std::string text;
      switch (field) {
        case tf::kId:
        case tf::kLinkTaskIdDescription:
          cells_.SetCellClass(row, c, "CGridCellTask");
          cells_.Cell(row, c)->context = kLinkPickerSettings;
          text = document_->GetTaskFieldText(field, *linked);
          break;
        case tf::kLinkType: text = GetLinkTypeText(link->Kind); break;
        case tf::kLinkLag:
          // A percentage lag is shown with a percent sign; any other lag is a duration whose text
          // depends on the calendar resolved for this link.
          text = link->LagType == kLagAsPercent
                     ? document_->FormatDecimalTrimmed(link->LagPercent) + "%"
                     : document_->FormatDurationOnCalendar(link->Lag, kDurationPlanUnit, 0, calendar);
          break;
        case tf::kLinkCategory: text = Format("%d", static_cast<int>(link->Category)); break;
        case tf::kLinkDriving:
          text = LoadResString(driving ? kStrYes : kStrNo);
          readOnly = true;
          break;
        case tf::kLinkRelativeFloat:
          text = document_->FormatDurationOnCalendar(link->RelativeFloat, kDurationPlanUnit, 0, calendar);
          readOnly = true;
          break;
        case tf::kLinkLagCalendar: text = document_->LagCalendarToText(link->LagCalendar); break;
        case tf::kLinkIgnored: text = LoadResString(link->Ignore != 0 ? kStrYes : kStrNo); break;
        default:
          if (field < 0) {
            readOnly = true;
            break;
          }
          {
            const CTaskField& definition = document_->GetTaskFields().GetField(field);
            // The remaining columns show a field of the linked task, not of the link, and can be
            // edited where that field allows it.
            text = document_->GetTaskFieldText(field, *linked);
            readOnly = !definition.Editable;
            if (definition.Type == kFieldTypeStartDate || definition.Type == kFieldTypeFinishDate) {
              cells_.SetCellClass(row, c, "CGridCellDateTime");
              cells_.Cell(row, c)->finishSense = definition.Type == kFieldTypeFinishDate;
            }
          }
      }
      GridCell& cell = *cells_.Cell(row, c);
      cell.text = std::move(text);
      cell.textColour = driving ? kDrivingTextColour : kPlainTextColour;
      cell.readOnly = readOnly;
      cell.background = kWhiteCell;
    }
    cells_.SetItemData(row, 0, index);
    ++row;
  }
  // Skipped links leave fewer rows than were reserved. With three links and one skipped, the count
  // drops from kFirstLinkRow + 4 to kFirstLinkRow + 3: two links and the entry row.
  cells_.SetRowCount(row + 1);
  for (int c = 0; c < cells_.ColumnCount(); ++c) {
    // In the entry row just the task columns accept text, since a new link starts from its task;
    // the other cells stay locked until the link exists.
    if (IsTaskColumn(FieldOfColumn(c))) {
      cells_.SetCellClass(row, c, "CGridCellTask");
      cells_.Cell(row, c)->context = kLinkPickerSettings;
    } else {
      cells_.SetReadOnly(row, c, true);
    }
  }
  // The entry row holds no link, and -1 marks it as such.
  cells_.SetItemData(row, 0, -1);
  if (sortColumn >= 0) SortItems(sortColumn, ascending);
}

// Turns the focused cell into a combo box when its column has a fixed set of values: link type,
// lag calendar or ignored. The choices are built at each focus, so calendar names are current.
void CLinkGrid3::SetFocusCell(int row, int column) {
  if (cells_.FocusCell() != GridCellPos{row, column}) cells_.SetFocusCell({row, column});
  if (row <= kHeadingRow || document_ == nullptr || !cells_.IsValid(row, column)) return;
  std::vector<std::string> choices;
  switch (FieldOfColumn(column)) {
    case tf::kLinkType:
      for (int type = kLinkStartToStart; type <= kLinkFinishToFinish; ++type) choices.push_back(GetLinkTypeText(type));
      break;
    case tf::kLinkLagCalendar:
      for (const unsigned int id : {kStrDefault, kStrNoCalendar, kStrSucceedingTask, kStrPrecedingTask})
        choices.push_back(LoadResString(id));
      for (std::string& name : document_->GetCalendarNames()) choices.push_back(std::move(name));
      break;
    case tf::kLinkIgnored:
      choices = {LoadResString(kStrNo), LoadResString(kStrYes)};
      break;
    default:
      return;
  }
  std::sort(choices.begin(), choices.end(), [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
  cells_.SetCellClass(row, column, "CGridCellCombo");
  cells_.SetChoices(row, column, std::move(choices));
}

bool CLinkGrid3::SortItems(int column, bool ascending) {
  if (column < 0) return false;
  return cells_.SortItems(column, ascending);
}

// Composes the list field from the rows in their present order, taking values from the link
// records and not from the cells. Just the edited cell is read from the grid. With -1, -1 no cell
// is read, which gives the list as it stands, or without a row that has been removed from the
// grid.
std::string CLinkGrid3::BuildListText(int editedColumn, int editedRow) const {
  const PlanRecords& records = document_->GetRecords();
  const int editedField = FieldOfColumn(editedColumn);
  std::string list;
  for (int row = kFirstLinkRow; row < EntryRow(); ++row) {
    const CLink* link = records.TryGetLink(LinkOfRow(row));
    const CTask* linked = link != nullptr ? records.TryGetTask(link->Task) : nullptr;
    if (linked == nullptr) continue;
    const bool percent = link->LagType == kLagAsPercent;
    LinkEntryParts parts;
    parts.id = linked->ID;
    parts.type = GetLinkTypeText(link->Kind);
    parts.lag = percent ? document_->FormatDecimalTrimmed(link->LagPercent) + "%"
                        : document_->FormatDurationOnCalendar(link->Lag, kDurationPlanUnit, 0,
                                                              ResolveCalendarOfLink(*link, link->Kind, link->LagCalendar));
    parts.calendar = document_->LagCalendarToText(link->LagCalendar);
    parts.category = Format("%d", static_cast<int>(link->Category));
    parts.ignored = link->Ignore != 0 ? LoadResString(kStrIgnored) : std::string();
    if (row == editedRow) {
      const std::string cell = cells_.GetItemText(row, editedColumn);
      switch (editedField) {
        case tf::kId:
        case tf::kLinkTaskIdDescription: {
          const int found = FindTaskByIdDescription(*document_, cell);
          // Text that finds no task is passed on as typed, which leaves the verdict to the field
          // writer.
          parts.id = found >= 0 ? document_->GetTask(found)->ID : cell;
          break;
        }
        case tf::kLinkType: parts.type = cell; break;
        case tf::kLinkLag: parts.lag = cell; break;
        case tf::kLinkCategory: parts.category = cell; break;
        case tf::kLinkLagCalendar: parts.calendar = cell; break;
        case tf::kLinkIgnored:
          parts.ignored = EqualsNoCase(cell, LoadResString(kStrYes)) ? LoadResString(kStrIgnored) : std::string();
          break;
        default: break;
      }
      // The stored lag stays the same, but its text depends on the calendar, and a new task, type
      // or lag calendar can change which one applies. Keeping the old text could therefore be read
      // back as a different lag. A typed lag and a percentage are taken as they are.
      if (editedField != tf::kLinkLag && !percent) {
        // The lag counted again on the calendar the row names now.
        CLink changed = *link;
        int other = -1;
        // If the ID is unknown, the link's present task stays in the copy and decides the
        // calendar.
        if (document_->FindTaskIndexById(parts.id, other)) changed.Task = other;
        const int calendar = ResolveCalendarOfLink(changed, LinkTypeOfText(parts.type),
                                                   document_->LagCalendarFromText(parts.calendar));
        parts.lag = document_->FormatDurationOnCalendar(link->Lag, kDurationPlanUnit, 0, calendar);
      }
    }
    if (!list.empty()) list += kListSeparator;
    list += JoinEntry(parts);
  }
  return list;
}

// Checks a typed lag before the whole list is written. Blank text and text ending in a percent
// sign, such as "50% ", pass without being parsed; anything else must parse as a duration on the
// link's calendar. The parsed value is discarded, as the writer gets the text.
bool CLinkGrid3::IsReadableLag(int row, const std::string& text) const {
  const std::string trimmed = Trim(text, " ");
  if (trimmed.empty() || trimmed.back() == '%') return true;
  const CLink* link = document_->GetRecords().TryGetLink(LinkOfRow(row));
  if (link == nullptr) return true;
  int lag = 0;
  const int calendar = ResolveCalendarOfLink(*link, link->Kind, link->LagCalendar);
  return document_->ParseDurationOnCalendar(lag, trimmed, true, true, calendar, kDurationPlanUnit);
}

// Tells the views, reloads both grids from the plan and puts the focus back. The position is
// tested again because the reload may have left fewer rows.
void CLinkGrid3::AfterEdit(GridCellPos focus) {
  CBrenmoDoc* plan = document_;
  if (plan != nullptr) plan->UpdateViewBases(nullptr, kHintGeneral);
  page_.UpdatePage();
  if (focus.IsValid() && cells_.IsValid(focus.row, focus.column)) cells_.SetFocusCell(focus);
}

bool CLinkGrid3::DeleteLink(int row, const std::string& oldText, int listField) {
  if (LinkOfRow(row) < 0) return false;
  const std::string key = document_->GetTask(taskIndex_)->ID;
  // The row goes first, so that BuildListText composes the list without it. Removing the last link
  // gives an empty list. If the write is refused, the reload in AfterEdit brings the row back.
  cells_.DeleteRow(row);
  const std::string newText = BuildListText(-1, -1);
  CBrenmoDoc& plan = *document_;
  const int result = plan.SetTaskField(taskIndex_, listField, nullptr, newText, true);
  const bool accepted = !IsFieldWriteRefused(result);
  // The write goes straight to the field, without EditTaskField, so the undo step is added here
  // under its own name. The step identifies the task by its ID. A write that left the text
  // unchanged adds none.
  if (accepted && newText != oldText) {
    auto record = std::make_unique<CUndoTextEdit>(plan, key, listField, oldText, newText);
    record->SetDescription(LoadResString(kStrDeleteLink));
    plan.AddUndo(std::move(record));
  } else if (!accepted) {
    plan.SetTaskField(taskIndex_, listField, nullptr, oldText, false);
  }
  AfterEdit(cells_.FocusCell());
  return accepted;
}

bool CLinkGrid3::EditLinkedTaskField(int row, int column, const std::string& typed) {
  const CLink* link = document_->GetRecords().TryGetLink(LinkOfRow(row));
  if (link == nullptr) return false;
  // The value belongs to the task at the other end of the link, so that task's index goes to the
  // writer and not taskIndex_.
  const int result = EditTaskField(*document_, link->Task, FieldOfColumn(column), typed, true);
  return !IsFieldWriteRefused(result);
}

bool CLinkGrid3::AddLink(int column, const std::string& typed, int listField) {
  const int field = FieldOfColumn(column);
  std::string id = typed;
  int target = -1;
  // The combined column accepts an ID, a full reference or the start of one and replaces it with
  // the ID found. The plain ID column looks for an exact ID. Text that finds no task stays as
  // typed, with finish-to-start as its type.
  if (field == tf::kLinkTaskIdDescription) {
    target = FindTaskByIdDescription(*document_, typed);
    if (target >= 0) id = document_->GetTask(target)->ID;
  } else {
    document_->FindTaskIndexById(MakeUpper(typed), target);
  }
  int type = kLinkFinishToStart;
  if (target >= 0) type = ChooseNewLinkType(*document_, taskIndex_, target);
  // The two tasks already have a link of each kind, so a message is shown and nothing is written.
  if (type < 0) {
    ShowEditError(document_->Context(), kFourLinksError, true);
    return false;
  }
  std::string newText = BuildListText(-1, -1);
  if (!newText.empty()) newText += kListSeparator;
  // The new entry carries just an ID and a type and is put after the existing links, which are
  // written out in full.
  newText += Format("%s[%s]", id, GetLinkTypeText(type));
  return !IsFieldWriteRefused(EditTaskField(*document_, taskIndex_, listField, newText, true));
}

// Sends an edit one of four ways: a delete request, a link property that rewrites the list, a
// field of the linked task, or a new link from the entry row. Anything else, such as blank text in
// the entry row, is refused. Each way ends in AfterEdit, so after a refusal the cells show the
// plan's values again.
bool CLinkGrid3::ValidateEdit(int row, int column, const std::string& text) {
  if (document_ == nullptr) return false;
  CTask* task = document_->GetRecords().TryGetTask(taskIndex_);
  if (task == nullptr) return false;
  // The text lives in a cell that refilling the grid replaces.
  const std::string typed = text;
  const int listField = successor_ ? tf::kSucceedingTasks : tf::kPrecedingTasks;
  const GridCellPos focus = cells_.FocusCell();
  const int field = FieldOfColumn(column);
  // Taken before any write, as it is what goes back when the list is refused.
  const std::string oldText = document_->GetTaskFieldText(listField, *task);
  if (typed == kDeleteRowText) return DeleteLink(row, oldText, listField);
  bool result = false;
  if (LinkOfRow(row) >= 0 && IsListColumn(field)) {
    const std::string list = BuildListText(column, row);
    // Both texts are built the same way from the same rows, so they differ just when the edited
    // cell changes something. Retyping the same value thus succeeds without an undo step.
    if (list == BuildListText(-1, -1)) {
      // The cell names what the link holds already: nothing to write.
      result = true;
    } else if (field != tf::kLinkLag || IsReadableLag(row, typed)) {
      result = !IsFieldWriteRefused(EditTaskField(*document_, taskIndex_, listField, list, true));
      // A refused list may have been half applied: the old one goes back.
      if (!result) document_->SetTaskField(taskIndex_, listField, nullptr, oldText, false);
    }
  } else if (LinkOfRow(row) >= 0) {
    result = EditLinkedTaskField(row, column, typed);
  } else if (row == EntryRow() && IsTaskColumn(field) && !Trim(typed, " ").empty()) {
    result = AddLink(column, typed, listField);
    if (!result) document_->SetTaskField(taskIndex_, listField, nullptr, oldText, false);
  }
  AfterEdit(focus);
  return result;
}

// Needs the column count that Build sets. A stored width wins, even 0; a column without one gets
// the default, doubled for the ID with description and halved for type, lag and category.
// defaultWidths_ records which columns had nothing stored.
void CLinkGrid3::LoadColumnWidths() {
  Profile* profile = page_.GetProfile();
  const int count = cells_.ColumnCount();
  const std::vector<int> stored =
      profile != nullptr ? ReadGridColumnWidths(*profile, kLinkWidthSection, successor_ ? "Swid" : "Pwid", count, -1)
                         : std::vector<int>(static_cast<std::size_t>(count), -1);
  const std::vector<CFieldName>& columns = page_.Columns();
  defaultWidths_.assign(static_cast<std::size_t>(count), false);
  for (int c = 0; c < count; ++c) {
    int width = GridCellModel::kDefaultColumnWidth;
    int field = FieldOfColumn(c);
    // Before the page has a plan its columns are known by their ids alone.
    if (field < 0 && c < static_cast<int>(columns.size())) field = columns[static_cast<std::size_t>(c)].FieldId;
    if (field == tf::kLinkTaskIdDescription) width *= 2;
    if (field == tf::kLinkType || field == tf::kLinkLag || field == tf::kLinkCategory) width /= 2;
    const int saved = stored[static_cast<std::size_t>(c)];
    defaultWidths_[static_cast<std::size_t>(c)] = saved < 0;
    cells_.SetColumnWidth(c, saved >= 0 ? saved : width);
  }
}

void CLinkGrid3::SaveColumnWidths() const {
  Profile* profile = page_.GetProfile();
  if (profile != nullptr)
    WriteGridColumnWidths(*profile, kLinkWidthSection, successor_ ? "Swid" : "Pwid", cells_, cells_.ColumnCount());
}

// ---- CTaskBoxLinks -------------------------------------------------------------

CTaskBoxLinks::CTaskBoxLinks() : successors_(*this, true), predecessors_(*this, false) { SetColumns({}); }

// A profile set on the page comes before that of the viewed plan. With neither the result is null,
// and widths are then not read or saved.
Profile* CTaskBoxLinks::GetProfile() const {
  if (profile_ != nullptr) return profile_;
  return view_.document != nullptr ? view_.document->Context().GetProfile() : nullptr;
}

void CTaskBoxLinks::SetColumns(std::vector<CFieldName> columns) {
  columns_ = std::move(columns);
  if (!columns_.empty()) return;
  // An empty choice falls back to the default columns, which carry a field id alone; Build
  // resolves them once a plan is known.
  for (const int id : DefaultLinkDialogFieldIds()) {
    CFieldName name;
    name.FieldId = id;
    columns_.push_back(std::move(name));
  }
}

void CTaskBoxLinks::OnInitDialog() {
  // Both grids are built before widths are loaded, because the loading goes by their columns.
  // UpdatePage builds again but leaves stored widths unread.
  predecessors_.Build();
  successors_.Build();
  successors_.LoadColumnWidths();
  predecessors_.LoadColumnWidths();
}

void CTaskBoxLinks::UpdatePage() {
  predecessors_.Build();
  successors_.Build();
}

// Focus in one grid clears it in the other, after turning that grid's focused cell back into a
// plain one if it had a special type such as a combo box.
void CTaskBoxLinks::OnGridFocus(bool successor) {
  CLinkGrid3& other = successor ? predecessors_ : successors_;
  const GridCellPos focus = other.Cells().FocusCell();
  if (const GridCell* cell = other.Cells().Cell(focus.row, focus.column); cell != nullptr && cell->type != GridCellType::plain)
    other.Cells().SetCellClass(focus.row, focus.column, "CGridCell");
  other.Cells().SetFocusCell({});
  activeSuccessor_ = successor;
}

bool CTaskBoxLinks::OnDelete() {
  CLinkGrid3& grid = ActiveGrid();
  const GridCellPos focus = grid.Cells().FocusCell();
  if (!focus.IsValid() || grid.LinkOfRow(focus.row) < 0) return false;
  // Uses the same entry as a delete typed in a cell, so the rewrite, the undo step and the reload
  // are those of DeleteLink.
  return grid.ValidateEdit(focus.row, focus.column, std::string(kDeleteRowText));
}

void CTaskBoxLinks::OnGoto() {
  CLinkGrid3& grid = ActiveGrid();
  const GridCellPos focus = grid.Cells().FocusCell();
  CBrenmoDoc* plan = grid.GetDocument();
  const CLink* link = plan != nullptr ? plan->GetRecords().TryGetLink(grid.LinkOfRow(focus.row)) : nullptr;
  if (link == nullptr) return;
  // Going to a task needs an active view of this plan. Without one the user gets a message and the
  // focus stays where it is.
  if (views_ == nullptr || !views_->HasActivePlanView(*plan)) {
    ShowEditError(plan->Context(), kCannotGoToError, true);
    return;
  }
  views_->GoToTask(*plan, link->Task);
  grid.Cells().SetFocusCell(focus);
}

// Each grid gives up one kGridGap from its half of the width, which leaves two gaps between them.
CTaskBoxLinks::GridPlaces CTaskBoxLinks::Layout(int width) {
  const int half = width / 2 - kGridGap;
  return GridPlaces{0, half, width / 2 + kGridGap, half};
}

}  // namespace quel
