#include "document/risk/ui/risk_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "platform/outside_program.h"
#include "document/risk/risk_run_commands.h"
#include "document/risk/ui/risk_converge_dialog.h"
#include "document/risk/ui/risk_dialog_controls.h"
#include "document/risk/ui/risk_percentiles_dialog.h"
#include "platform/ui/widgets/dialog_helpers.h"
#include "platform/ui/widgets/tab_window.h"

namespace quel {

namespace {

QCheckBox* Box(QWidget* page, QLayout* layout, const char* text, bool checked) {
  auto* box = new QCheckBox(QString::fromLatin1(text), page);
  box->setChecked(checked);
  layout->addWidget(box);
  return box;
}

// A button whose dialog the program does not have yet.
QPushButton* AbsentDialogButton(QWidget* page, const char* text) {
  auto* button = new QPushButton(QString::fromLatin1(text), page);
  button->setEnabled(false);
  return button;
}

}  // namespace

CRiskOptionsDlg::CRiskOptionsDlg(CBrenmoDoc& plan, Profile* profile, QWidget* parent)
    : QDialog(parent), plan_(plan), profile_(profile), values_(LoadRiskOptions(&plan, profile)) {
  setWindowTitle(QStringLiteral("Risk Analysis Options"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new CQuelTabWnd(this);
  tabs_->addTab(MakeRiskDataPage(), QStringLiteral("Risk Data"));
  tabs_->addTab(MakeAnalysisPage(), QStringLiteral("Analysis"));
  tabs_->addTab(MakeWarningsPage(), QStringLiteral("Warnings"));
  layout->addWidget(tabs_);
  defaults_ = new QCheckBox(QStringLiteral("Use as default for all new plans"), this);
  layout->addWidget(defaults_);
  // The Risk Data and Analysis pages share one topic, the Warnings page has its own.
  AddOkCancelHelpButtons(*this, *layout, [this] {
    ShowHelpTopic(plan_.Context(), tabs_->currentIndex() <= 1 ? "dlgr_riskAnalyse.html" : "R_warnings.html");
  });
  ShowConvergenceStates();
}

QWidget* CRiskOptionsDlg::MakeRiskDataPage() {
  const PlanRiskSettings& risk = values_.risk;
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  durationSensitivity_ = Box(page, layout, "Calculate Duration &Sensitivity", risk.m_bCalcCrucialDur);
  costSensitivity_ = Box(page, layout, "Calculate Cost &Sensitivity", risk.m_bCalcCrucialCost);
  sensitivityButton_ = AbsentDialogButton(page, "Sensitivity...");
  layout->addWidget(sensitivityButton_);
  connect(sensitivityButton_, &QPushButton::clicked, this, [this] {
    TaskSensitivitySettings settings = SensitivitySettingsOf(values_);
    if (sensitivityDialog_ && sensitivityDialog_(settings, this)) SetSensitivitySettings(values_, settings);
  });
  percentiles_ = Box(page, layout, "Calculate Risk Percenti&les", risk.m_bCreateRiskWindowAfterAnalysis);
  percentilesButton_ = new QPushButton(QStringLiteral("Percentiles..."), page);
  percentilesButton_->setEnabled(risk.m_bCreateRiskWindowAfterAnalysis);
  layout->addWidget(percentilesButton_);
  connect(percentiles_, &QCheckBox::toggled, percentilesButton_, &QWidget::setEnabled);
  connect(percentilesButton_, &QPushButton::clicked, this, [this] { OnPercentiles(); });
  saveResources_ = Box(page, layout, "&Save Resource Data", risk.m_bSaveResInfo);
  saveNpv_ = Box(page, layout, "Save &NPV and IRR values", risk.m_bGenerateNPVRiskInfo);
  saveCashFlow_ = Box(page, layout, "Save &Probabilistic Cash Flow Data", risk.m_bNPVRiskCashFlow);
  cashFlowButton_ = AbsentDialogButton(page, "Cash Flow...");
  layout->addWidget(cashFlowButton_);
  connect(cashFlowButton_, &QPushButton::clicked, this, [this] {
    if (cashFlowDialog_) cashFlowDialog_(plan_, this);
  });
  const bool cashFlowData = CanSaveRiskCashFlowData(plan_);
  saveNpv_->setEnabled(cashFlowData);
  saveCashFlow_->setEnabled(cashFlowData);
  layout->addStretch(1);
  return page;
}

QWidget* CRiskOptionsDlg::MakeAnalysisPage() {
  const PlanRiskSettings& risk = values_.risk;
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* iterationsRow = new QHBoxLayout;
  iterationsLead_ = new QLabel(page);
  iterations_ = new IterationSpinBox(page);
  iterations_->setValue(risk.m_nRiskIterations);
  iterationsTail_ = new QLabel(QStringLiteral("iterations"), page);
  iterationsRow->addWidget(iterationsLead_);
  iterationsRow->addWidget(iterations_);
  iterationsRow->addWidget(iterationsTail_);
  iterationsRow->addStretch(1);
  layout->addLayout(iterationsRow);

  auto* convergenceRow = new QHBoxLayout;
  convergence_ = new QCheckBox(QStringLiteral("Analyze until con&verged or maximum iterations are run"), page);
  convergence_->setChecked(risk.m_bRiskUseConvergence);
  convergenceButton_ = new QPushButton(QStringLiteral("Convergence..."), page);
  convergenceRow->addWidget(convergence_);
  convergenceRow->addWidget(convergenceButton_);
  layout->addLayout(convergenceRow);
  latinHypercube_ = Box(page, layout, "Use &Latin Hypercube Sampling", risk.m_bUseLHS);

  auto* seedRow = new QHBoxLayout;
  userSeed_ = new QCheckBox(QStringLiteral("&Set own seed for random number generator:"), page);
  userSeed_->setChecked(risk.m_bRiskUserSeed);
  seed_ = new QSpinBox(page);
  seed_->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  seed_->setValue(static_cast<int>(risk.m_nUserSeed));
  seed_->setEnabled(risk.m_bRiskUserSeed);
  seedRow->addWidget(userSeed_);
  seedRow->addWidget(seed_);
  layout->addLayout(seedRow);

  restoreIgnored_ = Box(page, layout, "&Restore all ignored tasks before analysis", risk.m_bRestoreIgnoredTasks);
  ignoreCorrelation_ = Box(page, layout, "&Ignore correlation between risks", risk.m_bIgnoreCorrelation);
  auto* levelRow = new QHBoxLayout;
  resourceLevel_ = new QCheckBox(QStringLiteral("&Resource level after each iteration"), page);
  resourceLevel_->setChecked(risk.m_bResLevel);
  resourceLevel_->setEnabled(CanLevelEachRiskIteration(plan_));
  levelingButton_ = AbsentDialogButton(page, "Leveling...");
  levelRow->addWidget(resourceLevel_);
  levelRow->addWidget(levelingButton_);
  connect(levelingButton_, &QPushButton::clicked, this, [this] {
    if (!levelingDialog_ || !levelingDialog_(plan_, this)) return;
    // The choice is offered only while some resource is levelled.
    resourceLevel_->setEnabled(CanLevelEachRiskIteration(plan_));
  });
  layout->addLayout(levelRow);
  stepThrough_ = Box(page, layout, "S&how step through analysis options", risk.m_bRiskRedrawEachIter);

  auto* showRow = new QHBoxLayout;
  showAfter_ = new QCheckBox(QStringLiteral("Show"), page);
  showAfter_->setChecked(risk.m_bShowRiskViewAfterAnalysis);
  viewType_ = new QComboBox(page);
  FillRiskViewTypes(*viewType_, risk.m_eRiskViewType);
  viewType_->setEnabled(risk.m_bShowRiskViewAfterAnalysis);
  showRow->addWidget(showAfter_);
  showRow->addWidget(viewType_);
  showRow->addWidget(new QLabel(QStringLiteral("afterwards"), page));
  showRow->addStretch(1);
  layout->addLayout(showRow);
  layout->addStretch(1);

  connect(convergence_, &QCheckBox::toggled, this, [this](bool on) {
    ReadControls();
    SetRiskConvergence(values_, on);
    latinHypercube_->setChecked(values_.risk.m_bUseLHS);
    ShowConvergenceStates();
  });
  connect(convergenceButton_, &QPushButton::clicked, this, [this] { OnConvergenceSettings(); });
  connect(userSeed_, &QCheckBox::toggled, seed_, &QWidget::setEnabled);
  connect(showAfter_, &QCheckBox::toggled, viewType_, &QWidget::setEnabled);
  connect(viewType_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index == kRiskViewProbabilisticCashFlow) saveCashFlow_->setChecked(true);
  });
  return page;
}

QWidget* CRiskOptionsDlg::MakeWarningsPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  for (std::size_t i = 0; i < warnings_.size(); ++i) warnings_[i] = Box(page, layout, kRiskWarningTexts[i], values_.warnings[i]);
  layout->addStretch(1);
  return page;
}

void CRiskOptionsDlg::ShowConvergenceStates() {
  const bool converging = convergence_->isChecked();
  iterationsLead_->setText(converging ? QStringLiteral("Maximum iterations") : QStringLiteral("Analyze for"));
  iterationsTail_->setVisible(!converging);
  latinHypercube_->setEnabled(!converging);
  convergenceButton_->setEnabled(converging);
}

void CRiskOptionsDlg::ReadControls() {
  PlanRiskSettings& risk = values_.risk;
  risk.m_nRiskIterations = iterations_->value();
  risk.m_bRiskUseConvergence = convergence_->isChecked();
  risk.m_bUseLHS = latinHypercube_->isChecked();
  risk.m_bRiskUserSeed = userSeed_->isChecked();
  // The seed is kept as its low 32 bits everywhere it is stored.
  risk.m_nUserSeed = static_cast<std::uint32_t>(seed_->value());
  risk.m_bRestoreIgnoredTasks = restoreIgnored_->isChecked();
  risk.m_bIgnoreCorrelation = ignoreCorrelation_->isChecked();
  risk.m_bResLevel = resourceLevel_->isChecked();
  risk.m_bRiskRedrawEachIter = stepThrough_->isChecked();
  risk.m_bShowRiskViewAfterAnalysis = showAfter_->isChecked();
  risk.m_eRiskViewType = viewType_->currentIndex();
  risk.m_bCalcCrucialDur = durationSensitivity_->isChecked();
  risk.m_bCalcCrucialCost = costSensitivity_->isChecked();
  risk.m_bCreateRiskWindowAfterAnalysis = percentiles_->isChecked();
  risk.m_bSaveResInfo = saveResources_->isChecked();
  risk.m_bGenerateNPVRiskInfo = saveNpv_->isChecked();
  risk.m_bNPVRiskCashFlow = saveCashFlow_->isChecked();
  for (std::size_t i = 0; i < warnings_.size(); ++i) values_.warnings[i] = warnings_[i]->isChecked();
  values_.defaultsForNewPlans = defaults_->isChecked();
}

void CRiskOptionsDlg::OnConvergenceSettings() {
  CRiskConvergeDlg dialog(plan_.Context(), LoadRiskConvergenceValues(plan_), this);
  if (dialog.exec() == QDialog::Accepted) StoreRiskConvergenceValues(plan_, dialog.Values());
}

void CRiskOptionsDlg::OnPercentiles() {
  RiskPercentilesValues values = LoadRiskPercentilesValues(plan_);
  // The box shows this dialog's own choice, which its OK stores.
  values.calculateAfterRun = percentiles_->isChecked();
  values.calculateAfterRunEnabled = false;
  CRiskOptionsPercentilesDlg dialog(plan_, values, percentileSheets_, this);
  if (dialog.exec() == QDialog::Accepted) StoreRiskPercentileEntries(plan_, dialog.Values());
}

void CRiskOptionsDlg::SetCashFlowDialog(std::function<bool(CBrenmoDoc& plan, QWidget* parent)> dialog) {
  cashFlowDialog_ = std::move(dialog);
  cashFlowButton_->setEnabled(static_cast<bool>(cashFlowDialog_));
}

void CRiskOptionsDlg::SetLevelingDialog(std::function<bool(CBrenmoDoc& plan, QWidget* parent)> dialog) {
  levelingDialog_ = std::move(dialog);
  levelingButton_->setEnabled(static_cast<bool>(levelingDialog_));
}

void CRiskOptionsDlg::SetSensitivityDialog(
    std::function<bool(TaskSensitivitySettings& settings, QWidget* parent)> dialog) {
  sensitivityDialog_ = std::move(dialog);
  sensitivityButton_->setEnabled(static_cast<bool>(sensitivityDialog_));
}

void CRiskOptionsDlg::accept() {
  ReadControls();
  const RiskRunDialogRefusal refusal = ApplyRiskOptions(plan_, values_, profile_);
  if (refusal.Refused()) {
    ShowDocumentMessage(plan_.Context(), refusal.text);
    return;
  }
  if (values_.defaultsForNewPlans && profile_ != nullptr) SaveRiskOptionsAsDefaults(plan_.Settings().risk, *profile_);
  QDialog::accept();
}

}  // namespace quel
