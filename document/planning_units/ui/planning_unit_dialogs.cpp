#include "document/planning_units/ui/planning_unit_dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/plan_services/planning_unit_command.h"
#include "document/planning_units/planning_unit_question.h"
#include "platform/ui/qt_prompt.h"

namespace quel {

namespace {

void AddButtons(QDialog& dialog, QBoxLayout& layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout.addWidget(buttons);
}

const ChoiceGroup* FirstGroup(const ChoicePromptRequest& request) {
  return request.groups.empty() ? nullptr : &request.groups.front();
}

template <typename Dialog>
ChoicePromptAnswer ShowUnitDialog(const ChoicePromptRequest& request, QWidget* parent) {
  Dialog dialog(request, parent);
  if (dialog.exec() != QDialog::Accepted) return {kChoicePromptCancel, {}, {}, {}};
  return dialog.Answer();
}

}  // namespace

CPlanningUnitDlg::CPlanningUnitDlg(const ChoicePromptRequest& request, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromStdString(request.caption));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  units_ = new QComboBox(this);
  if (const ChoiceGroup* group = FirstGroup(request)) {
    for (const std::string& option : group->options) units_->addItem(QString::fromStdString(option));
    units_->setCurrentIndex(group->selected);
  }
  form->addRow(QStringLiteral("Planning Unit:"), units_);
  layout->addLayout(form);
  AddButtons(*this, *layout);
}

ChoicePromptAnswer CPlanningUnitDlg::Answer() const { return {kChoicePromptOk, {units_->currentIndex()}, {}, {}}; }

CPlanningUnitConversionDlg::CPlanningUnitConversionDlg(const ChoicePromptRequest& request, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Un-supported planning units"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(QString::fromStdString(request.text), this);
  text->setWordWrap(true);
  layout->addWidget(text);
  units_ = new QButtonGroup(this);
  if (const ChoiceGroup* group = FirstGroup(request)) {
    for (std::size_t i = 0; i < group->options.size(); ++i) {
      auto* radio = new QRadioButton(QString::fromStdString(group->options[i]), this);
      units_->addButton(radio, static_cast<int>(i));
      radio->setChecked(static_cast<int>(i) == group->selected);
      layout->addWidget(radio);
    }
  }
  AddButtons(*this, *layout);
}

ChoicePromptAnswer CPlanningUnitConversionDlg::Answer() const {
  return {kChoicePromptOk, {units_->checkedId() < 0 ? 0 : units_->checkedId()}, {}, {}};
}

void RegisterPlanningUnitDialogs(QtPrompt& prompt) {
  prompt.SetChoiceDialog(kPlanningUnitDialog, ShowUnitDialog<CPlanningUnitDlg>);
  prompt.SetChoiceDialog(kPlanningUnitConversionDialog, ShowUnitDialog<CPlanningUnitConversionDlg>);
}

}  // namespace quel
