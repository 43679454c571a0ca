#include "exchange/enterprise/dialogs/ui/project_list_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "exchange/enterprise/dialogs/project_selection.h"
#include "exchange/enterprise/dialogs/ui/selection_tree_widget.h"

namespace quel::enterprise {

CVantryv4JProjectListDlg::CVantryv4JProjectListDlg(ProjectSelectionModel& model, QWidget* parent)
    : QDialog(parent),
      model_(model),
      epsOption_(new QRadioButton(QStringLiteral("EPS"), this)),
      portfolioOption_(new QRadioButton(QStringLiteral("Portfolio"), this)),
      epsTree_(new SelectionTreeWidget(model.EpsTree(), this)),
      portfolioTree_(new SelectionTreeWidget(model.PortfolioTree(), this)),
      selected_(new QListWidget(this)),
      lastTime_(new QCheckBox(QStringLiteral("Add projects selected last time"), this)) {
  setWindowTitle(QStringLiteral("Select the Varendel Projects to import"));
  auto* options = new QHBoxLayout;
  options->addWidget(epsOption_);
  options->addWidget(portfolioOption_);
  options->addStretch(1);
  auto* selectedGroup = new QGroupBox(QStringLiteral("Selected Projects"), this);
  auto* selectedLayout = new QVBoxLayout(selectedGroup);
  selected_->setSortingEnabled(true);
  selectedLayout->addWidget(selected_);
  selectedLayout->addWidget(lastTime_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CVantryv4JProjectListDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CVantryv4JProjectListDlg::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(options);
  layout->addWidget(epsTree_, 3);
  layout->addWidget(portfolioTree_, 3);
  layout->addWidget(selectedGroup, 1);
  layout->addWidget(buttons);
  resize(640, 620);

  epsTree_->Rebuild();
  portfolioTree_->Rebuild();
  lastTime_->setEnabled(model_.LastSelectionAvailable());
  lastTime_->setChecked(model_.AddLastSelection());
  (model_.Mode() == ProjectTreeMode::Eps ? epsOption_ : portfolioOption_)->setChecked(true);
  ShowTreeForMode();

  for (SelectionTreeWidget* tree : {epsTree_, portfolioTree_})
    connect(tree, &SelectionTreeWidget::Clicked, this, &CVantryv4JProjectListDlg::RefreshSelectedList,
            Qt::QueuedConnection);
  connect(epsTree_, &SelectionTreeWidget::ModelItemExpanded, this, [this](int item) {
    model_.OnItemExpanded(item);
    epsTree_->Rebuild(item);
    epsTree_->RefreshIcons();
    ShowMessages();
  });
  connect(portfolioTree_, &SelectionTreeWidget::ModelItemExpanded, this, [this](int item) {
    model_.OnItemExpanded(item);
    portfolioTree_->RefreshIcons();
  });
  connect(epsOption_, &QRadioButton::clicked, this, [this] {
    model_.SetMode(ProjectTreeMode::Eps);
    ShowTreeForMode();
  });
  connect(portfolioOption_, &QRadioButton::clicked, this, [this] {
    model_.SetMode(ProjectTreeMode::Portfolio);
    ShowTreeForMode();
  });
  connect(lastTime_, &QCheckBox::clicked, this, [this](bool checked) {
    model_.ApplyLastSelection(checked);
    epsTree_->RefreshIcons();
    portfolioTree_->RefreshIcons();
    RefreshSelectedList();
  });
  // Failures of the start are shown once the dialog is up.
  QTimer::singleShot(0, this, &CVantryv4JProjectListDlg::ShowMessages);
}

void CVantryv4JProjectListDlg::ShowTreeForMode() {
  const bool eps = model_.Mode() == ProjectTreeMode::Eps;
  epsTree_->setVisible(eps);
  portfolioTree_->setVisible(!eps);
  RefreshSelectedList();
}

void CVantryv4JProjectListDlg::RefreshSelectedList() {
  selected_->clear();
  for (const std::string& label : model_.SelectedLabels()) selected_->addItem(QString::fromStdString(label));
}

void CVantryv4JProjectListDlg::ShowMessages() {
  for (const std::string& message : model_.TakeMessages())
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(message));
}

void CVantryv4JProjectListDlg::accept() {
  if (const std::optional<std::string> problem = model_.Confirm()) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(*problem));
    return;
  }
  QDialog::accept();
}

}  // namespace quel::enterprise
