#include "register/commands/ui/exposure_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "register/exposure/build_exposure.h"

namespace quel {
namespace {

// Two choices in a box of their own; the second button is returned.
QRadioButton* ChoicePair(QWidget* parent, QVBoxLayout* layout, const char* first, const char* second, bool secondOn) {
  auto* box = new QGroupBox(parent);
  auto* inner = new QVBoxLayout(box);
  auto* one = new QRadioButton(first, box);
  auto* two = new QRadioButton(second, box);
  inner->addWidget(one);
  inner->addWidget(two);
  (secondOn ? two : one)->setChecked(true);
  layout->addWidget(box);
  return two;
}

}  // namespace

CRiskRegisterBuildExposureDialog::CRiskRegisterBuildExposureDialog(CRiskRegisterBuildExposureDlg& builder,
                                                                   QWidget* parent)
    : QDialog(parent), builder_(builder) {
  setWindowTitle("Build Exposure Plan");
  setObjectName("RiskRegisterBuildExposure");
  auto* layout = new QVBoxLayout(this);
  fromRiskStart_ = ChoicePair(this, layout, "Apply Exposure from the Data Date", "Apply Exposure from Risk Start",
                              builder_.ExposureBasis == 1);
  postMitigated_ = ChoicePair(this, layout, "Use Pre-mitigated probabilities", "Use Post-mitigated probabilities",
                              builder_.ProbabilityBasis == 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CRiskRegisterBuildExposureDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CRiskRegisterBuildExposureDialog::reject);
  layout->addWidget(buttons);
}

void CRiskRegisterBuildExposureDialog::accept() {
  builder_.ExposureBasis = fromRiskStart_->isChecked() ? 1 : 0;
  builder_.ProbabilityBasis = postMitigated_->isChecked() ? 1 : 0;
  if (builder_.OnOK()) QDialog::accept();
}

}  // namespace quel
