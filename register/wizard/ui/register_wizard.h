#pragma once
// The register wizard's window: an introduction and four steps (bands,
// calibration, risks, tasks) over the wizard's engine. Cancel asks first
// on the steps; the introduction closes at once.
#include <QWizard>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace quel {

class CBrenmoDoc;
class CRiskRegisterDlg;
class CRiskRegisterWizardSheet;
class CTaskCollectionDlg;
class GridWidget;
enum class WizardScale;

class CRiskRegisterWizard final : public QWizard {
  Q_OBJECT

 public:
  enum Page : int { kIntroduction = 0, kBands = 1, kCalibration = 2, kRisks = 3, kTasks = 4 };

  CRiskRegisterWizard(CRiskRegisterWizardSheet& sheet, CBrenmoDoc& plan, QWidget* parent = nullptr);

  // Step 1.
  QComboBox* BandCount(WizardScale scale) const;
  GridWidget* BandGrid(WizardScale scale) const;
  // Step 2.
  GridWidget* ImpactTypeGrid() const { return impactTypes_; }
  GridWidget* ProbabilityGrid() const { return probability_; }
  // Step 3: "ID", "Title", "Type", "Cause", "Effect", and the buttons by
  // their captions.
  QLineEdit* RiskId() const { return id_; }
  QLineEdit* RiskTitle() const { return title_; }
  QComboBox* RiskType() const { return type_; }
  QTextEdit* Cause() const { return cause_; }
  QTextEdit* Effect() const { return effect_; }
  QLabel* Position() const { return position_; }
  QLabel* ScoreBox() const { return score_; }
  GridWidget* AssessmentGrid() const { return assessment_; }
  QPushButton* EntryButton(const QString& caption) const;
  // Step 4.
  GridWidget* RiskGrid() const { return risks_; }
  CTaskCollectionDlg* Selector() const { return selector_; }

 public slots:
  void reject() override;

 private:
  QWizardPage* BuildIntroduction();
  QWizardPage* BuildBands();
  QWizardPage* BuildCalibration();
  QWizardPage* BuildRisks();
  QWizardPage* BuildTasks();
  void OnPageShown(int page);
  void ShowBands(WizardScale scale);
  void ReadEntry();
  void ShowEntry();
  void ShowScore();
  void ShowCalibration();
  void ShowTicks();

  CRiskRegisterWizardSheet& sheet_;
  CBrenmoDoc& plan_;
  QComboBox* probabilityBands_ = nullptr;
  QComboBox* impactBands_ = nullptr;
  GridWidget* probabilityBandGrid_ = nullptr;
  GridWidget* impactBandGrid_ = nullptr;
  GridWidget* impactTypes_ = nullptr;
  GridWidget* probability_ = nullptr;
  QLineEdit* id_ = nullptr;
  QLineEdit* title_ = nullptr;
  QComboBox* type_ = nullptr;
  QTextEdit* cause_ = nullptr;
  QTextEdit* effect_ = nullptr;
  QLabel* position_ = nullptr;
  QLabel* score_ = nullptr;
  GridWidget* assessment_ = nullptr;
  GridWidget* risks_ = nullptr;
  CTaskCollectionDlg* selector_ = nullptr;
};

// The register window runs this wizard (hidden meanwhile).
void InstallRegisterWizard(CRiskRegisterDlg& reg, QWidget* window);

}  // namespace quel
