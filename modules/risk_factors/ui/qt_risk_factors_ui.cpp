// The module's windows in a program that shows windows: message boxes, file
// dialogs, the command chooser and the options, over the program's active
// window; help pages through the desktop.
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "modules/risk_factors/module_ui.h"
#include "modules/risk_factors/ui/command_chooser.h"
#include "modules/risk_factors/ui/driving_risks_dialog.h"
#include "modules/risk_factors/ui/options_dialog.h"

namespace quel::riskfactors {

namespace {

// Null when none of the program's windows is active; the dialogs then open without a parent.
QWidget* Owner() { return QApplication::activeWindow(); }

// Builds the filter text Qt expects: "Risk files" with "*.xml" gives "Risk files (*.xml)". A name
// that already has a parenthesis is used as it is and the pattern is ignored.
QString Filter(const std::string& name, const std::string& pattern) {
  if (name.empty()) return QStringLiteral("All Files (*)");
  if (name.find('(') != std::string::npos) return QString::fromStdString(name);
  return QString::fromStdString(name + " (" + pattern + ")");
}

// Turns the module's requests into modal dialogs, so a call that shows one returns only after the
// user has closed it.
class QtRiskFactorsUi final : public RiskFactorsUi {
 public:
  MessageAnswer Message(const std::string& text, const std::string& title, MessageButtons buttons) override {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::NoButton, Owner());
    switch (buttons) {
      case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
      case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
      case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    switch (box.exec()) {
      case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
      case QMessageBox::Yes:
        return MessageAnswer::Yes;
      case QMessageBox::No:
        return MessageAnswer::No;
      default:
        // Reached for the OK button and for a result not named above; a yes/no question then
        // counts as No, so an unclear answer is not taken as consent.
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
  }
  std::string OpenFile(const std::string& title, const std::string& folder, const std::string& filterName,
                       const std::string& pattern) override {
    // Cancelling gives an empty string, as it does in SaveFile.
    return QFileDialog::getOpenFileName(Owner(), QString::fromStdString(title), QString::fromStdString(folder),
                                        Filter(filterName, pattern))
        .toStdString();
  }
  std::string SaveFile(const std::string& title, const std::string& folder, const std::string& filterName,
                       const std::string& pattern, const std::string& defaultExtension) override {
    // A dialog object is needed because the static save call takes no default suffix. With "xml"
    // as the extension, "plan" becomes "plan.xml", while a name that has a suffix keeps it.
    QFileDialog dialog(Owner(), QString::fromStdString(title), QString::fromStdString(folder),
                       Filter(filterName, pattern));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromStdString(defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
  }
  bool ChooseCommand(std::string& command) override {
    frmCommandSelect chooser(Owner());
    chooser.exec();
    // Filled in even when the user cancelled, so the caller must look at the return value before
    // using it.
    command = chooser.m_strSelectCommand.toStdString();
    return chooser.m_bOK;
  }
  bool ShowOptions(OptionsForm& form, const OptionsActions& actions) override {
    frmLoadRiskFactors dialog(form, actions, Owner());
    // Only OK gives true. Option clicks have reached the form by then even when the answer is
    // false.
    return dialog.exec() == QDialog::Accepted;
  }
  bool OpenHelpPage(const std::string& path) override {
    // fromLocalFile escapes characters such as # that would otherwise be read as URL syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  }
  void ShowDrivingRisks(DrivingRisksChart& chart, const std::function<void()>& help) override {
    frmTornado dialog(chart, help, Owner());
    dialog.exec();
  }
};

}  // namespace

}  // namespace quel::riskfactors

// Windows only in a process that shows widgets.
extern "C" __attribute__((visibility("default"))) quel::riskfactors::RiskFactorsUi* RiskFactorsModuleUiCreate() {
  // The cast gives null both without an application object and with one that is no QApplication,
  // where creating a widget would abort the process.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return nullptr;
  // Nothing here keeps the pointer, so the object is the caller's to delete.
  return new quel::riskfactors::QtRiskFactorsUi();
}
