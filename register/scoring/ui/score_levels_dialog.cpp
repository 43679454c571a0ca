/*
 * Shows a level set in a modal grid dialog and hands the edited set back only on OK.
 * EditScoreLevels owns the engine, whose grid model the dialog displays and edits in place.
 */
#include "register/scoring/ui/score_levels_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QVBoxLayout>

#include "platform/ui/widgets/grid_widget.h"
#include "register/scoring/risk_score_levels.h"
#include "register/scoring/ui/scheme_grid_view.h"

namespace quel {

CRiskScoreLevelsDialog::CRiskScoreLevelsDialog(CRiskScoreLevels& levels, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Level Definitions"));
  setObjectName(QStringLiteral("LevelDefinitions"));
  auto* layout = new QVBoxLayout(this);
  // The view does not own the model, so `levels` must outlive the dialog.
  grid_ = new GridWidget(levels.Grid(), this);
  grid_->setMinimumSize(340, 260);
  PrepareSchemeGrid(*grid_);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  layout->addWidget(grid_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

bool EditScoreLevels(const CRiskLevel& levels, CRiskLevel& edited, QWidget* parent) {
  CRiskScoreLevels engine;
  engine.SetLevels(levels);
  // Declared after `engine`, so the dialog and its grid view are destroyed before the model they
  // show.
  CRiskScoreLevelsDialog dialog(engine, parent);
  // On any end but OK, `edited` keeps what the caller had in it.
  if (dialog.exec() != QDialog::Accepted) return false;
  edited.CopyLevels(engine.m_Levels);
  return true;
}

}  // namespace quel
