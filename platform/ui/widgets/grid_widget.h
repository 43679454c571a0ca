#pragma once
// The grid control: a table view that shows and edits a GridCellModel with
// its cell types (check boxes, colours, dates, drop-down lists, calendar and
// task cells) and sends the Delete key to the model as a row request.
#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <optional>
#include <string>

#include "core/colour_ref.h"
#include "model/dates/date_entry.h"
#include "platform/ui/widgets/grid_inplace_editors.h"

namespace quel {

class GridCellModel;
class IClock;
class PrinterPort;

// Qt's view of the cell model.
class GridItemModel final : public QAbstractTableModel {
 public:
  GridItemModel(GridCellModel& cells, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The column headings are the texts of the last fixed row.
  void SetFixedRowHeadings(bool on) { fixedRowHeadings_ = on; }

  GridCellModel& Cells() { return cells_; }
  // Tells the views that cells changed outside Qt (sizes, texts, types,
  // merges, widths).
  void Refresh();
  std::function<void()> onRefresh;
  void CellChanged(int row, int column);
  // Every cell may have a new text while the grid keeps its size: the views
  // redraw and keep their selection.
  void CellsChanged();

 private:
  GridCellModel& cells_;
  bool fixedRowHeadings_ = false;
};

class GridWidget final : public QTableView {
 public:
  // Asks for a colour, starting from the current one; none when cancelled.
  using ColourChooser = std::function<std::optional<ColourRef>(ColourRef current, QWidget* parent)>;

  explicit GridWidget(GridCellModel& cells, QWidget* parent = nullptr);
  ~GridWidget() override;

  GridItemModel& ItemModel() { return *model_; }
  // The colour dialog by default; tests put in their own answer.
  void SetColourChooser(ColourChooser chooser) { chooseColour_ = std::move(chooser); }
  // The open plan, whose dates the date cells' editor reads and picks.
  void SetDatePlan(const DateEntryPlan& plan) { datePlan_ = plan; }
  const DateEntryPlan& DatePlan() const { return datePlan_; }
  // The task picker of the task cells' editor; none while no plan is open.
  void SetTaskPicker(TaskPicker picker) { taskPicker_ = std::move(picker); }
  const TaskPicker& GetTaskPicker() const { return taskPicker_; }
  // The key that started the edit being opened (kEditStartedByClick for the
  // mouse, 0 for none).
  int EditStartKey() const { return editStartKey_; }
  // An in-place editor ended with that key: moves the focus cell by it.
  void MoveAfterEdit(int lastKey);
  // The owner's change of the focus cell (which may turn cells into lists);
  // by default the model's.
  void SetFocusCellHook(std::function<void(int row, int column)> hook) { focusCellHook_ = std::move(hook); }
  // Columns take the model's widths (0 hides one) and a user's resizing
  // goes back to the model. Merged cells always follow the model.
  void SetUseModelWidths(bool on);
  // Shows the model's merges and widths again.
  void ApplyLayout();
  // The model's fixed row (one heading row) is shown as the grid's column
  // header, which stays in view while the rows scroll; a click on it sorts
  // as a click on the row does.
  void SetHeadingRowFixed(bool on);
  // Opens the cell's editor again with the text the user typed, after the
  // owner refused it, so that it can be corrected.
  void ReopenEdit(int row, int column, const QString& typed);
  // The text a reopened editor starts from; none for an ordinary edit.
  std::optional<QString> TakeReopenedText(const QModelIndex& index);
  // A click on a column's header, or on the last of the model's fixed rows:
  // the model sorts when its header sort is on.
  void SortByHeader(int column);

  // Prints every row and column as the grid shows them, `fixedRows` title
  // rows repeated on each page; false when the printer refuses.
  bool Print(PrinterPort& printer, const std::string& title, const IClock& clock, int fixedRows = 0);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  // Runs the cell type's own edit start; true when the type handled it.
  bool StartTypedEdit(const QModelIndex& index, QEvent* event);

  GridItemModel* model_ = nullptr;
  ColourChooser chooseColour_;
  DateEntryPlan datePlan_;
  TaskPicker taskPicker_;
  int editStartKey_ = 0;
  std::function<void(int row, int column)> focusCellHook_;
  bool useModelWidths_ = false;
  bool applyingLayout_ = false;
  bool headingRowFixed_ = false;
  QPersistentModelIndex reopenedCell_;
  QString reopenedText_;
};

}  // namespace quel
