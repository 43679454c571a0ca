/*
 * Puts a percentage grid page on the screen and hands the user's actions back to it. The
 * constructor builds the controls, sets the page's two callbacks and finishes with Load(), which
 * copies the page's state into the widgets and then places them. In the other direction, the box,
 * the notes, the focused cell and the text typed into a cell go straight to the page. While
 * loading_ is set the widgets are being filled, and the handlers guarded by it don't pass that on
 * as user input.
 */
#include "document/task_edit/ui/risk_percent_widget.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolTip>

#include <algorithm>

#include "platform/ui/widgets/grid_widget.h"
#include "platform/ui/widgets/widget_teardown.h"

namespace quel {

namespace {

constexpr int kMargin = 5;
constexpr int kGridWidth = 320;
constexpr int kSmallestWidth = 100;
constexpr int kTextColumnWidth = 180;
constexpr int kPercentColumnWidth = 20;
// Name of the dynamic property that marks an editor already connected, so that regaining the focus
// doesn't connect it twice.
constexpr const char* kHooked = "quelPercentGridHooked";

}  // namespace

RiskPercentWidget::RiskPercentWidget(CTaskBoxRiskPercentPage& page, const char* templateId, const char* gridId,
                                     QWidget* parent)
    : QWidget(parent), page_(page) {
  setObjectName(QString::fromUtf8(templateId));
  on_ = new QCheckBox(QStringLiteral("On"), this);
  on_->setObjectName(QStringLiteral("2664"));
  grid_ = new GridWidget(page_.Grid().Cells(), this);
  grid_->setObjectName(QString::fromUtf8(gridId));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(196,217,253); background: white; }"));
  grid_->viewport()->installEventFilter(this);
  notesLabel_ = new QLabel(QStringLiteral("Notes:"), this);
  notesLabel_->setObjectName(QStringLiteral("2165"));
  notes_ = new QPlainTextEdit(this);
  notes_->setObjectName(QStringLiteral("2164"));

  page_.onRefresh = [this] { Load(); };
  // Only the last row's cell in column 1 is reported as changed; Load() would refresh the whole
  // model and set the current cell while the user is still typing.
  page_.onTotals = [this] {
    const int last = page_.Grid().Cells().RowCount() - 1;
    if (last >= 0) grid_->ItemModel().CellChanged(last, 1);
  };
  // Load() moves the current cell itself, so the loading_ test keeps that move from coming back to
  // the page.
  grid_->SetFocusCellHook([this](int row, int column) {
    if (loading_ || row < 0 || column < 0) return;
    page_.Grid().FocusCell(row, column);
  });
  // The grid makes its in-place editor: what is typed reaches the entry
  // with every key.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
    // focusChanged reports every focus change in the program; only widgets inside this grid's
    // viewport can be its editors.
    if (now != nullptr && grid_->viewport()->isAncestorOf(now)) HookEditor(now);
  });
  connect(grid_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget* /*editor*/, QAbstractItemDelegate::EndEditHint hint) {
            // Qt's delegate closes the editor with this hint when Esc abandons the edit, so what
            // the page took from the typing has to be given up too.
            if (hint == QAbstractItemDelegate::RevertModelCache) page_.Grid().EditCancelled();
          });
  // Load() runs after the toggle so that the box shows what the page settled on, whatever state
  // the click gave it.
  connect(on_, &QCheckBox::clicked, this, [this] {
    if (!loading_) page_.ToggleOn();
    Load();
  });
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
    if (!loading_) page_.SetNotes(notes_->toPlainText().toStdString());
  });
  Load();
}

// Both callbacks capture this widget and the page outlives it, so they are cleared before anything
// else goes.
RiskPercentWidget::~RiskPercentWidget() {
  page_.onRefresh = nullptr;
  page_.onTotals = nullptr;
  DetachChildrenFromOwner(*this);
}

void RiskPercentWidget::HookEditor(QWidget* editor) {
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (line == nullptr || editor->property(kHooked).toBool()) return;
  editor->setProperty(kHooked, true);
  // The character that opened the editor is already in it.
  const GridCellPos focus = page_.Grid().Cells().FocusCell();
  // For a cell holding "30", an editor opened by typing 5 holds "5" and is passed on at once; one
  // opened with "30" has nothing new to report.
  if (!line->text().isEmpty() && line->text().toStdString() != page_.Grid().Cells().GetItemText(focus.row, focus.column))
    page_.Grid().EditorTextChanged(line->text().toStdString());
  connect(line, &QLineEdit::textEdited, this,
          [this](const QString& text) { page_.Grid().EditorTextChanged(text.toStdString()); });
}

bool RiskPercentWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->viewport() && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = grid_->indexAt(help->pos());
    const std::string tip = index.isValid() ? page_.Grid().TipText(index.row(), index.column()) : std::string();
    if (tip.empty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), QString::fromStdString(tip), grid_->viewport(), grid_->visualRect(index));
    // The event counts as handled even without a tip, so the grid doesn't look for one of its own.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void RiskPercentWidget::Load() {
  loading_ = true;
  const ProbabilityPageControls& controls = page_.Controls();
  on_->setChecked(controls.onChecked);
  grid_->setEnabled(page_.IsGridEnabled());
  notes_->setEnabled(controls.notesEnabled);
  const QString notes = QString::fromStdString(controls.notes);
  // setPlainText() resets the cursor and the undo history, so equal text is left alone.
  if (notes_->toPlainText() != notes) notes_->setPlainText(notes);
  grid_->ItemModel().Refresh();
  const GridCellPos focus = page_.Grid().Cells().FocusCell();
  if (page_.Grid().Cells().IsValid(focus.row, focus.column))
    grid_->setCurrentIndex(grid_->ItemModel().index(focus.row, focus.column));
  loading_ = false;
  Layout();
}

void RiskPercentWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void RiskPercentWidget::Layout() {
  if (width() < kSmallestWidth || page_.Grid().Cells().RowCount() == 0) return;
  const QSize onSize = on_->sizeHint();
  on_->setGeometry(kMargin, kMargin, onSize.width(), onSize.height());
  const int top = kMargin + onSize.height() + kMargin;
  const int bodyHeight = std::max(0, height() - top - kMargin);
  grid_->setGeometry(kMargin, top, kGridWidth, bodyHeight);
  GridCellModel& cells = page_.Grid().Cells();
  // Each layout starts again from 180 and 20, not from the widths the last expansion left.
  cells.SetColumnWidth(0, kTextColumnWidth);
  cells.SetColumnWidth(1, kPercentColumnWidth);
  cells.ExpandColumnsToFit(grid_->viewport()->width());
  for (int column = 0; column < cells.ColumnCount(); ++column) grid_->setColumnWidth(column, cells.GetColumnWidth(column));
  const int left = kMargin + kGridWidth + kMargin;
  const int labelHeight = notesLabel_->sizeHint().height();
  notesLabel_->setGeometry(left, top, notesLabel_->sizeHint().width(), labelHeight);
  notes_->setGeometry(left, top + labelHeight, std::max(0, width() - left - kMargin),
                      std::max(0, bodyHeight - labelHeight));
}

}  // namespace quel
