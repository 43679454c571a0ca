#pragma once
// "Manageability and Proximity": both scales with their use boxes, item
// counts, level editors and grids, over the engine's copy of the scheme.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace quel {

class CRR2ScoringAdvDlg;
class GridWidget;
enum class AdvancedScale;

class CRR2ScoringAdvDialog final : public QDialog {
  Q_OBJECT

 public:
  CRR2ScoringAdvDialog(CRR2ScoringAdvDlg& engine, QWidget* parent = nullptr);

  struct ScaleControls {
    QCheckBox* use = nullptr;
    QComboBox* items = nullptr;
    QPushButton* levels = nullptr;
    GridWidget* grid = nullptr;
  };
  const ScaleControls& Controls(AdvancedScale scale) const;

 private:
  QWidget* BuildScale(AdvancedScale scale, const QString& useText);
  void ShowScale(AdvancedScale scale);

  CRR2ScoringAdvDlg& engine_;
  ScaleControls manageability_;
  ScaleControls proximity_;
};

}  // namespace quel
