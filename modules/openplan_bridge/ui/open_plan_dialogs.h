#pragma once
// The Open Plan exchange's dialogs: controls named and placed as the forms
// describe them (positions in twips, 15 to a pixel), each over its engine
// form, which carries out the buttons.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace quel {
class ModuleWindow;
}

namespace quel::openplan {

class OpenPlanLoginForm;
class OpenPlanOptionsForm;
class OpenPlanProjectForm;
class OpenPlanProjectsForm;
class OpenPlanImportProgress;

// Sizable, with a close button and neither minimise nor maximise box.
void SetOpenPlanDialogFrame(QDialog& dialog, const char* caption, int widthTwips, int heightTwips);
// A child placed at a position and size in twips, named for the control.
template <typename Widget>
Widget* PlaceTwips(QWidget& parent, Widget* widget, const char* name, int left, int top, int width, int height);

class frmOpenPlanLogIn final : public QDialog {
 public:
  frmOpenPlanLogIn(OpenPlanLoginForm& form, QWidget* parent);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  OpenPlanLoginForm& form_;
  QLineEdit* txtUserID_;
  QLineEdit* txtPassword_;
  QCheckBox* RememberMeCheck_;
  bool answered_ = false;
};

class frmOptions final : public QDialog {
 public:
  frmOptions(OpenPlanOptionsForm& form, QWidget* parent);
};

class frmProject final : public QDialog {
 public:
  frmProject(OpenPlanProjectForm& form, QWidget* parent);
  bool ListAsked() const { return listAsked_; }

 private:
  bool listAsked_ = false;
};

class frmProjects final : public QDialog {
 public:
  frmProjects(OpenPlanProjectsForm& form, QWidget* parent);
};

class frmProgress final : public QDialog {
 public:
  frmProgress(OpenPlanImportProgress& form, QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  OpenPlanImportProgress& form_;
  QLabel* lblMessage_;
  QProgressBar* pgbOpenPlan_;
  bool started_ = false;
};

void ShowOpenPlanLogin(ModuleWindow& window, QWidget* parent);
void ShowOpenPlanOptions(ModuleWindow& window, QWidget* parent);
void ShowOpenPlanProject(ModuleWindow& window, QWidget* parent);
void ShowOpenPlanProjects(ModuleWindow& window, QWidget* parent);
void ShowOpenPlanImportProgress(ModuleWindow& window, QWidget* parent);
void ShowOpenPlanUpdate(ModuleWindow& window, QWidget* parent);
void ShowOpenPlanUpdateProgress(ModuleWindow& window, QWidget* parent);

template <typename Widget>
Widget* PlaceTwips(QWidget& parent, Widget* widget, const char* name, int left, int top, int width, int height) {
  widget->setParent(&parent);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left / 15, top / 15, width / 15, height / 15);
  return widget;
}

}  // namespace quel::openplan
