/*
 * Keeps two lists of custom fields and moves entries between them, with each item carrying its
 * index in labels_ as user data. Moves to the right append, so that list records the order of
 * choosing; moves to the left end in a rebuild that restores the order of labels_. Both directions
 * share MoveSelectedEntries(), which acts on the current selection, so code that moves a
 * particular entry has to set the selection first.
 */
#include "exchange/ui/msp_user_fields_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/resource_strings.h"
#include "exchange/string_ids.h"

namespace quel {
namespace {

// Where in the first order an entry stands.
int MspFirstOrderIndex(const QListWidgetItem& item) { return item.data(Qt::UserRole).toInt(); }

QListWidget* MakeMspFieldList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Sorting would destroy the order of choosing on the right and the first order on the left.
  list->setSortingEnabled(false);
  return list;
}

}  // namespace

MspUserFieldsPage::MspUserFieldsPage(const std::vector<std::string>& labels, const std::vector<int>& chosen,
                                     QWidget* parent)
    : QWidget(parent), labels_(labels) {
  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(QString::fromStdString(LoadResString(kStrMspUserFieldsNote)), this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* grid = new QGridLayout;
  available_ = MakeMspFieldList(this);
  selected_ = MakeMspFieldList(this);
  auto* buttonColumn = new QVBoxLayout;
  buttonColumn->addStretch(1);
  for (const char* text : {">", "<", ">>", "<<"}) {
    auto* button = new QPushButton(QString::fromLatin1(text), this);
    // Push buttons in a dialog are auto-default otherwise, and Enter could then move entries
    // instead of confirming the dialog.
    button->setAutoDefault(false);
    buttonColumn->addWidget(button);
    buttons_.push_back(button);
  }
  buttonColumn->addStretch(1);
  grid->addWidget(available_, 0, 0);
  grid->addLayout(buttonColumn, 0, 1);
  grid->addWidget(selected_, 0, 2);
  layout->addLayout(grid, 1);

  connect(buttons_[0], &QPushButton::clicked, this, [this] { MoveToSelected(); });
  connect(buttons_[1], &QPushButton::clicked, this, [this] { MoveToAvailable(); });
  connect(buttons_[2], &QPushButton::clicked, this, [this] { MoveAllToSelected(); });
  connect(buttons_[3], &QPushButton::clicked, this, [this] { MoveAllToAvailable(); });
  connect(available_, &QListWidget::itemDoubleClicked, this, [this] { MoveToSelected(); });
  connect(selected_, &QListWidget::itemDoubleClicked, this, [this] { MoveToAvailable(); });

  RebuildAvailable();
  // Moved one by one to keep the order of `chosen`. An index that is unknown, repeated or has an
  // empty label finds no entry on the left and is passed over.
  for (int index : chosen) SelectAndMove(index);
  available_->clearSelection();
  if (available_->count() > 0) available_->item(0)->setSelected(true);
}

std::vector<int> MspUserFieldsPage::Chosen() const {
  std::vector<int> chosen;
  for (int row = 0; row < selected_->count(); ++row) chosen.push_back(MspFirstOrderIndex(*selected_->item(row)));
  return chosen;
}

void MspUserFieldsPage::MoveSelectedEntries(QListWidget& from, QListWidget& to) {
  std::vector<int> rows;
  for (const QListWidgetItem* item : from.selectedItems()) rows.push_back(from.row(item));
  // selectedItems() promises no row order, and the shift by `moved` is right only for ascending
  // rows. For rows 1, 3 and 4 the entries are taken at 1, 2 and 2.
  std::sort(rows.begin(), rows.end());
  from.clearSelection();
  int moved = 0;
  for (int original : rows) {
    // Each entry taken out moves the later ones up by one.
    to.addItem(from.takeItem(original - moved++));
    to.item(to.count() - 1)->setSelected(false);
  }
  // The entry that now stands where the last one was taken out keeps the place.
  if (!rows.empty()) {
    // With rows 1, 3 and 4 moved, the place is 4 - 3 + 1 = 2, where the former row 5 now stands.
    // If the last row was taken, nothing is selected.
    const int place = rows.back() - moved + 1;
    if (place < from.count()) from.setCurrentRow(place, QItemSelectionModel::ClearAndSelect);
  }
}

void MspUserFieldsPage::MoveToSelected() { MoveSelectedEntries(*available_, *selected_); }

void MspUserFieldsPage::MoveToAvailable() {
  MoveSelectedEntries(*selected_, *available_);
  // The move put the entries at the end of the left list; the rebuild brings them back to their
  // first order.
  RebuildAvailable();
}

void MspUserFieldsPage::RebuildAvailable() {
  const QListWidgetItem* current = available_->currentItem();
  // Text and indices are copied before the lists are cleared, because clear() deletes the items
  // that they come from.
  const QString remembered = current != nullptr && current->isSelected() ? current->text() : QString();
  const std::vector<int> chosen = Chosen();
  available_->clear();
  selected_->clear();
  for (std::size_t index = 0; index < labels_.size(); ++index) {
    // A skipped label still uses up its index: "A", "" and "B" give items with the indices 0 and
    // 2.
    if (labels_[index].empty()) continue;
    auto* item = new QListWidgetItem(QString::fromStdString(labels_[index]));
    item->setData(Qt::UserRole, static_cast<int>(index));
    available_->addItem(item);
  }
  for (int index : chosen) SelectAndMove(index);
  // Each move above may have selected the neighbour of the moved entry; that is undone before the
  // remembered entry is looked up.
  available_->clearSelection();
  if (remembered.isEmpty()) return;
  const QList<QListWidgetItem*> found = available_->findItems(remembered, Qt::MatchExactly);
  if (!found.isEmpty()) available_->setCurrentItem(found.front(), QItemSelectionModel::ClearAndSelect);
}

void MspUserFieldsPage::MoveAllToSelected() {
  available_->selectAll();
  MoveToSelected();
  available_->clear();
}

void MspUserFieldsPage::MoveAllToAvailable() {
  selected_->selectAll();
  MoveToAvailable();
  selected_->clear();
  // The rebuild may have restored a selection on the left, which is dropped here.
  available_->clearSelection();
}

void MspUserFieldsPage::SelectAndMove(int index) {
  // MoveToSelected() moves whatever is selected, so leftovers from an earlier move must go first.
  // The entry is then found by its stored index, since row numbers shift as entries leave.
  available_->clearSelection();
  for (int row = 0; row < available_->count(); ++row) {
    if (MspFirstOrderIndex(*available_->item(row)) != index) continue;
    available_->item(row)->setSelected(true);
    MoveToSelected();
    return;
  }
}

}  // namespace quel
