/*
 * Shows the cells of a GridCellModel as a Qt table and lets the user edit them. GridItemModel
 * answers Qt's roles from the cells and commits texts to them, GridCellDelegate draws and edits by
 * cell type, and GridWidget routes keys, clicks and sorting. An edit passes from edit(), which
 * notes the starting key, through createEditor to the end hook, which commits, closes and moves in
 * that order. A commit that keeps the grid's size repaints it; one that changes the size resets
 * the model, after which ApplyLayout restores spans, widths and the current cell.
 */
#include "platform/ui/widgets/grid_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include "platform/grid/grid_cell_model.h"
#include "platform/grid/grid_check_box.h"
#include "platform/grid/grid_print.h"
#include "platform/ui/colour_picker.h"
#include "platform/ui/qt_chart_canvas.h"
#include "platform/ui/qt_colour.h"
#include "platform/ui/widgets/widget_teardown.h"

namespace quel {
namespace {

// Gives null for an invalid index, which has no model, and for an index of another kind of model.
// The cast is needed because an index hands out its model as const.
const GridCell* CellAt(const QModelIndex& index) {
  const auto* items = dynamic_cast<const GridItemModel*>(index.model());
  if (items == nullptr) return nullptr;
  return const_cast<GridItemModel*>(items)->Cells().Cell(index.row(), index.column());
}

Qt::Alignment AlignmentOf(const GridCell& cell) {
  // The right bit is tested first, so it wins when both bits are set.
  if (cell.format & kTextRight) return Qt::AlignRight;
  if (cell.format & kTextCentre) return Qt::AlignHCenter;
  return Qt::AlignLeft;
}

// The grid's font as the engine's painters take it.
LOGFONT LogFontOf(const QFont& font) {
  LOGFONT result;
  // pixelSize() is -1 for a font set in points, and then QFontInfo gives the size really used.
  const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  // A negative height in a LOGFONT means the height of the characters without the leading, so a
  // font of 16 pixels is passed as -16.
  result.lfHeight = -pixels;
  result.lfWeight = font.weight();
  result.lfItalic = font.italic() ? 1 : 0;
  result.lfFaceName = font.family().toStdString();
  return result;
}

// Editors and drawing of the cell types.
class GridCellDelegate final : public QStyledItemDelegate {
 public:
  explicit GridCellDelegate(GridWidget& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const override {
    const GridCell* cell = CellAt(index);
    if (cell == nullptr) return nullptr;
    // TakeReopenedText gives a text just for the cell that ReopenEdit is opening, and one time;
    // otherwise the edit starts from the text in the cell.
    const QString text = grid_.TakeReopenedText(index).value_or(QString::fromStdString(cell->text));
    switch (cell->type) {
      case GridCellType::combo: {
        // A text can be typed as well as chosen.
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // A typed text that is not among the choices goes to the cell through setModelData and is
        // not added to the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (const std::string& choice : cell->choices) combo->addItem(QString::fromStdString(choice));
        return combo;
      }
      case GridCellType::dateTime:
        return Connected(new CInPlaceDateTime(parent, text, AlignmentOf(*cell), grid_.EditStartKey(),
                                              grid_.DatePlan(), cell->dateOnly, cell->finishSense));
      case GridCellType::task:
        return Connected(new CInPlaceTaskEdit(parent, text, AlignmentOf(*cell), grid_.EditStartKey(),
                                              cell->context, grid_.GetTaskPicker()));
      case GridCellType::checkBox:
        return Connected(new CInPlaceEdit(parent, text, Qt::AlignLeft, grid_.EditStartKey(), false));
      default:
        // Cells whose text wraps get the editor of several lines.
        return Connected(new CInPlaceEdit(parent, text, AlignmentOf(*cell), grid_.EditStartKey(),
                                          (cell->format & kTextWordBreak) != 0));
    }
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      // findText gives -1 for a text that is not a choice, which clears the selection; setting the
      // text afterwards keeps such a text in the edit line.
      combo->setCurrentIndex(combo->findText(text));
      combo->setCurrentText(text);
      // The key that opened the editor replaces the text rather than being
      // added to it, and the list's completion then offers the first entry
      // starting with it.
      if (QLineEdit* line = combo->lineEdit()) line->selectAll();
    } else if (dynamic_cast<InPlaceBrowseEdit*>(editor) != nullptr) {
      // The editor opened with the cell's text and keeps what is typed.
    } else {
      QStyledItemDelegate::setEditorData(editor, index);
    }
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      // The model's setData takes it from here to the cells, as for the other editors.
      model->setData(index, combo->currentText(), Qt::EditRole);
    } else if (auto* browse = dynamic_cast<InPlaceBrowseEdit*>(editor)) {
      model->setData(index, browse->Text(), Qt::EditRole);
    } else {
      QStyledItemDelegate::setModelData(editor, model, index);
    }
  }

  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QRect place = option.rect;
    if (const GridCell* cell = CellAt(index); cell != nullptr && cell->type == GridCellType::checkBox) {
      // The editor starts to the right of the check box, so the box stays visible while its text
      // is edited.
      place.setLeft(place.left() + kCheckBoxSize);
    }
    editor->setGeometry(place);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const GridCell* cell = CellAt(index);
    // Colour and check box cells are drawn entirely here. The other types use the base class,
    // which gets text, colours and alignment from GridItemModel::data.
    if (cell == nullptr) return QStyledItemDelegate::paint(painter, option, index);
    const QWidget* view = option.widget;
    QStyle* style = view != nullptr ? view->style() : QApplication::style();
    switch (cell->type) {
      case GridCellType::colour:
        // A colour cell without a colour is drawn with kWhiteCell, the same value StartTypedEdit
        // offers the colour chooser as the current one.
        painter->fillRect(option.rect, ToQColor(cell->background.value_or(kWhiteCell)));
        return;
      case GridCellType::checkBox: {
        painter->fillRect(option.rect, cell->background ? QBrush(ToQColor(*cell->background)) : option.palette.base());
        const CanvasRect box = CheckBoxRect(*cell, option.rect.width());
        // The focus look comes from the cells' own focus cell, not from the view's current index,
        // so currentChanged has both the old and the new cell redrawn.
        const bool focus = grid_.ItemModel().Cells().FocusCell() == GridCellPos{index.row(), index.column()};
        painter->save();
        {
          // The inner block ends the canvas before the painter's state is restored, so the canvas
          // never outlives the state it was drawing with.
          QtChartCanvas canvas(*painter);
          // The box position is relative to the cell, so the cell's corner is added to it.
          DrawGridCheckBox(canvas, {option.rect.left() + box.left, option.rect.top() + box.top},
                           CheckBoxLookOf(*cell, focus));
        }
        painter->restore();
        if (cell->withText) {
          painter->drawText(option.rect.adjusted(kCheckBoxSize + 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                            QString::fromStdString(cell->text));
        }
        return;
      }
      case GridCellType::combo: {
        const int buttonWidth = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        const auto button = ComboButtonRect(*cell, false, option.rect.width(), option.rect.height(), buttonWidth,
                                            buttonWidth);
        QStyleOptionViewItem textOption = option;
        if (button) {
          // The text ends one pixel before the button, since QRect's right edge is inclusive: a
          // cell at x 0 with the button at 83 has its text end at 82. Without a button the text
          // keeps the full width.
          textOption.rect.setRight(option.rect.left() + button->left - 1);
          QStyleOption arrow;
          arrow.rect = QRect(option.rect.left() + button->left, option.rect.top(), buttonWidth, buttonWidth);
          arrow.state = QStyle::State_Enabled;
          style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, view);
        }
        QStyledItemDelegate::paint(painter, textOption, index);
        return;
      }
      default:
        QStyledItemDelegate::paint(painter, option, index);
    }
  }

 private:
  // Ends the edit as the editor says: the text goes to the cell (not after
  // Escape), the editor closes and the focus cell moves by the key.
  QWidget* Connected(InPlaceBrowseEdit* editor) const {
    // createEditor is const, but emitting the signals needs a delegate that is not.
    auto* self = const_cast<GridCellDelegate*>(this);
    editor->SetEndHook([self](InPlaceBrowseEdit& ended, int lastKey) {
      // The commit must come first, while the editor still holds its text. The move comes last,
      // and NoHint keeps Qt from choosing a next cell itself, so the two do not both move.
      if (lastKey != Qt::Key_Escape) emit self->commitData(&ended);
      emit self->closeEditor(&ended, lastKey == Qt::Key_Escape ? RevertModelCache : NoHint);
      self->grid_.MoveAfterEdit(lastKey);
    });
    return editor;
  }

  GridWidget& grid_;
};

}  // namespace

GridItemModel::GridItemModel(GridCellModel& cells, QObject* parent) : QAbstractTableModel(parent), cells_(cells) {}

int GridItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cells_.RowCount(); }

int GridItemModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cells_.ColumnCount();
}

QVariant GridItemModel::data(const QModelIndex& index, int role) const {
  const GridCell* cell = cells_.Cell(index.row(), index.column());
  if (cell == nullptr) return {};
  switch (role) {
    case Qt::DisplayRole:
      // These cells are drawn by the delegate and have no text to show.
      if (cell->type == GridCellType::colour || (cell->type == GridCellType::checkBox && !cell->withText)) return {};
      return QString::fromStdString(cells_.GetItemText(index.row(), index.column()));
    case Qt::EditRole:
      // An edit starts from the text stored in the cell, whereas the display asks GetItemText.
      return QString::fromStdString(cell->text);
    case Qt::BackgroundRole:
      if (cell->background) return ToQColor(*cell->background);
      return {};
    case Qt::ForegroundRole:
      if (cell->textColour) return ToQColor(*cell->textColour);
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(AlignmentOf(*cell) | Qt::AlignVCenter);
    default:
      return {};
  }
}

bool GridItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole) return false;
  // The size is noted before the commit, because CommitText may let the owner add or remove rows.
  const int rows = cells_.RowCount();
  const int columns = cells_.ColumnCount();
  const bool accepted = cells_.CommitText(index.row(), index.column(), value.toString().toStdString());
  if (rows != cells_.RowCount() || columns != cells_.ColumnCount()) {
    // The owner changed the grid's size (deleted the row) while the editor
    // is still closing: reset once it has closed.
    QMetaObject::invokeMethod(this, [this] { Refresh(); }, Qt::QueuedConnection);
  } else {
    // The whole table is reported, so changes the commit made in other cells are redrawn too.
    CellsChanged();
  }
  return accepted;
}

void GridItemModel::CellsChanged() {
  const int rows = cells_.RowCount();
  const int columns = cells_.ColumnCount();
  // An empty grid has no corner cells to report. With fixed headings the header texts come from
  // cells as well, so they are announced separately.
  if (rows > 0 && columns > 0) emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
  if (fixedRowHeadings_ && columns > 0) emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

QVariant GridItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The last fixed row supplies the header texts: with two fixed rows it is row 1. Without fixed
  // rows the result is -1 and Qt's own headings are used.
  const int headingRow = cells_.FixedRowCount() - 1;
  if (!fixedRowHeadings_ || orientation != Qt::Horizontal || headingRow < 0 || section < 0 ||
      section >= cells_.ColumnCount())
    return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole) return QString::fromStdString(cells_.GetItemText(headingRow, section));
  return {};
}

Qt::ItemFlags GridItemModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (cells_.IsCellEditable(index.row(), index.column())) flags |= Qt::ItemIsEditable;
  return flags;
}

void GridItemModel::Refresh() {
  // Nothing happens between the two calls, because the cells have changed already and the view
  // just has to read them again. The hook runs after the reset, when the view can take its layout
  // again.
  beginResetModel();
  endResetModel();
  if (onRefresh) onRefresh();
}

void GridItemModel::CellChanged(int row, int column) {
  const QModelIndex changed = index(row, column);
  emit dataChanged(changed, changed);
}

GridWidget::GridWidget(GridCellModel& cells, QWidget* parent)
    : QTableView(parent), model_(new GridItemModel(cells, this)) {
  setModel(model_);
  setItemDelegate(new GridCellDelegate(*this));
  model_->onRefresh = [this] { ApplyLayout(); };
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { SortByHeader(column); });
  // A column the user drags is stored in the cells. The flag holds this back while ApplyLayout
  // sets the widths, as those changes arrive here too and would be written back.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    if (!applyingLayout_ && model_->Cells().GetColumnWidth(column) != width) model_->Cells().SetColumnWidth(column, width);
  });
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  chooseColour_ = [](ColourRef current, QWidget* owner) -> std::optional<ColourRef> {
    // The chooser changes `current` through its reference when a colour is picked; a cancelled
    // choice gives no value.
    if (!PickColourForControl(owner, nullptr, current)) return std::nullopt;
    return current;
  };
}

GridWidget::~GridWidget() {
  // An edit still open as the grid goes ends without a commit and without
  // moving the focus cell of a grid that is no longer there.
  for (QWidget* child : findChildren<QWidget*>()) {
    if (auto* editor = dynamic_cast<InPlaceBrowseEdit*>(child)) editor->SetEndHook({});
  }
  // With the delegate disconnected, an editor that loses its focus while the children go can no
  // longer commit to the cells or close itself through this view. This has to come before the
  // children are detached.
  if (QAbstractItemDelegate* delegate = itemDelegate()) QObject::disconnect(delegate, nullptr, this, nullptr);
  DetachChildrenFromOwner(*this);
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
  const QModelIndex index = currentIndex();
  if (event->key() == Qt::Key_Delete && state() != EditingState) {
    // The Delete key asks the owner to delete the row or to clear the
    // selected rows. A grid that keeps its size keeps its selection too, so
    // that the user sees what was cleared; only a changed size starts the
    // view afresh.
    GridCellModel& cells = model_->Cells();
    const int rows = cells.RowCount();
    const int columns = cells.ColumnCount();
    cells.PressDelete();
    if (rows == cells.RowCount() && columns == cells.ColumnCount()) {
      model_->CellsChanged();
      // The owner may have changed merged cells or widths without changing the size, so the layout
      // is applied again.
      ApplyLayout();
      return;
    }
    model_->Refresh();
    // The reset made the old index stale, but its row and column numbers still serve to make a
    // fresh one.
    setCurrentIndex(model_->index(index.row(), index.column()));
    return;
  }
  if (event->key() == Qt::Key_Backspace && index.isValid() && state() != EditingState) {
    // Backspace starts an edit as a typed character does; the editor takes
    // the key.
    if (edit(index, AnyKeyPressed, event)) return;
  }
  if (event->key() == Qt::Key_Space && index.isValid()) {
    const GridCell* cell = model_->Cells().Cell(index.row(), index.column());
    if (cell != nullptr && cell->type == GridCellType::checkBox) {
      // Space acts on the box itself and opens no editor. In other cells the key goes on to the
      // base class, which may start an edit with it.
      model_->Cells().StartEdit(index.row(), index.column(), {GridEditStart::Kind::space});
      model_->CellChanged(index.row(), index.column());
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

void GridWidget::SortByHeader(int column) {
  if (!model_->Cells().GetHeaderSort()) return;
  // A selection marks positions, and after sorting those positions would hold other rows.
  clearSelection();
  if (model_->Cells().ClickHeader(column)) model_->Refresh();
}

void GridWidget::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  const int fixedRows = model_->Cells().FixedRowCount();
  if (index.isValid() && fixedRows > 0 && index.row() == fixedRows - 1 && event->button() == Qt::LeftButton &&
      model_->Cells().GetHeaderSort()) {
    // The grid's own heading row sorts as a header does.
    SortByHeader(index.column());
    return;
  }
  // The base class goes first, so the clicked cell is already the current one when the check box
  // is handled.
  QTableView::mousePressEvent(event);
  if (!index.isValid()) return;
  const GridCell* cell = model_->Cells().Cell(index.row(), index.column());
  if (cell == nullptr || cell->type != GridCellType::checkBox) return;
  const QRect rect = visualRect(index);
  // The click is passed relative to the cell: a press at x 206 in a cell starting at 200 becomes
  // 6.
  const QPoint at = event->position().toPoint() - rect.topLeft();
  GridEditStart start{GridEditStart::Kind::point, 0, at.x(), at.y(), rect.width()};
  model_->Cells().StartEdit(index.row(), index.column(), start);
  model_->CellChanged(index.row(), index.column());
}

// Returns true when the cell has been dealt with here and no text editor may open, and false when
// edit() should go on to open one.
bool GridWidget::StartTypedEdit(const QModelIndex& index, QEvent* event) {
  GridCellModel& cells = model_->Cells();
  const GridCell* cell = cells.Cell(index.row(), index.column());
  if (cell == nullptr) return true;
  switch (cell->type) {
    case GridCellType::colour: {
      if (cells.StartEdit(index.row(), index.column(), {}) != GridEditAction::colourDialog) return true;
      // A cancelled choice is passed on as well, without a value, so a started choice is finished
      // either way.
      cells.FinishColourChoice(index.row(), index.column(), chooseColour_(cell->background.value_or(kWhiteCell), this));
      model_->CellChanged(index.row(), index.column());
      return true;
    }
    case GridCellType::calendar:
      cells.StartEdit(index.row(), index.column(), {});
      model_->CellChanged(index.row(), index.column());
      return true;
    case GridCellType::checkBox: {
      // Clicks and the space bar are handled where they arrive; typing
      // edits the text beside the box when there is one.
      const auto* key = dynamic_cast<const QKeyEvent*>(event);
      GridEditStart start{GridEditStart::Kind::key};
      if (key != nullptr && !key->text().isEmpty()) start.character = key->text().at(0).unicode();
      // A double click on a check box cell stops here, since its mouse press has already been
      // handled.
      if (event != nullptr && event->type() != QEvent::KeyPress) return true;
      // The editor opens just when the cells answer that the text beside the box is to be edited.
      return cells.StartEdit(index.row(), index.column(), start) != GridEditAction::textBesideBox;
    }
    default:
      return false;
  }
}

bool GridWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // Must be set before the base class is called, because createEditor reads it to decide how the
  // editor starts. It stays 0 for an edit started by the program.
  editStartKey_ = 0;
  if (trigger == DoubleClicked || trigger == SelectedClicked || dynamic_cast<QMouseEvent*>(event) != nullptr) {
    editStartKey_ = kEditStartedByClick;
  } else if (const auto* key = dynamic_cast<QKeyEvent*>(event)) {
    editStartKey_ = key->key();
  }
  // Qt also calls this on plain clicks and on each change of the current cell. Without these
  // exclusions, merely moving to a colour cell would open the colour dialog.
  if (trigger != NoEditTriggers && trigger != CurrentChanged && trigger != SelectedClicked && index.isValid() &&
      (model_->flags(index) & Qt::ItemIsEditable)) {
    // False tells Qt that no editor was opened.
    if (StartTypedEdit(index, event)) return false;
  }
  return QTableView::edit(index, trigger, event);
}

void GridWidget::MoveAfterEdit(int lastKey) {
  CursorAction action = MoveNext;
  switch (lastKey) {
    case Qt::Key_Tab: action = MoveNext; break;
    case Qt::Key_Backtab: action = MovePrevious; break;
    case Qt::Key_Up: action = MoveUp; break;
    case Qt::Key_Down: action = MoveDown; break;
    case Qt::Key_Left: action = MoveLeft; break;
    case Qt::Key_Right: action = MoveRight; break;
    case Qt::Key_PageUp: action = MovePageUp; break;
    case Qt::Key_PageDown: action = MovePageDown; break;
    // Enter, Escape and the 0 of a lost focus leave the current cell where it is.
    default: return;
  }
  const QModelIndex next = moveCursor(action, Qt::NoModifier);
  if (next.isValid()) setCurrentIndex(next);
}

bool GridWidget::Print(PrinterPort& printer, const std::string& title, const IClock& clock, int fixedRows) {
  GridPrintSheet sheet;
  for (int column = 0; column < model_->columnCount(); ++column) {
    // Hidden columns are kept with width 0, so that position i in the list remains column i of the
    // cells: a hidden middle column gives 60, 0, 80. Rows are handled alike.
    sheet.columnWidths.push_back(isColumnHidden(column) ? 0 : columnWidth(column));
  }
  for (int row = 0; row < model_->rowCount(); ++row) {
    sheet.rowHeights.push_back(isRowHidden(row) ? 0 : rowHeight(row));
  }
  sheet.fixedRows = fixedRows;
  sheet.font = LogFontOf(font());
  return PrintGrid(printer, model_->Cells(), sheet, title, clock);
}

void GridWidget::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // With a hook set, the cells' focus cell is not changed here; the hook receives the move
  // instead.
  if (focusCellHook_) focusCellHook_(current.row(), current.column());
  else model_->Cells().SetFocusCell({current.row(), current.column()});
  // Both cells are redrawn because the check box look depends on the focus.
  if (previous.isValid()) model_->CellChanged(previous.row(), previous.column());
  if (current.isValid()) model_->CellChanged(current.row(), current.column());
}

void GridWidget::ApplyLayout() {
  // Tells the resize handler in the constructor that the coming width changes are not the user's.
  applyingLayout_ = true;
  const GridCellModel& cells = model_->Cells();
  clearSpans();
  // The last column is inclusive, so a merge from column 2 to 4 spans 4 - 2 + 1 = 3 columns.
  for (const GridMergedCells& merge : cells.MergedCells()) setSpan(merge.row, merge.first, merge.rows, merge.last - merge.first + 1);
  if (useModelWidths_) {
    for (int column = 0; column < cells.ColumnCount(); ++column) {
      const int width = cells.GetColumnWidth(column);
      // A width of 0 in the cells means a hidden column, and a later width above 0 shows it again.
      setColumnHidden(column, width == 0);
      if (width > 0) setColumnWidth(column, width);
    }
  }
  if (headingRowFixed_) {
    // The header shows the heading row in this mode, so the fixed rows would otherwise appear
    // twice.
    for (int row = 0; row < cells.RowCount(); ++row) setRowHidden(row, row < cells.FixedRowCount());
  }
  applyingLayout_ = false;
  // A reset forgets the current cell; the model's focus cell stays.
  const GridCellPos focus = cells.FocusCell();
  if (!currentIndex().isValid() && cells.IsValid(focus.row, focus.column))
    selectionModel()->setCurrentIndex(model_->index(focus.row, focus.column), QItemSelectionModel::NoUpdate);
}

void GridWidget::ReopenEdit(int row, int column, const QString& typed) {
  const QModelIndex index = model_->index(row, column);
  if (!index.isValid()) return;
  setCurrentIndex(index);
  reopenedCell_ = index;
  reopenedText_ = typed;
  // The base class is named because the edit() with three arguments hides this one. It comes back
  // there with no trigger and no event, so StartTypedEdit is skipped and the starting key is 0.
  QAbstractItemView::edit(index);
  // Clears the mark even if no editor was made, so the text cannot turn up in a later edit of the
  // cell.
  reopenedCell_ = QPersistentModelIndex();
}

std::optional<QString> GridWidget::TakeReopenedText(const QModelIndex& index) {
  if (!reopenedCell_.isValid() || reopenedCell_ != index) return std::nullopt;
  // Cleared on the first use, so the next edit of this cell starts from its stored text.
  reopenedCell_ = QPersistentModelIndex();
  return reopenedText_;
}

void GridWidget::SetHeadingRowFixed(bool on) {
  headingRowFixed_ = on;
  model_->SetFixedRowHeadings(on);
  horizontalHeader()->setVisible(on);
  if (!on) {
    // ApplyLayout touches hidden rows just while the mode is on, so the fixed rows have to be
    // shown again here.
    for (int row = 0; row < model_->Cells().FixedRowCount(); ++row) setRowHidden(row, false);
  }
  ApplyLayout();
}

void GridWidget::SetUseModelWidths(bool on) {
  useModelWidths_ = on;
  // Switching this off leaves the columns at the widths they have.
  ApplyLayout();
}

}  // namespace quel
