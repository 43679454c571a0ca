/*
 * Lays out the Risk Scoring dialog and passes each user action on to the scoring engine, which
 * owns the scheme and the grid models. Most handlers change the engine first and then call
 * ShowAll, which reads counts, method and grids back, so the widgets keep no scheme data of their
 * own. Level sets and the manageability and proximity scales are edited in nested modal dialogs
 * that work on copies and hand them back on OK. Closing with OK goes through the engine's own
 * check, which can keep the dialog open.
 */
#include "register/scoring/ui/risk_scores_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/calendars/calendar_files.h"
#include "document/files/native/native_file_header.h"
#include "platform/ui/widgets/grid_widget.h"
#include "register/scoring/risk_scores_dlg.h"
#include "register/scoring/scoring_adv_dlg.h"
#include "register/scoring/ui/scheme_grid_view.h"
#include "register/scoring/ui/score_levels_dialog.h"
#include "register/scoring/ui/scoring_adv_dialog.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

namespace {

// The enum value is the index into items_ and levels_, so the scales used here must have the
// values 0 to 2.
std::size_t ScaleSlot(ScoringScale scale) { return static_cast<std::size_t>(scale); }

// Before a question about a score the grid shows the cell the engine put in
// focus, and takes the keyboard.
class ScoreFocusPrompt final : public IPrompt {
 public:
  // Keeps references only; accept() creates it on the stack for the length of one OnOK call.
  ScoreFocusPrompt(IPrompt& inner, GridWidget& grid, GridCellModel& cells) : inner_(inner), grid_(grid), cells_(cells) {}
  PromptAnswer Ask(const PromptRequest& request) override {
    const GridCellPos focus = cells_.FocusCell();
    // Without a valid focus cell the view's current cell stays, but the grid still takes the
    // keyboard.
    if (focus.IsValid()) grid_.setCurrentIndex(grid_.ItemModel().index(focus.row, focus.column));
    grid_.setFocus();
    return inner_.Ask(request);
  }

 private:
  IPrompt& inner_;
  GridWidget& grid_;
  GridCellModel& cells_;
};

// The object name is the key under which Button() finds the button later.
QPushButton* NamedButton(const QString& text, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

// Engine and plan are held by reference and must outlive the dialog. The widgets are created first
// and filled by one ShowAll at the end.
CRiskScoresDialog::CRiskScoresDialog(CRiskScoresDlg& engine, CBrenmoDoc& plan, QWidget* parent)
    : QDialog(parent), engine_(engine), plan_(plan) {
  setWindowTitle(QStringLiteral("Risk Scoring"));
  setObjectName(QStringLiteral("RiskScoring"));
  auto* layout = new QVBoxLayout(this);
  auto* scales = new QGridLayout;
  layout->addLayout(scales);

  // Builds the heading row of one scale and records its list and "..." button in the scale's slot,
  // which ShowAll needs filled for all three scales.
  const auto scaleHeader = [this](ScoringScale scale, const QString& title) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(title, this));
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Items in the scale"), this));
    auto* combo = new QComboBox(this);
    const std::string choices = LoadResString(kStrItemCountChoices);
    for (int i = 0; i < 8; ++i) combo->addItem(QString::fromStdString(GetHashToken(choices, i)));
    row->addWidget(combo);
    auto* dots = new QPushButton(QStringLiteral("..."), this);
    dots->setMaximumWidth(30);
    row->addWidget(dots);
    items_[ScaleSlot(scale)] = combo;
    levels_[ScaleSlot(scale)] = dots;
    // Connected only after the entries are in: the first addItem moves the index from -1 to 0, and
    // that signal would set the scale to two items and call ShowAll before the dialog is complete.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, scale](int index) {
      // The list starts at two items, so index 3 asks for five.
      engine_.SetItemCount(scale, index + 2);
      ShowAll();
    });
    connect(dots, &QPushButton::clicked, this, [this, scale] { OnLevels(scale); });
    return row;
  };

  // The views show the engine's grid models directly; a cell edit needs no transfer when the
  // dialog closes.
  probability_ = new GridWidget(engine_.ProbabilityGrid(), this);
  impacts_ = new GridWidget(engine_.ImpactGrid(), this);
  scores_ = new GridWidget(engine_.ScoreGrid(), this);
  tolerance_ = new GridWidget(engine_.ToleranceGrid(), this);
  // The impact grid is left out because ShowImpactTypeRows sets its row heights, and Stretch would
  // not let a section be sized from code.
  for (GridWidget* grid : {probability_, scores_, tolerance_}) {
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  }
  impacts_->horizontalHeader()->setStretchLastSection(true);
  for (GridWidget* grid : {probability_, impacts_, scores_, tolerance_}) {
    grid->setMinimumSize(260, 170);
    PrepareSchemeGrid(*grid);
  }

  scales->addLayout(scaleHeader(ScoringScale::probability, QStringLiteral("Probability")), 0, 0);
  scales->addWidget(probability_, 1, 0);
  scales->addLayout(scaleHeader(ScoringScale::impact, QStringLiteral("Impacts")), 0, 1);
  scales->addWidget(impacts_, 1, 1);
  auto* typeButtons = new QHBoxLayout;
  QPushButton* add = NamedButton(QStringLiteral("Add Impact Type"), QStringLiteral("AddImpactType"), this);
  QPushButton* remove = NamedButton(QStringLiteral("Delete Impact Type"), QStringLiteral("DeleteImpactType"), this);
  typeButtons->addStretch(1);
  typeButtons->addWidget(add);
  typeButtons->addWidget(remove);
  scales->addLayout(typeButtons, 2, 1);
  scales->addWidget(new QLabel(QStringLiteral("Risk Scores"), this), 3, 0);
  scales->addWidget(scores_, 4, 0);
  scales->addLayout(scaleHeader(ScoringScale::tolerance, QStringLiteral("Tolerance")), 3, 1);
  scales->addWidget(tolerance_, 4, 1);
  connect(add, &QPushButton::clicked, this, [this] {
    engine_.AddImpactType();
    ShowAll();
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    // Nothing is redrawn when the engine removed no type. The prompt is passed along for the
    // engine's messages.
    if (engine_.DeleteImpactType(plan_.Context().Prompt())) ShowAll();
  });
  // A tolerance edit recolours the scores.
  connect(&tolerance_->ItemModel(), &QAbstractItemModel::dataChanged, scores_->viewport(),
          [this] { scores_->viewport()->update(); });

  auto* method = new QGroupBox(QStringLiteral("Risk score is based on:"), this);
  auto* methodLayout = new QHBoxLayout(method);
  const QString methodTexts[] = {QStringLiteral("Highest Impact"), QStringLiteral("Average of Impacts"),
                                 QStringLiteral("Average of Individual Impact Scores")};
  for (int i = 0; i < 3; ++i) {
    // The common parent `method` makes the three buttons exclusive, so checking one unchecks the
    // others.
    methods_[static_cast<std::size_t>(i)] = new QRadioButton(methodTexts[i], method);
    methodLayout->addWidget(methods_[static_cast<std::size_t>(i)]);
    connect(methods_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      // A change of method fires `toggled` twice, once for the button switched off and once for
      // the one switched on; only the second carries the new method.
      if (on) engine_.SetScoreMethod(i);
    });
  }
  layout->addWidget(method);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* save = NamedButton(QStringLiteral("Save..."), QStringLiteral("Save"), this);
  QPushButton* load = NamedButton(QStringLiteral("Load..."), QStringLiteral("Load"), this);
  QPushButton* print = NamedButton(QStringLiteral("Print..."), QStringLiteral("Print"), this);
  QPushButton* advanced =
      NamedButton(QStringLiteral("Manageability and Proximity..."), QStringLiteral("ManageabilityAndProximity"), this);
  // ActionRole buttons neither accept nor reject, so the dialog stays open after them.
  for (QPushButton* button : {save, load, print, advanced}) buttons->addButton(button, QDialogButtonBox::ActionRole);
  connect(save, &QPushButton::clicked, this, &CRiskScoresDialog::OnSave);
  connect(load, &QPushButton::clicked, this, &CRiskScoresDialog::OnLoad);
  connect(print, &QPushButton::clicked, this, [this] { engine_.PrintScheme(plan_.Context(), plan_.Context().Prompt()); });
  connect(advanced, &QPushButton::clicked, this, &CRiskScoresDialog::OnManageabilityAndProximity);
  // Goes to the dialog's own accept(), which asks the engine first; Cancel goes straight to
  // QDialog.
  connect(buttons, &QDialogButtonBox::accepted, this, &CRiskScoresDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(900, 640);
  ShowAll();
}

QComboBox* CRiskScoresDialog::Items(ScoringScale scale) const { return items_[ScaleSlot(scale)]; }

QPushButton* CRiskScoresDialog::LevelsButton(ScoringScale scale) const { return levels_[ScaleSlot(scale)]; }

QPushButton* CRiskScoresDialog::Button(const QString& objectName) const {
  // Null when no button has that name. The "..." buttons carry none and are reached through
  // LevelsButton().
  return findChild<QPushButton*>(objectName);
}

void CRiskScoresDialog::ShowAll() {
  for (const ScoringScale scale : {ScoringScale::probability, ScoringScale::impact, ScoringScale::tolerance}) {
    // Without the blocker, setting the index would run the list's handler, which writes the count
    // to the engine and calls ShowAll again.
    const QSignalBlocker quiet(items_[ScaleSlot(scale)]);
    items_[ScaleSlot(scale)]->setCurrentIndex(engine_.ItemIndex(scale));
  }
  for (int i = 0; i < 3; ++i) {
    const QSignalBlocker quiet(methods_[static_cast<std::size_t>(i)]);
    // The blocker covers one button at a time. Going from method 0 to 2, checking button 2
    // unchecks button 0 with its signals on, but the handler ignores a `toggled` that says off.
    methods_[static_cast<std::size_t>(i)]->setChecked(engine_.GetScoreMethod() == i);
  }
  for (GridWidget* grid : {probability_, impacts_, scores_, tolerance_}) grid->ItemModel().Refresh();
  // Comes after the refresh, since the number of rows and the type behind each row may have
  // changed.
  ShowImpactTypeRows(*impacts_, engine_.m_PID, 7);
}

void CRiskScoresDialog::OnLevels(ScoringScale scale) {
  CRiskLevel edited;
  // On Cancel the engine's levels have not been touched, because the editor works on its own copy.
  if (!EditScoreLevels(engine_.Levels(scale), edited, this)) return;
  engine_.SetLevels(scale, edited);
  ShowAll();
}

void CRiskScoresDialog::OnSave() {
  // The flag tells the two file prompts apart: true here for saving, false in OnLoad.
  const FilePromptResult chosen = PromptPlanFile(plan_, DocTypeRiskRegisterScore, true, "", "");
  // A cancelled prompt and an empty path both end the command without a message.
  if (chosen.accepted == 0 || chosen.path.empty()) return;
  engine_.SaveScheme(chosen.path, plan_.Context().Prompt());
}

void CRiskScoresDialog::OnLoad() {
  const FilePromptResult chosen = PromptPlanFile(plan_, DocTypeRiskRegisterScore, false, "", "");
  if (chosen.accepted == 0 || chosen.path.empty()) return;
  engine_.LoadScheme(chosen.path, plan_.Context().Prompt());
  // Redraws whatever came of the load, so the widgets match the scheme the engine now holds.
  ShowAll();
}

void CRiskScoresDialog::OnManageabilityAndProximity() {
  // Starts from the engine's current scheme, including edits made in this dialog that are not yet
  // confirmed.
  CRR2ScoringAdvDlg advanced(&plan_, engine_.m_PID);
  CRR2ScoringAdvDialog dialog(advanced, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Takes the whole scheme back, not just the two scales. The nested dialog is modal, so the user
  // cannot change the engine's scheme in between.
  engine_.m_PID.CopyFrom(advanced.m_PID);
  ShowAll();
}

void CRiskScoresDialog::accept() {
  ScoreFocusPrompt prompt(plan_.Context().Prompt(), *scores_, engine_.ScoreGrid());
  // A false answer leaves the dialog open for correction, with the grid on the cell that the
  // question was about.
  if (!engine_.OnOK(prompt)) return;
  QDialog::accept();
}

void InstallRiskScoringDialog(CRiskRegisterDlg& reg, QWidget* parent) {
  // The function keeps `reg` by reference and `parent` as a pointer, so both must be alive
  // whenever it runs. m_pDoc is read at that time, not at installation, and must then point to a
  // plan.
  reg.m_runScoringDialog = [&reg, parent](CRiskScoresDlg& engine) {
    CRiskScoresDialog dialog(engine, *reg.m_pDoc, parent);
    return dialog.exec() == QDialog::Accepted;
  };
}

}  // namespace quel
