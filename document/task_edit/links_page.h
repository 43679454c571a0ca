#pragma once
// The Links page of the task details box: a predecessor grid and a
// successor grid of the task the active plan view shows, one row per link
// and an entry row for a new one. Every change rewrites the whole list
// field ("Preceding Tasks" or "Succeeding Tasks") through the field setter
// as one undo step; a cell of a linked task's own field edits that task.
#include <string>
#include <vector>

#include "document/task_edit/task_box.h"
#include "document/task_edit/task_sub_page.h"
#include "model/fields/field_name.h"
#include "platform/grid/grid_cell_model.h"

namespace quel {

class CTaskBoxLinks;
class Profile;
struct CLink;

// What the page asks of the program's views for Goto.
class ILinkGotoViews {
 public:
  virtual ~ILinkGotoViews() = default;
  // Whether the plan has an active plan view (a barchart or PERT view).
  virtual bool HasActivePlanView(const CBrenmoDoc& plan) const = 0;
  // Selects the task in the active view and scrolls to it, revealing it
  // when a filter or a contracted summary hides it.
  virtual void GoToTask(CBrenmoDoc& plan, int task) = 0;
};

class CLinkGrid3 {
 public:
  static constexpr int kTitleRow = 0;
  static constexpr int kHeadingRow = 1;
  static constexpr int kFirstLinkRow = 2;

  CLinkGrid3(CTaskBoxLinks& page, bool successor);
  CLinkGrid3(const CLinkGrid3&) = delete;
  CLinkGrid3& operator=(const CLinkGrid3&) = delete;

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  bool IsSuccessorGrid() const { return successor_; }
  CBrenmoDoc* GetDocument() const { return document_; }
  int GetTaskIndex() const { return taskIndex_; }
  void SetTask(CBrenmoDoc* document, int taskIndex) {
    document_ = document;
    taskIndex_ = taskIndex;
  }
  int EntryRow() const { return cells_.RowCount() - 1; }
  // The link record index of a row; -1 for the entry row and fixed rows.
  int LinkOfRow(int row) const;
  // The field id of a column; negative for a reference to no field.
  int FieldOfColumn(int column) const;

  // Title, headings and rows again.
  void Build();
  void Fill();
  // The grid's focus moved: a type, calendar or ignore cell becomes a list.
  void SetFocusCell(int row, int column);
  // An ended edit (the cell shows the text already); false puts the old
  // text back. kDeleteRowText deletes the row's link.
  bool ValidateEdit(int row, int column, const std::string& text);
  bool SortItems(int column, bool ascending);
  // The list text of every link row, the edited cell's value taken from
  // the cell (`editedColumn` -1: the records alone). Lags are written on
  // their own lag calendars, as the setter reads them.
  std::string BuildListText(int editedColumn, int editedRow) const;

  // Widths under "LinkDlg" "Pwid<n>" or "Swid<n>"; the default is doubled
  // for the ID - Description column and halved for type, lag and category.
  void LoadColumnWidths();
  void SaveColumnWidths() const;
  // Whether the column took its default width (the profile held none): the
  // window may widen such a column to show its heading whole.
  bool HasDefaultWidth(int column) const {
    return column >= 0 && column < static_cast<int>(defaultWidths_.size()) &&
           defaultWidths_[static_cast<std::size_t>(column)];
  }

 private:
  bool DeleteLink(int row, const std::string& oldText, int listField);
  bool AddLink(int column, const std::string& typed, int listField);
  bool EditLinkedTaskField(int row, int column, const std::string& typed);
  // A lag typed into a lag cell: true when it reads (the setter would take
  // an unreadable one as no lag).
  bool IsReadableLag(int row, const std::string& text) const;
  int ResolveCalendarOfLink(const CLink& link, int kind, int calendarCode) const;
  void AfterEdit(GridCellPos focus);

  CTaskBoxLinks& page_;
  bool successor_;
  CBrenmoDoc* document_ = nullptr;
  int taskIndex_ = -1;
  GridCellModel cells_;
  std::vector<int> fields_;
  std::vector<bool> defaultWidths_;
};

class CTaskBoxLinks final : public CTaskSubPage {
 public:
  static constexpr int kGotoCommand = 119;
  static constexpr int kDeleteCommand = 122;
  static constexpr int kColumnsCommand = 121;
  // The link grids' distance from the middle of the page.
  static constexpr int kGridGap = 30;

  CTaskBoxLinks();

  int GetPageId() const override { return 3; }
  // Builds both grids and loads their widths.
  void OnInitDialog();
  void UpdatePage() override;

  // The application-wide link column list; none: the default columns.
  void SetColumns(std::vector<CFieldName> columns);
  std::vector<CFieldName>& Columns() { return columns_; }
  // What the active view shows, read at every fill.
  void SetViewState(const TaskBoxViewState& view) { view_ = view; }
  const TaskBoxViewState& ViewState() const { return view_; }
  void SetGotoViews(ILinkGotoViews* views) { views_ = views; }
  // Where the grids keep their column widths; none: the shown plan's.
  void SetProfile(Profile* profile) { profile_ = profile; }
  Profile* GetProfile() const;

  CLinkGrid3& Successors() { return successors_; }
  CLinkGrid3& Predecessors() { return predecessors_; }
  // The grid that had the focus last (the predecessors' before any).
  CLinkGrid3& ActiveGrid() { return activeSuccessor_ ? successors_ : predecessors_; }
  // A grid took the keyboard focus: the other one's focus cell becomes a
  // plain cell again and its selection goes.
  void OnGridFocus(bool successor);
  // The page's caption when no plan view shows a task (else empty).
  const std::string& GetWindowText() const { return windowText_; }
  void SetWindowText(std::string text) { windowText_ = std::move(text); }

  // Delete: the active grid's focus cell; nothing on the entry row, a
  // fixed row or without a focus cell.
  bool OnDelete();
  void OnGoto();

  // Places of the two grids on a page `width` wide: left edge and width.
  struct GridPlaces {
    int predecessorLeft = 0;
    int predecessorWidth = 0;
    int successorLeft = 0;
    int successorWidth = 0;
  };
  static GridPlaces Layout(int width);

 private:
  CLinkGrid3 successors_;
  CLinkGrid3 predecessors_;
  bool activeSuccessor_ = false;
  std::vector<CFieldName> columns_;
  TaskBoxViewState view_;
  ILinkGotoViews* views_ = nullptr;
  Profile* profile_ = nullptr;
  std::string windowText_;
};

// The task a text names: a task with that ID, else one whose
// "ID - Description" equals it without regard to case, else the first whose
// "ID - Description" begins with it. -1 when none.
int FindTaskByIdDescription(const CBrenmoDoc& plan, std::string_view text);

// The type of a new link from the task to the target: FS, or FF when an SS
// link joins them; when that type exists too, the first of SS, FF, FS, SF
// that does not. -1 when all four exist.
int ChooseNewLinkType(const CBrenmoDoc& plan, int task, int target);

}  // namespace quel
