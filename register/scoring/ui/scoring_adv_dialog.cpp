/*
 * Builds the window over the manageability and proximity engine, with one group of controls for
 * each scale. A change of the use box, the item count or the levels goes to the engine, which
 * updates its scheme copy and refills the grid model; ShowScale then brings the controls and the
 * view in line. Cell edits reach the engine through the grid model itself. OK and Cancel only set
 * the dialog's result, and the caller decides from it whether to take the scheme over.
 */
#include "register/scoring/ui/scoring_adv_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "platform/ui/widgets/grid_widget.h"
#include "register/scoring/scoring_adv_dlg.h"
#include "register/scoring/ui/scheme_grid_view.h"
#include "register/scoring/ui/score_levels_dialog.h"
#include "register/string_ids.h"

namespace quel {

namespace {

void FillItemCounts(QComboBox& combo) {
  const std::string choices = LoadResString(kStrItemCountChoices);
  // Entry i stands for i + 2 items, which is position i in the engine's SetItemIndex.
  for (int i = 0; i < 8; ++i) combo.addItem(QString::fromStdString(GetHashToken(choices, i)));
}

}  // namespace

CRR2ScoringAdvDialog::CRR2ScoringAdvDialog(CRR2ScoringAdvDlg& engine, QWidget* parent)
    : QDialog(parent), engine_(engine) {
  setWindowTitle(QStringLiteral("Manageability and Proximity"));
  setObjectName(QStringLiteral("ManageabilityAndProximity"));
  auto* layout = new QVBoxLayout(this);
  auto* scales = new QHBoxLayout;
  // BuildScale must have run for a scale before ShowScale, which uses the control pointers without
  // a check.
  scales->addWidget(BuildScale(AdvancedScale::manageability, QStringLiteral("Use Manageability in Scoring")));
  scales->addWidget(BuildScale(AdvancedScale::proximity, QStringLiteral("Use Proximity in Scoring")));
  layout->addLayout(scales);
  auto* note = new QLabel(QStringLiteral("Note: When using Manageability and Proximity the score of a risk is adjusted "
                                         "by multiplying it by the corresponding Manageability and Proximity factors."),
                          this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  ShowScale(AdvancedScale::manageability);
  ShowScale(AdvancedScale::proximity);
}

const CRR2ScoringAdvDialog::ScaleControls& CRR2ScoringAdvDialog::Controls(AdvancedScale scale) const {
  return scale == AdvancedScale::manageability ? manageability_ : proximity_;
}

QWidget* CRR2ScoringAdvDialog::BuildScale(AdvancedScale scale, const QString& useText) {
  // Picks the member itself rather than calling Controls(), which gives only const access, because
  // the pointers are filled in here.
  ScaleControls& controls = scale == AdvancedScale::manageability ? manageability_ : proximity_;
  auto* box = new QGroupBox(this);
  auto* layout = new QVBoxLayout(box);
  controls.use = new QCheckBox(useText, box);
  layout->addWidget(controls.use);
  auto* items = new QHBoxLayout;
  items->addWidget(new QLabel(QStringLiteral("Items in the scale"), box));
  controls.items = new QComboBox(box);
  // Filled before the signal is connected below; otherwise the first entry, becoming current,
  // would set the scale to two items.
  FillItemCounts(*controls.items);
  items->addWidget(controls.items);
  controls.levels = new QPushButton(QStringLiteral("..."), box);
  items->addWidget(controls.levels);
  items->addStretch(1);
  layout->addLayout(items);
  // A view on the engine's own model, so the engine must outlive this dialog.
  controls.grid = new GridWidget(engine_.Grid(scale), box);
  controls.grid->setMinimumSize(300, 180);
  PrepareSchemeGrid(*controls.grid);
  controls.grid->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(controls.grid);

  connect(controls.use, &QCheckBox::toggled, this, [this, scale](bool on) {
    engine_.SetUsed(scale, on);
    // The use flag decides whether the weight column is shaded and locked, so the grid has to be
    // shown again.
    ShowScale(scale);
  });
  connect(controls.items, &QComboBox::currentIndexChanged, this, [this, scale](int index) {
    engine_.SetItemIndex(scale, index);
    ShowScale(scale);
  });
  connect(controls.levels, &QPushButton::clicked, this, [this, scale] {
    CRiskLevel edited;
    // Cancel leaves the engine's levels as they are, and nothing is redrawn.
    if (!EditScoreLevels(engine_.Levels(scale), edited, this)) return;
    engine_.SetLevels(scale, edited);
    ShowScale(scale);
  });
  return box;
}

void CRR2ScoringAdvDialog::ShowScale(AdvancedScale scale) {
  const ScaleControls& controls = Controls(scale);
  // Both blockers last to the end of the method. Without them, setting the box or the list from
  // the engine would run their handlers, which write to the engine and call ShowScale again.
  const QSignalBlocker useQuiet(controls.use);
  const QSignalBlocker itemsQuiet(controls.items);
  controls.use->setChecked(engine_.IsUsed(scale));
  // A scale of four levels has index 3, the entry for five items.
  controls.items->setCurrentIndex(engine_.ItemIndex(scale));
  // The engine writes to the cell model directly, so the view is told to read it again.
  controls.grid->ItemModel().Refresh();
}

}  // namespace quel
