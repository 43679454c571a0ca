/*
 * Puts a CProgressUpdate on screen and writes the user's choices back into it. The constructor
 * fills the controls from the model, and ReadControls copies them back before the model acts on
 * them, for "Select All" and for OK. The model decides whether OK may close the dialog. List rows
 * and model items are matched by index alone, so the two must keep the same order and length.
 */
#include "document/plan_services/ui/progress_update_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/plan_services/data_date/progress_update.h"

namespace quel {

CProgressUpdateDlg::CProgressUpdateDlg(CProgressUpdate& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Auto Progress"));
  auto* layout = new QVBoxLayout(this);
  noAction_ = new QRadioButton(QStringLiteral("Take no action, I will update the tasks manually."), this);
  apply_ = new QRadioButton(
      QStringLiteral("Apply actual dates and adjust remaining durations based on the start and finish dates for "
                     "selected tasks."),
      this);
  // The group makes the two buttons exclusive; the choice itself is read from the buttons and not
  // through these ids.
  auto* actions = new QButtonGroup(this);
  actions->addButton(noAction_, kProgressNoAction);
  actions->addButton(apply_, kProgressApplyActuals);
  layout->addWidget(noAction_);
  layout->addWidget(apply_);
  auto* options = new QVBoxLayout;
  options->setContentsMargins(24, 0, 0, 0);
  durationRisk_ = new QCheckBox(QStringLiteral("Adjust duration risk estimates"), this);
  resources_ = new QCheckBox(QStringLiteral("Apply actual resource assignments"), this);
  resourceRisk_ = new QCheckBox(QStringLiteral("Adjust resource risk estimates"), this);
  for (QCheckBox* box : {durationRisk_, resources_, resourceRisk_}) options->addWidget(box);
  layout->addLayout(options);
  list_ = new QListWidget(this);
  list_->setMinimumSize(420, 220);
  for (std::size_t i = 0; i < model_.GetItems().size(); ++i) {
    const CProgressUpdate::Item& entry = model_.GetItems()[i];
    auto* item = new QListWidgetItem(QString::fromStdString(entry.text), list_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(entry.ticked ? Qt::Checked : Qt::Unchecked);
    // The task travels with its row as user data, though the ticks are matched by row number.
    item->setData(Qt::UserRole, entry.task);
  }
  layout->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  selectAll_ = new QPushButton(QString::fromStdString(model_.GetSelectAllCaption()), this);
  buttons->addWidget(selectAll_);
  buttons->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  // A model action that is neither value leaves both buttons off, which ReadControls later reports
  // as -1.
  noAction_->setChecked(model_.GetAction() == kProgressNoAction);
  apply_->setChecked(model_.GetAction() == kProgressApplyActuals);
  durationRisk_->setChecked(model_.adjustDurationRisk);
  resources_->setChecked(model_.applyResources);
  resourceRisk_->setChecked(model_.adjustResourceRisk);
  // Needed once by hand: setChecked does not emit clicked, the signal that updates the controls
  // from here on.
  UpdateEnabled();
  connect(noAction_, &QRadioButton::clicked, this, [this] { UpdateEnabled(); });
  connect(apply_, &QRadioButton::clicked, this, [this] { UpdateEnabled(); });
  connect(selectAll_, &QPushButton::clicked, this, [this] {
    // Ticks set by hand are only in the widgets so far. Without reading them first, the toggle
    // would work from old ticks, and the loop below would overwrite the user's own.
    ReadControls();
    selectAll_->setText(QString::fromStdString(model_.ToggleSelectAll()));
    for (int row = 0; row < list_->count(); ++row)
      list_->item(row)->setCheckState(model_.GetItems()[static_cast<std::size_t>(row)].ticked ? Qt::Checked
                                                                                              : Qt::Unchecked);
  });
  // accept is virtual, so this connection runs the override below with its checks.
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CProgressUpdateDlg::UpdateEnabled() {
  const bool on = apply_->isChecked();
  for (QWidget* control : std::initializer_list<QWidget*>{durationRisk_, resources_, resourceRisk_, list_, selectAll_})
    control->setEnabled(on);
}

// Copies every control, including those disabled under "no action", so their settings are kept in
// the model whichever action is chosen.
void CProgressUpdateDlg::ReadControls() {
  model_.SetAction(apply_->isChecked() ? kProgressApplyActuals : noAction_->isChecked() ? kProgressNoAction : -1);
  model_.adjustDurationRisk = durationRisk_->isChecked();
  model_.applyResources = resources_->isChecked();
  model_.adjustResourceRisk = resourceRisk_->isChecked();
  for (int row = 0; row < list_->count(); ++row)
    model_.SetTicked(static_cast<std::size_t>(row), list_->item(row)->checkState() == Qt::Checked);
}

void CProgressUpdateDlg::accept() {
  ReadControls();
  // If the model refuses, the dialog stays open with the controls as they are; the model already
  // holds their values, and the next OK reads them again.
  if (!model_.OnOk()) return;
  QDialog::accept();
}

// On false the model may still hold values read from the controls, by "Select All" or a refused
// OK, so the caller has to go by the result.
bool RunProgressUpdateDialog(CProgressUpdate& model, QWidget* parent) {
  if (model.IsEmpty()) return true;
  CProgressUpdateDlg dialog(model, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace quel
