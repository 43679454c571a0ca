/*
 * Puts a grid and a row of buttons over a form that makes the decisions. Apart from MouseDown and
 * ValidateRow, a handler calls the form and then Settle, which plays the beeps asked for and
 * closes the window if the form is closing. ShowRiskFactorEditor must attach the grid before
 * Activate, and it runs the window only if Activate returns true.
 */
#include "modules/risk_factors/ui/edit_risk_factors_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "modules/risk_factors/module_windows.h"

namespace quel::riskfactors {

namespace {

// Twips as the window's pixels.
constexpr int Px(int twips) { return twips / 15; }

}  // namespace

frmEditRiskFactors::frmEditRiskFactors(RiskFactorEditorForm& form, QWidget* parent)
    : QDialog(parent), form_(form), QuelGrid1_(new QuelGridWidget(this)) {
  setWindowTitle(QStringLiteral("Edit Risk Factors"));
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
  setFixedSize(Px(12480), Px(7485));
  QuelGrid1_->setGeometry(Px(120), Px(120), Px(12255), Px(6735));
  const struct {
    QPushButton** button;
    const char* caption;
    int left;
  } buttons[] = {{&cmdSave_, "Save To File", 120},   {&cmdLoadFile_, "Load From File", 1560},
                 {&cmdDeleteRisk_, "Delete Risk", 3000}, {&cmdHelp_, "Help", 8160},
                 {&cmdOKRisk_, "OK", 9600},             {&cmdCancelRisk_, "Cancel", 11040}};
  // Each button is stored through the address in its row, which the connects below depend on.
  // Auto-default is off so that Enter in the grid does not click a button.
  for (const auto& b : buttons) {
    *b.button = new QPushButton(QString::fromUtf8(b.caption), this);
    (*b.button)->setGeometry(Px(b.left), Px(6960), Px(1335), Px(375));
    (*b.button)->setAutoDefault(false);
  }
  // Wraps a form call so that Settle follows it. The returned lambda holds its own copy of the
  // action, since `step` itself ends with the constructor.
  auto step = [this](auto action) {
    return [this, action] {
      action();
      Settle();
    };
  };
  connect(cmdSave_, &QPushButton::clicked, this, step([this] { form_.SaveToFile(); }));
  connect(cmdLoadFile_, &QPushButton::clicked, this, step([this] { form_.LoadFromFile(); }));
  connect(cmdDeleteRisk_, &QPushButton::clicked, this, step([this] { form_.DeleteRisk(); }));
  connect(cmdHelp_, &QPushButton::clicked, this, step([this] { form_.Help(); }));
  connect(cmdOKRisk_, &QPushButton::clicked, this, step([this] { form_.Ok(); }));
  connect(cmdCancelRisk_, &QPushButton::clicked, this, step([this] { form_.Cancel(); }));
  connect(QuelGrid1_, &QuelGridWidget::CellClick, this, [this](int row, int col) {
    form_.CellClick(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col));
    Settle();
  });
  connect(QuelGrid1_, &QuelGridWidget::CellDblClick, this, [this](int row, int col) {
    form_.CellDblClick(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col));
    Settle();
  });
  // Passed on without Settle, so this handler neither beeps nor closes the window.
  connect(QuelGrid1_, &QuelGridWidget::MouseDown, this, [this](int button, int shift, int, int) {
    form_.MouseDown(static_cast<std::int16_t>(button), static_cast<std::int16_t>(shift));
  });
  connect(QuelGrid1_, &QuelGridWidget::ValidateRow, this, [this] { form_.ValidateRow(); });
  connect(QuelGrid1_, &QuelGridWidget::KeyDown, this, [this](std::int16_t* keyCode, int shift) {
    form_.KeyDown(*keyCode, static_cast<std::int16_t>(shift));
    Settle();
  });
  connect(QuelGrid1_, &QuelGridWidget::KeyPress, this, [this](std::int16_t* keyAscii) {
    form_.KeyPress(*keyAscii);
    Settle();
  });
}

void frmEditRiskFactors::Settle() {
  for (int beeps = form_.TakeBeeps(); beeps > 0; --beeps) QApplication::beep();
  // The result is Accepted after a Cancel as well, so it does not tell how the editing ended.
  if (form_.Closing()) done(QDialog::Accepted);
}

void frmEditRiskFactors::keyPressEvent(QKeyEvent* event) {
  // Escape on the window is Cancel; in the grid the form's keys decide.
  if (event->key() == Qt::Key_Escape) {
    // Returning after this keeps QDialog from handling Escape too, which would call reject and so
    // Cancel a second time.
    form_.Cancel();
    Settle();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Leaves out QDialog::reject on purpose of the rule that the form decides: the title bar's close
// button asks it to cancel, and the window stays open unless the form is then closing.
void frmEditRiskFactors::reject() {
  form_.Cancel();
  Settle();
}

void ShowRiskFactorEditor(RiskFactorEditorForm& form, QWidget* parent) {
  frmEditRiskFactors window(form, parent);
  form.Attach(window.Grid()->Grid());
  if (!form.Activate()) return;
  window.exec();
}

}  // namespace quel::riskfactors
