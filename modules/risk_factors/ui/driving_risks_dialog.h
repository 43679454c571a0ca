#pragma once
// The "Driving Risks" window: the chart of the risk factors that drive the
// schedule or the cost, the top N of them (a spin box), the mode, and the
// ranked table copied to the clipboard.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quel {
class PlotWidget;
}

namespace quel::riskfactors {

class DrivingRisksForm;

class frmTornado final : public QDialog {
  Q_OBJECT
 public:
  explicit frmTornado(DrivingRisksForm& chart, QWidget* parent = nullptr);

  QLineEdit* TopRisks() const { return txtTopRisks_; }
  QPushButton* SpinUp() const { return spinUp_; }
  QPushButton* SpinDown() const { return spinDown_; }
  QRadioButton* DurationOption() const { return optionDuration_; }
  QRadioButton* CostOption() const { return optionCost_; }
  QPushButton* CopyButton() const { return cmdCopyToClip_; }
  QPushButton* HelpButton() const { return cmdHelp_; }
  QPushButton* CloseButton() const { return cmdOK_; }
  PlotWidget* Plot() const { return plotDur_; }

 private:
  void Redraw();

  DrivingRisksForm& chart_;
  PlotWidget* plotDur_;
  QLineEdit* txtTopRisks_;
  QPushButton* spinUp_;
  QPushButton* spinDown_;
  QRadioButton* optionDuration_;
  QRadioButton* optionCost_;
  QPushButton* cmdCopyToClip_;
  QPushButton* cmdHelp_;
  QPushButton* cmdOK_;
};

}  // namespace quel::riskfactors
