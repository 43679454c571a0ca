#pragma once
// The "Risk Matrix" window: a floating window of the register window that
// shows the matrix grid with the assessment and display choices and
// Print.... Escape and the close box only hide it; its choices stay.
#include <QDialog>
#include <array>

#include "register/matrix/risk_matrix_dlg.h"

class QRadioButton;

namespace quel {

class GridWidget;

class RiskMatrixWindow final : public QDialog {
  Q_OBJECT

 public:
  RiskMatrixWindow(CRiskRegisterDlg& reg, QWidget* parent);
  ~RiskMatrixWindow() override;

  CRiskRegisterQualPIDDlg& Engine() { return engine_; }
  GridWidget& Grid() { return *grid_; }
  // Show Risk Matrix...: the matrix from the scheme and the risks, shown.
  void ShowMatrix();
  // The cells again after the risks changed.
  void PlaceRisks();
  // The matrix again from the scheme, then the risks, shown or not.
  void RefreshMatrix();

  void reject() override { hide(); }
  void accept() override {}

 private:
  void ReadChoices();
  void ShowCells();

  CRiskRegisterDlg& reg_;
  CRiskRegisterQualPIDDlg engine_;
  GridWidget* grid_ = nullptr;
  std::array<QRadioButton*, 2> assessments_{};
  std::array<QRadioButton*, 3> modes_{};
};

// Show Risk Matrix... of the register opens this window, made hidden once
// with the register window as its parent.
void InstallRiskMatrixWindow(CRiskRegisterDlg& reg, QWidget* parent);

}  // namespace quel
