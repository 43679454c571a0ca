/*
 * Shows the risk matrix in a Qt dialog and turns its radio buttons into settings of the engine. A
 * redraw copies the buttons into the engine with ReadChoices, lets the engine rewrite the cells
 * and then refreshes the view with ShowCells. PlaceRisks keeps the matrix as it is, while
 * RefreshMatrix has it rebuilt from the scheme first. The register reaches the dialog through
 * three callbacks, set on installing and cleared in the destructor.
 */
#include "register/matrix/ui/risk_matrix_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/widgets/grid_widget.h"
#include "register/window/risk_register_dlg.h"

namespace quel {

namespace {

// The controls' column beside the grid.
constexpr int kControlsWidth = 150;

}  // namespace

RiskMatrixWindow::RiskMatrixWindow(CRiskRegisterDlg& reg, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      reg_(reg), engine_(reg) {
  setWindowTitle(QStringLiteral("Risk Matrix"));
  setModal(false);
  // The widget is built on the engine's cell model, so the engine's changes need no handing over,
  // just the refresh in ShowCells.
  grid_ = new GridWidget(engine_.Grid().Cells(), this);
  grid_->setObjectName(QStringLiteral("RiskMatrixGrid"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setWordWrap(true);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->horizontalHeader()->setMinimumSectionSize(20);
  grid_->verticalHeader()->setMinimumSectionSize(20);

  auto* controls = new QVBoxLayout;
  const auto radio = [this](const char* text, const char* name) {
    auto* button = new QRadioButton(QString::fromUtf8(text), this);
    button->setObjectName(QString::fromUtf8(name));
    // A change of choice toggles two buttons, one off and one on. Reacting to the one going on
    // places the risks once.
    connect(button, &QRadioButton::toggled, this, [this](bool on) {
      if (on) PlaceRisks();
    });
    return button;
  };
  // ReadChoices goes by position in these arrays, so the order here must match it.
  assessments_ = {radio("Pre-mitigated", "PreMitigated"), radio("Post-mitigated", "PostMitigated")};
  modes_ = {radio("Risk ID's", "RiskIds"), radio("Count", "Count"), radio("XXX's", "Marks")};
  // Two groups of radio buttons in one window: each keeps its own choice.
  auto* assessmentGroup = new QButtonGroup(this);
  for (QRadioButton* button : assessments_) assessmentGroup->addButton(button);
  auto* modeGroup = new QButtonGroup(this);
  for (QRadioButton* button : modes_) modeGroup->addButton(button);
  for (QRadioButton* button : assessments_) controls->addWidget(button);
  controls->addSpacing(15);
  for (QRadioButton* button : modes_) controls->addWidget(button);
  // Impact kinds: hidden; a click only places the risks again.
  for (const char* kind : {"Cost", "Schedule", "Performance"}) {
    auto* box = new QCheckBox(QString::fromUtf8(kind), this);
    box->setObjectName(QString::fromUtf8(kind));
    box->hide();
    connect(box, &QCheckBox::clicked, this, [this] { PlaceRisks(); });
    controls->addWidget(box);
  }
  controls->addStretch(1);
  auto* print = new QPushButton(QStringLiteral("Print..."), this);
  print->setObjectName(QStringLiteral("Print"));
  // Push buttons in a dialog are auto-default in Qt, so Enter could otherwise set off Print.
  print->setAutoDefault(false);
  connect(print, &QPushButton::clicked, this, [this] { engine_.Print(); });
  controls->addWidget(print);

  auto* side = new QWidget(this);
  side->setFixedWidth(kControlsWidth);
  side->setLayout(controls);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addWidget(side);

  // Checking a button fires its toggled handler and so runs PlaceRisks, which reads both arrays;
  // they must be filled by now. The matrix itself is laid out by ShowMatrix below.
  assessments_[0]->setChecked(true);
  modes_[0]->setChecked(true);
  resize(560, 360);
  ShowMatrix();
  hide();
}

void RiskMatrixWindow::ReadChoices() {
  engine_.SetPreMitigated(assessments_[0]->isChecked());
  // Risk IDs also apply while no mode button is checked, as happens when the constructor checks
  // the first assessment.
  int mode = kMatrixRiskIds;
  if (modes_[1]->isChecked()) mode = kMatrixCount;
  if (modes_[2]->isChecked()) mode = kMatrixMarks;
  engine_.SetDisplayMode(mode);
}

void RiskMatrixWindow::ShowCells() {
  grid_->ItemModel().Refresh();
}

void RiskMatrixWindow::PlaceRisks() {
  ReadChoices();
  engine_.PlaceRisks();
  ShowCells();
}

void RiskMatrixWindow::ShowMatrix() {
  RefreshMatrix();
  show();
  raise();
}

// The callbacks hold a plain pointer to this window, so they are emptied before it goes. The
// register must therefore outlive the window.
RiskMatrixWindow::~RiskMatrixWindow() {
  reg_.m_showRiskMatrix = nullptr;
  reg_.m_placeMatrixRisks = nullptr;
  reg_.m_refreshRiskMatrix = nullptr;
}

void RiskMatrixWindow::RefreshMatrix() {
  ReadChoices();
  engine_.Refresh();
  ShowCells();
}

void InstallRiskMatrixWindow(CRiskRegisterDlg& reg, QWidget* parent) {
  // The parent owns the window and deletes it; the callbacks only borrow the pointer.
  auto* window = new RiskMatrixWindow(reg, parent);
  reg.m_showRiskMatrix = [window] { window->ShowMatrix(); };
  reg.m_placeMatrixRisks = [window] { window->PlaceRisks(); };
  reg.m_refreshRiskMatrix = [window] { window->RefreshMatrix(); };
}

}  // namespace quel
