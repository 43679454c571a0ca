/*
 * Builds the planning units window and leaves the work to the form object behind it. Clicks and
 * grid edits are forwarded to that form, which fills the grid, shows or hides it through a
 * callback, and applies the changes on OK. Initialise hands over the project and then sets the
 * radio buttons from the form's option, so it belongs before the window is shown.
 */
#include "companions/msp_addin/ui/frm_planning_units.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "companions/quelgrid/ui/quel_grid_widget.h"

namespace quel {

namespace {

// The bold weight is meant for the title, but it also reaches the widgets inside, which is why the
// labels and radio buttons below set their own weight back to normal.
QGroupBox* BoldFrame(const QString& title, QWidget* parent) {
  auto* frame = new QGroupBox(title, parent);
  frame->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
  return frame;
}

}  // namespace

frmPlanningUnitsWindow::frmPlanningUnitsWindow(IAddinHost& host, IPrompt& prompt, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("Planning Units"));
  setObjectName(QStringLiteral("frmPlanningUnits"));
  auto* layout = new QVBoxLayout(this);

  QGroupBox* frame1 = BoldFrame(QStringLiteral("Quellarion Import"), this);
  auto* importLayout = new QVBoxLayout(frame1);
  auto* lblIntro = new QLabel(QStringLiteral("Select how Quellarion imports durations in this project:"), frame1);
  lblIntro->setStyleSheet(QStringLiteral("font-weight: normal;"));
  importLayout->addWidget(lblIntro);
  auto* options = new QHBoxLayout();
  // The three share one parent, so Qt makes them mutually exclusive without a button group.
  optDay_ = new QRadioButton(QStringLiteral("Nearest day"), frame1);
  optHour_ = new QRadioButton(QStringLiteral("Nearest hour"), frame1);
  optQuarter_ = new QRadioButton(QStringLiteral("Nearest 15 minutes"), frame1);
  for (QRadioButton* option : {optDay_, optHour_, optQuarter_}) {
    option->setStyleSheet(QStringLiteral("font-weight: normal;"));
    options->addWidget(option);
  }
  importLayout->addLayout(options);
  layout->addWidget(frame1);

  QGroupBox* frame2 = BoldFrame(QStringLiteral("Duration Changes"), this);
  auto* changesLayout = new QVBoxLayout(frame2);
  auto* label1 = new QLabel(QStringLiteral("This project contains the following remaining durations that do not match "
                                           "the option selected above.  Select items to change existing remaining "
                                           "duration values to those shown:"),
                            frame2);
  // Without wrapping, this long text would stretch the fixed-size window far beyond the grid's 520
  // pixels.
  label1->setWordWrap(true);
  label1->setStyleSheet(QStringLiteral("font-weight: normal;"));
  changesLayout->addWidget(label1);
  QuelGridPlanningUnits_ = new QuelGridWidget(frame2);
  QuelGridPlanningUnits_->setObjectName(QStringLiteral("QuelGridPlanningUnits"));
  QuelGridPlanningUnits_->setMinimumSize(520, 220);
  changesLayout->addWidget(QuelGridPlanningUnits_);
  layout->addWidget(frame2);

  auto* buttons = new QHBoxLayout();
  auto* cmdDeselectAll = new QPushButton(QStringLiteral("&Deselect All"), this);
  auto* cmdSelectAll = new QPushButton(QStringLiteral("&Select All"), this);
  auto* cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  auto* cmdCancel = new QPushButton(QStringLiteral("C&ancel"), this);
  cmdOK->setDefault(true);
  buttons->addWidget(cmdDeselectAll);
  buttons->addWidget(cmdSelectAll);
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  layout->addLayout(buttons);
  // Ties the window to its layout's size hint, so it shrinks or grows by itself when the form
  // hides or shows the grid.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The form works on the grid inside this widget, so the widget has to exist first. The callback
  // captures the plain pointer; Qt's parent chain owns the widget and deletes it only after the
  // form has gone.
  QuelGridWidget* grid = QuelGridPlanningUnits_;
  form_ = std::make_unique<frmPlanningUnits>(grid->Grid(), host, prompt, UserLocale::FromEnvironment(),
                                             [grid](bool visible) { grid->setVisible(visible); });
  // Uses clicked, not toggled: ShowOption's setChecked calls do not emit clicked, so showing an
  // option never selects it a second time.
  connect(optDay_, &QRadioButton::clicked, this, [this] { form_->SelectOption(PlanningUnitOption::Day); });
  connect(optHour_, &QRadioButton::clicked, this, [this] { form_->SelectOption(PlanningUnitOption::Hour); });
  connect(optQuarter_, &QRadioButton::clicked, this,
          [this] { form_->SelectOption(PlanningUnitOption::QuarterHour); });
  connect(cmdSelectAll, &QPushButton::clicked, this, [this] { form_->cmdSelectAll_Click(); });
  connect(cmdDeselectAll, &QPushButton::clicked, this, [this] { form_->cmdDeselectAll_Click(); });
  connect(QuelGridPlanningUnits_, &QuelGridWidget::TextChange, this, [this](int row, int col) {
    form_->TextChange(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col));
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    // A false result keeps the window open with the user's selections intact; only success closes
    // it.
    if (form_->ApplyPlanningUnits())
      accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmPlanningUnitsWindow::~frmPlanningUnitsWindow() = default;

void frmPlanningUnitsWindow::Initialise(Ref<Dispatch> application, Ref<Dispatch> project,
                                        const std::string& projectPath) {
  // Has to run before ShowOption, which reads the option back from the form.
  form_->MyInitialise(std::move(application), std::move(project), projectPath, false);
  ShowOption();
}

// The exclusive group ignores unchecking its current button, so the setChecked(true) call does the
// real work. Going from Day to QuarterHour, the false for Day has no effect, and checking the
// quarter-hour button then clears it.
void frmPlanningUnitsWindow::ShowOption() {
  optDay_->setChecked(form_->Option() == PlanningUnitOption::Day);
  optHour_->setChecked(form_->Option() == PlanningUnitOption::Hour);
  optQuarter_->setChecked(form_->Option() == PlanningUnitOption::QuarterHour);
}

}  // namespace quel
