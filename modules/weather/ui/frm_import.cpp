/*
 * Builds a modal dialog that lists the workbook sheets held by an ImportSheetChoice and hands the
 * picked row back to it. OK and a double click both end in AcceptSelected, and Cancel tells the
 * choice before the dialog closes. The caller reads the outcome from the choice, since
 * ShowImportSheetDialog returns nothing.
 */
#include "modules/weather/ui/frm_import.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quel::weather {

frmImport::frmImport(ImportSheetChoice& choice, QWidget* parent) : QDialog(parent), choice_(choice) {
  setObjectName(QStringLiteral("frmImport"));
  setWindowTitle(QStringLiteral("Import Calendars From Excel"));
  auto* layout = new QVBoxLayout(this);
  lstCals_ = new QTreeWidget(this);
  lstCals_->setObjectName(QStringLiteral("lstCals"));
  lstCals_->setRootIsDecorated(false);
  lstCals_->setHeaderLabels({QStringLiteral("Calendar"), QStringLiteral("Type")});
  for (const ImportSheetChoice::Entry& entry : choice_.Entries())
    new QTreeWidgetItem(lstCals_, {QString::fromStdString(entry.name), QString::fromStdString(entry.kind)});
  layout->addWidget(lstCals_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &frmImport::AcceptSelected);
  connect(lstCals_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    // AcceptSelected reads the current item, so the double-clicked row is made current first.
    lstCals_->setCurrentItem(item);
    AcceptSelected();
  });
  connect(cancel, &QPushButton::clicked, this, [this] {
    choice_.Cancel();
    reject();
  });
}

// Rows were added in the order of Entries(), so the row number is the entry's index. With no
// current row nothing happens, and when Accept returns false the dialog stays open for another
// pick.
void frmImport::AcceptSelected() {
  QTreeWidgetItem* item = lstCals_->currentItem();
  if (item == nullptr) return;
  if (choice_.Accept(lstCals_->indexOfTopLevelItem(item))) accept();
}

void ShowImportSheetDialog(ImportSheetChoice& choice, QWidget* parent) {
  frmImport dialog(choice, parent);
  dialog.exec();
}

}  // namespace quel::weather
