#include "document/risk/ui/sensitivity_settings_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/string_ids.h"
#include "platform/ui/widgets/task_edit_ctrl.h"

namespace quel {
namespace {

constexpr const char* kMeasureTexts[3] = {"Start", "Duration", "Finish"};

// The three measured parts in a row, one of them ticked.
QWidget* MeasureRow(QWidget* parent, std::array<QRadioButton*, 3>& radios) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* group = new QButtonGroup(row);
  for (std::size_t i = 0; i < radios.size(); ++i) {
    radios[i] = new QRadioButton(QString::fromLatin1(kMeasureTexts[i]), row);
    group->addButton(radios[i]);
    layout->addWidget(radios[i]);
  }
  return row;
}

void ApplyMeasureRules(std::array<QRadioButton*, 3>& radios, int taskType) {
  const SensitivityMeasureChoice choice = DurationReferenceRules(taskType);
  for (std::size_t i = 0; i < radios.size(); ++i) {
    radios[i]->setEnabled(choice.enabled[i]);
    radios[i]->setChecked(static_cast<int>(i) == choice.ticked);
  }
}

int TickedMeasure(const std::array<QRadioButton*, 3>& radios) {
  for (std::size_t i = 0; i < radios.size(); ++i)
    if (radios[i]->isChecked()) return static_cast<int>(i);
  return 1;
}

// Rebuilds a task-set list for the reference task, keeping the chosen set
// when the task offers it.
void FillTaskSets(QComboBox& list, int taskType, int scope) {
  const std::vector<SensitivityTaskSet> sets = SensitivityTaskSets(taskType);
  list.clear();
  for (const SensitivityTaskSet& set : sets) list.addItem(QString::fromStdString(set.text), set.scope);
  list.setCurrentIndex(SensitivityTaskSetIndex(sets, scope));
}

int ListScope(const QComboBox& list) { return list.currentIndex() >= 0 ? list.currentData().toInt() : 0; }

QComboBox* MethodList(QWidget* parent) {
  auto* list = new QComboBox(parent);
  StringArray methods;
  SplitHashList(methods, LoadResString(kStrSensitivityMethods));
  for (const std::string& method : methods) list->addItem(QString::fromStdString(method));
  return list;
}

void AddHelpButton(QDialogButtonBox* buttons, std::function<void()> help) {
  if (!help) return;
  QPushButton* button = buttons->addButton(QDialogButtonBox::Help);
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, button, [help = std::move(help)] { help(); });
}

QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

CRiskSensitivityDlg::CRiskSensitivityDlg(ITaskEditPlan* plan, SensitivityTaskType taskType,
                                         const TaskSensitivitySettings& values, QWidget* parent)
    : QDialog(parent), taskType_(std::move(taskType)) {
  setWindowTitle(QStringLiteral("Task Sensitivity Settings"));
  auto* duration = new QGroupBox(QStringLiteral("Duration Sensitivity"), this);
  auto* durationGrid = new QGridLayout(duration);
  durationTask_ = new CTaskEditCtrl(plan, duration);
  durationScope_ = new QComboBox(duration);
  durationMethod_ = MethodList(duration);
  durationGrid->addWidget(new QLabel(QStringLiteral("Measure correlation"), duration), 0, 0, 1, 2);
  durationGrid->addWidget(new QLabel(QStringLiteral("between the:"), duration), 1, 0);
  durationGrid->addWidget(MeasureRow(duration, measures_), 1, 1);
  durationGrid->addWidget(new QLabel(QStringLiteral("of:"), duration), 2, 0);
  durationGrid->addWidget(durationTask_, 2, 1);
  durationGrid->addWidget(new QLabel(QStringLiteral("and the duration of:"), duration), 3, 0);
  durationGrid->addWidget(durationScope_, 3, 1);
  durationGrid->addWidget(new QLabel(QStringLiteral("Using:"), duration), 4, 0);
  durationGrid->addWidget(durationMethod_, 4, 1);

  auto* cost = new QGroupBox(QStringLiteral("Cost Sensitivity"), this);
  auto* costGrid = new QGridLayout(cost);
  costTask_ = new CTaskEditCtrl(plan, cost);
  costScope_ = new QComboBox(cost);
  costMethod_ = MethodList(cost);
  costGrid->addWidget(new QLabel(QStringLiteral("Measure correlation"), cost), 0, 0, 1, 2);
  costGrid->addWidget(new QLabel(QStringLiteral("between the cost of:"), cost), 1, 0);
  costGrid->addWidget(costTask_, 1, 1);
  costGrid->addWidget(new QLabel(QStringLiteral("and the cost of:"), cost), 2, 0);
  costGrid->addWidget(costScope_, 2, 1);
  costGrid->addWidget(new QLabel(QStringLiteral("Using:"), cost), 3, 0);
  costGrid->addWidget(costMethod_, 3, 1);

  QDialogButtonBox* buttons = OkCancel(this);
  buttons_ = buttons;
  reset_ = buttons->addButton(QStringLiteral("Reset to Entire Plan"), QDialogButtonBox::ResetRole);
  reset_->setAutoDefault(false);
  connect(reset_, &QPushButton::clicked, this, [this] { ResetToEntirePlan(); });
  durationTask_->picked = [this](CTaskEditCtrl&) { DurationTaskPicked(); };
  costTask_->picked = [this](CTaskEditCtrl&) { CostTaskPicked(); };

  auto* main = new QVBoxLayout(this);
  main->addWidget(duration);
  main->addWidget(cost);
  main->addWidget(buttons);
  Load(values);
}

void CRiskSensitivityDlg::Load(const TaskSensitivitySettings& values) {
  durationMethod_->setCurrentIndex(values.durationMethod);
  costMethod_->setCurrentIndex(values.costMethod);
  durationTask_->SetTaskById(values.durationTask);
  costTask_->SetTaskById(values.costTask);
  const int durationType = taskType_(durationTask_->GetTaskKey());
  ApplyMeasureRules(measures_, durationType);
  FillTaskSets(*durationScope_, durationType, values.durationScope);
  FillTaskSets(*costScope_, taskType_(costTask_->GetTaskKey()), values.costScope);
  // The stored part is ticked whatever the reference allows.
  for (std::size_t i = 0; i < measures_.size(); ++i) measures_[i]->setChecked(static_cast<int>(i) == values.measure);
}

void CRiskSensitivityDlg::SetHelp(std::function<void()> help) { AddHelpButton(buttons_, std::move(help)); }

void CRiskSensitivityRisksDlg::SetHelp(std::function<void()> help) { AddHelpButton(buttons_, std::move(help)); }

void CRiskSensitivityDlg::DurationTaskPicked() {
  const int type = taskType_(durationTask_->GetTaskKey());
  ApplyMeasureRules(measures_, type);
  FillTaskSets(*durationScope_, type, ListScope(*durationScope_));
}

void CRiskSensitivityDlg::CostTaskPicked() {
  FillTaskSets(*costScope_, taskType_(costTask_->GetTaskKey()), ListScope(*costScope_));
}

void CRiskSensitivityDlg::ResetToEntirePlan() {
  TaskSensitivitySettings values = Values();
  values.measure = 1;
  values.durationTask.clear();
  values.costTask.clear();
  values.durationScope = 0;
  values.costScope = 0;
  Load(values);
}

TaskSensitivitySettings CRiskSensitivityDlg::Values() const {
  TaskSensitivitySettings values;
  values.durationMethod = std::max(0, durationMethod_->currentIndex());
  values.costMethod = std::max(0, costMethod_->currentIndex());
  values.durationTask = durationTask_->GetTaskKey();
  values.costTask = costTask_->GetTaskKey();
  values.measure = TickedMeasure(measures_);
  values.durationScope = ListScope(*durationScope_);
  values.costScope = ListScope(*costScope_);
  return values;
}

CRiskSensitivityRisksDlg::CRiskSensitivityRisksDlg(ITaskEditPlan* plan, SensitivityTaskType taskType,
                                                   const RiskSensitivitySettings& values, QWidget* parent)
    : QDialog(parent), taskType_(std::move(taskType)) {
  setWindowTitle(QStringLiteral("Risk Sensitivity Settings"));
  const QString lead = QStringLiteral("Use Pearson's product moment to measure correlation of:");
  const QString tail = QStringLiteral("With existence of all Risks");
  auto* duration = new QGroupBox(QStringLiteral("Duration Sensitivity"), this);
  auto* durationLayout = new QVBoxLayout(duration);
  durationTask_ = new CTaskEditCtrl(plan, duration);
  durationLayout->addWidget(new QLabel(lead, duration));
  durationLayout->addWidget(durationTask_);
  durationLayout->addWidget(MeasureRow(duration, measures_));
  durationLayout->addWidget(new QLabel(tail, duration));
  auto* cost = new QGroupBox(QStringLiteral("Cost Sensitivity"), this);
  auto* costLayout = new QVBoxLayout(cost);
  costTask_ = new CTaskEditCtrl(plan, cost);
  costLayout->addWidget(new QLabel(lead, cost));
  costLayout->addWidget(costTask_);
  costLayout->addWidget(new QLabel(tail, cost));
  durationTask_->picked = [this](CTaskEditCtrl&) { DurationTaskPicked(); };

  auto* main = new QVBoxLayout(this);
  main->addWidget(duration);
  main->addWidget(cost);
  buttons_ = OkCancel(this);
  main->addWidget(buttons_);

  durationTask_->SetTaskById(values.durationTask);
  costTask_->SetTaskById(values.costTask);
  ApplyMeasureRules(measures_, taskType_(durationTask_->GetTaskKey()));
  for (std::size_t i = 0; i < measures_.size(); ++i) measures_[i]->setChecked(static_cast<int>(i) == values.measure);
}

void CRiskSensitivityRisksDlg::DurationTaskPicked() { ApplyMeasureRules(measures_, taskType_(durationTask_->GetTaskKey())); }

RiskSensitivitySettings CRiskSensitivityRisksDlg::Values() const {
  RiskSensitivitySettings values;
  values.durationTask = durationTask_->GetTaskKey();
  values.costTask = costTask_->GetTaskKey();
  values.measure = TickedMeasure(measures_);
  return values;
}

}  // namespace quel
