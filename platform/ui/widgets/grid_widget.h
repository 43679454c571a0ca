#pragma once
// The grid control: a table view that shows and edits a GridCellModel with
// its cell types (check boxes, colours, dates, drop-down lists, calendar and
// task cells) and sends the Delete key to the model as a row request.
#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <optional>

#include "core/colour_ref.h"

namespace quel {

class GridCellModel;

// Qt's view of the cell model.
class GridItemModel final : public QAbstractTableModel {
 public:
  GridItemModel(GridCellModel& cells, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  GridCellModel& Cells() { return cells_; }
  // Tells the views that cells changed outside Qt (sizes, texts, types).
  void Refresh();
  void CellChanged(int row, int column);

 private:
  GridCellModel& cells_;
};

class GridWidget final : public QTableView {
 public:
  // Asks for a colour, starting from the current one; none when cancelled.
  using ColourChooser = std::function<std::optional<ColourRef>(ColourRef current, QWidget* parent)>;

  explicit GridWidget(GridCellModel& cells, QWidget* parent = nullptr);

  GridItemModel& ItemModel() { return *model_; }
  // The colour dialog by default; tests put in their own answer.
  void SetColourChooser(ColourChooser chooser) { chooseColour_ = std::move(chooser); }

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
};

}  // namespace quel
