/*
 * Collects the settings for a risk run and starts it only once they are accepted. values_ is the
 * working copy: ReadControls() fills it from the controls and ShowValues() writes it back to them.
 * Each handler reads the controls before it changes or passes on values_, so unsaved edits
 * survive. initialised_ keeps the view list's change signal quiet while the program itself sets
 * the controls.
 */
#include "document/risk/ui/risk_run_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/risk/risk_run_commands.h"
#include "document/risk/ui/risk_dialog_controls.h"

namespace quel {

namespace {

// A line edit's frame and margins beside its text.
constexpr int kLineEditPadding = 16;

}  // namespace

CRiskDlg::CRiskDlg(CBrenmoDoc& plan, QWidget* parent)
    : QDialog(parent), plan_(plan), values_(LoadRiskRunDialogValues(plan)) {
  setWindowTitle(QStringLiteral("Risk Analysis"));
  auto* layout = new QVBoxLayout(this);

  auto* iterationsRow = new QHBoxLayout;
  iterationsLead_ = new QLabel(QStringLiteral("Analyze for"), this);
  iterations_ = new IterationSpinBox(this);
  iterationsTail_ = new QLabel(QStringLiteral("iterations"), this);
  iterationsRow->addWidget(iterationsLead_);
  iterationsRow->addWidget(iterations_);
  iterationsRow->addWidget(iterationsTail_);
  iterationsRow->addStretch(1);
  layout->addLayout(iterationsRow);
  convergenceNote_ = new QLabel(QStringLiteral("Analyze until converged or maximum iterations are run."), this);
  layout->addWidget(convergenceNote_);

  stepThrough_ = new QCheckBox(QStringLiteral("S&how step through analysis option"), this);
  layout->addWidget(stepThrough_);

  auto* showRow = new QHBoxLayout;
  showAfter_ = new QCheckBox(QStringLiteral("Show"), this);
  viewType_ = new QComboBox(this);
  FillRiskViewTypes(*viewType_, values_.viewType);
  showRow->addWidget(showAfter_);
  showRow->addWidget(viewType_);
  showRow->addWidget(new QLabel(QStringLiteral("afterwards"), this));
  showRow->addStretch(1);
  layout->addLayout(showRow);

  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(new QLabel(QStringLiteral("Last Analysis Time:"), this));
  lastTime_ = new QLineEdit(QString::fromStdString(GetLastRiskAnalysisText(plan)), this);
  lastTime_->setReadOnly(true);
  // The whole text shows from its start ("risk analysis has not been run
  // yet" was cut to its end).
  lastTime_->setMinimumWidth(lastTime_->fontMetrics().horizontalAdvance(lastTime_->text()) + kLineEditPadding);
  lastTime_->setCursorPosition(0);
  timeRow->addWidget(lastTime_);
  layout->addLayout(timeRow);

  auto* buttons = new QDialogButtonBox(this);
  analyze_ = buttons->addButton(QStringLiteral("Analyze"), QDialogButtonBox::AcceptRole);
  analyze_->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  options_ = buttons->addButton(QStringLiteral("Options..."), QDialogButtonBox::ActionRole);
  // Stays disabled until SetOptionsOpener() supplies something to open.
  options_->setEnabled(false);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CRiskDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CRiskDlg::reject);
  connect(options_, &QPushButton::clicked, this, [this] { OnOptions(); });

  connect(viewType_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // ShowValues() sets the list's index too, which raises this same signal; the flag stops the
    // handler from calling itself again.
    if (!initialised_) return;
    // Picks up the iterations and check boxes as they stand, since ShowValues() below overwrites
    // every control from values_. Without it an iteration count just typed would revert.
    ReadControls();
    SelectRiskViewType(values_, index);
    ShowValues();
  });

  ShowValues();
  // ShowValues() puts the flag back to what it found, still false here, so it is raised only now
  // that the controls are filled.
  initialised_ = true;
}

// Passing an empty function disables the button again.
void CRiskDlg::SetOptionsOpener(OptionsOpener opener) {
  optionsOpener_ = std::move(opener);
  options_->setEnabled(static_cast<bool>(optionsOpener_));
}

void CRiskDlg::ReadControls() {
  values_.iterations = iterations_->value();
  values_.viewType = viewType_->currentIndex();
  values_.stepThrough = stepThrough_->isChecked();
  values_.showAfter = showAfter_->isChecked();
}

// Saves and restores the flag rather than setting it to true, so the constructor's call does not
// switch the handler on early.
void CRiskDlg::ShowValues() {
  const bool wasInitialised = initialised_;
  initialised_ = false;
  iterations_->setValue(values_.iterations);
  viewType_->setCurrentIndex(values_.viewType);
  stepThrough_->setChecked(values_.stepThrough);
  showAfter_->setChecked(values_.showAfter);
  // The iteration controls and the convergence note exclude each other. The casts give the list
  // one element type, as its members are labels and a spin box. A hidden spin box keeps its
  // number, and ReadControls() still reads it.
  for (QWidget* control : {static_cast<QWidget*>(iterationsLead_), static_cast<QWidget*>(iterations_),
                           static_cast<QWidget*>(iterationsTail_)})
    control->setVisible(!values_.convergence);
  convergenceNote_->setVisible(values_.convergence);
  initialised_ = wasInitialised;
}

// Stores the dialog's values in the plan first, so the options dialog opens on what the user sees
// here. Only when the opener returns true are the values reloaded and shown; otherwise the
// controls stay as they are.
void CRiskDlg::OnOptions() {
  ReadControls();
  StoreRiskRunDialogValues(plan_, values_);
  if (!optionsOpener_ || !optionsOpener_(plan_, this)) return;
  ReloadRiskRunDialogValues(plan_, values_);
  ShowValues();
}

// A refusal shows its text and leaves the dialog open with the user's entries. QDialog::accept()
// is reached only after AnalyzeRiskRunDialog() raises no objection.
void CRiskDlg::accept() {
  ReadControls();
  const RiskRunDialogRefusal refusal = AnalyzeRiskRunDialog(plan_, values_);
  if (refusal.Refused()) {
    ShowDocumentMessage(plan_.Context(), refusal.text);
    return;
  }
  QDialog::accept();
}

}  // namespace quel
