#pragma once
// "Build Impacted Risk Plan(s)": which risk plans to build from which
// register risks, and whether the real tasks stay expanded. Build runs the
// builder with the dialog's status line and progress bar; the dialog ends
// when it built and stays open when the plan must be saved first.
#include <QDialog>

#include "register/build/build_selections.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace quel {

class CBrenmoDoc;
class CRiskRegisterDlg;
class IRiskPlanBuildHost;

class CRiskRegisterBuildDlg final : public QDialog {
  Q_OBJECT

 public:
  CRiskRegisterBuildDlg(CBrenmoDoc& plan, CRiskRegisterDlg& registerDlg, IRiskPlanBuildHost& host,
                        QWidget* parent = nullptr);

  QListWidget* RiskPlans() const { return riskPlans_; }
  QListWidget* OpenRisks() const { return openRisks_; }
  QListWidget* ProposedRisks() const { return proposedRisks_; }
  QCheckBox* Expand() const { return expand_; }
  QPushButton* BuildButton() const { return build_; }
  QLabel* StatusLine() const { return status_; }
  QProgressBar* Progress() const { return progress_; }
  const RiskPlanBuildSelections& Selections() const { return selections_; }

  void OnBuild();
  void SetStatusText(const QString& text);
  void SetProgressRange(int count);
  void SetProgressPosition(int position);

 private:
  void FillLists();
  void TakeChecks();

  CBrenmoDoc& plan_;
  CRiskRegisterDlg& registerDlg_;
  IRiskPlanBuildHost& host_;
  RiskPlanBuildSelections selections_;
  QListWidget* riskPlans_ = nullptr;
  QListWidget* openRisks_ = nullptr;
  QListWidget* proposedRisks_ = nullptr;
  QCheckBox* expand_ = nullptr;
  QPushButton* build_ = nullptr;
  QLabel* status_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

}  // namespace quel
