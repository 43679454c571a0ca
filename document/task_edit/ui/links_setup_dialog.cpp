/*
 * Lets the user move columns between an available and a selected list and put the selected ones in
 * order. The moves act on setup_, and the list widgets are only a picture of it: after each change
 * they are refilled and the selection is set again by row. The caller's vector is touched only in
 * accept, through Apply, so Cancel needs no undo. Row numbers in the widgets serve as indexes into
 * setup_, so the two must stay in step.
 */
#include "document/task_edit/ui/links_setup_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "platform/outside_program.h"

namespace quel {

namespace {

QListWidget* MakeColumnList(const QString& id, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(id);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  return list;
}

// Inside a dialog a focused push button becomes the default one unless autoDefault is off; this
// way Enter keeps meaning OK.
QPushButton* MakeColumnButton(const char* text, const char* id, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromLatin1(id));
  button->setAutoDefault(false);
  return button;
}

// An item made with the list as parent adds itself at the end and belongs to the list, so clear()
// deletes the old ones. The order of items must be kept, as rows are passed to setup_ as indexes.
void FillColumnList(QListWidget& list, const std::vector<LinkColumnItem>& items) {
  list.clear();
  for (const LinkColumnItem& item : items) {
    auto* entry = new QListWidgetItem(QString::fromStdString(item.name), &list);
    entry->setData(Qt::UserRole, item.fieldId);
  }
}

// Walking the list by row gives the indexes in ascending order, whatever order the user clicked
// them in.
std::vector<int> SelectedRows(const QListWidget& list) {
  std::vector<int> rows;
  for (int row = 0; row < list.count(); ++row)
    if (list.item(row)->isSelected()) rows.push_back(row);
  return rows;
}

}  // namespace

// Keeps a reference to the caller's vector, which must outlive the dialog; setup_ starts from its
// present columns.
CLinksSetupDlg::CLinksSetupDlg(CBrenmoDoc& plan, std::vector<CFieldName>& columns, QWidget* parent)
    : QDialog(parent), plan_(plan), columns_(columns), setup_(plan.GetTaskFields(), columns) {
  setWindowTitle(QStringLiteral("Links Column Setup"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  auto* availableGroup = new QGroupBox(QStringLiteral("Available Columns"), this);
  auto* selectedGroup = new QGroupBox(QStringLiteral("Selected Columns"), this);
  available_ = MakeColumnList(QStringLiteral("127"), availableGroup);
  selected_ = MakeColumnList(QStringLiteral("142"), selectedGroup);
  (new QVBoxLayout(availableGroup))->addWidget(available_);
  (new QVBoxLayout(selectedGroup))->addWidget(selected_);
  auto* middle = new QVBoxLayout;
  add_ = MakeColumnButton(">>", "361", this);
  remove_ = MakeColumnButton("<<", "431", this);
  middle->addStretch(1);
  middle->addWidget(add_);
  middle->addWidget(remove_);
  middle->addStretch(1);
  auto* side = new QVBoxLayout;
  up_ = MakeColumnButton("&Up", "755", this);
  down_ = MakeColumnButton("&Down", "280", this);
  side->addStretch(1);
  side->addWidget(up_);
  side->addWidget(down_);
  side->addStretch(1);
  grid->addWidget(availableGroup, 0, 0);
  grid->addLayout(middle, 0, 1);
  grid->addWidget(selectedGroup, 0, 2);
  grid->addLayout(side, 0, 3);
  layout->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  help->setObjectName(QStringLiteral("57670"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CLinksSetupDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CLinksSetupDlg::reject);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(plan_.Context(), "c04_popUpLinkDlg.html"); });
  connect(add_, &QPushButton::clicked, this, [this] { MoveItems(true); });
  connect(remove_, &QPushButton::clicked, this, [this] { MoveItems(false); });
  connect(up_, &QPushButton::clicked, this, [this] { Shift(true); });
  connect(down_, &QPushButton::clicked, this, [this] { Shift(false); });
  ShowLists();
}

// Refilling drops the selection in both lists, so callers that want one must call Select
// afterwards.
void CLinksSetupDlg::ShowLists() {
  FillColumnList(*available_, setup_.Available());
  FillColumnList(*selected_, setup_.Selected());
}

// Rows outside the list give a null item and are skipped.
void CLinksSetupDlg::Select(QListWidget& list, const std::vector<int>& rows, int current) {
  list.clearSelection();
  for (const int row : rows)
    if (QListWidgetItem* item = list.item(row)) item->setSelected(true);
  // NoUpdate moves only the current row; the default would replace the selection just made with
  // this single item.
  if (QListWidgetItem* item = list.item(current)) list.setCurrentItem(item, QItemSelectionModel::NoUpdate);
}

void CLinksSetupDlg::MoveItems(bool toSelected) {
  QListWidget& source = toSelected ? *available_ : *selected_;
  QListWidget& destination = toSelected ? *selected_ : *available_;
  const LinksSetup::Moved moved =
      toSelected ? setup_.MoveToSelected(SelectedRows(source)) : setup_.MoveToAvailable(SelectedRows(source));
  // Nothing was moved, for instance with no row selected, so the lists and their selection stay
  // untouched.
  if (moved.destinationRows.empty()) return;
  ShowLists();
  Select(destination, moved.destinationRows, moved.destinationRows.front());
  // Moved items end up selected in the destination, and the row named by the setup is selected in
  // the source, so the button can be pressed again at once. A negative sourceRow means there is
  // none.
  if (moved.sourceRow >= 0) Select(source, {moved.sourceRow}, moved.sourceRow);
}

void CLinksSetupDlg::Shift(bool up) {
  const std::vector<int> rows = SelectedRows(*selected_);
  // Reordering works on exactly one row; with none or several selected, the buttons do nothing.
  if (rows.size() != 1) return;
  const int row = rows.front();
  // A refused move, as at the end of the list, leaves everything as it is.
  if (!(up ? setup_.MoveUp(row) : setup_.MoveDown(row))) return;
  FillColumnList(*selected_, setup_.Selected());
  // The selection follows the column: row 2 moved up is now row 1, moved down it is row 3, so
  // repeated clicks carry it further.
  const int now = up ? row - 1 : row + 1;
  Select(*selected_, {now}, now);
}

void CLinksSetupDlg::accept() {
  // If Apply refuses, the user gets a warning and the early return skips QDialog::accept, so the
  // dialog stays open with the lists as they were.
  if (!setup_.Apply(columns_, plan_.Context().GetProfile())) {
    PromptRequest request;
    request.text = LoadResString(kStrAtLeastOneColumn);
    request.icon = PromptIcon::Warning;
    plan_.Context().Prompt().Ask(request);
    return;
  }
  QDialog::accept();
}

}  // namespace quel
