/*
 * Builds the five pages of the register wizard in Qt and keeps their widgets in step with the
 * engine held by the sheet. The grids show models that belong to the sheet, which must therefore
 * outlive the wizard. Showing a page activates its part of the engine through OnPageShown, and
 * Next runs the page's validate function before the page is left. The steps feed each other in
 * order: band names go to the calibration step, and the risks entered in step 3 go to the task
 * step. InstallRegisterWizard ties this to the register window, which receives the finished risks.
 */
#include "register/wizard/ui/register_wizard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/task_select/ui/task_collection_dlg.h"
#include "platform/outside_program.h"
#include "platform/ui/qt_colour.h"
#include "platform/ui/widgets/grid_widget.h"
#include "register/scoring/ui/scheme_grid_view.h"
#include "register/window/risk_register_dlg.h"
#include "register/wizard/wizard_sheet.h"

namespace quel {

namespace {

constexpr const char* kWizardHelpTopic = "RREG_Wizard.html";

// A step whose Next runs the engine first and stays when it refuses.
class WizardStepPage final : public QWizardPage {
 public:
  WizardStepPage(const QString& title, QWidget* parent) : QWizardPage(parent) { setTitle(title); }
  // Left empty on pages that check nothing, which lets Next through; a false result keeps the
  // wizard on the page.
  std::function<bool()> validate;
  bool validatePage() override { return !validate || validate(); }
};

// Item i stands for i + 2 bands, so the default of 5 selects item 3. The handler in BuildBands
// turns an index back with the same offset, so both must change together.
void FillBandCounts(QComboBox& combo) {
  for (int bands = 2; bands <= 9; ++bands) combo.addItem(QString::number(bands));
  combo.setCurrentIndex(CRiskRegisterWizardPage1::kDefaultBands - 2);
}

}  // namespace

CRiskRegisterWizard::CRiskRegisterWizard(CRiskRegisterWizardSheet& sheet, CBrenmoDoc& plan, QWidget* parent)
    : QWizard(parent), sheet_(sheet), plan_(plan) {
  setObjectName(QStringLiteral("RiskRegisterWizard"));
  setWindowTitle(QStringLiteral("Risk Register Wizard"));
  setOption(QWizard::HaveHelpButton, true);
  setOption(QWizard::NoBackButtonOnStartPage, true);
  // QWizard by default goes on to the next higher page id, so the values of the Page enum set the
  // order of the steps.
  setPage(kIntroduction, BuildIntroduction());
  setPage(kBands, BuildBands());
  setPage(kCalibration, BuildCalibration());
  setPage(kRisks, BuildRisks());
  setPage(kTasks, BuildTasks());
  // Fires on Back as well as on Next, so a step is activated again each time it is shown.
  connect(this, &QWizard::currentIdChanged, this, &CRiskRegisterWizard::OnPageShown);
  connect(this, &QWizard::helpRequested, this, [this] { ShowHelpTopic(plan_.Context(), kWizardHelpTopic); });
  resize(820, 600);
}

QWizardPage* CRiskRegisterWizard::BuildIntroduction() {
  auto* page = new WizardStepPage(QStringLiteral("Risk Register Wizard"), this);
  auto* layout = new QVBoxLayout(page);
  auto* heading = new QLabel(QStringLiteral("Risk Wizard Introduction"), page);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(20);
  font.setUnderline(true);
  heading->setFont(font);
  layout->addWidget(heading);
  auto* text = new QLabel(QStringLiteral("This wizard builds a first risk register for the plan in four steps:\n\n"
                                         "1. Choose the probability and impact bands.\n"
                                         "2. Say what each band means.\n"
                                         "3. Enter risks with a first assessment.\n"
                                         "4. Tick the tasks each risk would hit."),
                          page);
  text->setWordWrap(true);
  layout->addWidget(text);
  layout->addStretch(1);
  return page;
}

QWizardPage* CRiskRegisterWizard::BuildBands() {
  auto* page = new WizardStepPage(QStringLiteral("Risk Register Wizard (1 of 4) - Risk Scoring"), this);
  auto* layout = new QGridLayout(page);
  const auto scale = [this, page, layout](WizardScale which, const QString& label, int column) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, page));
    auto* combo = new QComboBox(page);
    // Filled before the signal is connected below, so selecting the default does not refill the
    // grid. The engine's grids already start with the same five bands.
    FillBandCounts(*combo);
    row->addWidget(combo);
    row->addStretch(1);
    layout->addLayout(row, 0, column);
    auto* grid = new GridWidget(sheet_.page1.BandGrid(which), page);
    PrepareSchemeGrid(*grid);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(grid, 1, column);
    (which == WizardScale::probability ? probabilityBands_ : impactBands_) = combo;
    (which == WizardScale::probability ? probabilityBandGrid_ : impactBandGrid_) = grid;
    // A new count rewrites the engine's grid with default names. Item 3 gives 5 bands; an index of
    // -1 would give 1, which FillBandGrid ignores.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, which](int index) {
      sheet_.page1.FillBandGrid(which, index + 2);
      ShowBands(which);
    });
    // Needs the two members set above, since ShowBands finds its grid through them.
    ShowBands(which);
  };
  scale(WizardScale::probability, QStringLiteral("Probability Bands:"), 0);
  scale(WizardScale::impact, QStringLiteral("Impact Bands:"), 1);
  // Only copies the names out of the grids, so Next is never refused here. They reach the scheme
  // when step 2 shows.
  page->validate = [this] {
    sheet_.page1.OnNext();
    return true;
  };
  return page;
}

// Must run after each refill of the engine's grid: the view is refreshed from the model, then row
// 1 is hidden again.
void CRiskRegisterWizard::ShowBands(WizardScale scale) {
  GridWidget* grid = BandGrid(scale);
  grid->ItemModel().Refresh();
  // The zero band is kept but never shown.
  grid->setRowHidden(1, true);
}

QComboBox* CRiskRegisterWizard::BandCount(WizardScale scale) const {
  return scale == WizardScale::probability ? probabilityBands_ : impactBands_;
}

GridWidget* CRiskRegisterWizard::BandGrid(WizardScale scale) const {
  return scale == WizardScale::probability ? probabilityBandGrid_ : impactBandGrid_;
}

// The views are created before the engine has filled their models; OnPageShown does that when the
// step is shown.
QWizardPage* CRiskRegisterWizard::BuildCalibration() {
  auto* page = new WizardStepPage(QStringLiteral("Risk Register Wizard (2 of 4)"), this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QStringLiteral("What each impact band means for each impact type:"), page));
  impactTypes_ = new GridWidget(sheet_.page2.ImpactTypeGrid(), page);
  PrepareSchemeGrid(*impactTypes_);
  impactTypes_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(impactTypes_, 1);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("Add Impact Type"), page);
  auto* remove = new QPushButton(QStringLiteral("Delete Impact Type"), page);
  buttons->addStretch(1);
  buttons->addWidget(add);
  buttons->addWidget(remove);
  layout->addLayout(buttons);
  layout->addWidget(new QLabel(QStringLiteral("The probability range of each band:"), page));
  probability_ = new GridWidget(sheet_.page2.ProbabilityGrid(), page);
  PrepareSchemeGrid(*probability_);
  probability_->horizontalHeader()->setStretchLastSection(true);
  probability_->setMaximumHeight(90);
  layout->addWidget(probability_);
  connect(add, &QPushButton::clicked, this, [this] {
    sheet_.page2.AddImpactType();
    ShowCalibration();
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    // A refused deletion leaves the engine's grid as it was, so there is nothing to redraw.
    if (sheet_.page2.DeleteImpactType(plan_.Context().Prompt())) ShowCalibration();
  });
  return page;
}

// The text fields reach the engine only through ReadEntry, while assessment choices go straight
// into the current risk through the grid's edit hook. Every command therefore has to read the
// fields first.
QWizardPage* CRiskRegisterWizard::BuildRisks() {
  auto* page = new WizardStepPage(QStringLiteral("Risk Register Wizard (3 of 4)"), this);
  auto* layout = new QHBoxLayout(page);
  auto* form = new QFormLayout;
  id_ = new QLineEdit(page);
  title_ = new QLineEdit(page);
  type_ = new QComboBox(page);
  // StoreEntry compares these exact words to set the risk's type and LoadEntry writes them back,
  // so a caption changed only here would no longer be recognised.
  type_->addItems({QStringLiteral("Threat"), QStringLiteral("Opportunity")});
  cause_ = new QTextEdit(page);
  effect_ = new QTextEdit(page);
  // ReadEntry keeps plain text only, so pasted formatting is not taken in to begin with.
  cause_->setAcceptRichText(false);
  effect_->setAcceptRichText(false);
  form->addRow(QStringLiteral("ID:"), id_);
  form->addRow(QStringLiteral("Title:"), title_);
  form->addRow(QStringLiteral("Type:"), type_);
  form->addRow(QStringLiteral("Cause:"), cause_);
  form->addRow(QStringLiteral("Effect:"), effect_);
  layout->addLayout(form, 1);

  auto* right = new QVBoxLayout;
  auto* scoreRow = new QHBoxLayout;
  scoreRow->addWidget(new QLabel(QStringLiteral("Score:"), page));
  score_ = new QLabel(page);
  score_->setObjectName(QStringLiteral("RiskScore"));
  // Without this the label would not paint the background colour that ShowScore puts in its
  // palette.
  score_->setAutoFillBackground(true);
  score_->setAlignment(Qt::AlignCenter);
  score_->setMinimumWidth(50);
  scoreRow->addWidget(score_);
  scoreRow->addStretch(1);
  right->addLayout(scoreRow);
  assessment_ = new GridWidget(sheet_.page3.AssessmentGrid(), page);
  assessment_->horizontalHeader()->setStretchLastSection(true);
  PrepareSchemeGrid(*assessment_);
  // Lets the engine rebuild the level choices of the cell that gets the focus.
  assessment_->SetFocusCellHook([this](int row, int column) { sheet_.page3.OnFocusCell(row, column); });
  right->addWidget(assessment_, 1);
  auto* navigation = new QHBoxLayout;
  // Each click reads the fields, runs the engine command and shows the entry. Reading first keeps
  // what was typed; showing last picks up the new current risk, its position and the enabled
  // buttons.
  const auto button = [&](const QString& caption, std::function<void()> command) {
    auto* pushButton = new QPushButton(caption, page);
    // EntryButton finds the button by this name, so a caption must be unique among the wizard's
    // push buttons.
    pushButton->setObjectName(caption);
    navigation->addWidget(pushButton);
    connect(pushButton, &QPushButton::clicked, this, [this, command] {
      ReadEntry();
      command();
      ShowEntry();
    });
  };
  button(QStringLiteral("Add Risk"), [this] { sheet_.page3.OnAddRisk(); });
  button(QStringLiteral("<"), [this] { sheet_.page3.OnBack(); });
  position_ = new QLabel(page);
  navigation->addWidget(position_);
  button(QStringLiteral(">"), [this] { sheet_.page3.OnForward(); });
  button(QStringLiteral("Delete Risk"), [this] { sheet_.page3.OnDeleteRisk(); });
  right->addLayout(navigation);
  layout->addLayout(right, 1);
  // An assessment choice changes the score at once.
  connect(&assessment_->ItemModel(), &QAbstractItemModel::dataChanged, this, &CRiskRegisterWizard::ShowScore);
  // Next stores a filled-in entry and is held back when a new ID is refused. The entry is shown
  // again either way, since storing moves the engine on to another one.
  page->validate = [this] {
    ReadEntry();
    const bool leave = sheet_.page3.OnNext();
    ShowEntry();
    return leave;
  };
  return page;
}

// Gives null for a caption that no button carries, so the captions used in ShowEntry must match
// those in BuildRisks.
QPushButton* CRiskRegisterWizard::EntryButton(const QString& caption) const { return findChild<QPushButton*>(caption); }

// Fills the engine's texts but not the risk itself; StoreEntry does that when a command moves on.
void CRiskRegisterWizard::ReadEntry() {
  WizardRiskTexts& texts = sheet_.page3.m_texts;
  texts.id = id_->text().toStdString();
  texts.title = title_->text().toStdString();
  texts.type = type_->currentText().toStdString();
  texts.cause = cause_->toPlainText().toStdString();
  texts.effect = effect_->toPlainText().toStdString();
}

void CRiskRegisterWizard::ShowEntry() {
  const CRiskRegisterWizardPage3& step = sheet_.page3;
  id_->setText(QString::fromStdString(step.m_texts.id));
  title_->setText(QString::fromStdString(step.m_texts.title));
  type_->setCurrentText(QString::fromStdString(step.m_texts.type));
  cause_->setPlainText(QString::fromStdString(step.m_texts.cause));
  effect_->setPlainText(QString::fromStdString(step.m_texts.effect));
  position_->setText(QString::fromStdString(step.PositionText()));
  const WizardRiskNavigation navigation = step.Navigation();
  EntryButton(QStringLiteral("<"))->setEnabled(navigation.back);
  EntryButton(QStringLiteral(">"))->setEnabled(navigation.forward);
  EntryButton(QStringLiteral("Delete Risk"))->setEnabled(navigation.remove);
  EntryButton(QStringLiteral("Add Risk"))->setEnabled(navigation.add);
  // Moving to another risk is not an edit in the grid, so the score has to be redrawn here.
  ShowScore();
  assessment_->ItemModel().Refresh();
}

void CRiskRegisterWizard::ShowScore() {
  const CRiskRegisterWizardPage3& step = sheet_.page3;
  score_->setText(QString::number(step.Score()));
  QPalette palette = score_->palette();
  palette.setColor(QPalette::Window, ToQColor(step.ScoreColour()));
  palette.setColor(QPalette::WindowText, ToQColor(step.ScoreTextColour()));
  score_->setPalette(palette);
}

// Pairs a list of the new risks with a task selector. After a change of risk or of a tick, the
// selector is set again from the engine's list of ticked tasks.
QWizardPage* CRiskRegisterWizard::BuildTasks() {
  auto* page = new WizardStepPage(QStringLiteral("Risk Register Wizard (4 of 4)"), this);
  page->setFinalPage(true);
  auto* layout = new QHBoxLayout(page);
  risks_ = new GridWidget(sheet_.page4.RiskGrid(), page);
  risks_->verticalHeader()->hide();
  risks_->horizontalHeader()->hide();
  risks_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(risks_, 1);
  selector_ = new CTaskCollectionDlg(&plan_, true, false, "RiskRegisterWizard", page);
  // Off until a risk row becomes current; the selection handler below then follows the engine's
  // IsSelectorEnabled.
  selector_->EnableSelector(false);
  layout->addWidget(selector_, 1);
  TaskSelectorHooks hooks;
  // The engine takes the tick before ShowTicks reads its list back, otherwise the selector would
  // be reset to the state before the click.
  hooks.tickChanged = [this](int task, bool state) {
    sheet_.page4.OnTickChanged(task, state);
    ShowTicks();
  };
  hooks.currentChanged = [this](int task) {
    sheet_.page4.OnCurrentTask(task);
    risks_->viewport()->update();
  };
  selector_->SetHooks(std::move(hooks));
  connect(risks_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    // Row 0 and a cleared selection choose no risk, so the engine keeps its row and the ticks
    // stay.
    if (!current.isValid() || current.row() < 1) return;
    sheet_.page4.OnSelectRow(current.row());
    selector_->EnableSelector(sheet_.page4.IsSelectorEnabled());
    ShowTicks();
  });
  return page;
}

void CRiskRegisterWizard::ShowTicks() {
  // Clearing first leaves no ticks of the risk shown before.
  selector_->ClearSelectedTasks();
  selector_->SetSelectedTasks(sheet_.page4.TickedTasks());
  risks_->viewport()->update();
}

// The row layout and the column width are applied after the refresh, because an added or deleted
// impact type changes the number of rows.
void CRiskRegisterWizard::ShowCalibration() {
  impactTypes_->ItemModel().Refresh();
  probability_->ItemModel().Refresh();
  ShowImpactTypeRows(*impactTypes_, sheet_.Scheme(), 10);
  probability_->setColumnWidth(0, 10);
}

// Activation fills the models, so it comes before the widgets are refreshed. The introduction and
// the bands step need nothing here, as the band grids are filled when page 1 of the engine is
// constructed.
void CRiskRegisterWizard::OnPageShown(int page) {
  switch (page) {
    case kCalibration:
      // Takes step 1's names again on every visit, so band changes made after going back arrive in
      // the scheme too.
      sheet_.page2.OnActivate(sheet_.page1);
      ShowCalibration();
      break;
    case kRisks:
      // Starts on a blank entry after the stored risks, also when the user comes back from step 4.
      sheet_.page3.OnActivate();
      ShowEntry();
      break;
    case kTasks:
      sheet_.page4.OnActivate(sheet_.page3.m_listNewRisks);
      risks_->ItemModel().Refresh();
      // Narrow ID and Score columns; the title takes the rest.
      risks_->setColumnWidth(0, 40);
      risks_->setColumnWidth(2, 40);
      break;
    default:
      break;
  }
}

// The base reject closes the window, so it runs only when the sheet agrees. The argument is false
// on the introduction and true on the four steps.
void CRiskRegisterWizard::reject() {
  if (sheet_.ConfirmCancel(currentId() != kIntroduction)) QWizard::reject();
}

// LaunchWizard calls the function installed here: true hands over the risks, false makes it end
// the register's dialog. The function holds on to reg and window, so both must be alive whenever
// it is called.
void InstallRegisterWizard(CRiskRegisterDlg& reg, QWidget* window) {
  reg.m_runWizard = [&reg, window](RegisterRiskList& made) {
    // A window that was not visible at the start is not shown at the end either.
    const bool shown = window != nullptr && window->isVisible();
    if (shown) window->hide();
    // Declared before the wizard and so destroyed after it, which keeps the models alive as long
    // as the grids that show them.
    CRiskRegisterWizardSheet sheet(reg);
    CRiskRegisterWizard wizard(sheet, *reg.m_pDoc, window);
    wizard.exec();
    // The window stays hidden after a cancel, as LaunchWizard goes on to end the dialog.
    if (sheet.m_bCancelled) return false;
    made = sheet.TakeRisks();
    if (shown) window->show();
    return true;
  };
}

}  // namespace quel
