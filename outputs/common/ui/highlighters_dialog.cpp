/*
 * Shows the editor's rows in a table and sends each change back to the editor. The table is only a
 * view: texts, colours, order and number of rows change in the editor first, then Fill rebuilds
 * the cells from it. A table row and its editor row share one index, which the handlers rely on.
 * While filling_ is set, item changes are the rebuild's own and not the user's. The rows go to the
 * window's collection through Apply when the dialog is accepted.
 */
#include "outputs/common/ui/highlighters_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "outputs/string_ids.h"
#include "platform/ui/colour_picker.h"
#include "platform/ui/qt_colour.h"

namespace quel {
namespace {

using Row = HighlighterEditRow;

QString ToQ(const std::string& text) { return QString::fromStdString(text); }

// Indexed by column number, in the same order as the header labels; a new column needs an entry in
// both.
constexpr int kWidths[Row::kColumnCount] = {50, 100, 80, 80, 90, 80, 50, 80, 100};

}  // namespace

HistHighlightersDialog::HistHighlightersDialog(CHighlighterCollection& window, int tab, QWidget* parent,
                                               ColourChooser chooser)
    : QDialog(parent), window_(window), editor_(window, tab), chooser_(std::move(chooser)) {
  setWindowTitle(ToQ(LoadResString(kStrHighlighters)));
  table_ = new QTableWidget(0, Row::kColumnCount, this);
  table_->setHorizontalHeaderLabels(
      {ToQ(LoadResString(kStrAnalyzerShow)), ToQ(LoadResString(kStrTypeHeading)), ToQ(LoadResString(kStrHighlighterValue1)),
       ToQ(LoadResString(kStrHighlighterPercentage1)), ToQ(LoadResString(kStrHighlighterValue2)),
       ToQ(LoadResString(kStrHighlighterPercentage2)), ToQ(LoadResString(kStrHighlighterColour)),
       ToQ(LoadResString(kStrHighlighterLineThickness)), ToQ(LoadResString(kStrDescriptionHeading))});
  for (int c = 0; c < Row::kColumnCount; ++c) table_->setColumnWidth(c, kWidths[c]);
  table_->verticalHeader()->hide();
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->installEventFilter(this);
  add_ = new QPushButton(QStringLiteral("Add"), this);
  delete_ = new QPushButton(QStringLiteral("Delete"), this);
  up_ = new QPushButton(QStringLiteral("^"), this);
  down_ = new QPushButton(QStringLiteral("v"), this);
  help_ = new QPushButton(QStringLiteral("Help..."), this);
  help_->hide();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* side = new QHBoxLayout;
  // Push buttons in a QDialog are auto-default, so Enter would press the one with the focus.
  // Turned off, Enter does not add, delete or move a row.
  for (QPushButton* b : {add_, delete_, help_, up_, down_}) {
    b->setAutoDefault(false);
    side->addWidget(b);
  }
  side->addStretch(1);
  side->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addLayout(side);
  resize(760, 320);

  connect(add_, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(up_, &QPushButton::clicked, this, [this] { OnUp(); });
  connect(down_, &QPushButton::clicked, this, [this] { OnDown(); });
  connect(help_, &QPushButton::clicked, this, [this] {
    if (showHelp_) showHelp_("dlgrv_formatHilite.html");
  });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(table_, &QTableWidget::currentCellChanged, this, [this] { EnableButtons(); });
  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (column == Row::kColour) ChooseColour(row);
  });
  connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Fill raises this signal too. Without the guard a rebuild would be taken for edits and start
    // further rebuilds from within itself.
    if (filling_) return;
    if (item->column() == Row::kShow) {
      // The tick goes straight into the row without a rebuild, as the table already shows it.
      editor_.Rows()[static_cast<std::size_t>(item->row())].shown = item->checkState() == Qt::Checked;
      return;
    }
    CellEdited(item->row(), item->column(), item->text().toStdString());
  });
  Fill();
  EnableButtons();
}

void HistHighlightersDialog::Fill() {
  filling_ = true;
  // The position is read before the row count changes, since removing rows can move the table's
  // current cell.
  const int current = table_->currentRow();
  const int currentColumn = table_->currentColumn();
  table_->setRowCount(static_cast<int>(editor_.Rows().size()));
  for (std::size_t r = 0; r < editor_.Rows().size(); ++r) {
    const Row& row = editor_.Rows()[r];
    const int tr = static_cast<int>(r);
    for (int c = 0; c < Row::kColumnCount; ++c) {
      // A cell that has become read-only must not keep the combo box of an earlier fill.
      table_->removeCellWidget(tr, c);
      auto* item = new QTableWidgetItem;
      const bool readOnly = editor_.IsReadOnly(r, c);
      if (c == Row::kShow) {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(row.shown ? Qt::Checked : Qt::Unchecked);
      } else if (c == Row::kColour) {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setBackground(ToQColor(row.colour));
      } else {
        item->setText(ToQ(row.cells[c]));
        item->setFlags(readOnly ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        item->setBackground(readOnly ? palette().window() : QBrush(Qt::white));
      }
      if (c == Row::kShow || c == Row::kPercent1 || c == Row::kPercent2 || c == Row::kThickness)
        item->setTextAlignment(Qt::AlignCenter);
      // The table takes ownership of the item and deletes the one it replaces.
      table_->setItem(tr, c, item);
      // Type and values are chosen from their lists.
      const bool listed = c == Row::kType || c == Row::kValue1 || c == Row::kValue2;
      if (!listed || readOnly) continue;
      auto* box = new QComboBox(table_);
      for (const std::string& choice :
           c == Row::kType ? CHighlightersEditor::TypeChoices() : CHighlightersEditor::ValueChoices())
        box->addItem(ToQ(choice));
      box->setCurrentText(ToQ(row.cells[c]));
      // The first item added became current, and setCurrentText ignores a text that is not in the
      // list. Without this an empty cell would show the first choice as if it were set.
      if (row.cells[c].empty()) box->setCurrentIndex(-1);
      // Only a choice made by the user sends textActivated, so setting the box from the program
      // does not count as an edit.
      connect(box, &QComboBox::textActivated, this, [this, tr, c](const QString& text) {
        // The list is made again; not from inside its own signal.
        QTimer::singleShot(0, this, [this, tr, c, text] { CellEdited(tr, c, text.toStdString()); });
      });
      table_->setCellWidget(tr, c, box);
    }
  }
  // An old index past the end, as after deleting the last row, is not restored. A column of -1,
  // meaning none, becomes 0.
  if (current >= 0 && current < table_->rowCount()) table_->setCurrentCell(current, std::max(0, currentColumn));
  filling_ = false;
}

// The refill shows what the editor made of the text, together with any other cell it changed,
// rather than the text as typed.
void HistHighlightersDialog::CellEdited(int row, int column, const std::string& text) {
  if (row < 0) return;
  editor_.SetCellText(static_cast<std::size_t>(row), column, text);
  Fill();
}

void HistHighlightersDialog::EnableButtons() {
  const int row = table_->currentRow();
  // Without a current row the editor is asked about the index one past the last row; casting -1
  // would give a huge number instead.
  const std::size_t r = row < 0 ? editor_.Rows().size() : static_cast<std::size_t>(row);
  up_->setEnabled(editor_.CanMoveUp(r));
  down_->setEnabled(editor_.CanMoveDown(r));
  delete_->setEnabled(editor_.CanDelete(r));
}

void HistHighlightersDialog::OnAdd() {
  table_->setFocus();
  const std::size_t row = editor_.AddRow();
  // The rebuild must come before the selection and the scrolling, because the new row has no cells
  // or items until then.
  Fill();
  table_->setCurrentCell(static_cast<int>(row), Row::kDescription);
  table_->scrollToItem(table_->item(static_cast<int>(row), Row::kDescription));
  EnableButtons();
}

void HistHighlightersDialog::OnDelete() {
  if (!editor_.DeleteRow(static_cast<std::size_t>(std::max(0, table_->currentRow())))) return;
  Fill();
  // Called directly because the table may send no signal: after deleting row 1 of 4 the current
  // cell can still be row 1, though another row now stands there.
  EnableButtons();
}

void HistHighlightersDialog::OnUp() {
  const int row = table_->currentRow();
  if (row < 0 || !editor_.MoveUp(static_cast<std::size_t>(row))) return;
  Fill();
  // Fill put the current cell back on the old index, so it is moved along with the row: a row
  // moved up from 3 stays current at 2. A successful move means that the row was not the first.
  table_->setCurrentCell(row - 1, std::max(0, table_->currentColumn()));
  EnableButtons();
}

void HistHighlightersDialog::OnDown() {
  const int row = table_->currentRow();
  if (row < 0 || !editor_.MoveDown(static_cast<std::size_t>(row))) return;
  Fill();
  table_->setCurrentCell(row + 1, std::max(0, table_->currentColumn()));
  EnableButtons();
}

void HistHighlightersDialog::ChooseColour(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= editor_.Rows().size()) return;
  // The chooser works on a copy, so a cancelled choice leaves the row's colour as it was.
  ColourRef colour = editor_.Rows()[static_cast<std::size_t>(row)].colour;
  const bool chosen = chooser_ ? chooser_(this, colour) : PickColourForControl(this, table_, colour);
  if (!chosen) return;
  editor_.Rows()[static_cast<std::size_t>(row)].colour = colour;
  Fill();
}

// Sees the keys that reach the table itself. While a cell's text is being edited, the line edit
// gets them, and Delete removes a character as usual.
bool HistHighlightersDialog::eventFilter(QObject* watched, QEvent* event) {
  // Delete on a text cell empties it.
  if (watched == table_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && table_->currentRow() >= 0) {
    const int row = table_->currentRow();
    const int column = table_->currentColumn();
    if (column != Row::kShow && column != Row::kColour && !editor_.IsReadOnly(static_cast<std::size_t>(row), column)) {
      CellEdited(row, column, "__DELETE__");
      // Reports the key as handled, so the table does not process it as well. On a tick, colour or
      // read-only cell it takes the normal path below.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void HistHighlightersDialog::accept() {
  // Cancel goes to reject and never gets here, so the editor's rows are then dropped with the
  // dialog.
  editor_.Apply(window_);
  QDialog::accept();
}

// The Help button is visible only while there is a callback; passing an empty function hides it
// again.
void HistHighlightersDialog::SetHelp(std::function<void(const std::string& topic)> show) {
  showHelp_ = std::move(show);
  help_->setVisible(static_cast<bool>(showHelp_));
}

}  // namespace quel
