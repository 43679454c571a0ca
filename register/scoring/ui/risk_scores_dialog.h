#pragma once
// "Risk Scoring": the four grids of the scoring engine with their item
// counts and level editors, the impact type buttons, the score method, the
// scheme file buttons and Manageability and Proximity...
#include <QDialog>
#include <array>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace quel {

class CBrenmoDoc;
class CRiskRegisterDlg;
class CRiskScoresDlg;
class GridWidget;
enum class ScoringScale;

class CRiskScoresDialog final : public QDialog {
  Q_OBJECT

 public:
  CRiskScoresDialog(CRiskScoresDlg& engine, CBrenmoDoc& plan, QWidget* parent = nullptr);

  GridWidget& ProbabilityView() const { return *probability_; }
  GridWidget& ImpactView() const { return *impacts_; }
  GridWidget& ScoreView() const { return *scores_; }
  GridWidget& ToleranceView() const { return *tolerance_; }
  QComboBox* Items(ScoringScale scale) const;
  QPushButton* LevelsButton(ScoringScale scale) const;
  QRadioButton* Method(int method) const { return methods_[static_cast<std::size_t>(method)]; }
  QPushButton* Button(const QString& objectName) const;

 public slots:
  void accept() override;

 private:
  // Every grid, list and button again from the engine.
  void ShowAll();
  void OnLevels(ScoringScale scale);
  void OnSave();
  void OnLoad();
  void OnManageabilityAndProximity();

  CRiskScoresDlg& engine_;
  CBrenmoDoc& plan_;
  GridWidget* probability_ = nullptr;
  GridWidget* impacts_ = nullptr;
  GridWidget* scores_ = nullptr;
  GridWidget* tolerance_ = nullptr;
  std::array<QComboBox*, 3> items_{};
  std::array<QPushButton*, 3> levels_{};
  std::array<QRadioButton*, 3> methods_{};
};

// Edit > Risk Scoring... of the register window shows this dialog.
void InstallRiskScoringDialog(CRiskRegisterDlg& reg, QWidget* parent);

}  // namespace quel
