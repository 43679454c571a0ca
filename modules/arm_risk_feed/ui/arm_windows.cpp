/*
 * Shows the module's dialogs over plain form structs, which carry the starting values in and the
 * user's answers out. Each window keeps a reference to its form, so the form must outlive it. Work
 * is done through the form's callbacks, which are tested before each call because they may be
 * empty. The Show functions run a window modally and drop the dialog code, so callers read the
 * outcome from the form.
 */
#include "modules/arm_risk_feed/ui/arm_windows.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quel::arm {
namespace {

QString ArmText(const std::string& text) { return QString::fromStdString(text); }

// The button has no parent yet. It gets one when its row joins a layout installed on the dialog,
// and the dialog then deletes it.
QPushButton* AddArmButton(QHBoxLayout& row, const char* text, const char* name) {
  auto* button = new QPushButton(QString::fromUtf8(text));
  button->setObjectName(name);
  row.addWidget(button);
  return button;
}

}  // namespace

GetArmRisksWindow::GetArmRisksWindow(FrmGetArmRisks& form, QWidget* parent) : QDialog(parent), form_(form) {
  setWindowTitle(QStringLiteral("Retrieve risk information from Active Risk Manager"));
  auto* information = new QLabel(QStringLiteral(
      "This will retrieve the risks for this project from Active Risk Manager. The resulting risks will be added to "
      "the existing risks in the risk register."));
  information->setObjectName("lblInformation");
  information->setWordWrap(true);
  auto* buttons = new QHBoxLayout;
  start_ = AddArmButton(*buttons, "Start", "cmdStart");
  options_ = AddArmButton(*buttons, "Options", "cmdOptions");
  close_ = AddArmButton(*buttons, "Close", "cmdClose");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(information);
  layout->addLayout(buttons);
  connect(start_, &QPushButton::clicked, this, [this] { OnStart(); });
  connect(options_, &QPushButton::clicked, this, [this] {
    if (form_.options) form_.options();
  });
  // QDialog::reject is virtual, so this click reaches the override below, as do Escape and the
  // title bar's close.
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void GetArmRisksWindow::OnStart() {
  // Stops a second run from starting while form_.start is still on the stack, which could happen
  // if it lets Qt process events.
  if (running_ || !form_.start) return;
  running_ = true;
  start_->setEnabled(false);
  // Close stays enabled, because it is the way to end a running request.
  options_->setEnabled(false);
  // Runs inside the click handler, so a Close click gets through only if the callback processes
  // events meanwhile.
  const bool done = form_.start();
  running_ = false;
  start_->setEnabled(true);
  options_->setEnabled(true);
  // A run that returns false without a close request leaves the window open, so the user can
  // change the options and start again.
  if (done || form_.closeRequested) QDialog::accept();
}

void GetArmRisksWindow::reject() {
  // During a request the close ends it; the window goes once Start returns.
  if (running_) {
    form_.closeRequested = true;
    return;
  }
  QDialog::reject();
}

// One window serves both ID questions. The form's name picks the wording, and a name other than
// kProjectIdFormName gets the ARM ID text.
AskIdWindow::AskIdWindow(FrmAskId& form, QWidget* parent) : QDialog(parent), form_(form) {
  const bool project = form.FormName() == kProjectIdFormName;
  setWindowTitle(project ? QStringLiteral("Please provide the Project ID") : QStringLiteral("Please provide the ARM ID"));
  auto* description = new QLabel(
      project ? QStringLiteral("Please manually provide the ID of the Project.\nThis will be the ID as it has been "
                               "imported into Active Risk Manager")
              : QStringLiteral("No matching project could be found in ARM for the specified project ID.\nPlease "
                               "manually provide the Active Risk Manager ID if this is known."));
  description->setObjectName("lblDescription");
  id_ = new QLineEdit(ArmText(form.text));
  id_->setObjectName("txtProjectID");
  auto* buttons = new QHBoxLayout;
  QPushButton* ok = AddArmButton(*buttons, "OK", "cmdOK");
  // Enter in the ID box then counts as OK.
  ok->setDefault(true);
  QPushButton* cancel = AddArmButton(*buttons, "Cancel", "cmdCancel");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(description);
  layout->addWidget(id_);
  layout->addLayout(buttons);
  // Cancelled is the starting state, so each way out except accept() counts as a cancel without
  // code of its own.
  form_.bCancelled = true;
}

// The form's text changes only here, so a cancel leaves the caller's value as it was. An empty box
// is accepted as an empty ID.
void AskIdWindow::accept() {
  form_.text = id_->text().toStdString();
  form_.bCancelled = false;
  QDialog::accept();
}

// Opens read-only with the form's current settings. The Change button switches between viewing and
// editing.
ArmOptionsWindow::ArmOptionsWindow(FrmArmOptions& form, QWidget* parent) : QDialog(parent), form_(form) {
  setWindowTitle(QStringLiteral("Quellarion - Active Risk Manager Options"));
  auto* fields = new QFormLayout;
  url_ = new QLineEdit(ArmText(form.shown.url));
  url_->setObjectName("txtEnterpriseRiskURL");
  fields->addRow(QStringLiteral("Web Service URL"), url_);
  auto* sample = new QLineEdit(QStringLiteral("http(s)://<ARM server>/arm/webservices/armservice.asmx"));
  sample->setObjectName("txtSampleURL");
  // Read-only rather than disabled, so the user can still select and copy the sample.
  sample->setReadOnly(true);
  auto* sampleRow = new QHBoxLayout;
  sampleRow->addWidget(new QLabel(QStringLiteral(" ( e.g.")));
  sampleRow->addWidget(sample);
  sampleRow->addWidget(new QLabel(QStringLiteral(")")));
  fields->addRow(QString(), sampleRow);
  instance_ = new QLineEdit(ArmText(form.shown.instanceId));
  instance_->setObjectName("txtInstanceID");
  fields->addRow(QStringLiteral("Instance ID"), instance_);
  area_ = new QLineEdit(ArmText(form.shown.businessAreaId));
  area_->setObjectName("txtBusinessAreaID");
  fields->addRow(QStringLiteral("Business Area ID"), area_);
  store_ = new QCheckBox(QStringLiteral("Save Request Information"));
  store_->setObjectName("chkStoreServerRequests");
  store_->setChecked(form.shown.storeRequests);
  fields->addRow(QString(), store_);
  // The client's bounds, for the user to see: a silent server ends the
  // request after the total time.
  auto* timeouts = new QLabel(QStringLiteral("Connect timeout: %1 s, whole request: %2 s")
                                  .arg(form.connectTimeoutSeconds)
                                  .arg(form.requestTimeoutSeconds));
  timeouts->setObjectName("lblTimeouts");
  fields->addRow(QString(), timeouts);
  auto* buttons = new QHBoxLayout;
  change_ = AddArmButton(*buttons, "Change", "cmdChange");
  QPushButton* close = AddArmButton(*buttons, "Close", "cmdClose");
  connect(change_, &QPushButton::clicked, this, [this] { OnChange(); });
  // Closing during an edit drops what was typed, since form_.shown is written only by OnChange.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  // Has to follow the creation of the boxes and the check box, which it dereferences.
  SetEditable(false);
}

// The text boxes stay selectable while locked, and the missing frame shows the state. A check box
// has no read-only mode, so it is disabled instead.
void ArmOptionsWindow::SetEditable(bool editable) {
  for (QLineEdit* box : {url_, instance_, area_}) {
    box->setReadOnly(!editable);
    box->setFrame(editable);
  }
  store_->setEnabled(editable);
}

void ArmOptionsWindow::OnChange() {
  // The caption is the window's only record of its state: "Change" means locked, other text means
  // an edit is open. Rewording the button therefore needs the same change here and in both setText
  // calls.
  if (change_->text() == QStringLiteral("Change")) {
    SetEditable(true);
    change_->setText(QStringLiteral("Update"));
    return;
  }
  // All four fields are taken from the window exactly as typed. A cleared address becomes empty
  // text, not kNotFound.
  ArmSettings settings;
  settings.url = url_->text().toStdString();
  settings.instanceId = instance_->text().toStdString();
  settings.businessAreaId = area_->text().toStdString();
  settings.storeRequests = store_->isChecked();
  // Stored before the callback runs, so the form holds the new values even when no update callback
  // is set.
  form_.shown = settings;
  if (form_.update) form_.update(settings);
  SetEditable(false);
  change_->setText(QStringLiteral("Change"));
}

void ShowGetArmRisks(FrmGetArmRisks& form, QWidget* parent) {
  GetArmRisksWindow window(form, parent);
  window.exec();
}

void ShowAskId(FrmAskId& form, QWidget* parent) {
  AskIdWindow window(form, parent);
  window.exec();
}

// The update callback can run several times before this returns, once for each Change and Update
// round.
void ShowArmOptions(FrmArmOptions& form, QWidget* parent) {
  ArmOptionsWindow window(form, parent);
  window.exec();
}

}  // namespace quel::arm
