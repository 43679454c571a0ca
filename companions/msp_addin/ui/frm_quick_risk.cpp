/*
 * Fills the dialog from the stored settings, reads all controls back through one snapshot method
 * and applies that snapshot to the project on OK. Key presses in the percentage boxes pass an
 * event filter first, while the percentages as a whole are checked only when OK is pressed. A
 * refused percentage keeps the dialog open with the focus on its box. Whichever way the dialog
 * ends through done(), the controls' contents are stored, so cancelled entries are kept too.
 */
#include "companions/msp_addin/ui/frm_quick_risk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

#include "companions/msp_addin/addin_host.h"
#include "companions/msp_addin/addin_messages.h"
#include "companions/msp_addin/project_option.h"
#include "companions/msp_addin/risk_views.h"

namespace quel {
namespace {

// The key's code as the percentage boxes' filter knows keys.
int FilterKeyCode(const QKeyEvent& key) {
  // Qt numbers the editing keys differently from the Windows key codes used here, so they are
  // mapped one by one: Left becomes 37, the period 190. Digits pass unchanged, since Qt::Key_0 to
  // Qt::Key_9 are their character codes 48 to 57; the range ends one later, at the colon. Other
  // keys become 0.
  switch (key.key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Period: return 190;
    default: return key.key() >= Qt::Key_0 && key.key() <= Qt::Key_Colon ? key.key() : 0;
  }
}

}  // namespace

frmQ4PQuickRisk::frmQ4PQuickRisk(Ref<Dispatch> application, Ref<Dispatch> project, std::string profileKey,
                                 IPrompt& prompt, IAddinHost* host, QWidget* parent)
    : QDialog(parent),
      application_(std::move(application)),
      project_(std::move(project)),
      profileKey_(std::move(profileKey)),
      prompt_(prompt),
      host_(host) {
  setWindowTitle(QStringLiteral("Quick Risk"));
  setObjectName(QStringLiteral("frmQ4PQuickRisk"));
  const QuickRiskSettings stored =
      LoadQuickRiskSettings(profileKey_, host_ ? ReadProjectOption(*host_, kQuellarionUnitOption, "Day") : "Day");
  auto* grid = new QGridLayout(this);
  const auto row = [this, grid](int at, const char* caption, const std::string& text) {
    auto* box = new QLineEdit(QString::fromStdString(text), this);
    box->installEventFilter(this);
    grid->addWidget(new QLabel(QString::fromLatin1(caption), this), at, 0);
    grid->addWidget(box, at, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), at, 2);
    return box;
  };
  txtMin_ = row(0, "Minimum Duration", stored.minimum);
  txtML_ = row(1, "Most Likely Duration", stored.mostLikely);
  txtMax_ = row(2, "Maximum Duration", stored.maximum);
  grid->addWidget(new QLabel(QStringLiteral("Round the durations to the nearest"), this), 3, 0);
  cmbRounding_ = new QComboBox(this);
  cmbRounding_->addItems({QStringLiteral("Day"), QStringLiteral("Hour"), QStringLiteral("15 Minute")});
  // findText() gives -1 for a unit not in the list. Passing that on would leave the box blank and
  // make Settings() return an empty rounding, so the first entry, Day, is taken.
  const int chosen = cmbRounding_->findText(QString::fromStdString(stored.rounding));
  cmbRounding_->setCurrentIndex(chosen >= 0 ? chosen : 0);
  grid->addWidget(cmbRounding_, 3, 1, 1, 2);
  chkExisting_ = new QCheckBox(QStringLiteral("Overwrite existing estimates (uses Flag 20)"), this);
  chkExisting_->setChecked(stored.overwriteExisting);
  grid->addWidget(chkExisting_, 4, 0, 1, 3);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  grid->addWidget(buttons, 5, 0, 1, 3);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (ApplyEstimates()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QuickRiskSettings frmQ4PQuickRisk::Settings() const {
  QuickRiskSettings settings;
  settings.minimum = txtMin_->text().toStdString();
  settings.mostLikely = txtML_->text().toStdString();
  settings.maximum = txtMax_->text().toStdString();
  settings.rounding = cmbRounding_->currentText().toStdString();
  settings.overwriteExisting = chkExisting_->isChecked();
  return settings;
}

bool frmQ4PQuickRisk::ApplyEstimates() {
  const QuickRiskSettings settings = Settings();
  if (const std::optional<QuickRiskRefusal> refusal = CheckQuickRiskPercentages(settings)) {
    ShowAddinMessage(prompt_, refusal->text, PromptIcon::None);
    // The order must match the refusal's box number, 0 to 2: a box of 1 puts the focus on the most
    // likely duration.
    QLineEdit* boxes[] = {txtMin_, txtML_, txtMax_};
    boxes[refusal->box]->setFocus();
    return false;
  }
  // Without a project the dialog still closes as accepted, with nothing written. With one,
  // application_ must be set as well, since it is dereferenced below.
  if (project_) {
    ApplyQuickRisk(*project_, settings);
    // The unit goes with the project, whether or not a task changed.
    if (host_)
      WriteProjectOption(*host_, kQuellarionUnitOption, settings.rounding);
    try {
      ShowRiskView(*application_, "QRXInput1");
    } catch (const std::exception&) {
      // The estimates are written; the view stays as it was.
    }
  }
  return true;
}

void frmQ4PQuickRisk::done(int result) {
  // accept() and reject() both come through done(), so this one override covers OK, Cancel and
  // Escape. The percentages go out unchecked here.
  StoreQuickRiskSettings(profileKey_, Settings());
  QDialog::done(result);
}

bool frmQ4PQuickRisk::eventFilter(QObject* watched, QEvent* event) {
  // Returning true swallows a key before the line edit sees it. Tab, Enter and Escape are let
  // through, or the keyboard could not leave the box, confirm or cancel.
  if (event->type() == QEvent::KeyPress && (watched == txtMin_ || watched == txtML_ || watched == txtMax_)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Return &&
        key->key() != Qt::Key_Enter && key->key() != Qt::Key_Escape && !IsNumericKey(FilterKeyCode(*key)))
      return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quel
