/*
 * Fills a three-column list from the recovery entries and restores the one whose row is selected.
 * Rows are added in entry order and a restored entry leaves list and vector together, so a row
 * number is also the index into entries_. Anything that sorts or filters the list would break this
 * link.
 */
#include "app/recover_dialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/string_ids.h"
#include "core/resource_strings.h"

namespace quel {

namespace {
QString Text(unsigned int id) { return QString::fromStdString(LoadResString(id)); }
}  // namespace

CSmartOpenRecover::CSmartOpenRecover(PlanOpener& opener, std::vector<RecoveryEntry> entries, QWidget* parent)
    : QWidget(parent), opener_(opener), entries_(std::move(entries)) {
  list_ = new QTreeWidget(this);
  list_->setHeaderLabels({Text(kStrRecoverTitleColumn), Text(kStrRecoverOriginalColumn), Text(kStrRecoverBackupColumn)});
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->header()->setSectionsClickable(false);
  list_->header()->resizeSection(0, 100);
  list_->header()->resizeSection(1, 300);
  for (const RecoveryEntry& entry : entries_) {
    list_->addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(entry.title),
                                                QString::fromStdString(entry.origPath),
                                                QString::fromStdString(entry.backupPath)}));
  }
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
  auto* note = new QLabel(Text(kStrRecoverNote), this);
  note->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(note);
}

bool CSmartOpenRecover::RecoverSelected() {
  QTreeWidgetItem* item = list_->currentItem();
  if (item == nullptr) return false;
  const auto row = static_cast<std::size_t>(list_->indexOfTopLevelItem(item));
  // A row of -1 (item not found) becomes a huge std::size_t, which the range check rejects before
  // the vector is indexed.
  if (row >= entries_.size() || RestoreBackup(opener_, entries_[row]) == nullptr) return false;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(row));
  // Deleting the item also takes it out of the tree: after row 1 of three goes, the old row 2 is
  // row 1 in both places.
  delete item;
  // With no current item left the next call would return false at once, so the first row steps in.
  if (list_->topLevelItemCount() > 0 && list_->currentItem() == nullptr)
    list_->setCurrentItem(list_->topLevelItem(0));
  return true;
}

}  // namespace quel
