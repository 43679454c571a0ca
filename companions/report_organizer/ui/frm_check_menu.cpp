/*
 * Keeps a check list on screen in step with a ReportList: the organizer fills the model on
 * opening, ShowModel draws a row per item, and TakeMarks copies the row marks back. A click on a
 * row changes the widget alone, so the marks must be taken before the model is used. When the
 * dialog ends, the organizer gets the model back.
 */
#include "companions/report_organizer/ui/frm_check_menu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "companions/report_organizer/report_organizer.h"

namespace quel {

frmCheckMenu::frmCheckMenu(ReportOrganizer& organizer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      organizer_(organizer) {
  setObjectName(QStringLiteral("frmCheckMenu"));
  setWindowTitle(QStringLiteral("Add reports to menu"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Select reports you wish to add to report menu"), this));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lvCheckMenu"));
  list_->setMinimumSize(320, 220);
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  auto* all = new QPushButton(QStringLiteral("Select all"), this);
  all->setObjectName(QStringLiteral("cmdSelectAll"));
  auto* none = new QPushButton(QStringLiteral("De-select all"), this);
  none->setObjectName(QStringLiteral("cmdDeselectAll"));
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  buttons->addWidget(all);
  buttons->addWidget(none);
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(all, &QPushButton::clicked, this, [this] {
    TakeMarks();
    model_.CheckAll(true);
    ShowModel();
  });
  connect(none, &QPushButton::clicked, this, [this] {
    TakeMarks();
    model_.CheckAll(false);
    ShowModel();
  });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Fills the model; it has to come before ShowModel, which draws what the model holds at that
  // moment.
  organizer_.OpenChooser(model_);
  ShowModel();
}

void frmCheckMenu::ShowModel() {
  list_->clear();
  for (const ReportListItem& item : model_.Items()) {
    auto* row = new QListWidgetItem(QString::fromStdString(item.text), list_);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
  }
}

// Row i stands for item i, because ShowModel adds the rows in model order and the list is not
// sorted. With unequal counts the loop stops at the shorter side.
void frmCheckMenu::TakeMarks() {
  auto& items = model_.Items();
  for (int i = 0; i < list_->count() && i < static_cast<int>(items.size()); ++i)
    items[static_cast<std::size_t>(i)].checked = list_->item(i)->checkState() == Qt::Checked;
}

void frmCheckMenu::done(int result) {
  // Closed by "Close" or by the window frame alike: the menu follows the marks.
  TakeMarks();
  // Works from the model, not from the widget, so TakeMarks has to run first.
  organizer_.CloseChooser(model_);
  QDialog::done(result);
}

}  // namespace quel
