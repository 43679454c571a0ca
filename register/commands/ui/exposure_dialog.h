#pragma once
// "Build Exposure Plan": where the exposure starts and which probabilities
// the tasks take; OK builds the plan and ends only when it was built.
#include <QDialog>

class QRadioButton;

namespace quel {

class CRiskRegisterBuildExposureDlg;

class CRiskRegisterBuildExposureDialog final : public QDialog {
  Q_OBJECT

 public:
  CRiskRegisterBuildExposureDialog(CRiskRegisterBuildExposureDlg& builder, QWidget* parent = nullptr);

  QRadioButton* FromRiskStart() const { return fromRiskStart_; }
  QRadioButton* PostMitigated() const { return postMitigated_; }

 public slots:
  void accept() override;

 private:
  CRiskRegisterBuildExposureDlg& builder_;
  QRadioButton* fromRiskStart_ = nullptr;
  QRadioButton* postMitigated_ = nullptr;
};

}  // namespace quel
