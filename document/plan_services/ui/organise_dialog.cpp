/*
 * Lets the planner pick what to organise by and returns the choice as a ChoicePromptAnswer. The
 * constructor fills the grid model from the request's field names and ids, and a hook tells the
 * model where the grid's focus goes. Accepting builds the answer from the radio buttons and the
 * model while both still exist, and AskOrganiseDialog copies it out after exec() returns.
 */
#include "document/plan_services/ui/organise_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/plan_services/organise_grid.h"
#include "platform/ui/widgets/grid_widget.h"

namespace quel {

CPlanOrganiseDlg::CPlanOrganiseDlg(const ChoicePromptRequest& request, QWidget* parent)
    : QDialog(parent),
      model_(std::make_unique<COrganGrid>(OrganiseRequestFieldNames(request), OrganiseRequestFieldIds(request))) {
  setWindowTitle(QStringLiteral("Organize"));
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* group = new QGroupBox(QStringLiteral("Organize By"), this);
  auto* groupLayout = new QVBoxLayout(group);
  userField_ = new QRadioButton(QStringLiteral("Task User Field"), group);
  original_ = new QRadioButton(QStringLiteral("Original Summary Structure"), group);
  userField_->setChecked(true);
  // The original structure can be picked only if the request offers it; the user field is checked
  // first, so a valid choice stands even when this button is disabled.
  original_->setEnabled(IsOriginalStructureOffered(request));
  groupLayout->addWidget(userField_);
  groupLayout->addWidget(original_);
  left->addWidget(group);
  grid_ = new GridWidget(model_->Cells(), this);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setColumnWidth(0, 40);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
  grid_->SetFocusCellHook([this](int row, int column) { model_->MoveFocus(row, column); });
  left->addWidget(grid_, 1);
  layout->addLayout(left, 1);
  auto* buttons = new QVBoxLayout;
  organise_ = new QPushButton(QStringLiteral("Organize"), this);
  organise_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(organise_);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  connect(organise_, &QPushButton::clicked, this, &CPlanOrganiseDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(420, 320);
}

// Defined here because the header only declares COrganGrid, and the unique_ptr needs the complete
// type to delete it.
CPlanOrganiseDlg::~CPlanOrganiseDlg() = default;

void CPlanOrganiseDlg::accept() {
  // The answer has to be stored before the base call ends exec(). The field ids go in with either
  // choice.
  answer_ = MakeOrganiseAnswer(original_->isChecked() ? kOrganiseByOriginalStructure : kOrganiseByUserField,
                               model_->OrganiseFieldIds());
  QDialog::accept();
}

ChoicePromptAnswer AskOrganiseDialog(const ChoicePromptRequest& request, QWidget* parent) {
  CPlanOrganiseDlg dialog(request, parent);
  // Cancel, Escape or closing the window gives a default-constructed answer.
  if (dialog.exec() != QDialog::Accepted) return ChoicePromptAnswer{};
  return dialog.Answer();
}

}  // namespace quel
