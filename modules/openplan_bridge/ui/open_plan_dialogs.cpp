#include "modules/openplan_bridge/ui/open_plan_dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "modules/openplan_bridge/open_plan_forms.h"
#include "modules/openplan_bridge/open_plan_import.h"

namespace quel::openplan {

void SetOpenPlanDialogFrame(QDialog& dialog, const char* caption, int widthTwips, int heightTwips) {
  dialog.setWindowTitle(QString::fromUtf8(caption));
  dialog.setWindowFlags((dialog.windowFlags() | Qt::WindowCloseButtonHint) &
                        ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  dialog.setSizeGripEnabled(true);
  dialog.resize(widthTwips / 15, heightTwips / 15);
}

frmOpenPlanLogIn::frmOpenPlanLogIn(OpenPlanLoginForm& form, QWidget* parent)
    : QDialog(parent),
      form_(form),
      txtUserID_(new QLineEdit(QString::fromStdString(form.txtUserID))),
      txtPassword_(new QLineEdit),
      RememberMeCheck_(new QCheckBox(QStringLiteral("Remember me"))) {
  SetOpenPlanDialogFrame(*this, "Deltek Open Plan Login", 4530, 1920);
  PlaceTwips(*this, new QLabel(QStringLiteral("User ID :")), "lblUserID", 120, 240, 735, 255);
  PlaceTwips(*this, txtUserID_, "txtUserID", 960, 120, 3375, 375);
  PlaceTwips(*this, new QLabel(QStringLiteral("Password :")), "lblPassword", 120, 840, 975, 255);
  PlaceTwips(*this, txtPassword_, "txtPassword", 960, 720, 3375, 375);
  txtPassword_->setEchoMode(QLineEdit::Password);
  PlaceTwips(*this, RememberMeCheck_, "RememberMeCheck", 120, 1320, 1335, 375);
  RememberMeCheck_->setChecked(form.RememberMeCheck);
  auto* login = PlaceTwips(*this, new QPushButton(QStringLiteral("Login")), "cmdLogin", 1560, 1320, 1335, 375);
  auto* cancel = PlaceTwips(*this, new QPushButton(QStringLiteral("Cancel")), "cmdCancel", 3000, 1320, 1335, 375);
  login->setDefault(true);
  connect(login, &QPushButton::clicked, this, [this] {
    form_.txtUserID = txtUserID_->text().toStdString();
    form_.txtPassword = txtPassword_->text().toStdString();
    form_.RememberMeCheck = RememberMeCheck_->isChecked();
    if (!form_.Login()) {
      txtUserID_->setFocus();
      return;
    }
    answered_ = true;
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, [this] {
    form_.Cancel();
    answered_ = true;
    reject();
  });
}

void frmOpenPlanLogIn::closeEvent(QCloseEvent* event) {
  // The close button destroys the dialog: the login does not go on.
  if (!answered_) form_.Closed();
  QDialog::closeEvent(event);
}

frmOptions::frmOptions(OpenPlanOptionsForm& form, QWidget* parent) : QDialog(parent) {
  SetOpenPlanDialogFrame(*this, "Deltek OpenPlan Options", 3870, 2400);
  PlaceTwips(*this, new QLabel(QStringLiteral("When opening projects")), "Label1", 240, 240, 2295, 255);
  auto* all = PlaceTwips(*this, new QRadioButton(QStringLiteral("Display a list of all projects in the database")),
                         "opShowAll", 240, 600, 3375, 375);
  auto* one = PlaceTwips(*this, new QRadioButton(QStringLiteral("Allow project to be selected by ID (faster)")),
                         "opShowOne", 240, 1080, 3375, 375);
  (form.opShowAll ? all : one)->setChecked(true);
  auto* ok = PlaceTwips(*this, new QPushButton(QStringLiteral("OK")), "cmdOk", 720, 1800, 1455, 375);
  auto* cancel = PlaceTwips(*this, new QPushButton(QStringLiteral("Cancel")), "cmdCancel", 2280, 1800, 1335, 375);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this, &form, all] {
    form.opShowAll = all->isChecked();
    form.Ok();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmProject::frmProject(OpenPlanProjectForm& form, QWidget* parent) : QDialog(parent) {
  SetOpenPlanDialogFrame(*this, "Deltek Open Plan Projects", 7410, 1695);
  PlaceTwips(*this, new QLabel(QStringLiteral("OpenPlan Project name:")), "Label1", 120, 240, 5415, 255);
  auto* name = PlaceTwips(*this, new QLineEdit(QString::fromStdString(form.txtProject)), "txtProject", 120, 600, 5535, 375);
  auto* open = PlaceTwips(*this, new QPushButton(QStringLiteral("Open")), "cmdOpen", 5880, 120, 1335, 375);
  auto* cancel = PlaceTwips(*this, new QPushButton(QStringLiteral("Cancel")), "cmdCancel", 5880, 600, 1335, 375);
  auto* list = PlaceTwips(*this, new QPushButton(QStringLiteral("List Projects...")), "cmdShowList", 3600, 1080, 2055, 375);
  open->setDefault(true);
  connect(open, &QPushButton::clicked, this, [this, &form, name] {
    form.txtProject = name->text().toStdString();
    if (form.Open()) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(list, &QPushButton::clicked, this, [this] {
    listAsked_ = true;
    accept();
  });
}

frmProjects::frmProjects(OpenPlanProjectsForm& form, QWidget* parent) : QDialog(parent) {
  // Tall enough for the planning-unit choices below the list, so that a
  // unit other than the day can be chosen without enlarging the dialog.
  SetOpenPlanDialogFrame(*this, "Deltek Open Plan Projects", 7560, 7920);
  auto* list = PlaceTwips(*this, new QListWidget, "lstProjects", 120, 240, 5895, 6135);
  for (const std::string& row : form.Rows()) list->addItem(QString::fromStdString(row));
  auto* open = PlaceTwips(*this, new QPushButton(QStringLiteral("Open")), "cmdOpen", 6120, 240, 1335, 375);
  auto* cancel = PlaceTwips(*this, new QPushButton(QStringLiteral("Cancel")), "cmdCancel", 6120, 720, 1335, 375);
  auto* day = PlaceTwips(*this, new QRadioButton(QStringLiteral("1 day - 1 sub unit per day - Project can be up tp 100 years")),
                         "OptDay", 240, 6480, 7095, 375);
  auto* hours = PlaceTwips(*this, new QRadioButton(QStringLiteral("1 hour - 24 sub unit per day - Project can be up tp 4 years")),
                           "OptHours", 240, 6900, 7095, 375);
  PlaceTwips(*this, new QRadioButton(QStringLiteral("15 min - 96 sub unit per day - Project can be up tp 1 year")),
             "Opt15Min", 240, 7320, 7095, 375);
  day->setChecked(true);
  const auto openRow = [this, &form, list, day, hours] {
    const auto unit = day->isChecked()     ? OpenPlanProjectsForm::Unit::Day
                      : hours->isChecked() ? OpenPlanProjectsForm::Unit::Hours
                                           : OpenPlanProjectsForm::Unit::Quarter;
    if (form.Open(list->currentRow(), unit)) accept();
  };
  open->setDefault(true);
  connect(open, &QPushButton::clicked, this, openRow);
  connect(list, &QListWidget::itemDoubleClicked, this, openRow);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmProgress::frmProgress(OpenPlanImportProgress& form, QWidget* parent)
    : QDialog(parent), form_(form), lblMessage_(new QLabel), pgbOpenPlan_(new QProgressBar) {
  SetOpenPlanDialogFrame(*this, kImportProgressCaption, 7500, 1200);
  setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
  PlaceTwips(*this, lblMessage_, "lblMessage", 240, 120, 6975, 375);
  PlaceTwips(*this, pgbOpenPlan_, "pgbOpenPlan", 240, 600, 6975, 375);
  pgbOpenPlan_->setRange(0, 100);
  form_.changed = [this] {
    lblMessage_->setText(QString::fromStdString(form_.Label()));
    pgbOpenPlan_->setValue(form_.Position());
  };
}

void frmProgress::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (started_) return;
  started_ = true;
  // The steps run once the dialog is up, and it closes when they end.
  QTimer::singleShot(0, this, [this] {
    form_.runUpload();
    form_.changed = nullptr;
    accept();
  });
}

void ShowOpenPlanLogin(ModuleWindow& window, QWidget* parent) {
  frmOpenPlanLogIn dialog(static_cast<OpenPlanLoginForm&>(window), parent);
  dialog.exec();
}

void ShowOpenPlanOptions(ModuleWindow& window, QWidget* parent) {
  frmOptions dialog(static_cast<OpenPlanOptionsForm&>(window), parent);
  dialog.exec();
}

void ShowOpenPlanProject(ModuleWindow& window, QWidget* parent) {
  auto& form = static_cast<OpenPlanProjectForm&>(window);
  bool listAsked = false;
  {
    frmProject dialog(form, parent);
    dialog.exec();
    listAsked = dialog.ListAsked();
  }
  if (listAsked) form.ShowList();
}

void ShowOpenPlanProjects(ModuleWindow& window, QWidget* parent) {
  frmProjects dialog(static_cast<OpenPlanProjectsForm&>(window), parent);
  dialog.exec();
}

void ShowOpenPlanImportProgress(ModuleWindow& window, QWidget* parent) {
  frmProgress dialog(static_cast<OpenPlanImportProgress&>(window), parent);
  dialog.exec();
}

}  // namespace quel::openplan
