/*
 * Lays out a fixed-size modal dialog whose state lives in the form. Next, Previous and OK call the
 * form, then ShowForm reads it again and closes the window if the form is closing.
 * ShowAssignRiskFactors sets the order: build the window, attach its grid to the form, open the
 * form, then show. The window's position passes through the form in twips, read on construction
 * and written on OK and Cancel.
 */
#include "modules/risk_factors/ui/assign_risk_window.h"

#include <QLabel>
#include <QPushButton>

#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "modules/risk_factors/module_windows.h"

namespace quel::riskfactors {

namespace {

constexpr int kTwipsPerPixel = 15;
// Integer division drops the rest: 6200 twips are 413 pixels. Positions kept as whole pixels times
// 15 come back exactly.
constexpr int Px(int twips) { return twips / kTwipsPerPixel; }

}  // namespace

frmAssignRisk::frmAssignRisk(AssignRiskForm& form, QWidget* parent)
    : QDialog(parent), form_(form), lblSelectedTask_(new QLabel(this)), QuelGridRF_(new QuelGridWidget(this)) {
  setWindowTitle(QStringLiteral("Assign Risk Factors"));
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
  setFixedSize(Px(6480), Px(6900));
  auto* caption = new QLabel(QStringLiteral("Selected task:"), this);
  caption->setGeometry(Px(120), Px(120), Px(1095), Px(255));
  lblSelectedTask_->setGeometry(Px(1440), Px(120), Px(6135), Px(255));
  QuelGridRF_->setGeometry(Px(120), Px(480), Px(6200), Px(5055));
  const struct {
    QPushButton** button;
    const char* caption;
    int left;
    int top;
  } buttons[] = {{&cmdPrevious_, "<< Previous", 120, 5760}, {&cmdNext_, "Next >>", 1560, 5760},
                 {&cmdHelp_, "Help", 2160, 6360},          {&cmdOk_, "OK", 3600, 6360},
                 {&cmdClose_, "Cancel", 5040, 6360}};
  // Fills the button members through their addresses, so it must run before the connects below.
  // With auto-default off, Enter does not click a button the user has not chosen.
  for (const auto& b : buttons) {
    *b.button = new QPushButton(QString::fromUtf8(b.caption), this);
    (*b.button)->setGeometry(Px(b.left), Px(b.top), Px(1335), Px(375));
    (*b.button)->setAutoDefault(false);
  }
  connect(cmdNext_, &QPushButton::clicked, this, [this] {
    form_.Next();
    ShowForm();
  });
  connect(cmdPrevious_, &QPushButton::clicked, this, [this] {
    form_.Previous();
    ShowForm();
  });
  connect(cmdHelp_, &QPushButton::clicked, this, [this] { form_.Help(); });
  connect(cmdOk_, &QPushButton::clicked, this, [this] {
    // The position is handed over first, so the form has it when Ok runs.
    KeepPlace();
    form_.Ok();
    ShowForm();
  });
  connect(cmdClose_, &QPushButton::clicked, this, &frmAssignRisk::reject);
  connect(QuelGridRF_, &QuelGridWidget::TextChange, this, [this](int row, int col) {
    form_.TextChange(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col));
  });
  // The place kept from the last time, whatever the user's language.
  int top = 0;
  int left = 0;
  form_.Place(top, left);
  move(Px(left), Px(top));
}

void frmAssignRisk::ShowForm() {
  lblSelectedTask_->setText(QString::fromStdString(form_.SelectedTaskText()));
  QuelGridRF_->setEnabled(form_.RowsEnabled());
  QuelGridRF_->update();
  if (form_.Closing()) done(QDialog::Accepted);
}

void frmAssignRisk::KeepPlace() { form_.KeepPlace(y() * kTwipsPerPixel, x() * kTwipsPerPixel); }

// Escape and the title bar's close button arrive here like Cancel. Closing from ShowForm goes
// through done instead, so OK does not run the form's Cancel.
void frmAssignRisk::reject() {
  KeepPlace();
  form_.Cancel();
  QDialog::reject();
}

void ShowAssignRiskFactors(AssignRiskForm& form, QWidget* parent) {
  frmAssignRisk window(form, parent);
  form.Attach(window.Grid()->Grid());
  if (!form.Open()) return;
  window.ShowForm();
  window.exec();
}

}  // namespace quel::riskfactors
