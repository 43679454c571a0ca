#include "app/recover_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quel {

CSmartOpenRecoverDlg::CSmartOpenRecoverDlg(PlanOpener& opener, std::vector<RecoveryEntry> entries, QWidget* parent)
    : QDialog(parent), opener_(opener), entries_(std::move(entries)) {
  setWindowTitle(QStringLiteral("Recover"));
  list_ = new QTreeWidget(this);
  list_->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("Original Path"), QStringLiteral("Backup Path")});
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->header()->resizeSection(0, 100);
  list_->header()->resizeSection(1, 300);
  for (const RecoveryEntry& entry : entries_) {
    list_->addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(entry.title),
                                                QString::fromStdString(entry.origPath),
                                                QString::fromStdString(entry.backupPath)}));
  }
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));

  auto* note = new QLabel(QStringLiteral("Quellarion did not shut down properly last time. To recover any of the "
                                         "plans displayed above, select that plan and choose 'Open'."),
                          this);
  note->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
  connect(buttons->button(QDialogButtonBox::Open), &QPushButton::clicked, this, [this] {
    if (RecoverSelected() && list_->topLevelItemCount() == 0) done(kRecovered);
  });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(kCancelled); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(note);
  layout->addWidget(buttons);
  resize(760, 320);
}

int CSmartOpenRecoverDlg::Run() {
  if (entries_.empty()) return kCancelled;
  return exec();
}

bool CSmartOpenRecoverDlg::RecoverSelected() {
  QTreeWidgetItem* item = list_->currentItem();
  if (item == nullptr) return false;
  const auto row = static_cast<std::size_t>(list_->indexOfTopLevelItem(item));
  if (row >= entries_.size() || RestoreBackup(opener_, entries_[row]) == nullptr) return false;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(row));
  delete item;
  return true;
}

}  // namespace quel
