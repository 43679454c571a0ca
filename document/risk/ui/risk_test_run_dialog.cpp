/*
 * Asks for the rules by which a single test iteration replaces fixed values with risk data. The
 * controls start from the values passed in, and accept() reads them into a fresh set, has it
 * checked and only then takes it into values_. Cancelling or a refused check therefore leaves
 * values_ as it was.
 */
#include "document/risk/ui/risk_test_run_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "document/document_messages.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {

namespace {

// The range is set before the value because a new QSpinBox ends at 99: a starting value of 100
// would otherwise be cut to 99. Values outside 0 to 100 are moved to the nearer end, so 120 shows
// as 100.
QSpinBox* PercentSpin(QWidget* parent, int value) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(0, 100);
  spin->setValue(value);
  return spin;
}

}  // namespace

CRiskTestRun::CRiskTestRun(ApplicationContext& context, const RiskTestRunValues& values, QWidget* parent)
    : QDialog(parent), context_(context), values_(values) {
  setWindowTitle(QStringLiteral("Risk Test Run"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("The risk test run simulates 1 iteration.\nIt replaces the deterministic "
                                              "values with risk data using the following rules:"),
                               this));

  auto* distributions = new QGroupBox(QStringLiteral("Risk Distributions "), this);
  auto* distributionsLayout = new QVBoxLayout(distributions);
  auto* percentileRow = new QHBoxLayout;
  percentile_ = PercentSpin(distributions, values.percentile);
  percentileRow->addWidget(new QLabel(QStringLiteral("Use the"), distributions));
  percentileRow->addWidget(percentile_);
  percentileRow->addWidget(new QLabel(QStringLiteral("percentile value"), distributions));
  percentileRow->addStretch(1);
  distributionsLayout->addLayout(percentileRow);
  mostLikely_ = new QCheckBox(QStringLiteral("Use the 'Most Likely' or 'Mean' value where possible"), distributions);
  mostLikely_->setChecked(values.useMostLikely);
  distributionsLayout->addWidget(mostLikely_);
  layout->addWidget(distributions);

  auto* risks = new QGroupBox(QStringLiteral("Probabilistic Risks"), this);
  auto* risksLayout = new QHBoxLayout(risks);
  threshold_ = PercentSpin(risks, values.threshold);
  risksLayout->addWidget(new QLabel(
      QStringLiteral("Show tasks where the probability the task exists\nis greater than or equal to:"), risks));
  risksLayout->addWidget(threshold_);
  risksLayout->addWidget(new QLabel(QStringLiteral("percent"), risks));
  layout->addWidget(risks);

  // The helper adds the buttons below the groups; the function passed in is what Help runs.
  AddOkCancelHelpButtons(*this, *layout, [this] { ShowHelpTopic(context_, "R_riskTestRun.html"); });
}

// Reads into a local set so that refused entries never reach values_. An empty text from the check
// means accepted; any other text is shown and the dialog stays open for correction.
void CRiskTestRun::accept() {
  RiskTestRunValues read;
  read.percentile = percentile_->value();
  read.useMostLikely = mostLikely_->isChecked();
  read.threshold = threshold_->value();
  const std::string refusal = CheckRiskTestRunValues(read);
  if (!refusal.empty()) {
    ShowDocumentMessage(context_, refusal);
    return;
  }
  // Taken over before the dialog closes, so the accepted values are in place when the caller
  // regains control.
  values_ = read;
  QDialog::accept();
}

}  // namespace quel
