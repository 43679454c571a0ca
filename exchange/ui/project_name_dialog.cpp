/*
 * Offers project names in a single-selection list and passes the choice to a ProjectChoiceList,
 * which supplies the lines shown and decides whether the dialog may close. Row changes reach it as
 * they happen; accept() withdraws the row if nothing is selected and then asks for confirmation,
 * and a double click takes the same route.
 */
#include "exchange/ui/project_name_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {

CMDBProjName::CMDBProjName(const std::vector<std::string>& names, QWidget* parent)
    : QDialog(parent), choice_(names) {
  setWindowTitle(QStringLiteral("Select Project"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      QStringLiteral("This file contains more than one project.\n\nPlease select a project title from the list."), this));
  projects_ = new QListWidget(this);
  projects_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const ProjectChoiceList::Line& line : choice_.GetLines()) projects_->addItem(QString::fromStdString(line.name));
  // Set before the connection below, so the starting row is not reported back to choice_.
  projects_->setCurrentRow(choice_.GetSelectedLine());
  layout->addWidget(projects_);
  AddOkCancelButtons(*this, *layout);
  connect(projects_, &QListWidget::currentRowChanged, this, [this](int row) { choice_.Select(row); });
  connect(projects_, &QListWidget::itemDoubleClicked, this, &CMDBProjName::OnDoubleClicked);
}

void CMDBProjName::accept() {
  // Without a selected line nothing happens.
  if (projects_->selectedItems().isEmpty()) choice_.Select(-1);
  // A refused confirmation leaves the dialog open.
  if (choice_.Confirm()) QDialog::accept();
}

void CMDBProjName::OnDoubleClicked(QListWidgetItem* item) {
  if (item != nullptr) accept();
}

}  // namespace quel
