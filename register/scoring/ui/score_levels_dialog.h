#pragma once
// "Level Definitions": the grid of one scale's levels with their names and
// colours, over the engine's copy of the level set.
#include <QDialog>

namespace quel {

class CRiskScoreLevels;
class GridWidget;

class CRiskScoreLevelsDialog final : public QDialog {
  Q_OBJECT

 public:
  CRiskScoreLevelsDialog(CRiskScoreLevels& levels, QWidget* parent = nullptr);
  GridWidget& Grid() const { return *grid_; }

 private:
  GridWidget* grid_ = nullptr;
};

class CRiskLevel;
// Runs the dialog on a copy of the levels; true, with the copy in `edited`,
// after OK.
bool EditScoreLevels(const CRiskLevel& levels, CRiskLevel& edited, QWidget* parent);

}  // namespace quel
