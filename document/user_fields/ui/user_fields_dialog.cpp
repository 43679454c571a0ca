/*
 * Lays out the two grids and their buttons, passes user actions to the CUserFieldsTable it owns,
 * and redraws from that table's cells. The constructor builds and connects the controls; exec
 * fills the cells, restores the saved layout and starts the modal loop. Field focus and field
 * edits refresh the code grid, because its rows depend on the focused field. Accepting writes the
 * working set to the plan and the layout to the profile, while rejecting does neither. Resizing
 * moves the controls by differences from where they stand.
 */
#include "document/user_fields/ui/user_fields_dialog.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "platform/ui/widgets/grid_widget.h"
#include "platform/ui/widgets/window_settings.h"

namespace quel {

namespace {

constexpr const char* kFieldWidthsName = "TaskUserfields";
constexpr const char* kCodeWidthsName = "TaskUserfieldsCodeList";
constexpr const char* kWindowName = "UserFieldsDlg";
constexpr int kFirstColumnWidth = 100;

// The first place of every control; a resize moves them on from there.
constexpr QRect kFrame{8, 8, 484, 412};
constexpr QRect kFieldGrid{16, 28, 420, 200};
constexpr QRect kCodeGrid{16, 236, 420, 176};
// The button column starts 8 pixels right of the grids: 16 + 420 + 8 = 444.
constexpr int kButtonX = 444;
constexpr QSize kButton{40, 30};
constexpr int kFieldButtonsY = 28;
constexpr int kCodeButtonsY = 236;
// Buttons 30 high leave a gap of 4, so the field buttons stand at y 28, 62 and 96 and the code
// buttons at 236, 270 and 304.
constexpr int kButtonStep = 34;
constexpr QRect kOk{330, 430, 75, 28};
constexpr QRect kCancel{413, 430, 75, 28};
constexpr QSize kStartSize{500, 466};

QPushButton* IconButton(QWidget* parent, int id, QStyle::StandardPixmap icon, const char* tip, int y) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::number(id));
  button->setIcon(parent->style()->standardIcon(icon));
  button->setToolTip(QString::fromLatin1(tip));
  // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter on a
  // focused icon button would press it instead of OK.
  button->setAutoDefault(false);
  button->setGeometry(QRect(QPoint(kButtonX, y), kButton));
  return button;
}

// Moves the widget by dx, dy and then grows it from its new top left corner; the changes add to
// its present geometry, so no shift may be applied twice.
void Shift(QWidget& widget, int dx, int dy, int grow_dx, int grow_dy) {
  QRect place = widget.geometry();
  place.translate(dx, dy);
  place.setWidth(place.width() + grow_dx);
  place.setHeight(place.height() + grow_dy);
  widget.setGeometry(place);
}

}  // namespace

CUserFieldsDlg::CUserFieldsDlg(CBrenmoDoc& document, QWidget* parent)
    : QDialog(parent), document_(document), table_(document) {
  setWindowTitle(QStringLiteral("Task User Fields"));
  setSizeGripEnabled(true);
  frame_ = new QGroupBox(this);
  frame_->setObjectName(QStringLiteral("532"));
  frame_->setGeometry(kFrame);

  fieldGrid_ = new GridWidget(table_.FieldCells(), this);
  fieldGrid_->setObjectName(QStringLiteral("1976"));
  fieldGrid_->setGeometry(kFieldGrid);
  // The hook reads codeGrid_ when it runs, not when it is set, so the code grid made just below
  // must exist before the field focus first moves.
  fieldGrid_->SetFocusCellHook([this](int row, int column) {
    table_.OnFieldFocus(row, column);
    codeGrid_->ItemModel().Refresh();
  });
  codeGrid_ = new GridWidget(table_.CodeCells(), this);
  codeGrid_->setObjectName(QStringLiteral("1977"));
  codeGrid_->setGeometry(kCodeGrid);
  for (GridWidget* grid : {fieldGrid_, codeGrid_}) {
    grid->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
    grid->horizontalHeader()->setStretchLastSection(true);
    // The cells hold their own heading row.
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
  }
  // A field edit may change the code list (a new type, a deleted field).
  table_.FieldCells().SetEndEditHook([this](int, int) { codeGrid_->ItemModel().Refresh(); });

  deleteField_ = IconButton(this, 121, QStyle::SP_TrashIcon, "Delete", kFieldButtonsY);
  fieldUp_ = IconButton(this, 3, QStyle::SP_ArrowUp, "Move Up", kFieldButtonsY + kButtonStep);
  fieldDown_ = IconButton(this, 4, QStyle::SP_ArrowDown, "Move Down", kFieldButtonsY + 2 * kButtonStep);
  deleteCode_ = IconButton(this, 122, QStyle::SP_TrashIcon, "Delete", kCodeButtonsY);
  codeUp_ = IconButton(this, 5, QStyle::SP_ArrowUp, "Move Up", kCodeButtonsY + kButtonStep);
  codeDown_ = IconButton(this, 6, QStyle::SP_ArrowDown, "Move Down", kCodeButtonsY + 2 * kButtonStep);
  // Each row button hands a member function of the table to RunButton, so all six share one way of
  // redrawing.
  connect(deleteField_, &QPushButton::clicked, this, [this] { RunButton(&CUserFieldsTable::DeleteField); });
  connect(fieldUp_, &QPushButton::clicked, this, [this] { RunButton(&CUserFieldsTable::MoveFieldUp); });
  connect(fieldDown_, &QPushButton::clicked, this, [this] { RunButton(&CUserFieldsTable::MoveFieldDown); });
  connect(deleteCode_, &QPushButton::clicked, this, [this] { RunButton(&CUserFieldsTable::DeleteCode); });
  connect(codeUp_, &QPushButton::clicked, this, [this] { RunButton(&CUserFieldsTable::MoveCodeUp); });
  connect(codeDown_, &QPushButton::clicked, this, [this] { RunButton(&CUserFieldsTable::MoveCodeDown); });

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setGeometry(kOk);
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setGeometry(kCancel);
  cancel_->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, &CUserFieldsDlg::accept);
  connect(cancel_, &QPushButton::clicked, this, &CUserFieldsDlg::reject);
  // A resize event shifts every control through its pointer, so all of them have to exist before
  // the dialog handles one.
  resize(kStartSize);
}

void CUserFieldsDlg::ShowTables() {
  for (GridWidget* grid : {fieldGrid_, codeGrid_}) {
    // The focus is copied before the refresh, so the grid returns to the cell the table chose, for
    // instance the new row of a moved field.
    const GridCellPos focus = grid->ItemModel().Cells().FocusCell();
    grid->ItemModel().Refresh();
    if (focus.IsValid()) grid->setCurrentIndex(grid->ItemModel().index(focus.row, focus.column));
  }
}

void CUserFieldsDlg::RunButton(bool (CUserFieldsTable::*button)()) {
  // A false result means that nothing changed, such as moving the first field up, and the grids
  // stay as they are.
  if ((table_.*button)()) ShowTables();
}

int CUserFieldsDlg::exec() {
  // The cells must be filled before the refreshes below, and the columns must exist before widths
  // are set on them.
  table_.Open();
  fieldGrid_->ItemModel().Refresh();
  codeGrid_->ItemModel().Refresh();
  // The default width goes in before the profile is read, so that a saved width can replace it.
  fieldGrid_->setColumnWidth(CUserFieldsTable::kName, kFirstColumnWidth);
  if (const Profile* profile = document_.Context().GetProfile()) {
    RestoreGridColumnWidths(*fieldGrid_->horizontalHeader(), *profile, kFieldWidthsName);
    RestoreGridColumnWidths(*codeGrid_->horizontalHeader(), *profile, kCodeWidthsName);
    RestoreWindowPosition(*this, *profile, kWindowName, false);
  }
  fieldGrid_->setFocus();
  // Row 0 is the heading. Row 1 exists even in a plan without user fields, where it is the empty
  // row for a new one.
  fieldGrid_->setCurrentIndex(fieldGrid_->ItemModel().index(1, CUserFieldsTable::kName));
  return QDialog::exec();
}

void CUserFieldsDlg::accept() {
  // The plan is updated whether or not there is a profile; only the layout depends on one.
  table_.OnOK();
  if (Profile* profile = document_.Context().GetProfile()) {
    SaveGridColumnWidths(*fieldGrid_->horizontalHeader(), *profile, kFieldWidthsName);
    SaveGridColumnWidths(*codeGrid_->horizontalHeader(), *profile, kCodeWidthsName);
    SaveWindowPosition(*this, *profile, kWindowName);
  }
  QDialog::accept();
}

void CUserFieldsDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const ResizeShift shift =
      FollowResize(followed_, event->size().width(), event->size().height(), kUserFieldsLeastSize, kUserFieldsLeastSize);
  const int dx = shift.dx;
  const int dy = shift.dy;
  // Nothing to follow, so the geometry stays untouched.
  if (dx == 0 && dy == 0) return;
  // Across: the buttons move right, the grids and the frame widen. Down: OK,
  // Cancel, the code buttons and the code grid move down, the field grid and
  // the frame grow.
  for (QPushButton* button : {ok_, cancel_, deleteCode_, codeUp_, codeDown_}) Shift(*button, dx, dy, 0, 0);
  for (QPushButton* button : {deleteField_, fieldUp_, fieldDown_}) Shift(*button, dx, 0, 0, 0);
  // With dx 40 and dy 10 the code grid goes from y 236 to 246 and from 420 to 460 wide, keeping
  // its height of 176. The field grid grows from 200 to 210 high, so the gap of 8 between the two
  // stays.
  Shift(*codeGrid_, 0, dy, dx, 0);
  Shift(*fieldGrid_, 0, 0, dx, dy);
  Shift(*frame_, 0, 0, dx, dy);
}

}  // namespace quel
